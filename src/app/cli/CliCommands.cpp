/*
 * Implements the command-line tool. RunCli builds a CliRun, whose Run reads the options placed
 * before the command name, looks the command up in a static table, and lets a QCommandLineParser
 * built for that command read the rest. It then checks the positional count and the output form,
 * reads ORBELIN_LOCK_WAIT, gives the document its path and calls the command's handler through a
 * member pointer. Handlers check their arguments before touching the data file. Commands that only
 * read call Load; commands that change the calendar call LoadForChange, which takes the lock and
 * then loads, change the CalendarStore, and print only after SaveChanges succeeds. Run drops the
 * lock after any handler returns.
 */
#include "app/cli/CliCommands.h"

#include "app/cli/CalendarJson.h"
#include "app/cli/CliDocument.h"
#include "app/cli/CliOutput.h"
#include "app/cli/TaskPrinter.h"
#include "model/Clock.h"
#include "model/LanguageModule.h"
#include "model/TaskSearch.h"
#include "storage/CalendarGenerator.h"
#include "storage/Csv.h"
#include "storage/DataFileLock.h"
#include "storage/DeviceTasks.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Passed as the first element of every parse and used as the prefix of usage messages and
// synopses.
const QString kProgram = u"orbelin-cli"_s;

// The most tasks generate makes: far beyond any real calendar, still well
// within memory.
constexpr int kMaxGeneratedTasks = 1000000;

// Message numbers handed to GetText: the three priority words quoted in the import-csv note, and
// the message WriteCsv reports, with its number, when a CSV export fails.
constexpr int kTextHigh = 107;
constexpr int kTextNormal = 108;
constexpr int kTextLow = 109;
constexpr int kTextExportFailed = 241;

// "1 file", "2 files".
QString Counted(int count, const QString& one, const QString& many)
{
    // Only a count of exactly 1 takes the singular: Counted(1, "file", "files") gives "1 file",
    // and Counted(0, ...) gives "0 files".
    return u"%1 %2"_s.arg(count).arg(count == 1 ? one : many);
}

// Declared ahead so CliRun can name it in Synopsis; the table of commands is defined after the
// class because its entries hold pointers to CliRun's handlers.
struct Command;

// One run of the tool: the command line taken apart, the command found and
// run on its document.
class CliRun
{
public:
    // The document gets the same environment and error stream, so its load, lock and save messages
    // go where the tool's own messages go.
    CliRun(QTextStream& out, QTextStream& err, const CliEnvironment& environment)
        : m_out(out), m_err(err), m_environment(environment), m_document(environment, err)
    {
    }

    // Takes the arguments after the program name and returns the process exit status; it reports
    // every failure itself.
    int Run(const QStringList& args);

    // The command handlers named in the table. Each one runs after Run has filled m_parser,
    // m_positional and m_form, and each returns an exit status.
    int Dump();
    int List();
    int Add();
    int MarkDone();
    int MarkOpen();
    int Edit();
    int Delete();
    int DayNote();
    int Mark();
    int Reschedule();
    int Current();
    int UpdateDue();
    int SaveAs();
    int ExportCsvFile();
    int ImportCsvFile();
    int ExportTasks();
    int ImportTasks();
    int Generate();

private:
    // Prints the problem with the command's synopsis, or the general usage when no command is
    // known yet, and returns kExitUsage.
    int Usage(const QString& problem);
    // Prints "error: " and the message on standard error and returns kExitFailed.
    int Fail(const QString& message);
    // A line on standard error about what a command passed over.
    void Note(const QString& message);
    // The general help on standard output, for --help placed before any command or with nothing
    // after it.
    int PrintHelp();
    // The chosen command's synopsis, its details and its options plus --file and --help.
    int PrintCommandHelp();
    // The one-line form of a command, for help and usage messages.
    QString Synopsis(const Command& command) const;
    // Holds the positional count to the command's minPositional..maxPositional; kExitOk or the
    // usage status.
    int CheckPositional();

    // Only for options the current command declares, or for --file and --help, which every parser
    // gets.
    bool IsSet(const QString& option) const { return m_parser.isSet(option); }
    QString Value(const QString& option) const { return m_parser.value(option); }
    // Indexed without a check. Handlers may ask only for positions below the command's
    // minPositional, or must test m_positional's size first, because CheckPositional guarantees no
    // more than that.
    const QString& Positional(int n) const { return m_positional[n]; }
    // Whether the current command declares an option of that name, so Run asks about --ids and
    // --json only for commands that have them.
    bool HasOption(const QString& name) const;
    // Reads an option's day; false (after the usage message) when it is not one.
    bool DateOption(const QString& option, PackedDate& date, int& status);
    // Reads --priority when given; false (after the usage message) for a
    // word that is not one.
    bool PriorityOption(qint32& priority, int& status);
    // Reads a day given as an argument; "none" stands for no date where
    // allowed. False (after the usage message) when it is not one.
    bool DateArgument(const QString& text, bool noneAllowed, PackedDate& date, int& status);
    // Reads a task Id given as an argument; false after the usage message.
    bool IdArgument(const QString& text, quint32& id, int& status);
    // ORBELIN_LOCK_WAIT for the document; false after the usage message.
    bool TakeLockWait(int& status);
    // Loads the data file; false when it failed (reported).
    bool Load(CliDocument::WhenMissing whenMissing) { return m_document.Load(whenMissing); }
    // For a command that changes the calendar: takes the lock beside the
    // data file, then loads it. The exit status of a failure, else kExitOk.
    int LoadForChange(CliDocument::WhenMissing whenMissing);
    // The store index of the live task with that Id; false after the error.
    bool FindTask(quint32 id, int& index, int& status);
    // Loads the data file for a change and finds the task the first
    // argument names. The exit status of a failure, else kExitOk.
    int LoadTaskForChange(int& index);
    // done and undone.
    int SetCompletion(bool completed);
    // The category of that name for a task; with create, one is made when
    // there is none. False after the error.
    bool TaskCategory(const QString& name, bool create, qint32& category, int& status);
    // Prints the command's result line; the exit status of success.
    int Done(const QString& line);
    // Saves the calendar and prints the line only when the save succeeded; otherwise returns
    // kExitFailed without printing.
    int SaveAndPrint(const QString& line);
    // Prints these tasks in the form the options chose.
    int PrintTasks(const std::vector<TaskRecord>& tasks);
    // The same for a list of tasks: nothing is printed unless the save went through.
    int SaveAndPrintTasks(const std::vector<TaskRecord>& tasks);
    // Saves, then prints the day's marks and note as a line.
    int SaveAndPrintDay(PackedDate date);
    // Writes every task of store as CSV to target; false after reporting.
    bool WriteCsv(const QString& target, const CalendarStore& store);
    // The shared task list's folder: the argument, else the setting.
    QString TaskDir() const;
    // The key of ORBELIN_NEW_PASSWORD (none when it is unset or empty); false
    // (after the usage message) when the key cannot hold it.
    bool NewPasswordKey(PasswordKey& key, int& status);

    // The caller's streams; CliRun only writes to them and flushes after each message.
    QTextStream& m_out;
    QTextStream& m_err;
    const CliEnvironment& m_environment;
    CliDocument m_document;
    // Null until Run finds the command; Usage checks it to choose between the command's synopsis
    // and the general one.
    const Command* m_command = nullptr;
    QCommandLineParser m_parser;
    // Copied from the parser once parsing has succeeded; the handlers read only this copy.
    QStringList m_positional;
    // Lines unless the command declares --json and --ids or --json was given.
    TaskPrinter::Form m_form = TaskPrinter::Form::Lines;
};

using Handler = int (CliRun::*)();

