/*
 * Turns the benchmark library's runs into one set of figures per "family/size" name, judges those
 * figures against fixed targets, and writes them out as Markdown tables and extra JSON fields.
 * BenchReporter keeps one BenchFigures per name: a single run, or else the fastest repetition,
 * plus a peak-memory counter taken from the "max" aggregate. It also keeps the order in which
 * names first appeared. EvaluateTargets reads those results through Targets, whose methods each
 * append exactly one verdict in call order. FiguresTable, TargetsTable and AddTargetsToJson only
 * read results and verdicts, so the run must finish before any of them is called, and
 * AddTargetsToJson also needs the library's JSON file to exist already.
 */
#include "BenchReport.h"

#include "BenchCalendars.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// Converts a time in the run's unit to milliseconds, e.g. 2.5e6 ns gives 2.5 ms; any unit not
// listed passes through unchanged.
double Milliseconds(double value, benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond: return value / 1e6;
    case benchmark::kMicrosecond: return value / 1e3;
    case benchmark::kSecond: return value * 1e3;
    case benchmark::kMillisecond:
    default: return value;
    }
}

// Three significant digits, enough to compare and short to read.
QString Number(double value)
{
    // Non-finite values print as "-", and zero is handled apart because log10(0) is minus
    // infinity.
    if (!std::isfinite(value))
        return u"-"_s;
    const double magnitude = std::fabs(value);
    if (magnitude == 0)
        return u"0"_s;
    // digits is the count of figures before the decimal point, and the decimals fill up to three,
    // never fewer than none: 123.4 has 3 digits and prints "123"; 0.0456 gives floor(-1.34) + 1 =
    // -1 digits, so 4 decimals and "0.0456"; 12345 prints whole.
    const int digits = int(std::floor(std::log10(magnitude))) + 1;
    return QString::number(value, 'f', std::max(0, 3 - digits));
}

QString Ms(double value)
{
    return Number(value) + u" ms"_s;
}

// The family ("LoadPlain") and the size ("100000") of a result's name.
std::pair<std::string, int> SplitName(const std::string& name)
{
    // Splits at the last slash, so "LoadPlain/100000" gives {"LoadPlain", 100000}; a name without
    // a slash, or with no number after it, gets size 0, which matches no benchmark size.
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos)
        return {name, 0};
    return {name.substr(0, slash), std::atoi(name.c_str() + slash + 1)};
}

// Builds the result key the reporter stores, the inverse of SplitName.
std::string At(const std::string& family, int size)
{
    return family + "/" + std::to_string(size);
}

// An unreadable file gives an empty string, which MachineName turns into "unknown processor" and
// LoadAverage into an empty text.
QString FileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Holds a reference to the results, so it must not outlive them. Each public method appends one
// verdict, left "not measured" when the figures it needs are absent.
class Targets
{
public:
    explicit Targets(const BenchResults& results)
        : m_results(results)
    {
    }

    const BenchFigures* Find(const std::string& name) const
    {
        const auto found = m_results.find(name);
        return found == m_results.end() ? nullptr : &found->second;
    }

    // Every result of a family prefix at the largest size.
    std::vector<std::pair<std::string, const BenchFigures*>> Largest(const std::string& prefix) const
    {
        // Prefix match through rfind(prefix, 0) == 0, so "TreeRebuild" collects every
        // "TreeRebuildListScheme0"-like family at kLargestSize.
        std::vector<std::pair<std::string, const BenchFigures*>> found;
        for (const auto& [name, figures] : m_results) {
            const auto [family, size] = SplitName(name);
            if (size == kLargestSize && family.rfind(prefix, 0) == 0)
                found.emplace_back(family, &figures);
        }
        return found;
    }

