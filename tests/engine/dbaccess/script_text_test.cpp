/*
 * Checks how a script is cut into commands, how its comment marker and terminator are guessed, and
 * how connection strings and data source texts are built and split. Each test runs on literal
 * inputs with the expected text beside them.
 */
#include "engine/dbaccess/script_text.h"

#include "engine/core/strings.h"
#include "engine/dbaccess/connection.h"
#include "support/test_host.h"

namespace qv {
namespace {

using ScriptText = HostTest;

TEST_F(ScriptText, SplitsAtTerminatorsOutsideLiteralsAndComments) {
    // The syntax gives the comment marker, then the terminator. A word such as go counts only
    // alone on its line, in any case, so "a ago" stays whole. Commands without content are
    // dropped, and the last one needs no terminator.
    const struct {
        ScxSyntax syntax;
        const char* script;
        const char* commands;
    } cases[] = {
        {{"--", ";"}, "a;\n\nb\n c;\nd", "a|b\n c|d|"},
        {{"--", "go"}, "go\na ago\n GO \ngo\nb", "a ago|b|"},
        {{"--", ""}, "a\n-- x\nb;", "a|b;|"},
        {{"-- %TEXT%", ";"}, "-- it's;\n--glued;\na -- b;\n;\n--\n", "--glued;\na -- b;|"},
        {{"--", ";"}, "a 'x;\n\n-- y''s' \"q;\nr\";", "a 'x;\n\n-- y''s' \"q;\nr\"|"},
        {{"--", ";"}, "a /* x;\ny */;", "a /* x;\ny */|"},
        {{"/*", ";"}, "/* x */\na '/*  ' /* y;\nz */ b / 2;", "a '/*  '   b / 2|"},
        {{"/*", "/"}, "a /* x */\nb\n/", "a  \nb|"},
        {{"--", ";--go"}, "begin a;\nend;--go\nb;--GO", "begin a;\nend|b|"},
        {{"%% x", ";"}, "% it's\na\n% 2;", "a\n% 2|"},
        {{"rem", ";"}, "rem it's;\nrem\na\nrem b;\n;", "a|"},
        // Dashes alone are SQL's own comment, and stay in the command.
        {{"--", ";"}, "a\n--\nb;", "a\n--\nb|"},
        {{"//", "/"}, "a\n/\n//\n\x1A", "a|"},
        // A name goes on through its digits, as in b1$t$, where no dollar quote opens; after a blank, one does.
        {{"--", ";", false, &DbmDialectOfAlias("POSTGRES")}, "a b1$t$;\nb $t$;$t$;", "a b1$t$|b $t$;$t$|"},
        {{"--", ";", false, &DbmDialectOfAlias("POSTGRES")}, "a x_12$$;\nb 12$$;$$;", "a x_12$$|b 12$$;$$|"},
    };
    for (const auto& [syntax, script, expected] : cases) {
        std::string commands;
        for (const ScxCommand& command : ScxSplitScript(script, syntax)) {
            // The first character of each text is dropped, so it must not be empty: substr(1)
            // would throw. The "|" shows where each command ends.
            commands += PlainLines(command.text).substr(1) + '|';
        }
        EXPECT_EQ(commands, expected) << script;
    }
}

TEST_F(ScriptText, GuessesMarkerAndTerminatorFromCodeAlone) {
    const struct {
        const char* script;
        const char* marker;
        const char* terminator;
    } cases[] = {
        {"", "//", ";"},
        {"-- A remark.\nselect 1;", "--", ";"},
        {"select 1\n* 2;", "//", ";"},
        {"select 'a\ngo\n/* b';", "//", ";"},
        {"* A remark!\nselect 1.", "*", "."},
        {"/* a */\nselect 1;\ngo", "/*", "go"},
        {"select 1;\nrem done.", "rem", ";"},
        // A ";" is tried before the ends of sentences.
        {"select 1;\nselect 'a'.", "//", ";"},
        {"select 1!\nselect 2;", "//", ";"},
    };
    for (const auto& [script, marker, terminator] : cases) {
        EXPECT_EQ(ScxFindCommentMarker(script), marker) << script;
        // The marker found is passed on so that remarks are left out: in "rem done." the point is
        // no terminator, and ";" is found instead.
        EXPECT_EQ(ScxFindTerminator(script, marker), terminator) << script;
    }
}

TEST_F(ScriptText, LoginsCannotAddAttributesAndSourcesKeepTheirParentheses) {
    // Braces keep the ";" inside the password, and a closing brace within is doubled so that it
    // cannot end the value early. An opening brace stays single.
    EXPECT_EQ(OdbConnectionString({{"db"}, "me", "a;DSN=b}"}), "DSN=db;UID=me;PWD={a;DSN=b}}}");
    EXPECT_EQ(OdbConnectionString({{"a;b"}, "{me}", " pw"}), "DSN={a;b};UID={{me}}};PWD={ pw}");
    // An empty field leaves the data source its own user and password.
    EXPECT_EQ(OdbConnectionString({{"db"}, "", ""}), "DSN=db");
    EXPECT_EQ(OdbConnectionString({{"db"}, "", "pw"}), "DSN=db;PWD=pw");

    // Both parts hold parentheses of their own, so the split must find the pair that encloses the
    // driver.
    const OdbDataSource source{"old (1995)", "Driver (*.mdb)"};
    EXPECT_EQ(OdbSplitDataSourceText(OdbDataSourceText(source)), source);
    for (const char* bad : {"", "a", "a b)", "(b)"}) EXPECT_FALSE(OdbSplitDataSourceText(bad)) << bad;
}

}  // namespace
}  // namespace qv
