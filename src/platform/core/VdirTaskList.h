#pragma once

#include "storage/TaskListProvider.h"

#include <QString>

#include <memory>

// The user's shared task list as an iCalendar folder (a "vdir", as other
// desktop task programs and sync tools keep it): one .ics file per task,
// each a VCALENDAR with one VTODO, a new task named "<UID>.ics".
//
// Logging on creates the folder when it is missing. Opening the task folder
// reads every *.ics file in file-name order; the collection holds every
// VTODO of every file, in file order and in each file in its own order
// (events, journals and the like are passed over). A file that cannot be
// read, is not iCalendar or holds no VTODO is counted in Skipped(). Saving
// writes the task's whole file at once (with the file's other components as
// they were), so an interrupted save leaves the old file as it was.
//
//   Subject     SUMMARY
//   Body        DESCRIPTION (none when empty)
//   Categories  CATEGORIES, one text, its commas and semicolons escaped; on
//               reading, every value of every CATEGORIES line joined with ","
//   Complete    STATUS:COMPLETED, else STATUS:NEEDS-ACTION; a COMPLETED
//               time also reads as complete
//   Importance  PRIORITY 1 / 5 / 9 for high / normal / low; on reading
//               1-4 high, 6-9 low, anything else normal
//   DueDate     DUE;VALUE=DATE; on reading, a DATE-TIME in UTC or with a
//               TZID is the day it falls on in the user's time zone, one
//               without a zone (floating) the day written; no DUE is the
//               missing date
class VdirTaskList : public TaskListProvider
{
public:
    static constexpr const char* kProductId = "-//Corvane Software//Orbelin Planner//EN";

    // The files the last opening of the task folder passed over, by reason.
    struct SkippedFiles
    {
        int unreadable = 0;  // could not be opened, or too large to be a task list
        int notCalendar = 0; // not iCalendar text
        int noTask = 0;      // iCalendar without a VTODO

        int Total() const { return unreadable + notCalendar + noTask; }
    };

    explicit VdirTaskList(const QString& folder);

    const QString& Folder() const { return m_folder; }

    // False when the folder is not given or cannot be made.
    bool Logon(std::unique_ptr<TaskListSession>& session) override;

    const SkippedFiles& Skipped() const { return *m_skipped; }

private:
    QString m_folder;
    // Shared with the sessions, which may outlive this object.
    std::shared_ptr<SkippedFiles> m_skipped;
};
