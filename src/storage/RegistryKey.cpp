/*
 * Maps registry-style keys onto QSettings stores and converts numbers between registry shapes and
 * what the store holds. Locate turns a root and a "\"-separated subkey into an organisation,
 * application and group, and OpenStore opens that group from QSettings. Writes collect in
 * m_pending, keyed by their full group path, until Flush hands them to WriteSettingsFile and
 * resyncs the store. Reads look in m_pending first, so an open key sees its own unwritten values.
 * Each value call on a closed key opens it through BeginValue and closes it again afterwards.
 */
#include "storage/RegistryKey.h"

#include "storage/SettingsFile.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <QtEndian>

#include <limits>
#include <optional>
#include <utility>

namespace {

struct StoreAddress
{
    QString organisation;
    QString application;
    QString group;
};

// Example: "Software\A\B\Settings\Font" under HKEY_CURRENT_USER gives organisation "A",
// application "B" and group "Settings/Font". Empty parts from doubled or trailing "\" are dropped.
RegistryKey::Error Locate(RegistryKey::Root root, const QString& subKey, StoreAddress& address)
{
    const QStringList parts = subKey.split(u'\\', Qt::SkipEmptyParts);
    // The store separates groups with "/", so a key name holding one cannot be addressed.
    for (const QString& part : parts) {
        if (part.contains(u'/'))
            return RegistryKey::InvalidPath;
    }
    switch (root) {
    case RegistryKey::HKEY_CURRENT_USER:
        // At least "Software" plus an organisation and an application are needed; the match on
        // "Software" ignores case.
        if (parts.size() < 3 || parts.at(0).compare(u"Software", Qt::CaseInsensitive) != 0)
            return RegistryKey::InvalidPath;
        address = {parts.at(1), parts.at(2), parts.mid(3).join(u'/')};
        return RegistryKey::NoError;
    case RegistryKey::HKEY_CLASSES_ROOT:
        // An empty path gives an empty group, which is the store's top level.
        address = {QStringLiteral("Corvane Software"), QStringLiteral("Orbelin Planner Classes"),
                   parts.join(u'/')};
        return RegistryKey::NoError;
    case RegistryKey::HKEY_LOCAL_MACHINE:
    case RegistryKey::HKEY_USERS:
        return RegistryKey::RootUnavailable;
    }
    // Reached only for a Root value outside the four enumerators.
    return RegistryKey::InvalidRoot;
}

// The store's key for a value name; empty when the name cannot be stored.
QString StoreKeyOf(const QString& name)
{
    // The unnamed value and a value actually named "Default" are the same entry.
    if (name.isEmpty())
        return QStringLiteral("Default");
    // A "/" would split the name into groups, so such names come back empty and BeginValue refuses
    // them with InvalidPath.
    if (name.contains(u'/') || name.contains(u'\\'))
        return QString();
    return name;
}

bool GroupHasContent(QSettings& store)
{
    return !store.childKeys().isEmpty() || !store.childGroups().isEmpty();
}

// A number as its plain signed decimal ("-1", "16744576"), so the file reads
// and edits as an ordinary INI file.
QVariant NumberValue(quint32 value)
{
    // The bits are kept and read as signed: 0xFFFFFFFF is stored as -1, and FromWideInteger maps
    // -1 back to 0xFFFFFFFF.
    return QVariant(qint32(value));
}

std::optional<quint32> FromWideInteger(qint64 value)
{
    // Accepts -2147483648 through 4294967295. A negative value wraps to its 32-bit pattern, so -1
    // becomes 0xFFFFFFFF.
    if (value < std::numeric_limits<qint32>::min() || value > qint64(std::numeric_limits<quint32>::max()))
        return std::nullopt;
    return quint32(value);
}

std::optional<quint32> ParseNumberText(const QString& raw)
{
    const QString text = raw.trimmed();
    bool ok = false;
    qint64 value = 0;
    // "0x" text is read as unsigned hex capped at 32 bits, and anything else as signed decimal.
    // Both "-1" and "4294967295" give 0xFFFFFFFF, while "4294967296" is refused.
    if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        const quint64 hex = text.mid(2).toULongLong(&ok, 16);
        ok = ok && hex <= std::numeric_limits<quint32>::max();
        value = qint64(hex);
    } else {
        value = text.toLongLong(&ok, 10);
    }
    if (!ok)
        return std::nullopt;
    return FromWideInteger(value);
}