// One command: its name, what follows it, its own options and its help.
struct Command
{
    // The word typed on the command line, compared exactly.
    QString name;
    // Free text for help. The words before the first "[" are the required arguments that
    // NeededArguments quotes, and PrintHelp shows the words before the first "[-".
    QString arguments;
    // The range CheckPositional enforces before the handler runs; for example note takes 1 to 2
    // and current 0 to 1.
    int minPositional = 0;
    int maxPositional = 0;
    // Options added to the parser for this command only, ahead of --file and --help.
    QList<QCommandLineOption> options;
    // The single line shown in the general command list.
    QString summary;
    // The text PrintCommandHelp shows between the synopsis and the options.
    QString details;
    // Called through the member pointer once parsing and checks are done.
    Handler run = nullptr;
};

// A single static object, so the parser it is added to and the isSet(FileOption()) query refer to
// the same option. Every command's parser gets it, which lets --file also follow the command.
const QCommandLineOption& FileOption()
{
    static const QCommandLineOption option(u"file"_s, u"the data file (see orbelin-cli --help)"_s, u"PATH"_s);
    return option;
}

// Both -h and --help name this one option, so either works after a command.
const QCommandLineOption& HelpOption()
{
    static const QCommandLineOption option(QStringList{u"h"_s, u"help"_s}, u"show this help"_s);
    return option;
}

// A day as YYYY-MM-DD; false for anything else or a day that does not exist.
bool ParseDate(const QString& text, PackedDate& date)
{
    // Anchored, so only exactly four, two and two digits match: "2025-6-1" and "2025-06-01x" fail.
    // "2025-02-30" matches the pattern, but QDate rejects it as invalid. On failure date keeps the
    // value it had.
    static const QRegularExpression pattern(u"^(\\d{4})-(\\d{2})-(\\d{2})$"_s);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!day.isValid() || day.year() < 1)
        return false;
    date = FromPlatformTime(day);
    return true;
}

bool ParsePriority(const QString& text, qint32& priority)
{
    // Lowered first, so "HIGH" and "High" both count; only the English words are accepted, not
    // translated ones.
    const QString word = text.toLower();
    if (word == u"high"_s)
        priority = kPriorityHigh;
    else if (word == u"normal"_s)
        priority = kPriorityNormal;
    else if (word == u"low"_s)
        priority = kPriorityLow;
    else
        return false;
    return true;
}

// Adds up the tasks the day lists hold, the same lists List walks, rather than the store's slot
// count, whose slots can be empty (see FindTask).
int LiveTaskCount(const CalendarStore& store)
{
    int count = 0;
    for (int day = 0; day < store.DayListCount(); ++day)
        count += store.DayListAt(day).TaskCount();
    return count;
}

// Canonical paths, which resolve links, are compared only when both files exist. Otherwise the
// cleaned absolute paths are compared, so "./cal.vrx" and "cal.vrx" in the same folder count as
// the same file even before either exists.
bool SameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

// Help texts that PrintCommandHelp prints after the synopsis. They describe what the handlers
// below do, so a change to a handler needs a matching change here.
const QString kListDetails = uR"(Prints tasks, one a line, in calendar order: day by day (tasks without a
date first), on each day High, Normal, then Low priority. A line holds five
fields separated by tabs:
  DATE      YYYY-MM-DD, or "--" for a task without a date
  PRIORITY  "!" high, " " normal, "-" low
  DONE      "[x]" completed, "[ ]" open
  TITLE     line breaks and tabs shown as spaces
  CATEGORY  the category's name
With --ids each line starts with the task's Id and a tab; with --json the
tasks are printed as one JSON array of the objects dump gives a task.
Without --from, --to and --no-date every task is listed. --from and --to
(either or both, both days included) list the dated tasks of that range;
--no-date alone lists only the tasks without a date, and with a range adds
them in front. --category and --search narrow any of these down; a category
that does not exist is an error.)"_s;

const QString kAddDetails = uR"(Adds a task with a new Id (open, Normal priority, no date and the default
category unless told otherwise) and prints it as list does. A category that
does not exist yet is created. When the data file does not exist, a new
calendar with the default categories is started and saved there.)"_s;

// What a command that changes tasks says about its output and its ID.
const QString kTaskCommandNotes = uR"(ID is the task's Id, the first field of list --ids. The task is printed as
list does (--ids and --json as for list); an Id that no task has is an
error.)"_s;

const QString kDayLineNotes = uR"(The day is then printed on one line of three fields separated by tabs: the
date (YYYY-MM-DD), its marks ("flight", "holiday", both separated by a
comma, or "-" for none) and its note (line breaks and tabs shown as
spaces).)"_s;

// Added to each command that prints tasks. Run tests only for "json" and then reads "ids" too,
// which holds because both are always added together here.
QList<QCommandLineOption> FormOptions()
{
    return {QCommandLineOption(u"ids"_s, u"print each task's Id in front of its line"_s),
            QCommandLineOption(u"json"_s, u"print the tasks as a JSON array"_s)};
}

