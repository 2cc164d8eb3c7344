/*
 * Expands trigger templates over a model of three tables and compares the text, first line by line
 * and then as whole scripts. The first fixture evaluates a text in memory for one table; the
 * second, built on it, gives the templates their texts, runs the generator and reads the files
 * back. Both work through references into a single model, so a change to the definition, the
 * options or a table holds for every later call in the same test.
 */
#include "engine/pdm/table_triggers.h"
#include "engine/sqlgen/triggers/template_language.h"
#include "engine/sqlgen/triggers/trigger_script.h"
#include "support/definitions.h"
#include "support/pdm_builder.h"
#include "support/test_database.h"
#include "support/test_host.h"

namespace qv {
namespace {

// HEAD has two children: LINE, whose rows go with it, and NOTE.
class TriggerTest : public HostTest {
protected:
    TriggerTest() {
        definition = DefinitionOf("EnableTrigger = Yes\n");
        TrgEnsureItems(definition.triggerLibrary);
        model.genOptions.addTitles = false;
        options.scriptName = "cretrg.sql";
        PdmNamed(model, "SHOP");
        // The foreign key columns F1 and F2 answer to HEAD's key P1 and P2, in that order. F2 is
        // therefore char(4) like P2, while the columns given no type are integers.
        db.Table("NOTE").Key("N").Column("F1").Column("F2");
        db.Table("HEAD").Key("P1").Key("P2", "char(4)").Column("MEMO");
        db.Table("LINE").Key("L").Column("F1").Column("F2", "char(4)").Column("QTY");
        db.Column("NOTE", "F2").dataType = "char(4)";
        // QTY is the one column that may not be modified: .NMFCOL lists it, and it alone calls for
        // UpdateChangeColumn.
        db.Column("LINE", "QTY").EditChecks().cannotModify = true;
        // The two references differ so that each loop filter can tell them apart: LINE's is
        // mandatory and cascades, while NOTE's is optional, keeps the default restrict rule and
        // does not let a row change its parent.
        PdmReference& lines = db.Reference("HEAD", "LINE", {"F1", "F2"});
        lines.deleteRule = PdmIntegrityRule::Cascade;
        lines.mandatory = true;
        db.Reference("HEAD", "NOTE", {"F1", "F2"}).changeParentAllowed = false;
    }

    void Items(std::initializer_list<std::pair<std::string_view, std::string_view>> texts) {
        for (const auto& [name, text] : texts) {
            TrgFindTemplateItem(definition.triggerLibrary, name)->definitionText = text;
        }
    }

    // The context names a table but no reference, so %PARENT% and %CHILD% get their values from
    // the loops. A stream that has failed is reported as such, not by the part already written.
    std::string Evaluate(std::string_view table, std::string_view text) {
        SqlScript out{SqlTargetOf(model)};
        TrgEvaluateText(out, {&model, &Table(table)}, text);
        return out.stream.Failed() ? "<failed>" : PlainLines(out.stream.Contents());
    }

    PdmTable& Table(std::string_view code) { return db.Table(code); }

