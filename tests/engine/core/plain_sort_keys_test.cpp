#include "engine/core/plain_sort_keys.h"

#include <gtest/gtest.h>

#include <cctype>

namespace qv {
namespace {

// A system as this program's keys expect it: two bytes of weight for each character but the hyphen, which words pass
// over, and the closing bytes. `closing` may make a key depend on the text's length, which no key made here can follow.
struct FakeSystem {
    std::string operator()(std::string_view text) {
        ++calls;
        std::string key;
        for (const char character : text) {
            if (character == '-') continue;
            key += static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
            key += '\x02';
        }
        return key + (byLength ? std::string(1, static_cast<char>(text.size())) : std::string()) + "\x01\x01\x00";
    }

    int calls = 0;
    bool byLength = false;
};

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

}  // namespace
}  // namespace qv
