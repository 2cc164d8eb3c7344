/*
 * Edits the extended attributes of columns and domains, and adds the edition's attribute commands
 * to the physical editor. One dialog class serves both kinds of object: it shows a draft of the
 * current object's attributes, stores it before turning to another object, and fills it again from
 * what is stored. The lists of styles, formats and rules are rebuilt on each filling, as they
 * depend on the object and its stored values. KfAddAttributeDialogs, run at start-up, connects the
 * dialogs with the commands, the status lines, the menu and the attribute editor that other code
 * calls.
 */
#include "windows/devtool/attribute_dialogs.h"

#include "engine/core/settings.h"
#include "engine/devtool/column_attributes.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/document.h"
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/devtool/attribute_fields.h"
#include "windows/devtool/attribute_texts.h"
#include "windows/devtool/commands.h"
#include "windows/devtool/edit_styles_dialog.h"
#include "windows/devtool/style_dialogs.h"
#include "windows/exattr/dialogs.h"
#include "windows/modelkit/kit_dialogs.h"
#include "windows/modelkit/model_ids.h"
#include "windows/pdm/editor.h"
#include "windows/pdm/editor_ids.h"
#include "windows/pdm/extensions.h"
#include "windows/shell/dialog.h"
#include "windows/shell/list_controls.h"
#include "windows/shell/menus.h"
#include "windows/shell/status_bar.h"

namespace qv {
namespace {

// Taken from the capacity of a stored value, so that the fields accept no more than ExaValueText
// can hold.
constexpr std::size_t kMaxValueLength = ExaValueText::kCapacity;
constexpr std::size_t kMaxSizeLength = 12;

constexpr std::string_view kNone = "(None)";

// Each pair holds the text shown and the value stored, which are the same here. Center is offered
// for headers and data but not for labels.
KfTextChoices JustifyChoices(bool withCenter) {
    KfTextChoices choices{{"left", "left"}, {"right", "right"}};
    if (withCenter) choices.emplace_back("center", "center");
    return choices;
}

KfTextChoices StyleChoices(const std::vector<std::string>& names, bool withDefault) {
    // None is stored as an empty string, so choosing it is the same as naming no style.
    KfTextChoices choices{{std::string(kNone), ""}};
    if (withDefault) choices.emplace_back(kKfDefaultStyle, kKfDefaultStyle);
    for (const std::string& name : names) choices.emplace_back(name, name);
    return choices;
}

// The edit-style kinds in the order in which the tool lists them, and every kind last.
constexpr int kAnyEditKind = 0;
constexpr int kEditKindsInListOrder[] = {87, 88, 85, 86, 90, 89, kAnyEditKind};

// Pairs the lines of the wording with kEditKindsInListOrder by position: the first line gets 87,
// the second 88, and the seventh 0 for every kind. The two must therefore keep the same order.
// Lines beyond the array are dropped, and tabs are shown as hyphens.
std::vector<std::pair<std::string, int>> EditKindChoices() {
    std::vector<std::pair<std::string, int>> choices;
    int line = 0;
    for (std::string_view name : StrSplit(text::kKfEditKindNames.wording, "\n")) {
        std::string shown(name);
        std::ranges::replace(shown, '\t', '-');
        if (line < static_cast<int>(std::size(kEditKindsInListOrder))) {
            choices.emplace_back(std::move(shown), kEditKindsInListOrder[line++]);
        }
    }
    return choices;
}

template <typename Object>
std::vector<std::pair<std::string, Object*>> ObjectChoices(const ObjList<Object>& objects) {
    // The pairs point to the model's own objects, so a choice is valid only as long as its object
    // exists.
    std::vector<std::pair<std::string, Object*>> choices;
    for (Object& object : objects) choices.emplace_back(object.Code().view(), &object);
    return choices;
}

// Dialogs 707 and 708. Each store is made at once to the object shown; Cancel keeps what was stored before, when the
// user turned to another object or pressed a button.
class ColumnAttrDialog : public Dialog {
public:
    ColumnAttrDialog(ExaAttributeSet& set, PdmModel& model, PdmColumn* column, PdmDomain* domain, bool domainMode)
        : Dialog(domainMode ? IDD_KF_DOMAIN_ATTRIBUTES : IDD_KF_COLUMN_ATTRIBUTES,
                 domainMode ? IDH_KF_DOMAIN_ATTRIBUTES : IDH_KF_COLUMN_ATTRIBUTES),
          set_(set),
          model_(model),
          domainMode_(domainMode) {
        if (domainMode_) {
            // With no domain given, the first one of the model is shown; domain_ stays null when
            // there is none.
            domain_ = domain ? domain : First(MdlListObjectsOfClass<PdmDomain>(model_));
        } else {
            column_ = column;
            if (!column_) {
                // Tables without columns are passed over. If the first table is empty and the
                // second has columns, the dialog starts at the second table's first column.
                for (PdmTable& table : MdlListObjectsOfClass<PdmTable>(model_)) {
                    if ((column_ = First(table.Columns()))) break;
                }
            }
            // The table follows the column found. If no table has a column, the first table is
            // still shown, with an empty column list; without tables this is null.
            table_ = column_ ? column_->Table() : First(MdlListObjectsOfClass<PdmTable>(model_));
        }
        BindObjects();
        BindValues();
        BindButtons();
    }

private:
    template <typename Object>
    static Object* First(const ObjList<Object>& objects) {
        return objects.empty() ? nullptr : &*objects.begin();
    }