    // A budget in milliseconds for one benchmark at the largest size.
    void Budget(const QString& name, const std::string& family, double limitMs)
    {
        // Judges CPU milliseconds, strictly below the limit.
        TargetVerdict verdict = Start(name, u"< "_s + Ms(limitMs), limitMs);
        if (const BenchFigures* figures = Find(At(family, kLargestSize)))
            Judge(verdict, figures->CpuMs, Ms(figures->CpuMs));
        m_verdicts.push_back(verdict);
    }

    // A budget for the real time of one benchmark at the largest size (work
    // spread over threads).
    void RealBudget(const QString& name, const std::string& family, double limitMs)
    {
        // Judges wall-clock time instead, for work a single thread's CPU time would undercount.
        TargetVerdict verdict = Start(name, u"< "_s + Ms(limitMs), limitMs);
        if (const BenchFigures* figures = Find(At(family, kLargestSize)))
            Judge(verdict, figures->RealMs, Ms(figures->RealMs) + u" real"_s);
        m_verdicts.push_back(verdict);
    }

    // The slowest of a family at the largest size against a budget.
    void WorstBudget(const QString& name, const std::string& prefix, double limitMs)
    {
        TargetVerdict verdict = Start(name, u"< "_s + Ms(limitMs), limitMs);
        const auto found = Largest(prefix);
        if (!found.empty()) {
            // On equal CPU times the first family found stays the slowest.
            auto worst = found.front();
            for (const auto& entry : found) {
                if (entry.second->CpuMs > worst.second->CpuMs)
                    worst = entry;
            }
            Judge(verdict, worst.second->CpuMs,
                  Ms(worst.second->CpuMs) + u" (slowest: "_s + QString::fromStdString(worst.first) + u")"_s);
        }
        m_verdicts.push_back(verdict);
    }

    // work / floor at the largest size, at most limit times.
    void Ratio(const QString& name, const std::string& work, const std::string& floor, double limit)
    {
        TargetVerdict verdict = Start(name, u"<= "_s + Number(limit) + u" x"_s, limit);
        const BenchFigures* a = Find(At(work, kLargestSize));
        const BenchFigures* b = Find(At(floor, kLargestSize));
        // A zero floor would divide by zero, so the verdict then stays not measured. Example: 150
        // ms over a 50 ms floor is 3 x, which meets "<= 3 x".
        if (a && b && b->CpuMs > 0) {
            const double ratio = a->CpuMs / b->CpuMs;
            Judge(verdict, ratio, Number(ratio) + u" x ("_s + Ms(a->CpuMs) + u" / "_s + Ms(b->CpuMs) + u")"_s);
        }
        m_verdicts.push_back(verdict);
    }

    // work - floor at the largest size under a budget.
    void OverFloor(const QString& name, const std::string& work, const std::string& floor, double limitMs)
    {
        TargetVerdict verdict = Start(name, u"< "_s + Ms(limitMs), limitMs);
        const BenchFigures* a = Find(At(work, kLargestSize));
        const BenchFigures* b = Find(At(floor, kLargestSize));
        if (a && b) {
            // May come out negative when the work is faster than its floor, and that counts as
            // met.
            const double over = a->CpuMs - b->CpuMs;
            Judge(verdict, over, Ms(over) + u" ("_s + Ms(a->CpuMs) + u" - floor "_s + Ms(b->CpuMs) + u")"_s);
        }
        m_verdicts.push_back(verdict);
    }

    // The extra cost of with over without, under a share.
    void ExtraShare(const QString& name, const std::string& with, const std::string& without, double limit)
    {
        TargetVerdict verdict = Start(name, u"< "_s + Number(limit * 100) + u" %"_s, limit);
        const BenchFigures* a = Find(At(with, kLargestSize));
        const BenchFigures* b = Find(At(without, kLargestSize));
        if (a && b && b->CpuMs > 0) {
            // Example: 120 ms against 100 ms gives 0.2, shown "20.0 %", which misses a strict 0.2
            // limit.
            const double extra = a->CpuMs / b->CpuMs - 1;
            Judge(verdict, extra,
                  Number(extra * 100) + u" % ("_s + Ms(a->CpuMs) + u" vs "_s + Ms(b->CpuMs) + u")"_s);
        }
        m_verdicts.push_back(verdict);
    }

