/*
 * Checks how DBMS definition texts are parsed, refused, catalogued, overridden and used to convert
 * column types. Some tests parse a text directly through DefinitionOf; others put files into the
 * test host and read them by path, which is also how saved overrides must come back. A refused
 * file leaves a message box, collected with TakeBoxes. The catalogue outlives a single call, so
 * the test that lists its names frees it before scanning.
 */
#include "engine/core/files.h"
#include "engine/core/settings.h"
#include "engine/dbms/catalog.h"
#include "support/definitions.h"
#include "support/test_host.h"

namespace qv {
namespace {

using DefinitionTest = HostTest;

TEST_F(DefinitionTest, ReadsEachKindOfValue) {
    const DbmDefinition def = DefinitionOf(
        "terminator =\r\nDELIMITER = |\nIllegalChar = \" +\"\nDefaultChar = '$'\nMaxTableLen = 64\nMaxColIndex = 64\n"
        "EnablePrimKey = YES\nEnableIntegrity = no\nScriptExt = script\nno equals sign\nCaseSensitiveTables = yes\n"
        "CreateTable =\n  one  \n\n##two\nDropTable = three\n# end\n"
        "VxtdDataType =\nA%n = char(%n)\nskipped\n\nI = int\nDefTableOption = caf\x82");
    EXPECT_EQ(def.terminator, 0);
    EXPECT_EQ(def.keyDelimiter, '|');
    EXPECT_EQ(def.illegalChars, " +");
    EXPECT_EQ(def.defaultChar, '$');
    // A table name length of 64 is held to 30, while the same 64 for index columns is kept.
    EXPECT_EQ(def.maxTableLength, 30);
    EXPECT_EQ(def.maxIndexColumns, 64);
    EXPECT_FALSE(def.enablePrimaryKey);
    EXPECT_EQ(def.scriptExtension, "scr");
    EXPECT_TRUE(def.caseSensitiveTables);
    EXPECT_FALSE(DefinitionOf("").caseSensitiveTables);
    // The block runs to a line with a single "#". Inside it "DropTable = three" is plain text,
    // "##two" stands for "#two", blanks at a line's end go and those at its start stay, and no
    // line break follows the last line.
    EXPECT_EQ(def.createTable, "  one\r\n\r\n#two\r\nDropTable = three");
    // The blank line ends the type map, so "I = int" after it is not counted, and "skipped" has no
    // equals sign to make a pair.
    EXPECT_EQ(def.conceptualToPhysical.size(), 1U);
    EXPECT_EQ(def.tableOptions.defaultText, "caf\xE9");
    EXPECT_EQ(def.alterTable, "alter table %TABLE%");
    EXPECT_EQ(DefinitionOf("Header = " + std::string(999, 'x')).header.size(), 999U);
}

TEST_F(DefinitionTest, RefusesWhatIsNoDefinition) {
    host.files.Put("OTHER.DEF", "Product = Other\nDbmsName = X\n");
    EXPECT_FALSE(DbmReadDefinitionFile("OTHER.DEF"));
    EXPECT_FALSE(DbmReadDefinitionFile("MISSING.DEF"));
    // Cut to its first lines, a definition says nothing of types or tables.
    host.files.Put("CUT.DEF", ReadCheckoutFile("data/definitions/POSTGRES.DEF").value().substr(0, 147));
    EXPECT_FALSE(DbmReadDefinitionFile("CUT.DEF"));
    EXPECT_EQ(TakeBoxes(), (BoxIds{3903, 3903, 3903}));

    // Names cut to less than one letter would all be one.
    const std::string foxpro = ReadCheckoutFile("data/definitions/FOXPRO.DEF").value();
    // The "#" line closes a block that the shipped text may end in, so that what follows is read
    // as a setting and not as block text.
    host.files.Put("SHORT.DEF", StrCat(foxpro, "\n#\nMaxColumnLen = 1\n"));
    EXPECT_TRUE(DbmReadDefinitionFile("SHORT.DEF"));
    for (const std::string_view line :
         {"MaxColumnLen = 0", "MaxTableLen = -1", "MaxIndexLen = 0", "MaxConstLen = -1", "MaxTriggerLen = 0"}) {
        host.files.Put("SHORT.DEF", StrCat(foxpro, "\n#\n", line, "\n"));
        EXPECT_FALSE(DbmReadDefinitionFile("SHORT.DEF")) << line;
    }
    EXPECT_EQ(TakeBoxes(), BoxIds(5, 3903));
}

TEST_F(DefinitionTest, CatalogueHasEachNameOnce) {
    DbmFreeDefinitionCatalog();
    host.files.Put("C:\\D\\A.DEF", "DbmsName = One\nProduct = q-vantelor");
    host.files.Put("C:\\D\\B.DEF", "Product = Q-Vantelor\nDbmsName = ONE\n");
    // The name stands 150 lines below the product, and the scan does not list it: "Late" is
    // missing from the names expected.
    host.files.Put("C:\\D\\C.DEF", "Product = Q-Vantelor" + std::string(150, '\n') + "DbmsName = Late\n");
    host.files.Put("C:\\D\\0.DEF", "Product = Q-Vantelor\nDbmsName = Zeta\n");
    host.files.Put("C:\\D\\1.DEF", "Product = Q-Vantelor\nDbmsName = alpha\n");
    EXPECT_FALSE(DbmScanDefinitionDir("C:\\TEMP"));
    ASSERT_TRUE(DbmScanDefinitionDir("C:\\D\\"));
    std::vector<std::string> names;
    for (const DbmCatalogEntry& entry : DbmGetDefinitionCatalog()) names.push_back(entry.dbmsName.str());
    // Case does not count in this order: by bytes "alpha" would come last, and by file name "Zeta"
    // of 0.DEF would come first.
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "One", "Zeta"})) << "in the order of the names shown";
    EXPECT_EQ(DbmCatalogFind("one")->path, "C:\\D\\A.DEF");
    // Directories in the argument are dropped and the bare file name is put onto the scanned
    // directory, even though no X.DEF exists there.
    EXPECT_EQ(DbmGetDefinitionPath("..\\..\\X.DEF"), "C:\\D\\X.DEF");
}

