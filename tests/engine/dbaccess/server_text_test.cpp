#include "engine/dbaccess/connection.h"

#include <gtest/gtest.h>

#include "engine/core/strings.h"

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

// Every byte of code page 1252 has its letter in UTF-8, which comes back to that byte; the five bytes that the code
// page leaves free stand for the control characters of their numbers, which it lacks.
TEST(OdbToUtf8, GivesEveryByteOfCodePage1252ItsLetter) {
    EXPECT_EQ(OdbToUtf8("\xDCn\xEF"
                        "code \x80 \x9C",
                        1252),
              "\xC3\x9Cn\xC3\xAF"
              "code \xE2\x82\xAC \xC5\x93");
    constexpr std::string_view kFree = "\x81\x8D\x8F\x90\x9D";
    for (int code = 1; code < 256; ++code) {
        const std::string byte(1, static_cast<char>(code));
        const std::optional<std::string> utf8 = OdbToUtf8(byte, 1252);
        ASSERT_TRUE(utf8.has_value());
        if (kFree.find(byte) != std::string_view::npos) {
            EXPECT_EQ(*utf8, StrCat("\xC2", byte)) << code;
        } else {
            EXPECT_EQ(OdbFromUtf8(*utf8, 1252), byte) << code;
        }
    }
    EXPECT_FALSE(OdbToUtf8("x", 1250).has_value());
}

}  // namespace
}  // namespace qv