    // A counter at the largest size under a limit in its own unit.
    void CounterBelow(const QString& name, const std::string& family, const std::string& counter, double limit,
                      const QString& unit)
    {
        // A missing benchmark or a missing counter both leave the verdict not measured.
        TargetVerdict verdict = Start(name, u"< "_s + Number(limit) + u' ' + unit, limit);
        if (const BenchFigures* figures = Find(At(family, kLargestSize))) {
            const auto value = figures->Counters.find(counter);
            if (value != figures->Counters.end())
                Judge(verdict, value->second, Number(value->second) + u' ' + unit);
        }
        m_verdicts.push_back(verdict);
    }

    // A counter at the largest size, at most limit.
    void CounterAtMost(const QString& name, const std::string& family, const std::string& counter, double limit,
                       const std::function<QString(const BenchFigures&)>& describe)
    {
        // Not strict and labelled " x", unlike CounterBelow; describe supplies the measured text
        // from all of the figures.
        TargetVerdict verdict = Start(name, u"<= "_s + Number(limit) + u" x"_s, limit);
        if (const BenchFigures* figures = Find(At(family, kLargestSize))) {
            const auto value = figures->Counters.find(counter);
            if (value != figures->Counters.end())
                Judge(verdict, value->second, describe(*figures));
        }
        m_verdicts.push_back(verdict);
    }

    std::vector<TargetVerdict> Verdicts() const { return m_verdicts; }

private:
    // Measured starts as "not measured", so a verdict that is never judged reads that way in both
    // the table and the JSON.
    static TargetVerdict Start(const QString& name, const QString& limit, double limitValue)
    {
        TargetVerdict verdict;
        verdict.Name = name;
        verdict.Limit = limit;
        verdict.LimitValue = limitValue;
        verdict.Measured = u"not measured"_s;
        return verdict;
    }

    // Limits written "<" are strict, "<=" are not.
    static void Judge(TargetVerdict& verdict, double value, const QString& measured)
    {
        verdict.Value = value;
        verdict.Measured = measured;
        // Strictness comes from the limit's text: "< 100 ms" starts with "< " and is strict, while
        // "<= 3 x" has '=' after '<' and is not.
        const bool strict = verdict.Limit.startsWith(u"< "_s);
        const bool met = strict ? value < verdict.LimitValue : value <= verdict.LimitValue;
        verdict.Result = met ? TargetVerdict::State::Met : TargetVerdict::State::Missed;
    }

    const BenchResults& m_results;
    std::vector<TargetVerdict> m_verdicts;
};

// Missed targets are upper case so they stand out in the tables.
QString ResultText(TargetVerdict::State state)
{
    switch (state) {
    case TargetVerdict::State::Met: return u"met"_s;
    case TargetVerdict::State::Missed: return u"MISSED"_s;
    case TargetVerdict::State::NotMeasured:
    default: return u"not measured"_s;
    }
}

} // namespace

// Prints the header before any benchmark runs; returning true lets the run go on.
bool BenchReporter::ReportContext(const Context&)
{
    std::printf("Orbelin Planner benchmarks on %s, load average %s\n", qPrintable(MachineName()),
                qPrintable(LoadAverage()));
    std::printf("Times are CPU milliseconds of the measuring thread (the fastest of the repetitions); "
                "real time in brackets. For whole processes (Cli...): the process's own CPU time.\n");
    std::fflush(stdout);
    return true;
}

void BenchReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        // The name and size only, without the run settings.
        const std::string name = run.run_name.function_name + "/" + run.run_name.args;
        // Failed runs are printed but never stored, so every target that needs them reads not
        // measured.
        if (run.error_occurred) {
            std::printf("  %-40s FAILED: %s\n", name.c_str(), run.error_message.c_str());
            continue;
        }
        // A peak of memory counts by the largest of the repetitions, where
        // a benchmark reports that.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "max") {
            const auto result = m_results.find(name);
            const auto peak = run.counters.find("peak_rss_mib");
            if (result != m_results.end() && peak != run.counters.end())
                result->second.Counters["peak_rss_mib"] = peak->second.value;
            continue;
        }
        // A single run stands for itself; repeated runs by their fastest.
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
        if (!single && !fastest)
            continue;
        BenchFigures figures;
        // Adjusted times are per iteration, converted to milliseconds.
        figures.CpuMs = Milliseconds(run.GetAdjustedCPUTime(), run.time_unit);
        figures.RealMs = Milliseconds(run.GetAdjustedRealTime(), run.time_unit);
        for (const auto& [counter, value] : run.counters)
            figures.Counters[counter] = value.value;
        // A benchmark that runs a process of its own stands for that
        // process's times, not for the waiting of the measuring thread.
        if (const auto cpu = figures.Counters.find("process_cpu_ms"); cpu != figures.Counters.end()) {
            figures.CpuMs = cpu->second;
            figures.RealMs = figures.Counters["process_real_ms"];
        }
        std::printf("  %-40s %10s  (%s)\n", name.c_str(), qPrintable(Ms(figures.CpuMs)),
                    qPrintable(Ms(figures.RealMs)));
        std::fflush(stdout);
        // The order keeps only the first appearance, while a later result for the same name
        // overwrites the figures.
        if (m_results.find(name) == m_results.end())
            m_order.push_back(name);
        m_results[name] = figures;
    }
}

// The order of calls here is the order of the rows in the targets table and in the JSON array.
// Budgets are in milliseconds at kLargestSize, and in CPU time unless RealBudget is used.
std::vector<TargetVerdict> EvaluateTargets(const BenchResults& results)
{
    Targets targets(results);
    targets.Ratio(u"Load of 100,000 tasks within 3 times its floor"_s, "LoadPlain", "LoadFloor", 3);
    targets.Budget(u"Load of 100,000 tasks"_s, "LoadPlain", 100);
    targets.OverFloor(u"Save of 100,000 tasks beyond the disk's write (its floor)"_s, "SavePlain", "SaveFloor",
                      100);
    // 0.2 means the password may add less than 20 % to the time without one.
    targets.ExtraShare(u"Password's cost on loading"_s, "LoadPassword", "LoadPlain", 0.2);
    targets.ExtraShare(u"Password's cost on saving"_s, "SavePassword", "SavePlain", 0.2);
    targets.Budget(u"CSV export of 100,000 tasks"_s, "CsvExport", 300);
    targets.Budget(u"CSV import of 100,000 tasks"_s, "CsvImport", 300);
    targets.WorstBudget(u"Task tree rebuild over 100,000 tasks, any grouping"_s, "TreeRebuild", 50);
    targets.WorstBudget(u"First paint of the task tree after a rebuild"_s, "TreeFirstPaint", 16);
    targets.Budget(u"Month grid paint with 100,000 tasks"_s, "MonthPaint", 5);
    targets.Budget(u"Search of 100,000 tasks without matches"_s, "SearchAbsent", 20);
    targets.RealBudget(u"Search dialog over 100,000 tasks, a word in 1 % of titles: first row shown"_s,
                       "SearchDialogFirstRow", 5);
    targets.RealBudget(u"Search dialog over 100,000 tasks, a word in 1 % of titles: all matches listed"_s,
                       "SearchDialogAllRows", 50);
    targets.Budget(u"orbelin-cli list of 100,000 tasks, whole process"_s, "CliList", 60);
    targets.Budget(u"orbelin-cli list --search of 100,000 tasks, whole process"_s, "CliSearch", 50);
    targets.Budget(u"orbelin-cli dump of 100,000 tasks, whole process"_s, "CliDump", 120);
    targets.CounterBelow(u"orbelin-cli dump of 100,000 tasks, peak memory"_s, "CliDump", "peak_rss_mib", 80,
                         u"MiB"_s);
    targets.Budget(u"orbelin-cli export-csv of 100,000 tasks, whole process"_s, "CliExportCsv", 150);
    // growth_per_file_byte is judged against 3, and the text adds growth and file size in MiB,
    // with missing counters read as 0.
    targets.CounterAtMost(u"Memory after loading 100,000 tasks, against the file"_s, "MemoryAfterLoad",
                          "growth_per_file_byte", 3, [](const BenchFigures& figures) {
                              const auto counter = [&figures](const char* name) {
                                  const auto found = figures.Counters.find(name);
                                  return found == figures.Counters.end() ? 0.0 : found->second;
                              };
                              return Number(counter("growth_per_file_byte")) + u" x ("_s
                                     + Number(counter("rss_growth_bytes") / 1048576.0) + u" MiB for "_s
                                     + Number(counter("file_bytes") / 1048576.0) + u" MiB)"_s;
                          });
    return targets.Verdicts();
}

