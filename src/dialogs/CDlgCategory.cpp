/*
 * A dialog for editing a copy of the category list. The user types a name and picks a colour, then
 * adds, modifies, deletes or reorders entries shown in a list control, and Edit hands the copy
 * back only when OK was pressed and something changed. The list's selection decides which controls
 * are enabled and fills the name and colour from the selected record; while the default category
 * at index 0 is selected, only Modify and the colour button stay usable. Each action changes the
 * copy first, then makes the list rows follow, and sets m_changed, which Cancel uses to ask before
 * discarding. Enter, Escape and the list's Delete key lead to the same actions, and LayoutControls
 * places everything at fixed small or large positions, flowing it into rows when the dialog is too
 * narrow.
 */
#include "dialogs/CDlgCategory.h"

#include "controls/CBtnColor.h"
#include "controls/CWndPopup.h"
#include "controls/CEditClr.h"
#include "dialogs/DialogControls.h"
#include "dialogs/DialogRunner.h"
#include "lists/CCateListCtrl.h"
#include "model/CalendarStore.h"
#include "model/LanguageModule.h"
#include "platform/gui/ScreenClass.h"
#include "storage/Settings.h"
#include "storage/UserPrompts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// Add, Modify and Delete stand in a row at the left, as wide as their
// template made them while there is room before Up.
constexpr int kRowButtonWidth[2] = {44, 88};

// The layout width minus the list's side margins (3 or 4 on each side) and its frame on both
// sides. Example: small, 240 wide, frame 1 gives 240 - 6 - 2 = 232, so the columns start at 116
// and 58.
int ListClientWidth(const QSize& layout, bool large, int frame)
{
    return layout.width() - (large ? 8 : 6) - 2 * frame;
}

} // namespace

CDlgCategory::CDlgCategory(ViewContext& context, const CategoryList& categories, QWidget* parent)
    : CDlgBase(context, Buttons::OkCancel, parent), m_categories(categories)
{
    setObjectName(QStringLiteral("CDlgCategory"));
    setWindowTitle(QStringLiteral("Category"));
    SetBanner(QStringLiteral("Categories"));
    Settings& settings = context.planner.settings;

    m_name = new CEditClr(kNameFieldId, settings, CEditClr::Kind::SingleLine, this);
    m_name->setPlaceholderText(GetText(TextId::ColumnName));
    m_nameLabel = MakeLabel(QStringLiteral("&Name:"), kNameLabelId, m_name, this);
    m_color = new CBtnColor(kColorButtonId, this);
    m_colorLabel = MakeLabel(QStringLiteral("&Color:"), kColorLabelId, m_color, this);
    m_colorLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_add = MakePushButton(QStringLiteral("&Add"), kAddId, this);
    m_modify = MakePushButton(QStringLiteral("&Modify"), kModifyId, this);
    m_delete = MakePushButton(QStringLiteral("&Delete"), kDeleteId, this);
    m_up = MakePushButton(QStringLiteral("&Up"), kUpId, this);
    m_down = MakePushButton(QStringLiteral("Do&wn"), kDownId, this);

    m_list = new CCateListCtrl(context, kListId, this);
    const FontSettings& fonts = settings.Fonts();
    m_list->SetListFont(fonts.FontNameCtrl, fonts.FontHCtrl, fonts.FontCtrlBold);
    m_list->SetCategories(&m_categories);
    // Only the mnemonic of the list's label is wanted: it has no size.
    m_listLabel = MakeLabel(QStringLiteral("(Category &List)"), kListLabelId, m_list, this);
    m_listLabel->setGeometry(0, 0, 0, 0);

    const bool large = ScreenClass::IsLarge();
    // The columns are sized from the first-size hint because the dialog has no real size yet.
    const int client = ListClientWidth(LayoutSizeHint(large), large, m_list->frameWidth());
    m_list->SetupColumns(kListName.toString(), {GetText(TextId::ColumnName), GetText(TextId::ColumnColor)},
                         {client / 2, client / 4});
    m_list->Fill();
    // The filter catches the Delete key on the list.
    m_list->installEventFilter(this);

    // With nothing selected, only the name field, the colour and Add are usable.
    m_modify->setEnabled(false);
    m_up->setEnabled(false);
    m_down->setEnabled(false);
    m_delete->setEnabled(false);

    connect(m_add, &QPushButton::clicked, this, &CDlgCategory::Add);
    connect(m_modify, &QPushButton::clicked, this, &CDlgCategory::Modify);
    connect(m_delete, &QPushButton::clicked, this, &CDlgCategory::Delete);
    connect(m_up, &QPushButton::clicked, this, &CDlgCategory::MoveUp);
    connect(m_down, &QPushButton::clicked, this, &CDlgCategory::MoveDown);
    connect(m_list, &CCustomListCtrl::SelectionChanged, this, &CDlgCategory::OnSelectionChanged);
    // Queued, so OnColorChanged runs from the event loop after the colour button's own code that
    // emitted the signal has returned.
    connect(m_color, &CBtnColor::ColorChanged, this, &CDlgCategory::OnColorChanged, Qt::QueuedConnection);

    RaiseInputPanel();
    m_name->setFocus();
}

