// A default is written as SQL only where the target's server reads it as one expression inside its clause; anything
// else is a literal. The script is then cut as the target's client cuts it, and must hold the model's statements and
// no more.
#include <gtest/gtest.h>

#include <random>

#include "engine/sqlgen/generate.h"
#include "engine/sqlgen/script_writer.h"
#include "support/client_cutters.h"
#include "support/definitions.h"
#include "support/pdm_builder.h"
#include "support/test_database.h"
#include "support/test_host.h"

namespace qv {
namespace {

// The script holds the text as a whole item: after a blank, before a blank, a comma or the end of its line.
bool Writes(std::string_view script, std::string_view text) {
    const std::string item = StrCat(" ", text);
    for (std::size_t at = script.find(item); at != std::string_view::npos; at = script.find(item, at + 1)) {
        const std::size_t end = at + item.size();
        if (end == script.size() || std::string_view(" \r\n,").find(script[end]) != std::string_view::npos) return true;
    }
    return false;
}

class DefaultAsSql : public HostTest {
protected:
    // The script for tables A and T, T's column C1 with this default.
    std::string Script(std::string_view definition, std::string_view value, std::string_view lines = {}) {
        PdmBuilder db;
        PdmModel& model = db.Model();
        PdmNamed(model, "SHOP");
        db.Table("A").Key("ID");
        db.Table("T").Key("ID").Column("C1", "varchar(40)").Default(value);
        model.definition = ShippedDefinition(definition, lines);
        model.genOptions = SqlInitGenOptions(model.definition);
        model.genOptions.scriptDirectory = "C:\\WORK";
        model.genOptions.scriptName = "shop.sql";
        ScriptedScxPrompter prompter;
        EXPECT_TRUE(SqlGenerateDatabase(model, prompter)) << LogText();
        definition_ = model.definition;
        return FileText("shop.sql");
    }

    // The first two words of code of each statement, as the target's own client cuts the script, and each command of
    // the client's that it reads in it.
    std::vector<std::string> Commands(std::string_view script) const {
        std::vector<std::string> heads;
        const ClientRules* rules = ClientRulesOf(definition_.dbmsAlias);
        EXPECT_NE(rules, nullptr) << definition_.dbmsAlias;
        if (!rules) return heads;
        const ClientCut cut = ClientCutScript(*rules, script);
        for (const std::string& code : cut.code) {
            const std::vector<std::string_view> words = StrSplit(code, " ");
            heads.push_back(StrCat(words.empty() ? "" : words[0], " ", words.size() > 1 ? words[1] : ""));
        }
        for (const std::string& command : cut.commands)
            heads.push_back(StrCat(ClientName(*rules), " command ", command));
        return heads;
    }

