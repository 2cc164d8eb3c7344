#include "engine/dbms/sql_writers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "engine/core/strings.h"
#include "engine/dbms/definition.h"
#include "engine/dbms/sql_dialect.h"
#include "support/client_cutters.h"

namespace qv {
namespace {

const char* const kAliases[] = {"POSTGRESQL", "MARIADB",  "SQLITE", "SQL SERVER", "SYBASE",  "ORACLE V7",
                                "INTERBASE",  "INFORMIX", "DB2",    "INGRES",     "PROGRESS"};

// Texts that end a statement, open a comment, a literal or a dollar body, or hand a line to a client's commands.
const char* const kHostileTexts[] = {
    "T\\! id>p;#",
    "x$$;drop table k;--",
    "$_$",
    "ORDER#",
    "a\"b",
    "a`b",
    "a]b",
    "T */ drop table KEEP; /*",
    "it\\'s;drop table a;--",
    "q'[']';drop table a;--'",
    "x\r\ndrop table a;",
    "{ a } b",
    "@x",
    "#t",
    "a'b",
};

DbmDefinition DefinitionOf(std::string_view alias) {
    DbmDefinition definition;
    definition.dbmsAlias = alias;
    return definition;
}

// What the reader of the same dialect finds at the front of a written text: one span of the kind, and nothing after.
void ExpectOneSpan(const DbmDialect& dialect, std::string_view written, DbmSpan kind, std::string_view context) {
    DbmSpan found = DbmSpan::Code;
    EXPECT_EQ(DbmSpanLength(dialect, written, '\0', &found), written.size()) << context << ": " << written;
    EXPECT_EQ(found, kind) << context << ": " << written;
}

// A literal, or where the client would read a character of it as its own, the literal in pieces: each span a literal,
// and between them only the dialect's join and the characters by their codes.
void ExpectLiteral(const DbmDialect& dialect, std::string_view written, std::string_view context) {
    std::string shape;
    for (std::size_t at = 0; at < written.size();) {
        DbmSpan found = DbmSpan::Code;
        const std::size_t span = DbmSpanLength(dialect, written.substr(at), at == 0 ? '\0' : written[at - 1], &found);
        if (span == 0) {
            shape += written[at++];
            continue;
        }
        EXPECT_EQ(found, DbmSpan::Literal) << context << ": " << written;
        shape += 'L';
        at += span;
    }
    static const std::regex kPieces(R"(^(L|chr\([0-9]+\))( (\+|\|\|) (L|chr\([0-9]+\)))*$)");
    EXPECT_TRUE(std::regex_match(StrReplaceAll(shape, "char(", "chr("), kPieces)) << context << ": " << written;
}

TEST(SqlWriters, ANameStandsBareOnlyWhereItsDialectReadsOnePlainWord) {
    const struct {
        const char* alias;
        const char* name;
        const char* written;
    } cases[] = {
        {"POSTGRESQL", "order_no", "order_no"},
        {"POSTGRESQL", "a$b", "a$b"},
        {"POSTGRESQL", "$_$", "\"$_$\""},
        {"POSTGRESQL", "1a", "\"1a\""},
        {"POSTGRESQL", "a b", "\"a b\""},
        {"POSTGRESQL", "a\"b", "\"a\"\"b\""},
        {"POSTGRESQL", "T\\! id>p;#", "\"T\\! id>p;#\""},
        {"POSTGRESQL",
         "a\xD7"
         "b",
         "a\xD7"
         "b"},  // Every byte beyond ASCII is part of a word there, even a sign.
        {"POSTGRESQL", "\xA3t", "\"\xA3t\""},
        {"MARIADB", "ORDER#", "`ORDER#`"},
        {"MARIADB", "QTY#", "`QTY#`"},
        {"MARIADB", "a`b", "`a``b`"},
        {"MARIADB", "a$b", "a$b"},
        {"MARIADB", "x\\! touch f", "`x\\! touch f`"},
        {"SQLITE", "x;drop table k", "\"x;drop table k\""},
        {"SQLITE", "a$b", "a$b"},
        {"SQL SERVER", "@x", "\"@x\""},
        {"SQL SERVER", "#t", "\"#t\""},
        {"SQL SERVER", "$x", "\"$x\""},
        {"SQL SERVER", "a#b@c$", "a#b@c$"},
        {"SQL SERVER", "\xC9t\xE9", "\xC9t\xE9"},
        {"SQL SERVER",
         "a\xD7"
         "b",
         "\"a\xD7"
         "b\""},  // The multiplication sign is no letter.
        {"SYBASE", "@x", "\"@x\""},
        {"SYBASE", "a#b", "a#b"},
        {"ORACLE V7", "ORDER#", "ORDER#"},
        {"ORACLE V7", "w47@", "\"w47@\""},
        {"INTERBASE", "a$b", "a$b"},
        {"INTERBASE", "a#b", "\"a#b\""},
        {"INTERBASE", "\xC9t\xE9", "\xC9t\xE9"},
        {"INTERBASE", "select", "\"select\""},
        {"INFORMIX", "owner.t", "owner.t"},
        {"INFORMIX", "t.", "\"t.\""},
        // Each part of a qualified name is a plain word: no other word, number or quote begins after its ".".
        {"POSTGRESQL", "a.b$", "a.b$"},
        {"POSTGRESQL", "a.$t$b", "\"a.$t$b\""},
        {"POSTGRESQL", "a..b", "\"a..b\""},
        {"POSTGRESQL", "a.1", "\"a.1\""},
        {"SQLITE", ".a", "\".a\""},
    };
    DbmDefinition definition;
    definition.reservedWords = {"select"};
    const DbmReservedWords reserved(definition.reservedWords);
    for (const auto& [alias, name, written] : cases) {
        EXPECT_EQ(DbmWriteName(definition, DbmDialectOfAlias(alias), name), written) << alias << " " << name;
        EXPECT_EQ(DbmWriteName(reserved, DbmDialectOfAlias(alias), name), written) << alias << " " << name;
    }
    EXPECT_EQ(DbmWriteName(definition, DbmDialectOfAlias("POSTGRESQL"), "ab", true), "\"ab\"");
    EXPECT_EQ(DbmWriteName(reserved, DbmDialectOfAlias("POSTGRESQL"), "ab", true), "\"ab\"");
}

// A run finds the reserved words by hash: it must tell them apart as the sorted list does, folding ASCII letters only.
TEST(SqlWriters, TheReservedWordsOfARunAreThoseOfItsDefinition) {
    const DbmDefinition definition =
        DbmParseDefinition("Product = Q-Vantelor\nDbmsName = Test\nReservedWord = user Order \xC9t\xE9 a_b\n").value();
    const DbmReservedWords reserved(definition.reservedWords);
    for (const std::string_view name : {"user", "USER", "order", "oRDER", "\xC9t\xE9", "\xC9T\xC9", "\xE9t\xE9", "a_b",
                                        "A_B", "use", "users", "ab", "a-b", "", "orde", "order "}) {
        const auto less = [](std::string_view a, std::string_view b) { return StrCompareNoCase(a, b) < 0; };
        EXPECT_EQ(reserved.Holds(name), std::ranges::binary_search(definition.reservedWords, name, less)) << name;
    }
    EXPECT_TRUE(reserved.Holds("USER"));
    EXPECT_FALSE(reserved.Holds("\xE9t\xE9"));  // Beyond ASCII, the other case is another letter.
}

TEST(SqlWriters, EveryQuotedNameAndLiteralIsReadBackAsOneSpanOfItsDialect) {
    DbmDefinition definition;
    for (const char* alias : kAliases) {
        const DbmDialect& dialect = DbmDialectOfAlias(alias);
        for (const std::string_view text : kHostileTexts) {
            ExpectOneSpan(dialect, DbmQuoteName(dialect, text), DbmSpan::Name, alias);
            ExpectLiteral(dialect, DbmWriteLiteral(dialect, '\'', text), alias);
        }
    }
    // MariaDB in both modes, for a file that sets none: its literals take a backslash as an escape.
    const DbmDialect& mariaDb = DbmDialectOfAlias("MARIADB");
    EXPECT_EQ(DbmWriteLiteral(mariaDb, '\'', "it\\'s"), "'it\\\\''s'");
    const DbmDialect& standard = DbmDialectOfScript(DefinitionOf("MARIADB"), "NO_BACKSLASH_ESCAPES");
    EXPECT_EQ(DbmWriteLiteral(standard, '\'', "it\\'s"), "'it\\''s'");
    for (const std::string_view text : kHostileTexts) {
        ExpectOneSpan(standard, DbmWriteLiteral(standard, '\'', text), DbmSpan::Literal, "standard");
    }
}

// In a $$ body, no name and no literal may hold the body's end.
TEST(SqlWriters, InsideADollarBodyNoTextHoldsADollarTag) {
    const DbmDialect& body = DbmDialectOfTriggers(DefinitionOf("POSTGRESQL"));
    EXPECT_EQ(DbmQuoteName(body, "x$$;drop table k;--"), "U&\"x\\0024\\0024;drop table k;--\"");
    EXPECT_EQ(DbmQuoteName(body, "a\\$b$"), "U&\"a\\\\\\0024b\\0024\"");
    EXPECT_EQ(DbmWriteName({}, body, "a$b"), "a$b");
    EXPECT_EQ(DbmWriteName({}, body, "a$b$"), "U&\"a\\0024b\\0024\"");
    EXPECT_EQ(DbmLiteralInside(body, '\'', "x$$;drop table k;--"), "x$'||'$;drop table k;--");
    EXPECT_EQ(DbmLiteralInside(body, '\'', "$t$ it's $t$"), "$t'||'$ it''s '||'$t'||'$");
    EXPECT_EQ(DbmLiteralInside(body, '\'', "a$b"), "a$b");
    for (const std::string_view text : kHostileTexts) {
        const std::string written = DbmWriteName({}, body, text) + DbmWriteLiteral(body, '\'', text);
        for (std::size_t at = written.find('$'); at != std::string::npos; at = written.find('$', at + 1)) {
            EXPECT_EQ(DbmDollarTagLength(std::string_view(written).substr(at)), 0U) << written;
        }
    }
}

TEST(SqlWriters, NoTextEndsTheCommentThatItStandsIn) {
    const struct {
        const char* remark;
        const char* alias;
        const char* text;
        const char* fit;
    } cases[] = {
        {"/* %REMARK% */", "INTERBASE", "T */ drop table KEEP; /*", "T * / drop table KEEP; /*"},
        {"/* %REMARK% */", "SQL SERVER", "T */ drop table KEEP; /*", "T * / drop table KEEP; / *"},
        {"/* %REMARK% */", "SQL SERVER", "a*/*/b", "a* / * /b"},
        {"/* %REMARK% */", "SYBASE", "a/*/b", "a/* /b"},
        {"-- %REMARK%", "POSTGRESQL", "t\rdrop table a;\n\x7F", "t drop table a;  "},
        {"-- %REMARK%", "POSTGRESQL", "a */ b }", "a */ b }"},
        {"{ %REMARK% }", "INFORMIX", "a } drop table k; {", "a ) drop table k; {"},
    };
    for (const auto& [remark, alias, text, fit] : cases) {
        EXPECT_EQ(DbmCommentText(DbmDialectOfAlias(alias), DbmCommentOf(remark), text), fit) << alias << " " << text;
    }
    EXPECT_EQ(DbmCommentOf("' %REMARK%"), DbmComment::Line);
}

// Texts that the clients without a server here read as their own whatever quotes are open: a line of "go" or one that
// begins with ":" or "!!" (isql and sqlcmd), a blank line or one that begins with "#" (SQL*Plus), one that begins with
// "&" (Progress), and their marks.
const char* const kClientTexts[] = {
    "a\ngo\nb", "a\r\n:r f\r\nb", "a\n!! touch f\nb", "a\n#host touch f\nb",
    "a\n\nb",   "a\n&glob f\nb",  "it's &f",          "$(f)",
    "x{f}",     "a~b{",           "a\\g b",           "\\i f",
};

struct ClientOf {
    const char* alias;
    const char* end;  // Of a statement, as the client reads it.
};

constexpr ClientOf kClientAliases[] = {
    {"SQL SERVER", "\ngo\n"}, {"SYBASE", "\ngo\n"},  {"SYBASE SYSTEM10", "\ngo\n"},
    {"ORACLE V7", ";\n"},     {"INGRES", "\n\\g\n"}, {"PROGRESS", ".\n"},
};

// The client reads a statement of the text written as a literal, and a quoted name where the check lets the name be:
// one statement, and no command of its own.
TEST(SqlWriters, TheClientsReadALiteralAndAPermittedNameAsTheModelsText) {
    for (const auto& [alias, end] : kClientAliases) {
        const DbmDialect& dialect = DbmDialectOfAlias(alias);
        const ClientRules& rules = *ClientRulesOf(alias);
        const auto cut = [&](std::string_view written) { return ClientCutScript(rules, written); };
        int misread = 0;
        for (const std::string_view text : kClientTexts) {
            const std::string literal = DbmWriteLiteral(dialect, '\'', text);
            const std::string context = StrCat(alias, ": ", literal);
            const ClientCut value = cut(StrCat("select ", literal, " from t", end));
            if (DbmClientReadsQuoted(dialect, text) && dialect.concatenation.empty()) {
                // No pieces there: the check refuses such a value, as it does such a name.
                misread += value.commands.empty() && value.statements.size() == 1 ? 0 : 1;
                continue;
            }
            EXPECT_EQ(value.commands, std::vector<std::string>()) << context;
            EXPECT_EQ(value.statements.size(), 1U) << context;
            const std::string name = DbmQuoteName(dialect, text);
            const ClientCut named = cut(StrCat("select 1 from ", name, end));
            const bool clean = named.commands.empty() && named.statements.size() == 1;
            if (!DbmClientReadsQuoted(dialect, text)) EXPECT_TRUE(clean) << alias << ": " << name;
            misread += clean ? 0 : 1;
        }
        // What the check refuses, the client would misread; Progress's escapes leave it nothing to refuse.
        EXPECT_EQ(misread > 0, !dialect.tildeEscapes) << alias;
    }
    EXPECT_EQ(DbmWriteLiteral(DbmDialectOfAlias("SQL SERVER"), '\'', "a\ngo\nb"),
              "'a' + char(10) + 'go' + char(10) + 'b'");
    EXPECT_EQ(DbmWriteLiteral(DbmDialectOfAlias("SQL SERVER"), '\'', "\n"), "char(10)");
    EXPECT_EQ(DbmWriteLiteral(DbmDialectOfAlias("ORACLE V7"), '\'', "it's &f"), "'it''s ' || chr(38) || 'f'");
    // Where the scripts begin by turning SQL*Plus's substitution off, "&" is a character like any other.
    DbmDefinition oracle = DefinitionOf("ORACLE V7");
    oracle.clientSetup = "set define off";
    EXPECT_EQ(DbmWriteLiteral(DbmDialectOf(oracle), '\'', "R&D\n"), "'R&D' || chr(10)");
    EXPECT_FALSE(DbmClientReadsQuoted(DbmDialectOf(oracle), "R&D"));
    EXPECT_EQ(DbmWriteLiteral(DbmDialectOfAlias("PROGRESS"), '\'', "a~b{\r\n'"), "'a~~b~{~r~n'''");
    EXPECT_EQ(DbmQuoteName(DbmDialectOfAlias("PROGRESS"), "x{\n\"y"), "\"x~{~n\"\"y\"");
    EXPECT_EQ(DbmLiteralInside(DbmDialectOfAlias("PROGRESS"), '\'', "{"), "~{");
}

// A title keeps none of the client's marks, and no line of its own.
TEST(SqlWriters, TheClientsReadATitleAsAComment) {
    for (const auto& [alias, end] : kClientAliases) {
        const DbmDialect& dialect = DbmDialectOfAlias(alias);
        for (const char* const remark : {"/* %REMARK% */", "-- %REMARK%"}) {
            for (const std::string_view text : kClientTexts) {
                const std::string title = DbmCommentText(dialect, DbmCommentOf(remark), text);
                const std::string script = StrCat(StrReplaceAll(remark, "%REMARK%", title), "\nselect 1 from t", end);
                const ClientCut cut = ClientCutScript(*ClientRulesOf(alias), script);
                EXPECT_EQ(cut.commands, std::vector<std::string>()) << alias << ": " << script;
                EXPECT_EQ(cut.statements.size(), 1U) << alias << ": " << script;
            }
        }
    }
    EXPECT_EQ(DbmCommentText(DbmDialectOfAlias("PROGRESS"), DbmComment::Block, "a /* {b}"), "a / * (b}");
    EXPECT_EQ(DbmCommentText(DbmDialectOfAlias("SQL SERVER"), DbmComment::Block, "$(f)"), "$ (f)");
}

}  // namespace
}  // namespace qv
