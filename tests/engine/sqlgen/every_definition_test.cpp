/*
 * Checks the generators of database and trigger scripts against the shipped definitions, using
 * small models built in memory. The first test walks through the DEF files it finds, maps the
 * model's columns to the target's types, generates, and looks for percent variables that were
 * never set or never replaced. The second compares whole scripts with expected texts for eight
 * definitions, and the last looks for one index statement on three servers. Where columns are
 * typed, Use comes first, because the mapping reads model.definition. The variables that the
 * writers set outlive one generation, so the first test clears them before each definition.
 */
#include <regex>

#include "engine/core/files.h"
#include "engine/pdm/type_mapping.h"
#include "engine/sqlgen/triggers/trigger_script.h"
#include "script_test.h"

namespace qv {
namespace {

using testing::IsSubstring;

// The names between percent signs in the definition's statements that no writer has set.
std::string UnsetVariables(const DbmDefinition& def) {
    std::string unset;
    // The statements are listed by hand: a statement field added to DbmDefinition is checked only
    // once it is added here too.
    for (const std::string& statement : {def.header,
                                         def.footer,
                                         def.remark,
                                         def.usageOneFile,
                                         def.usageManyFiles,
                                         def.createTablespace,
                                         def.createStorage,
                                         def.createDatabase,
                                         def.openDatabase,
                                         def.tableAndIndexesHeader,
                                         def.tableAndIndexesFooter,
                                         def.tableHeader,
                                         def.tableFooter,
                                         def.createTable,
                                         def.tableColumn,
                                         def.dropTable,
                                         def.tableComment,
                                         def.columnComment,
                                         def.viewComment,
                                         def.indexHeader,
                                         def.indexFooter,
                                         def.createIndex,
                                         def.indexColumn,
                                         def.dropIndex,
                                         def.createView,
                                         def.dropView}) {
        // Each turn drops the text up to and including the next percent sign, then tries what
        // follows as a name.
        for (std::string_view rest = statement; rest.find('%') != std::string_view::npos;) {
            rest.remove_prefix(rest.find('%') + 1);
            std::string_view name = rest.substr(0, rest.find('%'));
            // With no closing percent, or a blank inside, this sign opened no variable. Only the
            // sign itself has been consumed, so the next one can still open a name: in "100% of
            // %TABLE%" the first try is " of ", which is rejected, and the second is TABLE.
            if (name == rest || name.find_first_of(kBlanks) != std::string_view::npos) continue;
            // Drops the name and its closing percent together, so that the closing sign is not
            // taken for an opening one on the next turn.
            rest.remove_prefix(name.size() + 1);
            // Keeps what follows the last "?" or ":", so "?A:B" is looked up as B. Without either
            // sign find_last_of gives npos, and npos + 1 wraps to 0, which leaves the name whole.
            name.remove_prefix(name.find_last_of("?:") + 1);
            // A name that also stands in double quotes in the same statement counts as defined by
            // that statement, and is not reported even if VarFind does not know it.
            const bool definedThere = statement.find(StrQuote(name, '"')) != std::string::npos;
            // VarFind sees what the writers have set so far, so the result means something only
            // after a script has been generated. An empty name, as from "%%", is passed over.
            if (!name.empty() && !definedThere && !VarFind(name)) unset += StrCat(name, " ");
        }
    }
    return unset;
}

// "%TABLE%" and the like that a script still holds.
std::string LeftOverVariables(const std::string& script) {
    // Built once, as compiling a regex is slow and this runs for each script. A name must start
    // with a letter or "@" and hold no blank, so a lone percent sign in a script, or one before a
    // digit, does not match.
    static const std::regex kVariable("%[?:]*[A-Za-z@][A-Za-z0-9_]*%");
    std::string found;
    for (std::sregex_iterator at(script.begin(), script.end(), kVariable), end; at != end; ++at) {
        found += at->str() + " ";
    }
    return found;
}

// A model with something of every kind: a composite key with a default, a check, an alternate key, an index and
// comments; a child of every conceptual type; a reflexive reference, and two tables that refer to each other.
class EveryDefinition : public ScriptTest {
protected:
    EveryDefinition() {
        PdmNamed(model, "SHOP");
        // The default 1 and the range 1 to 9 set below suit the integer type that ConceptualTypeOf
        // gives CODE, as the list of a and b suits the text type it gives P2.
        db.Table("PARENT").Key("P1").Key("P2", "A4").Column("CODE").Default("1").AltKey("AK", {"CODE"});
        db.Table("PARENT").Index("IX", {"CODE", "P2"});
        db.Table("PARENT")->label = "Where the children's rows come from";
        db.Column("PARENT", "CODE").EditChecks().minimum = "1";
        db.Column("PARENT", "CODE").EditChecks().maximum = "9";
        db.Column("PARENT", "CODE").label = "The parent's code";
        db.Column("PARENT", "P2").EditChecks().listOfValues = "a\r\nb";
        db.Table("CHILD").Key("ID");
        // The column's code carries its conceptual type, which ConceptualTypeOf reads back from
        // behind "C_". The line after the loop counts on one of the types having the code I.
        for (const CdmStdDataType& type : CdmStdDataTypes()) db.Table("CHILD").Column(StrCat("C_", type.code));
        db.Column("CHILD", "C_I").EditChecks().cannotModify = true;
        PdmReference& children = db.Reference("PARENT", "CHILD");
        children.deleteRule = children.updateRule = PdmIntegrityRule::Cascade;
        children.mandatory = true;

        // BOSS refers to EMP's own key. It is left optional, which the rule SetNull needs:
        // deleting a boss has to be able to empty the column.
        db.Table("EMP").Key("EMP_ID").Column("BOSS");
        db.Reference("EMP", "EMP", {"BOSS"}).deleteRule = PdmIntegrityRule::SetNull;
        db.Table("HEN").Key("HEN_ID").Column("EGG_ID");
        db.Table("EGG").Key("EGG_ID").Column("HEN_ID");
        // HEN holds EGG_ID and EGG holds HEN_ID, so no order of the two tables puts each parent
        // before its child.
        db.Reference("EGG", "HEN", {"EGG_ID"}).changeParentAllowed = false;
        db.Reference("HEN", "EGG", {"HEN_ID"});

        db.View("V", "select P1, CODE from PARENT", {"PARENT"});
        // With these two in the model, the options createTablespace and createStorage that
        // AskForAll sets have an object to apply to.
        PdmNamed(PdmCreateTablespace(model), "TS");
        PdmNamed(PdmCreateStorage(model), "ST");
    }

