/*
 * Tests a 16-byte block cipher whose bytes are laid out row by row, so its result is the standard
 * cipher between two 4 x 4 transpositions. EncipherBlock and DecipherBlock handle one block and
 * are checked against the standard's published examples. BlockCipher applies one key to many whole
 * blocks, each on its own with no chaining. It can split the blocks into parts on threads and take
 * any transposition function, and the single-block functions serve as its reference. Key lengths
 * other than 128, 192 or 256 fail and are reported through UserNotice, which NoticeRecorder
 * catches.
 */
#include "storage/BlockCipher.h"
#include "storage/BlockTranspose.h"
#include "storage/UserNotice.h"

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Views QByteArray bytes as the unsigned chars the cipher takes. The non-const overload goes
// through data(), which detaches a shared QByteArray, so writing changes only this copy.
const unsigned char* U(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

unsigned char* U(QByteArray& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

// The standard lays block byte i into row i % 4, column i / 4; the program
// lays it into row i / 4, column i % 4. Written out here on its own, apart
// from the product's transposition.
QByteArray Transposed(const QByteArray& block)
{
    QByteArray result(16, '\0');
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            result[row + 4 * column] = block[4 * row + column];
    }
    return result;
}

QByteArray Encipher(const QByteArray& key, int keyBits, const QByteArray& in)
{
    // The output starts zeroed. EXPECT records a failed call without stopping the test.
    QByteArray out(16, '\0');
    EXPECT_TRUE(EncipherBlock(U(key), keyBits, U(in), U(out)));
    return out;
}

QByteArray Decipher(const QByteArray& key, int keyBits, const QByteArray& in)
{
    QByteArray out(16, '\0');
    EXPECT_TRUE(DecipherBlock(U(key), keyBits, U(in), U(out)));
    return out;
}

QByteArray Pattern(qsizetype size, int seed)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + seed * 17 + (i >> 8)) & 0xFF);
    return bytes;
}

// Records what would have gone to the user instead of printing it.
class NoticeRecorder
{
public:
    // Installs a handler that records each notice and keeps the one it replaced. The destructor
    // puts that back, so notices outside the recorder's life are handled as before.
    NoticeRecorder()
        : m_previous(UserNotice::SetHandler([this](const QString& text) { m_texts << text; }))
    {
    }
    ~NoticeRecorder() { UserNotice::SetHandler(m_previous); }
    const QStringList& Texts() const { return m_texts; }

private:
    QStringList m_texts;
    UserNotice::Handler m_previous;
};

// The 16-byte plain text that the standard's examples encipher.
const QByteArray kStandardPlain = QByteArray::fromHex("00112233445566778899aabbccddeeff");

} // namespace

TEST(BlockCipherTest, StandardExampleGivesTheRowByRowResultAndComesBack)
{
    const QByteArray key = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    // This differs from the standard's result for the same key and block (the aes128 row below),
    // because the product lays the bytes row by row.
    const QByteArray expected = QByteArray::fromHex("26da9a97b22fba5e8105169160de8626");

    EXPECT_EQ(Encipher(key, 128, kStandardPlain).toHex(), expected.toHex());
    EXPECT_EQ(Decipher(key, 128, expected).toHex(), kStandardPlain.toHex());

    // In place, in and out the same buffer.
    QByteArray block = kStandardPlain;
    // The same buffer as input and output must give the same result as separate buffers.
    ASSERT_TRUE(EncipherBlock(U(key), 128, U(block), U(block)));
    EXPECT_EQ(block.toHex(), expected.toHex());
    ASSERT_TRUE(DecipherBlock(U(key), 128, U(block), U(block)));
    EXPECT_EQ(block.toHex(), kStandardPlain.toHex());
}

