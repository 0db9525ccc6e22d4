/*
 * Exercises CCryptMemFile, which builds a payload in memory and stores it behind a four-byte
 * header. The payload is either plain or enciphered in 16-byte blocks after a 32-byte verifier,
 * padded with verifier bytes, and it is read back the same way. Writing follows a fixed order:
 * Open, payload, WriteHeader, one flush, then Commit, and the target file only changes on Commit.
 * The fixture's Save and Load helpers wrap that order, while the tests check byte layouts, header
 * verdicts, length and password checks, word and string encoding, and the refusal of calls made
 * out of mode or order. A static write limit and a notice handler are process-wide state that the
 * tests set and put back.
 */
#include "storage/BlockCipher.h"
#include "storage/CCryptMemFile.h"
#include "storage/PasswordKey.h"
#include "storage/UserNotice.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Expected verifier: the tests compare the first 32 deciphered bytes with it, and the padding with
// its first bytes, for example 12 of them after a 100-byte payload.
const QByteArray kVerifier(CCryptMemFile::kVerifier);

// Deterministic filler where byte i is (i * 7 + 3) mod 256, so it starts 3, 10, 17. Because 7 is
// odd, any 256 consecutive bytes hold every value once, which makes cut-off or shifted data
// visible.
QByteArray Pattern(qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + 3) & 0xFF);
    return bytes;
}

// EXPECT_TRUE rather than ASSERT lets this value-returning helper report a refused password and
// still hand back the key.
PasswordKey KeyFor(const QString& password)
{
    PasswordKey key;
    EXPECT_TRUE(key.SetPassword(password));
    return key;
}

class CryptMemFileTest : public ::testing::Test
{
protected:
    // The write limit is static, so it is also reset here. An ASSERT that leaves a test early
    // skips the test's own reset, and the limit would otherwise cut the writes of every later
    // test.
    void TearDown() override { CCryptMemFile::SetWriteLimitForTesting(-1); }

    QString PathOf(const QString& name) const { return m_dir.filePath(name); }

    // The data file's way of saving: open, payload, header, flush, commit.
    // Without a key the file is plain.
    static bool Save(const QString& path, const QByteArray& payload, const PasswordKey* key = nullptr)
    {
        CCryptMemFile file;
        QString error;
        if (!file.Open(path, CCryptMemFile::Write, error))
            return false;
        file.SetPayload(payload);
        // A key only enciphers when it has bits; a null key, or one with zero key bits, gives a
        // plain header.
        const bool enciphered = key && key->KeyBits() != 0;
        if (!file.WriteHeader(enciphered))
            return false;
        // The flush kind matches the header just written. Any failure skips Commit, so the
        // CCryptMemFile goes out of scope uncommitted.
        const bool flushed = enciphered ? file.FlushEnciphered(key->KeyBytes(), key->KeyBits()) == CCryptMemFile::CipherDone
                                        : file.FlushPlain();
        return flushed && file.Commit();
    }

    // Opens for reading and loads the payload; the load's result comes back.
    static int Load(CCryptMemFile& file, const QString& path, const PasswordKey* key = nullptr)
    {
        QString error;
        // An open failure maps to -100, and a header verdict other than plain or enciphered maps
        // to -100 plus that verdict.
        if (!file.Open(path, CCryptMemFile::Read, error))
            return -100;
        const int verdict = file.ReadHeader();
        // A plain load is translated to CipherDone or CipherRefused, so plain and enciphered loads
        // share one set of results.
        if (verdict == CCryptMemFile::HeaderPlain)
            return file.LoadPlain() ? CCryptMemFile::CipherDone : CCryptMemFile::CipherRefused;
        // Without a key the enciphered load still runs, with no key bytes and zero bits.
        if (verdict == CCryptMemFile::HeaderEnciphered)
            return key ? file.LoadEnciphered(key->KeyBytes(), key->KeyBits()) : file.LoadEnciphered(nullptr, 0);
        return -100 + verdict;
    }

    // Hidden files are listed too, so a temporary left under a dot-name would still show up.
    QStringList FolderEntries() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_dir;
};

