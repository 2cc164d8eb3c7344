// Dialog 1002: the generator's settings of a model on four pages, the application, the menus, the objects to generate
// and the libraries. Almost everything is an attribute of the model; the objects to generate are the generation
// model's selection, which this dialog alone stores.
#include "windows/appgen/options_dialog.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/context.h"
#include "engine/appgen/texts.h"
#include "engine/core/files.h"
#include "engine/core/paths.h"
#include "engine/core/variables.h"
#include "engine/devtool/attribute_defaults.h"
#include "engine/devtool/attributes.h"
#include "engine/devtool/library.h"
#include "engine/exattr/attribute_set.h"
#include "engine/pdm/file.h"
#include "engine/pdm/model.h"
#include "engine/pdm/objects.h"
#include "engine/pdm/texts.h"
#include "windows/appgen/generator_ids.h"
#include "windows/appgen/generator_texts.h"
#include "windows/appgen/window_items.h"
#include "windows/devtool/attribute_fields.h"
#include "windows/devtool/attribute_texts.h"
#include "windows/devtool/template_pickers.h"
#include "windows/diagram/select_objects.h"
#include "windows/shell/choosers.h"
#include "windows/shell/dialog.h"
#include "windows/shell/help.h"
#include "windows/shell/list_controls.h"
#include "windows/shell/tab_control.h"