TEST(BlockCipherTest, EveryKeyLengthIsTheStandardCipherBetweenTwoTranspositions)
{
    struct Row
    {
        const char* name;
        int keyBits;
        const char* standardCipher; // the standard's published result for kStandardPlain
    };
    const Row rows[] = {
        {"aes128", 128, "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"aes192", 192, "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"aes256", 256, "8ea2b7ca516745bfeafc49904b496089"},
    };
    // 32 key bytes. left(keyBits / 8) takes the first 16, 24 or 32 of them.
    const QByteArray fullKey = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f"
                                                   "101112131415161718191a1b1c1d1e1f");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray key = fullKey.left(row.keyBits / 8);
        const QByteArray standard = QByteArray::fromHex(row.standardCipher);
        // Feeding in the transposed plain text must give the transposed standard result, and
        // deciphering must reverse it.
        EXPECT_EQ(Encipher(key, row.keyBits, Transposed(kStandardPlain)).toHex(), Transposed(standard).toHex());
        EXPECT_EQ(Decipher(key, row.keyBits, Transposed(standard)).toHex(), Transposed(kStandardPlain).toHex());
    }
}

TEST(BlockCipherTest, ManyBlocksAtOnceMatchBlockByBlockAndRoundTrip)
{
    // Longer than one slice handed to the platform cipher, so the slicing is crossed.
    const qsizetype size = (qsizetype(1) << 20) + 3 * kCipherBlockSize;
    const QByteArray plain = Pattern(size, 1);
    for (const int keyBits : {128, 192, 256}) {
        SCOPED_TRACE(keyBits);
        const QByteArray key = Pattern(keyBits / 8, keyBits);
        QByteArray data = plain;
        BlockCipher encipher(U(key), keyBits, BlockCipher::Encipher);
        ASSERT_TRUE(encipher.IsReady());
        ASSERT_TRUE(encipher.Apply(U(data), data.size()));
        // Shows that Apply changed the data at all.
        EXPECT_NE(data, plain);
        for (const qsizetype offset : {qsizetype(0), (qsizetype(1) << 20) - 16, qsizetype(1) << 20, size - 16}) {
            SCOPED_TRACE(offset);
            EXPECT_EQ(data.mid(offset, 16).toHex(), Encipher(key, keyBits, plain.mid(offset, 16)).toHex());
        }
        BlockCipher decipher(U(key), keyBits, BlockCipher::Decipher);
        ASSERT_TRUE(decipher.Apply(U(data), data.size()));
        EXPECT_TRUE(data == plain);
    }
}

TEST(BlockCipherTest, EqualBlocksGiveEqualCipherBlocks)
{
    const QByteArray key = Pattern(16, 3);
    const QByteArray block = Pattern(16, 4);
    QByteArray data = block + block;
    BlockCipher cipher(U(key), 128, BlockCipher::Encipher);
    ASSERT_TRUE(cipher.Apply(U(data), data.size()));
    // There is no chaining: equal blocks under one key give equal output. 20 bytes is not a whole
    // number of blocks, so Apply refuses it.
    EXPECT_EQ(data.left(16), data.mid(16));
    EXPECT_FALSE(cipher.Apply(U(data), 20)); // not whole blocks
}

TEST(BlockCipherTest, ImpossibleKeyLengthsFailAndTellTheUser)
{
    struct Row
    {
        const char* name;
        bool encipher;
        int keyBits;
        bool message;
    };
    // A zero-bit key fails quietly only when deciphering. Every other impossible length, negative
    // included, gives the same single notice.
    const Row rows[] = {
        {"encipher_without_key", true, 0, true},
        {"encipher_64", true, 64, true},
        {"encipher_129", true, 129, true},
        {"encipher_512", true, 512, true},
        {"decipher_without_key_is_quiet", false, 0, false},
        {"decipher_64", false, 64, true},
        {"decipher_negative", false, -128, true},
    };
    const QByteArray key(64, 'k');
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        NoticeRecorder notices;
        // Filled with 'x' so that any write made by a failing call shows.
        QByteArray out(16, 'x');
        const bool ok = row.encipher ? EncipherBlock(U(key), row.keyBits, U(kStandardPlain), U(out))
                                     : DecipherBlock(U(key), row.keyBits, U(kStandardPlain), U(out));
        EXPECT_FALSE(ok);
        EXPECT_EQ(out, QByteArray(16, 'x'));
        if (row.message)
            EXPECT_EQ(notices.Texts(), QStringList{QStringLiteral("Length of Key should be 128, 192 or 256 only.")});
        else
            EXPECT_TRUE(notices.Texts().isEmpty());
    }
}