TEST_F(CryptMemFileTest, HundredBytePayloadIsPaddedWithTwelveVerifierBytes)
{
    const PasswordKey key = KeyFor(QStringLiteral("secret"));
    const QByteArray payload = Pattern(100);
    const QString path = PathOf(QStringLiteral("Padded.vrx"));
    ASSERT_TRUE(Save(path, payload, &key));

    const QByteArray bytes = ReadFileBytes(path);
    // 4 header bytes and 32 verifier bytes, then the 100-byte payload padded to 112: 100 mod 16 is
    // 4, so 12 padding bytes.
    ASSERT_EQ(bytes.size(), 148);
    EXPECT_EQ(bytes.size() % 16, 4);
    // The enciphered header ends in 0x65, where a plain one has 0.
    EXPECT_EQ(bytes.left(4), QByteArray("ca\x0A\x65", 4));

    // Verifier halves, then seven payload blocks, each enciphered on its own.
    QByteArray plain = bytes.mid(4);
    // One decipher call over all 144 bytes after the header, nine blocks, restores verifier,
    // payload and padding together.
    BlockCipher decipher(key.KeyBytes(), key.KeyBits(), BlockCipher::Decipher);
    ASSERT_TRUE(decipher.Apply(reinterpret_cast<unsigned char*>(plain.data()), plain.size()));
    EXPECT_EQ(plain.left(32), kVerifier);
    EXPECT_EQ(plain.mid(32, 100), payload);
    EXPECT_EQ(plain.mid(132), kVerifier.left(12));

    CCryptMemFile file;
    // The load strips the header and the verifier, but nothing else.
    ASSERT_EQ(Load(file, path, &key), CCryptMemFile::CipherDone);
    EXPECT_EQ(file.Payload(), payload + kVerifier.left(12)); // the reader ignores the padding
}

TEST_F(CryptMemFileTest, WholeBlocksGetNoPadding)
{
    const PasswordKey key = KeyFor(QStringLiteral("a longer secret")); // 256 bits
    const QByteArray payload = Pattern(32);
    const QString path = PathOf(QStringLiteral("Whole.vrx"));
    ASSERT_TRUE(Save(path, payload, &key));
    // 32 is a whole number of blocks, so nothing follows the payload: 4 header bytes, 32 verifier
    // bytes and 32 payload bytes.
    EXPECT_EQ(ReadFileBytes(path).size(), 4 + 32 + 32);

    CCryptMemFile file;
    ASSERT_EQ(Load(file, path, &key), CCryptMemFile::CipherDone);
    EXPECT_EQ(file.Payload(), payload);
}

// The flush enciphers the payload where it is; the bytes are those of the
// in-memory encipherment, for payloads with and without padding and for one
// large enough to be ciphered on several threads.
TEST_F(CryptMemFileTest, FlushWritesTheBytesOfTheInMemoryEncipherment)
{
    const PasswordKey key = KeyFor(QStringLiteral("rainy-Tuesday-42"));
    // Sizes 1 and 15 pad to one block, 16 needs no padding, 17 spills into a second block with 15
    // padding bytes, and 100 takes 12. The last size crosses BlockCipher's threshold for splitting
    // the work.
    for (const qsizetype size : {qsizetype(1), qsizetype(15), qsizetype(16), qsizetype(17), qsizetype(100),
                                 BlockCipher::kParallelMinimum + 5}) {
        SCOPED_TRACE(size);
        const QByteArray payload = Pattern(size);
        const QString path = PathOf(QStringLiteral("Flushed.vrx"));
        ASSERT_TRUE(Save(path, payload, &key));

        CCryptMemFile memory;
        memory.SetPayload(payload);
        // In memory the encipherment turns the payload into verifier, enciphered payload and
        // padding, so the file must be exactly the header followed by it.
        ASSERT_EQ(memory.EncipherPayload(key.KeyBytes(), key.KeyBits()), CCryptMemFile::CipherDone);
        EXPECT_TRUE(ReadFileBytes(path) == QByteArray("ca\x0A\x65", 4) + memory.Payload());

        CCryptMemFile file;
        ASSERT_EQ(Load(file, path, &key), CCryptMemFile::CipherDone);
        // Only the first size bytes are compared, since the loaded payload keeps the padding.
        EXPECT_TRUE(file.Payload().left(size) == payload);
    }
}