bool CDlgCategory::Edit(ViewContext& context, CategoryList& categories, qint32* addedLast, QWidget* parent)
{
    CDlgCategory dialog(context, categories, parent);
    // A cancelled dialog, or one accepted with no change, returns false and leaves the caller's
    // list untouched.
    if (DialogRunner::Run(dialog) != QDialog::Accepted || !dialog.Changed())
        return false;
    categories = dialog.Categories();
    // Optional; receives the last category added that still exists, or 0.
    if (addedLast)
        *addedLast = dialog.AddedLast();
    return true;
}

void CDlgCategory::ShowRefusal(const QString& text)
{
    Context().planner.prompts.ShowMessage(text, QString(), UserPrompts::OkOnly, UserPrompts::Warning);
}

void CDlgCategory::FocusName()
{
    m_name->setFocus();
}

void CDlgCategory::OnSelectionChanged(int row)
{
    // No selection (row -1) or a row whose record is gone puts the dialog back in its unselected
    // state with an empty name.
    const CategoryRecord* category = row >= 0 ? m_categories.Get(m_list->RowData(row)) : nullptr;
    if (!category) {
        for (QWidget* control : {static_cast<QWidget*>(m_nameLabel), static_cast<QWidget*>(m_name),
                                 static_cast<QWidget*>(m_add)})
            control->setEnabled(true);
        for (QPushButton* button : {m_modify, m_delete, m_up, m_down})
            button->setEnabled(false);
        m_name->SetText(QString());
        FocusName();
        return;
    }
    // The default category keeps its name and its place.
    const bool other = m_list->RowData(row) != 0;
    m_nameLabel->setEnabled(other);
    m_name->setEnabled(other);
    m_add->setEnabled(other);
    m_modify->setEnabled(true);
    m_delete->setEnabled(other);
    m_up->setEnabled(other);
    m_down->setEnabled(other);
    m_color->SetColor(category->Color);
    m_name->SetText(category->Name);
    // Focus goes to the list, so Enter now modifies the selected row.
    m_list->setFocus();
}

void CDlgCategory::Add()
{
    const QString name = m_name->Text();
    // A name is refused only when empty; spaces are not trimmed.
    if (name.isEmpty()) {
        ShowRefusal(GetText(TextId::EnterCategoryName));
        FocusName();
        return;
    }
    CategoryRecord record;
    record.Name = name;
    record.Icon = 0;
    record.Reserved = 0;
    record.Color = m_color->Color();
    // A negative index means the copy refused the record, reported as a taken name.
    const int index = m_categories.Add(record);
    if (index < 0) {
        ShowRefusal(GetText(TextId::CategoryNameTaken).arg(name));
        FocusName();
        return;
    }
    m_changed = true;
    // The new row carries the record's index as its data, which every later action reads back
    // through RowData.
    m_list->AppendRow(index);
    m_addedLast = index;
    // The name is cleared for the next entry; the colour stays as picked.
    m_name->SetText(QString());
    FocusName();
}

void CDlgCategory::Modify()
{
    const int row = m_list->SelectedRow();
    if (row < 0) {
        ShowRefusal(GetText(TextId::SelectCategoryFirst));
        return;
    }
    const QString name = m_name->Text();
    if (name.isEmpty()) {
        ShowRefusal(GetText(TextId::EnterCategoryName));
        FocusName();
        return;
    }
    const int index = m_list->RowData(row);
    const CategoryRecord* old = m_categories.Get(index);
    // The row may name an index the copy no longer holds.
    if (!old) {
        ShowRefusal(GetText(TextId::CategoryGone));
        return;
    }
    // Starting from the old record keeps its Icon and Reserved values.
    CategoryRecord record = *old;
    record.Name = name;
    record.Color = m_color->Color();
    if (!m_categories.Modify(index, record)) {
        // Another category (or the all-categories choice) has the name.
        ShowRefusal(GetText(TextId::CategoryNameTaken).arg(name));
        FocusName();
        return;
    }
    m_changed = true;
    // The row is not rebuilt; repainting the viewport is what shows the new name and colour.
    m_list->viewport()->update();
}