namespace qv {
namespace {

// Indexed by page number minus one, so the order follows Page: help for page 3 is entry 2.
constexpr int kHelpPages[] = {IDH_AGN_OPTIONS, IDH_AGN_OPTIONS + 1, IDH_AGN_OPTIONS + 2, IDH_AGN_OPTIONS + 3};
constexpr int32_t kModel = PdmModel::kClass.id;
constexpr int32_t kTable = PdmTable::kClass.id;
constexpr int32_t kView = PdmView::kClass.id;
constexpr int32_t kReference = PdmReference::kClass.id;
constexpr std::size_t kNameLength = 40;
constexpr std::size_t kComparisonFileLength = 30;
constexpr std::string_view kNone = "(None)";
constexpr std::string_view kComparisonExtension = "pdm";
constexpr std::string_view kArchiveExtensionShown = "apm";

// The numbers start at 1 because PageOf gets them by dividing a control's id by 100. A control 215
// is on page 2, so a new control needs an id in the hundred of its page.
enum Page { kApplicationPage = 1, kMenusPage, kSelectionPage, kLibrariesPage };

// Numbered: the pages' own labels take the letters.
constexpr TabItem kTabs[] = {{"&1 Application", kApplicationPage},
                             {"&2 Menus", kMenusPage},
                             {"&3 Objects", kSelectionPage},
                             {"&4 Libraries", kLibrariesPage}};

// Expanded texts go through VarExpandText when read. OnOk stores the text as it is in the field,
// so after OK the model holds the expanded wording.
enum class Shown { AsStored, Expanded };

// A text of the model itself, or the default of an attribute of tables, views or references.
struct TextField {
    // Also the key of the field's text in texts_.
    int control;
    int32_t objectType;
    Text name;
    Shown shown = Shown::AsStored;
    // The longest text the field accepts, in characters; without a value of its own a field may
    // fill a whole attribute value.
    std::size_t limit = ExaValueText::kCapacity;
};

// In the order of the standard libraries of the run.
constexpr TextField kLibraries[] = {
    {IDC_AGN_OPTIONS_TEMPLATE_LIBRARY, kModel, text::kAgnAttrTemplateLibrary},
    {IDC_AGN_OPTIONS_APPLICATION_LIBRARY, kModel, text::kAgnAttrApplicationLibrary},
    {IDC_AGN_OPTIONS_MENU_LIBRARY, kModel, text::kAgnAttrMenuLibrary},
    {IDC_AGN_OPTIONS_WINDOW_LIBRARY, kModel, text::kAgnAttrWindowLibrary},
    {IDC_AGN_OPTIONS_VIEWPANEL_LIBRARY, kModel, text::kAgnAttrViewPanelLibrary},
};

// The position of the window items takes two characters at most. The names stop at kNameLength,
// while the title may use the full capacity.
constexpr TextField kTexts[] = {
    {IDC_AGN_OPTIONS_APPLICATION, kModel, text::kAgnAttrApplicationName, Shown::Expanded, kNameLength},
    {IDC_AGN_OPTIONS_APPLICATION_TITLE, kModel, text::kAgnAttrApplicationTitle, Shown::Expanded},
    {IDC_AGN_OPTIONS_MAIN_WINDOW, kModel, text::kAgnAttrMainWindowName, Shown::Expanded, kNameLength},
    {IDC_AGN_OPTIONS_FIRST_MENU, kModel, text::kAgnAttrFirstMenuName, Shown::Expanded, kNameLength},
    {IDC_AGN_OPTIONS_SECOND_MENU, kModel, text::kAgnAttrSecondMenuName, Shown::Expanded, kNameLength},
    {IDC_AGN_OPTIONS_WINDOW_ITEMS_POSITION, kModel, text::kAgnAttrWindowItemsPosition, Shown::AsStored, 2},
};

// The lists of templates and their choosers, with the kind of entry each lists.
struct TemplateField {
    // Its control is a list whose choices depend on the template library, so Fill binds it through
    // BindTemplateChoice and not the constructor.
    TextField field;
    int chooser;
    AgnTemplateKind kind;
};

// In the order of the run's standard templates.
constexpr TemplateField kTemplates[] = {
    {{IDC_AGN_OPTIONS_APPLICATION_TEMPLATE, kModel, text::kAgnAttrApplicationTemplate},
     IDC_AGN_OPTIONS_PICK_APPLICATION_TEMPLATE,
     AgnTemplateKind::Application},
    {{IDC_AGN_OPTIONS_FIRST_MENU_TEMPLATE, kModel, text::kAgnAttrFirstMenuTemplate},
     IDC_AGN_OPTIONS_PICK_FIRST_MENU_TEMPLATE,
     AgnTemplateKind::Menu},
    {{IDC_AGN_OPTIONS_SECOND_MENU_TEMPLATE, kModel, text::kAgnAttrSecondMenuTemplate},
     IDC_AGN_OPTIONS_PICK_SECOND_MENU_TEMPLATE,
     AgnTemplateKind::Menu},
    {{IDC_AGN_OPTIONS_MAIN_WINDOW_TEMPLATE, kModel, text::kAgnAttrMainWindowTemplate},
     IDC_AGN_OPTIONS_PICK_MAIN_WINDOW_TEMPLATE,
     AgnTemplateKind::Window},
    {{IDC_AGN_OPTIONS_TABLE_TEMPLATE, kTable, text::kAgnAttrWindowTemplate},
     IDC_AGN_OPTIONS_PICK_TABLE_TEMPLATE,
     AgnTemplateKind::Window},
    {{IDC_AGN_OPTIONS_VIEW_TEMPLATE, kView, text::kAgnAttrWindowTemplate},
     IDC_AGN_OPTIONS_PICK_VIEW_TEMPLATE,
     AgnTemplateKind::Window},
    {{IDC_AGN_OPTIONS_REFERENCE_TEMPLATE, kReference, text::kAgnAttrWindowTemplate},
     IDC_AGN_OPTIONS_PICK_REFERENCE_TEMPLATE,
     AgnTemplateKind::Window},
};

// Apart from the tables above because its choices come from the profiles file, not from a library.
constexpr TextField kProfile{IDC_AGN_OPTIONS_PROFILE, kModel, text::kAgnAttrDatabaseProfile};

// The entries of a library that an editable list offers: the library's edit, the list and the kind.
struct EntryList {
    // Works as a filter: ListEntriesOf refills the rows whose library matches, so one library can
    // feed several lists.
    int library;
    int list;
    AgnTemplateKind kind;
};

// Only the application and the menu library occur here. The constructor and Fill name the same
// two, so a row with a third library needs a change there too.
constexpr EntryList kEntryLists[] = {
    {IDC_AGN_OPTIONS_APPLICATION_LIBRARY, IDC_AGN_OPTIONS_APPLICATION, AgnTemplateKind::Application},
    {IDC_AGN_OPTIONS_APPLICATION_LIBRARY, IDC_AGN_OPTIONS_MAIN_WINDOW, AgnTemplateKind::Window},
    {IDC_AGN_OPTIONS_MENU_LIBRARY, IDC_AGN_OPTIONS_FIRST_MENU, AgnTemplateKind::Menu},
    {IDC_AGN_OPTIONS_MENU_LIBRARY, IDC_AGN_OPTIONS_SECOND_MENU, AgnTemplateKind::Menu},
};

constexpr std::pair<int, int> kLibraryBrowsers[] = {
    {IDC_AGN_OPTIONS_APPLICATION_LIBRARY, IDC_AGN_OPTIONS_BROWSE_APPLICATION_LIBRARY},
    {IDC_AGN_OPTIONS_MENU_LIBRARY, IDC_AGN_OPTIONS_BROWSE_MENU_LIBRARY},
    {IDC_AGN_OPTIONS_TEMPLATE_LIBRARY, IDC_AGN_OPTIONS_BROWSE_TEMPLATE_LIBRARY},
    {IDC_AGN_OPTIONS_WINDOW_LIBRARY, IDC_AGN_OPTIONS_BROWSE_WINDOW_LIBRARY},
    {IDC_AGN_OPTIONS_VIEWPANEL_LIBRARY, IDC_AGN_OPTIONS_BROWSE_VIEWPANEL_LIBRARY},
};

// Integer division drops the position within the page: 304 gives 3. An id below 100 gives 0, which
// callers clamp where they need a real page.
int PageOf(int control) {
    return control / 100;
}

// A name typed without extension is a model file.
UINT_PTR CALLBACK ComparisonFileHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // The name is completed before the message goes on to FilChooserHookProc, so the chooser
    // already finds the full name in the field.
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        const DlgItem field(dialog, edt1);
        const std::string name = field.GetText();
        // With "old" the field becomes "old.pdm"; a name that ends in a dot gets the letters
        // alone, without a second dot. An empty name, one with an extension and an existing
        // directory stay as typed.
        if (!name.empty() && !FilHasExtension(name) && !FilDirectoryExists(name))
            field.SetText(StrCat(name, name.ends_with('.') ? "" : ".", kComparisonExtension));
    }
    return FilChooserHookProc(dialog, message, wParam, lParam);
}