TEST_F(CryptMemFileTest, PlainFileIsHeaderAndPayload)
{
    const QByteArray payload = Pattern(21);
    const QString path = PathOf(QStringLiteral("Plain.vrx"));
    ASSERT_TRUE(Save(path, payload));
    // A plain file carries no verifier and no padding: 4 + 21 bytes.
    EXPECT_EQ(ReadFileBytes(path), QByteArray("ca\x0A\0", 4) + payload);

    CCryptMemFile file;
    ASSERT_EQ(Load(file, path), CCryptMemFile::CipherDone);
    EXPECT_EQ(file.Payload(), payload);
}

TEST_F(CryptMemFileTest, HeaderVerdictsFollowTheByteOrder)
{
    struct Row
    {
        const char* name;
        QByteArray bytes;
        int verdict;
    };
    // Bytes 0 and 1 are the magic, byte 2 the version, and byte 3 selects plain or enciphered. The
    // mixed rows fix the order of the checks: magic, then version, then byte 3. Any other byte 3
    // counts as bad magic, and fewer than four bytes, even none, is HeaderShort.
    const Row rows[] = {
        {"plain", QByteArray("ca\x0A\x00rest", 8), CCryptMemFile::HeaderPlain},
        {"enciphered", QByteArray("ca\x0A\x65", 4), CCryptMemFile::HeaderEnciphered},
        {"bad_first_byte", QByteArray("xa\x0A\x00", 4), CCryptMemFile::HeaderBadMagic},
        {"bad_second_byte", QByteArray("cx\x0A\x00", 4), CCryptMemFile::HeaderBadMagic},
        {"bad_version", QByteArray("ca\x0B\x00", 4), CCryptMemFile::HeaderBadVersion},
        {"byte3_neither_plain_nor_enciphered", QByteArray("ca\x0A\x01", 4), CCryptMemFile::HeaderBadMagic},
        {"bad_magic_wins_over_bad_version", QByteArray("xa\x0B\x00", 4), CCryptMemFile::HeaderBadMagic},
        {"bad_version_wins_over_bad_byte3", QByteArray("ca\x0B\x01", 4), CCryptMemFile::HeaderBadVersion},
        {"three_bytes", QByteArray("ca\x0A", 3), CCryptMemFile::HeaderShort},
        {"empty", QByteArray(), CCryptMemFile::HeaderShort},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = PathOf(QString::fromLatin1(row.name));
        WriteFileBytes(path, row.bytes);
        CCryptMemFile file;
        QString error;
        // Open accepts even an empty file; only ReadHeader judges the bytes.
        ASSERT_TRUE(file.Open(path, CCryptMemFile::Read, error));
        EXPECT_EQ(file.ReadHeader(), row.verdict);
    }
}