QString MachineName()
{
    // Reads the Linux /proc file and takes the text after the first colon of the first "model
    // name" line, plus Qt's ideal thread count.
    const QString cpuinfo = FileText(u"/proc/cpuinfo"_s);
    for (const QString& line : cpuinfo.split(u'\n')) {
        if (line.startsWith(u"model name"_s))
            return u"%1, %2 CPUs"_s.arg(line.section(u':', 1).trimmed()).arg(QThread::idealThreadCount());
    }
    return u"unknown processor"_s;
}

QString LoadAverage()
{
    // The first three fields of /proc/loadavg: the one, five and fifteen minute load averages.
    return FileText(u"/proc/loadavg"_s).section(u' ', 0, 2);
}

QString FiguresTable(const BenchResults& results, const std::vector<std::string>& order)
{
    // Families in the order they ran, sizes as columns.
    std::vector<std::string> families;
    // seen removes duplicate families across sizes, while families keeps the order they ran in;
    // MemoryAfterLoad is left out because it gets a table of its own.
    std::set<std::string> seen;
    for (const std::string& name : order) {
        const std::string family = SplitName(name).first;
        if (family.rfind("MemoryAfterLoad", 0) != 0 && seen.insert(family).second)
            families.push_back(family);
    }
    QString table = u"| Benchmark (CPU ms) |"_s;
    QString rule = u"|---|"_s;
    for (const int size : kBenchSizes) {
        // Sizes use English grouping, e.g. 100000 becomes "100,000".
        table += u" %1 |"_s.arg(QLocale(QLocale::English).toString(size));
        rule += u"---:|"_s;
    }
    table += u"\n"_s + rule + u"\n"_s;
    for (const std::string& family : families) {
        table += u"| "_s + QString::fromStdString(family) + u" |"_s;
        for (const int size : kBenchSizes) {
            const auto found = results.find(At(family, size));
            // A family not run at a size shows "-" in that column.
            table += u" "_s + (found == results.end() ? u"-"_s : Number(found->second.CpuMs)) + u" |"_s;
        }
        table += u"\n"_s;
    }
    // Memory: the growth of the resident set on loading, against the file.
    QString memory;
    for (const int size : kBenchSizes) {
        const auto found = results.find(At("MemoryAfterLoad", size));
        if (found == results.end())
            continue;
        const auto& counters = found->second.Counters;
        const auto value = [&counters](const char* name) {
            const auto at = counters.find(name);
            return at == counters.end() ? 0.0 : at->second;
        };
        // Byte counters divided by 1048576 become MiB.
        memory += u"| %1 | %2 | %3 | %4 |\n"_s.arg(QLocale(QLocale::English).toString(size),
                                                   Number(value("file_bytes") / 1048576.0),
                                                   Number(value("rss_growth_bytes") / 1048576.0),
                                                   Number(value("growth_per_file_byte")));
    }
    if (!memory.isEmpty())
        table += u"\n| Tasks | Data file (MiB) | Resident growth on load (MiB) | Growth / file |\n"
                 u"|---:|---:|---:|---:|\n"_s
                 + memory;
    // The whole processes: their real time and the most memory they held.
    QString processes;
    for (const std::string& family : families) {
        QString row = u"| "_s + QString::fromStdString(family) + u" |"_s;
        bool any = false;
        for (const int size : kBenchSizes) {
            const auto found = results.find(At(family, size));
            // Only the whole-process benchmarks carry process_cpu_ms, so only they make rows here.
            const bool measured = found != results.end() && found->second.Counters.count("process_cpu_ms") != 0;
            row += measured ? u" %1 / %2 |"_s.arg(Number(found->second.RealMs),
                                                  Number(found->second.Counters.at("peak_rss_mib")))
                            : u" - |"_s;
            any = any || measured;
        }
        if (any)
            processes += row + u"\n"_s;
    }
    if (!processes.isEmpty()) {
        // The same columns as the first table.
        table += u"\n| Whole process: real ms / peak resident MiB |"_s;
        for (const int size : kBenchSizes)
            table += u" %1 |"_s.arg(QLocale(QLocale::English).toString(size));
        // Reuses the first table's rule, so the columns line up with the same sizes.
        table += u"\n"_s + rule + u"\n"_s + processes;
    }
    return table;
}

