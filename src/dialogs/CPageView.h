#pragma once

#include "dialogs/CPropertyPage.h"

#include <vector>

class CEditClr;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The View page: the date format with its sample and default, the weekday
// after dates, the calendar's row height, the tab size of text fields, the
// task tree's line spacing and what task rows show. Its rows stack from the
// top, one below the other, so a new option is one more row.
class CPageView : public CPropertyPage
{
    Q_OBJECT

public:
    enum ControlId : int {
        kDateFormatId = 1180,
        kSampleId = 1143,
        kDefaultId = 1156,
        kIncWeekId = 1141,
        kCubeHId = 1122,
        kTabSizeId = 1095,
        kTreeLineSpaceId = 1126,
        kShowIconId = 1051,
        kShowCheckBoxId = 1050,
    };
    // The range of the number fields.
    static constexpr int kMinNumber = 0;
    static constexpr int kMaxNumber = 64;

    explicit CPageView(ViewContext& context, QWidget* parent = nullptr);

    QComboBox* DateFormat() const { return m_format; }
    QLabel* Sample() const { return m_sample; }
    QPushButton* DefaultButton() const { return m_default; }
    QCheckBox* IncWeek() const { return m_incWeek; }
    CEditClr* CubeH() const { return m_cubeH; }
    CEditClr* TabSize() const { return m_tabSize; }
    CEditClr* TreeLineSpace() const { return m_treeLineSpace; }
    QCheckBox* ShowIcon() const { return m_showIcon; }
    QCheckBox* ShowCheckBox() const { return m_showCheckBox; }

    // "&Default": the locale's short-date picture.
    void UseDefaultFormat();
    // Today in the picture and weekday option being edited.
    void UpdateSample();

    // The three numbers must be whole numbers from 0 to 64.
    bool ReadFields() override;
    void Apply(Settings& settings) override;
    int MinimumWidth(bool large) const override;

protected:
    int LayoutPage(int width, bool large) override;

private:
    // The kinds of row: a caption the height of its text, the picture with
    // its default button, an indented text, a labelled number, a check box
    // across the page.
    enum class RowKind { Caption, Picture, Text, Number, Check };
    struct Row
    {
        RowKind kind;
        QWidget* first;
        QWidget* second = nullptr;
    };
    CEditClr* MakeNumberField(int controlId, int value);
    void AddRow(RowKind kind, QWidget* first, QWidget* second = nullptr);

    std::vector<Row> m_rows;
    QLabel* m_formatLabel;
    QComboBox* m_format;
    QPushButton* m_default;
    QLabel* m_sample;
    QCheckBox* m_incWeek;
    CEditClr* m_cubeH;
    CEditClr* m_tabSize;
    CEditClr* m_treeLineSpace;
    QCheckBox* m_showIcon;
    QCheckBox* m_showCheckBox;
    // The numbers as last read.
    int m_cubeHValue;
    int m_tabSizeValue;
    int m_treeLineSpaceValue;
};
