#pragma once

#include "model/PackedDate.h"

#include <QtGlobal>

#include <memory>
#include <string>
#include <vector>

class CalendarStore;
class CliOutput;
class JsonStreamWriter;
class TaskRecord;

// Prints tasks as the commands show them, one of three ways:
//   Lines         DATE, PRIORITY, DONE, TITLE, CATEGORY separated by tabs
//   LinesWithIds  the same with the task's Id as a first field
//   Json          one JSON array of the tasks as dump gives them
// Finish ends the output (the array's close); nothing else may be printed
// between the first task and Finish.
class TaskPrinter
{
public:
    enum class Form { Lines, LinesWithIds, Json };

    TaskPrinter(const CalendarStore& store, CliOutput& out, Form form);
    ~TaskPrinter();
    TaskPrinter(const TaskPrinter&) = delete;
    TaskPrinter& operator=(const TaskPrinter&) = delete;

    void Print(const TaskRecord& task);
    void Finish();

private:
    const CalendarStore& m_store;
    CliOutput& m_out;
    Form m_form;
    std::vector<qint64> m_positions;
    std::unique_ptr<JsonStreamWriter> m_json;
    bool m_finished = false;
};

// A day as a line prints it: YYYY-MM-DD, or "--" for none.
std::string DateText(PackedDate date);
