#include "windows/host/small_blocks.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace qv {
namespace {

// Blocks of every small size and some larger ones, written in full and freed in another order than they came: no
// two overlap, each keeps what was written into it, the small ones come from the pages and a freed one is given out
// again for its size.
TEST(SmallBlocks, BlocksOfEverySizeKeepTheirBytesAndAreReused) {
    std::vector<std::pair<std::unique_ptr<char[]>, std::size_t>> blocks;
    for (std::size_t size = 1; size <= 700; size += 3) {
        blocks.emplace_back(new char[size], size);
        std::memset(blocks.back().first.get(), static_cast<int>(size & 0xff), size);
        EXPECT_EQ(WinIsSmallBlock(blocks.back().first.get()), size <= 512) << size;
    }
    std::map<const char*, std::size_t> sizes;
    for (const auto& [block, size] : blocks) sizes[block.get()] = size;
    for (auto at = sizes.begin(); std::next(at) != sizes.end(); ++at) {
        EXPECT_LE(at->first + at->second, std::next(at)->first);
    }
    for (const auto& [block, size] : blocks) {
        EXPECT_TRUE(std::all_of(block.get(), block.get() + size, [&](char c) { return c == static_cast<char>(size); }))
            << size;
    }
    std::reverse(blocks.begin(), blocks.end());
    blocks.clear();

    const auto* first = new std::string(40, 'a');
    const void* firstAt = first;
    delete first;
    const auto* second = new std::string(40, 'b');
    EXPECT_EQ(static_cast<const void*>(second), firstAt);
    delete second;
}

// Threads that allocate and free at once never get a block that another holds.
TEST(SmallBlocks, ThreadsAllocatingAtOnceGetBlocksOfTheirOwn) {
    constexpr int kThreads = 4;
    constexpr int kBlocks = 20000;
    std::vector<std::vector<std::unique_ptr<std::string>>> held(kThreads);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([&, thread] {
            for (int block = 0; block < kBlocks; ++block) {
                held[thread].push_back(std::make_unique<std::string>(30 + block % 40, static_cast<char>('a' + thread)));
                if (block % 3 == 0) held[thread].erase(held[thread].begin() + block / 2 % held[thread].size());
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int thread = 0; thread < kThreads; ++thread) {
        for (const auto& text : held[thread]) {
            EXPECT_EQ(text->find_first_not_of(static_cast<char>('a' + thread)), std::string::npos);
        }
    }
}

using Block48 = std::array<char, 48>;

std::uintptr_t AddressOf(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block);
}

// The pointer as the compiler cannot follow it, so that it does not warn of the fault that a test makes on purpose.
template <typename T>
T* Hidden(T* pointer) {
    T* volatile hidden = pointer;
    return hidden;
}

// The freed block's first word, as a reader that writes past its own block would find it.
std::uintptr_t LinkIn(std::uintptr_t freed) {
    std::uintptr_t link = 0;
    std::memcpy(&link, reinterpret_cast<const void*>(freed), sizeof link);
    return link;
}

// A freed block does not show where the next freed block, or the end of its list, is.
TEST(SmallBlocks, FreedBlocksHoldNoPlainLinks) {
    auto* first = new Block48;
    auto* second = new Block48;
    const std::uintptr_t firstAt = AddressOf(first), secondAt = AddressOf(second);
    delete second;
    delete first;
    EXPECT_NE(LinkIn(firstAt), secondAt);
    EXPECT_NE(LinkIn(secondAt), 0U);
    // Given out again, neither shows the link that it held, from which the secret could be read back.
    auto* again = new Block48;
    auto* andAgain = new Block48;
    EXPECT_EQ(AddressOf(again), firstAt);
    EXPECT_EQ(LinkIn(firstAt), 0U);
    EXPECT_EQ(LinkIn(secondAt), 0U);
    delete andAgain;
    delete again;
}

// A page whose blocks are all freed waits for whichever size needs one next. Blocks of another size carved from it
// show none of the links that its freed blocks held, though they fall across the old blocks' places.
TEST(SmallBlocks, APageTakenAgainShowsNoOldLinks) {
    // Sizes that nothing else of the test asks for, so that the page emptied is the next one taken.
    using Old = std::array<char, 432>;
    using New = std::array<char, 400>;
    constexpr std::uintptr_t kPage = 4096;
    std::vector<Old*> olds;
    for (int block = 0; block < 40; ++block) olds.push_back(new Old{});
    // A page whose every block is one of these, from the second page on so that the first is surely full.
    const std::uintptr_t page = AddressOf(olds[20]) / kPage;
    std::vector<Old*> onPage, others;
    for (Old* old : olds) (AddressOf(old) / kPage == page ? onPage : others).push_back(old);
    ASSERT_EQ(onPage.size(), kPage / sizeof(Old));
    // Room made before, so that nothing is allocated while the page waits.
    std::vector<std::uintptr_t> links;
    links.reserve(onPage.size());
    std::vector<New*> news;
    news.reserve(kPage / sizeof(New));
    for (Old* old : onPage) {
        delete old;
        if (old != onPage.back()) links.push_back(LinkIn(AddressOf(old)));
    }
    for (std::size_t block = 0; block < kPage / sizeof(New); ++block) news.push_back(new New);
    ASSERT_EQ(AddressOf(news.front()) / kPage, page);
    for (New* block : news) {
        for (std::size_t at = 0; at + sizeof(std::uintptr_t) <= sizeof(New); at += alignof(std::uintptr_t)) {
            const std::uintptr_t word = LinkIn(AddressOf(block->data() + at));
            EXPECT_EQ(std::count(links.begin(), links.end(), word), 0) << at;
        }
    }
    for (New* block : news) delete block;
    for (Old* old : others) delete old;
}

// A freed block overwritten with an address of the program's own: the allocation that would lead there ends the
// process, as the system's heap ends one whose lists it finds damaged, and nothing is written elsewhere.
TEST(SmallBlocksDeathTest, AnOverwrittenFreedBlockEndsTheProcess) {
    static Block48 elsewhere{};
    const auto run = [] {
        auto* first = new Block48;
        auto* second = new Block48;
        const std::uintptr_t firstAt = AddressOf(first);
        delete second;
        delete first;
        const std::uintptr_t forged = AddressOf(&elsewhere);
        std::memcpy(reinterpret_cast<void*>(firstAt), &forged, sizeof forged);
        auto* again = new Block48;
        auto* wild = new Block48;
        wild->fill('x');
        std::exit(AddressOf(again) != firstAt || elsewhere[0] != 'x' ? 2 : 0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(static_cast<int>(STATUS_HEAP_CORRUPTION)), "");
}

// A freed block's link forged to lead to a block that is still live, written with the secret read back from two freed
// blocks of a page as an overrun could: the allocation that would give the live block out a second time ends the
// process.
TEST(SmallBlocksDeathTest, ALinkToALiveBlockEndsTheProcess) {
    const auto run = [] {
        auto* live = new Block48;
        auto* first = new Block48;
        auto* second = new Block48;
        const std::uintptr_t liveAt = AddressOf(live), firstAt = AddressOf(first), secondAt = AddressOf(second);
        if (liveAt / 4096 != secondAt / 4096 || firstAt / 4096 != secondAt / 4096) std::exit(3);
        delete first;
        delete second;
        const std::uintptr_t secret = LinkIn(secondAt) ^ firstAt ^ secondAt;
        const std::uintptr_t forged = liveAt ^ secret ^ secondAt;
        std::memcpy(reinterpret_cast<void*>(secondAt), &forged, sizeof forged);
        // The live block's own bytes, which its holder may write, read as the end of the list: without the check
        // the live block would be given out as if it were free.
        const std::uintptr_t end = secret ^ liveAt;
        std::memcpy(live->data(), &end, sizeof end);
        auto* again = new Block48;
        auto* twice = new Block48;
        std::exit(AddressOf(again) == secondAt && AddressOf(twice) == liveAt ? 2 : 0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(static_cast<int>(STATUS_HEAP_CORRUPTION)), "");
}

// A pointer into the pages that is not a block given out ends the process when it is freed.
TEST(SmallBlocksDeathTest, FreeingWhatIsNoBlockEndsTheProcess) {
    const auto run = [] {
        const std::uintptr_t inside = AddressOf(new Block48) + 16;
        delete reinterpret_cast<Block48*>(inside);
        std::exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(static_cast<int>(STATUS_HEAP_CORRUPTION)), "");
}

// A block freed twice, or one that its page has never given out, ends the process when it is freed, though other
// blocks of the page still live and the page's count would hide it.
TEST(SmallBlocksDeathTest, FreeingABlockThatIsNotGivenOutEndsTheProcess) {
    const auto twice = [] {
        auto* kept = new Block48;
        auto* freed = new Block48;
        auto* other = new Block48;
        delete freed;
        delete Hidden(freed);
        std::exit(kept != other ? 0 : 2);
    };
    // A size that nothing else of the test asks for, so that the next block of its page has not been carved.
    const auto neverGiven = [] {
        auto* kept = new std::array<char, 496>;
        delete Hidden(kept + 1);
        std::exit(0);
    };
    EXPECT_EXIT(twice(), testing::ExitedWithCode(static_cast<int>(STATUS_HEAP_CORRUPTION)), "");
    EXPECT_EXIT(neverGiven(), testing::ExitedWithCode(static_cast<int>(STATUS_HEAP_CORRUPTION)), "");
}

}  // namespace
}  // namespace qv