    // Gives each column the type of the target that its conceptual type maps to: "C_" and the code, else integer.
    void TypeColumns() {
        // Maps each column from conceptual to physical type through the definition's own table, so
        // it must run after Use and again for each definition.
        for (PdmColumn& column : MdlListOfClass<PdmColumn>(model)) {
            const auto [code, length] = ConceptualTypeOf(column);
            // The third field is 2 for the codes N, DC and MN and 0 for the others. A column C_DC,
            // if its type takes a length, thus becomes DC with 8 and 2.
            const DataTypeFields conceptual{code, length, code == "N" || code == "DC" || code == "MN" ? 2 : 0};
            const DataTypeFields physical = GenMapToPhysicalType(model.definition.conceptualToPhysical, conceptual);
            // Asks only that the physical type has some way back to a conceptual one, not that it
            // is the same one. As an EXPECT it lets the loop go on, so one run names every type
            // that fails.
            EXPECT_TRUE(TypMapConvert(model.definition.physicalToConceptual, physical.code))
                << column.Code().view() << " " << physical.code.view();
            SetDataType(column, physical);
        }
    }

    std::pair<std::string, int32_t> ConceptualTypeOf(const PdmColumn& column) {
        const std::string_view code = column.Code();
        // Goes by the code alone, whatever the table, so a P2 in a child would get the same type
        // as the parent's. The 4 agrees with the "A4" given to the key.
        if (code == "P2") return {"A", 4};
        // CODE ends up here as an integer too: it starts with "CO", not with "C_".
        if (!code.starts_with("C_")) return {"I", 0};
        const std::string conceptual(code.substr(2));
        for (const CdmStdDataType& type : CdmStdDataTypes()) {
            // Types that take a length get 8, the others 0. A code that is not in the list falls
            // through to the return below, also with 0.
            if (type.code == conceptual) return {conceptual, type.TakesLength() ? 8 : 0};
        }
        return {conceptual, 0};
    }

