#include "engine/dbms/options.h"

#include "support/test_host.h"

namespace qv {
namespace {

constexpr std::string_view kTemplate = R"(tablespace %s : category=tablespace
<log> : list=LOGGING|NOLOGGING
freelist %d
freelist groups %d
storage : composite=yes, sep=yes, parenthesis=yes
{
initial %d
next %d
}
cache : composite=yes
{
size %d
}
)";

TEST(Options, OneLineTextsTakeTheStoredFormAndLoadBackUnchanged) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"storage (initial 10, next 20) tablespace TS1", "tablespace TS1\nstorage\n(\n   initial 10,\n   next 20\n)"},
        {"freelist groups 2 nologging", "<log> NOLOGGING\nfreelist groups 2"},
        {"LOGGINGX pctfree 10 B", "LOGGINGX\npctfree 10\nB"},
        {"tablespace (a, (b))", "tablespace (a, (b))"},
        {"tablespace /a/path/that/is/longer/than/thirty.dbf", "tablespace /a/path/that/is/longer/than/thirty.dbf"},
        {"partition (a, b) freelist 1", "freelist 1\npartition (a, b)"},
        {"initial 10", ""},
        {"storage", "storage"},
        {"cache size 4", "cache\n{\n   size 4\n}"},
    };
    for (const auto& [line, expected] : cases) {
        const std::string stored = OptParseOptionText(kTemplate, line, false);
        EXPECT_EQ(PlainLines(stored), expected);
        OptOptionTree tree = OptBuildOptionTree(kTemplate);
        const std::string unmatched = OptLoadFormattedText(tree, stored);
        OptPropagateComposites(tree);
        EXPECT_EQ(OptFormatOptionText(tree, unmatched), stored);
    }
    EXPECT_EQ(OptParseOptionText(kTemplate, "b\r\n a", false), "b\r\n a");
}

TEST(Options, UsedMarksFollowTheirGroups) {
    OptOptionTree tree = OptBuildOptionTree("a : composite=yes\n{\nb : composite=yes\n{\nx\n}\ny\n}\nz");
    tree[6].used = true;
    OptPropagateUsed(tree, 6);
    EXPECT_EQ(PlainLines(OptFormatOptionText(tree)), "a\n{\n   y\n}");
    tree[0].used = false;
    OptPropagateUsed(tree, 0);
    EXPECT_EQ(OptFormatOptionText(tree), "");
}

TEST(Options, QuotedAttributesMayHoldCommas) {
    constexpr std::string_view kAttributes = R"(list="A,B|C", def = C)";
    EXPECT_EQ(OptGetList(kAttributes), (std::vector<std::string>{"A,B", "C"}));
    EXPECT_EQ(OptGetDefault(kAttributes), "C");
}

TEST(Options, SqlLosesTheMarkersAndNothingElse) {
    EXPECT_EQ(PlainLines(OptStripTemplateMarkers("<log> ON\r\n{\r\n   <x> y\r\n}\r\n\r\nwhere a < 5 and b > '{3}'")),
              "ON\n   y\nwhere a < 5 and b > '{3}'");
}

}  // namespace
}  // namespace qv
