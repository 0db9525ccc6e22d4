#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

// Watches the open calendar's file for changes made by other programs. A
// save replaces the file whole, which ends a watch on the file itself, so
// its folder is watched too and the file's watch is set again after every
// event. Bursts of events (a save file written, then renamed over the file)
// come out as one Changed a moment after the last of them; whether the file
// really changed is for the document to say.
class DataFileWatcher : public QObject
{
    Q_OBJECT

public:
    // How long the watcher waits for a burst of events to end.
    static constexpr int kSettleMs = 150;
    // How long it waits before asking again when the program was busy.
    static constexpr int kRetryMs = 500;

    explicit DataFileWatcher(QObject* parent = nullptr);

    // Watches path (an empty one: nothing). Watching the same path again only
    // sets the watches again where they were lost.
    void Watch(const QString& path);
    const QString& Path() const { return m_path; }
    // Reports Changed again a little later (the program could not look now).
    void CheckLater();

signals:
    void Changed();

private:
    void Rearm();
    void OnEvent();

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QString m_path;
};
