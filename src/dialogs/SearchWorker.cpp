#include "dialogs/SearchWorker.h"

#include "model/CalendarStore.h"

#include <QElapsedTimer>
#include <QSocketNotifier>

#include <sys/eventfd.h>
#include <unistd.h>

SearchWorker::SearchWorker(QObject* parent) : QObject(parent)
{
    m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wakeFd >= 0) {
        m_wake = new QSocketNotifier(m_wakeFd, QSocketNotifier::Read, this);
        connect(m_wake, &QSocketNotifier::activated, this, &SearchWorker::OnWake);
    }
}

SearchWorker::~SearchWorker()
{
    StopAndWait();
    delete m_wake;
    if (m_wakeFd >= 0)
        close(m_wakeFd);
}

bool SearchWorker::Start(const CalendarStore& store, const SearchCriteria& criteria)
{
    if (Running() || m_wakeFd < 0)
        return false;
    m_stop.store(false);
    m_taken = 0;
    {
        std::lock_guard lock(m_mutex);
        m_match = -1;
        m_ended = false;
    }
    // The criteria are copied once; the walk owns nothing the owner changes.
    m_search = std::make_unique<TaskSearch>(criteria);
    m_thread = std::thread(&SearchWorker::Walk, this, &store, m_search.get(), ++m_run);
    return true;
}

void SearchWorker::Stop()
{
    m_stop.store(true);
}

bool SearchWorker::StopAndWait()
{
    if (!Running())
        return false;
    Stop();
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_match >= 0 || m_ended; });
        if (m_match < 0)
            break;
        lock.unlock();
        TakeMatch();
    }
    m_thread.join();
    m_search.reset();
    return true;
}

void SearchWorker::Walk(const CalendarStore* store, const TaskSearch* search, quint64 run)
{
    const bool finished = search->Scan(*store, &m_stop, [this](int task) { Hand(task); });
    {
        std::lock_guard lock(m_mutex);
        m_ended = true;
        m_endedRun = run;
        m_endedFinished = finished;
    }
    m_changed.notify_all();
    WakeOwner();
}

void SearchWorker::Hand(int task)
{
    std::unique_lock lock(m_mutex);
    m_match = task;
    WakeOwner();
    // The owner may be waiting in StopAndWait rather than in its event loop.
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_match < 0; });
}

void SearchWorker::WakeOwner()
{
    eventfd_write(m_wakeFd, 1);
}

void SearchWorker::OnWake()
{
    eventfd_t count = 0;
    eventfd_read(m_wakeFd, &count);
    // A turn of the event loop, with the repaint it brings, costs far more
    // than a row: after the first row (shown at once) the matches that follow
    // within a moment are taken in the same turn, for a slice of time, so
    // the list repaints a few times a search rather than once a row. Each
    // match is still taken on its own while the worker waits.
    QElapsedTimer slice;
    slice.start();
    for (;;) {
        const bool first = m_taken == 0;
        TakeMatch();
        if (first || slice.elapsed() >= kSliceMs || m_stop.load())
            break;
        std::unique_lock lock(m_mutex);
        if (!m_changed.wait_for(lock, kNextMatchWait, [this] { return m_match >= 0 || m_ended; }) ||
            m_match < 0)
            break;
    }
    // The walk ends only once its last match was taken.
    OnEnd();
}

void SearchWorker::TakeMatch()
{
    int task = -1;
    {
        std::lock_guard lock(m_mutex);
        // A wake-up from before StopAndWait took its match finds none.
        if (m_match < 0 || m_delivering)
            return;
        task = m_match;
    }
    m_delivering = true;
    ++m_taken;
    emit MatchFound(task);
    m_delivering = false;
    {
        std::lock_guard lock(m_mutex);
        m_match = -1;
    }
    m_changed.notify_all();
}

void SearchWorker::OnEnd()
{
    quint64 run = 0;
    bool finished = false;
    {
        std::lock_guard lock(m_mutex);
        if (!m_ended)
            return;
        run = m_endedRun;
        finished = m_endedFinished;
    }
    // StopAndWait has taken this end already, or a newer walk runs.
    if (run != m_run || !Running())
        return;
    m_thread.join();
    m_search.reset();
    if (finished)
        emit Finished();
    else
        emit Stopped();
}