    // The current object as the base class that the shared dialogs take. Null when the model has
    // no such object, which is why the buttons test it.
    ObjHeader* Current() const {
        return domainMode_ ? static_cast<ObjHeader*>(domain_) : static_cast<ObjHeader*>(column_);
    }

    // The combos choose; the values shown stay those of the current object until they have been stored.
    void BindObjects() {
        if (domainMode_) {
            // The combo writes to a variable of its own. If it were bound to domain_, that would
            // already name the new domain when the draft of the old one is stored.
            chosenDomain_ = domain_;
            BindChoice(IDC_KF_ATTR_DOMAIN, chosenDomain_, ObjectChoices(MdlListObjectsOfClass<PdmDomain>(model_)));
            OnChange(IDC_KF_ATTR_DOMAIN, [this] { TurnTo(domain_, chosenDomain_); });
            return;
        }
        chosenColumn_ = column_;
        BindChoice(IDC_KF_ATTR_TABLE, table_, ObjectChoices(MdlListObjectsOfClass<PdmTable>(model_)));
        BindColumns();
        OnChange(IDC_KF_ATTR_TABLE, [this] {
            // A new table brings its first column with it. The column list is bound again before
            // TurnTo, so that the refreshed dialog lists the new table's columns. For a table
            // without columns the current column becomes null and the fields show empty
            // attributes.
            chosenColumn_ = table_ ? First(table_->Columns()) : nullptr;
            BindColumns();
            TurnTo(column_, chosenColumn_);
        });
        OnChange(IDC_KF_ATTR_COLUMN, [this] { TurnTo(column_, chosenColumn_); });
    }

    // Needed at set-up and after each change of table, because the choices are the columns of
    // table_ at the time of the call.
    void BindColumns() {
        BindChoice(IDC_KF_ATTR_COLUMN, chosenColumn_,
                   table_ ? ObjectChoices(table_->Columns()) : std::vector<std::pair<std::string, PdmColumn*>>{});
    }

    void BindValues() {
        Bind(IDC_KF_ATTR_COMMENT, draft_.comment, kMaxValueLength);
        BindChoice(IDC_KF_ATTR_EDIT_KIND, editKind_, EditKindChoices());
        // Only the list of styles depends on the kind, so the rest of the draft is left alone.
        OnChange(IDC_KF_ATTR_EDIT_KIND, [this] { BindStyleLists(); });
        Bind(IDC_KF_ATTR_INITIAL_VALUE, draft_.initialValue, kMaxValueLength);
        Bind(IDC_KF_ATTR_LABEL, draft_.label, kMaxValueLength);
        Bind(IDC_KF_ATTR_HEADER, draft_.header, kMaxValueLength);
        Bind(IDC_KF_ATTR_WIDTH, draft_.width, kMaxSizeLength);
        Bind(IDC_KF_ATTR_HEIGHT, draft_.height, kMaxSizeLength);
        Bind(IDC_KF_ATTR_BITMAP, draft_.bitmap);
        BindChoice(IDC_KF_ATTR_CASE, draft_.textCase,
                   {{"Any", KfTextCase::Any}, {"lower", KfTextCase::Lower}, {"UPPER", KfTextCase::Upper}});
    }