// The order of this table is the order PrintHelp lists commands in. Each entry gives, in turn, the
// name, the argument synopsis, the minimum and maximum positional counts, the options, the
// summary, the details and the handler.
std::vector<Command> MakeCommands()
{
    using Option = QCommandLineOption;
    // Built once and appended to every command that prints tasks.
    const QList<Option> form = FormOptions();
    return {
        {u"dump"_s, QString(), 0, 0, {}, u"print the whole calendar as one JSON object"_s,
         uR"(Prints the calendar as one JSON object with the keys last_id, current_id
(-1 for none), category_filter (2147483647 for all), icon_filter,
categories [{name, icon, reserved, color}] in display order,
tasks [{id, priority, completed, category, icon, date, title, note}] in the
data file's order (category = the position in categories), marks [{date,
flags, note}] and holidays [{monthday, name}]. Dates are packed integers:
year * 4096 + month * 256 + day.)"_s,
         &CliRun::Dump},
        {u"list"_s,
         u"[--from YYYY-MM-DD] [--to YYYY-MM-DD] [--no-date] [--category NAME] [--search TEXT] [--ids|--json]"_s, 0, 0,
         QList<Option>{Option(u"from"_s, u"only tasks on or after this day"_s, u"YYYY-MM-DD"_s),
                       Option(u"to"_s, u"only tasks on or before this day"_s, u"YYYY-MM-DD"_s),
                       Option(u"no-date"_s, u"tasks without a date (see above)"_s),
                       Option(u"category"_s, u"only tasks of this category"_s, u"NAME"_s),
                       Option(u"search"_s, u"only tasks whose title or note holds TEXT, ignoring case"_s,
                              u"TEXT"_s)}
             + form,
         u"print tasks, one a line"_s, kListDetails, &CliRun::List},
        {u"add"_s,
         u"TITLE [--date YYYY-MM-DD] [--priority high|normal|low] [--category NAME] [--note TEXT] [--ids|--json]"_s, 1,
         1,
         QList<Option>{Option(u"date"_s, u"the task's day (default: none)"_s, u"YYYY-MM-DD"_s),
                       Option(u"priority"_s, u"high, normal (default) or low"_s, u"PRIORITY"_s),
                       Option(u"category"_s, u"the category's name (default: the default category)"_s, u"NAME"_s),
                       Option(u"note"_s, u"the task's note"_s, u"TEXT"_s)}
             + form,
         u"add a task"_s, kAddDetails, &CliRun::Add},
        {u"done"_s, u"ID [--ids|--json]"_s, 1, 1, form, u"mark a task completed"_s,
         u"Marks the task completed. With Sort Complete to End on in the settings, it\n"
         u"moves to the end of its day's list of its priority, as in the window.\n\n"_s
             + kTaskCommandNotes,
         &CliRun::MarkDone},
        {u"undone"_s, u"ID [--ids|--json]"_s, 1, 1, form, u"mark a task open again"_s,
         u"Marks the task open again; it keeps its place.\n\n"_s + kTaskCommandNotes, &CliRun::MarkOpen},
        {u"edit"_s,
         u"ID [--title TEXT] [--date YYYY-MM-DD|--no-date] [--priority high|normal|low] [--category NAME "
         u"[--create-category]] [--note TEXT] [--ids|--json]"_s,
         1, 1,
         QList<Option>{Option(u"title"_s, u"the new title (not empty)"_s, u"TEXT"_s),
                       Option(u"date"_s, u"the new day"_s, u"YYYY-MM-DD"_s),
                       Option(u"no-date"_s, u"no day"_s),
                       Option(u"priority"_s, u"high, normal or low"_s, u"PRIORITY"_s),
                       Option(u"category"_s, u"the category's name"_s, u"NAME"_s),
                       Option(u"create-category"_s, u"make the category when there is none of that name"_s),
                       Option(u"note"_s, u"the new note (empty: none)"_s, u"TEXT"_s)}
             + form,
         u"change a task"_s,
         u"Changes what the options give and leaves the rest. A task given a new day\n"
         u"goes to the end of that day's list, one given a priority of another kind\n"
         u"(high, normal, low) to the end of that priority's list, as in the window.\n"
         u"A category that does not exist is an error unless --create-category is\n"
         u"given.\n\n"_s
             + kTaskCommandNotes,
         &CliRun::Edit},
        {u"delete"_s, u"ID [--ids|--json]"_s, 1, 1, form, u"delete a task"_s,
         u"Deletes the task and prints it as it was.\n\n"_s + kTaskCommandNotes, &CliRun::Delete},
        {u"note"_s, u"YYYY-MM-DD [TEXT]"_s, 1, 2, {}, u"print or change a day's note"_s,
         u"Without TEXT, prints the day's note as it stands (nothing when the day has\n"
         u"none). With TEXT, makes it the day's note (an empty TEXT removes it); the\n"
         u"day's marks stay.\n\n"_s
             + kDayLineNotes,
         &CliRun::DayNote},
        {u"mark"_s, u"YYYY-MM-DD flight|holiday [--off]"_s, 2, 2,
         {Option(u"off"_s, u"take the mark away"_s)}, u"mark a day as a flight or holiday day"_s,
         u"Puts the mark on the day, or takes it away with --off; the day's note and\n"
         u"other mark stay. A day left without marks and note is no longer stored.\n\n"_s
             + kDayLineNotes,
         &CliRun::Mark},
        {u"reschedule"_s, u"FROM TO [--category NAME] [--ids|--json]"_s, 2, 2,
         QList<Option>{Option(u"category"_s, u"only the tasks of this category"_s, u"NAME"_s)} + form,
         u"move a day's open tasks to another day"_s,
         uR"(Moves the open tasks of the day FROM (of one category with --category) to
the day TO, behind the tasks already there, as the window's Reschedule Tasks
does: each list is taken from its end, so the moved tasks arrive in the
reverse of their order. FROM and TO are YYYY-MM-DD, or "none" for the tasks
without a date. Prints the moved tasks as list does (--ids and --json as for
list), in their new order; nothing when none moved.)"_s,
         &CliRun::Reschedule},
        {u"current"_s, u"[ID|--clear] [--ids|--json]"_s, 0, 1,
         QList<Option>{Option(u"clear"_s, u"make no task the current one"_s)} + form,
         u"print or set the current task"_s,
         uR"(Without arguments, prints the current task as list does (nothing when
there is none). With ID, makes that task the current one and prints it;
with --clear, makes none current and prints nothing. ID is the task's Id,
the first field of list --ids.)"_s,
         &CliRun::Current},
        {u"update-due"_s, QString(), 0, 0, {}, u"move open overdue tasks to today"_s,
         uR"(Moves every open task dated before today to today, behind the tasks
already there, and prints "moved N". Tasks without a date and completed
tasks stay where they are.)"_s,
         &CliRun::UpdateDue},
        {u"save-as"_s, u"OUT"_s, 1, 1, {}, u"write the calendar to another file"_s,
         uR"(Writes the calendar to OUT (replacing it; with backups on, the old OUT is
first copied to OUT + "BAK") and prints "saved OUT". The password is
ORBELIN_NEW_PASSWORD when that variable is set (empty: no password), else
the password the data file was loaded with.)"_s,
         &CliRun::SaveAs},
        {u"export-csv"_s, u"FILE"_s, 1, 1, {}, u"write every task to a CSV file"_s,
         uR"(Writes every task to FILE as comma-separated text (a header line, then
title, date, status, priority, category and note; replacing FILE) and
prints "exported N".)"_s,
         &CliRun::ExportCsvFile},
        {u"import-csv"_s, u"FILE"_s, 1, 1, {}, u"add the tasks of a CSV file"_s,
         uR"(Adds the tasks of a CSV file laid out as export-csv writes it (categories
are created by name as needed), saves the calendar and prints
"imported N". Records without six fields or without a priority word are
passed over, and tasks whose date the date pattern does not read come in
undated; standard error says how many of each. When the data file does not
exist, a new calendar is started.)"_s,
         &CliRun::ImportCsvFile},
        {u"export-tasks"_s, u"[DIR]"_s, 0, 1, {}, u"add every task to the shared task list"_s,
         uR"(Adds every task to the shared task list, a folder of iCalendar files
(default: the folder the settings name), and prints "exported N". Tasks
exported before are not looked for: each run adds them again.)"_s,
         &CliRun::ExportTasks},
        {u"import-tasks"_s, u"[DIR]"_s, 0, 1, {}, u"add the tasks of the shared task list"_s,
         uR"(Adds every task of the shared task list folder (default: the folder the
settings name) to the calendar, saves it and prints "imported N": every
VTODO of every .ics file. Standard error says how many files were passed
over and why (not readable, not iCalendar, no VTODO). When the data file
does not exist, a new calendar is started.)"_s,
         &CliRun::ImportTasks},
        {u"generate"_s, u"N OUT [--seed NUMBER] [--force]"_s, 2, 2,
         {Option(u"seed"_s, u"the random seed (default: %1)"_s.arg(CalendarGenerator::kDefaultSeed), u"NUMBER"_s),
          Option(u"force"_s, u"replace an existing OUT (add to an existing folder)"_s)},
         u"write a made-up calendar of N tasks"_s,
         uR"(Makes up a realistic calendar of N tasks (1 to 1000000): 8 categories,
titles of 3 to 8 words, about 30 % with a note, mixed priorities, dates
over three years around 16 June 2025 with about 10 % undated, about 40 %
completed, day marks and holidays. The same N and seed always give the same
calendar. OUT ending in .vrx gets a data file (under ORBELIN_NEW_PASSWORD
when that is set), .csv a CSV file, anything else a shared task list
folder. The data file named by --file is neither read nor changed. An
existing OUT is left alone unless --force is given. Prints "generated N".)"_s,
         &CliRun::Generate},
    };
}

// Built on the first call and kept for the process, so the pointers FindCommand returns, such as
// m_command, stay valid.
const std::vector<Command>& Commands()
{
    static const std::vector<Command> commands = MakeCommands();
    return commands;
}

