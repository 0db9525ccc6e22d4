/*
 * Edits a working copy of the whole font group, taken from Settings at construction, through one
 * set of controls shared by all ten entries. Choosing an item runs LoadEntry, which fills the
 * face, size and style controls from that entry. The user's changes to those controls run the
 * Store methods, which write into the same entry and refresh the sample. Apply hands the whole
 * copy to Settings in one call, so nothing reaches the stored fonts before then. "Use Default
 * Fonts" replaces the copy only after a Yes.
 */
#include "dialogs/CPagePrefFont.h"

#include "controls/CCmbFont.h"
#include "controls/CCmbFontSize.h"
#include "dialogs/DialogControls.h"
#include "model/LanguageModule.h"
#include "platform/gui/DisplayFonts.h"
#include "storage/Settings.h"
#include "storage/UserPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// The items in their order; an item's position is its entry.
constexpr TextId kItemTexts[FontSettings::kEntryCount] = {
    TextId::HighPriority,   TextId::FontHighCompleted, TextId::NormalPriority, TextId::FontNormalCompleted,
    TextId::LowPriority,    TextId::FontLowCompleted,  TextId::Note,           TextId::FontDayNumbers,
    TextId::FontTaskCounts, TextId::FontControls,
};

// Only these three entries let the strike option show in the sample.
bool IsCompletedStyle(FontSettings::Entry entry)
{
    return entry == FontSettings::EntryHComp || entry == FontSettings::EntryNComp ||
           entry == FontSettings::EntryLComp;
}

// A toggle button shown in its own style, so "B" reads bold and "I" italic.
QPushButton* MakeStyleButton(const QString& text, int controlId, QWidget* parent, bool bold, bool italic)
{
    QPushButton* button = MakePushButton(text, controlId, parent);
    button->setCheckable(true);
    QFont font = button->font();
    font.setBold(bold);
    font.setItalic(italic);
    button->setFont(font);
    return button;
}

} // namespace

CPagePrefFont::CPagePrefFont(ViewContext& context, QWidget* parent)
    : CPropertyPage(context, GetText(TextId::PageFont), parent), m_fonts(context.planner.settings.Fonts())
{
    setObjectName(QStringLiteral("CPagePrefFont"));
    m_item = MakeComboBox(kItemId, false);
    // Rows follow kItemTexts, so a row's position is its entry, which is how CurrentEntry reads
    // it.
    for (int entry = 0; entry < FontSettings::kEntryCount; ++entry)
        m_item->addItem(GetText(kItemTexts[entry]), entry);
    m_itemLabel = MakeLabel(QStringLiteral("&Item:"), kItemId, m_item, this);
    m_face = new CCmbFont(kFaceId, this);
    m_faceLabel = MakeLabel(QStringLiteral("&Font:"), kFaceId, m_face, this);
    m_size = new CCmbFontSize(kSizeId, this);
    m_sizeLabel = MakeLabel(QStringLiteral("Siz&e:"), kSizeId, m_size, this);
    m_bold = MakeStyleButton(QStringLiteral("B"), kBoldId, this, true, false);
    m_italic = MakeStyleButton(QStringLiteral("I"), kItalicId, this, false, true);
    m_sample = new QLabel(QStringLiteral("AaBbCc123"), this);
    m_sample->setObjectName(QStringLiteral("static1037"));
    m_sampleLabel = MakeLabel(QStringLiteral("Sample:"), kSampleId, nullptr, this);
    m_defaults = MakePushButton(QStringLiteral("Use Default Fonts"), kDefaultsId, this);
    m_strike = MakeCheckBox(QStringLiteral("&Strike Completed Tasks"), kStrikeId, m_fonts.FontStrikeComp);

    // LoadEntry is called directly because the index-changed connection is only made below.
    m_item->setCurrentIndex(0);
    LoadEntry();
    connect(m_item, &QComboBox::currentIndexChanged, this, &CPagePrefFont::LoadEntry);
    // Only the user's changes reach the working copy: a face that is not
    // installed shows as another one without being replaced.
    connect(m_face, &QComboBox::activated, this, &CPagePrefFont::StoreFace);
    // A size is stored both when chosen from the list and on every edit typed into the size's line
    // edit.
    connect(m_size, &QComboBox::activated, this, &CPagePrefFont::StoreSize);
    // textEdited comes only from the user's typing, so SetHeight in LoadEntry does not write back
    // into m_fonts.
    connect(m_size->lineEdit(), &QLineEdit::textEdited, this, &CPagePrefFont::StoreSize);
    // clicked, unlike toggled, is not sent by setChecked, so LoadEntry filling the buttons stores
    // nothing.
    connect(m_bold, &QPushButton::clicked, this, &CPagePrefFont::StoreStyle);
    connect(m_italic, &QPushButton::clicked, this, &CPagePrefFont::StoreStyle);
    connect(m_defaults, &QPushButton::clicked, this, &CPagePrefFont::UseDefaultFonts);
    // The strike option belongs to the whole group rather than to one entry, so it is stored
    // directly and not through the current entry.
    connect(m_strike, &QCheckBox::clicked, this, [this](bool checked) {
        m_fonts.FontStrikeComp = checked;
        UpdateSample();
    });
}

FontSettings::Entry CPagePrefFont::CurrentEntry() const
{
    // The clamp turns an index of -1 (no current row) into entry 0, and caps anything past the
    // last row at the last entry.
    return FontSettings::Entry(std::clamp(m_item->currentIndex(), 0, FontSettings::kEntryCount - 1));
}

