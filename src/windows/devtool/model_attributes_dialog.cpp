// Dialog 10200: how the generator builds an application of the whole model. The values are the model's attributes
// and the defaults of the attributes of its tables, views and references, which stand for every object that has no
// value of its own.
#include <map>

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/libraries.h"
#include "engine/appgen/texts.h"
#include "engine/core/variables.h"
#include "engine/devtool/attribute_defaults.h"
#include "engine/devtool/library.h"
#include "engine/devtool/texts.h"
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/devtool/attribute_dialogs.h"
#include "windows/devtool/attribute_fields.h"
#include "windows/devtool/attribute_texts.h"
#include "windows/devtool/template_pickers.h"
#include "windows/exattr/dialogs.h"
#include "windows/shell/choosers.h"
#include "windows/shell/dialog.h"
#include "windows/shell/tab_control.h"

namespace qv {
namespace {

constexpr int32_t kModel = PdmModel::kClass.id;
constexpr int32_t kTable = PdmTable::kClass.id;
constexpr int32_t kView = PdmView::kClass.id;
constexpr int32_t kReference = PdmReference::kClass.id;
constexpr std::size_t kNameLength = 40;
constexpr std::size_t kLibraryLength = 120;

constexpr std::string_view kNone = "(None)";

constexpr TabItem kTabs[] = {{"Appli&cation", PAGE_KF_MODEL_APPLICATION},
                             {"L&ibraries", PAGE_KF_MODEL_LIBRARIES},
                             {"Temp&lates", PAGE_KF_MODEL_TEMPLATES},
                             {"Defa&ults", PAGE_KF_MODEL_DEFAULTS}};

// A text of the model itself (33), or the default of an attribute of tables, views or references.
struct TextField {
    int control;
    int32_t objectType;
    Text name;
    std::size_t limit = ExaValueText::kCapacity;
};

constexpr TextField kEdits[] = {
    {IDC_KF_MODEL_APPLICATION_NAME, kModel, text::kAgnAttrApplicationName, kNameLength},
    {IDC_KF_MODEL_APPLICATION_TITLE, kModel, text::kAgnAttrApplicationTitle},
    {IDC_KF_MODEL_MAIN_WINDOW, kModel, text::kAgnAttrMainWindowName},
    {IDC_KF_MODEL_FIRST_MENU, kModel, text::kAgnAttrFirstMenuName, kNameLength},
    {IDC_KF_MODEL_WINDOW_ITEMS_POSITION, kModel, text::kAgnAttrWindowItemsPosition, 2},
    {IDC_KF_MODEL_SECOND_MENU, kModel, text::kAgnAttrSecondMenuName, kNameLength},
    {IDC_KF_MODEL_TEMPLATE_LIBRARY, kModel, text::kAgnAttrTemplateLibrary, kLibraryLength},
    {IDC_KF_MODEL_APPLICATION_LIBRARY, kModel, text::kAgnAttrApplicationLibrary, kLibraryLength},
    {IDC_KF_MODEL_MENU_LIBRARY, kModel, text::kAgnAttrMenuLibrary, kLibraryLength},
    {IDC_KF_MODEL_WINDOW_LIBRARY, kModel, text::kAgnAttrWindowLibrary, kLibraryLength},
    {IDC_KF_MODEL_VIEWPANEL_LIBRARY, kModel, text::kAgnAttrViewPanelLibrary, kLibraryLength},
    {IDC_KF_MODEL_TABLE_WINDOW_NAME, kTable, text::kAgnAttrWindowName, kNameLength},
    {IDC_KF_MODEL_TABLE_VIEWPANEL, kTable, text::kAgnAttrViewPanelName, kNameLength},
    {IDC_KF_MODEL_VIEW_WINDOW_NAME, kView, text::kAgnAttrWindowName, kNameLength},
    {IDC_KF_MODEL_VIEW_VIEWPANEL, kView, text::kAgnAttrViewPanelName, kNameLength},
    {IDC_KF_MODEL_REFERENCE_WINDOW_NAME, kReference, text::kAgnAttrWindowName, kNameLength},
    {IDC_KF_MODEL_MASTER_VIEWPANEL, kReference, text::kAgnAttrMasterViewPanel, kNameLength},
    {IDC_KF_MODEL_DETAIL_VIEWPANEL, kReference, text::kAgnAttrDetailViewPanel, kNameLength},
};

// The lists of templates, which the template library fills with its templates of the kind, and their "..." buttons.
struct TemplateField {
    TextField field;
    int picker;
    int32_t kind;
};

constexpr TemplateField kTemplates[] = {
    {{IDC_KF_MODEL_APPLICATION_TEMPLATE, kModel, text::kAgnAttrApplicationTemplate},
     IDC_KF_MODEL_PICK_APPLICATION_TEMPLATE,
     kUlkApplication},
    {{IDC_KF_MODEL_FIRST_MENU_TEMPLATE, kModel, text::kAgnAttrFirstMenuTemplate},
     IDC_KF_MODEL_PICK_FIRST_MENU_TEMPLATE,
     kUlkMenu},
    {{IDC_KF_MODEL_SECOND_MENU_TEMPLATE, kModel, text::kAgnAttrSecondMenuTemplate},
     IDC_KF_MODEL_PICK_SECOND_MENU_TEMPLATE,
     kUlkMenu},
    {{IDC_KF_MODEL_MAIN_WINDOW_TEMPLATE, kModel, text::kAgnAttrMainWindowTemplate},
     IDC_KF_MODEL_PICK_MAIN_WINDOW_TEMPLATE,
     kUlkWindow},
    {{IDC_KF_MODEL_TABLE_TEMPLATE, kTable, text::kAgnAttrWindowTemplate}, IDC_KF_MODEL_PICK_TABLE_TEMPLATE, kUlkWindow},
    {{IDC_KF_MODEL_VIEW_TEMPLATE, kView, text::kAgnAttrWindowTemplate}, IDC_KF_MODEL_PICK_VIEW_TEMPLATE, kUlkWindow},
    {{IDC_KF_MODEL_REFERENCE_TEMPLATE, kReference, text::kAgnAttrWindowTemplate},
     IDC_KF_MODEL_PICK_REFERENCE_TEMPLATE,
     kUlkWindow},
};

constexpr TextField kProfile{IDC_KF_MODEL_PROFILE, kModel, text::kAgnAttrDatabaseProfile};

// Defaults of tables, views and references. Without a definition, what the generator would do.
struct FlagField {
    int control;
    int32_t objectType;
    Text name;
    bool fallback;
};

constexpr FlagField kFlags[] = {
    {IDC_KF_MODEL_TABLE_WINDOWS, kTable, text::kAgnAttrGenerateWindow, false},
    {IDC_KF_MODEL_VIEW_WINDOWS, kView, text::kAgnAttrGenerateWindow, false},
    {IDC_KF_MODEL_REFERENCE_WINDOWS, kReference, text::kAgnAttrGenerateWindow, false},
    {IDC_KF_MODEL_MASTER_OWN_SETTINGS, kReference, text::kAgnAttrMasterOwnSettings, true},
};

// Each library edit and its browse button.
constexpr std::pair<int, int> kLibraryBrowsers[] = {
    {IDC_KF_MODEL_TEMPLATE_LIBRARY, IDC_KF_MODEL_BROWSE_TEMPLATE_LIBRARY},
    {IDC_KF_MODEL_APPLICATION_LIBRARY, IDC_KF_MODEL_BROWSE_APPLICATION_LIBRARY},
    {IDC_KF_MODEL_MENU_LIBRARY, IDC_KF_MODEL_BROWSE_MENU_LIBRARY},
    {IDC_KF_MODEL_WINDOW_LIBRARY, IDC_KF_MODEL_BROWSE_WINDOW_LIBRARY},
    {IDC_KF_MODEL_VIEWPANEL_LIBRARY, IDC_KF_MODEL_BROWSE_VIEWPANEL_LIBRARY},
};

class ModelAttrDialog : public Dialog {
public:
    ModelAttrDialog(ExaAttributeSet& set, PdmModel& model)
        : Dialog(IDD_KF_MODEL_ATTRIBUTES, IDH_KF_MODEL_ATTRIBUTES), set_(set), model_(model) {
        for (const TextField& field : kEdits) Bind(field.control, texts_[field.control], field.limit);
        for (const FlagField& field : kFlags) Bind(field.control, flags_[field.control]);
        Bind(IDC_KF_MODEL_ADDITIONAL_LIBRARIES, texts_[IDC_KF_MODEL_ADDITIONAL_LIBRARIES]);
        for (const auto& [edit, button] : kLibraryBrowsers) {
            OnClick(button, [this, edit] {
                const std::string before = texts_[edit];
                KfBrowseLibrary(Window(), texts_[edit]);
                if (edit == IDC_KF_MODEL_TEMPLATE_LIBRARY && texts_[edit] != before) BindTemplateChoices();
            });
        }
        OnChange(IDC_KF_MODEL_TEMPLATE_LIBRARY, [this] { templateLibraryEdited_ = true; });
        OnNotify(IDC_KF_MODEL_TEMPLATE_LIBRARY, EN_KILLFOCUS, [this] {
            if (std::exchange(templateLibraryEdited_, false)) BindTemplateChoices();
        });
        for (const TemplateField& choice : kTemplates)
            OnClick(choice.picker, [this, &choice] { PickTemplate(choice); });
        OnClick(IDC_KF_MODEL_ADD_LIBRARY, [this] { AddLibrary(); });
        OnClick(IDC_KF_MODEL_PROFILES_FILE, [this] { ChooseProfilesFile(); });
        OnClick(IDC_KF_MODEL_VALUES, [this] {
            if (ExaOpenValuesDialog(Window(), set_, &model_)) Fill();
        });
        OnClick(IDC_KF_MODEL_EDIT_VARIABLES, [this] {
            if (!PathsFit()) return;
            StoreAll();
            std::ignore = KfEditTemplateVariables(Window(), model_);
        });
        EnableWhen({IDC_KF_MODEL_EDIT_VARIABLES}, [] { return KfHasVariableEditor(); });
    }

private:
    void OnInit() override {
        tabs_.Attach(Window(), IDC_KF_MODEL_TABS, {kTabs});
        // Without the library access the template lists offer only what is stored; that is said once.
        libraryAccess_ = UlkLoadInterface();
        Fill();
        Item(IDC_KF_MODEL_APPLICATION_NAME).Focus();
    }

