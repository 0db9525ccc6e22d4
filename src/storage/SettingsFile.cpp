#include "storage/SettingsFile.h"

#include "storage/SaveFile.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSaveFile>
#include <QSettings>
#include <QSize>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Another writer holding the lock longer than this is taken to be stuck.
constexpr int kLockWaitMs = 10000;

bool IsPlainKeyCharacter(char16_t ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') || ch == u'_'
           || ch == u'-' || ch == u'.';
}

// A key or section name: "/" becomes "\", other characters beyond letters,
// digits and "_-." are written %XX (or %UXXXX beyond Latin-1).
void AppendEscapedKey(QByteArray& out, QStringView key)
{
    for (const QChar qch : key) {
        const char16_t ch = qch.unicode();
        if (ch == u'/') {
            out += '\\';
        } else if (IsPlainKeyCharacter(ch)) {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += kHexDigits[ch / 16];
            out += kHexDigits[ch % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHexDigits[(ch >> shift) & 0xF];
        }
    }
}

// A value as one text: numbers, truth values and texts as they read, a text
// starting with "@" with the "@" doubled, the rest in a marked form.
QString ValueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return u"@Invalid()"_s;
    case QMetaType::QByteArray:
        return u"@ByteArray("_s + QLatin1StringView(value.toByteArray()) + u')';
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Float:
    case QMetaType::Double: {
        QString text = value.toString();
        if (text.contains(QChar::Null))
            return u"@String("_s + text + u')';
        if (text.startsWith(u'@'))
            text.prepend(u'@');
        return text;
    }
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QString::asprintf("@Rect(%d %d %d %d)", r.x(), r.y(), r.width(), r.height());
    }
    case QMetaType::QSize: {
        const QSize s = value.toSize();
        return QString::asprintf("@Size(%d %d)", s.width(), s.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = value.toPoint();
        return QString::asprintf("@Point(%d %d)", p.x(), p.y());
    }
    default: {
        const bool dateTime = value.typeId() == QMetaType::QDateTime;
        QByteArray bytes;
        {
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            stream << value;
        }
        return (dateTime ? u"@DateTime("_s : u"@Variant("_s) + QLatin1StringView(bytes) + u')';
    }
    }
}

bool IsHexDigit(char16_t ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

// One value text: control characters, quotes and backslashes escaped, the
// text in UTF-8 (the bytes of a marked binary form as \x escapes), quoted
// when it holds a separator or starts or ends with a space.
void AppendEscapedText(QByteArray& out, const QString& text)
{
    const bool binary = text.startsWith(u"@ByteArray("_s) || text.startsWith(u"@Variant("_s)
                        || text.startsWith(u"@DateTime("_s);
    const qsizetype start = out.size();
    bool needsQuotes = false;
    // After \0 or \xNN a hex digit would be read as part of the escape.
    bool escapeNextIfHexDigit = false;
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        if (ch == u';' || ch == u',' || ch == u'=')
            needsQuotes = true;
        if (escapeNextIfHexDigit && IsHexDigit(ch)) {
            out += "\\x" + QByteArray::number(uint(ch), 16);
            continue;
        }
        escapeNextIfHexDigit = false;
        switch (ch) {
        case u'\0':
            out += "\\0";
            escapeNextIfHexDigit = true;
            break;
        case u'\a': out += "\\a"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        case u'\v': out += "\\v"; break;
        case u'"':
        case u'\\':
            out += '\\';
            out += char(ch);
            break;
        default:
            if (ch <= 0x1F || (ch >= 0x7F && binary)) {
                out += "\\x" + QByteArray::number(uint(ch), 16);
                escapeNextIfHexDigit = true;
            } else if (!binary) {
                const QByteArray encoded = toUtf8(QStringView(text).sliced(i, 1));
                out += encoded;
            } else {
                out += char(ch);
            }
        }
    }
    if (needsQuotes || (start < out.size() && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// A list (of other than one element) as its elements' texts separated by
// ", "; any other value as its one text.
void AppendValue(QByteArray& out, const QVariant& value)
{
    const int type = value.typeId();
    if (type == QMetaType::QStringList || (type == QMetaType::QVariantList && value.toList().size() != 1)) {
        const QVariantList items = value.toList();
        // An empty list reads back as one, an empty text would not.
        if (items.isEmpty()) {
            out += "@Invalid()";
            return;
        }
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i != 0)
                out += ", ";
            AppendEscapedText(out, ValueText(items[i]));
        }
        return;
    }
    AppendEscapedText(out, ValueText(value));
}

// QSettings reads its file again only when the size or the modification time
// (in milliseconds) changed: a rewrite of the same size within the same
// millisecond would go unseen. Every rewrite therefore gets a later time.
void MoveTimeForward(const QString& path, const QDateTime& before)
{
    if (!before.isValid() || QFileInfo(path).lastModified().toMSecsSinceEpoch() > before.toMSecsSinceEpoch())
        return;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        file.setFileTime(before.addMSecs(1), QFileDevice::FileModificationTime);
}

} // namespace

bool IsAddressableSettingsKey(const QString& key)
{
    return !key.isEmpty() && !key.startsWith(u'/') && !key.endsWith(u'/') && !key.contains(u"//"_s);
}

QByteArray SettingsFileText(const QVariantMap& values)
{
    // First-level group -> the rest of each key in it.
    QMap<QString, QVariantMap> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString& key = it.key();
        const qsizetype slash = key.indexOf(u'/');
        if (slash < 0)
            sections[QString()].insert(key, it.value());
        else
            sections[key.left(slash)].insert(key.mid(slash + 1), it.value());
    }
    QByteArray out;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        QByteArray name;
        AppendEscapedKey(name, section.key());
        if (name.isEmpty())
            name = "General";
        else if (name.compare("general", Qt::CaseInsensitive) == 0)
            name = "%General"; // a group of that name, not the keys outside groups
        if (section != sections.cbegin())
            out += '\n';
        out += '[' + name + "]\n";
        for (auto entry = section->cbegin(); entry != section->cend(); ++entry) {
            AppendEscapedKey(out, entry.key());
            out += '=';
            AppendValue(out, entry.value());
            out += '\n';
        }
    }
    return out;
}

bool WriteSettingsFile(const QString& path, const QVariantMap& changes)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    // QSettings takes this lock for its own writes of the file.
    QLockFile lock(path + u".lock"_s);
    if (!lock.tryLock(kLockWaitMs))
        return false;

    QSettings current(path, QSettings::IniFormat);
    // A file that is there but cannot be read would lose its values. (A
    // format error only says that lines were passed over.)
    if (current.status() == QSettings::AccessError)
        return false;
    QVariantMap values;
    for (const QString& key : current.allKeys()) {
        if (IsAddressableSettingsKey(key))
            values.insert(key, current.value(key));
    }
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        values.insert(it.key(), it.value());
    const QByteArray text = SettingsFileText(values);

    const QDateTime before = QFileInfo(path).exists() ? QFileInfo(path).lastModified() : QDateTime();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !CommitSaveFile(file))
        return false;
    MoveTimeForward(path, before);
    // Reads the new file into the values every QSettings of this file shares.
    current.sync();
    return true;
}