QString TargetsTable(const std::vector<TargetVerdict>& verdicts)
{
    // One row per verdict, in the order EvaluateTargets produced them.
    QString table = u"| Target | Measured | Limit | Result |\n|---|---|---|---|\n"_s;
    for (const TargetVerdict& verdict : verdicts)
        table += u"| %1 | %2 | %3 | %4 |\n"_s.arg(verdict.Name, verdict.Measured, verdict.Limit,
                                                  ResultText(verdict.Result));
    return table;
}

// Reads the library's JSON, adds the targets and machine fields, and rewrites the same file;
// returns false if it cannot read it, cannot parse it into an object, or cannot write it.
bool AddTargetsToJson(const QString& path, const std::vector<TargetVerdict>& verdicts,
                      const QString& loadBefore, const QString& loadAfter)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The library writes a ratio of zero to zero (the spread of a count that
    // never changes) as NaN, which JSON does not know: it becomes null.
    QString text = QString::fromUtf8(file.readAll());
    // Example: "cv": NaN, becomes "cv": null,, and signed or infinite values are replaced too, so
    // the document parses.
    text.replace(QRegularExpression(u":\\s*-?(NaN|nan|inf|Infinity)\\b"_s), u": null"_s);
    QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    file.close();
    if (!document.isObject())
        return false;
    QJsonObject root = document.object();
    QJsonArray targets;
    for (const TargetVerdict& verdict : verdicts) {
        QJsonObject target;
        target[u"name"_s] = verdict.Name;
        target[u"measured"_s] = verdict.Measured;
        target[u"limit"_s] = verdict.Limit;
        target[u"result"_s] = ResultText(verdict.Result);
        // Numbers are written only for judged targets; unmeasured ones keep just their texts.
        if (verdict.Result != TargetVerdict::State::NotMeasured) {
            target[u"value"_s] = verdict.Value;
            target[u"limit_value"_s] = verdict.LimitValue;
        }
        targets.append(target);
    }
    root[u"orbelin_targets"_s] = targets;
    root[u"orbelin_machine"_s] = QJsonObject{{u"cpu"_s, MachineName()},
                                             {u"load_average_before"_s, loadBefore},
                                             {u"load_average_after"_s, loadAfter},
                                             {u"times"_s, u"cpu_time of the measuring thread, fastest repetition (min); for the "
                                                          u"whole processes (Cli...) the counters process_cpu_ms "
                                                          u"(user and system time of the process) and "
                                                          u"process_real_ms"_s}};
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // An empty write also counts as failure.
    return file.write(QJsonDocument(root).toJson(QJsonDocument::Indented)) > 0;
}
