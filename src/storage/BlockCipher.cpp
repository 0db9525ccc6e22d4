#include "storage/BlockCipher.h"

#include "storage/UserNotice.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// No machine this program runs on gains from more.
constexpr int kMaxParts = 8;

const EVP_CIPHER* CipherFor(int keyBits)
{
    switch (keyBits) {
    case 128: return EVP_aes_128_ecb();
    case 192: return EVP_aes_192_ecb();
    case 256: return EVP_aes_256_ecb();
    default: return nullptr;
    }
}

struct ContextFree
{
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using ContextPtr = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// Ciphers length bytes (whole blocks) in place. The platform cipher takes an
// int length, so the blocks go through in slices; a slice small enough to
// stay in the processor's cache between the transposition, the cipher and the
// transposition back keeps the three passes from each reading memory.
bool ApplyInPlace(EVP_CIPHER_CTX* ctx, TransposeFunction transpose, unsigned char* data, qsizetype length)
{
    for (qsizetype done = 0; done < length;) {
        const qsizetype slice = std::min(BlockCipher::kSliceBytes, length - done);
        unsigned char* at = data + done;
        transpose(at, slice);
        int produced = 0;
        if (EVP_CipherUpdate(ctx, at, &produced, at, int(slice)) != 1 || produced != int(slice))
            return false;
        transpose(at, slice);
        done += slice;
    }
    return true;
}

bool ApplyOnce(const unsigned char* key, int keyBits, BlockCipher::Direction direction,
               const unsigned char* in, unsigned char* out)
{
    BlockCipher cipher(key, keyBits, direction);
    return cipher.Apply(in, out, kCipherBlockSize);
}

} // namespace

struct BlockCipher::Context
{
    EVP_CIPHER_CTX* ctx = nullptr;
    ~Context() { EVP_CIPHER_CTX_free(ctx); }
};

bool BlockCipher::IsValidKeyBits(int keyBits)
{
    return CipherFor(keyBits) != nullptr;
}

BlockCipher::BlockCipher(const unsigned char* key, int keyBits, Direction direction)
{
    // Deciphering without a password is the ordinary first try on opening a
    // file; it fails quietly. Any other impossible length is a program fault
    // the user is told about.
    if (direction == Decipher && keyBits == 0)
        return;
    const EVP_CIPHER* cipher = CipherFor(keyBits);
    if (!cipher) {
        UserNotice::Show(QStringLiteral("Length of Key should be 128, 192 or 256 only."));
        return;
    }
    if (!key)
        return;
    auto context = std::make_unique<Context>();
    context->ctx = EVP_CIPHER_CTX_new();
    if (!context->ctx)
        return;
    if (EVP_CipherInit_ex(context->ctx, cipher, nullptr, key, nullptr, direction == Encipher ? 1 : 0) != 1)
        return;
    // Whole blocks only; the file layer pads with verifier text itself.
    EVP_CIPHER_CTX_set_padding(context->ctx, 0);
    m_context = std::move(context);
}

BlockCipher::~BlockCipher() = default;

bool BlockCipher::IsReady() const
{
    return m_context != nullptr;
}

int BlockCipher::PartsFor(qsizetype length, int maxThreads)
{
    if (length < kParallelMinimum)
        return 1;
    const int threads = maxThreads > 0 ? maxThreads : int(std::thread::hardware_concurrency());
    return int(std::clamp<qsizetype>(std::min<qsizetype>(length / kPartMinimum, threads), 1, kMaxParts));
}

bool BlockCipher::Apply(const unsigned char* in, unsigned char* out, qsizetype length)
{
    if (!m_context || !in || !out || length < 0 || length % kCipherBlockSize != 0)
        return false;
    if (in != out)
        std::memmove(out, in, size_t(length));
    const int parts = PartsFor(length, m_maxThreads);
    if (parts == 1)
        return ApplyInPlace(m_context->ctx, m_transpose, out, length);

    // Part p covers blocks [blocks * p / parts, blocks * (p + 1) / parts).
    const qsizetype blocks = length / kCipherBlockSize;
    const auto begin = [&](int part) { return blocks * part / parts * kCipherBlockSize; };
    std::vector<ContextPtr> contexts;
    std::vector<char> done(size_t(parts), 0);
    std::vector<std::thread> threads;
    const auto run = [&](int part, EVP_CIPHER_CTX* ctx) {
        done[size_t(part)] = ApplyInPlace(ctx, m_transpose, out + begin(part), begin(part + 1) - begin(part));
    };
    for (int part = 1; part < parts; ++part) {
        // Each thread its own copy of the prepared key.
        ContextPtr copy(EVP_CIPHER_CTX_new());
        if (!copy || EVP_CIPHER_CTX_copy(copy.get(), m_context->ctx) != 1)
            break;
        EVP_CIPHER_CTX* ctx = copy.get();
        contexts.push_back(std::move(copy));
        try {
            threads.emplace_back(run, part, ctx);
        } catch (const std::system_error&) {
            run(part, ctx); // no thread to be had: this one does it
        }
    }
    run(0, m_context->ctx);
    for (std::thread& thread : threads)
        thread.join();
    // A part without a context of its own is done here, after the others.
    for (int part = int(contexts.size()) + 1; part < parts; ++part)
        run(part, m_context->ctx);
    return std::all_of(done.begin(), done.end(), [](char ok) { return ok != 0; });
}

bool EncipherBlock(const unsigned char* key, int keyBits, const unsigned char* in, unsigned char* out)
{
    return ApplyOnce(key, keyBits, BlockCipher::Encipher, in, out);
}

bool DecipherBlock(const unsigned char* key, int keyBits, const unsigned char* in, unsigned char* out)
{
    return ApplyOnce(key, keyBits, BlockCipher::Decipher, in, out);
}
