/*
 * Builds the View page as a list of rows, each a kind with one or two widgets, and lays them out
 * top to bottom from that list. The three number fields are parsed by ReadFields into member
 * values, and Apply stores those values. The check boxes and the date picture are read straight
 * from their controls in Apply. The date sample is redrawn whenever the picture or the weekday
 * option changes.
 */
#include "dialogs/CPageView.h"

#include "controls/CEditClr.h"
#include "dialogs/DialogControls.h"
#include "dialogs/FieldValidation.h"
#include "model/Clock.h"
#include "model/DateFormat.h"
#include "model/LanguageModule.h"
#include "storage/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

CPageView::CPageView(ViewContext& context, QWidget* parent)
    : CPropertyPage(context, GetText(TextId::PageView), parent)
{
    setObjectName(QStringLiteral("CPageView"));
    Settings& settings = context.planner.settings;
    // The members start from the stored numbers; ReadFields replaces them only when all three
    // fields parse.
    m_cubeHValue = settings.CubeH();
    m_tabSizeValue = settings.TabSize();
    m_treeLineSpaceValue = settings.TreeLineSpace();

    // Editable, so a picture not among the presets can be typed. setEditText shows the stored
    // picture even when no preset matches it.
    m_format = MakeComboBox(kDateFormatId, true);
    m_format->addItems(PresetDateFormats());
    m_format->setEditText(settings.DateFormat());
    m_formatLabel = MakeLabel(QStringLiteral("Date &Format:"), kDateFormatId, m_format, this);
    m_default = MakePushButton(QStringLiteral("&Default"), kDefaultId, this);
    m_sample = new QLabel(QStringLiteral("(Format Sample)"), this);
    m_sample->setObjectName(QStringLiteral("static1143"));
    m_incWeek = MakeCheckBox(QStringLiteral("Append short &week day"), kIncWeekId, settings.DateIncWeek());
    m_cubeH = MakeNumberField(kCubeHId, m_cubeHValue);
    m_tabSize = MakeNumberField(kTabSizeId, m_tabSizeValue);
    m_treeLineSpace = MakeNumberField(kTreeLineSpaceId, m_treeLineSpaceValue);
    m_showIcon = MakeCheckBox(QStringLiteral("Show &icon on tasks"), kShowIconId, settings.ShowIcon());
    m_showCheckBox = MakeCheckBox(QStringLiteral("Show &checkbox on tasks"), kShowCheckBoxId, settings.ShowCheckBox());

    // The order of these calls is the order of the rows on the page. Every Number row has a QLabel
    // first, which LayoutPage relies on.
    AddRow(RowKind::Caption, m_formatLabel);
    AddRow(RowKind::Picture, m_format, m_default);
    AddRow(RowKind::Text, m_sample);
    AddRow(RowKind::Check, m_incWeek);
    AddRow(RowKind::Number, MakeLabel(QStringLiteral("&Grid row height:"), kCubeHId, m_cubeH, this), m_cubeH);
    AddRow(RowKind::Number, MakeLabel(QStringLiteral("&Tab size:"), kTabSizeId, m_tabSize, this), m_tabSize);
    AddRow(RowKind::Number, MakeLabel(QStringLiteral("&Tree Line Spacing:"), kTreeLineSpaceId, m_treeLineSpace, this),
           m_treeLineSpace);
    AddRow(RowKind::Check, m_showIcon);
    AddRow(RowKind::Check, m_showCheckBox);

    // The list's choice, typing in the picture and the option all show at once.
    connect(m_format, &QComboBox::currentTextChanged, this, &CPageView::UpdateSample);
    // toggled also fires on a programmatic change to the check box, so the sample follows it
    // either way.
    connect(m_incWeek, &QCheckBox::toggled, this, &CPageView::UpdateSample);
    connect(m_default, &QPushButton::clicked, this, &CPageView::UseDefaultFormat);
    // Fills the sample once, since no signal has fired yet.
    UpdateSample();
}

CEditClr* CPageView::MakeNumberField(int controlId, int value)
{
    auto* field = new CEditClr(controlId, Context().planner.settings, CEditClr::Kind::SingleLine, this);
    field->SetText(QString::number(value));
    return field;
}

void CPageView::AddRow(RowKind kind, QWidget* first, QWidget* second)
{
    m_rows.push_back({kind, first, second});
}

