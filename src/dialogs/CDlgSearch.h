#pragma once

#include "dialogs/CDlgBase.h"
#include "dialogs/SearchWorker.h"
#include "lists/CTodoListCtrl.h"

class CBtnCate;
class CBtnDateRange;
class CEditClr;
class COwnerButton;
class QLabel;

// Finds the tasks whose title or note holds a text, optionally within a date
// range and a category, on a worker thread, and lists them as they are
// found. A result opens in the task editor (double tap, Enter); the search
// stops first, as the store must not change while the worker reads it. The
// dialog cannot close while a search runs. It tells its caller whether tasks
// or categories were changed from it.
class CDlgSearch : public CDlgBase
{
    Q_OBJECT

public:
    enum ControlId : int {
        kLabelId = 1166,
        kTextId = 1122,
        kStartId = 1160,
        kStopId = 1161,
        kListId = 1162,
        kRangeId = 1163,
        kCategoryId = 1165,
    };
    // The result list's column widths are kept under this name.
    static constexpr QStringView kListName = u"ListSearch";

    // editor is the program's task editor (none: results do not open).
    CDlgSearch(ViewContext& context, CTodoListCtrl::TaskEditor editor, QWidget* parent = nullptr);
    ~CDlgSearch() override;

    // Runs the dialog; true when tasks or categories were changed from it.
    static bool Run(ViewContext& context, CTodoListCtrl::TaskEditor editor, QWidget* parent);

    // Start (the button, or Enter in the text): ignored while a search runs.
    void Start();
    // Stop (the button): the search ends with message 186.
    void Stop();
    bool Searching() const { return m_worker.Running(); }
    // Tasks or categories were changed from the dialog.
    bool DataChanged() const { return m_dataChanged; }

    CEditClr* TextField() const { return m_text; }
    COwnerButton* StartButton() const { return m_start; }
    COwnerButton* StopButton() const { return m_stop; }
    CBtnDateRange* RangeButton() const { return m_range; }
    CBtnCate* CategoryButton() const { return m_category; }
    CTodoListCtrl* List() const { return m_list; }
    SearchWorker* Worker() { return &m_worker; }

protected:
    void LayoutControls(const QSize& size, bool large) override;
    void OnOk() override;
    void OnCancel() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // 0x42A: a match becomes the last row.
    void OnMatch(int task);
    // 0x42B and 0x42C: the worker is gone; the message says how it ended.
    void OnSearchEnded(bool finished);
    // The controls of an idle dialog, or of a running search.
    void ShowSearching(bool searching);
    // The editor of a result, once no worker reads the store.
    bool EditResult(TaskRecord& task, int index, bool& categoriesChanged, QWidget* parent);
    void OnTaskEdited(int task, bool stored, bool categoriesChanged);
    // OK and Cancel: refused with message 184 during a search.
    bool MayClose();
    void ShowNotice(const QString& text, bool information);

    CTodoListCtrl::TaskEditor m_editor;
    bool m_dataChanged = false;

    QLabel* m_label;
    CEditClr* m_text;
    COwnerButton* m_start;
    COwnerButton* m_stop;
    CBtnDateRange* m_range;
    CBtnCate* m_category;
    CTodoListCtrl* m_list;
    // Declared last: it goes first, stopping and waiting for its thread
    // while the list it reports to still exists.
    SearchWorker m_worker;
};
