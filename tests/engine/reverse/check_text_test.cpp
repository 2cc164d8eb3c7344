/*
 * Pins down how the text of a check condition turns into a lower bound, an upper bound and a list
 * of values, and when those three say everything the condition says. Show folds a result into one
 * string, so that a table row can state it. The later tests read several conditions into one
 * result, pick out the terms of one column and hand the result over to a CheckParameters. The last
 * one walks the lexer's cursor through a line token by token.
 */
#include "engine/reverse/sql/check_text.h"

#include <gtest/gtest.h>

#include "engine/modelkit/value_spec.h"
#include "engine/reverse/sql/lexer.h"

namespace qv {
namespace {

// Nothing read at all shows as "..", and bounds 1 and 99 with the values 1 and 5 show as
// "1..99|1|5".
std::string Show(const RevCheckValues& values) {
    std::string text = values.low + ".." + values.high;
    for (const std::string& value : values.values) text += "|" + value;
    return text;
}

TEST(CheckText, ReadsBoundsAndListsWhole) {
    const struct {
        const char* text;
        const char* expected;
        bool whole;  // The values say all that the condition says.
    } cases[] = {
        {"check (qty >= 1 and qty <= 99)", "1..99", true},
        {"CHECK (a >= 10)", "10..", true},
        {"(a < 5)", "..5", false},
        {"status in ('A','B','C')", "..|A|B|C", true},
        {"x between 'a' and 'z'", "a..z", true},
        {"code = 3", "..", false},
        {"a in (1, 2, 3) and b >= 0", "0..|1|2|3", true},
        {"price between 0.5 and 9.75", "0.5..9.75", true},
        {"c in ('a,b', 'it''s', ')')", "..|a,b|it's|)", true},
        {"x >= -12.5e3 and x<=7", "-12.5e3..7", true},
        {"check\r\n(\tqty\t>=\r\n1 )", "1..", true},
        // As the catalogs write them back.
        {"((price >= (0)::numeric) AND (price <= (100)::numeric))", "0..100", true},
        {"(qty > 0::integer)", "0..", false},
        // A term not understood ends the reading, keeping what came before.
        {"a >= 1 and a <> 4 and a <= 9", "1..", false},
        {"a in (1, 2", "..", false},
        {"a between 1", "..", false},
        // "or" gives nothing, also after terms that would be read; inside quotes it is a value.
        {"x < 0 or x > 10", "..", false},
        {"x >= 1 OR x is null", "..", false},
        {"x in ('or', 'and')", "..|or|and", true},
        {"color in ('red') and orders > 2", "2..|red", false},
        {"", "..", true},
        // A bound is a number or a quoted text, never another column or a function.
        {"a < b", "..", false},
        {"d >= current_date and q >= 1", "..", false},
    };
    // Reading adds to the result it is given, so each row starts with a fresh one. "(a < 5)" shows
    // why both calls are checked: it gives the bound 5 but is not whole, since the bound no longer
    // tells that 5 itself is excluded.
    for (const auto& [text, expected, whole] : cases) {
        RevCheckValues values;
        RevParseCheckText(text, values);
        EXPECT_EQ(Show(values), expected) << text;
        EXPECT_EQ(RevCheckTextIsWhole(text), whole) << text;
    }
}

TEST(CheckText, EachConditionSetsOnlyWhatItSays) {
    RevCheckValues values;
    RevParseCheckText("qty >= 1", values);
    RevParseCheckText("qty <= 99", values);
    RevParseCheckText("qty in (1, 5)", values);
    RevParseCheckText("qty = 3", values);
    EXPECT_EQ(Show(values), "1..99|1|5");
}

TEST(CheckText, TakesOnlyTheTermsOfTheColumnAsked) {
    RevCheckValues start;
    RevCheckValues end;
    // A term on another column is passed over without ending the reading, so the bound 5 behind
    // end_d is still reached. The name matches whatever its case and its quotes.
    RevParseCheckText("(start_d >= 1) and (end_d <= 9) and \"START_D\" <= 5", start, "start_d");
    RevParseCheckText("(start_d >= 1) and (end_d <= 9)", end, "end_d");
    EXPECT_EQ(Show(start), "1..5");
    EXPECT_EQ(Show(end), "..9");
}

TEST(CheckText, GivesTheChecksWhatWasSaid) {
    CheckParameters checks;
    checks.minimum = "old";
    checks.maximum = "old";
    // An empty bound leaves the old minimum in place. The 24 digits of the upper bound are cut to
    // their first 20.
    RevApplyCheckValues({.low = "", .high = "123456789012345678901234", .values = {"A", "B"}}, checks);
    EXPECT_EQ(checks.minimum, "old");
    EXPECT_EQ(checks.maximum, "12345678901234567890");
    EXPECT_EQ(std::string_view(checks.listOfValues), ValFormatList(std::vector<ListedValue>{{"A", {}}, {"B", {}}}));
}

TEST(CheckText, TokensKeepQuotesNumbersAndWholeWords) {
    DdlCursor rest = "  constraint_type 'a, (b)' \"x\"\"y\" 1.5, [n m] a>=b owner.\"t t\"";
    // A refused keyword must leave the cursor where it was, as the next call takes the whole word
    // from there.
    EXPECT_FALSE(rest.TakeKeyword("constraint"));
    EXPECT_TRUE(rest.TakeKeyword("CONSTRAINT_TYPE"));
    EXPECT_EQ(rest.TakeToken(), "'a, (b)'");
    EXPECT_EQ(DdlUnquote(rest.TakeToken()), "x\"y");
    EXPECT_EQ(rest.TakeToken(), "1.5");
    EXPECT_EQ(rest.TakeToken(), ",");
    EXPECT_EQ(DdlUnquote(rest.TakeToken()), "n m");
    EXPECT_EQ(rest.TakeToken(), "a");
    EXPECT_EQ(rest.TakeToken(), ">=");
    EXPECT_EQ(rest.TakeToken(), "b");
    EXPECT_EQ(rest.TakeToken(), "owner.\"t t\"");
    EXPECT_EQ(rest.TakeToken(), "");
}

}  // namespace
}  // namespace qv
