#pragma once

#include "model/CalendarStore.h"
#include "model/HolidayList.h"
#include "model/LastTaskId.h"
#include "model/ViewState.h"
#include "storage/DataFile.h"
#include "storage/PasswordKey.h"

#include <QString>
#include <QStringList>

// The titles of the live tasks, sorted: what a calendar holds, whatever the
// order the file or the store keeps them in.
inline QStringList TaskTitles(const CalendarStore& store)
{
    QStringList titles;
    for (int i = 0; i < store.TaskCount(); ++i)
        if (const TaskRecord* task = store.GetTask(i))
            titles << task->Title;
    titles.sort();
    return titles;
}

// Loads a data file as another program would, leaving the task counter of
// the calendar under test where it was.
inline bool LoadCalendarFile(const QString& path, const QString& password, CalendarStore& store,
                             HolidayList& holidays, QString& error)
{
    ViewState view;
    PasswordKey key;
    key.SetPassword(password);
    const quint32 lastId = LastTaskId::Value();
    const bool loaded = LoadDataFile(store, holidays, view, path, key.KeyBytes(), key.KeyBits(), error);
    LastTaskId::Set(lastId);
    return loaded;
}

// The titles a data file holds, or a line saying why it did not load.
inline QStringList TaskTitlesIn(const QString& path, const QString& password = QString())
{
    CalendarStore store;
    HolidayList holidays;
    QString error;
    if (!LoadCalendarFile(path, password, store, holidays, error))
        return {QStringLiteral("(not loaded: %1)").arg(error)};
    return TaskTitles(store);
}
