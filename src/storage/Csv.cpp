/*
 * Writes the store's tasks to a comma-separated file and reads such files back into the store. On
 * export, a CsvWriter gathers text in memory and writes it through a QSaveFile in chunks: first a
 * header row, then, for each day list in store order, its tasks by priority class, each written by
 * AppendTask as six quoted fields. On import, the file's text goes to a CsvTokenizer and the date
 * picture is built into a CsvDatePattern. The header record is dropped, and each later record with
 * the right field count and a priority word becomes a TaskRecord added to the store. FieldWords is
 * shared by both directions, so the priority and completion words written are the ones the import
 * looks for.
 */
#include "storage/Csv.h"

#include "model/CalendarStore.h"
#include "model/DateFormat.h"
#include "model/LanguageModule.h"
#include "storage/CsvDatePattern.h"
#include "storage/CsvTokenizer.h"
#include "storage/SaveFile.h"

#include <QSaveFile>

#include <iterator>
#include <utility>

namespace {

constexpr int kTextHigh = 107;
constexpr int kTextNormal = 108;
constexpr int kTextLow = 109;
constexpr int kTextCompleted = 116;
constexpr int kTextNotCompleted = 199;
constexpr int kTextUntitledTask = 196;
constexpr int kTextCannotRead = 206;
// Column titles in column order.
constexpr int kHeaderTexts[] = {123, 125, 197, 198, 124, 158};

constexpr QChar kQuote = u'"';
constexpr QChar kSeparator = u',';
constexpr QChar kRecordEnd = u'\n';

// Text is written out in pieces of about this many characters.
constexpr qsizetype kWriteChunk = 64 * 1024;

// Header titles, dates and the completion and priority words: quoted as
// they stand.
void AppendPlain(QString& out, const QString& text)
{
    // Empty text writes nothing, not even quotes, so an empty field is just two separators side by
    // side. Quotes inside the text are not doubled here.
    if (!text.isEmpty())
        out += kQuote + text + kQuote;
}

// Titles, category names and notes: quotes doubled, CR LF line breaks
// written as LF alone.
void AppendEscaped(QString& out, const QString& text)
{
    if (text.isEmpty())
        return;
    out += kQuote;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        // The extra quote here, followed by the copy at the end of the loop, doubles it: a"b is
        // written as "a""b".
        if (c == kQuote)
            out += kQuote;
        else if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            continue;
        out += c;
    }
    out += kQuote;
}

// The language's words in the priority, completion and title fields, read
// once for a whole file.
struct FieldWords
{
    // Each member is filled when FieldWords is constructed, so one instance reads all six texts
    // once.
    QString high = GetText(kTextHigh);
    QString normal = GetText(kTextNormal);
    QString low = GetText(kTextLow);
    QString completed = GetText(kTextCompleted);
    QString notCompleted = GetText(kTextNotCompleted);
    QString untitled = GetText(kTextUntitledTask);

    const QString& PriorityWord(qint32 priority) const
    {
        // Any value other than high or low is written with the normal word.
        return priority == kPriorityHigh ? high : priority == kPriorityLow ? low : normal;
    }

    // Priority words are looked for inside the field, Low first.
    bool PriorityFromField(const QString& field, qint32& priority) const
    {
        // A field may hold other text around the word. The first word found wins, so a field
        // holding both the low and normal words reads as low.
        if (field.contains(low))
            priority = kPriorityLow;
        else if (field.contains(normal))
            priority = kPriorityNormal;
        else if (field.contains(high))
            priority = kPriorityHigh;
        else
            return false;
        return true;
    }
};

class CsvWriter
{
public:
    explicit CsvWriter(const QString& path)
        : m_file(path)
    {
        // When the open fails, m_ok stays false and ExportCsv stops before writing anything.
        m_ok = m_file.open(QIODevice::WriteOnly);
    }

    QString& Text() { return m_text; }

    // Writes what has gathered once it is large enough, or always with force.
    void Flush(bool force)
    {
        // Once a write has failed, m_ok is false, later flushes write nothing, and Commit cancels.
        if (!m_ok || (!force && m_text.size() < kWriteChunk))
            return;
        const QByteArray bytes = m_text.toUtf8();
        // A short write counts as a failure: the whole UTF-8 piece must go out.
        m_ok = m_file.write(bytes) == bytes.size();
        m_text.resize(0);
    }

    bool Commit()
    {
        // Forced, so text still under the chunk size is written as well.
        Flush(true);
        if (!m_ok) {
            // Discarding the save file leaves any existing file at the path as it was.
            m_file.cancelWriting();
            return false;
        }
        return CommitSaveFile(m_file);
    }

    bool Ok() const { return m_ok; }

    void Cancel() { m_file.cancelWriting(); }

private:
    // Writes go to the QSaveFile's temporary file, and the target is replaced only on commit.
    QSaveFile m_file;
    // Text gathered since the last flush.
    QString m_text;
    bool m_ok = false;
};