TEST_F(DefinitionTest, OdbcSyntaxStaysWithinTheTarget) {
    InstallDefinitions(host);
    const auto run = DbmSwapInOdbcDefinition(
        DefinitionOf("MaxTableLen = 18\nEnablePrimKey = yes\nFkInTable = yes\nReservedWord =\nuser  Order\nORDER\n#"));
    ASSERT_TRUE(run);
    // The server's reserved words, once each and in order.
    EXPECT_EQ(run->reservedWords, (std::vector<std::string>{"Order", "user"}));
    EXPECT_EQ(run->dbmsAlias, "ODBC");
    EXPECT_EQ(run->maxTableLength, 18);
    EXPECT_TRUE(run->enablePrimaryKey && run->fkInTable);
    EXPECT_FALSE(run->enableCheck || run->enableReferenceRules);
    // The run has a definition of its own: its limit is 18, yet the shared ODBC definition still
    // says 30.
    EXPECT_EQ(DbmGetOdbcDefinition()->maxTableLength, 30);
}

TEST_F(DefinitionTest, OverridesComeBackAsTheyWereWritten) {
    host.files.Put("T.DEF",
                   "Product = Q-Vantelor\nDbmsName = T\nCreateTable = create table %TABLE%\n"
                   "inserttrigger = plain\nVxtdDataType =\nI = int\n");
    // Each text holds something the file format could misread: an equals sign, leading blanks,
    // lines that begin with "#", an empty first line. Every pass reads the definition anew
    // together with the overrides written by the pass before, so writing must replace those.
    for (std::string_view text : {"Caf\xE9 = 1", "  indented", "#one\r\n\r\n## caf\xE9\r\n", "\r\nbelow"}) {
        DbmDefinition def = DbmReadDefinitionFile("T.DEF").value();
        for (std::string_view name : {"InsertTrigger", "CustomProc"}) {
            TrgSetItemTextOfKind(*TrgFindTemplateItem(def.triggerLibrary, name), text, TrgTextKind::AllModels);
        }
        ASSERT_TRUE(DbmWriteCustomFile(def));
        def = DbmReadDefinitionFile("T.DEF").value();
        EXPECT_EQ(TrgGetItemText(def.triggerLibrary, "InsertTrigger"), text);
        EXPECT_EQ(TrgGetItemText(def.triggerLibrary, "CustomProc"), text);
    }
}

TEST_F(DefinitionTest, OnlyOverridesThatChangeSomethingAreKept) {
    DbmDefinition def = DefinitionOf("InsertTrigger = begin end");
    TrgTemplateItem& item = *TrgFindTemplateItem(def.triggerLibrary, "InsertTrigger");
    // This differs from the definition's text only in case and white space, so it does not count
    // as an override and is not stored.
    TrgSetItemTextOfKind(item, "BEGIN\r\n  END", TrgTextKind::AllModels);
    EXPECT_FALSE(TrgIsItemOverridden(item));
    EXPECT_EQ(item.allModelsText, "");

    TrgSetItemTextOfKind(item, "all", TrgTextKind::AllModels);
    TrgSetItemTextOfKind(item, "mine", TrgTextKind::CurrentModel);
    EXPECT_EQ(item.state.ToBits(), 3);
    DbmDefinition other = DefinitionOf("UpdateTrigger = x");
    TrgTransferItemTexts(other.triggerLibrary, def.triggerLibrary, TrgTextKind::CurrentModel);
    EXPECT_EQ(TrgGetItemText(other.triggerLibrary, "InsertTrigger"), "mine");

    // The model's text now equals the definition's own, so it stops being an override: the
    // effective text falls back to the one for all models, and the state records Deleted.
    TrgSetItemTextOfKind(item, "begin end", TrgTextKind::CurrentModel);
    EXPECT_EQ(TrgGetEffectiveText(item).text, "all");
    EXPECT_TRUE(item.state.Has(TrgState::Deleted));
}

