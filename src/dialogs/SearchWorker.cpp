#include "dialogs/SearchWorker.h"

#include "model/CalendarStore.h"

SearchWorker::SearchWorker(QObject* parent) : QObject(parent) {}

SearchWorker::~SearchWorker()
{
    StopAndWait();
}

bool SearchWorker::Start(const CalendarStore& store, const SearchCriteria& criteria)
{
    if (Running())
        return false;
    m_stop.store(false);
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
    QMetaObject::invokeMethod(this, "OnEnd", Qt::QueuedConnection);
}

void SearchWorker::Hand(int task)
{
    std::unique_lock lock(m_mutex);
    m_match = task;
    QMetaObject::invokeMethod(this, "TakeMatch", Qt::QueuedConnection);
    // The owner may be waiting in StopAndWait rather than in its event loop.
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_match < 0; });
}

void SearchWorker::TakeMatch()
{
    int task = -1;
    {
        std::lock_guard lock(m_mutex);
        // A request posted before StopAndWait took its match finds none.
        if (m_match < 0 || m_delivering)
            return;
        task = m_match;
    }
    m_delivering = true;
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