// dateText: the task's date as the file writes it (empty for none).
void AppendTask(QString& out, const CalendarStore& store, const TaskRecord& task, const QString& dateText,
                const FieldWords& words)
{
    // The field order matches the default CsvColumns layout, which the import uses to find each
    // field.
    AppendEscaped(out, task.Title);
    out += kSeparator;
    AppendPlain(out, dateText);
    out += kSeparator;
    // The import reads a task as completed only when the field equals the completed word exactly.
    AppendPlain(out, task.Completed != 0 ? words.completed : words.notCompleted);
    out += kSeparator;
    AppendPlain(out, words.PriorityWord(task.Priority));
    out += kSeparator;
    // A task filed under a category that is gone goes out without one and
    // comes back in the default category.
    const CategoryRecord* category = store.Categories().Get(task.Category);
    AppendEscaped(out, category ? category->Name : QString());
    out += kSeparator;
    AppendEscaped(out, task.Note);
    // Every record ends with LF, the last one included.
    out += kRecordEnd;
}

} // namespace

bool ExportCsv(const QString& path, const CalendarStore& store)
{
    return ExportCsv(path, store, DefaultDateFormat());
}

bool ExportCsv(const QString& path, const CalendarStore& store, const QString& datePicture)
{
    CsvWriter writer(path);
    if (!writer.Ok())
        return false;

    QString& out = writer.Text();
    for (const int text : kHeaderTexts) {
        AppendPlain(out, GetText(text));
        // Compares the text number, not the position. The last title ends the row and every other
        // title is followed by a separator.
        out += text == kHeaderTexts[std::size(kHeaderTexts) - 1] ? kRecordEnd : kSeparator;
    }

    // Short year runs become four-letter ones, so written dates always carry the full year.
    const QString picture = CsvDatePattern::FullYearPicture(datePicture);
    const FieldWords words;
    for (int position = 0; position < store.DayListCount(); ++position) {
        const DayList& day = store.DayListAt(position);
        // Once a day, not once a task: formatting a date is most of a line's cost.
        const QString dateText = day.Date != kNoDate ? FormatDate(day.Date, picture, false) : QString();
        for (const PriorityClass priorityClass : kPriorityClasses) {
            for (const qint32 index : day.ListOf(priorityClass)) {
                const TaskRecord* task = store.GetTask(index);
                // A day list naming a missing task cancels the whole export, keeping any existing
                // file.
                if (!task) {
                    writer.Cancel();
                    return false;
                }
                AppendTask(out, store, *task, dateText, words);
                // Flushing after each task keeps at most about one chunk of text in memory.
                writer.Flush(false);
            }
        }
    }
    return writer.Commit();
}

CsvImportResult ImportCsv(const CsvColumns& columns, const QString& path, CalendarStore& store)
{
    return ImportCsv(columns, path, store, DefaultDateFormat());
}

CsvImportResult ImportCsv(const CsvColumns& columns, const QString& path, CalendarStore& store,
                          const QString& datePicture)
{
    QString text;
    if (!CsvTokenizer::ReadFileText(path, text)) {
        CsvImportResult result;
        // The error is returned as a text number, with nothing added to the store.
        result.ErrorText = kTextCannotRead;
        return result;
    }
    return ImportCsvText(columns, std::move(text), store, datePicture);
}

CsvImportResult ImportCsvText(const CsvColumns& columns, QString text, CalendarStore& store,
                              const QString& datePicture)
{
    CsvImportResult result;
    // Recorded even when the picture fails to build, so the caller can tell which picture was
    // refused.
    result.DatePicture = datePicture;
    CsvDatePattern datePattern;
    // Build fills ErrorText on failure, and the result goes back with Count at 0.
    if (!datePattern.Build(datePicture, result.ErrorText))
        return result;

    CsvTokenizer tokenizer(std::move(text));
    // Its result is ignored. For an empty file, the loop's first ReadRecord then ends the import
    // with nothing added.
    tokenizer.ReadRecord(); // the header
    const FieldWords words;
    while (tokenizer.ReadRecord()) {
        if (tokenizer.FieldCount() != columns.Count) {
            // Empty lines give zero fields and are passed over without being counted.
            if (tokenizer.FieldCount() != 0)
                ++result.SkippedFieldCount;
            continue;
        }
        TaskRecord task;
        // Checked first, so a record without a priority word is skipped before any other field is
        // read.
        if (!words.PriorityFromField(tokenizer.Field(columns.Priority), task.Priority)) {
            ++result.SkippedNoPriority;
            continue;
        }
        task.Title = tokenizer.Field(columns.Title);
        if (task.Title.isEmpty())
            task.Title = words.untitled;
        const QString dateField = tokenizer.Field(columns.Date);
        task.Date = datePattern.Parse(dateField);
        // Set only when the field has non-blank text that did not parse. For example, a date field
        // holding "soon" still adds the task, undated, and counts it here.
        const bool dateUnread = task.Date == kNoDate && !dateField.trimmed().isEmpty();
        // Any other text, the not-completed word included, gives 0.
        task.Completed = tokenizer.Field(columns.Completed) == words.completed ? 1 : 0;
        task.Note = tokenizer.Field(columns.Note);
        // A negative index means the store refused the task. Only accepted tasks are counted, and
        // only they add to UnreadDates.
        if (store.AddTaskWithCategoryName(task, tokenizer.Field(columns.Category), true) >= 0) {
            ++result.Count;
            result.UnreadDates += dateUnread ? 1 : 0;
        }
    }
    return result;
}