// Exact and case-sensitive: "List" is reported as an unknown command.
const Command* FindCommand(const QString& name)
{
    for (const Command& command : Commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

// The arguments a command needs: "TITLE", "N OUT", "" for none.
QString NeededArguments(const Command& command)
{
    QStringList words;
    // Stops at the first bracketed word: "YYYY-MM-DD flight|holiday [--off]" gives "YYYY-MM-DD
    // flight|holiday". Only a command with a minimum above zero can fall short, and every such
    // command starts its synopsis with a required word.
    for (const QString& word : command.arguments.split(u' ', Qt::SkipEmptyParts)) {
        if (word.startsWith(u'['))
            break;
        words << word;
    }
    return words.join(u' ');
}

// One line per option: the names with one dash for a single letter and two otherwise, then the
// value name, padded to 26 columns. leftJustified only pads and never cuts, so a longer left side
// pushes the description further right.
QString OptionLines(const QList<QCommandLineOption>& options)
{
    QString text;
    for (const QCommandLineOption& option : options) {
        QStringList names;
        for (const QString& name : option.names())
            names << (name.size() == 1 ? u"-"_s : u"--"_s) + name;
        QString left = u"  "_s + names.join(u", "_s);
        if (!option.valueName().isEmpty())
            left += u' ' + option.valueName();
        text += left.leftJustified(26) + u' ' + option.description() + u'\n';
    }
    return text;
}

} // namespace

int CliRun::Run(const QStringList& args)
{
    // Options before the command: --file and --help.
    QString fileOption;
    // This loop reads only what precedes the command name, because the parser below is built for
    // the chosen command and does not exist yet.
    bool fileGiven = false;
    bool help = false;
    qsizetype next = 0;
    for (; next < args.size(); ++next) {
        const QString& arg = args[next];
        // Only remembered: when a command follows, its own help is shown instead of the general
        // help.
        if (arg == u"--help"_s || arg == u"-h"_s) {
            help = true;
        } else if (arg == u"--file"_s) {
            // "--file" as the last argument has no path to take.
            if (++next == args.size())
                return Usage(u"Missing value after '--file'."_s);
            fileOption = args[next];
            fileGiven = true;
        } else if (arg.startsWith(u"--file="_s)) {
            // Skips the seven characters of "--file="; a bare "--file=" gives an empty path, which
            // is rejected below.
            fileOption = arg.mid(7);
            fileGiven = true;
        } else if (arg == u"--"_s) {
            ++next;
            break;
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            return Usage(u"Unknown option '%1'."_s.arg(arg));
        } else {
            break;
        }
    }
    // With nothing left after the options, --help shows the general help; otherwise it is a usage
    // error.
    if (next == args.size())
        return help ? PrintHelp() : Usage(u"No command given."_s);
    m_command = FindCommand(args[next]);
    if (!m_command)
        return Usage(u"Unknown command '%1'."_s.arg(args[next]));
    // A --help placed before the command wins over anything that follows it.
    if (help)
        return PrintCommandHelp();

    m_parser.addOptions(m_command->options);
    m_parser.addOption(FileOption());
    m_parser.addOption(HelpOption());
    // QCommandLineParser::parse treats the first element as the application name, so the program
    // name is put in front of the command's arguments.
    if (!m_parser.parse(QStringList{kProgram} + args.mid(next + 1)))
        return Usage(m_parser.errorText());
    if (m_parser.isSet(HelpOption()))
        return PrintCommandHelp();
    // A --file after the command replaces one given before it.
    if (m_parser.isSet(FileOption())) {
        fileOption = m_parser.value(FileOption());
        fileGiven = true;
    }
    // Applies to either placement, e.g. --file "" or --file=.
    if (fileGiven && fileOption.isEmpty())
        return Usage(u"The path after '--file' is empty."_s);
    m_positional = m_parser.positionalArguments();
    // Counted before any file is opened, so a wrong number of arguments never takes the lock.
    if (const int status = CheckPositional(); status != kExitOk)
        return status;
    // Only commands built with FormOptions have these options; for the rest m_form stays Lines.
    if (HasOption(u"json"_s)) {
        if (IsSet(u"ids"_s) && IsSet(u"json"_s))
            return Usage(u"'--ids' and '--json' do not go together."_s);
        if (IsSet(u"ids"_s))
            m_form = TaskPrinter::Form::LinesWithIds;
        else if (IsSet(u"json"_s))
            m_form = TaskPrinter::Form::Json;
    }
    // Read after the arguments and before any handler, so a malformed value fails before the data
    // file is touched.
    if (int status = kExitOk; !TakeLockWait(status))
        return status;

    // The path stays empty when no --file was given.
    m_document.SetPath(fileOption);
    // Calls the handler through its member pointer on this run.
    const int status = (this->*m_command->run)();
    // The lock goes before the run ends, whatever is left of it.
    m_document.Unlock();
    return status;
}

bool CliRun::HasOption(const QString& name) const
{
    return std::any_of(m_command->options.begin(), m_command->options.end(),
                       [&name](const QCommandLineOption& option) { return option.names().contains(name); });
}

bool CliRun::TakeLockWait(int& status)
{
    if (!m_environment.lockWait)
        return true;
    bool ok = false;
    const double seconds = m_environment.lockWait->toDouble(&ok);
    // A day at most: any longer is a mistake, not patience.
    if (!ok || !std::isfinite(seconds) || seconds < 0 || seconds > 86400) {
        status = Usage(u"ORBELIN_LOCK_WAIT wants a number of seconds, not '%1'."_s.arg(*m_environment.lockWait));
        return false;
    }
    m_document.SetLockWait(std::chrono::milliseconds(qint64(std::llround(seconds * 1000))));
    return true;
}

// With too few arguments, add reports "'add' needs TITLE." With too many, the first one past the
// maximum is named: three arguments to note name the third.
int CliRun::CheckPositional()
{
    const Command& command = *m_command;
    const qsizetype count = m_positional.size();
    if (count < command.minPositional)
        return Usage(u"'%1' needs %2."_s.arg(command.name, NeededArguments(command)));
    if (count > command.maxPositional) {
        const QString extra = m_positional.at(command.maxPositional);
        return Usage(u"Unexpected argument '%1'."_s.arg(extra));
    }
    return kExitOk;
}

// For example "orbelin-cli [--file PATH] mark YYYY-MM-DD flight|holiday [--off]".
QString CliRun::Synopsis(const Command& command) const
{
    QString line = kProgram + u" [--file PATH] "_s + command.name;
    if (!command.arguments.isEmpty())
        line += u' ' + command.arguments;
    return line;
}

// Always goes to standard error and always returns kExitUsage, so a caller can return its result
// directly.
int CliRun::Usage(const QString& problem)
{
    m_err << kProgram << u": "_s << problem << u'\n';
    if (m_command) {
        m_err << u"Usage: "_s << Synopsis(*m_command) << u'\n'
              << u"Try '"_s << kProgram << u' ' << m_command->name << u" --help'."_s << u'\n';
    } else {
        m_err << u"Usage: "_s << kProgram << u" [--file PATH] COMMAND [ARGUMENTS]\n"_s
              << u"Try '"_s << kProgram << u" --help'."_s << u'\n';
    }
    m_err.flush();
    return kExitUsage;
}

// Leaves the exit status alone; the command carries on.
void CliRun::Note(const QString& message)
{
    m_err << u"note: "_s << message << u'\n';
    m_err.flush();
}

int CliRun::Fail(const QString& message)
{
    m_err << u"error: "_s << message << u'\n';
    m_err.flush();
    return kExitFailed;
}

// Two passes: the first builds each left column and finds the widest, the second pads every one to
// that width and adds the summary. The column stops at "[-", so optional positionals such as
// "[DIR]" and "[ID|--clear]" still show.
int CliRun::PrintHelp()
{
    m_out << u"Usage: "_s << kProgram << u" [--file PATH] COMMAND [ARGUMENTS]\n\n"_s
          << u"Works on the calendar's data file without a window.\n\nCommands:\n"_s;
    // The name and its positional arguments: "add TITLE", "export-tasks [DIR]".
    QStringList lefts;
    qsizetype width = 0;
    for (const Command& command : Commands()) {
        QString left = u"  "_s + command.name;
        for (const QString& word : command.arguments.split(u' ', Qt::SkipEmptyParts)) {
            if (word.startsWith(u"[-"_s))
                break;
            left += u' ' + word;
        }
        width = std::max(width, left.size());
        lefts << left;
    }
    // lefts was filled in the table's order, so position n in it belongs to Commands()[n].
    for (size_t n = 0; n < Commands().size(); ++n)
        m_out << lefts[qsizetype(n)].leftJustified(width) << u"  "_s << Commands()[n].summary << u'\n';
    m_out << u"\nOptions:\n"_s << OptionLines({FileOption(), HelpOption()})
          << uR"(
The data file is, unless --file names one, the desktop program's:
  )"_s << m_document.DefaultPath()
          << uR"(
--file may stand before or after the command. 'COMMAND --help' shows a
command's arguments and output.

A protected data file's password comes from the environment variable
ORBELIN_PASSWORD or, when standard input is a terminal, from a prompt. A
command that changes the calendar saves it under the password it was loaded
with (with backups on, the old file is first copied to its name + "BAK").
add, import-csv and import-tasks start a new calendar with the default
categories when the data file does not exist; the other commands need it.
While it loads, changes and saves, a command holds a lock beside the data
file (its name + ".lock"), which the desktop program takes for its saves
too; a command finding the lock taken waits for it up to ORBELIN_LOCK_WAIT
seconds (default 5), then fails without changing anything.

Errors go to standard error: "error NNN: TEXT" for a numbered message (a
step of loading or saving the data file, a CSV export or import), "error
file: PATH: TEXT" when a file cannot be opened, "error: TEXT" otherwise.

Exit status: 0 done, 1 the command failed, 2 the data file could not be
loaded, 64 wrong arguments.
)"_s;
    m_out.flush();
    return kExitOk;
}

