// The "..." buttons beside the template lists of the model's and the objects' attribute dialogs, and their Edit
// Variables buttons, over a template library in memory.
#include "windows/devtool/template_pickers.h"

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/libraries.h"
#include "engine/appgen/texts.h"
#include "engine/core/strings.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "support/kfl_library.h"
#include "support/pdm_builder.h"
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/devtool/attribute_dialogs.h"
#include "windows/devtool/devtool_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

// The paths are mere keys into the libraries in memory; no such file has to exist.
constexpr std::string_view kTemplates = R"(C:\libs\tpl.kfl)";
constexpr std::string_view kOthers = R"(C:\libs\other.kfl)";
// The type decides which list a template appears in: 0 the application's, 3 the first menu's and 7
// the windows'.
constexpr int32_t kApplicationType = 0;
constexpr int32_t kMenuType = 3;
constexpr int32_t kWindowType = 7;

// What the generator's editor of variables was given, and what the object's attributes held then.
struct EditorCall {
    // Stays null until the editor has run, which lets a test prove that the editor was not called.
    ObjHeader* object = nullptr;
    std::vector<std::pair<std::string, std::string>> seen;
};
// These stand outside the fixture because RecordingEditor is a plain function and has no access to
// one.
EditorCall editorCall;
// The fixture's constructor does not reset this list, so a test that checks the recorded values
// sets its own names.
std::vector<Text> editorLooksAt;

// Stands in for the generator's editor. It copies the values at the moment of the call, so a test
// can tell what the dialog had stored by then from what it stores later. The attribute set is
// found through the object's model, as nothing else is passed in.
bool RecordingEditor(HWND, ObjHeader& object) {
    editorCall.object = &object;
    const ExaAttributeSet& set = *PdmRoot(object).attributes;
    for (const Text& name : editorLooksAt) {
        editorCall.seen.emplace_back(name.wording,
                                     ExaGetValueText(set, object, name.wording, ExaExpand::No).value_or("<none>"));
    }
    return true;
}

// Gives the dialogs two template libraries in memory and a customer table, and leaves the variable
// editor out until a test installs one. The library platform and the editor are global hooks, so
// the fixture takes both away at its end.
class KfTemplatePickers : public DialogTest {
protected:
    KfTemplatePickers() {
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        // Names framed by "_%" and "%_" are templates. "w_plain" has the window type but not such
        // a name, so the expected window lists leave it out.
        files[std::string(kTemplates)] = {"templates",
                                          {{"_%App%_", kApplicationType, "Plain", ""},
                                           {"_%Bar%_", kMenuType, "Menu bar", ""},
                                           {"_%Entry%_", kWindowType, "Entry", ""},
                                           {"_%List%_", kWindowType, "List", ""},
                                           {"w_plain", kWindowType, "No template", ""}}};
        // The second library shares no template with the first, so a list shows which of the two
        // it was filled from.
        files[std::string(kOthers)] = {
            "others", {{"_%Wizard%_", kApplicationType, "Wizard", ""}, {"_%Tabs%_", kWindowType, "Tabbed", ""}}};
        // The function looks at the files when it is called and not here, so a test can still
        // change them before it opens a dialog.
        UlkInstallPlatform({.load = [this] { return UlkLoaded{std::make_unique<KflMemoryLibraries>(files), {}}; }});
        Set(db.Model(), text::kAgnAttrTemplateLibrary, kTemplates);
        db.Table("CUSTOMER").Key("ID");
        // The record outlives a test, and the calls of an earlier one would otherwise show up
        // here.
        editorCall = {};
    }
    ~KfTemplatePickers() override {
        // The installed load function holds a pointer to this fixture and must not stay behind
        // when the fixture is gone.
        UlkInstallPlatform({});
        KfInstallVariableEditor(nullptr);
    }

    void Set(ObjHeader& object, const Text& name, std::string_view value) {
        ASSERT_TRUE(ExaSetValueText(set, object, name.wording, value, ExaExpand::No)) << name.wording;
    }
    std::string Value(const ObjHeader& object, const Text& name) const {
        return ExaGetValueText(set, object, name.wording, ExaExpand::No).value_or("<none>");
    }
    PdmTable& Customer() { return *MdlFindObjectByCode<PdmTable>(db.Model(), "CUSTOMER"); }