    void Reveal(int id) override {
        const bool onLibraries =
            std::ranges::any_of(kLibraryBrowsers, [id](const auto& pair) { return pair.first == id; });
        tabs_.Select(onLibraries ? PAGE_KF_MODEL_LIBRARIES : PAGE_KF_MODEL_APPLICATION);
    }

    std::string Read(const TextField& field) const {
        if (field.objectType == kModel) {
            return ExaGetValueText(set_, model_, field.name.wording, ExaExpand::Yes).value_or("");
        }
        return KfGetAttrDefault(set_, field.objectType, field.name.wording).value_or("");
    }

    void Store(const TextField& field, std::string_view text) {
        if (field.objectType == kModel) {
            std::ignore = ExaSetValueText(set_, model_, field.name.wording, text, ExaExpand::Yes);
        } else {
            std::ignore = KfSetAttrDefault(set_, field.objectType, field.name.wording, text);
        }
    }

    void Fill() {
        for (const TextField& field : kEdits) texts_[field.control] = Read(field);
        for (const FlagField& field : kFlags) {
            flags_[field.control] = KfGetAttrDefaultBool(set_, field.objectType, field.name.wording, field.fallback);
        }
        texts_[IDC_KF_MODEL_ADDITIONAL_LIBRARIES] =
            KfListForEdit(StrTruncate(AgnReadSetting(text::kAgnAdditionalLibrariesKey), kKfMaxListLength));
        for (const TemplateField& choice : kTemplates) texts_[choice.field.control] = Read(choice.field);
        texts_[kProfile.control] = Read(kProfile);
        BindTemplateChoices();
        BindProfileChoice();
        Refresh();
    }

