/*
 * Edits an object's generator settings through tables of fields, so that binding, filling and
 * storing are loops over the same rows. The constructor ties flags and texts to map entries keyed
 * by control id, Fill reads the object's values into those entries and binds the choices, and
 * Store writes the entries back. A library path has a second control, a combo of the library's
 * entries, which ListEntries rebuilds when the path has changed. Store does not test the length of
 * the paths, so PathsFit has to be asked before it.
 */
#include "windows/devtool/generation_page.h"

#include <algorithm>

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/libraries.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/devtool/attributes.h"
#include "engine/devtool/library.h"
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/devtool/attribute_texts.h"
#include "windows/devtool/template_pickers.h"
#include "windows/shell/list_controls.h"

namespace qv {
namespace {

constexpr std::string_view kNone = "(None)";

// The control id of a row is also its key in the maps of values, and the kind decides which map
// holds the value and how the control is bound. Rows without a limit take the capacity of an
// attribute value.
constexpr KfField kWindowFields[] = {
    {IDC_KF_GEN_WINDOW, text::kAgnAttrGenerateWindow, KfFieldKind::Flag},
    {IDC_KF_GEN_WINDOW_NAME, text::kAgnAttrWindowName, KfFieldKind::Text, kKfEntryNameLength},
    {IDC_KF_GEN_WINDOW_TEMPLATE, text::kAgnAttrWindowTemplate, KfFieldKind::Template},
    {IDC_KF_GEN_WINDOW_LIBRARY, text::kAgnAttrObjectWindowLibrary, KfFieldKind::Text, kKfLibraryPathLength},
    {IDC_KF_GEN_WINDOW_TITLE, text::kAgnAttrWindowTitle},
    {IDC_KF_GEN_MENU_ITEM, text::kAgnAttrMenuItemText},
};
// The third id names the combo that lists the library's entries; it is the name field above, so
// the two tables must agree on it.
constexpr KfLibraryField kWindowLibrary[] = {
    {IDC_KF_GEN_WINDOW_LIBRARY, IDC_KF_GEN_BROWSE_WINDOW_LIBRARY, IDC_KF_GEN_WINDOW_NAME, kKfWindowEntries}};

constexpr KfField kViewPanelFields[] = {
    {IDC_KF_GEN_VIEWPANEL, text::kAgnAttrViewPanelName, KfFieldKind::Text, kKfEntryNameLength},
    {IDC_KF_GEN_STYLE, text::kAgnAttrViewPanelStyle, KfFieldKind::Style},
    {IDC_KF_GEN_KEEP, text::kAgnAttrViewPanelKeep, KfFieldKind::Flag},
    {IDC_KF_GEN_VIEWPANEL_LIBRARY, text::kAgnAttrObjectViewPanelLibrary, KfFieldKind::Text, kKfLibraryPathLength},
};
constexpr KfLibraryField kViewPanelLibrary[] = {
    {IDC_KF_GEN_VIEWPANEL_LIBRARY, IDC_KF_GEN_BROWSE_VIEWPANEL_LIBRARY, IDC_KF_GEN_VIEWPANEL, kKfViewPanelEntries}};

// Values of these two kinds are kept in flags_, those of the other kinds in texts_.
bool IsFlag(const KfField& field) {
    return field.kind == KfFieldKind::Flag || field.kind == KfFieldKind::FlagOn;
}

// The presentation styles of ViewPanels that the generator's settings offer.
KfTextChoices FormChoices() {
    KfTextChoices choices;
    const std::string words = AgnReadSetting(text::kKfFormListKey.wording);
    for (std::string_view word : StrSplit(words.empty() ? std::string_view("Form") : words, " ,;")) {
        // Neighbouring separators can leave an empty word, which must not become a choice.
        if (!word.empty()) choices.emplace_back(word, word);
    }
    return choices;
}

// The one the run takes, also when only the settings name it.
std::string TemplateLibrary(const ExaAttributeSet& set, const PdmModel& model) {
    return AgnLibraryOrSetting(
        ExaGetValueText(set, model, text::kAgnAttrTemplateLibrary.wording, ExaExpand::Yes).value_or(""),
        AgnLibraryRole::Template);
}

// The model's window templates, when the library access is there.
KfTextChoices TemplateChoices(const ExaAttributeSet& set, const PdmModel& model, bool libraryAccess) {
    KfTextChoices choices;
    if (libraryAccess) {
        const std::string library = TemplateLibrary(set, model);
        if (!library.empty()) {
            // The library may be written with variables, so it is expanded before it is opened.
            for (std::string& name : UlkListTemplates(VarExpandText(library), kKfWindowEntries, false)) {
                choices.emplace_back(name, name);
            }
        }
    }
    // Choosing this line stores an empty text. It is added even when no library could be listed,
    // so the combo is never without a line.
    choices.emplace_back(kNone, "");
    return choices;
}

}  // namespace

const KfFieldGroup kKfWindowFields{kWindowFields, kWindowLibrary};
const KfFieldGroup kKfViewPanelFields{kViewPanelFields, kViewPanelLibrary};

// Style and template fields are not bound here, because their choices depend on the stored value;
// Fill binds them. The handlers keep `this` and the controls keep references into the maps, so the
// object has to stay where it is while the dialog uses it. The groups are a span, whose array the
// caller must keep alive as well.
KfAttributeFields::KfAttributeFields(Dialog& dialog, ExaAttributeSet& set, PdmModel& model,
                                     std::span<const KfFieldGroup> groups)
    : dialog_(dialog), set_(set), model_(model), groups_(groups) {
    for (const KfFieldGroup& group : groups_) {
        for (const KfField& field : group.fields) {
            if (IsFlag(field)) {
                dialog_.Bind(field.control, flags_[field.control]);
            } else if (field.kind == KfFieldKind::Text) {
                dialog_.Bind(field.control, texts_[field.control], field.limit);
            }
        }
        for (const KfLibraryField& library : group.libraries) {
            dialog_.OnChange(library.edit, [this, edit = library.edit] { edited_[edit] = true; });
            // The exchange clears the mark while testing it, so leaving the edit without typing
            // does not open the library again.
            dialog_.OnNotify(library.edit, EN_KILLFOCUS, [this, library] {
                if (std::exchange(edited_[library.edit], false)) ListEntries(library);
            });
            dialog_.OnClick(library.browse, [this, library] {
                std::string& path = texts_[library.edit];
                const std::string before = path;
                KfBrowseLibrary(dialog_.Window(), path);
                // A path that browsing left as it was keeps the list that is already there.
                if (path == before) return;
                dialog_.Refresh();
                ListEntries(library);
            });
        }
    }
}

// No object and no stored value both read as an empty text.
std::string KfAttributeFields::Read(const ObjHeader* object, const KfField& field) const {
    return object ? ExaGetValueText(set_, *object, field.name.wording, ExaExpand::Yes).value_or("") : std::string();
}

void KfAttributeFields::Fill(const ObjHeader* object) {
    // Object library paths may be written as %WindowLibrary% or %ViewPanelLibrary%.
    for (const auto& [variable, name] : {std::pair{"WindowLibrary", text::kAgnAttrWindowLibrary},
                                         std::pair{"ViewPanelLibrary", text::kAgnAttrViewPanelLibrary}}) {
        // The variables must be set before the lists are filled below, because ListEntries expands
        // the paths with them. A missing value sets an empty text, so that nothing remains from a
        // model shown earlier.
        VarSet(variable, ExaGetValueText(set_, model_, name.wording, ExaExpand::Yes).value_or(""));
    }
    for (const KfFieldGroup& group : groups_) {
        for (const KfField& field : group.fields) {
            if (IsFlag(field)) {
                flags_[field.control] =
                    object && KfGetAttrBool(set_, *object, field.name.wording, field.kind == KfFieldKind::FlagOn);
                continue;
            }
            std::string& stored = texts_[field.control] = Read(object, field);
            if (field.kind == KfFieldKind::Style) {
                dialog_.BindChoice(field.control, stored, KfWithStoredValue(FormChoices(), stored));
            } else if (field.kind == KfFieldKind::Template) {
                BindTemplateChoice(field);
            }
        }
    }
    dialog_.Refresh();
    // This comes last, when every path of the groups has been read. ListEntries writes the text of
    // its combo itself.
    for (const KfFieldGroup& group : groups_) {
        for (const KfLibraryField& library : group.libraries) ListEntries(library);
    }
}

// The answer about the library access is kept as an optional, so a refusal is remembered like a
// success: after a failed load, later calls go straight on with no templates from the library.
void KfAttributeFields::BindTemplateChoice(const KfField& field) {
    // Asked once an opening: without the library access the lists are empty, and say so once.
    if (!libraryAccess_) libraryAccess_ = UlkLoadInterface();
    std::string& stored = texts_[field.control];
    dialog_.BindChoice(field.control, stored,
                       KfWithStoredValue(TemplateChoices(set_, model_, *libraryAccess_), stored));
}

void KfAttributeFields::PickTemplate() {
    // The result is used without a test for the end, so kWindowFields must keep a row of the
    // Template kind.
    const KfField& field = *std::ranges::find(kWindowFields, KfFieldKind::Template, &KfField::kind);
    std::string& stored = texts_[field.control];
    const auto chosen = KfPickModelTemplate(dialog_.Window(), TemplateLibrary(set_, model_), stored, kKfWindowEntries);
    if (!chosen) return;
    // The new name is stored before the choices are built again, since they are made from the
    // stored value.
    stored = *chosen;
    BindTemplateChoice(field);
}

// `current` is called at each use instead of once here, so the buttons follow the object that the
// dialog shows at that moment.
void KfAttributeFields::BindTemplateButtons(std::function<ObjHeader*()> current) {
    dialog_.OnClick(IDC_KF_GEN_PICK_TEMPLATE, [this] { PickTemplate(); });
    dialog_.EnableWhen({IDC_KF_GEN_EDIT_VARIABLES}, [current] { return KfHasVariableEditor() && current(); });
    dialog_.OnClick(IDC_KF_GEN_EDIT_VARIABLES, [this, current] {
        ObjHeader* object = current();
        if (!object || !PathsFit()) return;
        // The variable editor works on the object, not on the controls, so what the page shows is
        // written first. This happens at the click and does not wait for OK.
        StoreGroup(*object, kKfWindowFields);
        std::ignore = KfEditTemplateVariables(dialog_.Window(), *object);
    });
}

// Shows the entries of the library without losing the name in the combo: CB_RESETCONTENT also
// empties the edit part, so the text is put back at the end. With an empty path or no library
// access the list stays empty, but the name is still shown.
void KfAttributeFields::ListEntries(const KfLibraryField& library) {
    edited_[library.edit] = false;
    const HWND window = dialog_.Window();
    std::string& kept = texts_[library.entries];
    SendDlgItemMessageA(window, library.entries, CB_RESETCONTENT, 0, 0);
    const std::string path = VarExpandText(texts_[library.edit]);
    if (!path.empty() && UlkGetVersion() != 0) {
        for (const std::string& name : UlkListEntries(path, library.kindMask)) {
            LbxComboAddString(window, library.entries, name);
        }
    }
    SetDlgItemTextA(window, library.entries, kept.c_str());
}

// Returns the first path over the limit, in the order of the groups. A path of exactly the
// capacity fits, and one without an entry in the map counts as fitting. The lookup uses find
// because the method is const and must not add entries.
std::optional<int> KfAttributeFields::LongPath() const {
    for (const KfFieldGroup& group : groups_) {
        for (const KfLibraryField& library : group.libraries) {
            const auto path = texts_.find(library.edit);
            if (path != texts_.end() && path->second.size() > ExaValueText::kCapacity) return library.edit;
        }
    }
    return std::nullopt;
}

bool KfAttributeFields::PathsFit() const {
    const std::optional<int> edit = LongPath();
    // The path is certain to be in the map here, since LongPath found the control through it.
    return !edit || KfLibraryPathFits(dialog_.Item(*edit), texts_.at(*edit));
}

// Writes the rows of the group whether or not they changed, and marks the model as modified each
// time. Before a Fill the entries are empty or false, and storing them would overwrite the
// object's values with that.
void KfAttributeFields::StoreGroup(ObjHeader& object, const KfFieldGroup& group) {
    for (const KfField& field : group.fields) {
        if (IsFlag(field)) {
            std::ignore = KfSetAttrBool(set_, object, field.name.wording, flags_[field.control]);
        } else {
            std::ignore = ExaSetValueText(set_, object, field.name.wording, texts_[field.control], ExaExpand::Yes);
        }
    }
    ExaSetModelModified(set_);
}

void KfAttributeFields::Store(ObjHeader& object) {
    for (const KfFieldGroup& group : groups_) StoreGroup(object, group);
}

}  // namespace qv
