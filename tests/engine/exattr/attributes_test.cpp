/*
 * Tests extended attributes on a small model with one object: how values are stored and read, how
 * record ids are handed out, and how the records are written, loaded, exported and imported. The
 * fixture keeps two attribute sets over the same model. The round trips fill the first set, turn
 * it into text or a file and read that into the second, then compare the two. Message boxes pile
 * up in the host until TakeBoxes fetches them, so their order is checked as well.
 */
#include "engine/core/table_file.h"
#include "engine/exattr/attribute_file.h"
#include "support/test_host.h"

namespace qv {
namespace {

struct Holder : MdlModel {
    static constexpr ObjClassDesc kClass{.id = 90, .family = "TST", .name = {1, "Holder"}, .shortName = {2, "Hld"}};
};

struct Thing : ObjHeader {
    static constexpr ObjClassDesc kClass{.id = 91, .family = "TST", .name = {3, "Thing"}, .shortName = {4, "Thg"}};
};

class AttributesTest : public HostTest {
protected:
    // The members are initialised in the order of their declaration, so the model, the object and
    // both sets exist when this body runs. Both sets get the same object types, since what is
    // written from one is loaded into the other.
    AttributesTest() {
        for (ExaAttributeSet* each : {&set, &other}) {
            each->model = model.get();
            each->objectTypes = {{Thing::kClass.id, "Thing"}, {Holder::kClass.id, "Holder", true}};
        }
        Define(set, "Ink", "black");
        red = &ExaNewConstant(set);
        red->name = "RED";
        // Differs in letter case from the (Color) of the definitions. The tests that read RED back
        // need constant and attribute to match all the same.
        red->type = "(COLOR)";
        red->value = "255 0 0";
    }

    // Callers hold the returned reference while they add more definitions, as title is still used
    // after shade is made, so records must stay where they are when the set grows.
    static ExaAttribute& Define(ExaAttributeSet& in, std::string_view name, std::string_view defaultValue) {
        ExaAttribute& definition = ExaNewDef(in);
        definition.objectType = Thing::kClass.id;
        definition.name = name;
        definition.type = "(Color)";
        definition.defaultValue = defaultValue;
        return definition;
    }

    // EXPECT_TRUE only records a failed write, as ASSERT_TRUE does not compile in a function that
    // returns a value. The text is returned either way.
    static std::string Written(const ExaAttributeSet& from) {
        FilStream stream;
        EXPECT_TRUE(ExaWriteSections(stream, from));
        return std::string(stream.Contents());
    }