void CPagePrefFont::LoadEntry()
{
    const FontSettings::Entry entry = CurrentEntry();
    // A face that is not installed shows as the one drawn in its place.
    if (!m_face->SelectFace(m_fonts.FaceOf(entry)))
        m_face->SelectFace(QFontInfo(DisplayFonts::Make(m_fonts.FaceOf(entry), 12, false, false)).family());
    m_size->SetHeight(m_fonts.HeightOf(entry));
    m_bold->setChecked(m_fonts.BoldOf(entry));
    m_italic->setChecked(m_fonts.ItalicOf(entry));
    // The control font's italic is hidden, not cleared: its stored value stays as loaded.
    m_italic->setVisible(entry != FontSettings::EntryCtrl);
    UpdateSample();
}

void CPagePrefFont::StoreFace()
{
    // FaceOf gives a writable slot in the working copy, so this assignment is the whole store.
    m_fonts.FaceOf(CurrentEntry()) = m_face->Face();
    UpdateSample();
}

void CPagePrefFont::StoreSize()
{
    m_fonts.HeightOf(CurrentEntry()) = m_size->Height();
    UpdateSample();
}

void CPagePrefFont::StoreStyle()
{
    const FontSettings::Entry entry = CurrentEntry();
    m_fonts.BoldOf(entry) = m_bold->isChecked();
    // Matches the hidden italic button: the control entry's italic is never overwritten.
    if (entry != FontSettings::EntryCtrl)
        m_fonts.ItalicOf(entry) = m_italic->isChecked();
    UpdateSample();
}

void CPagePrefFont::UpdateSample()
{
    const FontSettings::Entry entry = CurrentEntry();
    // Built from the working copy rather than from the controls, so the sample shows exactly what
    // Apply would store.
    m_sample->setFont(DisplayFonts::Make(m_fonts.FaceOf(entry), m_fonts.HeightOf(entry), m_fonts.BoldOf(entry),
                                         m_fonts.ItalicOf(entry), IsCompletedStyle(entry) && m_fonts.FontStrikeComp));
}

void CPagePrefFont::UseDefaultFonts()
{
    Planner& planner = Context().planner;
    if (planner.prompts.ShowMessage(GetText(TextId::UseDefaultFontsQuestion), QString(), UserPrompts::YesNo,
                                    UserPrompts::Question) != UserPrompts::Yes)
        return;
    // The defaults depend on the screen size and replace every entry and the strike option, not
    // only the one shown. The check box and the current entry's controls are therefore refreshed.
    m_fonts = FontSettings::Defaults(planner.settings.LargeScreen());
    m_strike->setChecked(m_fonts.FontStrikeComp);
    LoadEntry();
}

void CPagePrefFont::Apply(Settings& settings)
{
    // The whole group is stored, including entries the user never opened.
    settings.SetFonts(m_fonts);
}

int CPagePrefFont::MinimumWidth(bool large) const
{
    return large ? 388 : 194;
}

int CPagePrefFont::LayoutPage(int width, bool large)
{
    const int margin = large ? 12 : 6;
    const int rowHeight = large ? 40 : 20;
    const int gap = large ? 4 : 2;
    // The sample takes the largest font the size list gives.
    const int sampleHeight = (large ? 2 : 1) * CCmbFontSize::kMaxSize + 8;
    int fieldLeft = large ? 120 : 60;
    // The field column starts at 60 or 120 and moves right to clear the widest label plus a gap.
    // For example, a 70-pixel label on the small screen gives 6 + 70 + 2 = 78.
    for (const QLabel* label : {m_itemLabel, m_faceLabel, m_sizeLabel, m_sampleLabel})
        fieldLeft = std::max(fieldLeft, margin + TextWidth(*label, label->text()) + gap);
    // Clamped so that a page narrower than the labels gives zero-width fields, not negative ones.
    const int fieldWidth = std::max(0, width - fieldLeft - margin);

    int y = large ? 8 : 4;
    const auto labelled = [&](QLabel* label, int height) {
        // Capped at the row height, so the sample's label stays one row tall beside the taller
        // sample.
        label->setGeometry(margin, y, fieldLeft - margin - gap, std::min(height, rowHeight));
    };
    labelled(m_itemLabel, rowHeight);
    m_item->setGeometry(fieldLeft, y, fieldWidth, rowHeight);
    y += rowHeight + gap;
    labelled(m_faceLabel, rowHeight);
    m_face->setGeometry(fieldLeft, y, fieldWidth, rowHeight);
    y += rowHeight + gap;
    labelled(m_sizeLabel, rowHeight);
    m_size->setGeometry(fieldLeft, y, large ? 80 : 40, rowHeight);
    // The bold and italic buttons are squares of one row height, placed after the size field and a
    // double gap. With fieldLeft 60 on the small screen, bold starts at 60 + 40 + 4 = 104 and
    // italic at 104 + 20 + 2 = 126.
    const int styleLeft = fieldLeft + (large ? 80 : 40) + gap * 2;
    m_bold->setGeometry(styleLeft, y, rowHeight, rowHeight);
    m_italic->setGeometry(styleLeft + rowHeight + gap, y, rowHeight, rowHeight);
    y += rowHeight + gap;
    labelled(m_sampleLabel, sampleHeight);
    m_sample->setGeometry(fieldLeft, y, fieldWidth, sampleHeight);
    y += sampleHeight + gap;
    // As wide as its text plus four margins, but never wider than the page between its margins.
    m_defaults->setGeometry(margin, y, std::min(width - 2 * margin, TextWidth(*m_defaults, m_defaults->text()) + 4 * margin),
                            rowHeight);
    y += rowHeight + gap;
    m_strike->setGeometry(margin, y, width - 2 * margin, rowHeight);
    y += rowHeight + gap;
    // y already includes the gap after the last row, so the page height adds only the bottom
    // margin.
    return y + margin;
}