    PdmBuilder db;
    PdmModel& model = db.Model();
    DbmDefinition& definition = model.definition;
    SqlTriggerOptions& options = model.genOptions.triggers;
};

// Loops do not pair up within one text. In the .FOREACH_COLUMN case the first .ENDFOR closes the
// column loop, so "after" is written once and not for P1 and P2; the second .ENDFOR is ignored. An
// unknown filter such as ODD matches no reference.
TEST_F(TriggerTest, EvaluatesEachKindOfLine) {
    // The pattern turns char(4) into string[4]; integer matches no pattern and stays as it is.
    definition.physicalToHost = {{"char(%n)", "string[%n]"}};
    // A list macro repeats its format for each column, lined up under the first. Its second
    // argument goes before each later line and is taken out of the padding: after "   where ", 9
    // columns wide, the 6 characters of "  and " leave 3 blanks, so P1 and P2 stand in the same
    // column. The third argument ends the lines before the last, and the fourth ends the last one.
    // What follows the macro on its line is dropped.
    const struct {
        std::string_view table, text, expected;
    } cases[] = {
        {"HEAD", "   (.PKCOLN('%COLUMN%', '', ',', ')') ignored", "   (P1,\n    P2)\n"},
        {"HEAD", "x .FKCOLN('%COLUMN%')\n.ALLCOL('')\n.JOIN('%PK%')\n.OTHER('a')\n.Other\n.ENDFOR", ""},
        {"LINE", ".incoln(%COLUMN% %COLTYPE%, \"+\")", "L integer\n+F1 integer\n+F2 string[4]\n+QTY integer\n"},
        {"LINE", ".NMFCOL('f(''a'', %COLUMN%)')", "f(''a'', QTY)\n"},
        {"LINE", ".FOREACH_PARENT()\n   where .JOIN('%PK% = %FK%', '  and ', '', ';')\n\n.endfor\nend",
         "   where P1 = F1\n     and P2 = F2;\nend\n"},
        {"HEAD", ".FOREACH_CHILD()\n%REFNO% %REFR% %PARENT% %CHILD%",
         "1 FK_LINE_HEAD HEAD LINE\n2 FK_NOTE_HEAD HEAD NOTE\n"},
        {"HEAD", ".FOREACH_CHILD(\"delete restrict\")\n%REFNO% %CHILD%", "1 NOTE\n"},
        {"HEAD", ".FOREACH_CHILD(DELETE CASCADE)\n%CHILD%", "LINE\n"},
        {"HEAD", ".FOREACH_CHILD(FKNULL)\na\n.ENDFOR\n.FOREACH_CHILD(ODD)\nb\n.ENDFOR\n.FOREACH_PARENT()\nc", ""},
        {"NOTE", ".FOREACH_PARENT(FKNOTNULL)\na\n.ENDFOR\n.FOREACH_PARENT(FKCANTCHG)\nb", "b\n"},
        {"HEAD", ".FOREACH_COLUMN(PKCOLN)\n%COLUMN%\n.FOREACH_CHILD(ODD)\n.ENDFOR\nafter\n.ENDFOR", "P1\nP2\nafter\n"},
        {"HEAD", ".DEFINE \"T\" 'f(a)'\n.define 'T' ''\n.DEFINEIF '%NONE%' 'T' 'b'\n%T%\n\n%?NONE% x", "f(a)\n\n"},
        {"HEAD", ".DEFINEIF 'x' 'W' 'where'\n%W% .PKCOLN('%COLUMN%', 'or ')", "where P1\n   or P2\n"},
        {"HEAD", "x := .5 * f(y);\nf(.5)\n\t.ALLCOL('a')", "x := .5 * f(y);\nf(.5)\n\t.ALLCOL('a')\n"},
    };
    for (const auto& [table, text, expected] : cases) EXPECT_EQ(Evaluate(table, text), expected) << text;
}

TEST_F(TriggerTest, ItemsAreIndentedAndFollowTheirOptions) {
    Items({{"DeclDeleteParentCascade", "declare"}});
    const std::string_view text = "  .DeclDeleteParentCascade\n .DeleteParentCascade\n.deleteparentcascade\nend";
    // The declaration belongs to the action and is left out while DeleteParentCascade has no text.
    EXPECT_EQ(Evaluate("HEAD", text), "end\n");
    // Indents add up: DeleteParentCascade stands at 1 and .DeleteProc at 2 within it, so "b" is
    // written at 3.
    Items({{"DeleteParentCascade", "a\n  .DeleteProc"}, {"DeleteProc", "b"}});
    EXPECT_EQ(Evaluate("HEAD", text), "  declare\n a\n   b\nend\n");
    options.deleteCascade = false;
    EXPECT_EQ(Evaluate("HEAD", text), "end\n");
}

TEST_F(TriggerTest, AnInnerLoopGivesTheOuterReferenceBack) {
    // The inner loop sits in an item of its own and runs over LINE and NOTE. Afterwards %CHILD%
    // must be LINE again, the reference of the outer loop, and not the last one that the inner
    // loop reached.
    Items({{"DeleteProc", ".FOREACH_CHILD()\n-%CHILD%"}});
    EXPECT_EQ(Evaluate("HEAD", ".FOREACH_CHILD(DELETE CASCADE)\n.DeleteProc\n%CHILD%"), "-LINE\n-NOTE\nLINE\n");
}

TEST_F(TriggerTest, LongTextsAreKeptAndRunawaysStop) {
    const std::string line(2000, 'x');
    EXPECT_EQ(Evaluate("HEAD", ".DEFINE 'A' '" + line + "'\n%A%"), line + "\n");
    // An item that calls itself is cut off at a fixed depth and keeps its lines so far, 16 with
    // the first "x". The other one also doubles A at each level, and that fails the whole
    // evaluation.
    Items({{"DeleteProc", "x\n.DeleteProc"}, {"UpdateProc", ".DEFINE 'A' '%A%%A%'\n.UpdateProc"}});
    EXPECT_EQ(TxtCountLines(Evaluate("HEAD", "x\n.DeleteProc")), 16u);
    EXPECT_EQ(Evaluate("HEAD", ".UpdateProc"), "<failed>");
}

TEST_F(TriggerTest, ErrorsUseTheMessageTableOnlyWhenItIsComplete) {
    Items({{"UseErrorMsgText", "raise(%ERRNO%, '%ERRMSG%')"}, {"UseErrorMsgTable", "%MSGTAB% %MSGNO% %MSGTXT%"}});
    // The text before .ERROR counts only as its indent, so "if " becomes three blanks. The quote
    // in the message is doubled because the message goes into a literal.
    const std::string_view text = "if .ERROR(-20001, \"Can't, sorry\")\n.error(1, 'a')";
    options.standardErrorMessages = false;
    options.messageTable = "M";
    // The table needs its name and both columns. Without the text column the message is written
    // out instead.
    options.messageNumberColumn = "NO";
    EXPECT_EQ(Evaluate("HEAD", text), "   raise(-20001, 'Can''t, sorry')\n");
    options.messageTextColumn = "TXT";
    EXPECT_EQ(Evaluate("HEAD", text), "   M NO TXT\n");
}

TEST_F(TriggerTest, RulesAndNamesKeepTheirLiterals) {
    // The expression is copied as it stands: %abc% is not taken for a variable, nor does the
    // .ALLCOL line list any columns. The rule is found without regard to case, and an unknown rule
    // writes nothing.
    PdmNamed(PdmCreateRule(model), "R").serverExpression = "a like '%abc%'\n.ALLCOL('%COLUMN%')";
    EXPECT_EQ(Evaluate("HEAD", " .SERVEREXPRESSION(r)\n.CLIENTEXPRESSION(R)\n.SERVEREXPRESSION(Q)"),
              " a like '%abc%'\n");
    ObjSetName(Table("HEAD"), "Bob's");
    // The limit cuts the code HEAD to HEA, while the name, which goes into a literal, keeps its
    // length and has its quote doubled.
    definition.maxTableLength = 3;
    EXPECT_EQ(Evaluate("LINE", ".FOREACH_PARENT()\n%PARENT% '%PTABNAME%'"), "HEA 'Bob''s'\n");
}

class TriggerScriptTest : public TriggerTest {
protected:
    TriggerScriptTest() {
        Items({{"InsertTrigger", "%TRGTYPE% %TRIGGER%"},
               {"InsertTriggerName", "ti_%TABLE%"},
               {"InsertChildParentExist", "exists"},
               {"DeleteTrigger", "%TRGTYPE% %TRIGGER%\n .DeleteParentCascade"},
               {"DeleteTriggerName", "td_%TABLE%"},
               {"DeleteParentCascade", "cascade"}});
    }

