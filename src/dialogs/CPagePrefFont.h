#pragma once

#include "dialogs/CPropertyPage.h"
#include "storage/FontSettings.h"

class CCmbFont;
class CCmbFontSize;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The Font page: picks one of ten font entries (the six task styles, the
// note, day numbers, task counts and controls) and edits its face, size,
// bold and italic on a working copy of the whole font group, with a sample
// in the entry's font. The control font has no italic.
class CPagePrefFont : public CPropertyPage
{
    Q_OBJECT

public:
    enum ControlId : int {
        kItemId = 1031,
        kFaceId = 1030,
        kSizeId = 1032,
        kBoldId = 1034,
        kItalicId = 1035,
        kSampleId = 1037,
        kDefaultsId = 1187,
        kStrikeId = 1036,
    };

    explicit CPagePrefFont(ViewContext& context, QWidget* parent = nullptr);

    QComboBox* Item() const { return m_item; }
    CCmbFont* Face() const { return m_face; }
    CCmbFontSize* Size() const { return m_size; }
    QPushButton* Bold() const { return m_bold; }
    QPushButton* Italic() const { return m_italic; }
    QLabel* Sample() const { return m_sample; }
    QPushButton* DefaultsButton() const { return m_defaults; }
    QCheckBox* Strike() const { return m_strike; }

    // The group as edited so far.
    const FontSettings& Fonts() const { return m_fonts; }
    FontSettings::Entry CurrentEntry() const;

    // Shows an entry's face, size, bold and italic (choosing an item).
    void LoadEntry();
    // "Use Default Fonts": asks, then every entry returns to its default.
    void UseDefaultFonts();

    void Apply(Settings& settings) override;
    int MinimumWidth(bool large) const override;

protected:
    int LayoutPage(int width, bool large) override;

private:
    // The controls' values into the current entry (the user changed one).
    void StoreFace();
    void StoreSize();
    void StoreStyle();
    void UpdateSample();

    FontSettings m_fonts;
    QLabel* m_itemLabel;
    QComboBox* m_item;
    QLabel* m_faceLabel;
    CCmbFont* m_face;
    QLabel* m_sizeLabel;
    CCmbFontSize* m_size;
    QPushButton* m_bold;
    QPushButton* m_italic;
    QLabel* m_sampleLabel;
    QLabel* m_sample;
    QPushButton* m_defaults;
    QCheckBox* m_strike;
};