    // The library typed in; left empty, the one the run takes from the settings.
    std::string TemplateLibrary() const {
        return AgnLibraryOrSetting(texts_.at(IDC_KF_MODEL_TEMPLATE_LIBRARY), AgnLibraryRole::Template);
    }

    // The templates of the template library, each list followed by "(None)".
    void BindTemplateChoices() {
        const std::string library = VarExpandText(TemplateLibrary());
        for (const TemplateField& choice : kTemplates) {
            KfTextChoices choices;
            if (libraryAccess_ && !library.empty()) {
                for (std::string& name : UlkListTemplates(library, choice.kind, false))
                    choices.emplace_back(name, name);
            }
            BindTextChoice(choice.field.control, choices, texts_[choice.field.control]);
        }
    }

    void BindProfileChoice() {
        KfTextChoices choices;
        for (std::string& name : KfReadProfileNames(ProfilesFile())) choices.emplace_back(name, name);
        BindTextChoice(kProfile.control, choices, texts_[kProfile.control]);
    }

    void BindTextChoice(int control, KfTextChoices& choices, std::string& stored) {
        choices.emplace_back(kNone, "");
        BindChoice(control, stored, KfWithStoredValue(std::move(choices), stored));
    }

    // From the template library; the one chosen is shown in the list.
    void PickTemplate(const TemplateField& choice) {
        std::string& stored = texts_[choice.field.control];
        const auto chosen = KfPickModelTemplate(Window(), TemplateLibrary(), stored, choice.kind);
        if (!chosen) return;
        stored = *chosen;
        BindTemplateChoices();
    }