// The 4-byte binary form, an integer of any width that fits 32 bits, or the
// text of one; every other value is refused.
std::optional<quint32> DecodeNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // Only exactly four bytes are accepted, read little-endian: 01 00 00 00 gives 1.
        if (bytes.size() != 4)
            return std::nullopt;
        return qFromLittleEndian<quint32>(bytes.constData());
    }
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
        return FromWideInteger(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar: {
        const quint64 wide = value.toULongLong();
        if (wide > std::numeric_limits<quint32>::max())
            return std::nullopt;
        return quint32(wide);
    }
    case QMetaType::QString:
        return ParseNumberText(value.toString());
    default:
        return std::nullopt;
    }
}

} // namespace

RegistryKey::RegistryKey(Root root, const QString& subKey, quint32 access)
    : m_root(root)
    , m_subKey(subKey)
    , m_access(access)
{
}

RegistryKey::~RegistryKey()
{
    Close();
}

void RegistryKey::SetSubKey(const QString& subKey)
{
    Close();
    m_subKey = subKey;
}

bool RegistryKey::Fail(Error error)
{
    m_lastError = error;
    return false;
}

bool RegistryKey::OpenStore(bool create, quint32 needed)
{
    // Every bit of needed must be in the mask. A plain Open passes 0, so it passes whatever the
    // mask holds.
    if ((m_access & needed) != needed)
        return Fail(AccessDenied);
    StoreAddress address;
    const Error located = Locate(m_root, m_subKey, address);
    if (located != NoError)
        return Fail(located);

    // The store only ever reads: writes go to its file through WriteSettingsFile.
    auto store = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             address.organisation, address.application);
    // The group is entered before the checks, so GroupHasContent and later reads see only this
    // key.
    if (!address.group.isEmpty())
        store->beginGroup(address.group);
    // Creating needs only a writable store, and the group may still be empty. A plain open needs
    // the group to have content.
    if (create) {
        if (!store->isWritable())
            return Fail(AccessDenied);
    } else if (!GroupHasContent(*store)) {
        return Fail(KeyNotFound);
    }
    // The members change only on success, so a failed open leaves the key closed.
    m_store = std::move(store);
    m_group = address.group;
    m_lastError = NoError;
    return true;
}

bool RegistryKey::Open(bool create)
{
    Close();
    return OpenStore(create, create ? quint32(KeyWrite) : 0u);
}

void RegistryKey::Close()
{
    // Flushing before the release gets pending writes into the file. A failure there shows only in
    // LastError.
    Flush();
    m_store.reset();
    m_group.clear();
}

bool RegistryKey::Flush()
{
    if (!m_store || m_pending.isEmpty())
        return true;
    // A failed write is not tried again: the file keeps its old values, and
    // so do reads on this key.
    const QVariantMap changes = std::exchange(m_pending, QVariantMap());
    if (!WriteSettingsFile(m_store->fileName(), changes))
        return Fail(WriteFailed);
    // sync makes QSettings reread the rewritten file, so later reads through m_store see the new
    // values.
    m_store->sync();
    return true;
}

QString RegistryKey::StorePath(const QString& storeKey) const
{
    // Pending entries carry the whole path because WriteSettingsFile writes the whole file. Reads
    // through m_store use the bare key, since the store is already inside the group.
    return m_group.isEmpty() ? storeKey : m_group + u'/' + storeKey;
}

