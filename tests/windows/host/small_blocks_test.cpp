#include "windows/host/small_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
}  // namespace qv
