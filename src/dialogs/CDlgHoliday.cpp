/*
 * Edits the planner's holiday list in place, with no private copy: Add, Modify and Delete change
 * planner.holidays and the tree's rows together and mark the store modified. Row index and list
 * position stay equal. The constructor fills rows in list order, and Insert places each new row at
 * the position HolidayList::Add returns. Selecting a row loads its name, month and day into the
 * fields. A holiday's date is one number, with the month in bits 8 to 11 and the day in the low
 * byte. Enter, Escape and the list's Delete key run the buttons' work.
 */
#include "dialogs/CDlgHoliday.h"

#include "controls/CBtnMonth.h"
#include "controls/CEditClr.h"
#include "dialogs/DialogControls.h"
#include "dialogs/DialogRunner.h"
#include "dialogs/FieldValidation.h"
#include "model/CalendarStore.h"
#include "model/HolidayList.h"
#include "model/LanguageModule.h"
#include "platform/gui/ScreenClass.h"
#include "storage/UserPrompts.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The day field takes 1 to 31 whatever month is chosen.
constexpr int kFirstDay = 1;
constexpr int kLastDay = 31;

QTreeWidgetItem* MakeRow(const HolidayRecord& holiday)
{
    auto* row = new QTreeWidgetItem({holiday.Name, CDlgHoliday::DateText(holiday.MonthDay)});
    // Column 0 also carries the packed month and day under KeyRole.
    row->setData(0, CDlgHoliday::KeyRole, holiday.MonthDay);
    return row;
}

} // namespace

CDlgHoliday::CDlgHoliday(ViewContext& context, QWidget* parent) : CDlgBase(context, Buttons::OkOnly, parent)
{
    setObjectName(QStringLiteral("CDlgHoliday"));
    setWindowTitle(QStringLiteral("Holiday"));
    SetBanner(QStringLiteral("Holidays"));
    Settings& settings = context.planner.settings;

    m_name = new CEditClr(kNameFieldId, settings, CEditClr::Kind::SingleLine, this);
    m_nameLabel = MakeLabel(QStringLiteral("&Holiday:"), kNameLabelId, m_name, this);
    m_month = new CBtnMonth(kMonthButtonId, this);
    m_dateLabel = MakeLabel(QStringLiteral("&Date:"), kDateLabelId, m_month, this);
    m_day = new CEditClr(kDayFieldId, settings, CEditClr::Kind::SingleLine, this);
    // The day field starts at the first day until a row is selected.
    m_day->SetText(QString::number(kFirstDay));
    m_add = MakePushButton(QStringLiteral("&Add"), kAddId, this);
    m_modify = MakePushButton(QStringLiteral("&Modify"), kModifyId, this);
    m_delete = MakePushButton(QStringLiteral("&Del"), kDeleteId, this);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("list1146"));
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setStretchLastSection(false);
    m_list->setHeaderLabels({GetText(TextId::ColumnName), GetText(TextId::ColumnDate)});
    // Two equal columns beside the room of a vertical scroll bar.
    const bool large = ScreenClass::IsLarge();
    // Margins match LayoutControls, 2 or 4 pixels on each side, and the list's frame is taken off
    // both sides.
    const int listWidth = LayoutSizeHint(large).width() - (large ? 8 : 4) - 2 * m_list->frameWidth();
    const int scrollBar = m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list->verticalScrollBar());
    // Worked example: a 232-pixel list with a 16-pixel scroll bar gives (232 - 16 - 6) / 2 = 105
    // for each column; a tiny width gives 0, not a negative width.
    const int column = std::max(0, (listWidth - scrollBar - 6) / 2);
    m_list->setColumnWidth(0, column);
    m_list->setColumnWidth(1, column);

    const HolidayList& holidays = context.planner.holidays;
    // Rows are added in list order, so row i shows holiday i.
    for (int position = 0; position < holidays.Count(); ++position)
        m_list->addTopLevelItem(MakeRow(holidays.Get(position)));
    // Lets eventFilter see key presses on the list.
    m_list->installEventFilter(this);

    connect(m_add, &QPushButton::clicked, this, &CDlgHoliday::Add);
    connect(m_modify, &QPushButton::clicked, this, &CDlgHoliday::Modify);
    connect(m_delete, &QPushButton::clicked, this, &CDlgHoliday::Delete);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CDlgHoliday::OnSelectionChanged);

    RaiseInputPanel();
    m_name->setFocus();
}

