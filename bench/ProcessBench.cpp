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

using namespace Qt::StringLiterals;

namespace {

constexpr int kProcessesPerRepetition = 3;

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
    // The reporter takes these for the benchmark's times.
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
    // A few processes a repetition, timed by the clock on the wall: the
    // measuring thread itself only waits.
    Sized(benchmark::RegisterBenchmark("CliList", CliList), 0, kProcessesPerRepetition)->UseRealTime();
    Sized(benchmark::RegisterBenchmark("CliSearch", CliSearch), 0, kProcessesPerRepetition)->UseRealTime();
    Sized(benchmark::RegisterBenchmark("CliDump", CliDump), 0, kProcessesPerRepetition)->UseRealTime();
    Sized(benchmark::RegisterBenchmark("CliExportCsv", CliExportCsv), 0, kProcessesPerRepetition)->UseRealTime();
}
