#pragma once

#include "dialogs/CDlgBase.h"
#include "model/HolidayRecord.h"

class CBtnMonth;
class CEditClr;
class QLabel;
class QPushButton;
class QTreeWidget;

// The holiday editor: the yearly holidays (month, day, name), changed in the
// calendar at once. The list mirrors the holiday table row for row, in its
// sorted order; every change marks the calendar modified, and OK only
// closes.
class CDlgHoliday : public CDlgBase
{
    Q_OBJECT

public:
    enum ControlId : int {
        kNameLabelId = 1154,
        kNameFieldId = 1155,
        kDateLabelId = 1082,
        kMonthButtonId = 1150,
        kDayFieldId = 1122,
        kListId = 1146,
        kAddId = 1151,
        kModifyId = 1153,
        kDeleteId = 1152,
    };
    // The list's item data: the holiday's key (month * 256 + day).
    static constexpr int KeyRole = Qt::UserRole;

    explicit CDlgHoliday(ViewContext& context, QWidget* parent = nullptr);

    // Runs the editor.
    static void Edit(ViewContext& context, QWidget* parent);
    // A key's date text, month first ("12.25"); empty for a month outside
    // 1..12 or a day outside 1..31.
    static QString DateText(quint32 monthDay);

    CBtnMonth* MonthButton() const { return m_month; }
    CEditClr* DayField() const { return m_day; }
    CEditClr* NameField() const { return m_name; }
    QTreeWidget* List() const { return m_list; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* ModifyButton() const { return m_modify; }
    QPushButton* DeleteButton() const { return m_delete; }
    // -1 when no row is selected.
    int SelectedRow() const;
    void SelectRow(int row);

    // The buttons' work.
    void Add();
    void Modify();
    void Delete();

protected:
    void LayoutControls(const QSize& size, bool large) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The holiday the fields describe; false (after saying why) when the
    // day or the name is not acceptable.
    bool ReadFields(HolidayRecord& holiday);
    // Files the holiday in the table and its row at the same place.
    void Insert(const HolidayRecord& holiday);
    void RemoveRow(int row);
    void OnSelectionChanged();
    void FocusName();

    QLabel* m_nameLabel;
    CEditClr* m_name;
    QLabel* m_dateLabel;
    CBtnMonth* m_month;
    CEditClr* m_day;
    QTreeWidget* m_list;
    QPushButton* m_add;
    QPushButton* m_modify;
    QPushButton* m_delete;
};