void CDlgHoliday::Edit(ViewContext& context, QWidget* parent)
{
    CDlgHoliday dialog(context, parent);
    DialogRunner::Run(dialog);
}

QString CDlgHoliday::DateText(quint32 monthDay)
{
    // Worked example: 3097 is (12 << 8) | 25, giving month 12, day 25 and the text "12.25".
    const quint32 month = (monthDay >> 8) & 0xF;
    const quint32 day = monthDay & 0xFF;
    // A month outside 1 to 12 or a day outside 1 to 31 gives an empty string, not a partial date.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return {};
    return QStringLiteral("%1.%2").arg(month).arg(day);
}

int CDlgHoliday::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    // With single selection the first selected item is the only one; -1 means nothing is selected.
    return selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.first());
}

void CDlgHoliday::SelectRow(int row)
{
    // An out-of-range row, including -1, finds no item, so the selection is cleared instead.
    if (QTreeWidgetItem* item = m_list->topLevelItem(row))
        m_list->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        m_list->clearSelection();
}

void CDlgHoliday::FocusName()
{
    m_name->setFocus();
}

void CDlgHoliday::OnSelectionChanged()
{
    const int row = SelectedRow();
    // Clearing the selection leaves the fields as they were.
    if (row < 0)
        return;
    // The row index is used as the list position, which relies on rows mirroring the list.
    const HolidayRecord holiday = Context().planner.holidays.Get(row);
    m_month->SetMonth(int((holiday.MonthDay >> 8) & 0xF));
    m_day->SetText(QString::number(holiday.MonthDay & 0xFF));
    m_name->SetText(holiday.Name);
}

bool CDlgHoliday::ReadFields(HolidayRecord& holiday)
{
    UserPrompts& prompts = Context().planner.prompts;
    int day = 0;
    // A bad day ends the read before the month or name is looked at.
    if (!ReadIntegerField(prompts, *m_day, kFirstDay, kLastDay, day))
        return false;
    // For example March 8 packs to (3 << 8) | 8 = 776.
    holiday.MonthDay = (quint32(m_month->Month()) << 8) | quint32(day);
    holiday.Name = m_name->Text();
    // Checked after the date, so a bad day is reported first.
    if (holiday.Name.isEmpty()) {
        prompts.ShowMessage(GetText(TextId::EnterHolidayName), QString(), UserPrompts::OkOnly, UserPrompts::Warning);
        FocusName();
        return false;
    }
    return true;
}

void CDlgHoliday::Insert(const HolidayRecord& holiday)
{
    Planner& planner = Context().planner;
    // The position Add returns is where the row goes, which keeps rows and list positions equal.
    const int position = planner.holidays.Add(holiday);
    m_list->insertTopLevelItem(position, MakeRow(holiday));
    planner.store.SetModified(true);
    // Only the name is cleared; month and day stay for the next entry.
    m_name->SetText(QString());
    FocusName();
}

void CDlgHoliday::RemoveRow(int row)
{
    // The list would select the next row in its place; a removed holiday
    // leaves none selected, so Del never runs on to the next one.
    m_list->selectionModel()->clear();
    // The tree gives up the item, and the dialog deletes it.
    delete m_list->takeTopLevelItem(row);
}

void CDlgHoliday::Add()
{
    HolidayRecord holiday;
    if (ReadFields(holiday))
        Insert(holiday);
}

void CDlgHoliday::Modify()
{
    const int row = SelectedRow();
    if (row < 0) {
        Context().planner.prompts.ShowMessage(GetText(TextId::SelectHolidayFirst), QString(), UserPrompts::OkOnly,
                                              UserPrompts::Warning);
        return;
    }
    HolidayRecord holiday;
    // On a bad read the old holiday stays in both the list and the rows.
    if (!ReadFields(holiday))
        return;
    // A changed date may move the holiday: it leaves its place and is filed
    // again at the new one.
    Context().planner.holidays.Delete(row);
    // The row goes at the same index the list entry just left, so the two stay equal before Insert
    // files the new one.
    RemoveRow(row);
    Insert(holiday);
}