TEST_F(DefinitionTest, ShippedDefinitionsMapEveryConceptualTypeBothWays) {
    const std::string directory = InstallDefinitions(host);
    const std::vector<std::string> files = FilListFiles(directory, "DEF");
    ASSERT_TRUE(DbmScanDefinitionDir(directory));
    EXPECT_EQ(DbmGetDefinitionCatalog().size(), files.size()) << "each needs a DBMS name of its own";
    for (const std::string& file : files) {
        const DbmDefinition def = ShippedDefinition(file);
        for (std::string_view type : StrSplit("* A A5 VA VA9 LA LVA9 BT SI I N N5 N5,2 DC DC5,2 F SF LF MN MN9,2 D T "
                                              "DT TS BL NO _NO BIN BIN4 LBIN TXT PIC BMP OLE",
                                              " ")) {
            const std::string physical = TypMapConvert(def.conceptualToPhysical, type).value_or("");
            const std::string conceptual = TypMapConvert(def.physicalToConceptual, physical).value_or("");
            // The type that comes back need not be the one sent, as several may share one physical
            // type; it need only be one that the definition can convert again.
            EXPECT_TRUE(TypMapConvert(def.conceptualToPhysical, conceptual)) << file << " " << type << " " << physical;
        }
    }
}

TEST(TypePattern, Converts) {
    // "%9n" writes n nines, so P3 becomes "+999". Nothing in "A%n" gives "%x" a value, and it
    // vanishes from the result. Case and inner blanks do not matter: "a 1 0" reads as A10.
    const TypPatternMap map = {{"N%n,%p", "decimal(%n,%p)"}, {"A%n", "char(%n)%x"}, {"P%n", "+%9n"}};
    EXPECT_EQ(TypMapConvert(map, "N10,2"), "decimal(10,2)");
    EXPECT_EQ(TypMapConvert(map, "a 1 0"), "char(10)");
    EXPECT_EQ(TypMapConvert(map, "P3"), "+999");
    for (std::string_view text : {"A", "A10 x", "N10", ""}) EXPECT_FALSE(TypMapConvert(map, text)) << text;
    EXPECT_FALSE(TypMapLookup(map, "A10"));
}

TEST(TypePattern, CountsNinesOnlyInSignedPictures) {
    // In "NUM(+999)" the sign and three nines make a length of 4. In a bare "+999.99" the sign is
    // the name, with 3 nines before the point and 2 after. "char(99)" holds the number 99, not two
    // nines.
    const std::tuple<std::string_view, std::string, int, int> cases[] = {
        {"char(99)", "char", 99, 0}, {"number(5,9)", "number", 5, 9}, {"N10,2", "N", 10, 2},  {"VA199", "VA", 199, 0},
        {"NUM(+999)", "NUM", 4, 0},  {"+999.99", "+", 3, 2},          {"date", "date", 0, 0}, {"12", "", 0, 0}};
    for (const auto& [text, name, length, precision] : cases) {
        const TypParts parts = TypParseTypeText(text);
        EXPECT_EQ(std::tie(parts.name, parts.length, parts.precision), std::tie(name, length, precision)) << text;
    }
}

// The column and domain dialogs show these in their Length and Precision fields.
TEST(TypePattern, ShowsTheSizesThatATypeHas) {
    // An empty text means that the type has no such size, "0" that it has one without a number:
    // compare "date" with "varchar()".
    const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
        {"char(10)", "10", ""}, {"decimal(8,2)", "8", "2"}, {"N10,2", "10", "2"}, {"decimal(%n,%p)", "0", "0"},
        {"varchar()", "0", ""}, {"N10,", "10", ""},         {"date", "", ""},     {"NUM(+999)", "4", ""}};
    for (const auto& [text, length, precision] : cases) {
        const TypSizeTexts sizes = TypShowLengthPrecision(text);
        EXPECT_EQ(std::tie(sizes.length, sizes.precision), std::tie(length, precision)) << text;
    }
}

TEST(TypePattern, RebuildsAnEditedSize) {
    // Editing one size turns the other's placeholder into 0, so that no "%p" is left in the type.
    EXPECT_EQ(TypRebuildTypeText("decimal(%n,%p)", TypSize::Length, "8"), "decimal(8,0)");
    EXPECT_EQ(TypRebuildTypeText("N10,2", TypSize::Precision, "4"), "N10,4");
    EXPECT_EQ(TypRebuildTypeText("time(3) with zone", TypSize::Length, "6"), "time(6) with zone");
    EXPECT_FALSE(TypRebuildTypeText("date", TypSize::Length, "8"));
}

}  // namespace
}  // namespace qv
