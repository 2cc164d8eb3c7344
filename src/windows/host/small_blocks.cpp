// Replaces the global operator new and delete; see small_blocks.h. The pages lie in one range of address space that is
// reserved at the first allocation and committed a megabyte at a time, so that a block's page, and so its size class,
// follows from its address alone: a block carries no header, and whatever lies outside the range came from the
// system's heap. When the range is used up, small blocks go to the system's heap too. A page's blocks are given out
// in turn, then from the page's own list of freed ones.
//
// A freed block holds the next one of its page's list, so a write past the end of a live block, or into a freed one,
// could make a later allocation return memory anywhere. The link is therefore stored mixed with a secret of the
// process and with its own address, and each link is checked before its block is given out: it must lead to a block
// of the same page and size that is free, or end the list. A page also marks which of its blocks are given out, so a
// block freed twice, or freed before it was ever given out, is seen whatever else the page holds. A bad link, or a
// block freed that is no block given out, ends the process at once as the system's heap does when it finds its lists
// damaged. A block given out again has its link cleared, and a page taken again for any size is cleared whole, so
// that no caller reads an encoded link back.
#include "windows/host/small_blocks.h"

#include <windows.h>

#include <ntsecapi.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace qv {
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargestSmall = 512;
constexpr std::size_t kClasses = kLargestSmall / kGrain;
constexpr std::size_t kPageBytes = std::size_t{4} << 10;
constexpr std::size_t kCommitPages = 256;
// Empty pages kept committed for the next size that needs one; the memory of the others goes back to the system, for
// the larger blocks of the system's heap to use.
constexpr std::size_t kKeptEmptyPages = 256;
// Address space only, but Wine keeps a byte for each of its 4 KB pages: 4 GB of small blocks is far more than a model
// needs, and a 32-bit process keeps most of its space for everything else.
constexpr std::size_t kRangeBytes = std::size_t{sizeof(void*) == 8 ? 1024 : 256} << 20;
constexpr std::size_t kRangePages = kRangeBytes / kPageBytes;
constexpr std::size_t kMostBlocks = kPageBytes / kGrain;

// The link to the next freed block, as stored: see Encoded.
struct FreeBlock {
    std::uintptr_t next;
};

// What a page holds. A page serves one size until its last block is freed; it then waits among the empty pages for
// whichever size needs one next, so that the pages of a size hardly outnumber its live blocks.
struct Page {
    FreeBlock* freeBlocks;
    char* unused;  // Where the part never given out begins.
    std::uint16_t live;
    std::uint16_t carved;  // Blocks given out from the unused part so far.
    std::uint8_t sizeClass;
    bool hasRoom;  // In its size's list of pages with room.
    Page* previous;
    Page* next;
    std::uint64_t given[kMostBlocks / 64];  // A bit for each block that is given out, by its place in the page.
};

// Everything is zero before the first allocation, which may come before any constructor has run. Only the range is
// read without the lock, by operator delete and the tests.
struct Pages {
    std::atomic<char*> range = nullptr;
    std::uintptr_t secret = 0;
    bool reserveFailed = false;
    std::size_t used = 0;
    std::size_t committed = 0;
    Page* withRoom[kClasses + 1] = {};
    Page* empty = nullptr;  // Committed ones first.
    std::size_t emptyCommitted = 0;
    Page* emptyDecommitted = nullptr;
    Page pages[kRangePages] = {};
};

constinit Pages heap;
constinit std::atomic_flag busy;

