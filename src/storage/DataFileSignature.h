#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What a data file looked like when this program last read or wrote it: the
// file's identity on disk (device, inode), its size and modification time,
// and a hash of its bytes. Another program's save replaces the file whole,
// which gives it a new identity; the bytes then tell a real change from a
// file that was only touched or written again unchanged.
class DataFileSignature
{
public:
    // No file seen (an untitled document): nothing ever differs from it.
    DataFileSignature() = default;

    // The file at path as it is now; one that is missing or cannot be read
    // gives a signature that says so.
    static DataFileSignature Of(const QString& path);

    bool IsKnown() const { return m_known; }
    bool Exists() const { return m_exists; }
    qint64 Size() const { return m_size; }
    const QByteArray& Hash() const { return m_hash; }

    // Whether the file at path still holds what this signature saw. The same
    // file untouched is answered from its metadata alone; otherwise the bytes
    // are hashed again. A missing file matches a missing one.
    bool Matches(const QString& path) const;

private:
    struct Stamp
    {
        bool exists = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = -1;
        qint64 mtimeNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const QString& path);
    // The SHA-256 of the file's bytes; empty when it cannot be read.
    static QByteArray HashOf(const QString& path);

    bool m_known = false;
    bool m_exists = false;
    Stamp m_stamp;
    qint64 m_size = -1;
    QByteArray m_hash;
};
