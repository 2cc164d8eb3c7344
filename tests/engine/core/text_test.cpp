/*
 * Checks the text, variable, settings, date, naming and container code by comparing results with
 * literal values. Apart from Containers, each suite is an alias of the one fixture HostTest, whose
 * host object stands in for the Windows version, the clock and the message boxes. Variables,
 * stored settings and naming rules are reached through free functions, so the statements of a test
 * build on what earlier ones set, and their order matters. Many tests run a table of cases and
 * print the input on failure.
 */
#include <functional>

#include "engine/core/containers.h"
#include "engine/core/naming.h"
#include "engine/core/settings.h"
#include "engine/core/system_texts.h"
#include "support/test_host.h"

namespace qv {
namespace {

using Strings = HostTest;
using Variables = HostTest;
using Settings = HostTest;
using Dates = HostTest;
using Naming = HostTest;
using Views = std::vector<std::string_view>;
using Cases = std::initializer_list<std::pair<std::string_view, std::string_view>>;

TEST_F(Strings, CaseRulesTreatAccentsDifferently) {
    // Upper case drops accents, so \xE9 becomes a plain E, while \xC6, which has no single base
    // letter, becomes "_". Lower case keeps the accent.
    EXPECT_EQ(StrToUpper("caf\xE9 \xC6\xFF"), "CAFE _Y");
    EXPECT_EQ(StrToLower("CAF\xC9"), "caf\xE9");
    EXPECT_FALSE(StrEqualNoCase("\xC9", "\xE9"));
    EXPECT_TRUE(StrSameText("\xC9t", "\xE9T"));
    // Texts that StrSameText calls the same must hash alike, or a lookup by hash would miss one of
    // them.
    EXPECT_EQ(StrHashText("\xC9t"), StrHashText("\xE9T"));
    // A text that is the beginning of the other sorts before it, whatever the case.
    EXPECT_LT(StrCompareNoCase("ab", "ABC"), 0);
    EXPECT_EQ(StrFindNoCase("select From", "FROM"), 7U);
    // Two blank texts count as equal though their bytes differ, but "A" and "a" do not, so the
    // comparison itself minds case.
    EXPECT_TRUE(TxtEqualOrBlank("", " \x1A\r\n", true));
    EXPECT_FALSE(TxtEqualOrBlank("A", "a", true));
}

// Keys that differ only after their first eight bytes, equal ones, and shorter ones; texts given as views and made.
TEST_F(Strings, SortStablyByText) {
    using Item = std::pair<std::string, int>;
    // "customer" is exactly eight bytes, so five of the items can be told apart only by what
    // follows it.
    const std::vector<Item> items = {{"customer_ab", 1}, {"Customer_aa", 2}, {"b", 3},           {"", 4},
                                     {"CUSTOMER_AB", 5}, {"a", 6},           {"customer_ab", 7}, {"customer_a", 8}};
    // The numbers 1, 5 and 7 belong to texts equal but for case, and must keep the order in which
    // they were given.
    const std::vector<int> expected = {4, 6, 3, 8, 2, 1, 5, 7};
    std::vector<Item> viewed = items;
    StrSortByText(viewed, [](const Item& item) { return std::string_view(item.first); });
    std::vector<Item> made = items;
    // Adding "" makes the callback return a temporary string, so the sort has to hold the text
    // itself: a view kept of it would dangle.
    StrSortByText(made, [](const Item& item) { return item.first + ""; });
    for (const std::vector<Item>* sorted : {&viewed, &made}) {
        std::vector<int> order;
        for (const Item& item : *sorted) order.push_back(item.second);
        EXPECT_EQ(order, expected);
    }
}

TEST_F(Strings, AreEdited) {
    EXPECT_EQ(StrSqueezeBlanks(" a\t b  \r\nc "), "a b c");
    EXPECT_EQ(StrQuote("O'Brien", '\''), "'O''Brien'");
    // Replaced text is not searched again: the first "aa" becomes "a", the last "a" is left over,
    // and the result is "aa" rather than "a".
    EXPECT_EQ(StrReplaceAll("aaa", "aa", "a"), "aa");
    // Quotes go only as a matching pair that starts the text, and the inside is then trimmed. A
    // lone quote, a mixed pair or a blank before the first quote leaves the quotes in place,
    // though blanks at the end still go.
    for (const auto& [text, bare] : Cases{{"\" a \"", "a"}, {"'", "'"}, {"'a\" ", "'a\""}, {" 'a'", " 'a'"}}) {
        EXPECT_EQ(StrUnquote(text), bare);
    }
}

// The four blanks are trimmed from either end, and nothing else: an end-of-file mark or a vertical tab stays. A text
// of blanks and end-of-file marks alone counts as blank.
TEST_F(Strings, AreTrimmedOfTheFourBlanksOnly) {
    const struct {
        std::string_view text, left, right;
    } cases[] = {
        {"", "", ""},
        {" \t\r\n", "", ""},
        {"a", "a", "a"},
        {"\n\t a b \r ", "a b \r ", "\n\t a b"},
        {"\x1A a\v", "\x1A a\v", "\x1A a\v"},
        {"\v a \x1A", "\v a \x1A", "\v a \x1A"},
    };
    for (const auto& [text, left, right] : cases) {
        EXPECT_EQ(StrTrimLeft(text), left) << text;
        EXPECT_EQ(StrTrimRight(text), right) << text;
        // Trimming both ends must equal trimming the left of the text already trimmed on the
        // right, so the table needs no third result.
        EXPECT_EQ(StrTrim(text), StrTrimLeft(right)) << text;
    }
    EXPECT_TRUE(TxtIsBlank(""));
    EXPECT_TRUE(TxtIsBlank(" \t\r\n\x1A "));
    EXPECT_FALSE(TxtIsBlank(" \v "));
    EXPECT_FALSE(TxtIsBlank("\r\n.\r\n"));
}

TEST_F(Strings, AreSplit) {
    // Each call takes its token and separator off rest. The second comma ends an empty token, but
    // nothing after it counts as a further one, hence nullopt.
    std::string_view rest = "a,,";
    EXPECT_EQ(StrNextToken(rest, ","), "a");
    EXPECT_EQ(StrNextToken(rest, ","), "");
    EXPECT_EQ(StrNextToken(rest, ","), std::nullopt);
    // "\r\n" is one line end, but "\n\r" is two with an empty line between them. The end of the
    // last line opens no new line.
    EXPECT_EQ(TxtLines("a\r\nb\n\rc\r\n"), (Views{"a", "b", "", "c"}));
    // Lines longer than the blocks in which their ends are searched for, each kind of end.
    const std::string longLine(600, 'x');
    for (const std::string_view end : {"\r", "\n", "\r\n"}) {
        const std::string text = StrCat(longLine, end, "y", end, longLine);
        EXPECT_EQ(TxtLines(text), (Views{longLine, "y", longLine})) << end.size();
    }
    // The split is at the first "=", so the value may hold others, and the blanks around it are
    // dropped.
    EXPECT_EQ(StrSplitKeyValue(" k = a=b ")->value, "a=b");

    rest = "x+y\r\nz";
    // The "+" that ends the word is returned with it. The next word, "y", ends the line and takes
    // the whole "\r\n" along, which leaves "z".
    EXPECT_EQ(TxtIterNextWord(rest)->text, "x+");
    EXPECT_TRUE(TxtIterNextWord(rest)->endsLine);
    EXPECT_EQ(rest, "z");
}

TEST_F(Strings, HoldNumbers) {
    for (const char* text : {" -12 ", "+3", "1.50"}) EXPECT_TRUE(StrIsNumeric(text)) << text;
    // A point needs digits after it, and no blank may stand inside the number, not even after the
    // sign.
    for (const char* text : {"", "-", "- 1", "1,5", "1.", "1 .5", "12a"}) EXPECT_FALSE(StrIsNumeric(text)) << text;
    EXPECT_FALSE(StrIsWholeNumber("1.5"));
    // Reading stops at the first character that is no digit. Values out of range, as in the next
    // two checks, stop at the limit of the type instead of wrapping round.
    EXPECT_EQ(StrToLong(" +12abc"), 12);
    EXPECT_EQ(StrToLong("-99999999999999999999"), INT64_MIN);
    EXPECT_EQ(StrToInt("4000000000"), INT32_MAX);
    EXPECT_EQ(StrToFloat("nan"), 0);
    // With an odd count of digits the last one makes a byte of its own, so the final 7 gives 0x07.
    EXPECT_EQ(StrHexToBytes("a5Ff7"), (Bytes{0xA5, 0xFF, 7}));
}

TEST_F(Variables, FillTemplates) {
    VarSet("NAME", "Order");
    VarSet("PAD", " it's ");
    VarSet("EMPTY", "");
    VarSet("RATE", 2.5F);
    // A width pads or cuts, but counts the text without its quotes: "it's" has 4 characters, so a
    // width of 6 puts two blanks after the closing quote. A "%" that opens no valid name stays as
    // text, as does one before a name of 25 letters, whose closing "%" then opens %NAME%. The "?"
    // modifier empties the whole text if its variable is empty.
    const Cases cases{
        {"Table %name%", "Table Order"},
        {"%.U:NAME% %.UL:NAME%", "ORDER order"},
        {"[%.10J:NAME%] [%.3J:NAME%]", "[Order     ] [Ord]"},
        {"%.'6J:PAD%|", "'it's'  |"},
        {"%RATE%", "2.500000"},
        {"x %MISSING% y", "x  y"},
        {"x %. :NAME% y", "x %. :NAME% y"},
        {"100%% 50% of %NAME% %open", "100% 50% of Order %open"},
        {"%abcdefghijklmnopqrstuvwxy%NAME%", "%abcdefghijklmnopqrstuvwxyOrder"},
        {"%?NAME% %.?:EMPTY% y", ""},
    };
    for (const auto& [pattern, expanded] : cases) {
        EXPECT_EQ(VarExpandText(pattern), expanded);
        // Only the last case comes out empty, and VarLastExpandKept must tell that the text was
        // dropped.
        EXPECT_EQ(VarLastExpandKept(), !expanded.empty());
    }
    // For SQL the quote modifier also doubles the quotes inside the value, which VarExpandText
    // leaves single.
    EXPECT_EQ(VarExpandSql("%.':PAD%"), "'it''s'");

    // A writer expands line after line into the same text, which keeps nothing of the line before.
    std::string line = "what the line before held";
    for (const auto& [pattern, expanded] : cases) {
        VarExpandSqlInto(line, pattern);
        EXPECT_EQ(line, VarExpandSql(pattern)) << pattern;
        EXPECT_EQ(VarLastExpandKept(), !expanded.empty());
    }
}

// A variable set again, by its name in another case or with a value of another kind, is the same variable.
TEST_F(Variables, AreSetAgainWhereTheyAreKept) {
    // The address is kept to show that later settings, whatever their kind or length, replace the
    // value in place, so pointers to it stay valid. VarSet cuts 200 characters to 160.
    const VarValue* kept = &VarSetWhole("Kind", int64_t{3});
    const std::string longText(60, 'l');
    for (const auto& [set, expanded] : std::initializer_list<std::pair<std::function<void()>, std::string>>{
             {[] { VarSet("KIND", "text"); }, "text"},
             {[&] { VarSet("kind", longText); }, longText},
             {[] { VarSet("kInD", 'x'); }, "x"},
             {[] { VarSet("KIND", std::string(200, 'v')); }, std::string(160, 'v')},
             {[] { VarSet("KIND", 12); }, "12"},
             {[] { VarSetWhole("Kind", std::string("whole")); }, "whole"},
         }) {
        set();
        EXPECT_EQ(VarFind("KIND"), kept);
        EXPECT_EQ(VarExpandText("%kind%"), expanded);
    }
}

// The variables found lately are found again by the bytes of their name: each step must see what was set, cleared
// and set again since, by whatever case the name is written in.
TEST_F(Variables, AreFoundAgainAfterTheyAreSetClearedAndSetAgain) {
    // The steps share one set of variables, so their order matters. The first looks the names up
    // before they exist: a miss that was remembered would make the second fail.
    const struct {
        std::function<void()> step;
        std::string_view pattern, expanded;
    } steps[] = {
        {[] {}, "[%Name%][%NAME%]", "[][]"},
        {[] { VarSet("name", "one"); }, "[%Name%][%NAME%][%.U:name%]", "[one][one][ONE]"},
        {[] { VarSet("NAME", 2); }, "[%Name%][%name%]", "[2][2]"},
        {[] { VarSet("Other", "x"); }, "[%name%][%OTHER%]", "[2][x]"},
        {[] { VarClearAll(); }, "[%Name%][%NAME%][%other%]", "[][][]"},
        {[] { VarSetWhole("nAmE", std::string("three")); }, "[%Name%][%NAME%][%other%]", "[three][three][]"},
        {[] { VarClearAll(); }, "[%.U%][%name%][%nAmE%]", "[][][]"},  // Modifiers that name no variable.
        {[] { VarSet("NAME", 'c'); }, "[%Name%][%nAmE%][%.?:OTHER%]", ""},
        {[] { VarSet("other", "y"); }, "[%Name%][%nAmE%][%.?:OTHER%]", "[c][c][y]"},
    };
    for (const auto& [step, pattern, expanded] : steps) {
        step();
        EXPECT_EQ(VarExpandText(pattern), expanded) << pattern;
        EXPECT_EQ(VarFind("Name") != nullptr, VarFind("NAME") != nullptr) << pattern;
        EXPECT_EQ(VarFind("Name"), VarFind("name")) << pattern;
    }
}

// A name found again is told from the others by its length and words of its bytes that overlap when it is short:
// names of every length up to the limit, each differing from the plain one of its length by one byte, keep their
// own values however they share the places of the names found lately.
TEST_F(Variables, AreToldApartByEveryByteOfTheirName) {
    std::vector<std::string> names;
    for (std::size_t length = 1; length <= 20; ++length) {
        const std::string plain(length, 'a');
        names.push_back(plain);
        for (std::size_t at = 0; at < length; ++at) {
            std::string changed = plain;
            changed[at] = 'b';
            names.push_back(changed);
        }
    }
    // There are 230 names, so the first round gives the values 0 to 229 and the second 1000 to
    // 1229. No value occurs twice, and one left from the first round would show.
    for (const int64_t round : {0, 1000}) {
        const auto value = [&](std::size_t index) { return StrFromLong(round + static_cast<int64_t>(index)); };
        // All names are set before the first is read, so that two names taken for one would show
        // the later value.
        for (std::size_t index = 0; index < names.size(); ++index) VarSet(names[index], value(index));
        for (std::size_t index = 0; index < names.size(); ++index) {
            EXPECT_EQ(VarFormatValue(names[index]), value(index)) << names[index];
            EXPECT_EQ(VarExpandText(StrCat("%", names[index], "%")), value(index)) << names[index];
        }
    }
}

TEST_F(Variables, HaveLimitsThatSqlCanAvoid) {
    const std::string value(200, 'v');
    // The name of 25 letters is kept by its first 20, a to t, which is why the shorter name finds
    // it. VarSet cuts the value to 160 characters, while VarSetWhole below keeps all 200.
    VarSet("abcdefghijklmnopqrstuvwxy", value);
    EXPECT_EQ(VarExpandText("%ABCDEFGHIJKLMNOPQRST%"), value.substr(0, 160));
    VarSetWhole("SQL", value);
    EXPECT_EQ(VarExpandText("%SQL%"), value);
}

TEST_F(Variables, AreExpandedOnceInBoxesAndTheLog) {
    // The value looks like a variable itself. It must come out as it stands, since expanding the
    // result again would change a file name that holds percent signs.
    VarSet("@FILENAME", "%@PROG%");
    Answer(MsgAnswer::Yes);
    EXPECT_TRUE(MsgConfirm(text::kFilAskDelete));
    EXPECT_EQ(LastBoxText(), "Do you really want to delete the file '%@PROG%' ?");
    EXPECT_EQ(host.messages.boxes[0].caption, " Q-Vantelor Studio - Confirmation ");

    // A line refused with false leaves nothing behind: the log read below holds only the one
    // appended after it.
    EXPECT_FALSE(MwnAddLine("lost"));
    EXPECT_TRUE(MwnAppendStringId({1, "Open %@FILENAME%"}));
    EXPECT_EQ(LogText(), "Open %@PROG%\n");
}

TEST_F(Settings, FlagsAreYesOrAnythingElse) {
    for (const auto& [stored, expected] : {std::pair{"YES", true}, {"yesterday", true}, {"1", false}, {"y", false}}) {
        IniWriteAppString("Flag", stored);
        // The default passed is the opposite of the expected answer, so a result that merely fell
        // back on it would fail.
        EXPECT_EQ(IniReadAppBool("Flag", !expected), expected) << stored;
    }
    IniDeleteAppKey("Flag");
    EXPECT_TRUE(IniReadAppBool("Flag", true));
    EXPECT_EQ(IniReadAppLong("Flag", 12), 12);
}

TEST_F(Settings, Windows95CountsAsVersion4) {
    // The low byte is the major version and the high byte the minor: 3 and 0x5F, which is 95. This
    // 3.95 has to be reported as 4.
    host.system.version = 0x5F03;
    EXPECT_EQ(SysGetWindowsMajor(), 4);
    EXPECT_TRUE(SysIsPlatformKind2());
}

TEST_F(Dates, FollowTheInternationalSettings) {
    EXPECT_EQ(DatFormatNowStamp(), "3/7/95  2:05 PM");
    EXPECT_EQ(DatFormatTime(DatNow(), DatPart::ClockWithSeconds), "2:05:09 PM");
    // The hour after midnight is written as 0, not 12, while noon stays 12 and is PM.
    EXPECT_EQ(DatFormatClock(0, 30, 0, false), "0:30 AM");
    EXPECT_EQ(DatFormatClock(12, 0, 0, false), "12:00 PM");

    for (const auto& [key, value] :
         Cases{{"sShortDate", "dd.MM.yyyy"}, {"sDate", "."}, {"iTime", "1"}, {"iTLZero", "1"}}) {
        IniWriteString("WIN.INI", "intl", key, value);
    }
    DatLoadIntlSettings(true);
    // Seven hours before 14:05 is 07:05, an hour of one digit, so that the leading zero asked for
    // by iTLZero shows. With iTime at 1 there is no AM or PM.
    EXPECT_EQ(DatFormatTime(DatNow() - 7 * 3600, {DatPart::Date, DatPart::Clock}), "07.03.1995  07:05");
}

TEST_F(Dates, CountedFrom1900AreToldFromThoseAfter2040) {
    // The number added is 25,568 days in seconds, which reaches from 31 December 1899 to 1 January
    // 1970. Read as a count from 1970, the sum would fall in 2065.
    const DatTime from1900 = DatNow() + 2'209'075'200;
    // This is 27,394 days after the start of 1970, the first day of 2045. Large as it is, it must
    // not be taken for a count from 1900.
    host.system.now = 2'366'841'600;
    EXPECT_EQ(DatFormatDateOf(from1900), "3/7/95");
    EXPECT_EQ(DatFormatToday(), "1/1/45");
}

TEST_F(Naming, DefaultRulesCheckAndFix) {
    EXPECT_EQ(NamFixCode("Num\xE9ro Client 1"), "NUMERO_CLIENT_1");
    EXPECT_EQ(NamFixCodeKeepingCase("Num\xE9ro Client 1"), "Numero_Client_1");
    // A code that is too long is cut to 30 characters by the check, not refused, whereas a comma
    // in a name below is refused with nullopt.
    EXPECT_EQ(NamCheckCode(std::string(31, 'a')), std::string(30, 'A'));
    EXPECT_EQ(NamCheckName("a,b"), std::nullopt);
    EXPECT_EQ(NamFixName("a,b\\c"), "a_b_c");

    // NamGetCodeRules gives a reference to the rules in force, so assigning to it changes what the
    // next calls do, and fields not named go back to their initial values.
    NamGetCodeRules() = {.maxLength = 3, .allowAll = false};
    EXPECT_EQ(NamFixCode("a b c"), "a b");
    NamGetCodeRules() = {.maxLength = 3, .lowerCase = true, .allowAll = false};
    EXPECT_EQ(NamFixCodeKeepingCase("A b c"), "A b");
    NamGetCodeRules().upperCase = true;
    EXPECT_EQ(NamFixCode("A B"), "a b") << "with both cases asked for, lower case wins";
    // The defaults override the fields still set: the result has five characters despite a
    // maxLength of 3, and is in upper case.
    NamGetCodeRules().useDefaults = true;
    EXPECT_EQ(NamFixCode("a b c"), "A_B_C");
    EXPECT_EQ(NamFixCodeKeepingCase(std::string(31, 'a')), std::string(30, 'a'));
}

TEST_F(Naming, ListsHaveRangesAndQuotedItems) {
    for (const char* list : {"", "'a'-'z', \"_\"", R"("a"")", R"("")"}) EXPECT_TRUE(NamIsValidCharList(list)) << list;
    for (const char* list : {"a", "'a'-'z", "\"a", "'a'"}) EXPECT_FALSE(NamIsValidCharList(list)) << list;
    // The item runs to the last quote, so the quote after the a belongs to it and matches.
    EXPECT_TRUE(NamCharMatchesList('"', R"("a"")", true));
    // Bytes must be compared as unsigned: as signed values \xFF is -1, below 'a', and the range
    // would hold nothing.
    EXPECT_TRUE(NamCharMatchesList('\xE9', "'a'-'\xFF'", true));
    EXPECT_FALSE(NamCharMatchesList('\'', "'a'-'z'", true));
    // The range matches 'a' before the malformed rest is reached. In the next check '1' does reach
    // it, and is refused even where the list names the invalid characters.
    EXPECT_TRUE(NamCharMatchesList('a', "'a'-'z' bad", true));
    EXPECT_FALSE(NamCharMatchesList('1', "'a'-'z' bad", false));
    // An empty item allows every character, and forbids none in the invalid list.
    EXPECT_TRUE(NamCharMatchesList('x', R"("", "a")", true));
    EXPECT_TRUE(NamCharMatchesList('x', R"("", ".")", false));
    EXPECT_FALSE(NamCharMatchesList('.', R"("", ".")", false));
}

TEST_F(Naming, ListsSurviveARestart) {
    for (const char* list : {"'a'-'z','A'-'Z'", R"("a","b")", R"("'x")", R"(" ")", R"("")", ""}) {
        NamGetCodeRules().allowedCharacters = list;
        // This has to be a copy, since NamLoadRules writes over the rules that the reference leads
        // to. An empty list and a list with one empty item must come back as different texts.
        const NamRuleSet saved = NamGetCodeRules();
        NamSaveRules();
        NamLoadRules();
        EXPECT_EQ(NamGetCodeRules(), saved) << list;
        EXPECT_EQ(NamGetNameRules(), NamDefaultNameRules());
    }
    // A stored list without quotes is loaded as one quoted item, and a length of 99 is not taken:
    // 30 stays in force.
    IniWriteAppString("InvldChrName", "abc");
    IniWriteAppInt("LengthName", 99);
    NamLoadRules();
    EXPECT_EQ(NamGetNameRules().invalidCharacters, "\"abc\"");
    EXPECT_EQ(NamGetNameRules().maxLength, 30);
}

TEST(Containers, WalksSurviveChangesToTheArray) {
    ArrDynArray<int> array{1, 2, 3, 4, 5};
    std::vector<int> seen;
    for (const int item : array) {
        seen.push_back(item);
        for (const int inner : array) {
            // While the outer walk stands at 2, the inner one removes 1, 2 and 3, each as it is
            // visited. The outer walk must go on with 4, neither skipping it nor visiting 3.
            if (item == 2 && inner <= 3) array.Remove(inner);
        }
        // The 9 goes in before the current item and shifts it, yet the walk must not visit 4
        // again.
        if (item == 4) array.InsertAt(0, 9);
    }
    EXPECT_EQ(seen, (std::vector{1, 2, 4, 5}));
    EXPECT_TRUE(array.Move(9, 2));
    EXPECT_EQ(array.Items(), (std::vector{4, 5, 9}));

    auto doomed = std::make_unique<ArrDynArray<int>>(array);
    for (const int item : *doomed) {
        EXPECT_EQ(item, 4);
        // The array is destroyed during its own walk, which must then end without touching it, so
        // only the first item is seen.
        doomed.reset();
    }
}

TEST(Containers, GrowWithoutLosingAnything) {
    LstChunkList<int, 4> list;
    HshTable<int> table;
    // The address of the first item must survive the 999 appends that follow, so the list may not
    // move items when it grows.
    const int* first = &list.Append(-500);
    for (int id = -499; id < 500; ++id) list.Append(id);
    // Keys that are multiples of 65536 have the same low 16 bits, so a hash using those alone
    // would put them all in one place.
    for (const int id : list) EXPECT_TRUE(table.Insert(id * 65536, id));
    EXPECT_EQ(first, &list[0]);
    // The key 0 is already held by the id 0. The second insertion is refused, and the loop below
    // shows that the first value stayed.
    EXPECT_FALSE(table.Insert(0, 1));
    for (const int id : list) EXPECT_EQ(*table.Find(id * 65536), id);
    EXPECT_EQ(table.Find(1), nullptr);
}

}  // namespace
}  // namespace qv