    DbmDefinition definition_;
};

TEST_F(DefaultAsSql, IsWrittenBareOnlyWhereTheServerReadsOneExpression) {
    const struct {
        const char* definition;
        const char* value;
        const char* written;
        const char* lines = "";
    } cases[] = {
        // What each server quotes in its own way, which would close the clause early.
        {"POSTGRES.DEF", "($$'$$));drop table a;--')", "'($$''$$));drop table a;--'')'"},
        {"POSTGRES.DEF", "($t$'$t$));drop table a;--')", "'($t$''$t$));drop table a;--'')'"},
        {"POSTGRES.DEF", "(E'\\'' || ');drop table a;--')", "'(E''\\'''' || '');drop table a;--'')'"},
        {"SQLITE.DEF", "(0 collate[']));select')", "'(0 collate['']));select'')'"},
        {"SQLITE.DEF", "(';drop table a;--')", "(';drop table a;--')"},
        {"MARIADB.DEF", "(`'`));drop table a;--')", "'(`''`));drop table a;--'')'"},
        // The shipped scripts set the standard mode, in which a backslash is a character like any other; where a
        // definition's do not, the server's escape is doubled in a literal.
        {"MARIADB.DEF", "('\\')", "'(''\\'')'"},
        {"MARIADB.DEF", "(\"\\\"\" || ';')", "'(\"\\\"\" || '';'')'"},
        {"MARIADB.DEF", "('\\')", "'(''\\\\'')'", "Header = set names utf8;\nTableHeader = set names utf8;"},
        {"ORACLE7.DEF", "(q'[']';drop table a;--')", "'(q''['']'';drop table a;--'')'"},
        {"ORACLE7.DEF", "(q'[it's]')", "(q'[it's]')"},
        {"INTRBASE.DEF", "(q'[']';drop table a;--')", "'(q''['']'';drop table a;--'')'"},
        {"INTRBASE.DEF", "(7q'!E')", "'(7q''!E'')'"},
        {"POSTGRES.DEF", "(0$t$b1)", "'(0$t$b1)'"},
        // A name goes on through its digits and dollars, which open no quote there; the server ends it at ";".
        {"POSTGRES.DEF", "(a1$$;drop table a;$$)", "'(a1$$;drop table a;$$)'"},
        {"POSTGRES.DEF", "(1@$$;drop table a;$$)", "(1@$$;drop table a;$$)"},
        {"INTRBASE.DEF", "(q'{a}' || 'b')", "(q'{a}' || 'b')"},
        {"SQLSERV.DEF", "([a]])", "'([a]])'"},
        {"SQLSERV.DEF", "([a]]b])", "([a]]b])"},
        // Where ";" is no terminator it still ends a statement, and "--" a line, also inside parentheses.
        {"SQLSERV.DEF", "f((0); drop table t; (0))", "'f((0); drop table t; (0))'"},
        {"SYBASE.DEF", "f((0); drop table t; (0))", "'f((0); drop table t; (0))'"},
        {"SYSTEM10.DEF", "f((0); drop table t; (0))", "'f((0); drop table t; (0))'"},
        {"SQLSERV.DEF", "(0 -- x)", "'(0 -- x)'"},
        {"SYBASE.DEF", "(0 -- x)", "'(0 -- x)'"},
        {"SYSTEM10.DEF", "(0 -- x)", "'(0 -- x)'"},
        {"POSTGRES.DEF", "(0 -- x)", "'(0 -- x)'"},
        {"SQLSERV.DEF", "(0 go 1)", "'(0 go 1)'"},
        {"POSTGRES.DEF", "(0 /* x */)", "'(0 /* x */)'"},
        {"POSTGRES.DEF", "(0 \\! touch x)", "'(0 \\! touch x)'"},
        {"INFORMIX.DEF", "(0 {x})", "'(0 {x})'"},
        // An expression stays one.
        {"POSTGRES.DEF", "(now() at time zone 'UTC')", "(now() at time zone 'UTC')"},
        {"POSTGRES.DEF", "nextval('t_id_seq'::regclass)", "nextval('t_id_seq'::regclass)"},
        {"POSTGRES.DEF", "($$a;b$$)", "($$a;b$$)"},
        {"MARIADB.DEF", "(`x` + 1)", "(`x` + 1)"},
    };
    for (const auto& [definition, value, written, lines] : cases) {
        const std::string script = Script(definition, value, lines);
        EXPECT_TRUE(Writes(script, written)) << definition << " " << value << "\n" << script;
        EXPECT_EQ(Commands(script), Commands(Script(definition, "0", lines))) << definition << " " << value;
    }
}

// Whatever the default holds, the script holds the model's statements: any text, cut as the target's client cuts it.
TEST_F(DefaultAsSql, NoTextOfADefaultAddsOrEndsAStatement) {
    constexpr std::string_view kPieces[] = {
        "(", ")", "'", "\"", "`",  "[",  "]", "$$", "$t$", "q'[", "]'",           "E'", "\\", "--",   "/*", "*/", "#",
        "{", "}", ";", "/",  "go", "\n", " ", "x",  "0",   "f(",  "drop table a", "''", "N'", "nq'<", ">'", "'!", "!'",
    };
    // MariaDB twice: in the standard mode that its shipped scripts set, and in the server's own.
    constexpr std::pair<std::string_view, std::string_view> kDefinitions[] = {
        {"POSTGRES.DEF", ""},
        {"MARIADB.DEF", ""},
        {"MARIADB.DEF", "Header = set names utf8;\nTableHeader = set names utf8;"},
        {"SQLITE.DEF", ""},
        {"SQLSERV.DEF", ""},
        {"SYBASE.DEF", ""},
        {"SYSTEM10.DEF", ""},
        {"ORACLE7.DEF", ""},
        {"INTRBASE.DEF", ""},
        {"INFORMIX.DEF", ""},
        {"WATCOM5.DEF", ""}};
    std::mt19937 random(43);
    for (const auto& [definition, lines] : kDefinitions) {
        const std::vector<std::string> expected = Commands(Script(definition, "0", lines));
        for (int round = 0; round < 150; ++round) {
            std::string value = round % 2 == 0 ? "(" : "f(";
            const int pieces = static_cast<int>(random() % 7);
            for (int piece = 0; piece < pieces; ++piece) value += kPieces[random() % std::size(kPieces)];
            value += ")";
            ASSERT_EQ(Commands(Script(definition, value, lines)), expected) << definition << " " << value;
        }
    }
}

}  // namespace
}  // namespace qv
