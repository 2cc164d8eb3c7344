#include "engine/dbms/sql_dialect.h"

#include <gtest/gtest.h>

#include <tuple>

namespace qv {
namespace {

// What opens at the front of the text in each server's dialect, and how far it reaches: the rest is after it.
TEST(SqlDialect, EachServerOpensAndClosesItsOwnMarks) {
    const struct {
        const char* alias;
        const char* text;
        const char* rest;  // What follows the literal, name or comment; the text itself when none opens.
        DbmSpan span = DbmSpan::Literal;
    } cases[] = {
        {"POSTGRESQL", "'it''s' x", " x"},
        {"POSTGRESQL", "$$a'b$$ x", " x"},
        {"POSTGRESQL", "$t$a$$b$t$ x", " x"},
        {"POSTGRESQL", "$1 x", "$1 x"},
        {"POSTGRESQL", "E'a\\'b' x", " x"},
        {"POSTGRESQL", "'a\\' x", " x"},
        {"POSTGRESQL", "/* a /* b */ c */ x", " x", DbmSpan::Comment},
        {"SQLITE", "/* a /* b */ c */ x", " c */ x", DbmSpan::Comment},
        {"SQLITE", "[a'b] x", " x", DbmSpan::Name},
        {"SQLITE", "`a'b` x", " x", DbmSpan::Name},
        {"SQL SERVER", "[a]]b] x", " x", DbmSpan::Name},
        {"SQL SERVER", "/* a /* b */ c */ x", " x", DbmSpan::Comment},
        {"SYBASE", "[a]]b] x", "]b] x", DbmSpan::Name},
        {"INTERBASE", "[a] x", "[a] x"},
        {"INTERBASE", "\"a\"\"b\" x", " x", DbmSpan::Name},
        {"MARIADB", "'a\\'b' x", " x"},
        {"MARIADB", "\"a\\\"b\" x", " x"},
        {"MARIADB", "`a``b` x", " x", DbmSpan::Name},
        {"MARIADB", "# a\nx", "\nx", DbmSpan::Comment},
        {"SQLITE", "# a\nx", "# a\nx"},
        {"ORACLE", "q'[it's]' x", " x"},
        {"ORACLE", "Q'{a}'b}' x", "b}' x"},
        {"ORACLE", "nq'<a'>' x", " x"},
        {"ORACLE", "q'(a)' x", " x"},
        {"ORACLE", "q'!a'!' x", " x"},
        {"ORACLE", "q' a' x", "q' a' x"},
        {"INTERBASE", "q'[']';drop table a;--' x", ";drop table a;--' x"},
        {"INTERBASE", "Q'{a}'b}' x", "b}' x"},
        {"INTERBASE", "nq'[a]' x", "nq'[a]' x"},
        {"POSTGRESQL", "q'[a]' x", "q'[a]' x"},
        {"INFORMIX", "{ a } x", " x", DbmSpan::Comment},
        {"POSTGRESQL", "{ a } x", "{ a } x"},
        {"ORACLE", "-- a\nx", "\nx", DbmSpan::Comment},
        {"ORACLE", "'never closed", ""},
    };
    for (const auto& [alias, text, rest, span] : cases) {
        const std::string_view all = text;
        DbmSpan found = DbmSpan::Code;
        const std::size_t length = DbmSpanLength(DbmDialectOfAlias(alias), all, '\0', &found);
        EXPECT_EQ(all.substr(length), rest) << alias << " " << text;
        if (length != 0) EXPECT_EQ(found, span) << alias << " " << text;
    }
    // A mark inside a word opens nothing there.
    EXPECT_EQ(DbmSpanLength(DbmDialectOfAlias("POSTGRESQL"), "$b$ x $b$", 'a'), 0U);
    EXPECT_EQ(DbmSpanLength(DbmDialectOfAlias("ORACLE"), "q'[x]'", 'a'), 0U);
    EXPECT_EQ(DbmCodeLength(DbmDialectOfAlias("POSTGRESQL"), "a$b$ + 'x'", '\0'), 7U);
    // After a number, the servers open them.
    EXPECT_EQ(DbmSpanLength(DbmDialectOfAlias("POSTGRESQL"), "$t$b1", '0'), 5U);
    EXPECT_EQ(DbmSpanLength(DbmDialectOfAlias("INTERBASE"), "q'!E')", '7'), 6U);
    EXPECT_EQ(DbmCodeLength(DbmDialectOfAlias("POSTGRESQL"), "0$t$b1", '('), 1U);
    // After a mark that no name of the server holds, such as PostgreSQL's operators @ and #, they open too; on the
    // servers whose names hold them, they open nothing there.
    EXPECT_EQ(DbmSpanLength(DbmDialectOfAlias("POSTGRESQL"), "$$x$$ + 1", '@'), 5U);
    EXPECT_EQ(DbmSpanLength(DbmDialectOfAlias("POSTGRESQL"), "E'x' + 1", '#'), 4U);
    EXPECT_EQ(DbmSpanLength(DbmDialectOfAlias("ORACLE"), "q'[x]'", '#'), 0U);
    EXPECT_EQ(DbmSpanLength(DbmDialectOfAlias("ORACLE"), "q'[x]'", '@'), 6U);
    // A digit inside a name goes on with the name, after which nothing opens; a number's does not.
    const DbmDialect& postgres = DbmDialectOfAlias("POSTGRESQL");
    for (const auto& [text, at, before] : {std::tuple{"(a1$$;$$)", 3, 'a'},
                                           {"(x_12$$;$$)", 5, 'a'},
                                           {"(12$$;$$)", 3, '2'},
                                           {"(1$$;$$)", 2, '1'},
                                           {"a b", 1, 'a'},
                                           {"", 0, '\0'}}) {
        EXPECT_EQ(DbmCharBefore(postgres, text, at), before) << text;
    }
}

}  // namespace
}  // namespace qv