TEST_F(CryptMemFileTest, EncipheredLoadChecksLengthThenPassword)
{
    const PasswordKey right = KeyFor(QStringLiteral("right"));
    const PasswordKey wrong = KeyFor(QStringLiteral("wrong"));
    const PasswordKey none;
    const QString source = PathOf(QStringLiteral("Source.vrx"));
    ASSERT_TRUE(Save(source, Pattern(10), &right));
    const QByteArray bytes = ReadFileBytes(source);
    // Ten payload bytes pad to one block: 4 + 32 + 16 = 52.
    ASSERT_EQ(bytes.size(), 52);

    struct Row
    {
        const char* name;
        QByteArray bytes;
        const PasswordKey* key;
        int result;
        qsizetype payloadSize;
    };
    // After the header, the body must hold at least the 32 verifier bytes and be a whole number of
    // blocks. With 35 bytes the body is 31, with 51 it is 47, with 53 it is 49, and with the
    // header alone it is 0: all refused even with the right key. Exactly 36 bytes loads with an
    // empty payload. A wrong or missing password fails instead, and the right one yields 10 bytes
    // plus 6 padding.
    const Row rows[] = {
        {"right_password", bytes, &right, CCryptMemFile::CipherDone, 16},
        {"wrong_password", bytes, &wrong, CCryptMemFile::CipherFailed, 0},
        {"no_password", bytes, &none, CCryptMemFile::CipherFailed, 0},
        {"cut_to_35_bytes", bytes.left(35), &right, CCryptMemFile::CipherRefused, 0},
        {"verifier_alone", bytes.left(36), &right, CCryptMemFile::CipherDone, 0},
        {"cut_inside_a_block", bytes.left(51), &right, CCryptMemFile::CipherRefused, 0},
        {"one_byte_extra", bytes + 'x', &right, CCryptMemFile::CipherRefused, 0},
        {"header_alone", bytes.left(4), &right, CCryptMemFile::CipherRefused, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = PathOf(QString::fromLatin1(row.name));
        WriteFileBytes(path, row.bytes);
        CCryptMemFile file;
        EXPECT_EQ(Load(file, path, row.key), row.result);
        // A failed or refused load leaves no payload behind.
        EXPECT_EQ(file.Payload().size(), row.payloadSize);
    }
}

TEST_F(CryptMemFileTest, SamePasswordAndContentGiveIdenticalFiles)
{
    const QByteArray payload = Pattern(77);
    const PasswordKey key = KeyFor(QStringLiteral("twelve chars"));
    const PasswordKey other = KeyFor(QStringLiteral("twelve charz"));
    ASSERT_TRUE(Save(PathOf(QStringLiteral("One.vrx")), payload, &key));
    ASSERT_TRUE(Save(PathOf(QStringLiteral("Two.vrx")), payload, &key));
    ASSERT_TRUE(Save(PathOf(QStringLiteral("Other.vrx")), payload, &other));
    const QByteArray one = ReadFileBytes(PathOf(QStringLiteral("One.vrx")));
    // 77 payload bytes pad to 80.
    EXPECT_EQ(one.size(), 4 + 32 + 80);
    // The output depends only on key and payload: two saves with one key match byte for byte.
    EXPECT_EQ(one, ReadFileBytes(PathOf(QStringLiteral("Two.vrx"))));
    // The headers match either way, so only the bytes after the header are compared; one changed
    // password letter changes them.
    EXPECT_NE(one.mid(4), ReadFileBytes(PathOf(QStringLiteral("Other.vrx"))).mid(4));
}

TEST_F(CryptMemFileTest, WordsAndStringsComeBackFromPlainAndEncipheredFiles)
{
    // U+1F600 and U+20BB7 lie outside the BMP and take surrogate pairs in UTF-16, so the round
    // trip covers four-byte characters.
    const QString nonBmp = QString::fromUtf16(u"Caf\u00e9 \U0001F600 \U00020BB7");
    for (const bool enciphered : {false, true}) {
        SCOPED_TRACE(enciphered ? "enciphered" : "plain");
        const QString path = PathOf(QStringLiteral("Round.vrx"));
        // The plain pass also gets a key, from an empty password; Load never uses it for a plain
        // header.
        const PasswordKey key = KeyFor(enciphered ? QStringLiteral("pw") : QString());
        {
            CCryptMemFile file;
            QString error;
            ASSERT_TRUE(file.Open(path, CCryptMemFile::Write, error)) << error.toStdString();
            // Words and strings are appended to the in-memory payload; WriteHeader comes only
            // after all of them, then the flush.
            EXPECT_TRUE(file.WriteWord(0));
            EXPECT_TRUE(file.WriteWord(0xFFFFFFFFu));
            EXPECT_TRUE(file.WriteWord(0x7FFFFFFF));
            EXPECT_TRUE(file.WriteString(QString()));
            EXPECT_TRUE(file.WriteString(QStringLiteral("[C11_FILE]")));
            EXPECT_TRUE(file.WriteString(nonBmp));
            EXPECT_TRUE(file.WriteString(QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd")));
            EXPECT_TRUE(file.WriteWord(0x12345678));
            ASSERT_TRUE(file.WriteHeader(enciphered));
            if (enciphered)
                ASSERT_EQ(file.FlushEnciphered(key.KeyBytes(), key.KeyBits()), CCryptMemFile::CipherDone);
            else
                ASSERT_TRUE(file.FlushPlain());
            ASSERT_TRUE(file.Commit());
        }
        CCryptMemFile file;
        ASSERT_EQ(Load(file, path, &key), CCryptMemFile::CipherDone);
        // Each target starts with a value the read must overwrite, so a read that reports success
        // without storing would be caught.
        quint32 word = 1;
        qint32 signedWord = 0;
        QString text = QStringLiteral("stale");
        EXPECT_TRUE(file.ReadWord(word));
        EXPECT_EQ(word, 0u);
        // 0xFFFFFFFF read through the signed overload comes back as -1, from the same four bytes.
        EXPECT_TRUE(file.ReadWord(signedWord));
        EXPECT_EQ(signedWord, -1);
        EXPECT_TRUE(file.ReadWord(word));
        EXPECT_EQ(word, 0x7FFFFFFFu);
        EXPECT_TRUE(file.ReadString(text));
        EXPECT_EQ(text, QString());
        EXPECT_TRUE(file.ReadString(text));
        EXPECT_EQ(text, QStringLiteral("[C11_FILE]"));
        EXPECT_TRUE(file.ReadString(text));
        EXPECT_EQ(text, nonBmp);
        EXPECT_TRUE(file.ReadString(text));
        EXPECT_EQ(text, QStringLiteral("ab")); // the NUL cuts the text, the bytes are consumed
        EXPECT_TRUE(file.ReadWord(word));
        EXPECT_EQ(word, 0x12345678u);
        // What is left is the padding of the last block.
        const qsizetype padding = enciphered ? (16 - file.Position() % 16) % 16 : 0;
        // Here the payload is 82 bytes: three words (12), then strings of 4, 24, 24 and 14 bytes,
        // then one word (4). 82 mod 16 is 2, so 14 verifier bytes remain when enciphered.
        EXPECT_EQ(file.Remaining(), padding);
        EXPECT_EQ(file.Payload().mid(file.Position()), kVerifier.left(padding));
    }
}

TEST_F(CryptMemFileTest, StringsAreLengthInBytesThenUtf16)
{
    CCryptMemFile file;
    // No Open is needed to write into the in-memory payload. A string is a little-endian length
    // word counting bytes, not characters, followed by UTF-16LE, so "Call" has length 8.
    ASSERT_TRUE(file.WriteString(QString()));
    ASSERT_TRUE(file.WriteString(QStringLiteral("Call")));
    // Words are little-endian: 0x007D930F is stored as 0f 93 7d 00.
    ASSERT_TRUE(file.WriteWord(0x007D930F));
    EXPECT_EQ(file.Payload().toHex(), QByteArray("00000000"
                                                 "08000000"
                                                 "430061006c006c00"
                                                 "0f937d00"));
}

TEST_F(CryptMemFileTest, ReadsBeyondThePayloadFailAndConsumeNothing)
{
    struct Row
    {
        const char* name;
        QByteArray payload;
    };
    // Each row's string length cannot be served: 100 bytes against 10, 0xFFFFFFFF against 4, and 4
    // against 3. An odd length of 3 fails although 4 bytes follow, and the last row's length word
    // is cut to two bytes.
    const Row rows[] = {
        {"length_beyond_payload", QByteArray::fromHex("64000000") + QByteArray(10, 'a')},
        {"largest_length", QByteArray::fromHex("ffffffff") + QByteArray(4, 'a')},
        {"one_byte_short", QByteArray::fromHex("04000000") + QByteArray(3, 'a')},
        {"odd_length", QByteArray::fromHex("03000000") + QByteArray(4, 'a')},
        {"length_word_cut", QByteArray::fromHex("0400")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CCryptMemFile file;
        file.SetPayload(QByteArray::fromHex("01000000") + row.payload);
        quint32 word = 0;
        // The leading word moves the cursor to 4, the position a failed ReadString must leave
        // unchanged.
        ASSERT_TRUE(file.ReadWord(word));
        QString text = QStringLiteral("stale");
        EXPECT_FALSE(file.ReadString(text));
        EXPECT_EQ(text, QStringLiteral("stale"));
        EXPECT_EQ(file.Position(), 4);
        // The cursor still stands on the length word.
        if (row.payload.size() >= 4) {
            // Only rows with a whole length word can read it back; the cut row has just two bytes.
            EXPECT_TRUE(file.ReadWord(word));
            EXPECT_EQ(word, qFromLittleEndian<quint32>(row.payload.constData()));
        }
    }

    CCryptMemFile file;
    // Three bytes are one short of a word, so the failed read keeps both the target and the
    // cursor.
    file.SetPayload(QByteArray("abc", 3));
    quint32 word = 7;
    EXPECT_FALSE(file.ReadWord(word));
    EXPECT_EQ(word, 7u);
    EXPECT_EQ(file.Position(), 0);
}

TEST_F(CryptMemFileTest, FailedOrUnfinishedSaveLeavesThePreviousFileWhole)
{
    const PasswordKey key = KeyFor(QStringLiteral("pw"));
    struct Row
    {
        const char* name;
        bool enciphered;
        qint64 writeLimit;  // -1: no limit
        bool commit;
    };
    // Limits are in bytes. A limit of 2 cuts the header, and 14 leaves 10 payload bytes after it.
    // A limit of 24 stops 20 bytes into the verifier, and 52 stops one block into the 112
    // enciphered payload bytes. The last two rows write everything but never commit.
    const Row rows[] = {
        {"header_cut", false, 2, true},
        {"plain_payload_cut", false, 4 + 10, true},
        {"verifier_cut", true, 4 + 20, true},
        {"enciphered_payload_cut", true, 4 + 32 + 16, true},
        {"closed_without_commit", false, -1, false},
        {"enciphered_closed_without_commit", true, -1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = PathOf(QStringLiteral("Keep.vrx"));
        // This reference save is written before the limit is set, so it is whole.
        ASSERT_TRUE(Save(path, QByteArray("previous calendar")));
        const QByteArray before = ReadFileBytes(path);

        CCryptMemFile::SetWriteLimitForTesting(row.writeLimit);
        {
            CCryptMemFile file;
            QString error;
            ASSERT_TRUE(file.Open(path, CCryptMemFile::Write, error));
            file.SetPayload(Pattern(100));
            const bool headerWritten = file.WriteHeader(row.enciphered);
            const bool flushed = headerWritten
                                 && (row.enciphered ? file.FlushEnciphered(key.KeyBytes(), key.KeyBits())
                                                          == CCryptMemFile::CipherDone
                                                    : file.FlushPlain());
            // Every limited row fails at the header or the flush, and every unlimited row
            // succeeds.
            EXPECT_EQ(headerWritten && flushed, row.writeLimit < 0);
            if (row.commit) {
                // Commit after a failed write must not replace the file.
                EXPECT_FALSE(file.Commit());
            }
            EXPECT_EQ(ReadFileBytes(path), before); // untouched while the save is open
        }
        // Reset before the next row's reference save, which the limit would otherwise cut.
        CCryptMemFile::SetWriteLimitForTesting(-1);
        // Once the CCryptMemFile is destroyed, whether uncommitted or after a failed Commit, the
        // old file is still there byte for byte.
        EXPECT_EQ(ReadFileBytes(path), before);
        EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("Keep.vrx")}); // no temporary left behind
    }
}

TEST_F(CryptMemFileTest, CommittedSaveReplacesTheFile)
{
    const QString path = PathOf(QStringLiteral("Replace.vrx"));
    ASSERT_TRUE(Save(path, QByteArray("old")));
    ASSERT_TRUE(Save(path, QByteArray("new content")));
    // The shorter new payload leaves no trace of the old one: 4 header bytes plus 11, 15 in all.
    EXPECT_EQ(ReadFileBytes(path), QByteArray("ca\x0A\0new content", 15));
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("Replace.vrx")});
}

TEST_F(CryptMemFileTest, OpenFailuresCarryThePlatformText)
{
    struct Row
    {
        const char* name;
        QString path;
        int mode;
        bool text;
    };
    // Mode 2 is neither Read nor Write and fails with an empty error, so Open clears the prior
    // "old" text, while the two platform failures fill it.
    const Row rows[] = {
        {"read_missing_file", PathOf(QStringLiteral("missing.vrx")), CCryptMemFile::Read, true},
        {"write_into_missing_folder", PathOf(QStringLiteral("no/such/folder.vrx")), CCryptMemFile::Write, true},
        {"unknown_mode", PathOf(QStringLiteral("any.vrx")), 2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CCryptMemFile file;
        QString error = QStringLiteral("old");
        EXPECT_FALSE(file.Open(row.path, row.mode, error));
        EXPECT_EQ(!error.isEmpty(), row.text);
        // Platform messages must not exceed kOpenErrorLimit characters.
        EXPECT_LE(error.size(), CCryptMemFile::kOpenErrorLimit);
        EXPECT_EQ(file.GetMode(), CCryptMemFile::Closed);
    }
    // The refused mode creates no file.
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("any.vrx"))));
}