void CPageView::UseDefaultFormat()
{
    m_format->setEditText(DefaultDateFormat());
    UpdateSample();
}

void CPageView::UpdateSample()
{
    // For an editable list currentText is the typed text, so a half-typed picture is sampled as it
    // stands.
    m_sample->setText(FormatDate(Today(), m_format->currentText(), m_incWeek->isChecked()));
}

bool CPageView::ReadFields()
{
    UserPrompts& prompts = Context().planner.prompts;
    int cubeH = 0;
    int tabSize = 0;
    int treeLineSpace = 0;
    // Stops at the first field that fails; the fields after it are not read.
    if (!ReadIntegerField(prompts, *m_cubeH, kMinNumber, kMaxNumber, cubeH) ||
        !ReadIntegerField(prompts, *m_tabSize, kMinNumber, kMaxNumber, tabSize) ||
        !ReadIntegerField(prompts, *m_treeLineSpace, kMinNumber, kMaxNumber, treeLineSpace))
        return false;
    // Assigned only after all three parsed, so a failure leaves every stored value as it was.
    m_cubeHValue = cubeH;
    m_tabSizeValue = tabSize;
    m_treeLineSpaceValue = treeLineSpace;
    return true;
}

void CPageView::Apply(Settings& settings)
{
    settings.SetShowIcon(m_showIcon->isChecked());
    settings.SetShowCheckBox(m_showCheckBox->isChecked());
    settings.SetTabSize(m_tabSizeValue);
    settings.SetCubeH(m_cubeHValue);
    settings.SetTreeLineSpace(m_treeLineSpaceValue);
    // The picture is stored as typed, with no check beyond what the sample showed.
    settings.SetDateFormat(m_format->currentText());
    settings.SetDateIncWeek(m_incWeek->isChecked());
}

int CPageView::MinimumWidth(bool large) const
{
    return large ? 388 : 194;
}

int CPageView::LayoutPage(int width, bool large)
{
    const int margin = large ? 12 : 6;
    const int indent = large ? 36 : 18;
    const int rowHeight = large ? 40 : 20;
    const int gap = large ? 4 : 2;
    const int textHeight = QFontMetrics(font()).height();
    // Numbers go beside the widest of their labels, never left of where the
    // General page puts its list.
    int fieldLeft = large ? 216 : 108;
    // The number column starts where the General page puts its list and moves right to clear the
    // widest number label plus a gap. For example, a 230-pixel label on the large screen gives 12
    // + 230 + 4 = 246. The cast holds because every Number row was added with a QLabel first.
    for (const Row& row : m_rows)
        if (row.kind == RowKind::Number)
            fieldLeft = std::max(fieldLeft, margin + TextWidth(*row.first, static_cast<QLabel*>(row.first)->text()) + gap);

    int y = large ? 8 : 4;
    for (const Row& row : m_rows) {
        switch (row.kind) {
        case RowKind::Caption:
            // Caption and Text rows are one line of the page's font tall; every other row kind
            // takes rowHeight.
            row.first->setGeometry(margin, y, width - 2 * margin, textHeight);
            y += textHeight + gap;
            break;
        case RowKind::Picture:
            // The picture and its button keep fixed positions whatever the page width.
            if (large) {
                row.first->setGeometry(36, y, 200, rowHeight);
                row.second->setGeometry(240, y, 120, rowHeight);
            } else {
                row.first->setGeometry(18, y, 100, rowHeight);
                row.second->setGeometry(120, y, 60, rowHeight);
            }
            y += rowHeight + gap;
            break;
        case RowKind::Text:
            row.first->setGeometry(indent, y, width - indent - margin, textHeight);
            y += textHeight + gap;
            break;
        case RowKind::Number:
            row.first->setGeometry(margin, y, fieldLeft - margin - gap, rowHeight);
            // The number fields have a fixed width (32 or 64 pixels); only their left edge follows
            // the labels.
            row.second->setGeometry(fieldLeft, y, large ? 64 : 32, rowHeight);
            y += rowHeight + gap;
            break;
        case RowKind::Check:
            row.first->setGeometry(margin, y, width - 2 * margin, rowHeight);
            y += rowHeight + gap;
            break;
        }
    }
    // y already includes the gap after the last row, so the page height adds only the bottom
    // margin.
    return y + margin;
}