void CDlgHoliday::Delete()
{
    const int row = SelectedRow();
    Planner& planner = Context().planner;
    if (row < 0) {
        planner.prompts.ShowMessage(GetText(TextId::SelectHolidayFirst), QString(), UserPrompts::OkOnly,
                                    UserPrompts::Warning);
        return;
    }
    planner.holidays.Delete(row);
    RemoveRow(row);
    planner.store.SetModified(true);
}

void CDlgHoliday::keyPressEvent(QKeyEvent* event)
{
    // Enter edits the selected holiday when there is one, and otherwise adds a new one.
    if (IsPlainEnter(*event)) {
        if (SelectedRow() >= 0)
            Modify();
        else
            Add();
    } else if (IsPlainEscape(*event)) {
        // The first Escape brings focus back to the name; a second one, pressed in the name field,
        // cancels.
        if (focusWidget() == m_name)
            PressCancel();
        else
            FocusName();
    } else {
        CDlgBase::keyPressEvent(event);
        return;
    }
    // Handled keys are accepted here and do not reach CDlgBase.
    event->accept();
}

bool CDlgHoliday::eventFilter(QObject* watched, QEvent* event)
{
    // The Delete key on the list is the Del button.
    if (IsDeleteKeyOn(watched, event, m_list)) {
        Delete();
        // Returning true stops the key from reaching the list.
        return true;
    }
    return CDlgBase::eventFilter(watched, event);
}

void CDlgHoliday::LayoutControls(const QSize& size, bool large)
{
    const int w = size.width();
    const int h = size.height();
    const int margin = large ? 4 : 2;
    const int gap = large ? 4 : 2;
    const int lineHeight = large ? 40 : 20;
    const int labelHeight = large ? 36 : 18;

    // Each label is as wide as its text plus 4 pixels, and the field next to it starts after it.
    const int nameLabelWidth = TextWidth(*m_nameLabel, m_nameLabel->text()) + 4;
    m_nameLabel->setGeometry(margin, large ? 52 : 26, nameLabelWidth, labelHeight);
    const int nameLeft = margin + nameLabelWidth + gap;
    m_name->setGeometry(nameLeft, large ? 48 : 24, std::max(0, w - margin - nameLeft), lineHeight);

    const int dateTop = large ? 92 : 46;
    const int dateLabelWidth = TextWidth(*m_dateLabel, m_dateLabel->text()) + 4;
    m_dateLabel->setGeometry(margin, large ? 96 : 48, dateLabelWidth, labelHeight);
    const int pickerWidth = large ? 80 : 40;
    const int monthLeft = margin + dateLabelWidth + gap;
    m_month->setGeometry(monthLeft, dateTop, pickerWidth, lineHeight);
    m_day->setGeometry(monthLeft + pickerWidth + gap, dateTop, pickerWidth, lineHeight);

    // Del at the right edge, Modify and Add before it; a line of their own
    // when the window is too narrow for them beside the date.
    const int padding = large ? 12 : 6;
    int total = 2 * gap;
    for (QPushButton* button : {m_delete, m_modify, m_add})
        total += TextWidth(*button, button->text()) + padding;
    // The buttons stay on the date's line only when their combined width still starts past the day
    // field's right edge plus a gap.
    const bool beside = w - margin - total >= m_day->geometry().right() + 1 + gap;
    const int buttonTop = beside ? dateTop : dateTop + lineHeight + gap;
    int right = w - margin;
    // Buttons are placed from the right edge leftward, Del first, each width measured from its own
    // text.
    for (QPushButton* button : {m_delete, m_modify, m_add}) {
        const int width = TextWidth(*button, button->text()) + padding;
        button->setGeometry(right - width, buttonTop, width, lineHeight);
        right -= width + gap;
    }

    // When the buttons take their own line, the list starts one line lower and is that much
    // shorter.
    const int shift = beside ? 0 : lineHeight + gap;
    if (large)
        m_list->setGeometry(4, 136 + shift, w - 8, std::max(0, h - 140 - shift));
    else
        m_list->setGeometry(2, 68 + shift, w - 4, std::max(0, h - 70 - shift));
}
