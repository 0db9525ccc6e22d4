/*
 * Records what a data file looked like on disk (device, inode, size, modification time in
 * nanoseconds) together with the SHA-256 of its bytes, and later tells whether the file still
 * holds those bytes. Of takes a stamp, hashes the file, then stamps it again, so a stamp is only
 * kept when nothing changed during the read. Matches trusts an equal stamp outright, rejects a
 * different size at once, and otherwise hashes the file again.
 */
#include "storage/DataFileSignature.h"

#include <QFile>

#include <openssl/evp.h>

#include <sys/stat.h>

DataFileSignature::Stamp DataFileSignature::StampOf(const QString& path)
{
    Stamp stamp;
    struct stat info{};
    // A failed stat or anything that is not a regular file, such as a folder, leaves exists false,
    // so it counts as missing.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return stamp;
    stamp.exists = true;
    stamp.device = quint64(info.st_dev);
    stamp.inode = quint64(info.st_ino);
    stamp.size = qint64(info.st_size);
    // Whole nanoseconds: 5 seconds and 250 nanoseconds give 5000000250.
    stamp.mtimeNs = qint64(info.st_mtim.tv_sec) * 1000000000 + qint64(info.st_mtim.tv_nsec);
    return stamp;
}

QByteArray DataFileSignature::HashOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray hash(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    const qint64 size = file.size();
    // Mapped, a large calendar is hashed without a copy of it.
    if (const uchar* bytes = size > 0 ? file.map(0, size) : nullptr) {
        const bool ok = EVP_Digest(bytes, size_t(size), reinterpret_cast<unsigned char*>(hash.data()), &length,
                                   EVP_sha256(), nullptr) == 1;
        file.unmap(const_cast<uchar*>(bytes));
        if (!ok)
            return {};
    } else {
        // An empty file, or one that cannot be mapped, is read whole instead; a read error gives
        // the empty hash.
        const QByteArray all = file.readAll();
        if (file.error() != QFileDevice::NoError
            || EVP_Digest(all.constData(), size_t(all.size()), reinterpret_cast<unsigned char*>(hash.data()),
                          &length, EVP_sha256(), nullptr) != 1)
            return {};
    }
    // Trims the buffer to the digest length, which is 32 bytes for SHA-256.
    hash.resize(int(length));
    return hash;
}

DataFileSignature DataFileSignature::Of(const QString& path)
{
    DataFileSignature signature;
    signature.m_known = true;
    signature.m_stamp = StampOf(path);
    signature.m_exists = signature.m_stamp.exists;
    if (!signature.m_exists)
        return signature;
    signature.m_hash = HashOf(path);
    // Read as it changed: the stamp belongs to other bytes, so the quick
    // test must never vouch for this signature.
    if (StampOf(path) != signature.m_stamp)
        signature.m_stamp = Stamp{true, 0, 0, -1, 0};
    // The reset stamp carries size -1, so m_size is -1 and Matches skips its size test and always
    // hashes.
    signature.m_size = signature.m_stamp.size >= 0 ? signature.m_stamp.size : -1;
    return signature;
}

bool DataFileSignature::Matches(const QString& path) const
{
    // A default signature (an untitled document) matches any file.
    if (!m_known)
        return true;
    const Stamp now = StampOf(path);
    if (!now.exists || !m_exists)
        return now.exists == m_exists;
    if (now == m_stamp)
        return true;
    // A different size proves different bytes without reading them.
    if (m_size >= 0 && now.size != m_size)
        return false;
    const QByteArray hash = HashOf(path);
    // A file that cannot be read now never matches, even when the stored hash is empty too.
    return !hash.isEmpty() && hash == m_hash;
}