    // The template list dialog: what it offers, then the line chosen by a double click.
    void PickInList(const Texts& offered, int chosen) {
        // The script runs after this helper has returned, so it takes copies of the arguments. For
        // the same reason the helper has to be called before the click that opens the list.
        OnDialog([offered, chosen](DialogDriver& list) {
            EXPECT_EQ(list.Items(IDC_KF_TEMPLATE_LIST), offered);
            // The last argument makes it a double click, which chooses the line and closes the
            // list, so no OK follows.
            list.ClickItem(IDC_KF_TEMPLATE_LIST, chosen, {}, 2);
        });
    }

    static void ShowPage(const DialogDriver& dialog, int tabs, int page) {
        // Page constants start at 1, tab indexes at 0. The dialog is given time to settle, since
        // the tests go on to use the page's controls at once.
        dialog.Item(tabs).Send(TCM_SETCURSEL, page - 1);
        dialog.Settle();
    }

    PdmBuilder db;
    // Created on the builder's model, so it has to be declared after the builder.
    ExaAttributeSet& set = ExaCreatePdmSet(db.Model());
    KflFiles files;
};

// A template that the library lacks is kept until another is chosen; Edit Variables stores the window part first.
TEST_F(KfTemplatePickers, TheTableDialogPicksAWindowTemplateAndStoresTheWindowPartBeforeTheVariables) {
    Set(Customer(), text::kAgnAttrWindowTemplate, "_%Gone%_");
    OnDialog([&](DialogDriver& dialog) {
        ShowPage(dialog, IDC_KF_TABLE_TABS, PAGE_KF_TABLE_GENERATION);
        // The order is fixed: the library's window templates, then "(None)", then the stored
        // template that the library lacks.
        EXPECT_EQ(dialog.Items(IDC_KF_GEN_WINDOW_TEMPLATE), (Texts{"_%Entry%_", "_%List%_", "(None)", "_%Gone%_"}));
        EXPECT_EQ(dialog.Text(IDC_KF_GEN_WINDOW_TEMPLATE), "_%Gone%_");
        EXPECT_FALSE(dialog.IsEnabled(IDC_KF_GEN_EDIT_VARIABLES)) << "without the generator";

        // Lines count from 0, so 1 is "_%List%_". Each line offered is the template's name, a tab
        // and its description.
        PickInList({"_%Entry%_\tEntry", "_%List%_\tList"}, 1);
        dialog.Click(IDC_KF_GEN_PICK_TEMPLATE);
        EXPECT_EQ(dialog.Text(IDC_KF_GEN_WINDOW_TEMPLATE), "_%List%_");
        dialog.Screenshot("kf_table_template_picked");

        // The editor is installed while the dialog is open, so the button, disabled a moment ago,
        // has to become usable without opening the dialog again.
        KfInstallVariableEditor(RecordingEditor);
        // Two attributes of the window part and one of the ViewPanel part: the record shows which
        // of the parts was stored when the editor ran.
        editorLooksAt = {text::kAgnAttrWindowTemplate, text::kAgnAttrWindowTitle, text::kAgnAttrViewPanelName};
        dialog.SetText(IDC_KF_GEN_WINDOW_TITLE, "Customers");
        dialog.SetText(IDC_KF_GEN_VIEWPANEL, "d_customer");
        dialog.Settle();
        dialog.Click(IDC_KF_GEN_EDIT_VARIABLES);
        // Cancel drops the ViewPanel name typed above, but not the window part, which was stored
        // before the editor was called.
        dialog.Click(IDCANCEL);
    });
    EXPECT_FALSE(KfOpenTableAttrDialog(nullptr, db.Model(), &Customer()));
    EXPECT_EQ(editorCall.object, &Customer());
    EXPECT_EQ(editorCall.seen, (std::vector<std::pair<std::string, std::string>>{
                                   {std::string(text::kAgnAttrWindowTemplate.wording), "_%List%_"},
                                   {std::string(text::kAgnAttrWindowTitle.wording), "Customers"},
                                   {std::string(text::kAgnAttrViewPanelName.wording), "vp_%TableCode%"}}))
        << "the ViewPanel part is stored only at OK";
    EXPECT_EQ(Value(Customer(), text::kAgnAttrWindowTemplate), "_%List%_") << "stored before the variables";
}

