#include "engine/core/oid_maps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/pool.h"

namespace qv {
namespace {

struct Item : MemPoolItem {};

// Numbers near the count are held by place, the rest by hash: the first record of a number wins in both, even when
// the count has since grown over a number that went to the hash.
TEST(OidMap, TheFirstRecordWinsWhereverTheNumberIsHeld) {
    Item first, second;
    OidMap<Item> map;
    const std::vector<int32_t> numbers{1, 2, 3, 2'000, 5'000'000, -7, std::numeric_limits<int32_t>::max()};
    for (const int32_t number : numbers) map.Map(number, first);
    std::vector<std::unique_ptr<Item>> filler;
    for (int32_t number = 4; number < 1'000; ++number) map.Map(number, *filler.emplace_back(std::make_unique<Item>()));
    for (const int32_t number : numbers) {
        map.Map(number, second);
        EXPECT_EQ(map.Lookup(number), &first) << number;
    }
    EXPECT_EQ(map.Lookup(999), filler.back().get());

    map.Map(0, first);
    EXPECT_EQ(map.Lookup(0), nullptr);
    EXPECT_EQ(map.Lookup(1'000), nullptr);
    EXPECT_EQ(map.Lookup(4'999'999), nullptr);

    // A freed record stays recorded, and looks up as null.
    filler.back().reset();
    map.Map(999, second);
    EXPECT_EQ(map.Lookup(999), nullptr);

    map.Clear();
    EXPECT_EQ(map.Lookup(1), nullptr);
    map.Map(1, second);
    EXPECT_EQ(map.Lookup(1), &second);
}

}  // namespace
}  // namespace qv