    // The lists whose choices depend on what the object stores.
    void BindStoredChoices() {
        BindStyleLists();
        // The function is named twice because it is overloaded: the type of each parameter of
        // Names picks the version for columns or the one for domains.
        const std::vector<std::string> formats = Names(KfFormatNamesFor, KfFormatNamesFor);
        const std::vector<std::string> rules = Names(KfValidRuleNamesFor, KfValidRuleNamesFor);
        BindChoice(IDC_KF_ATTR_FORMAT, draft_.formatCode,
                   KfWithStoredValue(StyleChoices(formats, true), draft_.formatCode));
        BindChoice(IDC_KF_ATTR_VALID_RULE, draft_.validCode,
                   KfWithStoredValue(StyleChoices(rules, true), draft_.validCode));
        BindChoice(IDC_KF_ATTR_LABEL_JUSTIFY, draft_.labelJustify,
                   KfWithStoredValue(JustifyChoices(false), draft_.labelJustify));
        BindChoice(IDC_KF_ATTR_HEADER_JUSTIFY, draft_.headerJustify,
                   KfWithStoredValue(JustifyChoices(true), draft_.headerJustify));
        BindChoice(IDC_KF_ATTR_DATA_JUSTIFY, draft_.dataJustify,
                   KfWithStoredValue(JustifyChoices(true), draft_.dataJustify));
    }

    // The styles of one library that the current object may name.
    using ColumnNames = std::vector<std::string> (*)(ExaAttributeSet&, const PdmColumn&);
    using DomainNames = std::vector<std::string> (*)(ExaAttributeSet&, const PdmDomain&);
    // Calls the version that suits the mode. Without a current object the list is empty, leaving
    // only the fixed choices that StyleChoices adds.
    std::vector<std::string> Names(ColumnNames ofColumn, DomainNames ofDomain) const {
        if (domainMode_) return domain_ ? ofDomain(set_, *domain_) : std::vector<std::string>{};
        return column_ ? ofColumn(set_, *column_) : std::vector<std::string>{};
    }

    void BindStyleLists() {
        const std::vector<std::string> names = KfEditStyleNames(set_, KfEditStyleKindOf(editKind_));
        // Edit styles get no default entry, unlike formats and validation rules.
        BindChoice(IDC_KF_ATTR_EDIT_STYLE, draft_.editCode,
                   KfWithStoredValue(StyleChoices(names, false), draft_.editCode));
    }

    void BindButtons() {
        EnableWhen({IDC_KF_ATTR_EDIT_STYLES, IDC_KF_ATTR_FORMATS, IDC_KF_ATTR_VALID_RULES},
                   [this] { return Current() != nullptr; });
        // New styles of the kind chosen here start from the object's list of values.
        OnClick(IDC_KF_ATTR_EDIT_STYLES, [this] {
            // Fill replaces the draft with what is stored, so values typed but not yet stored
            // would be lost without this step.
            Store();
            if (KfOpenEditStylesDialog(Window(), model_, editKind_, Current(), KfEditorOf(model_))) Fill();
        });
        OnClick(IDC_KF_ATTR_FORMATS, [this] {
            // Nothing is stored here. ListStylesAgain keeps the unsaved draft and corrects only
            // names that have gone from the library.
            if (KfOpenFormatsDialog(Window(), model_)) ListStylesAgain();
        });
        OnClick(IDC_KF_ATTR_VALID_RULES, [this] {
            if (KfOpenValidRulesDialog(Window(), model_, Current())) ListStylesAgain();
        });
        // The handlers of both buttons dereference KfEditorOf(model_). This condition keeps the
        // buttons off when the model has no editor.
        EnableWhen({IDC_KF_ATTR_REVERSE, IDC_KF_ATTR_GENERATE}, [this] { return Current() && KfEditorOf(model_); });
        EnableWhen({IDC_KF_ATTR_VALUES}, [this] { return Current() != nullptr; });
        OnClick(IDC_KF_ATTR_VALUES, [this] {
            Store();
            if (!ExaOpenValuesDialog(Window(), set_, Current())) return;
            // The button is enabled only with a current object, so in domain mode domain_ is not
            // null here.
            if (domainMode_) ExaPropagateDomainValues(*domain_, true);
            Fill();
        });
        OnClick(IDC_KF_ATTR_REVERSE, [this] {
            // Stored first, so that the command works on the values the user sees; filled again
            // only when it reports a change.
            Store();
            if (KfReverseCommand(*KfEditorOf(model_))) Fill();
        });
        OnClick(IDC_KF_ATTR_GENERATE, [this] {
            Store();
            KfGenerateCommand(*KfEditorOf(model_));
        });
    }