bool RegistryKey::Exists()
{
    // Pending writes alone are enough to make an open key count as existing.
    if (m_store)
        return GroupHasContent(*m_store) || !m_pending.isEmpty();
    // A closed key is probed with a plain open and closed again.
    if (!Open(false))
        return false;
    Close();
    return true;
}

bool RegistryKey::BeginValue(const QString& name, Access needed, QString& storeKey, bool& wasOpen)
{
    // This tests for any bit of needed; each Access passed here is a single bit.
    if (!(m_access & needed))
        return Fail(AccessDenied);
    storeKey = StoreKeyOf(name);
    if (storeKey.isEmpty())
        return Fail(InvalidPath);
    wasOpen = IsOpen();
    // A read on a missing key fails with KeyNotFound, while a write creates the key.
    return wasOpen || Open(needed == KeyWrite);
}

bool RegistryKey::ReadRaw(const QString& name, QVariant& value)
{
    QString storeKey;
    bool wasOpen = false;
    if (!BeginValue(name, KeyRead, storeKey, wasOpen))
        return false;
    // An open key sees its own writes before they reach the file.
    const auto pending = m_pending.constFind(StorePath(storeKey));
    const bool found = pending != m_pending.cend() || m_store->contains(storeKey);
    if (pending != m_pending.cend())
        value = *pending;
    else if (found)
        value = m_store->value(storeKey);
    if (!wasOpen)
        Close();
    if (!found)
        return Fail(ValueNotFound);
    m_lastError = NoError;
    return true;
}

bool RegistryKey::WriteRaw(const QString& name, const QVariant& value)
{
    QString storeKey;
    bool wasOpen = false;
    if (!BeginValue(name, KeyWrite, storeKey, wasOpen))
        return false;
    m_pending.insert(StorePath(storeKey), value);
    // A key opened only for this write is closed again, which writes it
    // anyway, so the no-flush flag cannot save anything there.
    const bool written = (m_noFlush && wasOpen) ? true : Flush();
    if (!wasOpen)
        Close();
    if (written)
        m_lastError = NoError;
    return written;
}

quint32 RegistryKey::ReadNumber(const QString& name, quint32 defaultValue)
{
    QVariant raw;
    if (!ReadRaw(name, raw))
        return defaultValue;
    const std::optional<quint32> number = DecodeNumber(raw);
    if (!number) {
        // The value exists but is not a number: LastError is InvalidValue and the default is
        // returned.
        Fail(InvalidValue);
        return defaultValue;
    }
    return *number;
}

bool RegistryKey::ReadOfType(const QString& name, int type, QVariant& value)
{
    if (!ReadRaw(name, value))
        return false;
    // The variant's type must match exactly, so a value the store reads back as another type is
    // refused with InvalidValue.
    if (value.typeId() != type)
        return Fail(InvalidValue);
    return true;
}

QString RegistryKey::ReadText(const QString& name, const QString& defaultValue)
{
    QVariant raw;
    if (!ReadOfType(name, QMetaType::QString, raw))
        return defaultValue;
    QString text = raw.toString();
    // A text of 254 characters passes; 255 or more gives the default with TextTooLong.
    if (text.size() > kMaxTextLength) {
        Fail(TextTooLong);
        return defaultValue;
    }
    return text;
}

QByteArray RegistryKey::ReadBytes(const QString& name, const QByteArray& defaultValue)
{
    QVariant raw;
    return ReadOfType(name, QMetaType::QByteArray, raw) ? raw.toByteArray() : defaultValue;
}

bool RegistryKey::WriteBytes(const QString& name, const QByteArray& bytes)
{
    return WriteRaw(name, bytes);
}

bool RegistryKey::WriteNumber(const QString& name, quint32 value)
{
    return WriteRaw(name, NumberValue(value));
}

bool RegistryKey::WriteText(const QString& name, const QString& text)
{
    // This uses the same limit as ReadText, so any text written here can be read back.
    if (text.size() > kMaxTextLength)
        return Fail(TextTooLong);
    return WriteRaw(name, text);
}