    void AskForAll() {
        // The list holds addresses, so the loop writes the options themselves and not copies.
        // Options not named here, such as addTitles, primaryKeyIndex and foreignKeyIndex, keep the
        // value they had.
        for (bool* option : {&options.createTablespace,
                             &options.createStorage,
                             &options.createDatabase,
                             &options.openDatabase,
                             &options.createView,
                             &options.commentOnTable,
                             &options.commentOnColumn,
                             &options.commentOnView,
                             &options.dropTable,
                             &options.dropIndex,
                             &options.dropView,
                             &options.primaryKey,
                             &options.foreignKey,
                             &options.alternateKey,
                             &options.check,
                             &options.defaultValue,
                             &options.userDefinedType,
                             &options.physicalOptions,
                             &options.triggers.dropTrigger,
                             &options.triggers.dropProcedure,
                             &options.triggers.openDatabase}) {
            *option = true;
        }
        options.triggers.scriptName = "cretrg.sql";
    }

    // Generates anew on each call with the trigger options as they stand, so the test can change
    // an option and call it again.
    std::string Triggers() { return Read(TrgGenerateTriggers(model, prompter)); }

    // The name that a name item of the definition gives a table.
    std::string TriggerName(std::string_view item, std::string_view table) {
        // The expected name is built from the definition's own item, so one check serves every
        // target whatever its naming pattern.
        const std::string name = StrReplaceAll(TrgGetItemText(model.definition.triggerLibrary, item), "%TABLE%", table);
        // Cut to the target's limit: with an item text of "ti_%TABLE%" and a limit of 6, CHILD
        // gives "ti_CHI". A name shorter than the limit stays whole.
        return name.substr(0, static_cast<std::size_t>(model.definition.maxTriggerLength));
    }
};

TEST_F(EveryDefinition, WritesEveryKindOfObjectAndLeavesNoVariableOver) {
    const std::vector<std::string> files = FilListFiles(InstallDefinitions(host), "DEF");
    // Without a lower bound, an empty or wrong directory would leave the loop with nothing to do
    // and the test would pass.
    ASSERT_GE(files.size(), 30U);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // A variable left from the definition before would make VarFind succeed and hide one that
        // this definition's writers never set.
        VarClearAll();
        Use(ShippedDefinition(file));
        TypeColumns();
        AskForAll();
        const std::string script = Creation();
        // Compared in upper case, since a target may write names in another case. Finding the
        // column shows that CHILD, with its column for each conceptual type, reached the script.
        EXPECT_PRED_FORMAT2(IsSubstring, "C_OLE", StrToUpper(script));
        // Has to follow Creation, which is what sets the variables looked up here.
        EXPECT_EQ(UnsetVariables(model.definition), "");
        EXPECT_EQ(LeftOverVariables(script), "");
        if (!model.definition.enableTrigger) continue;

        // Errors are raised with their own messages, then with those of a table where the definition can.
        options.triggers.messageTable = "ERRORS";
        options.triggers.messageNumberColumn = "ERRNO";
        options.triggers.messageTextColumn = "ERRTEXT";
        for (const bool standard : {true, false}) {
            options.triggers.standardErrorMessages = standard;
            const std::string triggers = Triggers();
            EXPECT_EQ(LeftOverVariables(triggers), "");
            // The three names cover different rules: CHILD has a mandatory parent, PARENT cascades
            // updates, and EMP sets its own references to null on delete.
            EXPECT_PRED_FORMAT2(IsSubstring, TriggerName("InsertTriggerName", "CHILD"), triggers);
            EXPECT_PRED_FORMAT2(IsSubstring, TriggerName("UpdateTriggerName", "PARENT"), triggers);
            EXPECT_PRED_FORMAT2(IsSubstring, TriggerName("DeleteTriggerName", "EMP"), triggers);
            // The message table counts only in the second pass, and only where the definition has
            // text for UseErrorMsgTable.
            const bool tableUsed =
                !standard && !TrgGetItemText(model.definition.triggerLibrary, "UseErrorMsgTable").empty();
            // Checked both ways: the column must appear when the table is used, and must be absent
            // with standard messages or a definition that has no such text.
            EXPECT_EQ(triggers.find("ERRTEXT") != std::string::npos, tableUsed);
        }
    }
}

// One small model, on a definition of each family that has writers of its own. For the targets that write a module
// of Basic, the script up to the end of its first procedure.
struct Family {
    // Both are views of string literals, which live as long as the program, so the parameters can
    // be copied freely.
    std::string_view file, script;
};

class FamilyScript : public ScriptTest, public testing::WithParamInterface<Family> {
protected:
    FamilyScript() {
        PdmNamed(model, "SHOP");
        db.Table("ITEM").Key("ID").Column("NAME").Mandatory().Index("BY_NAME", {"NAME"});
        db.Table("LINE").Key("NUM").Column("ID");
        // The cascade shows in one expected text only, that of ACCESS20, as the last argument of
        // AccCreateReference.
        db.Reference("ITEM", "LINE", {"ID"}).deleteRule = PdmIntegrityRule::Cascade;
    }