// Ends with the command's options followed by --file and --help, the same set its parser was
// given.
int CliRun::PrintCommandHelp()
{
    const Command& command = *m_command;
    m_out << u"Usage: "_s << Synopsis(command) << u"\n\n"_s << command.details << u"\n\nOptions:\n"_s
          << OptionLines(command.options + QList<QCommandLineOption>{FileOption(), HelpOption()});
    m_out.flush();
    return kExitOk;
}

// An unset option leaves date as the caller set it, e.g. kNoDate in List and Edit.
bool CliRun::DateOption(const QString& option, PackedDate& date, int& status)
{
    if (!IsSet(option))
        return true;
    if (ParseDate(Value(option), date))
        return true;
    status = Usage(u"'--%1' wants a day as YYYY-MM-DD, not '%2'."_s.arg(option, Value(option)));
    return false;
}

// An unset --priority leaves priority as the caller set it; a set one must be one of the three
// words, in any case.
bool CliRun::PriorityOption(qint32& priority, int& status)
{
    if (!IsSet(u"priority"_s) || ParsePriority(Value(u"priority"_s), priority))
        return true;
    status = Usage(u"'--priority' wants high, normal or low, not '%1'."_s.arg(Value(u"priority"_s)));
    return false;
}

// "none" must be exactly lowercase; "None" is read as a date and fails.
bool CliRun::DateArgument(const QString& text, bool noneAllowed, PackedDate& date, int& status)
{
    if (noneAllowed && text == u"none"_s) {
        date = kNoDate;
        return true;
    }
    if (ParseDate(text, date))
        return true;
    status = Usage((noneAllowed ? u"'%1' is not a day as YYYY-MM-DD, nor \"none\"."_s
                                : u"'%1' is not a day as YYYY-MM-DD."_s)
                       .arg(text));
    return false;
}

// Plain digits only: "-1", "abc" and a value beyond 32 bits fail toUInt, and a leading '+' is
// refused separately.
bool CliRun::IdArgument(const QString& text, quint32& id, int& status)
{
    bool ok = false;
    id = text.toUInt(&ok);
    if (ok && !text.startsWith(u'+'))
        return true;
    status = Usage(u"'%1' is not a task Id (the first field of list --ids)."_s.arg(text));
    return false;
}

// Locks before loading, so the file that is read is the one the later save replaces, with no other
// writer in between. A failed lock gives kExitFailed and a failed load kExitLoadFailed. Run drops
// the lock.
int CliRun::LoadForChange(CliDocument::WhenMissing whenMissing)
{
    if (!m_document.LockForChange(whenMissing))
        return kExitFailed;
    return Load(whenMissing) ? kExitOk : kExitLoadFailed;
}

// A linear scan over the store's slots that skips empty ones. On failure index is left at
// TaskCount() and status holds kExitFailed.
bool CliRun::FindTask(quint32 id, int& index, int& status)
{
    const CalendarStore& store = m_document.Store();
    for (index = 0; index < store.TaskCount(); ++index) {
        const TaskRecord* task = store.GetTask(index);
        if (task && task->Id == id)
            return true;
    }
    status = Fail(u"There is no task with the Id %1."_s.arg(id));
    return false;
}

// An existing category of that name is used even when create is set. Creation refuses an empty
// name and the caption of all categories. If AddCategory still returns a negative index, the error
// is reported as for a missing category.
bool CliRun::TaskCategory(const QString& name, bool create, qint32& category, int& status)
{
    CalendarStore& store = m_document.Store();
    category = store.FindCategory(name);
    if (category >= 0)
        return true;
    // Like add: the caption of all categories is never a category's name.
    if (create && !name.isEmpty() && name != GetText(TextId::AllCategories)) {
        category = store.AddCategory(CategoryRecord(name, 0, 0, 0));
        if (category >= 0)
            return true;
    }
    status = Fail(create ? u"There is no category named \"%1\", and none can be made of that name."_s.arg(name)
                         : u"There is no category named \"%1\"; --create-category makes it."_s.arg(name));
    return false;
}

// Prints one line and returns kExitOk; callers use it only once their work has succeeded.
int CliRun::Done(const QString& line)
{
    m_out << line << u'\n';
    m_out.flush();
    return kExitOk;
}

int CliRun::SaveAndPrint(const QString& line)
{
    return m_document.SaveChanges() ? Done(line) : kExitFailed;
}

// Finish is called even for an empty list, so a form that closes its output, such as the JSON
// array, still gets to do so.
int CliRun::PrintTasks(const std::vector<TaskRecord>& tasks)
{
    CliOutput output(m_out);
    TaskPrinter printer(m_document.Store(), output, m_form);
    for (const TaskRecord& task : tasks)
        printer.Print(task);
    printer.Finish();
    output.Flush();
    return kExitOk;
}

int CliRun::SaveAndPrintTasks(const std::vector<TaskRecord>& tasks)
{
    return m_document.SaveChanges() ? PrintTasks(tasks) : kExitFailed;
}

// Saves first, then reads the day back from the store, so the line shows what was stored. A day
// with both marks prints "flight,holiday" in that order, and one without marks prints "-".
int CliRun::SaveAndPrintDay(PackedDate date)
{
    if (!m_document.SaveChanges())
        return kExitFailed;
    DayMark mark;
    m_document.Store().GetDayMark(date, mark);
    QStringList marks;
    if ((mark.Flags & kMarkFlight) != 0)
        marks << u"flight"_s;
    if ((mark.Flags & kMarkHoliday) != 0)
        marks << u"holiday"_s;
    CliOutput output(m_out);
    output.Append(DateText(date));
    output.Append('\t');
    output.AppendText(marks.isEmpty() ? u"-"_s : marks.join(u','));
    output.Append('\t');
    output.AppendOneLine(mark.Note);
    output.Append('\n');
    output.Flush();
    return kExitOk;
}

// On failure the export message is reported under its own number, with the target path.
bool CliRun::WriteCsv(const QString& target, const CalendarStore& store)
{
    if (ExportCsv(target, store))
        return true;
    ReportFileError(m_err, target, GetText(kTextExportFailed), kTextExportFailed);
    return false;
}

// An argument, when given, takes the place of the folder in the settings.
QString CliRun::TaskDir() const
{
    return m_positional.isEmpty() ? m_document.GetSettings().DeviceTaskDir() : Positional(0);
}

// Only reads, so it loads without the lock.
int CliRun::Dump()
{
    if (!Load(CliDocument::WhenMissing::Fail))
        return kExitLoadFailed;
    CliOutput output(m_out);
    WriteCalendarJson(output, m_document.Store(), m_document.Holidays());
    output.Flush();
    return kExitOk;
}

