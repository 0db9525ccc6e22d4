#include "storage/FileWorkflow.h"

#include "model/CalendarStore.h"
#include "model/HolidayList.h"
#include "model/LanguageModule.h"
#include "model/LastTaskId.h"
#include "model/TextId.h"
#include "model/ViewState.h"
#include "storage/DataFile.h"
#include "storage/DesktopAssociation.h"
#include "storage/PasswordKey.h"
#include "storage/Planner.h"
#include "storage/RegistryKey.h"
#include "storage/Settings.h"
#include "storage/UserPrompts.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// Numbered texts.

const QString kProgId = u"VemrixData"_s;

using namespace std::chrono_literals;

QString WithSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

FileWorkflow::FileWorkflow(Planner& planner) : m_planner(planner) {}

bool FileWorkflow::ReadOnly() const
{
    return m_planner.readOnly;
}

QString FileWorkflow::ProgramFolder()
{
    return WithSlash(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString FileWorkflow::FolderPart(const QString& path)
{
    return path.left(path.lastIndexOf(u'/') + 1);
}

QString FileWorkflow::NamePart(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

bool FileWorkflow::IsProgramFolder(const QString& folder)
{
    return !folder.isEmpty() && QDir::cleanPath(folder) == QDir::cleanPath(ProgramFolder());
}

QString FileWorkflow::DataFilePath() const
{
    const Settings& settings = m_planner.settings;
    const QString name = settings.DataName().isEmpty() ? kDefaultDataName.toString() : settings.DataName();
    const QString folder = settings.DataDir().isEmpty() ? ProgramFolder() : settings.DataDir();
    return WithSlash(folder) + name;
}

QString FileWorkflow::PickerFolder() const
{
    const QString& folder = m_planner.settings.DataDir();
    return folder.isEmpty() ? ProgramFolder() : folder;
}

QString FileWorkflow::PickerName() const
{
    const QString& name = m_planner.settings.DataName();
    return name.isEmpty() ? kDefaultDataName.toString() : name;
}

void FileWorkflow::RememberLocation(const QString& path, bool emptyForProgramFolder)
{
    const QString folder = FolderPart(path);
    m_planner.settings.SetDataDir(emptyForProgramFolder && IsProgramFolder(folder) ? QString() : folder);
    m_planner.settings.SetDataName(NamePart(path));
    m_planner.settings.SaveFileLocation();
}

void FileWorkflow::ResetDocument()
{
    StartUntitled();
    if (m_listener)
        m_listener->DocumentReset();
}

void FileWorkflow::StartUntitled()
{
    // Also after a failed load, which may have left the tables partly filled.
    m_planner.view.ResetSelection();
    m_planner.holidays.Clear();
    m_planner.store.SetFilePath(QString());
    m_planner.store.ResetToDefaults();
    m_planner.password.SetPassword(QString());
    // An untitled document has no file to watch or to mark as open.
    TakeFile(DataFileSignature(), nullptr, false);
}

void FileWorkflow::TakeFile(const DataFileSignature& seen, std::unique_ptr<DataFileLock> marker, bool readOnly)
{
    m_signature = seen;
    m_openMarker = std::move(marker);
    m_planner.readOnly = readOnly;
}

bool FileWorkflow::ClaimOpenFile(const QString& path, std::unique_ptr<DataFileLock>& marker)
{
    if (!m_markOpenFile)
        return true;
    if (m_openMarker && m_openMarker->DataFilePath() == path) {
        marker = std::move(m_openMarker);
        return true;
    }
    auto lock = std::make_unique<DataFileLock>(path, DataFileLock::kOpenSuffix);
    // One try: a window that has the file open keeps it for its whole life,
    // and one that died is taken over at once.
    if (lock->Lock(0ms)) {
        marker = std::move(lock);
        return true;
    }
    // A folder where no marker can be made: nobody can tell, it opens as usual.
    return !lock->Held();
}

bool FileWorkflow::AskOpenReadOnly(const QString& path)
{
    return m_planner.prompts.ShowMessage(GetText(TextId::OpenReadOnlyQuestion).arg(NamePart(path)), QString(),
                                         UserPrompts::YesNo, UserPrompts::Question)
           == UserPrompts::Yes;
}

bool FileWorkflow::StartUp(const QString& commandLinePath)
{
    ResetDocument();
    m_declined = false;
    // The desktop passes a full path; one typed in a terminal is relative to
    // the folder it was typed in, which is not where the next start-up runs.
    const QString path = commandLinePath.isEmpty() ? DataFilePath() : QFileInfo(commandLinePath).absoluteFilePath();
    std::unique_ptr<DataFileLock> marker;
    bool readOnly = false;
    if (QFileInfo::exists(path) && !ClaimOpenFile(path, marker)) {
        if (!AskOpenReadOnly(path)) {
            // Not at all: the program leaves without a trace.
            m_declined = true;
            return false;
        }
        readOnly = true;
    }
    const bool loaded = OpenDataFile(path, false);
    if (loaded)
        TakeFile(m_lastRead, std::move(marker), readOnly);
    // A window that only looks at a file leaves the settings to the one
    // that has it open.
    if (!ReadOnly())
        RememberLocation(path, false);
    if (m_listener)
        m_listener->DocumentLoaded();
    return loaded;
}

bool FileWorkflow::OpenDataFile(const QString& path, bool reportMissing)
{
    m_planner.password.SetPassword(QString());
    if (!IsDataFile(path, reportMissing)) {
        StartUntitled();
        return false;
    }
    m_planner.store.SetFilePath(path);
    if (LoadAskingPassword(path, m_planner.store, m_planner.holidays, m_planner.view, m_planner.password)) {
        m_signature = m_lastRead;
        return true;
    }
    StartUntitled();
    return false;
}

bool FileWorkflow::IsDataFile(const QString& path, bool reportMissing)
{
    const QFileInfo file(path);
    if (file.exists() && !file.isDir())
        return true;
    if (reportMissing)
        m_planner.prompts.ShowMessage(GetText(TextId::FileMissing), GetText(TextId::Error), UserPrompts::OkOnly,
                                      UserPrompts::Error);
    return false;
}

bool FileWorkflow::LoadAskingPassword(const QString& path, CalendarStore& store, HolidayList& holidays,
                                      ViewState& view, PasswordKey& password)
{
    UserPrompts& prompts = m_planner.prompts;
    TextId prompt = TextId::EnterPassword;
    for (;;) {
        QString error;
        int number = 0;
        bool loaded = false;
        {
            WaitCursor wait(prompts);
            // Taken before reading: a change made while the file is read
            // then shows as one afterwards.
            m_lastRead = DataFileSignature::Of(path);
            loaded = LoadDataFile(store, holidays, view, path, password.KeyBytes(), password.KeyBits(), error,
                                  &number);
        }
        if (loaded)
            return true;
        // The system did not let the file be read: no password can change that.
        if (number == 0 && !error.isEmpty()) {
            ShowFileError(error);
            return false;
        }

        // Any other failure may be a password problem: a damaged file asks too.
        QString entered;
        if (!prompts.AskPassword(GetText(prompt), entered)) {
            // Why the file could not be read, then that it was not opened.
            const QString notOpened = GetText(TextId::FileNotOpened);
            prompts.ShowMessage(error.isEmpty() ? notOpened : error + u"\n\n"_s + notOpened,
                                GetText(TextId::Password), UserPrompts::OkOnly, UserPrompts::Information);
            return false;
        }
        // A password too long for any key cannot be the right one: the load
        // with the key in force fails and asks again.
        password.SetPassword(entered);
        prompt = TextId::PasswordWrongTryAgain;
    }
}

bool FileWorkflow::TryOpen(const QString& path, PasswordKey& password)
{
    password.SetPassword(QString());
    if (!IsDataFile(path, true))
        return false;
    CalendarStore store;
    HolidayList holidays;
    ViewState view;
    CalendarStore& document = m_planner.store;
    const QString documentPath = document.FilePath();
    const bool documentUntitled = document.Untitled();
    // The password dialog names the file it is asked for; the loader moves
    // the task counter, which belongs to the calendar still open.
    document.SetFilePath(path);
    const quint32 lastTaskId = LastTaskId::Value();
    const bool loaded = LoadAskingPassword(path, store, holidays, view, password);
    LastTaskId::Set(lastTaskId);
    document.SetFilePath(documentPath);
    document.SetUntitled(documentUntitled);
    return loaded;
}

bool FileWorkflow::QuerySave(bool ask)
{
    CalendarStore& store = m_planner.store;
    if (!store.Modified())
        return true;
    if (!store.Untitled())
        return SaveCurrent();
    if (!ask)
        return true;
    switch (m_planner.prompts.ShowMessage(GetText(TextId::SaveUntitledQuestion), QString(), UserPrompts::YesNoCancel,
                                          UserPrompts::Question)) {
    case UserPrompts::Yes:
        return SaveAs();
    case UserPrompts::No:
        return true;
    default:
        return false;
    }
}

void FileWorkflow::ShowFileError(const QString& error)
{
    m_planner.prompts.ShowMessage(error, GetText(TextId::Error), UserPrompts::OkOnly, UserPrompts::Error);
}

bool FileWorkflow::WriteDocument(const QString& path, bool force, bool guard)
{
    // A calendar open read-only is never written, whoever asks.
    if (ReadOnly())
        return false;
    // What the file may hold for this save to replace it: what was loaded or
    // saved here, or the other program's version the user chose to overwrite.
    DataFileSignature replaceable = m_signature;
    QString error;
    bool saved = false;
    for (;;) {
        DataFileSignature theirs;
        {
            WaitCursor wait(m_planner.prompts);
            // The program's own folder does not exist before the first save; a
            // folder that cannot be made fails the save below with its message.
            QDir().mkpath(QFileInfo(path).absolutePath());
            // The command-line tool may be changing the same file: wait for it
            // rather than write over what it saves. A lock file that cannot be
            // made (a folder without write access) leaves the save to fail or
            // succeed on its own, with its own message.
            DataFileLock lock(path);
            if (!lock.Lock(m_lockWait) && lock.Held()) {
                error = GetText(TextId::FileLocked);
                break;
            }
            // A file that is gone loses nothing when it is written again.
            if (!guard || replaceable.Matches(path) || !QFileInfo::exists(path)) {
                saved = SaveDataFile(m_planner.store, m_planner.holidays, path, force, m_planner.password.KeyBytes(),
                                     m_planner.password.KeyBits(), m_planner.settings.Backup(), error);
                // Read back under the lock: the watcher's news of this save
                // is then no news.
                if (saved)
                    m_signature = DataFileSignature::Of(path);
                break;
            }
            theirs = DataFileSignature::Of(path);
        }
        // Asked without the lock: the other program may go on meanwhile, and
        // a further change is asked about again.
        switch (AskChangedOnDisk(path)) {
        case Answer::Reload:
            if (Reload(error))
                return true;
            ShowFileError(error);
            return false;
        case Answer::KeepMine:
            replaceable = theirs;
            continue;
        case Answer::SaveAs:
            return SaveAs();
        case Answer::Cancel:
            m_saveCancelled = true;
            return false;
        }
    }
    if (!saved)
        ShowFileError(error);
    return saved;
}

FileWorkflow::Answer FileWorkflow::AskChangedOnDisk(const QString& path)
{
    const QStringList choices{GetText(TextId::ChoiceReload), GetText(TextId::ChoiceKeepMine),
                              GetText(TextId::ChoiceSaveMineAs), GetText(TextId::ChoiceCancel)};
    const int chosen = m_planner.prompts.AskChoice(GetText(TextId::ChangedOnDiskQuestion).arg(NamePart(path)),
                                                   GetText(TextId::ChangedOnDiskCaption), choices,
                                                   UserPrompts::Warning);
    switch (chosen) {
    case 0:
        return Answer::Reload;
    case 1:
        return Answer::KeepMine;
    case 2:
        return Answer::SaveAs;
    default:
        return Answer::Cancel;
    }
}

FileWorkflow::DiskState FileWorkflow::CheckDisk() const
{
    const CalendarStore& store = m_planner.store;
    if (store.Untitled() || store.FilePath().isEmpty() || m_signature.Matches(store.FilePath()))
        return DiskState::Same;
    return QFileInfo::exists(store.FilePath()) ? DiskState::Changed : DiskState::Missing;
}

bool FileWorkflow::Reload(QString& error)
{
    CalendarStore& store = m_planner.store;
    if (store.Untitled() || store.FilePath().isEmpty())
        return false;
    const QString path = store.FilePath();
    const PasswordKey& key = m_planner.password;
    UserPrompts& prompts = m_planner.prompts;
    {
        // Tried on scratch objects first: a file that no longer opens with
        // this password (or at all) leaves the calendar shown as it is.
        CalendarStore scratch;
        HolidayList holidays;
        ViewState view;
        const quint32 lastTaskId = LastTaskId::Value();
        WaitCursor wait(prompts);
        const bool opens = LoadDataFile(scratch, holidays, view, path, key.KeyBytes(), key.KeyBits(), error);
        LastTaskId::Set(lastTaskId);
        if (!opens)
            return false;
    }
    ViewState& view = m_planner.view;
    const PackedDate date = view.SelectedDate;
    const TaskRecord* selected = view.SelectedTask >= 0 && view.SelectedTask < store.TaskCount()
                                     ? store.GetTask(view.SelectedTask)
                                     : nullptr;
    const quint32 selectedId = selected ? selected->Id : 0;
    std::unique_ptr<DataFileLock> marker = std::move(m_openMarker);
    const bool readOnly = ReadOnly();
    bool loaded = false;
    DataFileSignature seen;
    {
        WaitCursor wait(prompts);
        seen = DataFileSignature::Of(path);
        loaded = LoadDataFile(store, m_planner.holidays, view, path, key.KeyBytes(), key.KeyBits(), error);
    }
    if (!loaded) {
        // It changed again, into something this password does not open: the
        // usual way, with the prompts.
        ResetDocument();
        if (OpenDataFile(path, true))
            TakeFile(m_lastRead, std::move(marker), readOnly);
        if (m_listener)
            m_listener->DocumentLoaded();
        return false;
    }
    TakeFile(seen, std::move(marker), readOnly);
    view.SelectedDate = date;
    view.SelectedTask = -1;
    for (int index = 0; selectedId != 0 && index < store.TaskCount(); ++index) {
        const TaskRecord* task = store.GetTask(index);
        if (task && task->Id == selectedId) {
            view.SelectedTask = index;
            break;
        }
    }
    if (m_listener)
        m_listener->DocumentReloaded();
    return true;
}

bool FileWorkflow::SaveCurrent()
{
    m_saveCancelled = false;
    CalendarStore& store = m_planner.store;
    if (!store.Modified())
        return true;
    // Read-only: the only changes are the view's filters, which go with the
    // window.
    if (ReadOnly())
        return true;
    if (store.Untitled())
        return SaveAs();
    return WriteDocument(store.FilePath(), false, true);
}

bool FileWorkflow::SaveAs()
{
    // A calendar open read-only is written nowhere.
    if (ReadOnly())
        return false;
    UserPrompts& prompts = m_planner.prompts;
    QString full;
    if (!prompts.PickFile(UserPrompts::FileKind::Data, true, PickerFolder(), PickerName(), full))
        return false;
    if (NamePart(full).isEmpty())
        return false;
    if (QFileInfo::exists(full)
        && prompts.ShowMessage(GetText(TextId::ReplaceFileQuestion), GetText(TextId::SaveAs), UserPrompts::YesNo,
                               UserPrompts::Warning)
               != UserPrompts::Yes)
        return false;

    CalendarStore& store = m_planner.store;
    Settings& settings = m_planner.settings;
    const QString oldPath = store.FilePath();
    const bool oldUntitled = store.Untitled();
    const QString oldDir = settings.DataDir();
    const QString oldName = settings.DataName();

    std::unique_ptr<DataFileLock> marker;
    // A file another window has open is still written when the user said so
    // (220): that window then hears of the change. This one marks it only
    // when it can.
    ClaimOpenFile(full, marker);
    const DataFileSignature oldSignature = m_signature;
    store.SetFilePath(full);
    RememberLocation(full, true);
    if (!WriteDocument(full, true, false)) {
        // A document and a data file location pointing at a file that was
        // never written would silently start the next session empty (and
        // save there on leaving): keep the old ones.
        store.SetFilePath(oldPath);
        store.SetUntitled(oldUntitled);
        settings.SetDataDir(oldDir);
        settings.SetDataName(oldName);
        settings.SaveFileLocation();
        m_signature = oldSignature;
        // Saved as itself and failed: it is still the file open here.
        if (marker && marker->DataFilePath() == oldPath)
            m_openMarker = std::move(marker);
        return false;
    }
    TakeFile(m_signature, std::move(marker), false);
    prompts.ShowMessage(GetText(TextId::CalendarSaved), GetText(TextId::CalendarSavedCaption), UserPrompts::OkOnly,
                        UserPrompts::Information);
    return true;
}

bool FileWorkflow::AskAcceptedPassword(const QString& prompt)
{
    for (;;) {
        QString entered;
        if (!m_planner.prompts.AskPassword(prompt, entered))
            return false;
        // The key holds at most 16 characters; a longer entry is asked again
        // rather than leaving the file unprotected behind the user's back.
        if (m_planner.password.SetPassword(entered))
            return true;
    }
}

bool FileWorkflow::ChangePassword()
{
    UserPrompts& prompts = m_planner.prompts;
    PasswordKey& password = m_planner.password;
    if (!password.MatchesPassword(QString())) {
        QString current;
        if (!prompts.AskPassword(GetText(TextId::EnterCurrentPassword), current))
            return false;
        if (!password.MatchesPassword(current)) {
            prompts.ShowMessage(GetText(TextId::PasswordWrong), GetText(TextId::Password), UserPrompts::OkOnly,
                                UserPrompts::Information);
            return false;
        }
    }
    for (;;) {
        QString entered;
        if (!prompts.AskNewPassword(entered))
            return false;
        if (password.SetPassword(entered))
            break;
    }
    m_planner.store.SetModified(true);
    return true;
}

bool FileWorkflow::NewFile()
{
    if (!QuerySave(true))
        return false;
    ResetDocument();
    if (!AskAcceptedPassword(GetText(TextId::NewFilePassword)))
        m_planner.password.SetPassword(QString());
    if (m_listener)
        m_listener->DocumentLoaded();
    return true;
}

bool FileWorkflow::OpenFile()
{
    if (!QuerySave(true))
        return false;
    QString chosen;
    if (!m_planner.prompts.PickFile(UserPrompts::FileKind::Data, false, PickerFolder(), PickerName(), chosen))
        return false;
    std::unique_ptr<DataFileLock> marker;
    bool readOnly = false;
    if (QFileInfo::exists(chosen) && !ClaimOpenFile(chosen, marker)) {
        if (!AskOpenReadOnly(chosen))
            return false;
        readOnly = true;
    }
    // The calendar in place goes only for a file that opens: a missing,
    // unreadable or damaged one, or a cancelled password, leave it as it is.
    PasswordKey key;
    if (!TryOpen(chosen, key))
        return false;
    ResetDocument();
    // A window that only looks at a file does not make it the one to open
    // next time.
    if (!readOnly)
        RememberLocation(chosen, true);
    const QString path = readOnly ? chosen : DataFilePath();
    bool loaded = false;
    {
        m_planner.password = key;
        m_planner.store.SetFilePath(path);
        QString error;
        WaitCursor wait(m_planner.prompts);
        m_lastRead = DataFileSignature::Of(path);
        loaded = LoadDataFile(m_planner.store, m_planner.holidays, m_planner.view, path, key.KeyBytes(),
                              key.KeyBits(), error);
    }
    // The file changed since it was tried: open it the usual way.
    if (!loaded)
        loaded = OpenDataFile(path, true);
    if (loaded)
        TakeFile(m_lastRead, std::move(marker), readOnly);
    if (m_listener)
        m_listener->DocumentLoaded();
    return loaded;
}

bool FileWorkflow::Save()
{
    const bool saved = SaveCurrent();
    SaveSettings();
    return saved;
}

void FileWorkflow::SaveOnExit()
{
    if (ReadOnly())
        return;
    if (m_planner.store.Modified() && !m_planner.store.Untitled())
        SaveCurrent();
    SaveSettings();
}

bool FileWorkflow::SaveSettings()
{
    // The window that has the file open keeps the settings.
    if (ReadOnly())
        return true;
    bool saved = false;
    {
        WaitCursor wait(m_planner.prompts);
        saved = m_planner.settings.SaveSettings(m_planner.view);
    }
    if (!saved)
        m_planner.prompts.ShowMessage(GetText(TextId::SettingsNotSaved), GetText(TextId::Error), UserPrompts::OkOnly,
                                      UserPrompts::Error);
    return saved;
}

bool FileWorkflow::RestoreFileAssociation(const QString& exePath, const QByteArray& appIconSvg,
                                          const QByteArray& fileIconSvg)
{
    const QString exe = u'"' + exePath + u'"';
    const auto write = [](const QString& key, const QString& value) {
        RegistryKey entry(RegistryKey::HKEY_CLASSES_ROOT, key);
        return entry.Open(true) && entry.WriteText(QString(), value);
    };
    // The type and its class name come first: without them nothing else means anything.
    if (!write(u".vrx"_s, kProgId) || !write(kProgId, u"Vemrix Data File"_s))
        return false;
    bool ok = write(kProgId + u"\\DefaultIcon"_s, exe + u", 1"_s);
    ok = write(kProgId + u"\\Shell"_s, u"Open"_s) && ok;
    ok = write(kProgId + u"\\Shell\\Open\\Command"_s, exe + u" %1"_s) && ok;
    return DesktopAssociation::Install(exePath, appIconSvg, fileIconSvg) && ok;
}
