/*
 * Builds small models in memory and checks how trigger templates and the triggers of each table
 * are listed, edited and restored. The lists come back as rows, which a helper flattens into one
 * string, and some tests set them beside the script that generation writes from the same model.
 * The model, its definition and its options are one shared state: a step changes them in place and
 * the next call sees the change. The last fixture saves the model and its definition and reads
 * them back on a second desk.
 */
#include "engine/sqlgen/triggers/template_rows.h"

#include "engine/dbms/catalog.h"
#include "engine/pdm/table_triggers.h"
#include "engine/sqlgen/triggers/trigger_script.h"
#include "support/definitions.h"
#include "support/pdm_document.h"
#include "support/test_database.h"
#include "support/test_host.h"

namespace qv {
namespace {

// The builder gives a wrapper, not a table, so its arrow operator is called by name to get the
// plain pointer that TrgListTriggers takes.
PdmTable* TableOf(PdmBuilder& db, std::string_view code) {
    return db.Table(code).operator->();
}

// The names are views into the items, so they hold only as long as the library keeps those items.
std::vector<std::string_view> NamesOf(const std::vector<TrgTemplateItem*>& items) {
    std::vector<std::string_view> names;
    for (const TrgTemplateItem* item : items) names.push_back(item->name);
    return names;
}

// HEAD is the parent of LINE and NOTE; LINE is deleted with its HEAD, so HEAD needs a delete trigger.
class TemplateRowsTest : public HostTest {
protected:
    // The definition is replaced first, and TrgEnsureItems then gives its library the items that
    // Items looks up; in the other order the assignment would drop them again. The modified flag
    // is cleared last, so that a flag found set later comes from a step of the test.
    TemplateRowsTest() {
        definition = DefinitionOf("EnableTrigger = Yes\n");
        TrgEnsureItems(definition.triggerLibrary);
        model.genOptions.addTitles = false;
        model.genOptions.triggers.scriptName = "cretrg.sql";
        Items({{"InsertTrigger", "insert %TRIGGER%"},
               {"InsertTriggerName", "ti_%TABLE%"},
               {"InsertChildParentExist", "exists"},
               {"DeleteTrigger", "delete %TRIGGER%"},
               {"DeleteTriggerName", "td"},
               {"DeleteParentCascade", "cascade"}});
        db.Table("HEAD").Key("H");
        db.Table("LINE").Key("L");
        db.Table("NOTE").Key("N");
        db.Reference("HEAD", "LINE").deleteRule = PdmIntegrityRule::Cascade;
        db.Reference("HEAD", "NOTE");
        MdlSetModified(model, false);
    }

    void Items(std::initializer_list<std::pair<std::string_view, std::string_view>> texts) {
        for (const auto& [name, text] : texts) Item(name).definitionText = text;
    }
    // The pointer that is found is not checked, so the name must be one that TrgEnsureItems has
    // made.
    TrgTemplateItem& Item(std::string_view name) { return *TrgFindTemplateItem(definition.triggerLibrary, name); }

    // Table, item, default name, trigger name and "*" for a table's own trigger.
    std::string Rows(PdmTable* table = nullptr, TrgListFilter filter = TrgListFilter::All) {
        std::string text;
        for (const TrgTriggerRow& row : TrgListTriggers(model, table, filter)) {
            // An empty name keeps its blank, so a row with neither name ends in two blanks before
            // its "|". A "!" marks a trigger that is to be generated even where nothing calls for
            // it.
            text += StrCat(row.table->Code(), " ", row.bodyItem, " ", row.defaultName, " ", row.triggerName,
                           row.userDefined ? "*" : "", row.always ? "!" : "", "|");
        }
        return text;
    }

    TrgTriggerRow Row(std::string_view table, std::string_view item) {
        for (TrgTriggerRow& row : TrgListTriggers(model, TableOf(db, table), TrgListFilter::All)) {
            if (row.bodyItem == item) return row;
        }
        // gtest's ASSERT macros need a function that returns nothing, so the failure is added by
        // hand and an empty row goes back.
        ADD_FAILURE() << item;
        return {};
    }

    std::string Script() {
        ScriptedScxPrompter prompter;
        if (!TrgGenerateTriggers(model, prompter)) return "<failed>";
        // A trigger's text is followed by a blank line in the file, so each "|" closes one
        // trigger.
        return StrReplaceAll(FileText("cretrg.sql"), "\n\n", "|");
    }

