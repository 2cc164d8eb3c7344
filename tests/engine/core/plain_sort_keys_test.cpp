#include "engine/core/plain_sort_keys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace qv {
namespace {

// A system as this program's keys expect it: nothing for the empty text, two bytes of weight for each character but the
// hyphen, which words pass over, and the closing bytes. `closing` may make a key depend on the text's length, which no
// key made here can follow.
struct FakeSystem {
    std::string operator()(std::string_view text) {
        ++calls;
        if (text.empty()) return {};
        std::string key;
        for (const char character : text) {
            if (character == '-') continue;
            key += static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
            key += '\x02';
        }
        return key + (byLength ? std::string(1, static_cast<char>(text.size())) : std::string()) + closing;
    }

    int calls = 0;
    bool byLength = false;
    std::string closing = "\x01\x01";
};

int Sign(int order) {
    return (order > 0) - (order < 0);
}

TEST(PlainSortKeys, PlainNamesAreKeyedAsTheSystemWithoutAskingIt) {
    FakeSystem system;
    PlainSortKeys keys([&](std::string_view text) { return system(text); });
    EXPECT_EQ(keys.Key("Order_Line 2"), FakeSystem()("Order_Line 2"));
    const int learning = system.calls;
    for (const std::string_view name : {"a", "ZZ", "customer_12", "x y", "Order_Line 2"}) {
        EXPECT_EQ(keys.Key(name), FakeSystem()(name)) << name;
    }
    EXPECT_EQ(system.calls, learning);
    // Other characters, and the empty text, go to the system.
    for (const std::string_view name : {"co-op", "caf\xE9", "[a]", ""}) {
        EXPECT_EQ(keys.Key(name), FakeSystem()(name)) << name;
    }
    EXPECT_EQ(system.calls, learning + 4);
}

TEST(PlainSortKeys, ASystemThatKeysOtherwiseIsAskedForEveryName) {
    FakeSystem system{.byLength = true};
    PlainSortKeys keys([&](std::string_view text) { return system(text); });
    FakeSystem expected{.byLength = true};
    EXPECT_EQ(keys.Key("abc"), expected("abc"));
    const int learning = system.calls;
    EXPECT_EQ(keys.Key("Order_Line"), expected("Order_Line"));
    EXPECT_EQ(keys.Key("x"), expected("x"));
    EXPECT_EQ(system.calls, learning + 2);
}

// The shorter keys of a sort compare as the system's keys do, also where one name begins another, wherever the closing
// bytes fall among the weights: before all of them, between those of A and B, after all of them.
TEST(PlainSortKeys, OrderKeysCompareAsTheSystemsKeys) {
    const std::vector<std::string_view> names = {"",  "a",   "A",   "ab",    "aB",    "a b",         "a_",
                                                 "b", "a0",  "Z9",  "z",     "zz",    "customer_12", "customer_2",
                                                 " ", "x y", "x_y", "Order", "orders"};
    for (const std::string& closing : {std::string("\x01\x01"), std::string("B\x01"), std::string("\xFF")}) {
        FakeSystem system{.closing = closing};
        PlainSortKeys keys([&](std::string_view text) { return system(text); });
        std::vector<std::string> orderKeys;
        for (const std::string_view name : names) {
            ASSERT_TRUE(keys.AppendOrderKey(name, orderKeys.emplace_back())) << name;
        }
        for (std::size_t a = 0; a < names.size(); ++a) {
            for (std::size_t b = 0; b < names.size(); ++b) {
                EXPECT_EQ(Sign(orderKeys[a].compare(orderKeys[b])), Sign(system(names[a]).compare(system(names[b]))))
                    << "'" << names[a] << "' against '" << names[b] << "', closing " << closing.size() << " bytes";
            }
        }
        std::string appended = "kept";
        EXPECT_FALSE(keys.AppendOrderKey("co-op", appended));
        EXPECT_EQ(appended, "kept");
    }
}

// Closing bytes that begin with a weight and are longer would compare by the characters after it: only SortKey then.
TEST(PlainSortKeys, NoOrderKeysWhereTheClosingBytesBeginWithAWeight) {
    for (FakeSystem system : {FakeSystem{.closing = "A\x02\x01"}, FakeSystem{.byLength = true}}) {
        PlainSortKeys keys([&](std::string_view text) { return system(text); });
        std::string appended;
        EXPECT_FALSE(keys.AppendOrderKey("abc", appended));
        EXPECT_EQ(appended, "");
        EXPECT_EQ(keys.Key("abc"), system("abc"));
    }
}

}  // namespace
}  // namespace qv
