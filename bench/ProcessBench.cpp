// orbelin-cli as a script runs it: one whole process per command, from its
// start to its exit, on the generated calendar, its output thrown away. The
// figures are those of the process itself (the kernel's account at its
// end, see probe/ProcessProbe.cpp), not of this program's thread.
#include "BenchCalendars.h"
#include "BenchRegistry.h"

#include "storage/CalendarGenerator.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One process a repetition, the fastest of many: a single run is what the
// time of a command is, and the fastest the one least disturbed by the
// other work on the machine.
constexpr int kRepetitions = 30;

// The peak memory is reported by the largest of the runs.
double Largest(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

struct ProcessFigures
{
    bool ok = false;
    double cpuMs = 0;  // user and system time of the process
    double realMs = 0; // from the start to the exit
    double peakMiB = 0; // the most it ever had resident
};

// Runs the tool with these arguments through the probe, its output thrown away.
ProcessFigures RunTool(const QStringList& args)
{
    QProcess probe;
    probe.start(QStringLiteral(ORBELIN_PROBE_PATH), QStringList{QStringLiteral(ORBELIN_CLI_PATH)} + args);
    ProcessFigures figures;
    if (!probe.waitForFinished(120000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return figures;
    // CPU ms, real ms, peak KiB, exit status.
    const QList<QByteArray> fields = probe.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 4 || fields[3] != "0")
        return figures;
    figures.cpuMs = fields[0].toDouble();
    figures.realMs = fields[1].toDouble();
    figures.peakMiB = fields[2].toDouble() / 1024.0;
    figures.ok = true;
    return figures;
}

void Measure(benchmark::State& state, const QStringList& command)
{
    const BenchCalendar& calendar = CalendarOfSize(Size(state));
    const QStringList args = QStringList{u"--file"_s, calendar.DataFile} + command;
    double cpu = 0;
    double real = 0;
    double peak = 0;
    for (auto _ : state) {
        const ProcessFigures figures = RunTool(args);
        if (!figures.ok)
            return state.SkipWithError(("orbelin-cli failed: " + args.join(u' ').toStdString()).c_str());
        cpu += figures.cpuMs;
        real += figures.realMs;
        peak = std::max(peak, figures.peakMiB);
    }
    // The reporter takes these for the benchmark's times, and the largest
    // peak of the repetitions.
    state.counters["process_cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["process_real_ms"] = benchmark::Counter(real, benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_mib"] = peak;
    state.counters["tasks"] = Size(state);
}

void CliList(benchmark::State& state)
{
    Measure(state, {u"list"_s});
}

// A word in about 1 % of the titles.
void CliSearch(benchmark::State& state)
{
    Measure(state, {u"list"_s, u"--search"_s, CalendarGenerator::RareWord()});
}

void CliDump(benchmark::State& state)
{
    Measure(state, {u"dump"_s});
}

void CliExportCsv(benchmark::State& state)
{
    Measure(state, {u"export-csv"_s, BenchOutputDir() + u"/cli-export-%1.csv"_s.arg(Size(state))});
}

} // namespace

void RegisterProcessBenchmarks()
{
    // Timed by the clock on the wall: the measuring thread itself only waits.
    for (const auto& [name, function] : {std::pair{"CliList", &CliList}, std::pair{"CliSearch", &CliSearch},
                                         std::pair{"CliDump", &CliDump}, std::pair{"CliExportCsv", &CliExportCsv}})
        Sized(benchmark::RegisterBenchmark(name, function), 0, 1)
            ->Repetitions(kRepetitions)
            ->ComputeStatistics("max", Largest)
            ->UseRealTime();
}
