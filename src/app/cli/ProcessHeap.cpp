#include "app/cli/ProcessHeap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define ORBELIN_PREPARE_HEAP 1
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

constexpr qint64 kMiB = 1024 * 1024;
// The calendar in memory takes about 1.7 times its file, the file's bytes
// once more while it is read.
constexpr qint64 kHeapPerFileByte = 3;
constexpr qint64 kLeastHeap = 8 * kMiB;
constexpr qint64 kMostHeap = 1024 * kMiB;
// The largest block the C library still takes from the heap rather than
// mapping it on its own (which would bring back the page-by-page cost).
constexpr int kMostHeapBlock = 32 * 1024 * 1024;

} // namespace

void ProcessHeap::PrepareForLoad(qint64 fileBytes)
{
#ifdef ORBELIN_PREPARE_HEAP
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    const qint64 heap = std::clamp(fileBytes * kHeapPerFileByte, kLeastHeap, kMostHeap);
    mallopt(M_MMAP_THRESHOLD, kMostHeapBlock);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    mallopt(M_TOP_PAD, int(heap));
    // A block larger than what is left at the top of the heap makes the
    // library grow it now, by the block and the pad; freed, it leaves all of
    // that free at the top, where the next blocks come from.
    const size_t block = mallinfo2().keepcost + 4096;
    void* grown = std::malloc(block);
    if (!grown)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(grown);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::free(grown);
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (start + page - 1) & ~(page - 1);
    const std::uintptr_t to = end & ~(page - 1);
    // Only when the block came from the heap just grown (not from a mapping
    // of its own, or a heap that is not one piece).
    if (to > from && to - from <= std::uintptr_t(heap) + block + 2 * kMiB)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    Q_UNUSED(fileBytes);
#endif
}
