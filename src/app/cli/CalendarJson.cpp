/*
 * Writes a whole calendar as one JSON object through JsonStreamWriter, with keys in alphabetical
 * order at each level. Tasks and the category filter name a category by its position among the
 * live categories in display order, not by its table slot. CategoryPositions builds that
 * slot-to-position table once, and the category, task and filter writers all share it, so these
 * numbers match the indices of the categories array.
 */
#include "app/cli/CalendarJson.h"

#include "app/cli/CliOutput.h"
#include "app/cli/JsonStreamWriter.h"
#include "model/CalendarStore.h"
#include "model/HolidayList.h"
#include "model/LastTaskId.h"

namespace {

qint64 PositionOf(const std::vector<qint64>& positions, qint32 category)
{
    // A negative number, or a slot past the table, gives -1, just as a deleted slot does. With
    // five slots, category 7 gives -1.
    return category >= 0 && size_t(category) < positions.size() ? positions[size_t(category)] : -1;
}

void WriteCategories(JsonStreamWriter& json, const CategoryList& categories)
{
    json.BeginArray();
    // Deleted slots are skipped here, as in CategoryPositions, so the nth object written is the
    // category at position n.
    for (const qint32 index : categories.Order()) {
        const CategoryRecord* category = categories.Get(index);
        if (!category)
            continue;
        json.BeginObject();
        json.Field("color", qint64(category->Color));
        json.Field("icon", qint64(category->Icon));
        json.Field("name", category->Name);
        json.Field("reserved", qint64(category->Reserved));
        json.EndObject();
    }
    json.EndArray();
}

void WriteTasks(JsonStreamWriter& json, const CalendarStore& store, const std::vector<qint64>& positions)
{
    json.BeginArray();
    // Tasks come out day by day, and within a day by priority class in kPriorityClasses order.
    // Only tasks reached through the day lists are written.
    for (int day = 0; day < store.DayListCount(); ++day) {
        for (const PriorityClass priorityClass : kPriorityClasses) {
            for (const qint32 index : store.DayListAt(day).ListOf(priorityClass)) {
                if (const TaskRecord* task = store.GetTask(index))
                    WriteTaskJson(json, *task, positions);
            }
        }
    }
    json.EndArray();
}

void WriteMarks(JsonStreamWriter& json, const CalendarStore& store)
{
    json.BeginArray();
    for (int n = 0; n < store.DayMarkCount(); ++n) {
        const DayMark& mark = store.DayMarkAt(n);
        json.BeginObject();
        json.Field("date", qint64(mark.Date));
        json.Field("flags", qint64(mark.Flags));
        json.Field("note", mark.Note);
        json.EndObject();
    }
    json.EndArray();
}

void WriteHolidays(JsonStreamWriter& json, const HolidayList& holidays)
{
    json.BeginArray();
    for (int n = 0; n < holidays.Count(); ++n) {
        const HolidayRecord holiday = holidays.Get(n);
        json.BeginObject();
        json.Field("monthday", qint64(holiday.MonthDay));
        json.Field("name", holiday.Name);
        json.EndObject();
    }
    json.EndArray();
}

} // namespace

std::vector<qint64> CategoryPositions(const CategoryList& categories)
{
    // Each slot starts at -1. With order [2, 0, 1] and slot 1 deleted, this gives positions[2]=0,
    // positions[0]=1 and positions[1]=-1.
    std::vector<qint64> positions(size_t(categories.TableSize()), -1);
    qint64 next = 0;
    for (const qint32 index : categories.Order()) {
        if (categories.Get(index))
            positions[size_t(index)] = next++;
    }
    return positions;
}

void WriteTaskJson(JsonStreamWriter& json, const TaskRecord& task, const std::vector<qint64>& positions)
{
    json.BeginObject();
    json.Field("category", PositionOf(positions, task.Category));
    // The cast turns an all-ones Completed (0xFFFFFFFF) into -1.
    json.Field("completed", qint32(task.Completed));
    json.Field("date", qint64(task.Date));
    json.Field("icon", qint64(task.Icon));
    json.Field("id", qint64(task.Id));
    json.Field("note", task.Note);
    json.Field("priority", task.Priority);
    json.Field("title", task.Title);
    json.EndObject();
}

void WriteCalendarJson(CliOutput& out, const CalendarStore& store, const HolidayList& holidays)
{
    const std::vector<qint64> positions = CategoryPositions(store.Categories());
    // The filter names a category like a task does; all categories, or a
    // number that names none, stand as they are.
    const qint32 selection = store.CategorySelection();
    const qint64 filterPosition = PositionOf(positions, selection);
    JsonStreamWriter json(out);
    json.BeginObject();
    json.Key("categories");
    WriteCategories(json, store.Categories());
    // A selection that maps to a position is written as that position. Otherwise the raw value is
    // kept, such as one meaning all categories.
    json.Field("category_filter", filterPosition >= 0 ? filterPosition : qint64(selection));
    json.Field("current_id", store.CurrentTaskId());
    json.Key("holidays");
    WriteHolidays(json, holidays);
    json.Field("icon_filter", qint64(store.IconFilter()));
    json.Field("last_id", qint64(LastTaskId::Value()));
    json.Key("marks");
    WriteMarks(json, store);
    json.Key("tasks");
    WriteTasks(json, store, positions);
    json.EndObject();
    json.EndDocument();
}