TEST_F(CryptMemFileTest, OperationsOutsideTheirModeOrOrderAreRefused)
{
    const PasswordKey key = KeyFor(QStringLiteral("pw"));
    const QString plainPath = PathOf(QStringLiteral("Plain.vrx"));
    ASSERT_TRUE(Save(plainPath, QByteArray("payload")));
    QString error;

    CCryptMemFile reader;
    ASSERT_TRUE(reader.Open(plainPath, CCryptMemFile::Read, error));
    // SetPayload is accepted in Read mode, but none of the write steps that follow are.
    reader.SetPayload(QByteArray("x"));
    EXPECT_FALSE(reader.WriteHeader(false));
    EXPECT_FALSE(reader.FlushPlain());
    EXPECT_EQ(reader.FlushEnciphered(key.KeyBytes(), key.KeyBits()), CCryptMemFile::CipherRefused);
    EXPECT_FALSE(reader.Commit());

    const QString headerOnly = PathOf(QStringLiteral("HeaderOnly.vrx"));
    WriteFileBytes(headerOnly, QByteArray("ca\x0A\0", 4));
    // The same object opens another file while still open on the first.
    ASSERT_TRUE(reader.Open(headerOnly, CCryptMemFile::Read, error));
    EXPECT_EQ(reader.ReadHeader(), CCryptMemFile::HeaderPlain);
    EXPECT_FALSE(reader.LoadPlain()); // nothing after the header

    const QString path = PathOf(QStringLiteral("Order.vrx"));
    CCryptMemFile writer;
    ASSERT_TRUE(writer.Open(path, CCryptMemFile::Write, error));
    // A writer has no header to read, so ReadHeader reports HeaderShort and both loads are
    // refused.
    EXPECT_EQ(writer.ReadHeader(), CCryptMemFile::HeaderShort);
    EXPECT_FALSE(writer.LoadPlain());
    EXPECT_EQ(writer.LoadEnciphered(key.KeyBytes(), key.KeyBits()), CCryptMemFile::CipherRefused);
    writer.SetPayload(QByteArray("payload"));
    EXPECT_FALSE(writer.FlushPlain()); // no header yet
    ASSERT_TRUE(writer.WriteHeader(false));
    EXPECT_FALSE(writer.WriteHeader(false)); // one header only
    EXPECT_EQ(writer.FlushEnciphered(key.KeyBytes(), key.KeyBits()), CCryptMemFile::CipherRefused); // plain header
    EXPECT_FALSE(writer.Commit()); // nothing flushed
    ASSERT_TRUE(writer.FlushPlain());
    EXPECT_FALSE(writer.FlushPlain()); // one flush only
    ASSERT_TRUE(writer.Commit());
    writer.Close();
    EXPECT_EQ(writer.GetMode(), CCryptMemFile::Closed);
    // Close drops the in-memory payload and keeps the committed file: 4 header bytes plus 7.
    EXPECT_TRUE(writer.Payload().isEmpty());
    EXPECT_EQ(ReadFileBytes(path), QByteArray("ca\x0A\0payload", 11));

    CCryptMemFile empty;
    ASSERT_TRUE(empty.Open(PathOf(QStringLiteral("Empty.vrx")), CCryptMemFile::Write, error));
    ASSERT_TRUE(empty.WriteHeader(true));
    // With an enciphered header but no payload set, the flush is refused.
    EXPECT_EQ(empty.FlushEnciphered(key.KeyBytes(), key.KeyBits()), CCryptMemFile::CipherRefused);
}

TEST_F(CryptMemFileTest, ImpossibleKeyLengthFailsTheEncipheredFlush)
{
    QStringList notices;
    // Notices go through a replaceable process-wide handler; the test collects them and restores
    // the previous handler once the file object is gone.
    const UserNotice::Handler previous = UserNotice::SetHandler([&notices](const QString& text) { notices << text; });
    const QString path = PathOf(QStringLiteral("BadKey.vrx"));
    {
        CCryptMemFile file;
        QString error;
        ASSERT_TRUE(file.Open(path, CCryptMemFile::Write, error));
        file.SetPayload(Pattern(40));
        ASSERT_TRUE(file.WriteHeader(true));
        const unsigned char key[32] = {};
        // 100 is not a key length the cipher accepts, so the flush fails rather than being
        // refused, and it raises exactly one notice.
        EXPECT_EQ(file.FlushEnciphered(key, 100), CCryptMemFile::CipherFailed);
        EXPECT_FALSE(file.Commit());
    }
    UserNotice::SetHandler(previous);
    EXPECT_EQ(notices, QStringList{QStringLiteral("Length of Key should be 128, 192 or 256 only.")});
    // Nothing reached the target path, since Commit never succeeded.
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
