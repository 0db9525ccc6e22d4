#pragma once

#include "lists/CCustomListCtrl.h"
#include "lists/TaskRowLayout.h"

#include <functional>

class TaskRecord;

// A report list of tasks (the search results): each row's item data is a
// task's store index. Column 0 is the task row's title part (priority mark,
// icon, check box, title and note mark), column 1 the category, column 2 the
// date, all painted from the store; a row whose task is gone paints empty
// cells. Opening a row (double tap, Enter) edits its task in the task editor
// and stores it on OK.
class CTodoListCtrl : public CCustomListCtrl
{
    Q_OBJECT

public:
    // The task editor on task, a copy the caller stores (index is the task's
    // store index). True on OK; categoriesChanged tells, on OK and on Cancel
    // alike, that the category list was edited while it was open.
    using TaskEditor = std::function<bool(TaskRecord& task, int index, bool& categoriesChanged, QWidget* parent)>;

    CTodoListCtrl(ViewContext& context, int controlId, QWidget* parent = nullptr);

    // Until an editor is set, opening a row does nothing.
    void SetTaskEditor(TaskEditor editor) { m_editor = std::move(editor); }

    // Edits the task of the row; nothing for a row whose task is gone.
    void OpenItem(int row) override;

    // Where the parts of column 0 lie, for a cell of that width.
    TaskRowLayout TitleLayout(int width) const;

signals:
    // Sent after the task editor ran from the list on task: stored is true
    // when it ended with OK and the task was stored; categoriesChanged as the
    // editor reported it. The dialog holding the list learns from it that
    // the calendar changed.
    void TaskEdited(int task, bool stored, bool categoriesChanged);

protected:
    void DrawCell(QPainter& painter, const QRect& cell, qint32 item, int column, bool selected) const override;

private:
    TaskEditor m_editor;
};