    // Returns all generated files as one text, each under a line "== " with its file name, so that
    // a target which writes several files, like AS400, is compared in one go.
    std::string Script(std::string_view file) {
        Use(ShippedDefinition(file));
        options.addTitles = false;
        options.primaryKey = options.foreignKey = true;
        for (PdmColumn& column : MdlListOfClass<PdmColumn>(model)) {
            // NAME becomes text of length 20 and every other column an integer. On SYBASE this
            // gives varchar(20) and int, on FOXPRO C(20) and N(11).
            const bool named = column.Code() == "NAME";
            SetDataType(column, GenMapToPhysicalType(model.definition.conceptualToPhysical,
                                                     {named ? "VA" : "I", named ? 20 : 0}));
        }
        std::string text;
        // If generation fails there are no files, the text stays empty, and the comparison in the
        // test fails instead of an empty result being read.
        for (const std::string& path : SqlGenerateDatabase(model, prompter).value_or(SqlScriptFiles{})) {
            text += StrCat("== ", FilGetFileName(path), "\n");
            const std::string contents = FileText(path);
            // Dropping blanks at line ends and writing a plain newline keeps the expected texts
            // free of invisible characters. Blanks inside quotes, as in "Long                 ",
            // are kept and do count.
            for (const std::string_view line : TxtLines(contents)) text += StrCat(StrTrimRight(line), "\n");
        }
        // Searched only after the line ends are made uniform, since the pattern holds plain
        // newlines. Text without such a line, like PDOXWIN's, which ends in endMethod, is returned
        // whole.
        const std::size_t end = text.find(kEndSub);
        return end == std::string::npos ? text : text.substr(0, end + kEndSub.size());
    }

