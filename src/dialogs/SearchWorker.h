#pragma once

#include "model/TaskSearch.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class CalendarStore;
class QSocketNotifier;

// The search dialog's worker: one thread per search walks the store (which
// must not change meanwhile) and hands every match to the owner's thread,
// waiting until that thread has dealt with it, so matches arrive in the
// walk's order. Stopping is cooperative: the stop flag is tested once per
// task. The object lives on the owner's thread; every signal is emitted there.
class SearchWorker : public QObject
{
    Q_OBJECT

public:
    explicit SearchWorker(QObject* parent = nullptr);
    // Stops a running walk and waits for it.
    ~SearchWorker() override;

    // Starts a walk of store for criteria; refused (false) while one runs.
    bool Start(const CalendarStore& store, const SearchCriteria& criteria);
    // A walk runs, or has ended without its end being taken yet.
    bool Running() const { return m_thread.joinable(); }
    // The stop event: the walk ends before its next task and Stopped follows.
    void Stop();
    // Stops the walk and waits for its thread, delivering the match it holds
    // on the way (MatchFound); neither Stopped nor Finished follows. True
    // when a walk was running. Never call it from a MatchFound receiver.
    bool StopAndWait();

signals:
    // 0x42A (task index), sent: the walk waits until every receiver returned.
    void MatchFound(int task);
    // 0x42B, posted: the walk was stopped; its thread is released.
    void Stopped();
    // 0x42C, posted: the walk reached the end; its thread is released.
    void Finished();

private:
    // The worker thread.
    void Walk(const CalendarStore* store, const TaskSearch* search, quint64 run);
    void Hand(int task);
    // Wakes the owner's thread (an event counter its event loop watches).
    void WakeOwner();
    // The owner's thread, woken by the worker. What they act on is in the
    // guarded fields: every hand-over between the threads goes through
    // m_mutex, and the wake-up through the counter, so ThreadSanitizer sees
    // each of them.
    void OnWake();
    void TakeMatch();
    void OnEnd();

    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Guarded by m_mutex: the match handed over and not yet taken (-1 for
    // none), and the walk's end: which walk ended and whether it reached
    // the end.
    int m_match = -1;
    bool m_ended = false;
    quint64 m_endedRun = 0;
    bool m_endedFinished = false;
    // The owner's thread only: the walk being run (a posted end of an older
    // one is ignored), and a match being delivered.
    quint64 m_run = 0;
    bool m_delivering = false;
    int m_taken = 0; // matches taken in this walk
    // How long a turn of the event loop goes on taking matches, and how long
    // it waits for the next one.
    static constexpr qint64 kSliceMs = 8;
    static constexpr std::chrono::microseconds kNextMatchWait{500};
    std::unique_ptr<TaskSearch> m_search;
    int m_wakeFd = -1;
    QSocketNotifier* m_wake = nullptr;
};