void CDlgCategory::OnColorChanged(int, quint32 color)
{
    const int row = m_list->SelectedRow();
    const int index = m_list->RowData(row);
    const CategoryRecord* old = row >= 0 ? m_categories.Get(index) : nullptr;
    if (!old)
        return; // the colour waits for the next Add or Modify
    CategoryRecord record = *old;
    record.Color = color;
    // A refused change leaves m_changed as it was.
    if (m_categories.Modify(index, record)) {
        m_changed = true;
        m_list->viewport()->update();
    }
}

void CDlgCategory::Delete()
{
    const int row = m_list->SelectedRow();
    if (row < 0) {
        ShowRefusal(GetText(TextId::SelectCategoryFirst));
        return;
    }
    const int index = m_list->RowData(row);
    // The default category is index 0 and is never deleted.
    if (index == 0) {
        ShowRefusal(GetText(TextId::DefaultCategoryStays));
        return;
    }
    // The tasks are the store's: the copy only decides their category when
    // the caller commits it.
    const int tasks = Context().planner.store.CountTasksInCategory(index);
    // When tasks use the category, the question includes their count.
    const QString question =
        tasks > 0 ? GetText(TextId::DeleteCategoryInUse).arg(tasks) : GetText(TextId::DeleteCategory);
    if (Context().planner.prompts.ShowMessage(question, QString(), UserPrompts::YesNo, UserPrompts::Question) !=
        UserPrompts::Yes)
        return;
    // A negative result means the copy refused, and nothing else changes.
    if (m_categories.Delete(index) < 0)
        return;
    // Cleared, so Edit never reports a category that was deleted.
    if (m_addedLast == index)
        m_addedLast = 0;
    m_changed = true;
    m_list->DeleteRow(row);
}

void CDlgCategory::MoveUp()
{
    Move(true);
}

void CDlgCategory::MoveDown()
{
    Move(false);
}

void CDlgCategory::Move(bool up)
{
    const int row = m_list->SelectedRow();
    const int index = m_list->RowData(row);
    // With no selection or the default category selected, the move is refused.
    if (row < 0 || index == 0) {
        ShowRefusal(GetText(TextId::SelectCategoryToMove));
        return;
    }
    // The copy refuses a move past either end and one above the default
    // category; the rows follow the copy.
    if (!(up ? m_categories.MoveUp(index) : m_categories.MoveDown(index)))
        return;
    m_changed = true;
    if (up)
        m_list->MoveRowUp(row);
    else
        m_list->MoveRowDown(row);
    // The selection follows the moved row: moving row 3 up selects row 2.
    m_list->SelectRow(up ? row - 1 : row + 1);
}

void CDlgCategory::OnOk()
{
    // Column widths are saved under the list's name on both OK and Cancel.
    m_list->SaveColumns(kListName.toString());
    CDlgBase::OnOk();
}

void CDlgCategory::OnCancel()
{
    // The dialog asks only after a change; any answer but Yes keeps it open.
    if (m_changed &&
        Context().planner.prompts.ShowMessage(GetText(TextId::DiscardChanges), QString(), UserPrompts::YesNo,
                                              UserPrompts::Question) != UserPrompts::Yes)
        return;
    m_list->SaveColumns(kListName.toString());
    CDlgBase::OnCancel();
}

void CDlgCategory::keyPressEvent(QKeyEvent* event)
{
    // Enter modifies the selected row, or adds when nothing is selected.
    if (IsPlainEnter(*event)) {
        if (m_list->SelectedRow() >= 0)
            Modify();
        else
            Add();
    } else if (IsPlainEscape(*event)) {
        // The first Escape clears the selection; a second one in the name field cancels the
        // dialog; anywhere else, Escape returns focus to the name.
        if (m_list->SelectedRow() >= 0) {
            m_list->SelectRow(-1);
            FocusName();
        } else if (focusWidget() == m_name) {
            PressCancel();
        } else {
            FocusName();
        }
    } else {
        CDlgBase::keyPressEvent(event);
        return;
    }
    // Handled keys are accepted so they go no further.
    event->accept();
}