    // The newlines on both sides make it match a whole line, and the final one is kept in the
    // result.
    static constexpr std::string_view kEndSub = "\nEnd Sub\n";
};

// The comparison is exact, so any change to a writer's spacing, blank lines or order of statements
// shows up here and needs the expected text changed with it.
TEST_P(FamilyScript, WritesItsOwnScript) {
    EXPECT_EQ(Script(GetParam().file), GetParam().script);
}

constexpr Family kFamilies[] = {
    {"CLIPPER.DEF", R"(== create.sql
DBCREATE("ITEM", { ;
    {"ID", "N", 11, 0}, ;
    {"NAME", "C", 20, 0} ;
})

USE ITEM
INDEX ON NAME TO BY_NAME

DBCREATE("LINE", { ;
    {"NUM", "N", 11, 0}, ;
    {"ID", "N", 11, 0} ;
})


CLOSE DATABASES
)"},
    {"MAGIC.DEF", R"(== create.sql
FILE={DESC="ITEM",
FLD={DESC="ID",PIC="10P0Z0",STRG=10,ATTR=N,SIZ=10,WHLE=10}
FLD={DESC="NAME",PIC="20",STRG=1,ATTR=A,SIZ=20}

KEY={DESC="BY_NAME",MODE=N,
SEG={SIZ=20,FLD=2,DIR=A}
}}

FILE={DESC="LINE",
FLD={DESC="NUM",PIC="10P0Z0",STRG=10,ATTR=N,SIZ=10,WHLE=10}
FLD={DESC="ID",PIC="10P0Z0",STRG=10,ATTR=N,SIZ=10,WHLE=10}

}

)"},
    {"FOXPRO.DEF", R"(== create.sql
create table ITEM ;
( ;
    ID          N(11)                , ;
    NAME        C(20)                 ;
)

use ITEM exclusive
index on (NAME) ;
tag BY_NAME

create table LINE ;
( ;
    NUM         N(11)                , ;
    ID          N(11)                 ;
)


close databases
)"},
    {"ACCESS20.DEF", R"(== create.sql
Option Explicit
Dim db As Database
Dim td As TableDef
Dim rel As Relation
Dim viewText As String

Sub BuildDatabase ()
    Set db = DBEngine.Workspaces(0).Databases(0)

    AccCreateTable "ITEM"
    AccAddColumn "    ID                             ", "Long                 ", "not null"
    AccAddColumn "    NAME                           ", "Text(20)             ", "not null"
    AccEndTable

    AccCreateIndex "ITEM", "BY_NAME", "", "", "NAME"

    AccCreateTable "LINE"
    AccAddColumn "    NUM                            ", "Long                 ", "not null"
    AccAddColumn "    ID                             ", "Long                 ", "        "
    AccEndTable

    AccCreateReference "FK_LINE_ITEM", "ITEM", "LINE", "", "cascade"
       AccAddRefrCol "FK_LINE_ITEM", "ID", "ID"
    AccEndReference "FK_LINE_ITEM"

End Sub
)"},
    {"VBPRO30.DEF", R"(== create.sql
Option Explicit
Dim db As Database
Dim td As TableDef

Sub BuildDatabase ()
    If Dir$("SHOP.mdb") = "" Then Set db = CreateDatabase("SHOP.mdb", ";LANGID=0x0409;CP=1252;COUNTRY=0"): db.Close
    Set db = OpenDatabase("SHOP.mdb", True)

    AccCreateTable "ITEM"
    AccAddColumn "    ID                             ", "Long                 ", "        "
    AccAddColumn "    NAME                           ", "Text(20)             ", "        "
    AccEndTable

    AccCreateIndex "ITEM", "BY_NAME", "", "", "NAME"

    AccCreateTable "LINE"
    AccAddColumn "    NUM                            ", "Long                 ", "        "
    AccAddColumn "    ID                             ", "Long                 ", "        "
    AccEndTable

    AccCreateReference "FK_LINE_ITEM", "LINE", "ID", "ITEM", "ID"


End Sub
)"},
    {"PDOXWIN.DEF", R"(== create.sql
method run(var eventInfo Event)
var
   tbl Table
endVar

tbl = create "ITEM.db" with
"ID" : "I                    ",
"NAME" : "A20                  "
endCreate

index "ITEM.db" maintained on "NAME"
endIndex

tbl = create "LINE.db" with
"NUM" : "I                    ",
"ID" : "I                    "
endCreate


endMethod
)"},
    {"SYBASE.DEF", R"(== create.sql
create table ITEM
(
    ID                              int                   not null,
    NAME                            varchar(20)           not null
)
go

execute sp_primarykey ITEM, ID
go

create index BY_NAME on ITEM (NAME)
go

create table LINE
(
    NUM                             int                   not null,
    ID                              int                   null
)
go

execute sp_primarykey LINE, NUM
go

execute sp_foreignkey LINE, ITEM, ID
go

)"},
    {"AS400.DEF", R"(== create.sql
== item.dds
     A* -------------------------------------
     A*   File : ITEM
     A* -------------------------------------
     A*
     A          R F_ITEM                    TEXT('ITEM')
     A*
     A            ID             9B  B      COLHDG('ID')
     A            NAME          20A  B      COLHDG('NAME')
     A*
== line.dds
     A* -------------------------------------
     A*   File : LINE
     A* -------------------------------------
     A*
     A          R F_LINE                    TEXT('LINE')
     A*
     A            NUM            9B  B      COLHDG('NUM')
     A            ID             9B  B      COLHDG('ID')
     A*
)"},
};

// Names each case after its file up to the dot, CLIPPER for CLIPPER.DEF, because GoogleTest
// accepts only letters, digits and underscores there. The names must also be unique.
INSTANTIATE_TEST_SUITE_P(Shipped, FamilyScript, testing::ValuesIn(kFamilies), [](const auto& info) {
    return std::string(info.param.file.substr(0, info.param.file.find('.')));
});

// An association table of a music store: an index on the second column of its key serves the reference to Track, and
// is written with the references' indexes, not with the key's.
class ThreeServers : public ScriptTest, public testing::WithParamInterface<std::string_view> {};

TEST_P(ThreeServers, WriteAnIndexOverPartOfTheKey) {
    db.Table("Playlist").Key("PlaylistId");
    db.Table("Track").Key("TrackId");
    db.Table("PlaylistTrack").Key("PlaylistId").Key("TrackId").Index("IFK_PlaylistTrackTrackId", {"TrackId"});
    db.Reference("Playlist", "PlaylistTrack", {"PlaylistId"});
    db.Reference("Track", "PlaylistTrack", {"TrackId"});
    Use(ShippedDefinition(GetParam()));
    // With the key's indexes off and the references' on, the index is written only if it is
    // counted as serving the reference. Taken for the key's because TrackId is part of it, it
    // would be missing.
    options.primaryKeyIndex = false;
    options.foreignKeyIndex = true;
    // PostgreSQL folds a name written bare, so that one of both cases is found only when quoted.
    const bool folds = GetParam() == std::string_view("POSTGRES.DEF");
    // The expected text stops after the column name, without the closing parenthesis, so whatever
    // a definition writes after the column does not matter.
    EXPECT_PRED_FORMAT2(IsSubstring,
                        folds ? "create index \"IFK_PlaylistTrackTrackId\" on \"PlaylistTrack\" (\"TrackId\""
                              : "create index IFK_PlaylistTrackTrackId on PlaylistTrack (TrackId",
                        Creation());
}

// The parameter is the file name itself, not a struct, so the case name is cut directly from it.
INSTANTIATE_TEST_SUITE_P(Shipped, ThreeServers, testing::Values("SQLITE.DEF", "POSTGRES.DEF", "MARIADB.DEF"),
                         [](const auto& info) { return std::string(info.param.substr(0, info.param.find('.'))); });

}  // namespace
}  // namespace qv
