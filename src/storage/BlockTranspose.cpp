#include "storage/BlockTranspose.h"

#if defined(__x86_64__) || defined(__i386__)
#define ORBELIN_X86 1
#include <immintrin.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <utility>

namespace {

constexpr qsizetype kBlock = 16;

void TransposeBlock(unsigned char* block)
{
#if defined(__SSE2__)
    // Two rounds of interleaving the block's two halves transpose the 4 x 4
    // bytes: (r0 r1 | r2 r3) -> r0/r2 and r1/r3 byte pairs -> columns.
    auto* at = reinterpret_cast<__m128i*>(block);
    const __m128i rows = _mm_loadu_si128(at);
    const __m128i pairs = _mm_unpacklo_epi8(rows, _mm_srli_si128(rows, 8));
    _mm_storeu_si128(at, _mm_unpacklo_epi8(pairs, _mm_srli_si128(pairs, 8)));
#else
    for (int row = 0; row < 4; ++row) {
        for (int column = row + 1; column < 4; ++column)
            std::swap(block[row * 4 + column], block[column * 4 + row]);
    }
#endif
}

} // namespace

void TransposeBlocksPortable(unsigned char* data, qsizetype length)
{
    for (qsizetype offset = 0; offset + kBlock <= length; offset += kBlock)
        TransposeBlock(data + offset);
}

#if defined(ORBELIN_X86)

bool WideTransposeSupported()
{
    // Also checks that the system saves the wide registers.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

__attribute__((target("avx2"))) void TransposeBlocksWide(unsigned char* data, qsizetype length)
{
    // Byte i of the result is byte (i % 4) * 4 + i / 4 of the block, in each
    // 16-byte half of the register.
    const __m256i order = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, //
                                           0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    qsizetype offset = 0;
    // Four blocks a round keep two shuffles in flight.
    for (; offset + 4 * kBlock <= length; offset += 4 * kBlock) {
        auto* at = reinterpret_cast<__m256i*>(data + offset);
        const __m256i first = _mm256_loadu_si256(at);
        const __m256i second = _mm256_loadu_si256(at + 1);
        _mm256_storeu_si256(at, _mm256_shuffle_epi8(first, order));
        _mm256_storeu_si256(at + 1, _mm256_shuffle_epi8(second, order));
    }
    for (; offset + 2 * kBlock <= length; offset += 2 * kBlock) {
        auto* at = reinterpret_cast<__m256i*>(data + offset);
        _mm256_storeu_si256(at, _mm256_shuffle_epi8(_mm256_loadu_si256(at), order));
    }
    if (offset + kBlock <= length) {
        auto* at = reinterpret_cast<__m128i*>(data + offset);
        _mm_storeu_si128(at, _mm_shuffle_epi8(_mm_loadu_si128(at), _mm256_castsi256_si128(order)));
    }
}

#else

bool WideTransposeSupported()
{
    return false;
}

void TransposeBlocksWide(unsigned char* data, qsizetype length)
{
    TransposeBlocksPortable(data, length);
}

#endif

TransposeFunction BestTranspose()
{
    static const TransposeFunction best = WideTransposeSupported() ? TransposeBlocksWide : TransposeBlocksPortable;
    return best;
}
