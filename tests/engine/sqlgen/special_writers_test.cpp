/*
 * Checks the scripts of targets whose syntax goes beyond what the definition's templates say, then
 * the choice of a column type among those that a data source lists. The script tests build objects
 * in one model, load a small definition, generate, and compare the returned text or the files.
 * Loading a definition resets the options, so a test sets its own after it. The type tests need no
 * model: they pass a type list and a pattern map straight to the mapping function.
 */
#include "engine/sqlgen/source_types.h"
#include "script_test.h"

namespace qv {
namespace {

using testing::IsSubstring;

class SpecialWriters : public ScriptTest {
protected:
    // The alias picks the special syntax, and the templates stay small so that what it adds stands
    // out. With no terminator and no parentheses the expected scripts hold bare lines, unlike the
    // test of defaults, which calls Use directly and gets both.
    void UseAlias(std::string_view alias, std::string_view lines) {
        Use(DefinitionOf(StrCat("DbmsAlias=", alias, "\nTerminator=\nEnableTabPar=No\nEnableIndPar=No\n",
                                "CreateTable=TABLE %TABLE%\nAddColTable=%COLUMN% %DATATYPE%\n", lines)));
    }
    // One column of each kind that an index expression may have to convert: number, date, logical
    // and text. The first index column is descending, which of the scripts compared here only
    // Clipper's shows, as DESCEND.
    void MakeItems() {
        db.Table("ITEM").Key("NUM", "N(6,2)").Column("DAY", "D").Column("SOLD", "L").Column("TAG", "C(9)");
        db.Table("ITEM").UniqueIndex("BY_ALL", {"NUM", "DAY", "SOLD", "TAG"});
        db.Table("ITEM")->Indexes().First()->IndexColumns().First()->ascending = false;
    }
};

TEST_F(SpecialWriters, DesktopDatabasesHaveTheirOwnColumnsAndKeys) {
    MakeItems();
    constexpr std::string_view kIndex = "CreateIndex=INDEX %TABLE% ON\nAddColIndex=%COLUMN%\n";
    constexpr std::string_view kPlainTable = "TABLE ITEM\nNUM N(6,2) ,\nDAY D ,\nSOLD L ,\nTAG C(9)\n";
    // The five share one model and one index template, so the differences come from the alias.
    // Paradox marks the key with a star inside the quoted type, Superbase with IXU REQ. Clipper
    // joins one string key, where N(6,2) gives STR(NUM,6,2) and the logical SOLD is left out;
    // FoxPro turns SOLD into 'T' or 'F'.
    const std::pair<std::string_view, std::string> cases[] = {
        {"PARADOX", "TABLE ITEM\nNUM \"N(6,2)*\" ,\nDAY \"D\" ,\nSOLD \"L\" ,\nTAG \"C(9)\"\n"},
        {"SUPERBASE",
         "TABLE ITEM\nNUM IXU REQ N(6,2),\nDAY D,\nSOLD L,\nTAG C(9)\nINDEX ITEM ON NUM, DAY, SOLD, TAG\n"},
        {"CLIPPER",
         "TABLE ITEM\nNUM N,\nDAY D,\nSOLD L,\nTAG C\n"
         "USE ITEM\nINDEX ON DESCEND(STR(NUM,6,2))+DTOS(DAY)+TAG TO BY_ALL UNIQUE\n"},
        {"FOXPRO", StrCat(kPlainTable, "INDEX ITEM ON STR(NUM), DTOC(DAY), IIF(SOLD,'T','F'), TAG\n")},
        {"PDOXWIN", StrCat(kPlainTable, "INDEX ITEM ON NUM, DAY, SOLD, TAG to BY_ALL\n")},
    };
    for (const auto& [alias, script] : cases) {
        UseAlias(alias, kIndex);
        EXPECT_EQ(Creation(), script) << alias;
    }
}

TEST_F(SpecialWriters, ADefaultPrecedesNotNullWhereTheDefinitionAsks) {
    // The column template has no place for a default, so it must be put in ahead of what %NOTNULL%
    // yields. The percent sign in the value must come through as text, not as the start of a
    // variable.
    Use(
        DefinitionOf("CreateTable=create table %TABLE%\nAddColTable=%COLUMN% %DATATYPE% %NOTNULL%\n"
                     "EnableDefault=Yes\nDefaultAtEnd=No\n"));
    db.Table("T").Column("A", "text").Mandatory().Default("5% off");
    EXPECT_EQ(Creation(), "create table T\n(\nA text default '5% off' not null\n);\n");
}

TEST_F(SpecialWriters, MagicDescribesTypesFieldsAndKeys) {
    UseAlias("MAGIC",
             "EnableCheck=Yes\nCreateTable=FILE={%TABLE%,\nCreateIndex=KEY={%INDEX%,%UNIQUE%\n"
             "AddColIndex=SEG={%COLUMN%,%ASC%,%SIZE%}\n");
    // N(9,2) leaves 9 - 2 = 7 whole digits, hence PIC 7.2, WHLE=7 and DECI=2. The domain's line
    // comes before the tables, and DUE refers to it with TYP=1.
    PdmDomain& amount = db.Domain("AMOUNT", "N(9,2)");
    db.Table("T").Key("ID", "N").Column("DUE", "N(9,2)").InDomain(amount).Column("TXT", "A(300)").Index("I", {"TXT"});
    ObjSetName(db.Column("T", "TXT"), "5\" disk");
    // Only the values reach RNG, as "a,b"; the text after the tab is dropped. The lone minimum of
    // ID gives the open range "1-". A(300) is held to 255 in the field but stays 300 in the key
    // segment.
    db.Column("T", "TXT").EditChecks().listOfValues = "a\tFirst\r\nb";
    db.Column("T", "ID").EditChecks().minimum = "1";
    EXPECT_EQ(Creation(), R"(TYP={DESC="AMOUNT",PIC="7.2CZ",ATTR=N,SIZ=8,WHLE=7,DECI=2}
FILE={T,
FLD={DESC="ID",PIC="5P0Z0",STRG=10,ATTR=N,SIZ=5,WHLE=5,RNG="1-"}
FLD={DESC="DUE",PIC="7.2CZ",STRG=6,ATTR=N,SIZ=8,WHLE=7,DECI=2,TYP=1}
FLD={DESC="5"" disk",PIC="255",STRG=1,ATTR=A,SIZ=255,RNG="a,b"}
KEY={I,N
SEG={TXT,A,300}
}}
)");
}

TEST_F(SpecialWriters, DdsPutsEachFieldInItsColumns) {
    UseAlias("AS/400", "EnableMultiFile=Yes\nTableExt=dds\nEnableIndex=No\n");
    // A field name has room for ten characters, so DESIGNATION, with eleven, is cut and its full
    // form goes into ALIAS.
    db.Table("ITEM").Key("NUM", "P(7,2)").Column("DESIGNATION", "A(20)").Default("it's").Column("AT", "Z(26)");
    db.Table("ITEM").UniqueIndex("PK", {"NUM"})->Indexes().First()->primary = true;
    // Long enough to overrun the keyword area, columns 45 to 80: a hyphen in column 80 carries the
    // text on to the next line. The apostrophe is doubled before the cut is measured.
    db.Table("ITEM")->label = "Everything that the shop's shelves may hold";
    db.Column("ITEM", "NUM").EditChecks().minimum = "1";
    db.Column("ITEM", "DESIGNATION").EditChecks().listOfValues = "1\r\nx";
    // The returned text is ignored because Read squeezes blanks, while here the column of each
    // character counts.
    Creation();
    EXPECT_EQ(FileText("item.dds"), R"(     A* -------------------------------------
     A*   File : ITEM
     A* -------------------------------------
     A*
     A                                      UNIQUE
     A*
     A          R F_ITEM                    TEXT('Everything that the shop''s s-
     A                                      helves may hold')
     A*
     A            NUM            7P 2B      COLHDG('NUM')
     A                                      COMP(GE 1)
     A            DESIGNATIO    20A  B      ALIAS(DESIGNATION)
     A                                      COLHDG('DESIGNATION')
     A                                      VALUES('1' 'x')
     A                                      DFT('it''s')
     A            AT              Z  B      COLHDG('AT')
     A*
     A          K NUM
     A*
)");
}

TEST_F(SpecialWriters, AccessAndVisualBasicGetBuilderCalls) {
    db.Table("P").Key("A").Key("B").Index("I", {"A", "B"});
    db.Table("C").Key("ID");
    db.Reference("P", "C").deleteRule = PdmIntegrityRule::Cascade;
    db.View("V", "select A from P where B like \"%x%\"", {"P"});
    constexpr std::string_view kLines =
        "EnableFornKey=Yes\nKeyDelimiter=;\nIdxDelimiter=;\nCreateIndex=Index \"%INDEX%\"\nCreateView=View %VIEW%\n"
        "CustomItem1=First\nCustomItem2=Field %COLNNO% %COLUMN%\nCustomItem3=Third\n";

    UseAlias("ACCESS20", kLines);
    // Must follow UseAlias, which would reset it; the loop below does not set it again.
    options.createView = true;
    const std::string second = Creation();
    EXPECT_PRED_FORMAT2(IsSubstring, "First\nField 1 A\nField 2 B\nIndex \"I\", \"A;B\"\n", second);
    EXPECT_PRED_FORMAT2(IsSubstring, R"(B like ""%x%"""
AccEndView "V"
AccCreateReference "FK_C_P", "P", "C", "", "cascade"
AccAddRefrCol "FK_C_P", "A", "A"
AccAddRefrCol "FK_C_P", "B", "B"
AccEndReference "FK_C_P"
)",
                        second);

    // These two take a reference as one call with the child first and the columns joined by the
    // delimiter, where ACCESS20 opens a reference and adds each pair of columns. VBPRO30 comes
    // last, so its help.frm cannot be there when ACCESS10 is checked.
    for (const std::string_view alias : {"ACCESS10", "VBPRO30"}) {
        UseAlias(alias, kLines);
        Creation();
        EXPECT_PRED_FORMAT2(IsSubstring, R"(    AccCreateReference "FK_C_P", "C", "A;B", "P", "A;B")",
                            FileText("create.sql"));
        EXPECT_EQ(FileText("help.frm"), alias == "VBPRO30" ? "Third\n" : "<missing>");
    }
    // Written by the last round, VBPRO30, which puts the first custom item here and the third in
    // the form.
    EXPECT_EQ(FileText("create.mak"), "First\n");
}

TEST_F(SpecialWriters, TableFilesStayInTheDirectoryAndApart) {
    UseAlias("ANY", "EnableMultiFile=Yes\nUseTableCode=No\n");
    options.oneFileOnly = false;
    int number = 0;
    // With UseTableCode=No the files are named after these names. Path characters become
    // underscores, the device name Con gets one added, and names are cut to eight characters. Both
    // customers would be "customer", so the second gives up its last letter for a digit:
    // "custome2".
    for (const std::string_view name : {"..\\c:x", "Con", "Customer A", "Customer B"}) {
        ObjSetName(db.Table("T" + StrFromLong(++number)).Key("ID"), name);
    }
    EXPECT_EQ(SqlGenerateDatabase(model, prompter),
              (SqlScriptFiles{"C:\\WORK\\create.sql", "C:\\WORK\\___c_x.tab", "C:\\WORK\\con_.tab",
                              "C:\\WORK\\customer.tab", "C:\\WORK\\custome2.tab"}));
}

TEST(SourceTypes, TheNearestTypeOfTheDataSourceIsChosen) {
    const TestHost host;
    // COUNTER precedes LONG with the same sqlType, so a plain integer must pass over the counting
    // type to reach LONG, while a serial must take it.
    const TypTypeList types = {
        {.name = "VARCHAR", .takesLength = true, .sqlType = 12},
        {.name = "MEMO", .sqlType = -1},
        {.name = "COUNTER", .sqlType = 4, .autoIncrement = true},
        {.name = "LONG", .sqlType = 4},
        {.name = "CURRENCY", .sqlType = 2, .money = true},
        {.name = "DEC", .takesLength = true, .takesPrecision = true, .sqlType = 3},
        {.name = "DATETIME", .sqlType = 11},
    };
    const TypPatternMap conceptual = {
        {"char(%n)", "A%n"}, {"text", "TXT"}, {"serial", "NO"}, {"smallint", "SI"},
        {"money", "MN"},     {"date", "D"},   {"point", "XY"},  {"number(%n,%p)", "N%n,%p"}};
    // The first two name a listed type themselves: one keeps its own writing, the other loses the
    // length that LONG does not take. The rest go through the map: char(99) becomes A99, then
    // VARCHAR(99). XY has no counterpart in the list, so point stays as it is.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"varchar(199)", "varchar(199)"},
        {"long(4)", "LONG"},
        {"char(99)", "VARCHAR(99)"},
        {"text", "MEMO"},
        {"serial", "COUNTER"},
        {"smallint", "LONG"},
        {"money", "CURRENCY"},
        {"date", "DATETIME"},
        {"number(9,2)", "DEC(9,2)"},
        {"point", "point"},
    };
    for (const auto& [own, chosen] : cases) {
        ValueSpec values;
        values.dataType = own;
        EXPECT_EQ(TypMapTypeForDataSource(types, conceptual, values), chosen);
    }
}

// As the PostgreSQL driver lists its types, with no counter among them, and as the MariaDB one does, with a plain
// integer that can count.
TEST(SourceTypes, ASerialNumberStaysOneWhereTheDataSourceListsNoCounter) {
    const TestHost host;
    const TypPatternMap conceptual = {{"serial", "NO"}, {"whole", "I"}};
    // Neither integer may replace the serial, or the column would lose its numbering. INTEGER
    // carries the counting flag as COUNTER does above, but here no plain type with the same
    // sqlType stands beside it.
    for (const TypTypeInfo& integer : {TypTypeInfo{.name = "int4", .sqlType = 4},
                                       TypTypeInfo{.name = "INTEGER", .sqlType = 4, .autoIncrement = true}}) {
        ValueSpec values;
        values.dataType = "serial";
        EXPECT_EQ(TypMapTypeForDataSource({integer}, conceptual, values), "serial") << integer.name;
    }
    // The same int4 is accepted for a plain integer, so the refusal above concerns serials alone.
    ValueSpec values;
    values.dataType = "whole";
    EXPECT_EQ(TypMapTypeForDataSource({{.name = "int4", .sqlType = 4}}, conceptual, values), "int4");
}

// As the SQLite driver lists its types: no decimal, and "numeric" as a double.
TEST(SourceTypes, AnExactNumberNeverBecomesAnApproximateOne) {
    const TestHost host;
    const TypTypeList types = {
        {.name = "float", .sqlType = 6},
        {.name = "double", .sqlType = 8},
    };
    const TypPatternMap conceptual = {
        {"decimal(%n,%p)", "DC%n,%p"}, {"money(%n,%p)", "MN%n,%p"}, {"dec(%n)", "DC%n"}, {"whole", "I"}};
    // Each type keeps its own writing, even those without decimals: a double close in range would
    // still round what an exact type holds.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"decimal(9,2)", "decimal(9,2)"},
        {"money(9,2)", "money(9,2)"},
        {"dec(9)", "dec(9)"},
        {"whole", "whole"},
    };
    for (const auto& [own, chosen] : cases) {
        ValueSpec values;
        values.dataType = own;
        EXPECT_EQ(TypMapTypeForDataSource(types, conceptual, values), chosen) << own;
    }
}

}  // namespace
}  // namespace qv