    // An empty script is a success and gives "", which differs from "<failed>".
    std::string Script() {
        if (!TrgGenerateTriggers(model, prompter)) return "<failed>";
        return StrReplaceAll(FileText("cretrg.sql"), "\n\n", "|");
    }

    ScriptedScxPrompter prompter;
};

// A code is written in the trigger script as the creation script writes it, and a message holds it as a literal in
// the file's own mode: MariaDB's trigger file sets none, so its literals double a backslash.
TEST_F(TriggerScriptTest, CodesAreWrittenAsTheCreationScriptWritesThem) {
    // The assignment replaces the whole definition with its library, so the items are made anew
    // and the texts of the fixture are gone.
    definition =
        DefinitionOf("EnableTrigger = Yes\nSqlSupport = Yes\nFoldsNames = Yes\nDbmsAlias = MARIADB\nQuote = '\n");
    TrgEnsureItems(definition.triggerLibrary);
    Items({{"InsertTrigger", "%TRIGGER% on %TABLE%\n.InsertChildParentExist"},
           {"InsertTriggerName", "ti_%TABLE%"},
           {"InsertChildParentExist", ".FOREACH_PARENT()\n.JOIN('%FK%')\n.ERROR(1, \"no %PARENT%\")\n.ENDFOR"},
           {"UseErrorMsgText", "'%ERRMSG%'"}});
    // The blank, the "#" and the backslash with its quote are what make these codes need back
    // quotes; LINE and F1 stay bare. Within the message H\' has both characters doubled.
    ObjSetCode(db.Column("NOTE", "F1"), "F 1");
    ObjSetCode(Table("NOTE"), "No#te");
    ObjSetCode(Table("HEAD"), "H\\'");
    EXPECT_EQ(Script(), "ti_LINE on LINE\nF1\nF2\n'no `H\\\\''`'|`ti_No#te` on `No#te`\n`F 1`\nF2\n'no `H\\\\''`'|");
}

TEST_F(TriggerScriptTest, WritesWhatIsNeededOrAlwaysWanted) {
    EXPECT_EQ(Script(), "delete td_HEAD\n cascade|insert ti_LINE|insert ti_NOTE|");
    EXPECT_TRUE(LogContains("generated in the file \"cretrg.sql\""));
    // Without these two options nothing calls for a trigger any more. HEAD's own is still written
    // because its last argument is true; LINE's own is not.
    options.parentMustExist = options.deleteCascade = false;
    TrgSetTableTrigger(Table("HEAD"), "InsertTrigger", "own", "mine %TRIGGER%", true);
    TrgSetTableTrigger(Table("LINE"), "InsertTrigger", "", "not needed", false);
    EXPECT_EQ(Script(), "mine own|");
    // Turning inserts off outranks even a trigger that is wanted without need.
    options.forInsert = false;
    EXPECT_EQ(Script(), "");
}

TEST_F(TriggerScriptTest, EachUpdateConstraintCallsForATrigger) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"UpdateChangeColumn", "LINE|"},      {"UpdateChildParentExist", "LINE|NOTE|"},
        {"UpdateChildChangeParent", "NOTE|"}, {"UpdateParentRestrict", "HEAD|"},
        {"UpdateParentCascade", ""},
    };
    options.forInsert = options.forDelete = false;
    Items({{"UpdateTrigger", "%TABLE%"}, {"UpdateTriggerName", "tu"}});
    // One constraint at a time has a text, and the trigger's body is just the table's code, so the
    // script lists the tables that the constraint concerns. HEAD's children restrict updates by
    // default, hence HEAD for the restrict item and no table for the cascade.
    for (const auto& [item, expected] : cases) {
        Items({{item, "x"}});
        EXPECT_EQ(Script(), expected) << item;
        Items({{item, ""}});
    }
}

