#include "storage/DataFileLock.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Short, so twenty writers queued behind each other each get their turn
// soon after the one before is done; one try costs a failed file creation.
constexpr std::chrono::milliseconds kRetryInterval{10};

} // namespace

DataFileLock::DataFileLock(const QString& dataFilePath)
    : m_dataFilePath(dataFilePath), m_lockPath(LockPathFor(dataFilePath)), m_lock(m_lockPath)
{
    // Age says nothing about a live holder; a dead one is found by its pid.
    m_lock.setStaleLockTime(std::chrono::milliseconds::zero());
}

DataFileLock::~DataFileLock() = default;

QString DataFileLock::LockPathFor(const QString& dataFilePath)
{
    return dataFilePath + u".lock"_s;
}

bool DataFileLock::Lock(std::chrono::milliseconds wait)
{
    m_held = false;
    m_holderPid = 0;
    m_holderHost.clear();
    m_holderProgram.clear();
    if (m_lock.isLocked())
        return true;
    const QDeadlineTimer deadline(std::max(wait, std::chrono::milliseconds::zero()));
    for (;;) {
        // One try; a lock whose holder is gone is removed and taken here.
        if (m_lock.tryLock(std::chrono::milliseconds::zero()))
            return true;
        if (m_lock.error() != QLockFile::LockFailedError)
            return false;
        if (deadline.hasExpired())
            break;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline.remainingTimeAsDuration());
        QThread::msleep(static_cast<unsigned long>(std::min(kRetryInterval, left).count()));
    }
    m_held = true;
    m_lock.getLockInfo(&m_holderPid, &m_holderHost, &m_holderProgram);
    return false;
}

void DataFileLock::Unlock()
{
    m_lock.unlock();
}