    // The generator's setting stands in for a model that names no profiles file, and the model then keeps it.
    std::string ProfilesFile() {
        const std::string_view name = text::kAgnAttrProfileFile.wording;
        std::string file = ExaGetValueText(set_, model_, name, ExaExpand::Yes).value_or("");
        if (!file.empty()) return file;
        file = AgnReadSetting(text::kAgnProfileFileKey.wording);
        if (!file.empty() && ExaSetValueText(set_, model_, name, file, ExaExpand::Yes)) ExaSetModelModified(set_);
        return file;
    }

    void AddLibrary() {
        const auto chosen = FilChooseFile(Window(), text::kKfChooseLibrary, text::kKfLibraryFilter.wording);
        if (!chosen) return;
        std::string& shown = texts_[IDC_KF_MODEL_ADDITIONAL_LIBRARIES];
        shown = KfListForEdit(KfAppendListItem(KfListFromEdit(shown), *chosen));
    }

    // The file is the model's at once; Cancel keeps it.
    void ChooseProfilesFile() {
        const std::string_view name = text::kAgnAttrProfileFile.wording;
        const std::string current = ExaGetValueText(set_, model_, name, ExaExpand::Yes).value_or("");
        const auto chosen =
            FilChooseFile(Window(), text::kKfChooseProfilesFile, text::kKfProfilesFileFilter.wording, current);
        if (!chosen || !ExaSetValueText(set_, model_, name, *chosen, ExaExpand::Yes)) return;
        ExaSetModelModified(set_);
        texts_[IDC_KF_MODEL_PROFILE] = "";
        BindProfileChoice();
        const std::vector<std::string> names = KfReadProfileNames(*chosen);
        texts_[IDC_KF_MODEL_PROFILE] = names.empty() ? "" : names.front();
    }

    bool PathsFit() {
        for (const auto& [edit, button] : kLibraryBrowsers) {
            if (texts_[edit].size() > ExaValueText::kCapacity) tabs_.Select(PAGE_KF_MODEL_LIBRARIES);
            if (!KfLibraryPathFits(Item(edit), texts_[edit])) return false;
        }
        return true;
    }

    bool OnOk() override {
        if (!PathsFit()) return false;
        StoreAll();
        return true;
    }

    // Every page.
    void StoreAll() {
        for (const TextField& field : kEdits) Store(field, texts_[field.control]);
        for (const TemplateField& choice : kTemplates) Store(choice.field, texts_[choice.field.control]);
        Store(kProfile, texts_[kProfile.control]);
        for (const FlagField& field : kFlags) {
            std::ignore = KfSetAttrDefaultBool(set_, field.objectType, field.name.wording, flags_[field.control]);
        }
        AgnWriteSetting(text::kAgnAdditionalLibrariesKey, KfListFromEdit(texts_[IDC_KF_MODEL_ADDITIONAL_LIBRARIES]));
        ExaSetModelModified(set_);
    }

    ExaAttributeSet& set_;
    PdmModel& model_;
    TabPages tabs_;
    std::map<int, std::string> texts_;  // By control; the entries never move.
    std::map<int, bool> flags_;
    bool libraryAccess_ = false;
    bool templateLibraryEdited_ = false;  // Since its templates were last listed.
};

}  // namespace

bool KfOpenModelAttrDialog(HWND owner, PdmModel& model) {
    PdmModel& root = PdmRoot(model);
    ExaAttributeSet* set = root.attributes.get();
    return set && ModelAttrDialog(*set, root).Run(owner);
}

}  // namespace qv