    void OnInit() override {
        // These are suggestions in the list; the field itself is bound as text and takes other
        // values too.
        for (const std::string_view item : {"Set To Zero", "Set To Null"}) {
            LbxComboAddString(Window(), IDC_KF_ATTR_INITIAL_VALUE, item);
        }
        Fill();
        Item(IDC_KF_ATTR_EDIT_KIND).Focus();
    }

    bool OnOk() override {
        // A field that fails its check keeps the dialog open, and the draft is not stored.
        if (!CheckFields()) return false;
        Store();
        return true;
    }

    // Reads the attributes of the current object afresh. Without an object it returns a default
    // set, so that Fill clears the fields.
    KfColumnAttributes Stored() const {
        if (domainMode_) return domain_ ? KfReadColumnAttributes(set_, *domain_) : KfColumnAttributes{};
        return column_ ? KfReadColumnAttributes(set_, *column_) : KfColumnAttributes{};
    }

    // The choice made before stays when the library still has it; else the object's own, which a rename in the
    // library may have changed.
    void ListStylesAgain() {
        const KfColumnAttributes stored = Stored();
        // Say the draft names Money and the object has Date stored. While Money is in the library
        // it stays; once it has been deleted there, the draft returns to Date. An empty name and
        // the default style need no entry in the library, so they are kept without a search.
        const auto keep = [](std::string& chosen, const std::vector<std::string>& names, const std::string& own) {
            if (chosen.empty() || chosen == kKfDefaultStyle || std::ranges::find(names, chosen) != names.end()) return;
            chosen = own;
        };
        keep(draft_.formatCode, Names(KfFormatNamesFor, KfFormatNamesFor), stored.formatCode);
        keep(draft_.validCode, Names(KfValidRuleNamesFor, KfValidRuleNamesFor), stored.validCode);
        // Looked up among the styles of the kind now chosen, which are the ones the list will
        // show.
        keep(draft_.editCode, KfEditStyleNames(set_, KfEditStyleKindOf(editKind_)), stored.editCode);
        BindStoredChoices();
        Refresh();
    }

    void Fill() {
        // Each step needs the one before: the kind follows from the draft's edit style, the lists
        // from the kind and the draft, and Refresh then shows them all.
        draft_ = Stored();
        // The kind of the style named, so that the list offers it.
        const std::optional<KfEditStyleKind> kind = KfEditStyleKindNamed(set_, draft_.editCode);
        // The numbers of KfEditStyleKind must be those of kEditKindsInListOrder, as the combo
        // finds its entry by them. A style that is not found gives 0, every kind.
        editKind_ = kind ? static_cast<int>(*kind) : kAnyEditKind;
        BindStoredChoices();
        Refresh();
    }

    // A domain whose values changed offers them to its columns.
    void Store() {
        // Without a current object nothing is stored. The result matters only for a domain, where
        // true means that the columns have to be offered the values.
        if (column_ && !domainMode_) {
            std::ignore = KfStoreColumnAttributes(set_, *column_, draft_);
        } else if (domain_ && domainMode_ && KfStoreColumnAttributes(set_, *domain_, draft_)) {
            ExaPropagateDomainValues(*domain_, true);
        }
    }

    // The reference is to column_ or domain_ itself, the member that Store and Fill use. Store
    // must therefore run before the assignment, while the draft still belongs to the old object,
    // and Fill after it.
    template <typename Object>
    void TurnTo(Object*& current, Object* chosen) {
        Store();
        current = chosen;
        Fill();
    }