// Four cases. With no --from, --to or --no-date, the undated tasks are listed and then every dated
// day. With --no-date alone, only the undated ones. With a range alone, only the dated days in it.
// With a range and --no-date, the undated tasks first and then the range.
int CliRun::List()
{
    PackedDate from = kNoDate;
    PackedDate to = kNoDate;
    int status = kExitOk;
    if (!DateOption(u"from"_s, from, status) || !DateOption(u"to"_s, to, status))
        return status;
    // Checked only when both bounds are given; a single bound can never be out of order.
    if (from != kNoDate && to != kNoDate && from > to)
        return Usage(u"'--from' is after '--to'."_s);
    // Decided by whether the options were given, not by the parsed values, since an unset bound
    // stays kNoDate.
    const bool range = IsSet(u"from"_s) || IsSet(u"to"_s);
    const bool noDate = IsSet(u"no-date"_s);
    if (!Load(CliDocument::WhenMissing::Fail))
        return kExitLoadFailed;

    const CalendarStore& store = m_document.Store();
    SearchCriteria criteria;
    if (IsSet(u"category"_s)) {
        criteria.Category = store.FindCategory(Value(u"category"_s));
        if (criteria.Category < 0)
            return Fail(u"There is no category named \"%1\"."_s.arg(Value(u"category"_s)));
    }
    criteria.Text = Value(u"search"_s);
    // An empty --search adds no text filter; with no filter at all, Matches is not called.
    const bool filtered = IsSet(u"category"_s) || !criteria.Text.isEmpty();
    const TaskSearch search(criteria);
    CliOutput output(m_out);
    TaskPrinter printer(store, output, m_form);
    const auto printDay = [&](const DayList& day) {
        // Within a day the priority classes come in the order kPriorityClasses holds them, and
        // each class list in its stored order.
        for (const PriorityClass priorityClass : kPriorityClasses) {
            for (const qint32 index : day.ListOf(priorityClass)) {
                const TaskRecord* task = store.GetTask(index);
                if (task && (!filtered || search.Matches(*task)))
                    printer.Print(*task);
            }
        }
    };
    if (!range || noDate) {
        if (const DayList* undated = store.GetDayList(kNoDate))
            printDay(*undated);
    }
    if (range || !noDate) {
        // Walks day-list positions from FirstDayFrom(from) up to, but not including,
        // EndDayAfter(to); an unset bound reaches these calls as kNoDate.
        const int end = store.EndDayAfter(to);
        for (int position = store.FirstDayFrom(from, false); position < end; ++position)
            printDay(store.DayListAt(position));
    }
    printer.Finish();
    output.Flush();
    return kExitOk;
}

// Title, date and priority are checked before LoadForChange, so a usage error never takes the lock
// or creates the data file.
int CliRun::Add()
{
    TaskRecord task;
    task.Title = Positional(0);
    if (task.Title.isEmpty())
        return Usage(u"The title is empty."_s);
    int status = kExitOk;
    if (!DateOption(u"date"_s, task.Date, status))
        return status;
    if (!PriorityOption(task.Priority, status))
        return status;
    task.Note = Value(u"note"_s);
    if (const int loaded = LoadForChange(CliDocument::WhenMissing::StartNew); loaded != kExitOk)
        return loaded;

    CalendarStore& store = m_document.Store();
    // With --category the store resolves the name; without it the task keeps the category the
    // TaskRecord starts with.
    const int index = IsSet(u"category"_s) ? store.AddTaskWithCategoryName(task, Value(u"category"_s), true)
                                           : store.AddTask(task, true);
    return SaveAndPrintTasks({*store.GetTask(index)});
}

// The Id is parsed before locking. The returned status is a usage error, a lock or load failure,
// or the missing-Id error from FindTask.
int CliRun::LoadTaskForChange(int& index)
{
    quint32 id = 0;
    int status = kExitOk;
    if (!IdArgument(Positional(0), id, status))
        return status;
    status = LoadForChange(CliDocument::WhenMissing::Fail);
    if (status == kExitOk)
        FindTask(id, index, status);
    return status;
}

int CliRun::MarkDone()
{
    return SetCompletion(true);
}

int CliRun::MarkOpen()
{
    return SetCompletion(false);
}

// Only a task that is still open is completed, and only then does the Sort Complete to End setting
// decide whether it moves.
int CliRun::SetCompletion(bool completed)
{
    int index = -1;
    if (const int status = LoadTaskForChange(index); status != kExitOk)
        return status;
    CalendarStore& store = m_document.Store();
    // A task already completed keeps its word (1, or -1 from the shared
    // task list); re-opening never moves a task.
    if (!completed)
        store.SetCompleted(index, 0, false);
    else if (store.GetCompleted(index) == 0)
        store.SetCompleted(index, 1, m_document.GetSettings().SortComp());
    return SaveAndPrintTasks({*store.GetTask(index)});
}

int CliRun::Edit()
{
    int status = kExitOk;
    const QStringList changes{u"title"_s, u"date"_s, u"no-date"_s, u"priority"_s, u"category"_s, u"note"_s};
    // At least one option that changes something must be given; --create-category or a form option
    // alone is not enough.
    if (std::none_of(changes.begin(), changes.end(), [this](const QString& option) { return IsSet(option); }))
        return Usage(u"'edit' needs at least one of --title, --date, --no-date, --priority, --category, --note."_s);
    if (IsSet(u"title"_s) && Value(u"title"_s).isEmpty())
        return Usage(u"The title is empty."_s);
    if (IsSet(u"date"_s) && IsSet(u"no-date"_s))
        return Usage(u"'--date' and '--no-date' do not go together."_s);
    if (IsSet(u"create-category"_s) && !IsSet(u"category"_s))
        return Usage(u"'--create-category' goes with '--category'."_s);
    // Stays kNoDate unless --date is given, so --no-date stores kNoDate as the task's date.
    PackedDate date = kNoDate;
    if (!DateOption(u"date"_s, date, status))
        return status;
    // Used only when --priority is set, so this starting value is never stored on its own.
    qint32 priority = kPriorityNormal;
    if (!PriorityOption(priority, status))
        return status;
    int index = -1;
    if (status = LoadTaskForChange(index); status != kExitOk)
        return status;
    CalendarStore& store = m_document.Store();
    // Edits a copy and hands the whole record to UpdateTask; fields without an option keep their
    // loaded values.
    TaskRecord task = *store.GetTask(index);
    // Resolved after loading because it needs the store; with --create-category the category is
    // made before the other fields change.
    if (IsSet(u"category"_s) && !TaskCategory(Value(u"category"_s), IsSet(u"create-category"_s), task.Category, status))
        return status;
    if (IsSet(u"title"_s))
        task.Title = Value(u"title"_s);
    if (IsSet(u"date"_s) || IsSet(u"no-date"_s))
        task.Date = date;
    if (IsSet(u"priority"_s))
        task.Priority = priority;
    if (IsSet(u"note"_s))
        task.Note = Value(u"note"_s);
    store.UpdateTask(task);
    return SaveAndPrintTasks({*store.GetTask(index)});
}

int CliRun::Delete()
{
    int index = -1;
    if (const int status = LoadTaskForChange(index); status != kExitOk)
        return status;
    CalendarStore& store = m_document.Store();
    // Copied before DeleteTask so the task can be printed as it was.
    const TaskRecord gone = *store.GetTask(index);
    store.DeleteTask(index);
    return SaveAndPrintTasks({gone});
}

