// The C library's byte functions, for the whole program. Under Wine the system's memchr and memcmp look at one byte
// at a time, and its memcpy and memmove take a long way into a copy of a few bytes; the program calls them millions of
// times on short texts while it reads a model and writes its script (finding the references of a template's lines
// and the ends of its lines, comparing names, appending pieces of text). These look at sixteen bytes at a time and
// copy a short text in two moves. Defined here, they stand in for the library's for every part of the program that
// links the host, the standard library's included. The 32-bit build, which may run on processors without SSE2, keeps
// the library's. The build compiles this file so that the optimiser does not turn these loops back into calls to the
// functions that they are, and the tests run in the release configuration as well.
#if defined(__SSE2__)

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kBlock = 16;

__m128i LoadAny(const unsigned char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

void StoreAny(unsigned char* at, __m128i bytes) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), bytes);
}

// A bit for each of the block's bytes that equals the pattern's.
unsigned Matches(__m128i block, __m128i pattern) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, pattern)));
}

// Eight and four bytes from anywhere, by the processor's own moves: a copy of a few bytes written in C++ could be
// compiled into a call to memcpy itself.
__m128i Load8(const unsigned char* at) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));
}

void Store8(unsigned char* at, __m128i bytes) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(at), bytes);
}

// Up to 32 bytes, every byte read before any is written, so the two may overlap.
void CopyShort(unsigned char* to, const unsigned char* from, std::size_t count) {
    if (count > kBlock) {
        const __m128i head = LoadAny(from);
        const __m128i tail = LoadAny(from + count - kBlock);
        StoreAny(to, head);
        StoreAny(to + count - kBlock, tail);
    } else if (count >= 8) {
        const __m128i head = Load8(from);
        const __m128i tail = Load8(from + count - 8);
        Store8(to, head);
        Store8(to + count - 8, tail);
    } else if (count >= 4) {
        const __m128i head = _mm_loadu_si32(from);
        const __m128i tail = _mm_loadu_si32(from + count - 4);
        _mm_storeu_si32(to, head);
        _mm_storeu_si32(to + count - 4, tail);
    } else if (count > 0) {
        const unsigned char first = from[0], middle = from[count / 2], last = from[count - 1];
        to[0] = first;
        to[count / 2] = middle;
        to[count - 1] = last;
    }
}

}  // namespace

extern "C" {

// memchr may be given more bytes than there are after the one sought, so no block is read that reaches past the
// 16-byte boundary after a byte not yet known to be within the count: the blocks are aligned, and so never cross
// into another page.
void* memchr(const void* start, int wanted, std::size_t count) {
    if (count == 0) return nullptr;
    const auto* first = static_cast<const unsigned char*>(start);
    const __m128i pattern = _mm_set1_epi8(static_cast<char>(wanted));
    const std::size_t skipped = reinterpret_cast<std::uintptr_t>(first) % kBlock;
    const unsigned char* block = first - skipped;
    std::size_t found = 0;
    unsigned matches = Matches(_mm_load_si128(reinterpret_cast<const __m128i*>(block)), pattern) >> skipped;
    std::size_t next = kBlock - skipped;  // The offset from the first byte of the next block.
    while (!matches) {
        if (next >= count) return nullptr;
        block += kBlock;
        found = next;
        matches = Matches(_mm_load_si128(reinterpret_cast<const __m128i*>(block)), pattern);
        next += kBlock;
    }
    found += static_cast<std::size_t>(__builtin_ctz(matches));
    return found < count ? const_cast<unsigned char*>(first + found) : nullptr;
}

int memcmp(const void* left, const void* right, std::size_t count) {
    const auto* one = static_cast<const unsigned char*>(left);
    const auto* other = static_cast<const unsigned char*>(right);
    for (; count >= kBlock; one += kBlock, other += kBlock, count -= kBlock) {
        if (const unsigned differ = Matches(LoadAny(one), LoadAny(other)) ^ 0xFFFFu) {
            const int at = __builtin_ctz(differ);
            return one[at] - other[at];
        }
    }
    for (; count > 0; ++one, ++other, --count) {
        if (*one != *other) return *one - *other;
    }
    return 0;
}

void* memmove(void* destination, const void* source, std::size_t count) {
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    if (count <= 2 * kBlock) {
        CopyShort(to, from, count);
    } else if (to <= from || to >= from + count) {
        // Forwards: a block is read before the one written overtakes it. The last block, which may overlap the one
        // before, is read first.
        const __m128i last = LoadAny(from + count - kBlock);
        for (std::size_t at = 0; at + kBlock < count; at += kBlock) StoreAny(to + at, LoadAny(from + at));
        StoreAny(to + count - kBlock, last);
    } else {
        // Backwards, into a destination that overlaps the source's end, the first block read first.
        const __m128i first = LoadAny(from);
        for (std::size_t at = count; at > kBlock; at -= kBlock) StoreAny(to + at - kBlock, LoadAny(from + at - kBlock));
        StoreAny(to, first);
    }
    return destination;
}

// Copies as memmove does, which costs nothing more, so that a caller who overlaps the two still gets the bytes.
void* memcpy(void* __restrict__ destination, const void* __restrict__ source, std::size_t count) {
    return memmove(destination, source, count);
}

void* memset(void* destination, int value, std::size_t count) {
    auto* to = static_cast<unsigned char*>(destination);
    const auto byte = static_cast<unsigned char>(value);
    const __m128i bytes = _mm_set1_epi8(static_cast<char>(byte));
    if (count >= kBlock) {
        for (std::size_t at = 0; at + kBlock < count; at += kBlock) StoreAny(to + at, bytes);
        StoreAny(to + count - kBlock, bytes);
    } else if (count >= 8) {
        Store8(to, bytes);
        Store8(to + count - 8, bytes);
    } else if (count >= 4) {
        _mm_storeu_si32(to, bytes);
        _mm_storeu_si32(to + count - 4, bytes);
    } else if (count > 0) {
        to[0] = to[count / 2] = to[count - 1] = byte;
    }
    return destination;
}

}  // extern "C"

#endif
