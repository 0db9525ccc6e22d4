#pragma once

#include "platform/gui/ColorRef.h"
#include "support/PlannerFixture.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>

// A PlannerFixture for the report lists, with ways to read their cells' pixels.
class ListFixture : public PlannerFixture
{
protected:
    int AddTask(const QString& title, qint32 category, PackedDate date = MakeDate(2009, 3, 15))
    {
        TaskRecord task;
        task.Title = title;
        task.Category = category;
        task.Date = date;
        return objects->store.AddTask(task, true);
    }

    static QImage Shot(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Whether some pixel of the area passes the test.
    static bool AnyPixel(const QImage& shot, const QRect& area, const std::function<bool(QColor)>& test)
    {
        const QRect inside = area & shot.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (test(QColor(shot.pixel(x, y))))
                    return true;
        return false;
    }
    // Text drawn in a colour leaves pixels near it (antialiasing blends the rest).
    static bool ShowsColour(const QImage& shot, const QRect& area, quint32 ref)
    {
        const QColor want = ColorFromRef(ref);
        return AnyPixel(shot, area, [&](QColor c) {
            return std::abs(c.red() - want.red()) < 40 && std::abs(c.green() - want.green()) < 40 &&
                   std::abs(c.blue() - want.blue()) < 40 && c != QColor(Qt::white);
        });
    }
    // Nothing but white and the grid's grey.
    static bool EmptyCell(const QImage& shot, const QRect& area)
    {
        return !AnyPixel(shot, area, [](QColor c) { return c != QColor(Qt::white) && c != QColor(234, 234, 234); });
    }
};