TEST_F(TriggerScriptTest, ProceduresComeFirstAndClashingNamesGetASuffix) {
    definition.enableProcedure = options.dropProcedure = options.dropTrigger = true;
    // ins_LINE is longer than 4 characters, so it is shortened and ends as ins3. The drop, the
    // procedure and the trigger's call must all use that same name.
    definition.maxProcedureLength = 4;
    definition.blockTerminator = "go";
    definition.dropProcedure = "drop %PROC%";
    Items({{"InsertProc", "proc %PROC%"}, {"InsertProcName", "ins_%TABLE%"}, {"InsertTrigger", "call %PROC%"}});
    PdmNamed(PdmCreateProcedure(model), "FIND").body = "%PROC% like '%a%'";
    options.tables = {{Handle<ObjHeader>(&Table("LINE"))}};
    EXPECT_EQ(Script(), "drop FIND\ngo|FIND like '%a%'|drop ins3\ngo|proc ins3|call ins3|");
    // The drops end with "go" although this flag is off, and the run must leave the flag so.
    EXPECT_FALSE(definition.useBlockTerminator);
}

TEST_F(TriggerScriptTest, WritesAFileForEachTable) {
    options.oneFileOnly = false;
    options.dropTrigger = true;
    definition.startCommand = "start";
    definition.dropTrigger = "drop %TRIGGER%";
    EXPECT_EQ(Script(), "start head.trg;|start line.trg;|start note.trg;|");
    // LINE has no children and gets no delete trigger, yet td_LINE is dropped as well.
    EXPECT_EQ(FileText("line.trg"), "drop ti_LINE;\n\ndrop td_LINE;\n\ninsert ti_LINE\n\n");
}

TEST_F(TriggerScriptTest, AFailedWriteFailsTheRun) {
    options.oneFileOnly = false;
    // The write is made to fail once for the script that starts the others and once for the file
    // of a single table.
    for (const std::string_view file : {"cretrg.sql", "line.trg"}) {
        host.files.failWhen = [&](FileOperation operation, const std::string& path) {
            return operation == FileOperation::Write && path.ends_with(file);
        };
        definition.startCommand = "start";
        EXPECT_EQ(Script(), "<failed>");
        EXPECT_EQ(TakeBoxes(), (BoxIds{22155, 3146}));
    }
}

TEST_F(TriggerScriptTest, PreviewsIgnoreTheOptions) {
    // Generation would now skip this trigger, but a draft is shown as if all were wanted.
    options.forDelete = options.deleteCascade = false;
    const TrgDraft draft{"x_%TABLE%", "%TRIGGER%\n.FOREACH_CHILD(DELETE CASCADE)\n\n  .DeleteParentCascade\n.endfor"};
    const auto preview = [&](const PdmTable* table) {
        return PlainLines(TrgPreviewText(model, table, TrgUse::DeleteTrigger, draft).value_or("<none>"));
    };
    EXPECT_EQ(preview(&Table("HEAD")), "x_HEAD\n  cascade\n\n");
    EXPECT_EQ(preview(&Table("LINE")), "");
    // Without a table there is nothing to fill in, so variables and loops stay as written while
    // the items are still expanded.
    EXPECT_EQ(preview(nullptr), "%TRIGGER%\n.FOREACH_CHILD(DELETE CASCADE)\n  cascade\n.ENDFOR\n");
    definition.enableTrigger = false;
    EXPECT_EQ(preview(nullptr), "<none>");
}

}  // namespace
}  // namespace qv