    ExaAttributeSet& set_;
    PdmModel& model_;
    const bool domainMode_;
    // Used for columns only. In domain mode the table and column pointers stay null, in column
    // mode the domain pointers do.
    PdmTable* table_ = nullptr;
    PdmColumn* column_ = nullptr;  // The current object, whose values are shown.
    PdmDomain* domain_ = nullptr;
    PdmColumn* chosenColumn_ = nullptr;
    PdmDomain* chosenDomain_ = nullptr;
    int editKind_ = kAnyEditKind;
    KfColumnAttributes draft_;
};

bool RunColumnAttrDialog(HWND owner, PdmModel& model, PdmColumn* column, PdmDomain* domain, bool domainMode) {
    // A model without an attribute set opens no dialog and gives false. The set belongs to the
    // model, which must outlast the dialog.
    ExaAttributeSet* set = model.attributes.get();
    return set && ColumnAttrDialog(*set, model, column, domain, domainMode).Run(owner);
}

// ---- In the edition

bool HasAttributeSet(const PdmEditorState& editor) {
    return editor.Root().attributes != nullptr;
}

void OpenModelAttributes(PdmEditorState& editor) {
    KfOpenModelAttrDialog(editor.Window(), editor.Root());
}

void OpenTableAttributes(PdmEditorState& editor) {
    KfOpenTableAttrDialog(editor.Window(), editor.Root(), nullptr);
}

void OpenViewAttributes(PdmEditorState& editor) {
    KfOpenViewAttrDialog(editor.Window(), editor.Root(), nullptr);
}

void OpenReferenceAttributes(PdmEditorState& editor) {
    KfOpenReferenceAttrDialog(editor.Window(), editor.Root(), nullptr);
}

void OpenFormats(PdmEditorState& editor) {
    KfOpenFormatsDialog(editor.Window(), editor.Root());
}

void OpenValidRules(PdmEditorState& editor) {
    KfOpenValidRulesDialog(editor.Window(), editor.Root(), nullptr);
}

void OpenColumnAttributes(PdmEditorState& editor) {
    // No column is named, so the dialog picks the first it finds in the model.
    KfOpenColumnAttrDialog(editor.Window(), editor.Root(), nullptr);
}

void OpenDomainAttributes(PdmEditorState& editor) {
    KfOpenDomainAttrDialog(editor.Window(), editor.Root(), nullptr);
}

void OpenEditStyles(PdmEditorState& editor) {
    // The 0 asks for every kind of edit style, and no object supplies a list of values to start
    // from.
    KfOpenEditStylesDialog(editor.Window(), editor.Root(), 0, nullptr, &editor);
}

// Each entry carries HasAttributeSet, because without a set the dialogs for columns and domains
// return at once and the command would seem to do nothing.
constexpr Command<PdmEditorState> kCommands[] = {
    {IDM_KF_EDIT_STYLES, PdmAfterUndoCleared<OpenEditStyles>, HasAttributeSet},
    {IDM_KF_FORMATS, PdmAfterUndoCleared<OpenFormats>, HasAttributeSet},
    {IDM_KF_VALID_RULES, PdmAfterUndoCleared<OpenValidRules>, HasAttributeSet},
    {IDM_KF_MODEL_ATTRIBUTES, PdmAfterUndoCleared<OpenModelAttributes>, HasAttributeSet},
    {IDM_KF_TABLE_ATTRIBUTES, PdmAfterUndoCleared<OpenTableAttributes>, HasAttributeSet},
    {IDM_KF_VIEW_ATTRIBUTES, PdmAfterUndoCleared<OpenViewAttributes>, HasAttributeSet},
    {IDM_KF_REFERENCE_ATTRIBUTES, PdmAfterUndoCleared<OpenReferenceAttributes>, HasAttributeSet},
    {IDM_KF_COLUMN_ATTRIBUTES, PdmAfterUndoCleared<OpenColumnAttributes>, HasAttributeSet},
    {IDM_KF_DOMAIN_ATTRIBUTES, PdmAfterUndoCleared<OpenDomainAttributes>, HasAttributeSet},
};

// What the plain values dialog would otherwise edit.
bool (*plainValuesEditor)(HWND owner, ObjHeader& object) = nullptr;

// The model, tables, views, references, columns and domains have the tool's own dialogs. The domain's dialog has
// offered its values to the columns already, so the caller is told nothing changed and does not offer them again.
bool EditAttributes(HWND owner, ObjHeader& object) {
    if (auto* model = ObjCast<PdmModel>(&object)) return KfOpenModelAttrDialog(owner, *model);
    if (auto* table = ObjCast<PdmTable>(&object)) return KfOpenTableAttrDialog(owner, PdmRoot(object), table);
    if (auto* view = ObjCast<PdmView>(&object)) return KfOpenViewAttrDialog(owner, PdmRoot(object), view);
    if (auto* reference = ObjCast<PdmReference>(&object)) {
        return KfOpenReferenceAttrDialog(owner, PdmRoot(object), reference);
    }
    if (auto* column = ObjCast<PdmColumn>(&object)) return KfOpenColumnAttrDialog(owner, PdmRoot(object), column);
    if (auto* domain = ObjCast<PdmDomain>(&object)) {
        KfOpenDomainAttrDialog(owner, PdmRoot(object), domain);
        return false;
    }
    // Other classes go to the editor that was installed before this one. If there was none,
    // nothing is edited and the result is false.
    return plainValuesEditor && plainValuesEditor(owner, object);
}

// The popup of the menu bar that holds the command.
HMENU PopupHolding(HMENU menuBar, int commandId) {
    for (int position = 0; position < GetMenuItemCount(menuBar); ++position) {
        const HMENU popup = GetSubMenu(menuBar, position);
        // An entry without a popup gives a null handle and is passed over. GetMenuState returns -1
        // when the command is not in the popup; searching by command includes its submenus.
        if (popup && GetMenuState(popup, commandId, MF_BYCOMMAND) != static_cast<UINT>(-1)) return popup;
    }
    return nullptr;
}

// The edition's items go at the end of the Dictionary menu, which every physical window shares.
bool AddMenuItems() {
    // Static, so that the menu given the new items is held until the program ends.
    static const OwnedMenu menu = GedLoadMenuById(IDR_PDM);
    // Found by a command it contains, so the menu's position and title may change without harm
    // here.
    const HMENU dictionary = menu ? PopupHolding(menu.Get(), IDM_MODEL_DEFINITION) : nullptr;
    if (!dictionary) return false;
    const HMENU items = CreatePopupMenu();
    for (const Text& item : text::kKfAttributeMenuItems) {
        // The wording is copied to a string because AppendMenuA needs a closing zero; the
        // temporary lasts until the call returns.
        AppendMenuA(items, MF_STRING, item.id, std::string(item.wording).c_str());
    }
    AppendMenuA(items, MF_SEPARATOR, 0, nullptr);
    for (const Text& item : text::kKfStyleMenuItems) {
        AppendMenuA(items, MF_STRING, item.id, std::string(item.wording).c_str());
    }
    AppendMenuA(dictionary, MF_SEPARATOR, 0, nullptr);
    // Once attached, the popup is destroyed along with the Dictionary menu, so it is not freed
    // here. The result of this last step is the one that start-up sees.
    return AppendMenuA(dictionary, MF_POPUP, reinterpret_cast<UINT_PTR>(items),
                       std::string(text::kKfAttributeMenu).c_str());
}

}  // namespace

bool KfOpenColumnAttrDialog(HWND owner, PdmModel& model, PdmColumn* column) {
    return RunColumnAttrDialog(owner, model, column, nullptr, false);
}

bool KfOpenDomainAttrDialog(HWND owner, PdmModel& model, PdmDomain* domain) {
    return RunColumnAttrDialog(owner, model, nullptr, domain, true);
}

bool KfAddAttributeDialogs() {
    // In other editions there is nothing to add, and true lets start-up go on.
    if (!SysIsKfEdition()) return true;
    PdmAddCommands(kCommands);
    SbrAddCommandLines(text::kKfAttributeCommandLines);
    // The former editor must be saved before EditAttributes takes its place. In the other order,
    // or if this function ran twice, plainValuesEditor would be EditAttributes itself, which would
    // then call itself without end for objects of other classes.
    plainValuesEditor = PdmExtensions().editAttributeValues;
    PdmExtensions().editAttributeValues = EditAttributes;
    KitSetAttributeValuesEditor(EditAttributes);
    return AddMenuItems();
}

}  // namespace qv
