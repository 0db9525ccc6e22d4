#pragma once

// The shared parts of the tests that run the built orbelin-cli as a child
// process: running it, reading its JSON, and small data files to run it on.

#include "model/CalendarStore.h"
#include "model/PackedDate.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>

class HolidayList;

namespace clitest {

inline const PackedDate kMar15 = MakeDate(2009, 3, 15);
inline const PackedDate kMar16 = MakeDate(2009, 3, 16);
inline const PackedDate kMar20 = MakeDate(2009, 3, 20);

using Variables = QList<std::pair<QString, QString>>;

struct ToolRun
{
    int status = -1; // -1: did not start, crashed or hung
    QString out;
    QString err;
};

// The test's environment (private settings and data folders) without either
// password variable or the lock wait, plus the given variables.
QProcessEnvironment ToolEnvironment(const Variables& variables = {});

// Runs the built tool in that environment with standard input a closed pipe
// (no terminal, so it never prompts).
ToolRun RunTool(const QStringList& args, const Variables& variables = {});

QJsonObject ParseJson(const QString& text);
// A value as compact JSON, for comparing arrays with readable failures.
std::string Json(const QJsonValue& value);
// The lines joined as the tool prints them, each ending in a line break.
QString Lines(const QStringList& lines);

class CliToolTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    static int AddTask(CalendarStore& store, const QString& title, PackedDate date, qint32 priority,
                       qint32 category = 0, quint32 completed = 0, const QString& note = QString(),
                       quint32 icon = 0);

    // Four categories with the second deleted (so positions differ from
    // indexes), tasks of every priority on two days and undated, a Low task
    // added before the High one of its day, completed ones (1 and -1), a
    // current task, both filters, two marks and two holidays. Ids 11 to 15:
    // Pack, Call bank, Water (current), Taxes, Dentist.
    static void BuildRich(CalendarStore& store, HolidayList& holidays);

    static void Save(CalendarStore& store, const HolidayList& holidays, const QString& path,
                     const QString& password = QString());
    QString SaveRich(const QString& name, const QString& password = QString());

    // Loads a file the tool wrote; the message number on failure (0 = loaded).
    static int Load(const QString& path, CalendarStore& store, const QString& password = QString());

    QTemporaryDir m_dir;
    quint32 m_savedLastId = 0;
};

} // namespace clitest