bool CDlgCategory::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the Delete key from the list itself.
    if (IsDeleteKeyOn(watched, event, m_list)) {
        Delete();
        return true;
    }
    return CDlgBase::eventFilter(watched, event);
}

void CDlgCategory::LayoutControls(const QSize& size, bool large)
{
    const int w = size.width();
    const int h = size.height();
    const int margin = large ? 4 : 3;
    const int labelTop = large ? 52 : 26;
    const int labelHeight = large ? 36 : 18;
    const int fieldTop = large ? 48 : 24;
    const int fieldHeight = large ? 40 : 20;
    const int gap = large ? 4 : 2;
    const int padding = large ? 12 : 6;

    // Each label is its text's width plus 4 pixels.
    const int nameLabelWidth = TextWidth(*m_nameLabel, m_nameLabel->text()) + 4;
    const int colorLabelWidth = TextWidth(*m_colorLabel, m_colorLabel->text()) + 4;
    const int nameLeft = margin + nameLabelWidth + gap;
    // The colour button, Up and Down sit at fixed places measured from the right edge.
    const QRect color = large ? QRect(w - 52, 48, 48, 40) : QRect(w - 39, 24, 36, 20);
    const QRect up = large ? QRect(w - 146, 92, 70, 40) : QRect(w - 74, 46, 35, 20);
    const QRect down = large ? QRect(w - 74, 92, 70, 40) : QRect(w - 38, 46, 35, 20);

    // Add, Modify and Delete share the room left of Up, as wide as their
    // template made them while that is more than their texts need.
    int need = 0;
    for (QPushButton* button : {m_add, m_modify, m_delete})
        need = std::max(need, TextWidth(*button, button->text()) + padding);
    // The room per button is the space from the margin to Up, less three gaps, split in three.
    // Example: small, 240 wide: Up starts at 166, so (166 - 2 - 3 - 4) / 3 = 52.
    const int room = (up.left() - gap - margin - 2 * gap) / 3;
    const int nameWidth = color.left() - gap - colorLabelWidth - gap - nameLeft;
    // The fixed places are used only if the buttons' texts fit and the name field is at least 8
    // average characters wide.
    const bool fits = room >= need && nameWidth >= 8 * m_name->fontMetrics().averageCharWidth();

    m_nameLabel->setGeometry(margin, labelTop, nameLabelWidth, labelHeight);
    int listTop = large ? 136 : 68;
    if (fits) {
        m_color->setGeometry(color);
        m_colorLabel->setGeometry(color.left() - gap - colorLabelWidth, labelTop, colorLabelWidth, labelHeight);
        m_name->setGeometry(nameLeft, fieldTop, nameWidth, fieldHeight);
        m_up->setGeometry(up);
        m_down->setGeometry(down);
        // The template width, capped by the room but never below what the texts need. Example:
        // room 52 and template 44 gives 44; a need of 50 gives 50.
        const int width = std::max(need, std::min(kRowButtonWidth[large ? 1 : 0], room));
        int x = margin;
        for (QPushButton* button : {m_add, m_modify, m_delete}) {
            // Add, Modify and Delete share Up's top and height.
            button->setGeometry(x, up.top(), width, up.height());
            x += width + gap;
        }
    } else {
        // Too narrow for the fixed places: the name takes the first line, the
        // rest follows in rows below it.
        m_name->setGeometry(nameLeft, fieldTop, std::max(0, w - margin - nameLeft), fieldHeight);
        std::vector<std::pair<QWidget*, int>> flow{{m_colorLabel, colorLabelWidth}, {m_color, color.width()}};
        for (QPushButton* button : {m_up, m_down, m_add, m_modify, m_delete})
            flow.emplace_back(button, TextWidth(*button, button->text()) + 2 * gap);
        // The rows begin one gap below the name field.
        listTop = FlowControls(flow, margin, w - margin, fieldTop + fieldHeight + gap, fieldHeight, gap) + gap;
    }

    const int listMargin = large ? 4 : 3;
    // The list fills the rest, ending 2 pixels above the button row; its height never drops below
    // 0.
    m_list->setGeometry(listMargin, listTop, w - 2 * listMargin, std::max(0, h - listTop - 2));
}
