/*
 * Paints and opens the rows of a task list whose item data are CalendarStore task indexes. The
 * base list calls DrawCell for each cell, and DrawCell looks the task up in the store every time,
 * so the rows follow store changes on the next paint. OpenItem copies the task, runs the injected
 * editor on the copy, writes it back only on OK, repaints when anything changed and reports
 * through TaskEdited.
 */
#include "lists/CTodoListCtrl.h"

#include "controls/ControlName.h"
#include "lists/TaskCellPaint.h"
#include "model/CalendarStore.h"
#include "model/DateFormat.h"
#include "model/LanguageModule.h"
#include "platform/gui/ColorRef.h"
#include "platform/gui/ScreenClass.h"
#include "storage/Settings.h"

#include <QPainter>

CTodoListCtrl::CTodoListCtrl(ViewContext& context, int controlId, QWidget* parent)
    : CCustomListCtrl(context, controlId, parent)
{
    setObjectName(ControlName(u"CTodoListCtrl", controlId));
}

// The width is the cell's own. Category and date are separate cells here, so the layout gets 0 for
// those widths.
TaskRowLayout CTodoListCtrl::TitleLayout(int width) const
{
    // Unlike the task tree, the list always keeps the icon's slot.
    return TaskRowLayout::Make(ScreenClass::IsLarge(), false, true, Context().planner.settings.ShowCheckBox(), width,
                               0, 0);
}

void CTodoListCtrl::OpenItem(int row)
{
    const int task = RowData(row);
    CalendarStore& store = Context().planner.store;
    TaskRecord copy;
    // With no editor, or a task the store cannot copy, nothing happens and no signal is sent.
    if (!m_editor || !store.CopyTask(task, copy))
        return;
    bool categoriesChanged = false;
    const bool ok = m_editor(copy, task, categoriesChanged, this);
    // The copy is written back only after OK. stored is false if the store refuses the update.
    const bool stored = ok && store.UpdateTask(copy);
    // Cells read the store, so either a stored task or edited categories needs a repaint.
    if (stored || categoriesChanged)
        viewport()->update();
    setFocus();
    // Sent on Cancel too, with stored false, so the dialog still learns about category edits.
    emit TaskEdited(task, stored, categoriesChanged);
}

void CTodoListCtrl::DrawCell(QPainter& painter, const QRect& cell, qint32 item, int column, bool selected) const
{
    const ViewContext& context = Context();
    const Settings& settings = context.planner.settings;
    const TaskRecord* task = context.planner.store.GetTask(item);

    // White first, so a row whose task is gone still shows clean cells with the grid.
    painter.fillRect(cell, Qt::white);
    if (task) {
        const bool complete = task->Completed != 0;
        if (column == 0) {
            // The current-task colour is left off the selected row, which gets the selection frame
            // instead.
            if (!selected && IsCurrentTask(context, *task))
                painter.fillRect(cell, ColorFromRef(settings.Current()));
            // The row layout counts from the cell's left edge.
            painter.save();
            painter.translate(cell.left(), 0);
            PaintTaskTitle(painter, context, *task, TitleLayout(cell.width()),
                           QRect(0, cell.top(), cell.width(), cell.height()));
            painter.restore();
        } else {
            // Columns 1 and 2 use the normal-priority font, in its completed style only when
            // ColorComp is set and the task is complete.
            painter.setFont(context.fonts.Task(kPriorityNormal, settings.ColorComp() && complete));
            painter.setPen(TaskTextColor(settings, context.planner.store.Categories(), *task));
            QString text;
            if (column == 1) {
                const CategoryRecord* category = context.planner.store.Categories().Get(task->Category);
                text = category ? category->Name : GetText(TextId::DefaultCategoryName);
            } else if (column == 2 && task->Date != kNoDate) {
                text = FormatDateShown(task->Date);
            }
            DrawCellText(painter, cell.left() + 2, cell.right(), cell, text);
        }
    }

    // The grid: a line on each cell's left, a bottom line, and the last
    // column closed on the right, for rows the selection frame leaves alone.
    DrawSeparatorLine(painter, cell.left(), cell);
    // On the selected row the selection frame takes the place of the bottom line and the right
    // closing line.
    if (!selected) {
        painter.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
        if (column == 2)
            DrawSeparatorLine(painter, cell.right(), cell);
    }
}
