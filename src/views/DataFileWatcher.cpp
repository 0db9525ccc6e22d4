/*
 * Watches one data file through a QFileSystemWatcher on both the file and its folder. Each file or
 * folder event restores any lost watch and restarts the single-shot m_settle timer, so a burst of
 * events ends in a single Changed once kSettleMs pass without another event. CheckLater reuses the
 * same timer with kRetryMs, and the timeout restores the watches before it emits.
 */
#include "views/DataFileWatcher.h"

#include <QFileInfo>

DataFileWatcher::DataFileWatcher(QObject* parent) : QObject(parent)
{
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        Rearm();
        emit Changed();
    });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &DataFileWatcher::OnEvent);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &DataFileWatcher::OnEvent);
}

void DataFileWatcher::Watch(const QString& path)
{
    // A new path drops every old watch and stops any pending timeout, so no Changed meant for the
    // old file can arrive after the switch.
    if (path != m_path) {
        if (!m_watcher.files().isEmpty())
            m_watcher.removePaths(m_watcher.files());
        if (!m_watcher.directories().isEmpty())
            m_watcher.removePaths(m_watcher.directories());
        m_settle.stop();
        m_path = path;
    }
    Rearm();
}

void DataFileWatcher::Rearm()
{
    if (m_path.isEmpty())
        return;
    const QFileInfo file(m_path);
    const QString folder = file.absolutePath();
    if (!m_watcher.directories().contains(folder) && QFileInfo(folder).isDir())
        m_watcher.addPath(folder);
    if (!m_watcher.files().contains(m_path) && file.exists())
        m_watcher.addPath(m_path);
}

void DataFileWatcher::OnEvent()
{
    // Set again at once: a replaced file's watch is gone with the old file.
    Rearm();
    m_settle.start(kSettleMs);
}

void DataFileWatcher::CheckLater()
{
    m_settle.start(kRetryMs);
}
