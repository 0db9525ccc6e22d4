#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class CategoryList;
class QFontMetrics;
class QPainter;
class Settings;
class TaskRecord;
struct TaskRowLayout;
struct ViewContext;

// Painting shared by the task tree and the report lists: the grid lines, the
// texts of a cell and the title part of a task row, all from the store at
// paint time.

// The grid lines between the parts of a row.
inline const QColor kTaskListSeparator(234, 234, 234);

// A vertical grid line at x across the row.
void DrawSeparatorLine(QPainter& painter, int x, const QRect& row);
// A two-pixel frame: the rectangle's outline and the one inside it.
void DrawTwoPixelFrame(QPainter& painter, const QRect& rect, const QColor& color);
// Text between left and right (exclusive), on one line, vertically centred,
// clipped; in the painter's font and pen.
void DrawCellText(QPainter& painter, int left, int right, const QRect& row, const QString& text);

// The colour a task's texts are drawn in: the completed-task colour when
// completed tasks take it, else the category's colour (black for a category
// that is gone).
QColor TaskTextColor(const Settings& settings, const CategoryList& categories, const TaskRecord& task);
// The task is the calendar's current task.
bool IsCurrentTask(const ViewContext& context, const TaskRecord& task);

// The title part of a task row, from the layout's positions: the priority
// mark and its separator, the icon and the check box with theirs when the
// layout shows them, then the title in the task's font and colour with the
// note mark when there is room for it.
// Where a task row's title goes: from left up to right (exclusive), and the
// note mark at noteX when the task has a note and there is room (else -1).
struct TitlePlace
{
    int left = 0;
    int right = 0;
    int noteX = -1;
};
TitlePlace PlaceTitle(const TaskRecord& task, const TaskRowLayout& layout);
// The title as it fits width pixels: whole, or cut and ended with "…".
QString FittedTitle(const QFontMetrics& metrics, const QString& title, int width);

void PaintTaskTitle(QPainter& painter, const ViewContext& context, const TaskRecord& task,
                    const TaskRowLayout& layout, const QRect& row);
