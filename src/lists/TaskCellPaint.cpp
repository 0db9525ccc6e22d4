/*
 * Paints the pieces of task rows: vertical grid lines, a two-pixel frame, clipped single-line text
 * and the title part of a row. PaintTaskTitle draws from left to right at positions taken from
 * TaskRowLayout. It asks PlaceTitle where the title and note mark go and FittedTitle for the
 * elided text, so other code that measures a title can use the same two helpers and get the same
 * result. Text colour and font are looked up from the settings, categories and fonts at paint
 * time.
 */
#include "lists/TaskCellPaint.h"

#include "lists/TaskRowLayout.h"
#include "model/CalendarStore.h"
#include "platform/gui/ColorRef.h"
#include "platform/gui/Images.h"
#include "platform/gui/ViewContext.h"
#include "storage/Settings.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
} // namespace

void DrawSeparatorLine(QPainter& painter, int x, const QRect& row)
{
    painter.setPen(kTaskListSeparator);
    painter.drawLine(x, row.top(), x, row.bottom());
}

void DrawTwoPixelFrame(QPainter& painter, const QRect& rect, const QColor& color)
{
    painter.setPen(color);
    painter.setBrush(Qt::NoBrush);
    // Trimming the right and bottom edges by one keeps the outline inside rect, since a drawn
    // outline reaches one pixel past the width and height; the second rectangle sits one pixel
    // further in on every side.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.drawRect(rect.adjusted(1, 1, -2, -2));
}

void DrawCellText(QPainter& painter, int left, int right, const QRect& row, const QString& text)
{
    if (right <= left || text.isEmpty())
        return;
    painter.drawText(QRect(left, row.top(), right - left, row.height()), kTextFlags, text);
}

QColor TaskTextColor(const Settings& settings, const CategoryList& categories, const TaskRecord& task)
{
    // When the setting is on, the completed colour takes precedence over the category colour.
    if (settings.ColorComp() && task.Completed != 0)
        return ColorFromRef(settings.AgendaComp());
    if (const CategoryRecord* category = categories.Get(task.Category))
        return ColorFromRef(category->Color);
    return Qt::black;
}

bool IsCurrentTask(const ViewContext& context, const TaskRecord& task)
{
    const qint32 current = context.planner.store.CurrentTaskId();
    return current != -1 && task.Id == quint32(current);
}

void PaintTaskTitle(QPainter& painter, const ViewContext& context, const TaskRecord& task,
                    const TaskRowLayout& layout, const QRect& row)
{
    const Planner& planner = context.planner;
    const bool complete = task.Completed != 0;
    // Gives the top that centres an item vertically in the row: a row at 100 with height 20 puts a
    // 16-pixel pixmap at 102.
    auto centred = [&](int height) { return row.top() + (row.height() - height) / 2; };

    if (task.Priority != kPriorityNormal) {
        const QPixmap mark =
            Images::PriorityMark(task.Priority > 0 ? Images::PriorityMarkHigh : Images::PriorityMarkLow, layout.large);
        painter.drawPixmap(layout.markX, centred(mark.height()), mark);
    }
    // The separator is drawn even when no priority mark is, so the grid lines stay in the same
    // place on every row.
    DrawSeparatorLine(painter, layout.markSep, row);
    if (layout.showIcon) {
        if (task.Icon != 0 && task.Icon < quint32(Images::TaskIconCount())) {
            const QPixmap icon = Images::TaskIcon(int(task.Icon), layout.large);
            painter.drawPixmap(layout.iconX, centred(icon.height()), icon);
        }
        DrawSeparatorLine(painter, layout.iconSep, row);
    }
    if (layout.showCheckBox) {
        const QPixmap box = Images::Glyph(complete ? Images::GlyphChecked : Images::GlyphUnchecked, layout.large);
        painter.drawPixmap(layout.checkX, centred(box.height()), box);
        DrawSeparatorLine(painter, layout.checkSep, row);
    }

    painter.setPen(TaskTextColor(planner.settings, planner.store.Categories(), task));
    painter.setFont(context.fonts.Task(task.Priority, complete));
    const TitlePlace place = PlaceTitle(task, layout);
    const int width = place.right - place.left;
    DrawCellText(painter, place.left, place.right, row, FittedTitle(painter.fontMetrics(), task.Title, width));
    if (place.noteX >= 0)
        painter.drawPixmap(place.noteX, row.top() + 3, Images::NoteMark(layout.large));
}

TitlePlace PlaceTitle(const TaskRecord& task, const TaskRowLayout& layout)
{
    TitlePlace place{layout.titleLeft, layout.titleRight, -1};
    // The note mark needs noteWidth plus two pixels and is left out unless the title span is wider
    // than that. With titleLeft 40, titleRight 200 and noteWidth 10, the title ends at 188 and the
    // mark starts at 189.
    if (!task.Note.isEmpty() && place.right - place.left > layout.noteWidth + 2) {
        place.right -= layout.noteWidth + 2;
        place.noteX = place.right + 1;
    }
    return place;
}

QString FittedTitle(const QFontMetrics& metrics, const QString& title, int width)
{
    if (width <= 0)
        return QString();
    return metrics.elidedText(title, Qt::ElideRight, width);
}