TEST(BlockCipherTest, SeparateCiphersRunOnSeparateThreads)
{
    // The expected bytes are made with BlockCipher on this thread. Each thread then enciphers
    // block by block with its own key, and any interference between concurrent calls shows as a
    // mismatch.
    const int kThreads = 4;
    const QByteArray plain = Pattern(4096 * kCipherBlockSize, 9);
    std::vector<QByteArray> expected;
    for (int t = 0; t < kThreads; ++t) {
        const QByteArray key = Pattern(32, t);
        QByteArray data = plain;
        BlockCipher(U(key), 256, BlockCipher::Encipher).Apply(U(data), data.size());
        expected.push_back(data);
    }
    std::vector<QByteArray> results(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Each thread writes only its own slot of results, so no lock is needed. All threads are
        // joined before the slots are read.
        threads.emplace_back([t, &plain, &results] {
            const QByteArray key = Pattern(32, t);
            QByteArray data = plain;
            for (qsizetype offset = 0; offset < data.size(); offset += kCipherBlockSize)
                EncipherBlock(U(key), 256, U(data) + offset, U(data) + offset);
            results[size_t(t)] = data;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_TRUE(results[size_t(t)] == expected[size_t(t)]) << "thread " << t;
}

// Both transpositions are the 4 x 4 matrix transposition of every block (and
// their own inverse), also for block counts that leave the wide one a
// remainder of one, two or three blocks.
TEST(BlockCipherTest, WideAndPortableTranspositionsTransposeEveryBlock)
{
    // The portable transposition is always tested. The wide one is tested only where
    // WideTransposeSupported says it can run.
    std::vector<std::pair<const char*, TransposeFunction>> ways{{"portable", TransposeBlocksPortable}};
    if (WideTransposeSupported())
        ways.emplace_back("wide", TransposeBlocksWide);
    else
        std::printf("This processor has no AVX2: the wide transposition is not tested.\n");
    // Counts 5, 6, 7, 9 and 4096 + 3 leave the wide path a remainder of one, two or three blocks
    // after whole groups of four. For example, 7 blocks is 4 + 3.
    for (const qsizetype blocks : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 4096 + 3}) {
        const QByteArray plain = Pattern(blocks * kCipherBlockSize, int(blocks));
        QByteArray expected;
        for (qsizetype offset = 0; offset < plain.size(); offset += kCipherBlockSize)
            expected += Transposed(plain.mid(offset, kCipherBlockSize));
        for (const auto& [name, transpose] : ways) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(blocks));
            // A guard block behind the data stays untouched.
            QByteArray data = plain + QByteArray(16, 'g');
            transpose(U(data), plain.size());
            EXPECT_TRUE(data.left(plain.size()) == expected);
            EXPECT_EQ(data.mid(plain.size()), QByteArray(16, 'g'));
            // The transposition is its own inverse, so a second pass restores the plain text.
            transpose(U(data), plain.size());
            EXPECT_TRUE(data.left(plain.size()) == plain);
        }
    }
    // BestTranspose picks the wide function exactly when it is supported.
    EXPECT_EQ(BestTranspose(), WideTransposeSupported() ? TransposeBlocksWide : TransposeBlocksPortable);
}

