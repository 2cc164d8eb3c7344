// The program's own byte functions, against a byte-by-byte reading of what each must do, at every alignment and for
// every length around the sizes where they change their way. They are called through pointers so that the compiler
// cannot work out a result itself.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace qv {
namespace {

void* (*volatile findByte)(const void*, int, std::size_t) = std::memchr;
int (*volatile compareBytes)(const void*, const void*, std::size_t) = std::memcmp;
void* (*volatile moveBytes)(void*, const void*, std::size_t) = std::memmove;
void* (*volatile copyBytes)(void*, const void*, std::size_t) = std::memcpy;
void* (*volatile setBytes)(void*, int, std::size_t) = std::memset;

constexpr std::size_t kLongest = 100;

// Sixteen bytes of room on either side, and an aligned start.
struct Buffer {
    alignas(16) unsigned char bytes[kLongest + 64];
};

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// The byte sought at every place, before, at and after the end of the count, from every start within a block; and
// the value taken as an unsigned char, as the one sought is.
TEST(ByteFunctions, FindTheFirstOfTheBytesWithinTheCountOnly) {
    for (std::size_t start = 0; start < 16; ++start) {
        for (std::size_t count = 0; count <= 70; ++count) {
            for (std::size_t place = 0; place <= count + 2; ++place) {
                Buffer buffer;
                std::fill(std::begin(buffer.bytes), std::end(buffer.bytes), 'a');
                unsigned char* first = buffer.bytes + start;
                first[place] = 0xE9;
                if (place + 3 < kLongest) first[place + 3] = 0xE9;
                const void* expected = place < count ? first + place : nullptr;
                ASSERT_EQ(findByte(first, 0x1E9, count), expected) << start << " " << count << " " << place;
            }
            Buffer none;
            std::fill(std::begin(none.bytes), std::end(none.bytes), 'a');
            ASSERT_EQ(findByte(none.bytes + start, 'b', count), nullptr);
        }
    }
}

// A search told of more bytes than there are stops at the byte it finds, even when that is the last before memory
// that may not be read.
TEST(ByteFunctions, FindStopsAtTheByteBeforeMemoryThatMayNotBeRead) {
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    const std::size_t page = system.dwPageSize;
    auto* pages = static_cast<unsigned char*>(VirtualAlloc(nullptr, 2 * page, MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(pages, nullptr);
    DWORD previous = 0;
    ASSERT_TRUE(VirtualProtect(pages + page, page, PAGE_NOACCESS, &previous));
    std::memset(pages, 'a', page);
    pages[page - 1] = '\n';
    for (std::size_t back = 1; back <= 40; ++back) {
        EXPECT_EQ(findByte(pages + page - back, '\n', SIZE_MAX), pages + page - 1) << back;
    }
    VirtualFree(pages, 0, MEM_RELEASE);
}

// The sign is that of the first bytes that differ, taken as unsigned, wherever they are.
TEST(ByteFunctions, CompareBySignOfTheFirstBytesThatDiffer) {
    for (std::size_t count = 0; count <= 70; ++count) {
        Buffer one, other;
        std::fill(std::begin(one.bytes), std::end(one.bytes), 'x');
        std::fill(std::begin(other.bytes), std::end(other.bytes), 'x');
        EXPECT_EQ(compareBytes(one.bytes + 1, other.bytes + 3, count), 0) << count;
        for (std::size_t place = 0; place < count; ++place) {
            Buffer high = one, low = other;
            high.bytes[1 + place] = 0x80;
            low.bytes[3 + place] = 0x7F;
            if (place + 1 < count) low.bytes[3 + place + 1] = 0xFF;
            EXPECT_EQ(Sign(compareBytes(high.bytes + 1, low.bytes + 3, count)), 1) << count << " " << place;
            EXPECT_EQ(Sign(compareBytes(low.bytes + 3, high.bytes + 1, count)), -1) << count << " " << place;
        }
    }
}

// Every length into every overlap, forwards and backwards, and apart: the destination ends with the source's bytes as
// they were, and nothing beside it changes.
TEST(ByteFunctions, MoveCopiesTheBytesAsTheyWereWhereverTheyOverlap) {
    for (std::size_t count = 0; count <= kLongest; ++count) {
        for (int shift = -20; shift <= 20; ++shift) {
            Buffer buffer;
            for (std::size_t at = 0; at < sizeof buffer.bytes; ++at) buffer.bytes[at] = static_cast<unsigned char>(at);
            const Buffer before = buffer;
            const std::size_t from = 24, to = static_cast<std::size_t>(24 + shift);
            moveBytes(buffer.bytes + to, buffer.bytes + from, count);
            for (std::size_t at = 0; at < sizeof buffer.bytes; ++at) {
                const bool inside = at >= to && at < to + count;
                ASSERT_EQ(buffer.bytes[at], inside ? before.bytes[from + at - to] : before.bytes[at])
                    << count << " " << shift << " " << at;
            }
        }
        Buffer source, destination;
        for (std::size_t at = 0; at < sizeof source.bytes; ++at) source.bytes[at] = static_cast<unsigned char>(~at);
        std::fill(std::begin(destination.bytes), std::end(destination.bytes), 0);
        copyBytes(destination.bytes + 5, source.bytes + 9, count);
        EXPECT_EQ(std::memcmp(destination.bytes + 5, source.bytes + 9, count), 0) << count;
        EXPECT_EQ(destination.bytes[4], 0);
        EXPECT_EQ(destination.bytes[5 + count], 0);
    }
}

TEST(ByteFunctions, SetFillsTheCountAndNothingBeyond) {
    for (std::size_t start = 0; start < 16; ++start) {
        for (std::size_t count = 0; count <= 70; ++count) {
            Buffer buffer;
            std::fill(std::begin(buffer.bytes), std::end(buffer.bytes), 'a');
            setBytes(buffer.bytes + start, 0x1B7, count);
            for (std::size_t at = 0; at < sizeof buffer.bytes; ++at) {
                const bool inside = at >= start && at < start + count;
                ASSERT_EQ(buffer.bytes[at], inside ? 0xB7 : 'a') << start << " " << count << " " << at;
            }
        }
    }
}

// Pages whose last byte is followed by one that may not be touched, so that reading or writing past the count
// faults.
class GuardedPages {
public:
    explicit GuardedPages(std::size_t pages) {
        SYSTEM_INFO system{};
        GetSystemInfo(&system);
        page_ = system.dwPageSize;
        bytes_ = pages * page_;
        base_ = static_cast<unsigned char*>(VirtualAlloc(nullptr, bytes_ + page_, MEM_COMMIT, PAGE_READWRITE));
        DWORD previous = 0;
        if (base_) guarded_ = VirtualProtect(base_ + bytes_, page_, PAGE_NOACCESS, &previous);
    }
    ~GuardedPages() {
        if (base_) VirtualFree(base_, 0, MEM_RELEASE);
    }
    GuardedPages(const GuardedPages&) = delete;
    GuardedPages& operator=(const GuardedPages&) = delete;

    bool Ready() const { return base_ && guarded_; }
    std::size_t PageSize() const { return page_; }
    std::size_t Size() const { return bytes_; }
    // The last count bytes before the guard.
    unsigned char* Last(std::size_t count) const { return base_ + bytes_ - count; }

private:
    std::size_t page_ = 0;
    std::size_t bytes_ = 0;
    unsigned char* base_ = nullptr;
    bool guarded_ = false;
};

// Lengths up to several pages, each ending right at a page end, and the pages apart or overlapping by a few bytes:
// each function touches the count and nothing beyond, and gives what a byte-by-byte reading gives.
TEST(ByteFunctions, LongRunsEndingAtAPageEnd) {
    GuardedPages source(4), destination(4);
    ASSERT_TRUE(source.Ready() && destination.Ready());
    const std::size_t page = source.PageSize();
    for (const std::size_t count : {std::size_t{33}, page - 1, page, page + 1, 2 * page + 17, 3 * page + 5, 4 * page}) {
        unsigned char* from = source.Last(count);
        for (std::size_t at = 0; at < count; ++at) from[at] = static_cast<unsigned char>(at * 7 + at / 251);
        unsigned char* to = destination.Last(count);
        ASSERT_EQ(copyBytes(to, from, count), to);
        ASSERT_EQ(compareBytes(to, from, count), 0) << count;
        to[count - 1] ^= 0x80;
        EXPECT_EQ(Sign(compareBytes(to, from, count)), from[count - 1] & 0x80 ? -1 : 1) << count;
        const unsigned char last = to[count - 1];
        const unsigned char* firstLast = to;
        while (*firstLast != last) ++firstLast;
        EXPECT_EQ(findByte(to, last, count), firstLast) << count;
        ASSERT_EQ(setBytes(to, 0xA5, count), to);
        EXPECT_EQ(findByte(to, 0xA4, count), nullptr) << count;
        EXPECT_EQ(findByte(destination.Last(destination.Size()), 0xA5, destination.Size()), to) << count;

        // Overlapping by a few bytes either way, the moved bytes are the source's as they were.
        for (const std::ptrdiff_t shift : {-3, 5}) {
            const std::size_t moved = count - 8;
            unsigned char* start = source.Last(count) + 3;
            std::vector<unsigned char> before(start, start + moved);
            ASSERT_EQ(moveBytes(start + shift, start, moved), start + shift);
            EXPECT_EQ(std::vector<unsigned char>(start + shift, start + shift + static_cast<std::ptrdiff_t>(moved)),
                      before)
                << count << " " << shift;
        }
    }
}

}  // namespace
}  // namespace qv
