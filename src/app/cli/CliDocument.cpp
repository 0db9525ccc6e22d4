/*
 * Loads, locks and saves the calendar for one command of the tool. Load first tries without a
 * password. On a wrong-password message it tries ORBELIN_PASSWORD or up to three terminal entries,
 * and it reports any failure through ReportFileError. A changing command calls LockForChange
 * before Load and SaveChanges after its change, keeping m_lock until Unlock. Both SaveChanges and
 * SaveTo write through WriteDataFile, which makes the folder and reports a failed save.
 */
#include "app/cli/CliDocument.h"

#include "app/cli/CliCommands.h"
#include "app/cli/ProcessHeap.h"
#include "app/cli/TerminalPrompts.h"
#include "model/LanguageModule.h"
#include "storage/DataFile.h"
#include "storage/DataFileLock.h"
#include "storage/FileWorkflow.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// Message and text numbers of the data file layer, compared with the messageNumber a load reports
// and passed to GetText for the wording.
constexpr int kMsgReadFile = 206;
constexpr int kMsgWrongPassword = 207;
constexpr int kTextEnterPassword = 224;
constexpr int kTextPasswordAgain = 226;
// Wrong entries at the terminal before the tool gives up.
constexpr int kPasswordTries = 3;

} // namespace

void ReportFileError(QTextStream& err, const QString& path, const QString& error, int messageNumber)
{
    // Zero means the layer gave no numbered message, so the path is printed to show which file
    // failed.
    if (messageNumber != 0)
        err << u"error "_s << messageNumber << u": "_s << error << u'\n';
    else
        err << u"error file: "_s << path << u": "_s << error << u'\n';
    err.flush();
}

bool LockDataFile(DataFileLock& lock, std::chrono::milliseconds wait, QTextStream& err)
{
    // A Lock that fails while nothing is Held counts as taken. Only a lock kept elsewhere for the
    // whole wait stops the command.
    if (lock.Lock(wait) || !lock.Held())
        return true;
    err << u"error: "_s << lock.DataFilePath() << u" is locked by another program"_s;
    // The holder is named only when the lock gives a process id above zero.
    if (lock.HolderPid() > 0)
        err << u" ("_s << lock.HolderProgram() << u", process "_s << lock.HolderPid() << u')';
    err << u"; nothing was changed.\n"_s;
    err.flush();
    return false;
}

CliDocument::CliDocument(const CliEnvironment& environment, QTextStream& err)
    : m_environment(environment), m_err(err), m_settings(true), m_lockWait(DataFileLock::kDefaultWait)
{
    m_settings.LoadSettings(m_view);
}

CliDocument::~CliDocument() = default;

bool CliDocument::LockForChange(WhenMissing whenMissing)
{
    const QFileInfo file(m_path);
    // With Fail, a missing file is left unlocked because Load reports it anyway. With StartNew,
    // the folder is made so the lock file can sit beside the new file.
    if (!file.exists()) {
        if (whenMissing == WhenMissing::Fail)
            return true;
        QDir().mkpath(file.absolutePath());
    }
    m_lock = std::make_unique<DataFileLock>(m_path);
    return LockDataFile(*m_lock, m_lockWait, m_err);
}

void CliDocument::Unlock()
{
    m_lock.reset();
}

QString CliDocument::DefaultPath()
{
    // A throwaway Planner whose prompt never asks serves only to let FileWorkflow work out the
    // data file path from the settings.
    TerminalPrompts nobody(false);
    Planner planner{m_store, m_holidays, m_view, m_settings, m_password, nobody};
    return FileWorkflow(planner).DataFilePath();
}

void CliDocument::SetPath(const QString& fileOption)
{
    m_path = fileOption.isEmpty() ? DefaultPath() : fileOption;
}

bool CliDocument::Load(WhenMissing whenMissing)
{
    // Cleared first so the opening attempt is made without a password.
    m_password.SetPassword(QString());
    const QFileInfo file(m_path);
    if (whenMissing == WhenMissing::StartNew && !file.exists()) {
        m_store.ResetToDefaults();
        m_store.SetFilePath(m_path);
        m_new = true;
        return true;
    }
    if (m_environment.singleRun)
        ProcessHeap::PrepareForLoad(file.size());
    QString error;
    int messageNumber = 0;
    if (TryLoad(error, messageNumber))
        return true;
    // Only a wrong-password failure leads to a second attempt. Any other error is reported as it
    // stands.
    if (messageNumber == kMsgWrongPassword && LoadWithPassword(error, messageNumber))
        return true;
    // A file too short to hold even the header fails without a text: it is
    // cut short, which is what message 206 says.
    if (messageNumber == 0 && error.isEmpty()) {
        messageNumber = kMsgReadFile;
        error = GetText(kMsgReadFile);
    }
    ReportFileError(m_err, m_path, error, messageNumber);
    return false;
}

bool CliDocument::TryLoad(QString& error, int& messageNumber)
{
    m_store.SetFilePath(m_path);
    return LoadDataFile(m_store, m_holidays, m_view, m_path, m_password.KeyBytes(), m_password.KeyBits(), error,
                        &messageNumber);
}

bool CliDocument::LoadWithPassword(QString& error, int& messageNumber)
{
    // A password the key cannot take (more than 16 characters) cannot be
    // the file's: the first failure stands.
    if (m_environment.password)
        return m_password.SetPassword(*m_environment.password) && TryLoad(error, messageNumber);
    if (!m_environment.prompts)
        return false;
    // Up to three entries: the first asks with text 224 and the next two with 226. A cancelled
    // prompt ends the loop.
    for (int attempt = 0; attempt < kPasswordTries; ++attempt) {
        QString entry;
        if (!m_environment.prompts->AskPassword(GetText(attempt == 0 ? kTextEnterPassword : kTextPasswordAgain),
                                                entry))
            break;
        if (m_password.SetPassword(entry) && TryLoad(error, messageNumber))
            return true;
        // Only a wrong password is worth another try.
        if (messageNumber != kMsgWrongPassword)
            break;
    }
    // No wrong entry stays as the document's password, so a later save cannot write under it.
    m_password.SetPassword(QString());
    return false;
}

bool CliDocument::SaveChanges()
{
    // An unchanged calendar is not written, so its file and backup stay as they are.
    if (!m_store.Modified())
        return true;
    // Under the lock LockForChange took.
    if (!WriteDataFile(m_store, m_holidays, m_path, m_password, m_settings.Backup(), m_err))
        return false;
    // The note is given once, for the save that creates the file.
    if (m_new) {
        m_err << u"note: created the data file "_s << m_path << u'\n';
        m_err.flush();
        m_new = false;
    }
    return true;
}

bool CliDocument::SaveTo(const QString& path, const PasswordKey& key)
{
    DataFileLock lock(path);
    // The lock lives only for this call, and the write runs only if it was taken.
    return LockDataFile(lock, m_lockWait, m_err)
           && WriteDataFile(m_store, m_holidays, path, key, m_settings.Backup(), m_err);
}

bool WriteDataFile(CalendarStore& store, const HolidayList& holidays, const QString& path, const PasswordKey& key,
                   bool backup, QTextStream& err)
{
    // Like the program's first save, which creates the data folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    int messageNumber = 0;
    if (SaveDataFile(store, holidays, path, true, key.KeyBytes(), key.KeyBits(), backup, error, &messageNumber))
        return true;
    ReportFileError(err, path, error, messageNumber);
    return false;
}