// With only a date, the note is printed without the lock, and nothing is printed for a day with no
// note. With TEXT, the day's mark is read first and only its note replaced, so its flags stay; an
// empty TEXT gives an empty note.
int CliRun::DayNote()
{
    PackedDate date = kNoDate;
    int status = kExitOk;
    if (!DateArgument(Positional(0), false, date, status))
        return status;
    if (m_positional.size() == 1) {
        if (!Load(CliDocument::WhenMissing::Fail))
            return kExitLoadFailed;
        DayMark mark;
        m_document.Store().GetDayMark(date, mark);
        if (!mark.Note.isEmpty()) {
            CliOutput output(m_out);
            output.AppendText(mark.Note);
            output.Append('\n');
            output.Flush();
        }
        return kExitOk;
    }
    if (const int loaded = LoadForChange(CliDocument::WhenMissing::Fail); loaded != kExitOk)
        return loaded;
    CalendarStore& store = m_document.Store();
    DayMark mark;
    store.GetDayMark(date, mark);
    mark.Note = Positional(1);
    store.SetDayMark(mark);
    return SaveAndPrintDay(date);
}

int CliRun::Mark()
{
    PackedDate date = kNoDate;
    int status = kExitOk;
    if (!DateArgument(Positional(0), false, date, status))
        return status;
    // Lowered first, so "Flight" and "HOLIDAY" both count; any other word leaves flag at 0 and is
    // a usage error.
    const QString word = Positional(1).toLower();
    const quint32 flag = word == u"flight"_s ? kMarkFlight : word == u"holiday"_s ? kMarkHoliday : 0;
    if (flag == 0)
        return Usage(u"'mark' wants flight or holiday, not '%1'."_s.arg(Positional(1)));
    if (const int loaded = LoadForChange(CliDocument::WhenMissing::Fail); loaded != kExitOk)
        return loaded;
    CalendarStore& store = m_document.Store();
    DayMark mark;
    store.GetDayMark(date, mark);
    // Only the named bit changes. Putting on a mark the day already has, or taking off one it
    // lacks, leaves the flags as they were but still saves and prints the day.
    mark.Flags = IsSet(u"off"_s) ? mark.Flags & ~flag : mark.Flags | flag;
    store.SetDayMark(mark);
    return SaveAndPrintDay(date);
}

int CliRun::Reschedule()
{
    PackedDate from = kNoDate;
    PackedDate to = kNoDate;
    int status = kExitOk;
    // Either side may be "none", the undated tasks.
    if (!DateArgument(Positional(0), true, from, status) || !DateArgument(Positional(1), true, to, status))
        return status;
    // Compared after parsing, so "none none" and two spellings of one day are both refused.
    if (from == to)
        return Usage(u"FROM and TO are the same day."_s);
    if (const int loaded = LoadForChange(CliDocument::WhenMissing::Fail); loaded != kExitOk)
        return loaded;
    CalendarStore& store = m_document.Store();
    qint32 category = CalendarStore::kAllCategories;
    if (IsSet(u"category"_s) && !TaskCategory(Value(u"category"_s), false, category, status))
        return status;

    // The tasks of the day before, to tell the moved ones from those that
    // were on TO already.
    std::vector<bool> wasOnFrom(size_t(store.TaskCount()), false);
    if (const DayList* day = store.GetDayList(from)) {
        for (const PriorityClass priorityClass : kPriorityClasses) {
            for (const qint32 index : day->ListOf(priorityClass))
                wasOnFrom[size_t(index)] = true;
        }
    }
    std::vector<TaskRecord> moved;
    // When RescheduleDay reports nothing moved, the list stays empty; the calendar is still saved
    // and nothing is printed.
    if (store.RescheduleDay(from, to, category)) {
        const DayList* day = store.GetDayList(to);
        for (const PriorityClass priorityClass : kPriorityClasses) {
            // The moved tasks are printed in TO's order, by priority class and then by list
            // position.
            for (const qint32 index : day->ListOf(priorityClass)) {
                if (wasOnFrom[size_t(index)])
                    moved.push_back(*store.GetTask(index));
            }
        }
    }
    return SaveAndPrintTasks(moved);
}

int CliRun::Current()
{
    // Three cases: no argument prints the current task without the lock; --clear or an ID lock,
    // change, save and print.
    const bool clear = IsSet(u"clear"_s);
    if (clear && !m_positional.isEmpty())
        return Usage(u"'current' takes an ID or '--clear', not both."_s);
    quint32 id = 0;
    int status = kExitOk;
    if (!m_positional.isEmpty() && !IdArgument(Positional(0), id, status))
        return status;
    if (m_positional.isEmpty() && !clear) {
        if (!Load(CliDocument::WhenMissing::Fail))
            return kExitLoadFailed;
        const CalendarStore& store = m_document.Store();
        std::vector<TaskRecord> current;
        // The check on CurrentTaskId ends the loop at once when there is no current task, and a
        // current Id that no task has prints nothing.
        for (int index = 0; index < store.TaskCount() && store.CurrentTaskId() != -1; ++index) {
            const TaskRecord* task = store.GetTask(index);
            // The current Id is signed, with -1 for none, so the task's Id is converted to
            // compare.
            if (task && qint32(task->Id) == store.CurrentTaskId()) {
                current.push_back(*task);
                break;
            }
        }
        return PrintTasks(current);
    }
    if (const int loaded = LoadForChange(CliDocument::WhenMissing::Fail); loaded != kExitOk)
        return loaded;
    CalendarStore& store = m_document.Store();
    if (clear) {
        // Clearing prints nothing, but only after the save has succeeded.
        store.ClearCurrent();
        return SaveAndPrintTasks({});
    }
    int index = -1;
    if (!FindTask(id, index, status))
        return status;
    store.SetCurrent(index);
    return SaveAndPrintTasks({*store.GetTask(index)});
}

int CliRun::UpdateDue()
{
    if (const int loaded = LoadForChange(CliDocument::WhenMissing::Fail); loaded != kExitOk)
        return loaded;
    // Today() sets the cut-off; the store returns the count it moved, which is printed as "moved
    // N".
    const int moved = m_document.Store().UpdateDueTasks(Today());
    return SaveAndPrint(u"moved %1"_s.arg(moved));
}

// Loads without the lock and saves only to OUT, leaving the data file as it was.
int CliRun::SaveAs()
{
    const QString target = Positional(0);
    PasswordKey newKey;
    int status = kExitOk;
    // Checked before loading, so a password that is too long fails without reading the file.
    if (!NewPasswordKey(newKey, status))
        return status;
    if (!Load(CliDocument::WhenMissing::Fail))
        return kExitLoadFailed;
    // A set ORBELIN_NEW_PASSWORD wins even when empty; otherwise the password the file was loaded
    // with is used.
    if (!m_document.SaveTo(target, m_environment.newPassword ? newKey : m_document.Password()))
        return kExitFailed;
    return Done(u"saved "_s + target);
}

int CliRun::ExportCsvFile()
{
    const QString target = Positional(0);
    // Refused before loading, so the export can never overwrite the data file.
    if (SameFile(target, m_document.Path()))
        return Usage(u"'%1' is the data file itself."_s.arg(target));
    if (!Load(CliDocument::WhenMissing::Fail))
        return kExitLoadFailed;
    const CalendarStore& store = m_document.Store();
    if (!WriteCsv(target, store))
        return kExitFailed;
    // The count printed is the number of live tasks in the store, not a count that ExportCsv
    // returns.
    return Done(u"exported %1"_s.arg(LiveTaskCount(store)));
}