    // The builder is declared before the two references, because they are bound to parts of its
    // model.
    PdmBuilder db;
    PdmModel& model = db.Model();
    DbmDefinition& definition = model.definition;
};

TEST_F(TemplateRowsTest, ListsTheTemplatesThatTheTargetCanUse) {
    const auto pairs = [&] {
        std::string text;
        for (const TrgTemplatePair& pair : TrgListTemplatePairs(definition)) text += StrCat(pair.body.name, " ");
        return text;
    };
    // UpdateTrigger is listed although the fixture gives it no text. A procedure template needs
    // more: of the three, UpdateProc alone joins the list below, being the one with a text once
    // procedures are enabled.
    EXPECT_EQ(pairs(), "InsertTrigger UpdateTrigger DeleteTrigger ");
    definition.enableProcedure = true;
    Items({{"UpdateProc", "proc"}});
    EXPECT_EQ(pairs(), "InsertTrigger UpdateProc UpdateTrigger DeleteTrigger ");

    using Names = std::vector<std::string_view>;
    EXPECT_EQ(NamesOf(TrgListTemplateItems(definition, TrgUse::DeleteTrigger)),
              (Names{"DeleteParentRestrict", "DeleteParentCascade", "DeleteParentSetNull", "DeclDeleteParentRestrict",
                     "DeclDeleteParentCascade", "DeclDeleteParentSetNull", "UseErrorMsgText", "UseErrorMsgTable"}));
    const auto all = NamesOf(TrgListTemplateItems(definition));
    EXPECT_EQ(all.size(), 21U);
    EXPECT_EQ(all.front(), "CustomProc");
    definition.enableProcedure = false;
    definition.enableFunction = true;
    EXPECT_EQ(NamesOf(TrgListTemplateItems(definition)).front(), "CustomFunc");
    // An item marked as Zoomed leaves the general list, so the next one moves to the front.
    Item("CustomFunc").uses.Set(TrgUse::Zoomed);
    EXPECT_EQ(NamesOf(TrgListTemplateItems(definition)).front(), "InsertChildParentExist");
}

TEST_F(TemplateRowsTest, OnlyACurrentModelTextThatChangesSomethingMarksTheModel) {
    TrgTemplateItem& item = Item("InsertTrigger");
    TrgStoreItemText(model, item, "all  MODELS", TrgTextKind::AllModels);
    EXPECT_TRUE(item.modified && !MdlIsModified(model));
    EXPECT_EQ(TrgShownText(item, TrgTextKind::CurrentModel), "all  MODELS");

    // Texts are compared without regard to case or to runs of blanks. "All Models" therefore
    // equals the text already in force, "all  MODELS", and nothing is stored for the model.
    TrgStoreItemText(model, item, "All Models", TrgTextKind::CurrentModel);
    EXPECT_EQ(item.modelText, "");
    EXPECT_FALSE(MdlIsModified(model));

    TrgStoreItemText(model, item, "mine", TrgTextKind::CurrentModel);
    EXPECT_TRUE(MdlIsModified(model) && TrgIsItemOverridden(item));
    MdlSetModified(model, false);
    // This is the definition's own text but for its case, and it is not kept as a text of the
    // model: the all-models text comes into force again. Giving up "mine" is itself a change, so
    // the model is marked.
    TrgStoreItemText(model, item, "insert %trigger%", TrgTextKind::CurrentModel);
    EXPECT_EQ(TrgGetEffectiveText(item).text, "all  MODELS");
    EXPECT_TRUE(MdlIsModified(model));
}

TEST_F(TemplateRowsTest, ListsTheNamesThatGenerationWrites) {
    EXPECT_EQ(Rows(),
              "HEAD InsertTrigger  |HEAD UpdateTrigger  |HEAD DeleteTrigger td td|"
              "LINE InsertTrigger ti_LINE ti_LINE|LINE UpdateTrigger  |LINE DeleteTrigger  |"
              "NOTE InsertTrigger ti_NOTE ti_NOTE|NOTE UpdateTrigger  |NOTE DeleteTrigger  |");
    // Every delete trigger is named td, so the second one that generation writes is td2. The rows assume every option,
    // and leave the options as they are.
    db.Reference("LINE", "NOTE").deleteRule = PdmIntegrityRule::Cascade;
    // With the option off, generation would have no cascade to write, yet the row for LINE must
    // still show its delete trigger.
    model.genOptions.triggers.deleteCascade = false;
    EXPECT_EQ(Rows(TableOf(db, "LINE"), TrgListFilter::Default),
              "LINE InsertTrigger ti_LINE ti_LINE|LINE DeleteTrigger td2 td2|");
    EXPECT_FALSE(model.genOptions.triggers.deleteCascade);
    model.genOptions.triggers.deleteCascade = true;
    EXPECT_EQ(Script(), "delete td|insert ti_LINE|delete td2|insert ti_NOTE|");

    // The user's name for HEAD's trigger sets td free, so LINE's delete trigger takes it without a
    // suffix.
    TrgSetTableTrigger(db.Table("HEAD"), "DeleteTrigger", "own", "", false);
    EXPECT_EQ(Rows(nullptr, TrgListFilter::UserDefined), "HEAD DeleteTrigger td own*|");
    EXPECT_EQ(Rows(TableOf(db, "LINE"), TrgListFilter::Default),
              "LINE InsertTrigger ti_LINE ti_LINE|LINE DeleteTrigger td td|");
}

TEST_F(TemplateRowsTest, AUserDefinedTriggerIsGeneratedAndGoesWhenItMatchesTheDefault) {
    // HEAD has no parent, so nothing calls for an insert trigger and its default name is empty.
    // The last argument of the call below asks for it all the same, and so the script contains it.
    TrgTriggerRow row = Row("HEAD", "InsertTrigger");
    EXPECT_EQ(row.defaultName, "");
    EXPECT_TRUE(TrgApplyTriggerRow(row, "ti_head_own", "insert own %TRIGGER%", true));
    EXPECT_TRUE(row.userDefined && MdlIsModified(model));
    EXPECT_EQ(Rows(nullptr, TrgListFilter::UserDefined), "HEAD InsertTrigger  ti_head_own*!|");
    EXPECT_EQ(Script(), "insert own ti_head_own|delete td|insert ti_LINE|insert ti_NOTE|");
    // The same values a second time change nothing, which the result tells.
    EXPECT_FALSE(TrgApplyTriggerRow(row, "ti_head_own", "insert own %TRIGGER%", true));

    TrgTriggerRow line = Row("LINE", "InsertTrigger");
    ASSERT_TRUE(TrgApplyTriggerRow(line, "ti_LINE", "other", false));
    // The text matches the default but for case, blanks and the line end, and the name is the
    // default too. The table's own trigger is dropped, even though the call asks for it to be
    // generated without need.
    EXPECT_TRUE(TrgApplyTriggerRow(line, "ti_LINE", " INSERT  %trigger%\r\n", true));
    EXPECT_FALSE(line.userDefined || TrgFindTableTrigger(db.Table("LINE"), "InsertTrigger"));
    EXPECT_EQ(line.triggerName, "ti_LINE");

    MdlSetModified(model, false);
    // An empty name removes the trigger, whatever text comes with it. Nothing is then left for
    // TrgRestoreTriggerRow to undo, so it returns false.
    EXPECT_TRUE(TrgApplyTriggerRow(row, "", "kept?", false));
    EXPECT_FALSE(TrgFindTableTrigger(db.Table("HEAD"), "InsertTrigger"));
    EXPECT_FALSE(TrgRestoreTriggerRow(row));
    EXPECT_TRUE(MdlIsModified(model));

    TrgTriggerRow head = Row("HEAD", "DeleteTrigger");
    ASSERT_TRUE(TrgApplyTriggerRow(head, "td_own", "delete %TRIGGER%", false));
    EXPECT_TRUE(TrgRestoreTriggerRow(head));
    EXPECT_EQ(head.triggerName, "td");
    EXPECT_EQ(Script(), "delete td|insert ti_LINE|insert ti_NOTE|");
}

// HostTest is the first base, so the host is there before the desk is made and until after it is
// gone.
class TemplateFilesTest : public HostTest, public PdmDesk {
protected:
    TemplateFilesTest() {
        InstallDefinitions(host);
        UseSqlite();
        document.Root().path = "C:\\SHOP.PDM";
        db.Table("HEAD").Key("H");
        db.Table("LINE").Key("L");
        db.Reference("HEAD", "LINE");
    }
};

TEST_F(TemplateFilesTest, ModelTextsAndOwnTriggersGoWithTheModelAndAllModelsTextsWithTheDefinition) {
    PdmModel& model = document.Root();
    model.definition.path = DbmGetDefinitionPath("SQLITE.DEF");
    TrgTemplateItem& item = *TrgFindTemplateItem(model.definition.triggerLibrary, "InsertTriggerName");
    TrgStoreItemText(model, item, "for_all_%TABLE%", TrgTextKind::AllModels);
    TrgStoreItemText(model, item, "this_%TABLE%", TrgTextKind::CurrentModel);
    TrgTriggerRow row = TrgListTriggers(model, TableOf(db, "HEAD"), TrgListFilter::All).front();
    ASSERT_EQ(row.bodyItem, "InsertTrigger");
    ASSERT_TRUE(TrgApplyTriggerRow(row, "mine", "select 1;", true));
    // Both files are written before the load, since the texts of one item are spread over them:
    // the all-models text goes with the definition, the current model's text with the model.
    ASSERT_TRUE(DbmWriteCustomFile(model.definition));
    ASSERT_TRUE(PdmSaveFile(document));

    // A second desk starts empty, so what it shows can only have come through the files.
    PdmDesk other;
    ASSERT_TRUE(PdmLoadFile(other.document, "C:\\SHOP.PDM"));
    const TrgTemplateLibrary& read = other.document.Root().definition.triggerLibrary;
    const TrgTemplateItem& name = *TrgFindTemplateItem(read, "InsertTriggerName");
    EXPECT_EQ(name.modelText, "this_%TABLE%");
    EXPECT_EQ(name.allModelsText, "for_all_%TABLE%");
    const PdmTable& head = other.db.Table("HEAD");
    EXPECT_EQ(TrgGetTableTriggerName(head, "InsertTrigger", ""), "mine");
    EXPECT_TRUE(TrgGetTableTriggerAlways(head, "InsertTrigger"));
    // Both texts were read for the name template, and the model's own wins over the one for all
    // models.
    const auto rows = TrgListTriggers(other.document.Root(), TableOf(other.db, "LINE"), TrgListFilter::All);
    EXPECT_EQ(rows.front().defaultName, "this_LINE");
}

}  // namespace
}  // namespace qv
