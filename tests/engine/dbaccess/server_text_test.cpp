#include "engine/dbaccess/connection.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// UTF-8 from a server becomes code page 1252; a letter that the code page lacks is "?", and bytes that are no UTF-8,
// such as a name that the program wrote in its own code page, stay as they came.
TEST(OdbFromUtf8, TakesWhatCodePage1252HasAndLeavesWhatIsNoUtf8) {
    struct Case {
        std::string_view utf8;
        std::string_view ansi;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"\xC3\x9Cn\xC3\xAF"
         "code Stra\xC3\x9F"
         "e",
         "\xDCn\xEF"
         "code Stra\xDF"
         "e"},
        {"\xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D \xC5\xBD", "\x80 \x93q\x94 \x8E"},  // The letters at 0x80 to 0x9F.
        {"\xE6\x97\xA5 \xF0\x9F\x98\x80", "? ?"},
        {"\xDCn\xEF"
         "code",
         "\xDCn\xEF"
         "code"},
        {"\xC0\x80", "\xC0\x80"},                  // An overlong form.
        {"a\xC3", "a\xC3"},                        // Cut in the middle of a letter.
        {"\xED\xA0\x80", "?"},                     // A surrogate's code, which code page 1252 lacks anyway.
        {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},  // Beyond Unicode.
    };
    for (const Case& test : cases) EXPECT_EQ(OdbFromUtf8(test.utf8, 1252), test.ansi) << test.utf8;
    EXPECT_FALSE(OdbFromUtf8("x", 1250).has_value());
}

}  // namespace
}  // namespace qv