// The controls are bound to members, and OnOk writes these to the model, the context and the
// settings. Cancel therefore drops the edits, with one exception: ChooseProfilesFile writes its
// attribute at once.
class OptionsDialog : public Dialog {
public:
    // Dereferences the model and its attributes without a test; AgnRunOptionsDialog tests both
    // first. As set_ is initialized from model_, model_ has to stay declared before it.
    explicit OptionsDialog(AgnContext& context)
        : Dialog(IDD_AGN_OPTIONS),
          context_(context),
          model_(*context.model),
          set_(*model_.attributes),
          selection_(context.generation.selection) {
        // The index operator creates the entry that the control is bound to. Library paths get no
        // limit here, so PathsFit checks their length at OK.
        for (const TextField& field : kLibraries) Bind(field.control, texts_[field.control]);
        for (const TextField& field : kTexts) Bind(field.control, texts_[field.control], field.limit);
        BindRadio(menuMode_, {{IDC_AGN_OPTIONS_MENU_NONE, AgnMenuMode::None},
                              {IDC_AGN_OPTIONS_MENU_GENERATE, AgnMenuMode::FromTemplates},
                              {IDC_AGN_OPTIONS_MENU_INSERT, AgnMenuMode::FromLibrary}});
        BindSelection();
        for (const auto& [edit, button] : kLibraryBrowsers) {
            OnClick(button, [this, edit] {
                // The text before browsing tells whether a new library was chosen; if it is the
                // same, the entries are not read again.
                const std::string before = texts_[edit];
                KfBrowseLibrary(Window(), texts_[edit]);
                if (texts_[edit] != before) ListEntriesOf(edit);
            });
        }
        for (const int library : {IDC_AGN_OPTIONS_APPLICATION_LIBRARY, IDC_AGN_OPTIONS_MENU_LIBRARY}) {
            // Waits until the field loses the focus, so a half-typed path is not looked up at each
            // key. The comparison with listed_ spares a second reading when the path is unchanged.
            OnNotify(library, EN_KILLFOCUS, [this, library] {
                if (texts_[library] != listed_[library]) ListEntriesOf(library);
            });
        }
        OnClick(IDC_AGN_OPTIONS_PROFILES_FILE, [this] { ChooseProfilesFile(); });
        // The handler may keep a reference to the row because kTemplates lives as long as the
        // program.
        for (const TemplateField& choice : kTemplates)
            OnClick(choice.chooser, [this, &choice] { PickTemplate(choice); });
    }

private:
    void OnInit() override {
        // Comes before Fill, since Fill expands texts and needs the context's variables in place.
        AgnSetContextVariables(context_);
        Fill();
        tabs_.Attach(Window(), IDC_AGN_OPTIONS_TABS, {kTabs});
        // PickObjects' button depends on the current page, so its state is worked out again on
        // each change of page.
        tabs_.changed = [this](int) { Refresh(); };
        Item(IDC_AGN_OPTIONS_APPLICATION).Focus();
    }