    std::unique_ptr<Holder> model = MdlCreate<Holder>();
    Thing& thing = ObjCreate<Thing>(*model);
    ExaAttributeSet set;
    ExaAttributeSet other;
    ExaConstant* red = nullptr;
};

TEST_F(AttributesTest, ValuesFallBackOnDefaultsAndNameConstants) {
    // Attribute names are matched by letter case: Ink is defined, ink is not, and the call must
    // answer false.
    EXPECT_FALSE(ExaSetValueText(set, thing, "ink", "x", ExaExpand::Yes));
    // With ExaExpand::Yes the text is taken as an expanded value. It equals the value of the
    // constant RED, so the name is what gets stored, and reading without expansion shows it.
    ASSERT_TRUE(ExaSetValueText(set, thing, "Ink", "255 0 0", ExaExpand::Yes));
    EXPECT_EQ(ExaGetValueText(set, thing, "Ink", ExaExpand::No), "RED");
    EXPECT_EQ(ExaGetValueText(set, thing, "Ink", ExaExpand::Yes), "255 0 0");

    Thing& copy = ObjCreate<Thing>(*model);
    ExaCopyObjectValues(set, copy, thing);
    // Purging after the copy shows that the copy holds a value of its own: thing falls back to
    // black while copy still gives RED.
    ExaPurgeObjectValues(set, thing);
    EXPECT_EQ(ExaGetValueText(set, thing, "Ink", ExaExpand::No), "black");
    EXPECT_EQ(ExaGetValueText(set, copy, "Ink", ExaExpand::No), "RED");

    // A text is compared as it stands with the default expanded, or with the default as it stands when both hold
    // variables: a text that only expands to the default is a value of its own.
    VarSet("MODLNAME", "SALES");
    VarSet("ALIAS", "SALES");
    VarSet("INK", "black");
    const ExaAttribute& title = Define(set, "Title", "%MODLNAME%");
    const ExaAttribute& shade = Define(set, "Shade", "black");
    const std::tuple<std::string_view, std::string_view, bool> cases[] = {
        {"Title", "SALE", true},    {"Title", "SALES", false}, {"Title", "%MODLNAME%", false},
        {"Title", "%ALIAS%", true}, {"Shade", "%INK%", true},  {"Shade", "black", false},
    };
    // The rows run in order on the same object, so a row that keeps nothing also has to remove
    // what the row before it left. SALE differs from the expanded default SALES and stays; SALES
    // equals it and goes; %ALIAS% also expands to SALES but is compared as typed, so it stays.
    for (const auto& [name, text, kept] : cases) {
        ExaSetValueText(set, thing, name, text, ExaExpand::No);
        EXPECT_EQ((name == "Title" ? title : shade).values.HasLive(), kept) << text;
    }
}

// A record read with an id of the file takes it, gives back the id that it was just handed, and no new record gets
// an id of the file.
TEST_F(AttributesTest, RenumberedRecordsKeepTheCounterPastTheirIds) {
    ExaConstant& read = ExaNewConstant(set);
    // Copied before the renumbering, which overwrites the id in the record.
    const int32_t handedOut = read.id;
    ExaRenumberConstant(read, 1);
    EXPECT_EQ(read.id, 1);
    EXPECT_EQ(ExaNewConstant(set).id, handedOut);
    // The counter follows an id that lies ahead of it: once a record has moved to handedOut + 50,
    // the next one gets handedOut + 51.
    ExaRenumberConstant(ExaNewConstant(set), handedOut + 50);
    EXPECT_EQ(ExaNewConstant(set).id, handedOut + 51);
}

TEST_F(AttributesTest, SectionsComeBackWithIdsAndDeletionMarks) {
    Define(set, "Owner", "").objectType = Holder::kClass.id;
    // Here the model itself is the object that carries the value.
    ExaSetValueText(set, *model, "Owner", "me", ExaExpand::No);
    // Made directly with an empty state, so that the purge on the next line leaves a deleted
    // record behind instead of nothing. The new text set afterwards then becomes a second record
    // beside it.
    ExaNewValue(set.definitions.front(), thing, {}).text = "old";
    ExaPurgeObjectValues(set, thing);
    ExaSetValueText(set, thing, "Ink", "new", ExaExpand::No);
    // The state is emptied first, so the constant is deleted as a record without any flag and not
    // as one fresh from ExaNewConstant.
    red->state = {};
    ExaDeleteConstant(set, *red);

    const std::string file = Written(set);
    OidMaps maps;
    // Lets the loader turn the id and key in the file into the object. The model has no entry
    // here, yet its Owner value must return too, because the whole text is compared below.
    OidMapObject(maps, thing.Id(), thing.key, thing);
    // A foreign table is put behind the sections to show where loading stops: its header must
    // still be unread, so that NEXT is the next table name found.
    FilStream stream(file + "/BEGIN_TABLE NEXT\r\n");
    ASSERT_TRUE(ExaLoadModelSections(stream, other, maps));
    EXPECT_FALSE(PdmSkipKfTables(stream));
    EXPECT_EQ(TblReadNextTableName(stream), "NEXT");
    // Writing the loaded set again and comparing the text covers ids, states and deleted records
    // in one step.
    EXPECT_EQ(Written(other), file);
    EXPECT_EQ(other.definitions.front().values.All().size(), 2U);
    EXPECT_EQ(ExaGetValueText(other, thing, "Ink", ExaExpand::No), "new");
    EXPECT_FALSE(ExaFindConstant(other, "RED", "(Color)"));

    // Without the last end mark the sections are incomplete, and loading must say so.
    FilStream cut(file.substr(0, file.rfind("/END_TABLE")));
    EXPECT_FALSE(ExaLoadModelSections(cut, other, maps));
}

TEST_F(AttributesTest, ImportAsksAboutClashesAndClaimsNoSuccessAfterCancel) {
    ASSERT_TRUE(ExaExportCommand(set, "A.EXA"));
    const ExaAttribute& ink = Define(other, "Ink", "blue");
    // Yes has to come last, as it alone replaces the default. Cancel ends after the question
    // 26726; No and Yes go on to the success box 26724, and No still leaves blue in place.
    const std::tuple<MsgAnswer, BoxIds, std::string_view> cases[] = {{MsgAnswer::Cancel, {26726}, "blue"},
                                                                     {MsgAnswer::No, {26726, 26724}, "blue"},
                                                                     {MsgAnswer::Yes, {26726, 26724}, "black"}};
    for (const auto& [answer, boxes, defaultValue] : cases) {
        Answer(answer);
        EXPECT_EQ(ExaImportCommand(other, "A.EXA"), answer != MsgAnswer::Cancel);
        EXPECT_EQ(TakeBoxes(), boxes);
        EXPECT_EQ(ink.defaultValue.view(), defaultValue);
    }
    // RED comes in again with each import that goes through, yet is held once.
    EXPECT_EQ(other.constants.size(), 1U);
}

// Another program that read a copy of the model names its objects by their keys.
TEST_F(AttributesTest, ImportWithValuesFindsTheObjectsByTheirKeys) {
    ExaSetValueText(set, thing, "Ink", "green", ExaExpand::No);
    host.files.Put("BACK.EXA", Written(set));
    Define(other, "Ink", "blue");
    ASSERT_TRUE(ExaImportFile(other, "BACK.EXA", ExaClash::Replace));
    // Without ExaWithValues::Yes only the definition is replaced: the object shows the imported
    // default black, not its value green.
    EXPECT_EQ(ExaGetValueText(other, thing, "Ink", ExaExpand::No), "black");
    ASSERT_TRUE(ExaImportFile(other, "BACK.EXA", ExaClash::Replace, ExaWithValues::Yes));
    EXPECT_EQ(ExaGetValueText(other, thing, "Ink", ExaExpand::No), "green");
}

// A damaged file, or one whose definitions are under another name, changes nothing; success says what came in.
TEST_F(AttributesTest, AnImportIsWholeOrNothing) {
    Define(set, "Paper", "white");
    ASSERT_TRUE(ExaExportCommand(set, "A.EXA"));
    const std::string whole = *host.files.Get("A.EXA");
    // The first text ends inside the name Paper, after Pa; the second ends before the table of
    // definitions; the third has that table under an unknown name.
    const std::string damaged[] = {
        whole.substr(0, whole.find("Paper") + 2),
        whole.substr(0, whole.find("/BEGIN_TABLE VXTEXAT")),
        StrReplaceAll(whole, "VXTEXAT", "VXTEXAX"),
    };
    for (const std::string& text : damaged) {
        host.files.Put("B.EXA", text);
        // Cleared in each round, so that the flag read below can only come from this import.
        MdlSetModified(*model, false);
        EXPECT_FALSE(ExaImportCommand(other, "B.EXA"));
        EXPECT_EQ(TakeBoxes(), BoxIds{26759});
        EXPECT_TRUE(other.definitions.empty());
        EXPECT_TRUE(other.constants.empty());
        EXPECT_FALSE(MdlIsModified(*model));
    }
    ASSERT_TRUE(ExaImportCommand(other, "A.EXA"));
    EXPECT_EQ(TakeBoxes(), BoxIds{26724});
    EXPECT_EQ(LastBoxText(),
              "Attributes defined in the file A.EXA have been successfully imported: 2 definitions and 1 constants.");
    EXPECT_EQ(other.definitions.size(), 2U);
}

TEST_F(AttributesTest, FailuresAreReported) {
    host.files.Put("NOTES.TXT", "nothing here");
    EXPECT_FALSE(ExaImportCommand(set, "NOTES.TXT"));
    // Armed after the first import, so the failure hits the write of the export. The two boxes are
    // taken together, the import's first.
    host.files.FailOnce(FileOperation::Write);
    EXPECT_FALSE(ExaExportCommand(set, "A.EXA"));
    EXPECT_EQ(TakeBoxes(), (BoxIds{26759, 22155}));
}

}  // namespace
}  // namespace qv
