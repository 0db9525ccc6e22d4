/*
 * Prints tasks either as tab-separated lines or, in the Json form, as elements of one JSON array
 * that the constructor opens and Finish closes. Finish takes effect once, whether the caller or
 * the destructor calls it.
 */
#include "app/cli/TaskPrinter.h"

#include "app/cli/CalendarJson.h"
#include "app/cli/CliOutput.h"
#include "app/cli/JsonStreamWriter.h"
#include "model/CalendarStore.h"

std::string DateText(PackedDate date)
{
    if (date == kNoDate)
        return "--";
    // By hand: a formatted print per task is a fair part of listing them all.
    // The year has at least four digits (a packed year goes up to 65535).
    const int year = YearOf(date);
    const size_t yearDigits = year > 9999 ? 5 : 4;
    // The string starts as all dashes and the digits are filled in from the right, so 2024-03-07
    // keeps its dashes at positions 4 and 7; a five-digit year moves them one place on.
    std::string text(yearDigits + 6, '-');
    const auto put = [&text](size_t at, int value, size_t digits) {
        for (size_t n = digits; n-- > 0; value /= 10)
            text[at + n] = char('0' + value % 10);
    };
    put(0, year, yearDigits);
    put(yearDigits + 1, MonthOf(date), 2);
    put(yearDigits + 4, DayOf(date), 2);
    return text;
}

TaskPrinter::TaskPrinter(const CalendarStore& store, CliOutput& out, Form form)
    : m_store(store), m_out(out), m_form(form)
{
    if (form == Form::Json) {
        m_positions = CategoryPositions(store.Categories());
        m_json = std::make_unique<JsonStreamWriter>(out);
        m_json->BeginArray();
    }
}

TaskPrinter::~TaskPrinter()
{
    Finish();
}

void TaskPrinter::Print(const TaskRecord& task)
{
    if (m_json) {
        WriteTaskJson(*m_json, task, m_positions);
        return;
    }
    if (m_form == Form::LinesWithIds) {
        m_out.AppendNumber(qint64(task.Id));
        m_out.Append('\t');
    }
    static constexpr char kPriorityMarks[] = {'!', ' ', '-'};
    m_out.Append(DateText(task.Date));
    m_out.Append('\t');
    m_out.Append(kPriorityMarks[int(ClassOfPriority(task.Priority))]);
    m_out.Append(task.Completed != 0 ? "\t[x]\t" : "\t[ ]\t");
    m_out.AppendOneLine(task.Title);
    m_out.Append('\t');
    // Without a matching category the field stays empty, but the tab before it is already written,
    // so every line has the same number of fields.
    if (const CategoryRecord* category = m_store.Categories().Get(task.Category))
        m_out.AppendOneLine(category->Name);
    m_out.Append('\n');
}

void TaskPrinter::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_json) {
        m_json->EndArray();
        m_json->EndDocument();
    }
}
