#include "engine/appgen/context.h"

#include <gtest/gtest.h>

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/generator_fixture.h"
#include "engine/core/model.h"

namespace qv {
namespace {

class AgnContextTest : public GeneratorRunTest {
protected:
    AgnContextTest() {
        db.Table("CUSTOMER").Key("ID").Column("NAME", "varchar(30)");
        db.Table("ORDERS").Key("NUM").Column("CUST");
        db.Reference("CUSTOMER", "ORDERS", {"CUST"});
        db.View("V_ORDERS", "select NUM from ORDERS", {"ORDERS"});
    }
    ~AgnContextTest() override { AgnEndRun(); }

    ObjHeader& Object(std::string_view code) {
        for (ObjHeader& object : MdlListObjects(db.Model())) {
            if (object.Code() == code) return object;
        }
        ADD_FAILURE() << code;
        return db.Model();
    }
    void Generate(std::string_view code, bool on = true) {
        Set(Object(code), text::kAgnAttrGenerateWindow, on ? "TRUE" : "FALSE");
    }
    std::string Attribute(const ObjHeader& object, const Text& attribute) {
        return ExaGetValueText(set, object, attribute.wording, ExaExpand::No).value_or("<none>");
    }
    std::string Windows(const AgnContext& context) {
        std::string names;
        for (const auto& entry : context.generation.entries)
            names += StrCat(names.empty() ? "" : " ", entry->entry.name);
        return names;
    }
    AgnContext& Prepare() {
        AgnContext* context = AgnPrepareRun(db.Model());
        EXPECT_NE(context, nullptr) << LastBoxText();
        return *context;
    }
    const std::string& LibraryOf(const AgnContext& context, std::size_t position) {
        return *context.libraries.Get(position);
    }
};

TEST_F(AgnContextTest, TemplatesComeFromTheModelAndTheClassDefaultsElseFromTheSettingsWhichTheModelKeeps) {
    Set(db.Model(), text::kAgnAttrFirstMenuTemplate, "");
    ExaFindDef(set, PdmView::kClass.id, text::kAgnAttrWindowTemplate.wording)->defaultValue = "";
    AgnWriteSetting(text::kAgnFirstMenuTemplateKey.wording, "_%Menus%_");
    AgnWriteSetting(text::kAgnViewTemplateKey.wording, "_%Views%_");
    AgnWriteSetting(text::kAgnTableTemplateKey.wording, "_%NotRead%_");
    AgnContext& context = Prepare();
    std::vector<std::string> names;
    for (const AgnTemplate& stored : context.templates) names.push_back(stored.name);
    EXPECT_EQ(names, (std::vector<std::string>{"_%Application%_", "_%Menus%_", "_%WindowMenu%_", "_%Frame%_",
                                               "_%TableWindow%_", "_%Views%_", "_%ReferenceWindow%_"}));
    EXPECT_EQ(context.Template(AgnStandardTemplate::FirstMenu).kind, AgnTemplateKind::Menu);
    EXPECT_EQ(context.Template(AgnStandardTemplate::View).kind, AgnTemplateKind::Window);
    EXPECT_EQ(Attribute(db.Model(), text::kAgnAttrFirstMenuTemplate), "_%Menus%_");
    EXPECT_EQ(ExaGetDefaultText(set, PdmView::kClass.id, text::kAgnAttrWindowTemplate.wording, ExaExpand::No),
              "_%Views%_");

    AgnSaveTemplateNames(context.templates);
    EXPECT_EQ(AgnReadSetting(text::kAgnTableTemplateKey.wording), "_%TableWindow%_");
}

TEST_F(AgnContextTest, ATemplateOrLibrarySetNowhereStopsThePreparation) {
    Set(db.Model(), text::kAgnAttrMainWindowTemplate, "");
    EXPECT_EQ(AgnPrepareRun(db.Model()), nullptr);
    EXPECT_EQ(AgnCurrentContext(), nullptr) << "a failed preparation leaves no context behind";
    EXPECT_EQ(TakeBoxes(), BoxIds{6200});
    EXPECT_NE(LastBoxText().find("main window's template"), std::string::npos) << LastBoxText();

    Set(db.Model(), text::kAgnAttrMainWindowTemplate, "_%Frame%_");
    AgnWriteSetting(text::kAgnProfileNameKey.wording, "");
    EXPECT_EQ(AgnPrepareRun(db.Model()), nullptr);
    EXPECT_NE(LastBoxText().find("database profile"), std::string::npos) << LastBoxText();
    TakeBoxes();
}

TEST_F(AgnContextTest, ALongLibraryPathFromTheSettingsServesTheRunAndIsNotStoredCut) {
    const std::string longPath = "C:\\" + std::string(100, 'W') + ".KFL";
    AgnWriteSetting(text::kAgnWindowLibraryKey.wording, longPath);
    AgnContext& context = Prepare();
    EXPECT_EQ(context.libraries.Get(AgnLibraryRole::Window), longPath);
    EXPECT_EQ(Attribute(db.Model(), text::kAgnAttrWindowLibrary), "");
    EXPECT_EQ(Attribute(db.Model(), text::kAgnAttrMenuLibrary), "C:\\KF\\MENU.KFL");
}

TEST_F(AgnContextTest, TheRecordsOfARunComeFromTheAttributes) {
    Generate("CUSTOMER");
    Generate("V_ORDERS");
    Generate("FK_ORDERS_CUSTOMER");
    Set(Object("CUSTOMER"), text::kAgnAttrObjectWindowLibrary, "C:\\KF\\MORE.KFL");
    Set(Object("V_ORDERS"), text::kAgnAttrWindowTemplate, "_%Special%_");
    Set(Object("V_ORDERS"), text::kAgnAttrViewPanelStyle, "form");
    Set(Object("FK_ORDERS_CUSTOMER"), text::kAgnAttrDetailKeep, "TRUE");
    Set(db.Model(), text::kAgnAttrApplicationName, "sales_app");
    // ORDERS has no value, and no default either: undefined is not generated.
    ExaFindDef(set, PdmTable::kClass.id, text::kAgnAttrGenerateWindow.wording)->defaultValue = "";
    AgnContext& context = Prepare();
    ASSERT_EQ(Windows(context), "w_CUSTOMER w_V_ORDERS w_FK_ORDERS_CUSTOMER");

    const AgnObjectEntry& table = *context.generation.entries[0];
    EXPECT_EQ(table.title, "CUSTOMER");
    EXPECT_EQ(table.entry.kind, kUlkWindow);
    EXPECT_EQ(LibraryOf(context, table.library), "C:\\KF\\MORE.KFL");
    EXPECT_EQ(context.templates[*table.templateIndex].name, "_%TableWindow%_");
    ASSERT_EQ(table.viewPanels.size(), 1u);
    EXPECT_EQ(table.viewPanels[0].entry.name, "vp_CUSTOMER");
    EXPECT_EQ(LibraryOf(context, table.viewPanels[0].library), "C:\\KF\\VP.KFL");

    const AgnObjectEntry& view = *context.generation.entries[1];
    EXPECT_EQ(LibraryOf(context, view.library), "C:\\KF\\WIN.KFL");
    EXPECT_EQ(context.templates[*view.templateIndex].name, "_%Special%_") << "a template the context lacked";
    EXPECT_EQ(context.templates.size(), 8u);
    EXPECT_EQ(view.viewPanels[0].style, "form");

    const AgnObjectEntry& reference = *context.generation.entries[2];
    ASSERT_EQ(reference.viewPanels.size(), 2u);
    const AgnViewPanelEntry& master = reference.viewPanels[0];
    const AgnViewPanelEntry& detail = reference.viewPanels[1];
    EXPECT_EQ(master.entry.name, "vp_CUSTOMER") << "the master takes its table's own settings";
    EXPECT_EQ(master.dataObject.Get(), &Object("CUSTOMER"));
    EXPECT_EQ(detail.entry.name, "vpd_FK_ORDERS_CUSTOMER");
    EXPECT_EQ(detail.dataObject.Get(), &Object("ORDERS"));
    EXPECT_TRUE(detail.keep);
    EXPECT_FALSE(master.keep);
    EXPECT_TRUE(master.filled && detail.filled);

    EXPECT_EQ(context.application.entry.name, "sales_app");
    EXPECT_EQ(context.application.profileName, "SALES");
    EXPECT_EQ(context.application.entry.kind, kUlkApplication);
    ASSERT_NE(context.mainWindow, nullptr);
    EXPECT_EQ(context.mainWindow->entry.name, "w_main");
    EXPECT_EQ(context.templates[*context.mainWindow->templateIndex].name, "_%Frame%_");
    EXPECT_TRUE(context.mainWindow->generate);
    EXPECT_EQ(AgnCurrentContext(), &context);
}

TEST_F(AgnContextTest, AReferenceFindsItsMasterViewByKey) {
    PdmView& view = *MdlFindObjectByCode<PdmView>(db.Model(), "V_ORDERS");
    view.key = 4711;
    ASSERT_NE(view.Id(), 4711);
    ObjHeader& reference = Object("FK_ORDERS_CUSTOMER");
    Generate("FK_ORDERS_CUSTOMER");
    Set(reference, text::kAgnAttrMasterObject, "4711");
    Set(reference, text::kAgnAttrMasterOwnSettings, "FALSE");
    Set(reference, text::kAgnAttrDetailViewPanel, "");
    AgnContext& context = Prepare();
    const AgnObjectEntry& entry = *context.generation.entries.at(0);
    EXPECT_EQ(entry.viewPanels[0].dataObject.Get(), &view);
    EXPECT_EQ(entry.viewPanels[0].entry.name, "vpm_FK_ORDERS_CUSTOMER") << "the reference's own master settings";
    EXPECT_FALSE(entry.viewPanels[1].filled) << "a ViewPanel without a name";

    Set(reference, text::kAgnAttrMasterObject, "99");
    AgnContext& again = Prepare();
    ASSERT_EQ(Windows(again), "w_FK_ORDERS_CUSTOMER") << "a key that no view has still gives the window";
    EXPECT_FALSE(again.generation.entries[0]->viewPanels[0].filled);
}

TEST_F(AgnContextTest, TheSelectionChoosesTheCandidatesAndTheirOwnSettingTheWindows) {
    for (std::string_view code : {"CUSTOMER", "ORDERS", "V_ORDERS", "FK_ORDERS_CUSTOMER"}) Generate(code);
    Generate("ORDERS", false);
    MdlModel& subModel = MdlAttachSubModel(db.Model(), PdmCreateModel());
    ObjSetName(subModel, "Sales");
    ASSERT_TRUE(SubAddObject(subModel, Object("CUSTOMER")));
    ASSERT_TRUE(SubAddObject(subModel, Object("V_ORDERS")));
    Set(Object("V_ORDERS"), text::kAgnAttrMarked, "FALSE");

    struct Case {
        AgnSelectionMode mode;
        std::string_view subModel;
        std::array<bool, 3> include;
        std::string_view windows;
    } cases[] = {
        {AgnSelectionMode::All, "", {true, true, true}, "w_CUSTOMER w_V_ORDERS w_FK_ORDERS_CUSTOMER"},
        {AgnSelectionMode::All, "", {true, false, false}, "w_CUSTOMER"},
        {AgnSelectionMode::SubModel, "SALES", {true, true, true}, "w_CUSTOMER w_V_ORDERS"},
        {AgnSelectionMode::SubModel, "Nowhere", {true, true, true}, ""},
        {AgnSelectionMode::Marked, "", {true, true, true}, "w_CUSTOMER w_FK_ORDERS_CUSTOMER"},
        {AgnSelectionMode::Marked, "", {true, true, false}, "w_CUSTOMER"},
    };
    for (const Case& test : cases) {
        Set(db.Model(), text::kAgnAttrSelectionMode, StrFromLong(static_cast<int32_t>(test.mode)));
        AgnWriteSetting(text::kAgnSubModelKey.wording, test.subModel);
        std::unique_ptr<AgnContext> context = AgnCreateContext(db.Model());
        context->generation.selection.include = test.include;
        ASSERT_TRUE(AgnPrepareContext(*context, false));
        EXPECT_TRUE(context->generation.entries.empty()) << "only a run builds its records";
        ASSERT_TRUE(AgnBuildEntries(*context));
        EXPECT_EQ(Windows(*context), test.windows) << static_cast<int32_t>(test.mode) << " " << test.subModel;
    }
}

TEST_F(AgnContextTest, TheSelectionIsSavedAsItCanBeLoaded) {
    AgnSelection selection;
    selection.mode = AgnSelectionMode::Marked;
    selection.marked.Append(Object("ORDERS"));
    AgnSaveSelection(selection, db.Model());
    EXPECT_TRUE(MdlIsModified(db.Model()));
    EXPECT_EQ(Attribute(db.Model(), text::kAgnAttrSelectionMode), "3");
    EXPECT_EQ(Attribute(Object("CUSTOMER"), text::kAgnAttrMarked), "FALSE");
    AgnSelection loaded;
    AgnLoadSelection(loaded, db.Model());
    EXPECT_EQ(PdmCodesOf(loaded.marked), "ORDERS");

    struct Case {
        AgnSelectionMode mode;
        std::string_view file;
        std::string_view storedMode;
    } cases[] = {
        {AgnSelectionMode::SubModel, "", "0"},  // Without a sub-model: All.
        {AgnSelectionMode::Changed, "", "0"},
        {AgnSelectionMode::Changed, "C:\\A\\VERY\\LONG\\FOLDER\\NAME\\OF\\MODELS\\OLD.PDM", "2"},
    };
    for (const Case& test : cases) {
        selection = {};
        selection.mode = test.mode;
        selection.comparisonFile = test.file;
        AgnSaveSelection(selection, db.Model());
        EXPECT_EQ(Attribute(db.Model(), text::kAgnAttrSelectionMode), test.storedMode);
    }
    AgnLoadSelection(loaded, db.Model());
    EXPECT_EQ(loaded.comparisonFile, "C:\\A\\VERY\\LONG\\FOLDER\\NAME\\OF\\MODELS\\OLD.PDM") << "the whole path";
}

TEST_F(AgnContextTest, AComparisonFileThatCannotBeReadGivesNoRecords) {
    Generate("CUSTOMER");
    Set(db.Model(), text::kAgnAttrSelectionMode, "2");
    AgnWriteSetting(text::kAgnComparisonFileKey.wording, "C:\\WORK\\MISSING.PDM");
    EXPECT_EQ(AgnPrepareRun(db.Model()), nullptr);
    EXPECT_FALSE(TakeBoxes().empty());
}

TEST_F(AgnContextTest, SharedWindowNamesInformWhilePreparingAndAskWhenSaving) {
    Generate("CUSTOMER");
    Generate("ORDERS");
    Generate("V_ORDERS");
    Set(Object("V_ORDERS"), text::kAgnAttrWindowName, "W_customer");
    AgnContext& context = Prepare();
    EXPECT_EQ(TakeBoxes(), BoxIds{6218});
    EXPECT_EQ(LastBoxText(),
              "Two windows are named w_CUSTOMER: the window of the Table CUSTOMER and the window of the View "
              "V_ORDERS. Give each window a name of its own before generating.");
    Answer(MsgAnswer::Yes);
    EXPECT_TRUE(AgnCheckWindowNames(context, MsgButtons::YesNo));
    Answer(MsgAnswer::No);
    EXPECT_FALSE(AgnCheckWindowNames(context, MsgButtons::YesNo));
    EXPECT_EQ(TakeBoxes(), (BoxIds{6216, 6216}));

    context.generation.entries[2]->entry.name = "W_MAIN";
    EXPECT_FALSE(AgnCheckWindowNames(context, std::nullopt));
    EXPECT_EQ(TakeBoxes(), BoxIds{6219});
    context.generation.entries[2]->entry.name = "w_other";
    EXPECT_TRUE(AgnCheckWindowNames(context, std::nullopt));
    EXPECT_EQ(TakeBoxes(), BoxIds{});
}

TEST_F(AgnContextTest, StoringARecordWritesItsNameAndTitleBack) {
    Generate("ORDERS");
    AgnContext& context = Prepare();
    AgnObjectEntry& entry = *context.generation.entries.at(0);
    EXPECT_EQ(AgnFindEntryOfObject(context.generation, Object("ORDERS")), &entry);
    EXPECT_EQ(AgnFindEntryByName(context.generation, "W_ORDERS"), &entry);
    entry.entry.name = "w_sales";
    entry.title = "Sales";
    MdlSetModified(db.Model(), false);
    AgnStoreObjectEntry(entry);
    EXPECT_EQ(Attribute(Object("ORDERS"), text::kAgnAttrWindowName), "w_sales");
    EXPECT_EQ(Attribute(Object("ORDERS"), text::kAgnAttrWindowTitle), "Sales");
    EXPECT_TRUE(MdlIsModified(db.Model()));

    Set(db.Model(), text::kAgnAttrProfileFile, "C:\\KF\\PROFILES.INI");
    AgnSaveApplicationSettings(context.application, db.Model());
    EXPECT_EQ(AgnReadSetting(text::kAgnProfileFileKey.wording), "C:\\KF\\PROFILES.INI");
    EXPECT_EQ(AgnReadSetting(text::kAgnProfileNameKey.wording), "SALES");
}

}  // namespace
}  // namespace qv
