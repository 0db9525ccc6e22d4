// A damaged settings file saved again: the input becomes the settings store's
// file, the settings are loaded and saved with every value written, and the
// file the program wrote must read back as meant: every value the save does
// not write as QSettings read it before, and a second load and save giving
// the same bytes.

#include "FuzzSupport.h"

#include "model/ViewState.h"
#include "storage/Settings.h"
#include "storage/SettingsFile.h"

#include <QFile>
#include <QSet>
#include <QSettings>

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        FuzzFail("the settings file could not be read", path);
    return file.readAll();
}

// Loads the settings from the file and saves all of them back.
void LoadAndSaveEverything()
{
    Settings settings(true);
    ViewState view;
    settings.LoadSettings(view);
    settings.MarkSettingsChanged();
    FUZZ_CHECK(settings.SaveSettings(view));
    FUZZ_CHECK(settings.SaveFileLocation());
}

// The keys a save writes: those of an empty store saved once.
QSet<QString> WrittenKeys(const QString& path)
{
    QFile::remove(path);
    LoadAndSaveEverything();
    QSettings saved(path, QSettings::IniFormat);
    const QStringList keys = saved.allKeys();
    QFile::remove(path);
    return QSet<QString>(keys.begin(), keys.end());
}

// Whether a value read back is the one written, for the values every reader
// takes back as they were: texts without a lone half of a surrogate pair
// (UTF-8 has no form for one), lists of them (a list holding a text with a
// NUL comes back as a list of variants, with the same texts) and bytes.
// Other values (read from @Variant forms) are not compared.
bool SameWhereItMatters(const QVariant& before, const QVariant& after)
{
    const auto wholeText = [](const QString& text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            else if (text[i].isSurrogate())
                return false;
        }
        return true;
    };
    switch (before.typeId()) {
    case QMetaType::QByteArray:
        return after.typeId() == QMetaType::QByteArray && after.toByteArray() == before.toByteArray();
    case QMetaType::QString:
        return !wholeText(before.toString()) || after.toString() == before.toString();
    case QMetaType::QStringList:
        for (const QString& text : before.toStringList()) {
            if (!wholeText(text))
                return true;
        }
        return after.toStringList() == before.toStringList();
    default:
        return true;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    InitFuzzEnvironment(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The keys a save writes, found (in an empty store) before the first input.
    static const QSet<QString> written = WrittenKeys(PutSettingsFile(nullptr, 0));
    const QString path = PutSettingsFile(data, size);
    QVariantMap before;
    {
        QSettings read(path, QSettings::IniFormat);
        // Keys QSettings cannot read are not kept either.
        for (const QString& key : read.allKeys()) {
            if (IsAddressableSettingsKey(key))
                before.insert(key, read.value(key));
        }
    }

    LoadAndSaveEverything();
    const QByteArray first = FileBytes(path);
    {
        QSettings after(path, QSettings::IniFormat);
        FUZZ_CHECK(after.status() == QSettings::NoError);
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (written.contains(it.key()))
                continue;
            if (!after.contains(it.key()))
                FuzzFail("a value the save does not write is gone", it.key());
            if (!SameWhereItMatters(it.value(), after.value(it.key())))
                FuzzFail("a value the save does not write changed", it.key());
        }
        for (const QString& key : written)
            FUZZ_CHECK(after.contains(key));
    }

    LoadAndSaveEverything();
    if (FileBytes(path) != first)
        FuzzFail("saving what was saved gives another file", QString::fromUtf8(first));
    return 0;
}
