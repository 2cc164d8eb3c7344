// The template variables of the Kestrelforge edition, over the stand-in library-access DLLs: a table's window
// template chosen from the template library, the variables it uses filled in, and both read back from the saved file.
#include "engine/core/strings.h"
#include "support/kfl_library.h"
#include "windows/appgen/generator_ids.h"
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/devtool/devtool_ids.h"
#include "windows/exattr/exattr_ids.h"
#include "windows/modelkit/model_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

constexpr int32_t kApplicationType = 0;
constexpr int32_t kMenuType = 3;
constexpr int32_t kWindowType = 7;

class KfTemplateVariablesJourney : public Journey {
protected:
    // The templates that the shipped definitions name, and a list window whose text uses two names of its own.
    void WriteTemplateLibrary() const {
        const KflLibrary library{"templates",
                                 {{"_%Application%_", kApplicationType, "Application", "application _%ModelCode%_"},
                                  {"_%MenuBar%_", kMenuType, "Menu bar", "menu"},
                                  {"_%WindowMenu%_", kMenuType, "Window menu", "menu"},
                                  {"_%Frame%_", kWindowType, "Main window", "window"},
                                  {"_%TableWindow%_", kWindowType, "Table window", "window _%TableCode%_"},
                                  {"_%ViewWindow%_", kWindowType, "View window", "window _%ViewCode%_"},
                                  {"_%ReferenceWindow%_", kWindowType, "Reference window", "window _%ReferenceCode%_"},
                                  {"_%ListWindow%_", kWindowType, "List window",
                                   "window _%TableCode%_ title \"_%Heading%_\" rows _%PageRows%_ of _%Heading%_"}}};
        WriteFileText("tpl.kfl", KflWrite(library));
        for (const auto& [key, file] : {std::pair{"TemplateLibrary", "tpl.kfl"},
                                        {"ApplicationLibrary", "app.kfl"},
                                        {"MenuLibrary", "menu.kfl"},
                                        {"WindowLibrary", "win.kfl"},
                                        {"ViewPanelLibrary", "vp.kfl"}}) {
            WritePrivateProfileStringA("KF-Gen", key, Path(file).c_str(), Path("QVMOD.INI").c_str());
        }
    }

    const JourneyStandInLibraries libraries_;
};

// The journey's folder is named after the test, which is kept short: a library path of the model has at most 80
// characters.
TEST_F(KfTemplateVariablesJourney, VariablesReachTheFile) {
    WriteTemplateLibrary();
    StartEdition(CopyIn("data/samples/BOOKSHOP.PDM"));
    Menu(IDM_EXA_IMPORT);
    ChooseFile(CopyIn("data/attributes/kestrelf.exa"));
    AnswerBox("successfully imported");

    // The model's template library, whose templates the lists then offer.
    Menu(IDM_KF_MODEL_ATTRIBUTES);
    const JourneyWindow model = FindDialog("Kestrelforge Model Attributes");
    PressKey({VK_MENU, 'I'});
    model.Item(IDC_KF_MODEL_TEMPLATE_LIBRARY).SetText(Path("tpl.kfl"));
    PressKey(VK_TAB);
    SendMessageA(model.Item(IDC_KF_MODEL_TABS).Handle(), TCM_SETCURSEL, PAGE_KF_MODEL_TEMPLATES - 1, 0);
    const std::vector<std::string> windows = model.Item(IDC_KF_MODEL_TABLE_TEMPLATE).Choices();
    EXPECT_NE(std::ranges::find(windows, "_%ListWindow%_"), windows.end());
    Screenshot("journey_kf_model_templates");
    model.Ok();

    Menu(IDM_KF_TABLE_ATTRIBUTES);
    const JourneyWindow table = FindDialog("Kestrelforge Table Attributes");
    PressKey({VK_MENU, 'O'});
    table.Press(IDC_KF_GEN_PICK_TEMPLATE);
    const JourneyWindow list = FindDialog("Template List");
    EXPECT_EQ(list.Item(IDC_KF_TEMPLATE_LIST).Choices().size(), 5u) << "the window templates";
    list.Item(IDC_KF_TEMPLATE_LIST).Choose("_%ListWindow%_\tList window");
    Screenshot("journey_kf_template_list");
    list.Ok();
    EXPECT_EQ(table.Item(IDC_KF_GEN_WINDOW_TEMPLATE).Text(), "_%ListWindow%_");

    table.Press(IDC_KF_GEN_EDIT_VARIABLES);
    const JourneyWindow variables = FindDialog("Template Variables");
    EXPECT_EQ(variables.Item(IDC_AGN_VARIABLES_ENTRY).Text(), "w_PUBLISHER");
    EXPECT_EQ(variables.Grid().Column(0), (std::vector<std::string>{"Heading", "PageRows"}));
    variables.Grid().SetCell(1, 0, "Publishers of the shop");
    variables.Grid().SetCell(1, 1, "25");
    Screenshot("journey_kf_template_variables");
    EXPECT_EQ(HelpForF1(), "Template variables - Q-Vantelor Studio Help");
    variables.Ok();
    table.Ok();

    // The reference dialog and the edit styles keep their topics on every page; the pages' topics are linked there.
    Menu(IDM_KF_REFERENCE_ATTRIBUTES);
    const JourneyWindow reference = FindDialog("Kestrelforge Reference Attributes");
    PressKey({VK_MENU, 'A'});
    EXPECT_EQ(HelpForF1(), "Reference attributes - Q-Vantelor Studio Help");
    reference.Cancel();
    Menu(IDM_KF_EDIT_STYLES);
    const JourneyWindow styles = FindDialog("Kestrelforge Edit Styles");
    PressKey({VK_MENU, '3'});
    EXPECT_EQ(HelpForF1(), "Edit styles - Q-Vantelor Studio Help");
    styles.Cancel();

    Menu(IDM_SAVE_AS);
    ChooseFile(Path("EDITED.PDM"));
    const std::string saved = ReadFileText("EDITED.PDM");
    for (const std::string_view kept :
         {"_%ListWindow%_", "Heading", "PageRows", "Publishers of the shop", "(Template)"}) {
        EXPECT_NE(saved.find(kept), std::string::npos) << kept;
    }
    Exit();
}

}  // namespace
}  // namespace qv