TEST(BlockCipherTest, LargePayloadsAreSplitIntoPartsOfWholeBlocks)
{
    // PartsFor(size, maxThreads) returns 1 part below kParallelMinimum and 2 at it with 8 threads,
    // but 1 when only 1 thread is allowed. At 3 * kPartMinimum it returns 3, because each part
    // must hold at least kPartMinimum. At 1 GiB it stops at 8 even with 64 threads. A limit of 0
    // means the core count, at least 1 and at most 8.
    EXPECT_EQ(BlockCipher::PartsFor(BlockCipher::kParallelMinimum - kCipherBlockSize, 8), 1);
    EXPECT_EQ(BlockCipher::PartsFor(BlockCipher::kParallelMinimum, 8), 2);
    EXPECT_EQ(BlockCipher::PartsFor(BlockCipher::kParallelMinimum, 1), 1);
    EXPECT_EQ(BlockCipher::PartsFor(3 * BlockCipher::kPartMinimum, 8), 3);
    EXPECT_EQ(BlockCipher::PartsFor(qsizetype(1) << 30, 64), 8);
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    EXPECT_EQ(BlockCipher::PartsFor(qsizetype(1) << 30, 0), std::min(cores, 8));
}

// However the blocks are split over threads and whichever transposition
// runs, the bytes are those of one thread with the portable transposition:
// sizes at and around the smallest split, the part size and the slices.
TEST(BlockCipherTest, PartsOnThreadsGiveTheBytesOfOneThread)
{
    const qsizetype minimum = BlockCipher::kParallelMinimum;
    const qsizetype part = BlockCipher::kPartMinimum;
    const qsizetype slice = BlockCipher::kSliceBytes;
    // Sizes just below, at and above the split threshold, around multiples of the part size, and
    // across several slices.
    const qsizetype sizes[] = {minimum - kCipherBlockSize, minimum, minimum + kCipherBlockSize,
                               minimum + 3 * kCipherBlockSize, 3 * part - kCipherBlockSize, 3 * part + 7 * kCipherBlockSize,
                               5 * slice * 4 + slice + kCipherBlockSize};
    const QByteArray key = Pattern(32, 11);
    for (const qsizetype size : sizes) {
        const QByteArray plain = Pattern(size, int(size % 251));
        // The reference uses one thread and the portable transposition. It is spot-checked against
        // EncipherBlock at the first block, the middle one rounded down to a block and the last.
        BlockCipher reference(U(key), 256, BlockCipher::Encipher);
        reference.SetMaxThreads(1);
        reference.SetTranspose(TransposeBlocksPortable);
        QByteArray expected = plain;
        ASSERT_TRUE(reference.Apply(U(expected), expected.size()));
        for (const qsizetype offset : {qsizetype(0), size / 2 / kCipherBlockSize * kCipherBlockSize, size - kCipherBlockSize}) {
            SCOPED_TRACE(offset);
            ASSERT_EQ(expected.mid(offset, 16).toHex(), Encipher(key, 256, plain.mid(offset, 16)).toHex());
        }
        // 0 threads means the core count, as PartsFor shows.
        for (const int threads : {0, 2, 3, 4, 8}) {
            for (const TransposeFunction transpose : {BestTranspose(), TransposeBlocksPortable}) {
                SCOPED_TRACE("size " + std::to_string(size) + ", threads " + std::to_string(threads)
                             + (transpose == TransposeBlocksPortable ? ", portable" : ", best"));
                BlockCipher encipher(U(key), 256, BlockCipher::Encipher);
                encipher.SetMaxThreads(threads);
                encipher.SetTranspose(transpose);
                QByteArray data(size, '\0');
                // Enciphers from plain into a separate buffer, then deciphers in place. Both paths
                // must match the one-thread bytes.
                ASSERT_TRUE(encipher.Apply(U(plain), U(data), size));
                EXPECT_TRUE(data == expected);
                BlockCipher decipher(U(key), 256, BlockCipher::Decipher);
                decipher.SetMaxThreads(threads);
                decipher.SetTranspose(transpose);
                ASSERT_TRUE(decipher.Apply(U(data), size));
                EXPECT_TRUE(data == plain);
            }
        }
    }
}
