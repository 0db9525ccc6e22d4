/*
 * Prepares each fuzz target's process and gives the targets shared ways to write inputs and report
 * findings. InitFuzzEnvironment must run first: it sets the test environment, the Qt core
 * application and a fixed today before the settings store and loaders are used. PutSettingsFile
 * keeps its path and a time stamp in function statics, so every call in the process continues the
 * same sequence of file times. Any failed check ends in FuzzFail, which prints the finding and
 * aborts.
 */
#include "FuzzSupport.h"

#include "StoreInvariants.h"
#include "support/TestEnvironment.h"

#include "model/CalendarStore.h"
#include "model/Clock.h"
#include "model/LanguageModule.h"
#include "model/PackedDate.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>
#include <cstdlib>

void InitFuzzEnvironment(int* argc, char*** argv)
{
    // Many small files are written per second: keep them off the disk.
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        qputenv("TMPDIR", "/dev/shm");
    SetUpTestEnvironment();
    // Lives for the whole run, like the fuzzer's process.
    static QCoreApplication* app = new QCoreApplication(*argc, *argv);
    (void)app;
    // A language module that does not load ends the run as a finding instead of letting every
    // later input fail.
    if (!LanguageModule::Instance().Load())
        FuzzFail("the language module did not load");
    // A fixed today keeps each input's outcome the same from one run to the next.
    Clock::SetToday(MakeDate(2024, 5, 17));
}

QString PutSettingsFile(const uint8_t* data, size_t size)
{
    static const QString path = QSettings(QStringLiteral("Corvane Software"), QStringLiteral("Orbelin Planner")).fileName();
    static const bool folderMade = QDir().mkpath(QFileInfo(path).path());
    (void)folderMade;
    // Starts at a fixed second and goes up by one per call, so the first input gets start+1 and
    // the second start+2. Two inputs of equal size then still differ in time, and the store reads
    // the file again.
    static qint64 stamp = QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        FuzzFail("the settings file could not be written", path);
    // The time is set after the write, because closing a written file could otherwise leave the
    // current time in its place.
    file.setFileTime(QDateTime::fromSecsSinceEpoch(++stamp, Qt::UTC), QFileDevice::FileModificationTime);
    return path;
}

QString FuzzWorkDir()
{
    static const QString dir = [] {
        const QString path = TestRootDir() + QStringLiteral("/fuzz");
        QDir().mkpath(path);
        return path;
    }();
    return dir;
}

void FuzzFail(const char* what, const QString& detail)
{
    // Flushed before abort so the text is out before the process ends.
    std::fprintf(stderr, "FUZZ FINDING: %s\n%s\n", what, detail.toLocal8Bit().constData());
    std::fflush(stderr);
    std::abort();
}

void CheckStore(const CalendarStore& store, const char* what)
{
    // An empty text means the store keeps every rule.
    const std::string problems = CheckStoreInvariants(store);
    if (!problems.empty())
        FuzzFail(what, QString::fromStdString(problems));
}