    std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM) override {
        // Sent to the dialog itself, this message carries a page number from 1, not the zero-based
        // index that a tab control expects.
        if (message == TCM_SETCURSEL) {
            tabs_.Select(static_cast<int>(wParam));
            return TRUE;
        }
        if (message == WM_HELP || (message == WM_COMMAND && LOWORD(wParam) == IDC_HELP_BUTTON)) {
            // Without the clamp, a page number of 0 would read before the start of kHelpPages.
            const int page = std::clamp(tabs_.Page(), 1, 4);
            AppShowHelpContext(Window(), kHelpPages[page - 1]);
            return TRUE;
        }
        return std::nullopt;
    }

    // Brings up the page that holds a control. The clamp sends ids outside the four hundreds to
    // the nearest page: IDOK is 1, gives 0 and ends on page 1.
    void Reveal(int id) override { tabs_.Select(std::clamp(PageOf(id), 1, 4)); }

    // A missing attribute reads as empty text. For tables, views and references it takes the
    // default of the object type, and Shown has no effect there.
    std::string Read(const TextField& field) const {
        if (field.objectType != kModel)
            return KfGetAttrDefault(set_, field.objectType, field.name.wording).value_or("");
        std::string text = ExaGetValueText(set_, model_, field.name.wording, ExaExpand::Yes).value_or("");
        return field.shown == Shown::Expanded ? VarExpandText(text) : text;
    }

    // The counterpart of Read, with the same split between the model's own value and an object
    // type's default. Results are ignored, so a value that is refused does not keep OnOk from
    // storing the rest.
    void Store(const TextField& field, std::string_view text) {
        if (field.objectType == kModel) {
            std::ignore = ExaSetValueText(set_, model_, field.name.wording, text, ExaExpand::Yes);
        } else {
            std::ignore = KfSetAttrDefault(set_, field.objectType, field.name.wording, text);
        }
    }

    // The texts are read first because the steps after them use them: BindTemplateChoice needs the
    // template library and the stored name, and ListEntriesOf the library paths.
    void Fill() {
        for (const TextField& field : kLibraries) texts_[field.control] = Read(field);
        for (const TextField& field : kTexts) texts_[field.control] = Read(field);
        for (const TemplateField& choice : kTemplates) texts_[choice.field.control] = Read(choice.field);
        texts_[kProfile.control] = Read(kProfile);
        // A model without the attribute gets the mode whose value is 0.
        menuMode_ = static_cast<AgnMenuMode>(KfGetAttrInt(set_, model_, text::kAgnAttrMenuMode.wording, 0));
        for (const TemplateField& choice : kTemplates) BindTemplateChoice(choice);
        BindProfileChoice();
        for (const int library : {IDC_AGN_OPTIONS_APPLICATION_LIBRARY, IDC_AGN_OPTIONS_MENU_LIBRARY})
            ListEntriesOf(library);
    }

    // Without the library interface, the lists hold only what is stored.
    void BindTemplateChoice(const TemplateField& choice) {
        KfTextChoices choices;
        // Version 0 means that the library interface is absent, so no templates are asked for.
        if (UlkGetVersion() != 0) {
            const std::string library = LibraryOf(IDC_AGN_OPTIONS_TEMPLATE_LIBRARY);
            for (std::string& name : UlkListTemplates(library, static_cast<int32_t>(choice.kind), false))
                choices.emplace_back(name, name);
        }
        // The entry shown as "(None)" stands for empty text, which OnOk stores and SaveSettings
        // takes as nothing chosen.
        choices.emplace_back(kNone, "");
        // A reference into texts_, so the binding outlives this call and picking from the list
        // changes the text that OnOk stores.
        std::string& stored = texts_[choice.field.control];
        BindChoice(choice.field.control, stored, KfWithStoredValue(std::move(choices), stored));
    }

    // From the template library; the one chosen is shown in the list.
    void PickTemplate(const TemplateField& choice) {
        std::string& stored = texts_[choice.field.control];
        const auto chosen = KfPickModelTemplate(Window(), LibraryOf(IDC_AGN_OPTIONS_TEMPLATE_LIBRARY), stored,
                                                static_cast<int32_t>(choice.kind));
        if (!chosen) return;
        // Set before the list is bound again, because BindTemplateChoice builds the choices around
        // the stored name. A cancelled chooser has returned by now and changes nothing.
        stored = *chosen;
        BindTemplateChoice(choice);
    }

    // Reads the profiles file anew at each call, so ChooseProfilesFile calls it again once the
    // model names another file.
    void BindProfileChoice() {
        KfTextChoices choices;
        for (std::string& name : KfReadProfileNames(ProfilesFile())) choices.emplace_back(name, name);
        choices.emplace_back(kNone, "");
        std::string& stored = texts_[kProfile.control];
        BindChoice(kProfile.control, stored, KfWithStoredValue(std::move(choices), stored));
    }

    // The generator's setting stands in for a model that names no profiles file.
    std::string ProfilesFile() const {
        const std::string file =
            ExaGetValueText(set_, model_, text::kAgnAttrProfileFile.wording, ExaExpand::Yes).value_or("");
        return file.empty() ? context_.settings.profileFile : file;
    }

    // An empty field stands for the library that the run takes from the settings, as a path too long for the
    // model's attribute does.
    std::string LibraryOf(int control) const {
        const std::string& typed = texts_.at(control);
        if (!typed.empty()) return typed;
        // The row's place in kLibraries is the library's index in the context: the menu library is
        // the third row, so it asks for index 2. The control must be one of that table; where the
        // context has no path, the result is empty.
        const auto field = std::ranges::find(kLibraries, control, &TextField::control);
        const std::string* path = context_.libraries.Get(static_cast<std::size_t>(field - std::begin(kLibraries)));
        return path ? *path : typed;
    }

    // The editable lists of the library's entries keep what is typed.
    void ListEntriesOf(int library) {
        // Noted before the lists are filled, so leaving the field again with the same path does
        // not repeat the work. A library that feeds no list is noted too.
        listed_[library] = texts_[library];
        for (const EntryList& list : kEntryLists) {
            if (list.library != library) continue;
            // This message clears the edit part of the combo box as well as its list. What was
            // typed is still in texts_, and the Refresh at the end shows it again.
            Item(list.list).Send(CB_RESETCONTENT);
            if (UlkGetVersion() != 0) {
                // The path may contain variables, so it is expanded before the library is opened
                // for its entries.
                for (const std::string& name :
                     UlkListEntries(VarExpandText(LibraryOf(library)), static_cast<int32_t>(list.kind)))
                    LbxComboAddString(Window(), list.list, name);
            }
        }
        Refresh();
    }

    void ChooseProfilesFile() {
        const std::string_view name = text::kAgnAttrProfileFile.wording;
        const auto chosen =
            FilChooseFile(Window(), text::kKfChooseProfilesFile, text::kKfProfilesFileFilter.wording, ProfilesFile());
        // The file is written to the model here, not in OnOk, as ProfilesFile reads it back from
        // there when the list is bound. If the chooser is cancelled or the value is refused, the
        // profile and its list stay as they were.
        if (!chosen || !ExaSetValueText(set_, model_, name, *chosen, ExaExpand::Yes)) return;
        // The attribute has changed already, so the model is marked even if the dialog is then
        // cancelled.
        ExaSetModelModified(set_);
        const std::vector<std::string> names = KfReadProfileNames(*chosen);
        // The former profile belonged to the other file, so the first name of the new one replaces
        // it; a file without names leaves "(None)".
        texts_[kProfile.control] = names.empty() ? "" : names.front();
        BindProfileChoice();
    }

    // ---- The objects to generate.

    void BindSelection() {
        BindRadio(selection_.mode, {{IDC_AGN_OPTIONS_SELECT_ALL, AgnSelectionMode::All},
                                    {IDC_AGN_OPTIONS_SELECT_SUB_MODEL, AgnSelectionMode::SubModel},
                                    {IDC_AGN_OPTIONS_SELECT_CHANGED, AgnSelectionMode::Changed},
                                    {IDC_AGN_OPTIONS_SELECT_MARKED, AgnSelectionMode::Marked}});
        // The order is that of the flags in selection_.include: tables 0, views 1, references 2.
        const std::array includes = {IDC_AGN_OPTIONS_INCLUDE_TABLES, IDC_AGN_OPTIONS_INCLUDE_VIEWS,
                                     IDC_AGN_OPTIONS_INCLUDE_REFERENCES};
        for (std::size_t i = 0; i < includes.size(); ++i) {
            // The index is captured by value, since the handlers run long after the loop has
            // ended.
            BindCheck(
                includes[i], [this, i] { return selection_.include[i]; },
                [this, i](bool on) { selection_.include[i] = on; });
        }
        std::vector<std::pair<std::string, MdlModel*>> subModels;
        for (MdlModel& subModel : MdlSubModels(model_)) subModels.emplace_back(subModel.Name(), &subModel);
        subModel_ = selection_.subModel.Get();
        // If the selection names no sub-model, the list starts on the first one. The mode stays as
        // it is, and a model without sub-models leaves the pointer null.
        if (!subModel_ && !subModels.empty()) subModel_ = subModels.front().second;
        BindChoice(IDC_AGN_OPTIONS_SUB_MODEL, subModel_, std::move(subModels));
        OnChange(IDC_AGN_OPTIONS_SUB_MODEL, [this] { selection_.mode = AgnSelectionMode::SubModel; });
        Bind(IDC_AGN_OPTIONS_COMPARISON_FILE, selection_.comparisonFile);
        OnNotify(IDC_AGN_OPTIONS_COMPARISON_FILE, EN_KILLFOCUS, [this] {
            // Just passing through the field must not change the mode, so the text is compared
            // with the one last seen.
            if (selection_.comparisonFile != comparisonShown_) selection_.mode = AgnSelectionMode::Changed;
            comparisonShown_ = selection_.comparisonFile;
        });
        // Starts with the stored file; otherwise the first loss of focus would count as a change
        // and switch the mode.
        comparisonShown_ = selection_.comparisonFile;
        OnClick(IDC_AGN_OPTIONS_BROWSE_COMPARISON, [this] { BrowseComparisonFile(); });
        OnClick(IDC_AGN_OPTIONS_PICK_OBJECTS, [this] { PickObjects(); });
        EnableWhen({IDC_AGN_OPTIONS_PICK_OBJECTS}, [this] { return tabs_.Page() == kSelectionPage; });
    }

    // The comparison file is an archive or a model of this program; the one proposed is the model's archive.
    void BrowseComparisonFile() {
        FilRestoreDirectory(kPdmPathKey);
        const auto chosen = FilChooseFile(Window(), text::kPdmChooseArchive, kArchiveFilter, ProposedComparisonFile(),
                                          {.hook = ComparisonFileHook});
        if (!chosen) return;
        // Both are set together, so the field's next loss of focus finds no difference.
        selection_.comparisonFile = comparisonShown_ = *chosen;
        selection_.mode = AgnSelectionMode::Changed;
    }

    // Takes the archive's path with its extension replaced, so "orders.xyz" would be proposed as
    // "orders.apm". An empty path is returned as it is, since there is no name to put an extension
    // on.
    std::string ProposedComparisonFile() const {
        const std::string archive = PdmDefaultArchivePath(model_);
        return archive.empty() ? archive : FilReplaceExtension(archive, kArchiveExtensionShown);
    }

    void PickObjects() {
        // Opens with the objects marked so far. Cancel leaves both them and the mode alone.
        const auto chosen = ObjSelectObjects(Window(), {.title = text::kAgnSelectObjectsTitle,
                                                        .classes = AgnWindowClasses(),
                                                        .source = AgnWindowObjects(model_),
                                                        .selection = selection_.marked});
        if (!chosen) return;
        selection_.marked = *chosen;
        selection_.mode = AgnSelectionMode::Marked;
    }

    // ---- OK

    bool PathsFit() {
        for (const TextField& field : kLibraries) {
            // The page is changed first, so the field that is passed on for the check is in view.
            // A path of exactly kCapacity characters still fits and causes no change of page.
            if (texts_[field.control].size() > ExaValueText::kCapacity) tabs_.Select(PageOf(field.control));
            // Stops at the first path that does not fit, which keeps the user on that one field.
            if (!KfLibraryPathFits(Item(field.control), texts_[field.control])) return false;
        }
        return true;
    }

    bool OnOk() override {
        // Checked before anything is stored, so a path that is too long leaves the model untouched
        // and the dialog open.
        if (!PathsFit()) return false;
        for (const TextField& field : kLibraries) Store(field, texts_[field.control]);
        for (const TextField& field : kTexts) Store(field, texts_[field.control]);
        for (const TemplateField& choice : kTemplates) Store(choice.field, texts_[choice.field.control]);
        Store(kProfile, texts_[kProfile.control]);
        std::ignore = KfSetAttrInt(set_, model_, text::kAgnAttrMenuMode.wording, static_cast<int32_t>(menuMode_));
        // Texts that are expanded later through this variable get the name just entered, not the
        // one set when the dialog opened.
        VarSet(text::kAgnFirstMenu.wording, texts_[IDC_AGN_OPTIONS_FIRST_MENU]);
        // The list is bound to a plain pointer, so the choice has to go into selection_ before the
        // two lines below pass it on.
        selection_.subModel = subModel_;
        context_.generation.selection = selection_;
        AgnSaveSelection(selection_, model_);
        ExaSetModelModified(set_);
        // Last, because it stores the texts that have passed the checks and been given to the
        // model above.
        SaveSettings();
        return true;
    }

    // The settings keep what was just stored, for the models that name nothing; a field left empty keeps what the
    // run took, which the next run takes again.
    void SaveSettings() const {
        // A copy: just the profile name is replaced, and the context keeps its record until the
        // caller prepares it again.
        AgnApplicationRecord application = context_.application;
        if (const std::string& profile = texts_.at(kProfile.control); !profile.empty())
            application.profileName = profile;
        AgnSaveApplicationSettings(application, model_);
        std::vector<AgnTemplate> templates;
        // Pairs rows by position, so kTemplates must keep the order of context_.templates: index 4
        // is the window template of tables in both. The shorter of the two sets the end.
        for (std::size_t index = 0; index < std::size(kTemplates) && index < context_.templates.size(); ++index) {
            const std::string& stored = texts_.at(kTemplates[index].field.control);
            templates.push_back(
                AgnInitTemplate(kTemplates[index].kind, stored.empty() ? context_.templates[index].name : stored));
        }
        AgnSaveTemplateNames(templates);
        std::array<std::string, kAgnStandardLibraries> libraries;
        // LibraryOf puts the run's library in place of an empty field. kLibraries is indexed
        // without a test, so it needs at least kAgnStandardLibraries rows.
        for (std::size_t index = 0; index < libraries.size(); ++index)
            libraries[index] = LibraryOf(kLibraries[index].control);
        AgnSaveStandardLibraries(libraries);
    }

    AgnContext& context_;
    PdmModel& model_;
    ExaAttributeSet& set_;
    // A working copy; OnOk hands it back to the context, so Cancel leaves the context's selection
    // as it was.
    AgnSelection selection_;
    // What the list of sub-models is bound to. It reaches selection_ only in OnOk, and is null if
    // the model has none.
    MdlModel* subModel_ = nullptr;
    // The comparison file last seen in the field, against which an edit is recognized.
    std::string comparisonShown_;
    AgnMenuMode menuMode_ = AgnMenuMode::None;
    TabPages tabs_;
    std::map<int, std::string> texts_;   // By control; the entries never move.
    std::map<int, std::string> listed_;  // The library whose entries a list shows.
};

}  // namespace

// The tests run from left to right and come before the constructor, which dereferences both
// pointers. Without a model or its attributes the result is false and no dialog appears.
bool AgnRunOptionsDialog(HWND owner, AgnContext& context) {
    return context.model && context.model->attributes && OptionsDialog(context).Run(owner);
}

}  // namespace qv