// A path that an attribute cannot hold is refused before anything is stored.
TEST_F(KfTemplatePickers, EditVariablesRefusesALibraryPathTooLongToStore) {
    KfInstallVariableEditor(RecordingEditor);
    editorLooksAt = {text::kAgnAttrWindowTitle};
    OnDialog([&](DialogDriver& dialog) {
        ShowPage(dialog, IDC_KF_TABLE_TABS, PAGE_KF_TABLE_GENERATION);
        // The title is valid by itself. It is typed along with the path of 81 characters to show
        // that the check comes before the first store and not between two of them.
        dialog.SetText(IDC_KF_GEN_WINDOW_TITLE, "Customers");
        dialog.SetText(IDC_KF_GEN_WINDOW_LIBRARY, std::string(81, 'w'));
        dialog.Click(IDC_KF_GEN_EDIT_VARIABLES);
        EXPECT_EQ(TakeBoxes(), BoxIds{10190});
        // The focus goes to the field at fault, so the user can correct it at once.
        EXPECT_EQ(dialog.FocusedId(), IDC_KF_GEN_WINDOW_LIBRARY);
        dialog.Click(IDCANCEL);
    });
    EXPECT_FALSE(KfOpenTableAttrDialog(nullptr, db.Model(), &Customer()));
    // Still null: the refusal also keeps the editor from being called.
    EXPECT_EQ(editorCall.object, nullptr);
    EXPECT_EQ(Value(Customer(), text::kAgnAttrWindowTitle), "%TableName%") << "nothing stored";
}

// The lists and the chooser follow the template library typed in; Edit Variables stores every page first.
TEST_F(KfTemplatePickers, TheModelDialogListsAndPicksFromTheLibraryTypedIn) {
    Set(db.Model(), text::kAgnAttrApplicationTemplate, "_%Gone%_");
    KfInstallVariableEditor(RecordingEditor);
    editorLooksAt = {text::kAgnAttrTemplateLibrary, text::kAgnAttrApplicationTemplate};
    OnDialog([&](DialogDriver& dialog) {
        ShowPage(dialog, IDC_KF_MODEL_TABS, PAGE_KF_MODEL_TEMPLATES);
        // Each list takes one type of template from the library and puts the stored value last
        // when the library lacks it.
        EXPECT_EQ(dialog.Items(IDC_KF_MODEL_APPLICATION_TEMPLATE), (Texts{"_%App%_", "(None)", "_%Gone%_"}));
        EXPECT_EQ(dialog.Items(IDC_KF_MODEL_FIRST_MENU_TEMPLATE), (Texts{"_%Bar%_", "(None)", "_%MenuBar%_"}));
        EXPECT_EQ(dialog.Items(IDC_KF_MODEL_TABLE_TEMPLATE),
                  (Texts{"_%Entry%_", "_%List%_", "(None)", "_%TableWindow%_"}))
            << "the default of the shipped definitions";

        ShowPage(dialog, IDC_KF_MODEL_TABS, PAGE_KF_MODEL_LIBRARIES);
        dialog.SetText(IDC_KF_MODEL_TEMPLATE_LIBRARY, kOthers);
        // Leaving the field with Tab makes the dialog take the new path; the lists are read again
        // from that library.
        dialog.Press(VK_TAB);
        ShowPage(dialog, IDC_KF_MODEL_TABS, PAGE_KF_MODEL_TEMPLATES);
        EXPECT_EQ(dialog.Items(IDC_KF_MODEL_APPLICATION_TEMPLATE), (Texts{"_%Wizard%_", "(None)", "_%Gone%_"}));
        // The new library lacks the stored template as well, and changing the library must not
        // change the choice.
        EXPECT_EQ(dialog.Text(IDC_KF_MODEL_APPLICATION_TEMPLATE), "_%Gone%_");

        PickInList({"_%Wizard%_\tWizard"}, 0);
        dialog.Click(IDC_KF_MODEL_PICK_APPLICATION_TEMPLATE);
        EXPECT_EQ(dialog.Text(IDC_KF_MODEL_APPLICATION_TEMPLATE), "_%Wizard%_");
        dialog.Screenshot("kf_model_template_picked");
        // The library was typed on one page and the template picked on another, so the editor
        // finds both values only if every page is stored first.
        dialog.Click(IDC_KF_MODEL_EDIT_VARIABLES);
        dialog.Click(IDCANCEL);
    });
    // The dialog ends with Cancel, so the values that the editor saw can only have been stored by
    // Edit Variables.
    EXPECT_FALSE(KfOpenModelAttrDialog(nullptr, db.Model()));
    EXPECT_EQ(editorCall.object, &db.Model());
    EXPECT_EQ(editorCall.seen, (std::vector<std::pair<std::string, std::string>>{
                                   {std::string(text::kAgnAttrTemplateLibrary.wording), std::string(kOthers)},
                                   {std::string(text::kAgnAttrApplicationTemplate.wording), "_%Wizard%_"}}));
}