// Allocations are short, so a thread that finds the pages busy spins, and gives up its turn after a while.
class Lock {
public:
    Lock() {
        for (int spins = 0; busy.test_and_set(std::memory_order_acquire); ++spins) {
            if (spins > 64) SwitchToThread();
        }
    }
    ~Lock() { busy.clear(std::memory_order_release); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
};

bool InRange(const void* block) {
    const auto* byte = static_cast<const char*>(block);
    const char* range = heap.range.load(std::memory_order_acquire);
    return range && byte >= range && byte < range + kRangeBytes;
}

// The range under the lock, which orders its setting.
char* Range() {
    return heap.range.load(std::memory_order_relaxed);
}

char* Start(const Page& page) {
    return Range() + static_cast<std::size_t>(&page - heap.pages) * kPageBytes;
}

[[noreturn]] void HeapDamaged() {
    TerminateProcess(GetCurrentProcess(), STATUS_HEAP_CORRUPTION);
    std::abort();
}

// Drawn from the system's random source when the range is reserved; the clock and the range's address stand in if
// that fails, so that the secret is never a known value.
std::uintptr_t MakeSecret(const char* range) {
    std::uintptr_t secret = 0;
    if (!RtlGenRandom(&secret, sizeof secret)) {
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15;
        secret = static_cast<std::uintptr_t>(static_cast<std::uint64_t>(now.QuadPart) * kSpread ^
                                             reinterpret_cast<std::uintptr_t>(range));
    }
    return secret | 1;  // Never zero, so that a zeroed link does not read as the end of the list.
}

std::uintptr_t Encoded(const FreeBlock* next, const FreeBlock& slot) {
    return reinterpret_cast<std::uintptr_t>(next) ^ heap.secret ^ reinterpret_cast<std::uintptr_t>(&slot);
}

// For each size, 2^32 / size rounded up: a block's offset in its page, below 4 KB, times it, shifted down by 32, is
// its place, without a division on the way of every allocation and free.
constexpr auto kInverses = [] {
    std::array<std::uint64_t, kClasses + 1> inverses{};
    for (std::size_t sizeClass = 1; sizeClass <= kClasses; ++sizeClass) {
        const std::uint64_t bytes = sizeClass * kGrain;
        inverses[sizeClass] = ((std::uint64_t{1} << 32) + bytes - 1) / bytes;
    }
    return inverses;
}();

// The place of the block at that offset in its page, when it is one that the page has carved; else the number of
// blocks that a page can hold at most.
std::size_t PlaceAt(const Page& page, std::size_t offset) {
    const std::size_t place = static_cast<std::size_t>(offset * kInverses[page.sizeClass] >> 32);
    if (place >= page.carved || place * page.sizeClass * kGrain != offset) return kMostBlocks;
    return place;
}

bool IsGiven(const Page& page, std::size_t place) {
    return (page.given[place / 64] >> (place % 64) & 1) != 0;
}

void MarkGiven(Page& page, std::size_t place, bool given) {
    const std::uint64_t bit = std::uint64_t{1} << (place % 64);
    page.given[place / 64] = given ? page.given[place / 64] | bit : page.given[place / 64] & ~bit;
}

// The block that the link of a freed one leads to, or null at the end of the list; ends the process when the link
// leads anywhere but to a free block of the page's size that has been given out before.
FreeBlock* NextOf(const Page& page, const FreeBlock& block) {
    const std::uintptr_t next = block.next ^ heap.secret ^ reinterpret_cast<std::uintptr_t>(&block);
    if (next == 0) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(Start(page));
    const std::size_t place = next < start || next - start >= kPageBytes ? kMostBlocks : PlaceAt(page, next - start);
    if (place == kMostBlocks || IsGiven(page, place)) HeapDamaged();
    return reinterpret_cast<FreeBlock*>(next);
}

void AddWithRoom(Page& page) {
    Page*& first = heap.withRoom[page.sizeClass];
    page.previous = nullptr;
    page.next = first;
    if (first) first->previous = &page;
    first = &page;
    page.hasRoom = true;
}

void RemoveWithRoom(Page& page) {
    (page.previous ? page.previous->next : heap.withRoom[page.sizeClass]) = page.next;
    if (page.next) page.next->previous = page.previous;
    page.hasRoom = false;
}

// An empty page, or a fresh one from the range; null when the range is used up or cannot be had.
Page* TakePage() {
    if (Page* page = heap.empty) {
        heap.empty = page->next;
        --heap.emptyCommitted;
        // Its freed blocks' links are still in it, wherever the blocks of the next size fall; from one of them and
        // its address the secret could be read. A decommitted page comes back cleared by the system.
        std::memset(Start(*page), 0, kPageBytes);
        return page;
    }
    if (Page* page = heap.emptyDecommitted) {
        if (!VirtualAlloc(Start(*page), kPageBytes, MEM_COMMIT, PAGE_READWRITE)) return nullptr;
        heap.emptyDecommitted = page->next;
        return page;
    }
    if (!Range() && !heap.reserveFailed) {
        auto* range = static_cast<char*>(VirtualAlloc(nullptr, kRangeBytes, MEM_RESERVE, PAGE_READWRITE));
        heap.reserveFailed = !range;
        if (range) heap.secret = MakeSecret(range);
        heap.range.store(range, std::memory_order_release);
    }
    if (!Range() || heap.used == kRangePages) return nullptr;
    if (heap.used == heap.committed) {
        const std::size_t count = std::min(kCommitPages, kRangePages - heap.committed);
        if (!VirtualAlloc(Range() + heap.committed * kPageBytes, count * kPageBytes, MEM_COMMIT, PAGE_READWRITE)) {
            return nullptr;
        }
        heap.committed += count;
    }
    return &heap.pages[heap.used++];
}

void* AllocateSmall(std::size_t sizeClass) {
    const Lock lock;
    const std::size_t bytes = sizeClass * kGrain;
    Page* page = heap.withRoom[sizeClass];
    if (!page) {
        page = TakePage();
        if (!page) return nullptr;
        *page = {.unused = Start(*page), .sizeClass = static_cast<std::uint8_t>(sizeClass)};
        AddWithRoom(*page);
    }
    FreeBlock* block = page->freeBlocks;
    if (block) {
        page->freeBlocks = NextOf(*page, *block);
        block->next = 0;
        const std::size_t place =
            PlaceAt(*page, static_cast<std::size_t>(reinterpret_cast<char*>(block) - Start(*page)));
        if (place == kMostBlocks) HeapDamaged();
        MarkGiven(*page, place, true);
    } else {
        block = reinterpret_cast<FreeBlock*>(page->unused);
        page->unused += bytes;
        MarkGiven(*page, page->carved++, true);
    }
    ++page->live;
    if (!page->freeBlocks && static_cast<std::size_t>(Start(*page) + kPageBytes - page->unused) < bytes) {
        RemoveWithRoom(*page);
    }
    return block;
}

void FreeSmall(void* block) {
    const Lock lock;
    const auto offset = static_cast<std::size_t>(static_cast<char*>(block) - Range());
    Page& page = heap.pages[offset / kPageBytes];
    const std::size_t place = page.live == 0 ? kMostBlocks : PlaceAt(page, offset % kPageBytes);
    if (place == kMostBlocks || !IsGiven(page, place)) HeapDamaged();
    MarkGiven(page, place, false);
    if (--page.live == 0) {
        if (page.hasRoom) RemoveWithRoom(page);
        if (heap.emptyCommitted < kKeptEmptyPages || !VirtualFree(Start(page), kPageBytes, MEM_DECOMMIT)) {
            page.next = heap.empty;
            heap.empty = &page;
            ++heap.emptyCommitted;
        } else {
            page.next = heap.emptyDecommitted;
            heap.emptyDecommitted = &page;
        }
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = Encoded(page.freeBlocks, *freed);
    page.freeBlocks = freed;
    if (!page.hasRoom) AddWithRoom(page);
}

}  // namespace

bool WinIsSmallBlock(const void* block) {
    return InRange(block);
}

}  // namespace qv

void* operator new(std::size_t bytes) {
    const std::size_t sizeClass = (bytes + qv::kGrain - 1) / qv::kGrain;
    void* block = sizeClass > 0 && sizeClass <= qv::kClasses ? qv::AllocateSmall(sizeClass) : nullptr;
    // Larger blocks, and small ones once the range is full, come from the C heap; operator delete below gives
    // every block outside the range back to it.
    if (!block) block = std::malloc(bytes ? bytes : 1);
    if (!block) throw std::bad_alloc();
    return block;
}

void operator delete(void* block) noexcept {
    if (qv::InRange(block)) {
        qv::FreeSmall(block);
    } else {
        std::free(block);
    }
}

void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}
