#pragma once

#include <QLockFile>
#include <QString>

#include <chrono>

// The lock every writer of a data file holds while it writes, so the
// desktop program and any number of command-line runs never save over each
// other's work: a file beside the data file (its path with ".lock" added)
// that only one process at a time can create. A command that loads, changes
// and saves holds it for the whole of that; the desktop program for each
// save. Readers take no lock: a save replaces the file whole.
//
// A lock left behind by a process that died (killed, crashed, the machine
// restarted) is taken over at once. A lock of a live process is never taken
// over, however old: a long import may hold it for many seconds.
class DataFileLock
{
public:
    // How long a writer waits for another to finish before it gives up.
    static constexpr std::chrono::milliseconds kDefaultWait{5000};

    explicit DataFileLock(const QString& dataFilePath);
    ~DataFileLock();
    DataFileLock(const DataFileLock&) = delete;
    DataFileLock& operator=(const DataFileLock&) = delete;

    static QString LockPathFor(const QString& dataFilePath);
    const QString& DataFilePath() const { return m_dataFilePath; }
    const QString& LockPath() const { return m_lockPath; }

    // Takes the lock, trying again every few milliseconds until wait has
    // passed (zero: one try). False when another live process still holds
    // it, or when the lock file cannot be made (a folder that is missing or
    // not writable): see Held().
    bool Lock(std::chrono::milliseconds wait = kDefaultWait);
    void Unlock();
    bool IsLocked() const { return m_lock.isLocked(); }

    // After a failed Lock: whether another process holds the lock (rather
    // than the lock file being impossible to make), and which one, when the
    // lock file says so (pid 0 and empty texts otherwise).
    bool Held() const { return m_held; }
    qint64 HolderPid() const { return m_holderPid; }
    const QString& HolderHost() const { return m_holderHost; }
    const QString& HolderProgram() const { return m_holderProgram; }

private:
    QString m_dataFilePath;
    QString m_lockPath;
    QLockFile m_lock;
    bool m_held = false;
    qint64 m_holderPid = 0;
    QString m_holderHost;
    QString m_holderProgram;
};