// A template library that only the settings name, its path being too long for the model's attribute, is the one the
// run takes, so the lists and the choosers take it too.
TEST_F(KfTemplatePickers, ATemplateLibraryThatOnlyTheSettingsNameIsListedAndPicked) {
    // The path has 8 + 80 + 4 = 92 characters, more than the 81 that the dialogs already refuse.
    const std::string library = StrCat(R"(C:\libs\)", std::string(80, 't'), ".kfl");
    files[library] = files[std::string(kTemplates)];
    // With the old path gone, a dialog that still looked there would find no templates.
    files.erase(std::string(kTemplates));
    // The model's attribute has to be empty, so that the path in the settings is the one left to
    // use.
    Set(db.Model(), text::kAgnAttrTemplateLibrary, "");
    AgnWriteSetting(text::kAgnTemplateLibraryKey.wording, library);
    OnDialog([&](DialogDriver& dialog) {
        ShowPage(dialog, IDC_KF_TABLE_TABS, PAGE_KF_TABLE_GENERATION);
        // With at() a list that is too short throws instead of being read past its end.
        EXPECT_EQ(dialog.Items(IDC_KF_GEN_WINDOW_TEMPLATE).at(1), "_%List%_");
        PickInList({"_%Entry%_\tEntry", "_%List%_\tList"}, 1);
        dialog.Click(IDC_KF_GEN_PICK_TEMPLATE);
        EXPECT_EQ(dialog.Text(IDC_KF_GEN_WINDOW_TEMPLATE), "_%List%_");
        dialog.Click(IDCANCEL);
    });
    EXPECT_FALSE(KfOpenTableAttrDialog(nullptr, db.Model(), &Customer()));
    // The model dialog finds the library by its own steps, so the same rule is checked there
    // again.
    OnDialog([&](DialogDriver& dialog) {
        ShowPage(dialog, IDC_KF_MODEL_TABS, PAGE_KF_MODEL_TEMPLATES);
        EXPECT_EQ(dialog.Items(IDC_KF_MODEL_APPLICATION_TEMPLATE).at(0), "_%App%_");
        PickInList({"_%App%_\tPlain"}, 0);
        dialog.Click(IDC_KF_MODEL_PICK_APPLICATION_TEMPLATE);
        EXPECT_EQ(dialog.Text(IDC_KF_MODEL_APPLICATION_TEMPLATE), "_%App%_");
        dialog.Click(IDCANCEL);
    });
    EXPECT_FALSE(KfOpenModelAttrDialog(nullptr, db.Model()));
}

TEST_F(KfTemplatePickers, WithoutTheLibrariesTheChooserSaysSoAndTheStoredTemplateStays) {
    // Replaces the fixture's platform with one that loads nothing, before the dialog opens and
    // asks for the libraries.
    UlkInstallPlatform({.load = [] { return UlkLoaded{}; }});
    Set(Customer(), text::kAgnAttrWindowTemplate, "_%Gone%_");
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(TakeBoxes(), BoxIds{14050});
        ShowPage(dialog, IDC_KF_TABLE_TABS, PAGE_KF_TABLE_GENERATION);
        EXPECT_EQ(dialog.Items(IDC_KF_GEN_WINDOW_TEMPLATE), (Texts{"(None)", "_%Gone%_"}));
        // The chooser shows its box and opens no list, so no script is queued for one.
        dialog.Click(IDC_KF_GEN_PICK_TEMPLATE);
        EXPECT_EQ(TakeBoxes(), BoxIds{14050});
        // OK stores the shown template again. The missing name has to stay selected in the list,
        // or this would overwrite it.
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(KfOpenTableAttrDialog(nullptr, db.Model(), &Customer()));
    EXPECT_EQ(Value(Customer(), text::kAgnAttrWindowTemplate), "_%Gone%_");
}

}  // namespace
}  // namespace qv