int CliRun::ImportCsvFile()
{
    const QString source = Positional(0);
    if (SameFile(source, m_document.Path()))
        return Usage(u"'%1' is the data file itself."_s.arg(source));
    QFile file(source);
    // Opened and closed once only to report an unreadable file before the lock is taken and the
    // calendar loaded; ImportCsv opens the file again itself.
    if (!file.open(QIODevice::ReadOnly)) {
        ReportFileError(m_err, source, file.errorString(), 0);
        return kExitFailed;
    }
    file.close();
    if (const int loaded = LoadForChange(CliDocument::WhenMissing::StartNew); loaded != kExitOk)
        return loaded;
    const CsvImportResult result = ImportCsv(CsvColumns{}, source, m_document.Store());
    // A non-zero ErrorText is a message number; the command then returns before any save, so the
    // data file keeps its earlier contents.
    if (result.ErrorText != 0) {
        ReportFileError(m_err, source, GetText(result.ErrorText), result.ErrorText);
        return kExitFailed;
    }
    const auto records = [](int count) { return Counted(count, u"record"_s, u"records"_s); };
    // The notes say what was passed over and do not change the exit status; the import is saved
    // afterwards.
    if (result.SkippedFieldCount > 0)
        Note(u"skipped %1 without %2 fields"_s.arg(records(result.SkippedFieldCount)).arg(CsvColumns{}.Count));
    if (result.SkippedNoPriority > 0)
        Note(u"skipped %1 without a priority word (%2, %3 or %4)"_s.arg(records(result.SkippedNoPriority),
                                                                          GetText(kTextHigh), GetText(kTextNormal),
                                                                          GetText(kTextLow)));
    if (result.UnreadDates > 0)
        Note(u"%1 came in undated: the date pattern '%2' does not read their date"_s.arg(
            Counted(result.UnreadDates, u"task"_s, u"tasks"_s), result.DatePicture));
    return SaveAndPrint(u"imported %1"_s.arg(result.Count));
}

int CliRun::ExportTasks()
{
    const QString folder = TaskDir();
    if (!Load(CliDocument::WhenMissing::Fail))
        return kExitLoadFailed;
    // mkpath also makes missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return Fail(u"The folder '%1' cannot be made."_s.arg(folder));
    const CalendarStore& store = m_document.Store();
    const int exported = ExportDeviceTasks(store, folder);
    // "exported N" is printed even on a shortfall: with 10 tasks and 8 written, standard output
    // says "exported 8", an error follows and the status is kExitFailed.
    Done(u"exported %1"_s.arg(exported));
    const int total = LiveTaskCount(store);
    if (exported < total)
        return Fail(u"Only %1 of %2 tasks were written to '%3'."_s.arg(exported).arg(total).arg(folder));
    return kExitOk;
}

int CliRun::ImportTasks()
{
    const QString folder = TaskDir();
    // Checked before the lock, so a wrong folder never loads or creates the data file.
    if (!QFileInfo(folder).isDir())
        return Fail(u"There is no folder '%1'."_s.arg(folder));
    if (const int loaded = LoadForChange(CliDocument::WhenMissing::StartNew); loaded != kExitOk)
        return loaded;
    VdirTaskList::SkippedFiles skipped;
    const int imported = ImportDeviceTasks(m_document.Store(), folder, &skipped);
    // Prints a note only for a reason that has at least one file; the three reasons are counted
    // separately.
    const auto noteSkipped = [&](int files, const QString& why) {
        if (files > 0)
            Note(u"skipped %1 in '%2' %3"_s.arg(Counted(files, u"file"_s, u"files"_s), folder, why));
    };
    noteSkipped(skipped.unreadable, u"that could not be read"_s);
    noteSkipped(skipped.notCalendar, u"that are not iCalendar"_s);
    noteSkipped(skipped.noTask, u"without a task (VTODO)"_s);
    return SaveAndPrint(u"imported %1"_s.arg(imported));
}

bool CliRun::NewPasswordKey(PasswordKey& key, int& status)
{
    // Unset leaves key untouched and succeeds; a set value fails only when SetPassword refuses it.
    if (!m_environment.newPassword || key.SetPassword(*m_environment.newPassword))
        return true;
    status = Usage(u"ORBELIN_NEW_PASSWORD is longer than %1 characters."_s.arg(PasswordKey::kMaxPasswordLength));
    return false;
}

int CliRun::Generate()
{
    bool ok = false;
    // Decimal only: "1e3", "1,000" and "0" are refused, as is anything beyond kMaxGeneratedTasks.
    const int count = Positional(0).toInt(&ok);
    if (!ok || count < 1 || count > kMaxGeneratedTasks)
        return Usage(u"'generate' wants a task count from 1 to %1, not '%2'."_s.arg(kMaxGeneratedTasks)
                         .arg(Positional(0)));
    quint32 seed = CalendarGenerator::kDefaultSeed;
    if (IsSet(u"seed"_s)) {
        // Any 32-bit unsigned value is allowed, 0 included.
        seed = Value(u"seed"_s).toUInt(&ok);
        if (!ok)
            return Usage(u"'--seed' wants a number from 0 to 4294967295, not '%1'."_s.arg(Value(u"seed"_s)));
    }
    PasswordKey key;
    int status = kExitOk;
    if (!NewPasswordKey(key, status))
        return status;
    const QString target = Positional(1);
    const CalendarOutput form = CalendarOutputFor(target);
    const QFileInfo existing(target);
    // A made-up calendar must never take the place of a real one by mistake.
    const bool taken = existing.isDir() ? !QDir(target).isEmpty() : existing.exists();
    if (taken && !IsSet(u"force"_s))
        return Fail(u"'%1' exists already; --force replaces it."_s.arg(target));
    // Checked even with --force: a folder can only take a shared task list.
    if (existing.isDir() && form != CalendarOutput::TaskFolder)
        return Fail(u"'%1' is a folder."_s.arg(target));

    CalendarStore store;
    HolidayList holidays;
    // The whole calendar is made in memory first; nothing is written until the chosen form below.
    // The data file named by --file is not involved.
    CalendarGenerator(seed).Fill(count, store, holidays);
    switch (form) {
    case CalendarOutput::DataFile: {
        // Locks the target itself, as a data file is locked, and waits as long as
        // ORBELIN_LOCK_WAIT allows.
        DataFileLock lock(target);
        if (!LockDataFile(lock, m_document.LockWait(), m_err) || !WriteDataFile(store, holidays, target, key, false, m_err))
            return kExitFailed;
        break;
    }
    case CalendarOutput::Csv:
        // Makes the parent folders of the CSV target; WriteCsv reports any failure to write it.
        QDir().mkpath(existing.absolutePath());
        if (!WriteCsv(target, store))
            return kExitFailed;
        break;
    case CalendarOutput::TaskFolder: {
        QString error;
        if (!QDir().mkpath(target))
            return Fail(u"The folder '%1' cannot be made."_s.arg(target));
        if (!WriteCalendarTaskFolder(store, target, error))
            return Fail(u"Not every task could be written to '%1' (%2)."_s.arg(target, error));
        break;
    }
    }
    return Done(u"generated %1"_s.arg(count));
}

// std::optional keeps apart a variable that is unset and one set to an empty string: an empty
// ORBELIN_NEW_PASSWORD still counts as given and means no password.
CliEnvironment CliEnvironment::FromProcess()
{
    CliEnvironment environment;
    if (qEnvironmentVariableIsSet("ORBELIN_PASSWORD"))
        environment.password = qEnvironmentVariable("ORBELIN_PASSWORD");
    if (qEnvironmentVariableIsSet("ORBELIN_NEW_PASSWORD"))
        environment.newPassword = qEnvironmentVariable("ORBELIN_NEW_PASSWORD");
    if (qEnvironmentVariableIsSet("ORBELIN_LOCK_WAIT"))
        environment.lockWait = qEnvironmentVariable("ORBELIN_LOCK_WAIT");
    return environment;
}

int RunCli(const QStringList& args, QTextStream& out, QTextStream& err, const CliEnvironment& environment)
{
    // Kept on the heap so it can be released instead of destroyed when a single run ends the
    // process.
    auto run = std::make_unique<CliRun>(out, err, environment);
    const int status = run->Run(args);
    // The process ends next: taking a large calendar apart piece by piece
    // would only delay that. Every file is closed and the lock is gone.
    if (environment.singleRun)
        static_cast<void>(run.release());
    return status;
}
