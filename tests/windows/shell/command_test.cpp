/*
 * Runs a one-row command table against a plain counter: a known id whose state check fails still
 * counts as handled, while an id without a row does not.
 */
#include "windows/shell/command.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct Counter {
    int count = 0;
};

constexpr int kCountOnce = 1;
constexpr int kUnknown = 2;
constexpr Command<Counter> kCommands[] = {
    {kCountOnce, [](Counter& counter) { ++counter.count; }, [](const Counter& counter) { return counter.count == 0; }},
};

TEST(CommandTable, SwallowsAGreyCommandAndPassesOnAnUnknownOne) {
    const CommandTable<Counter> table(kCommands);
    Counter counter;

    EXPECT_TRUE(table.Run(kCountOnce, counter));
    // The count is now 1, so the row is disabled: Run returns true without counting again.
    EXPECT_TRUE(table.Run(kCountOnce, counter));
    EXPECT_EQ(counter.count, 1);
    EXPECT_FALSE(table.StateOf(kCountOnce, counter)->enabled);
    EXPECT_FALSE(table.Run(kUnknown, counter));
}

}  // namespace
}  // namespace qv
