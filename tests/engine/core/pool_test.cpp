/*
 * Checks two promises of the pools: a handle to a freed item never comes to life again, and freed
 * memory is handed out anew. Then checks that the text types can be assigned a piece of their own
 * text and cut what is too long.
 */
#include "engine/core/pool.h"

#include <gtest/gtest.h>

#include "engine/core/bounded_text.h"
#include "engine/core/mem_block.h"
#include "engine/core/sparse_text.h"

namespace qv {
namespace {

struct Item : MemPoolItem {
    int32_t value = 0;
};

TEST(Handle, StaysDeadWhenItsSlotIsReused) {
    auto first = std::make_unique<Item>();
    first->value = 7;
    const Handle<Item> stale = first.get();
    first.reset();

    // The new item takes the slot that the old one left, so the index alone cannot tell them
    // apart; yet the stale handle reads null, and the value starts at 0 again, not 7.
    const auto second = std::make_unique<Item>();
    ASSERT_EQ(second->Slot().index, stale.Slot().index);
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_EQ(second->value, 0);
    EXPECT_EQ(Handle<Item>(second.get()).Get(), second.get());
}

TEST(MemPool, ItemsAreDistinctAcrossBlocksAndReusedOnceFreed) {
    MemPool pool(1024);
    std::set<void*> items;
    for (int i = 0; i < 200; ++i) items.insert(pool.Allocate());
    EXPECT_EQ(items.size(), 200U);

    // The set holds bare addresses, so the freed one can still be compared.
    pool.Free(*items.begin());
    EXPECT_EQ(pool.Allocate(), *items.begin());
}

TEST(Texts, SurviveAssignmentFromThemselves) {
    MemBlock block = "a description";
    // The view lies in the very storage that the assignment replaces.
    block = block.view().substr(2);
    EXPECT_EQ(block, "description");

    BoundedText<4> bounded = "abcdef";
    // Four characters fit, so "abcd" is held.
    EXPECT_NE(bounded, "abcdef");
    bounded = bounded.view().substr(1);
    EXPECT_STREQ(bounded.c_str(), "bcd");
    EXPECT_EQ(bounded, NameText("bcd"));

    SparseText<4> sparse = "abcdef";
    EXPECT_NE(sparse, "abcdef");
    sparse = sparse.view().substr(1);
    EXPECT_STREQ(sparse.c_str(), "bcd");
    EXPECT_EQ(sparse, bounded);
}

// Cut on assignment as BoundedText is; while empty it holds no block, only a null pointer.
TEST(Texts, SparseTextIsCutAsTheBoundedOneAndHoldsNothingWhileEmpty) {
    SparseText<8> sparse = "a unit of measure";
    EXPECT_EQ(sparse, BoundedText<8>("a unit of measure"));
    EXPECT_EQ(sparse.size(), 8U);
    const SparseText<8> copy = sparse;
    sparse.clear();
    EXPECT_EQ(copy, "a unit o");
    EXPECT_TRUE(sparse.empty());
    EXPECT_STREQ(sparse.c_str(), "");
    static_assert(sizeof(SparseText<80>) == sizeof(void*));
}

}  // namespace
}  // namespace qv
