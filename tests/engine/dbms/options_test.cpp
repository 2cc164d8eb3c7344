/*
 * Turns option texts into their stored form and back, guided by a template of the options that a
 * server knows. A tree is built from the template, a text is loaded into it, composites are
 * propagated and the tree is formatted; OptParseOptionText must give the same result in one call.
 * Loading returns the text that the template does not know, which the caller hands on to the
 * formatting.
 */
#include "engine/dbms/options.h"

#include "support/definitions.h"
#include "support/test_host.h"

namespace qv {
namespace {

// The lines between braces belong to the composite line before them. "storage" asks for separators
// and parentheses, so its group is written with commas inside "(" and ")"; "cache" asks for
// neither and keeps its braces.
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
    // Matched options come out in the template's order, and "partition (a, b)", which it lacks,
    // follows them. "freelist groups 2" must match the longer keyword, not "freelist", and
    // "LOGGINGX" is not taken for LOGGING. "initial 10" outside its storage group leaves nothing.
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
    // Nothing here matches, and the text comes back with its line break and blank, whereas the
    // unmatched one-line text above is broken into lines.
    EXPECT_EQ(OptParseOptionText(kTemplate, "b\r\n a", false), "b\r\n a");
}

// Texts that other tools' files give a model, in the pieces that their importer joins, and what the stored form keeps
// of them: the same lines, indented by their nesting, or where said otherwise, without a brace or brackets that enclose
// nothing.
struct ImportedText {
    std::string_view file;
    DbmOptions DbmDefinition::* kind;
    std::string_view text;
    std::string_view kept = {};
};

// The group is left open: each text that uses this block must add the ")", and the key text also
// the brace of its outer group.
constexpr std::string_view kOracleStorage =
    "   storage\r\n(\r\n   initial 10K\r\n   next 20K\r\n   minextents 1\r\n   maxextents 99\r\n   pctincrease 0\r\n"
    "   freelists 2\r\n   freelist groups 1\r\n";

// These strings must stand before the table of imported texts, which holds views into them and is
// initialised in file order.
const std::string kOracleTable = StrCat("tablespace TS1\r\n   pctfree 5\r\n   pctused 40\r\n   initrans 2\r\n",
                                        "   maxtrans 255\r\n", kOracleStorage, ")");
const std::string kOracleIndex =
    StrCat("tablespace TS1\r\n   pctfree 5\r\n   initrans 2\r\n   maxtrans 255\r\nnosort\r\n", kOracleStorage, ")");
const std::string kOracleKey =
    StrCat("using index\r\n{\r\ntablespace TS1\r\n   pctfree 5\r\n   initrans 2\r\n", kOracleStorage, ")\r\n}");

// Oracle's keyword is "freelist groups", singular; imported texts must carry it so.
const ImportedText kImportedTexts[] = {
    {"ORACLE7.DEF", &DbmDefinition::tableOptions, kOracleTable},
    {"ORACLE7.DEF", &DbmDefinition::tableOptions, "   pctfree 5\r\n   storage\r\n(\r\n)", "pctfree 5"},
    {"ORACLE7.DEF", &DbmDefinition::indexOptions, kOracleIndex},
    {"ORACLE7.DEF", &DbmDefinition::indexOptions, "nosort\r\n   storage\r\n(\r\n)\r\n}", "nosort"},
    {"ORACLE7.DEF", &DbmDefinition::altKeyOptions, kOracleKey},
    {"ORACLE7.DEF", &DbmDefinition::primaryKeyOptions, kOracleKey},
    {"ORACLE7.DEF", &DbmDefinition::tablespaceOptions,
     "datafile /u01/ts1.dbf\r\n   default storage\r\n(\r\n   initial 10K\r\n   freelists 1\r\n   freelist groups "
     "1\r\n)"
     "\r\n<online> offline"},
    {"ORACLE7.DEF", &DbmDefinition::databaseOptions,
     "controlfile reuse \r\nlogfile /u01/log1.rdo\r\nmaxlogfiles 8\r\nmaxlogmembers 2\r\nmaxloghistory 100\r\n"
     "datafile /u01/system.dbf\r\nmaxdatafiles 30\r\nmaxinstances 1\r\n<archivelog> archivelog\r\nexclusive \r\n"
     "character set US7ASCII\r\n"},
    {"SYBASE.DEF", &DbmDefinition::tableOptions, "on SEG1"},
    {"SYBASE.DEF", &DbmDefinition::indexOptions, "on SEG1"},
    {"SYSTEM10.DEF", &DbmDefinition::tableOptions, "on SEG1"},
    {"SQLSERV.DEF", &DbmDefinition::indexOptions, "on SEG1"},
};

// Line by line, without the blanks around each.
std::string TrimmedLines(std::string_view text) {
    std::string lines;
    for (const std::string_view line : TxtLines(text)) {
        if (!TxtIsBlank(line)) lines += StrCat(StrTrim(line), "\n");
    }
    return lines;
}

TEST(Options, ImportedTextsComeBackWithNothingUnmatched) {
    const TestHost host;
    for (const ImportedText& imported : kImportedTexts) {
        const std::string optionTemplate = (ShippedDefinition(imported.file).*imported.kind).optionTemplate;
        const std::string expected = TrimmedLines(imported.kept.empty() ? imported.text : imported.kept);
        SCOPED_TRACE(StrCat(imported.file, "\n", imported.text));

        OptOptionTree tree = OptBuildOptionTree(optionTemplate);
        EXPECT_EQ(OptLoadFormattedText(tree, imported.text), "");
        OptPropagateComposites(tree);
        const std::string stored = OptFormatOptionText(tree);
        EXPECT_EQ(TrimmedLines(stored), expected);
        EXPECT_EQ(OptParseOptionText(optionTemplate, imported.text, true), stored);
    }
}

TEST(Options, UsedMarksFollowTheirGroups) {
    OptOptionTree tree = OptBuildOptionTree("a : composite=yes\n{\nb : composite=yes\n{\nx\n}\ny\n}\nz");
    // Each template line is one entry, braces included: a, {, b, {, x, }, y, so 6 is y. Its mark
    // spreads to the enclosing a, but not to the neighbouring group b. Clearing a later clears y
    // too.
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
    // A marker that begins a line goes, as do blank lines and braces alone on theirs; the "<" of a
    // comparison and the braces in a literal stay.
    EXPECT_EQ(PlainLines(OptStripTemplateMarkers("<log> ON\r\n{\r\n   <x> y\r\n}\r\n\r\nwhere a < 5 and b > '{3}'")),
              "ON\n   y\nwhere a < 5 and b > '{3}'");
}

}  // namespace
}  // namespace qv
