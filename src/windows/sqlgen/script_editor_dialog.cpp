/*
 * Runs a script edit box with help lists beside it, whose entries can be inserted at the caret or
 * opened for editing. Choosing a category refills the values, and choosing a value refreshes the
 * description and the second list; each step calls the next directly. The rows of the first two
 * lists are indexes into categories_ and values_, so lists and vectors have to be filled together
 * and in the same order. Add either inserts text at once or opens a popup menu, whose command
 * arrives later and reads the selection again. The layout is computed from control positions
 * recorded in OnInit, before the window is first maximised.
 */
#include "windows/sqlgen/script_editor_dialog.h"

#include <algorithm>
#include <utility>

#include "engine/core/variables.h"
#include "windows/diagram/text_dialogs.h"
#include "windows/modelkit/kit_dialogs.h"
#include "windows/pdm/dialogs.h"
#include "windows/shell/list_controls.h"
#include "windows/shell/menus.h"
#include "windows/shell/window.h"
#include "windows/sqlgen/script_editor.h"
#include "windows/sqlgen/script_editor_ids.h"

namespace qv {

namespace text {
inline constexpr Text kSedDescriptionLabel{3322, "Description:"};
inline constexpr Text kSedColumnsLabel{3327, "Columns:"};
inline constexpr Text kSedFunctionsLabel{3333, "Functions:"};
}  // namespace text

namespace {

using enum SedCategory;

// Pixels by which a popup's corner lies left of and above the button's centre.
constexpr int kPopupOffset = 6;

// How far the edges of a control move, in halves of the width beyond the template's. The script alone grows downwards.
struct Stretch {
    int id;
    int left;
    int right;
};
constexpr Stretch kStretches[] = {
    {IDC_SED_VALUES_LABEL, 0, 1},
    {IDC_SED_VALUES, 0, 1},
    {IDC_SED_DESCRIPTION_LABEL, 1, 1},
    {IDC_SED_DESCRIPTION, 1, 2},
    {IDC_SED_SECOND_LIST, 1, 2},
    {IDOK, 2, 2},
    {IDCANCEL, 2, 2},
    {IDC_HELP_BUTTON, 2, 2},
    {IDC_SED_DEFAULT, 2, 2},
    {IDC_SED_TEXT, 0, 2},
};

const Stretch& StretchOf(int id) {
    // The search result is used without a test for the end, so the id must be in kStretches. It
    // is, because places_ is built from that same table.
    return *std::ranges::find(kStretches, id, &Stretch::id);
}

constexpr std::pair<int, SedReferencePart> kReferenceCommands[] = {
    {IDM_SED_ADD_PARENT_CODE, SedReferencePart::ParentCode},
    {IDM_SED_ADD_CHILD_CODE, SedReferencePart::ChildCode},
    {IDM_SED_ADD_JOIN_PK_FK, SedReferencePart::JoinParentFirst},
    {IDM_SED_ADD_JOIN_FK_PK, SedReferencePart::JoinChildFirst},
    {IDM_SED_ADD_REFERENCE_CODE, SedReferencePart::Code},
};

constexpr std::pair<int, SedRulePart> kRuleCommands[] = {
    {IDM_SED_ADD_CLIENT_MACRO, SedRulePart::ClientMacro},
    {IDM_SED_ADD_CLIENT_EXPRESSION, SedRulePart::ClientExpression},
    {IDM_SED_ADD_SERVER_MACRO, SedRulePart::ServerMacro},
    {IDM_SED_ADD_SERVER_EXPRESSION, SedRulePart::ServerExpression},
};

bool IsMacro(SedRulePart part) {
    return part == SedRulePart::ClientMacro || part == SedRulePart::ServerMacro;
}

// A macro stands for the expression, so both need it.
const MemBlock& ExpressionOf(const PdmRule& rule, SedRulePart part) {
    const bool client = part == SedRulePart::ClientMacro || part == SedRulePart::ClientExpression;
    return client ? rule.clientExpression : rule.serverExpression;
}

// Operators have no label, which leaves the control's text empty.
std::optional<Text> DescriptionLabel(SedCategory category) {
    switch (category) {
        case Columns: return text::kSedColumnsLabel;
        case Functions: return text::kSedFunctionsLabel;
        case Operators: return std::nullopt;
        default: return text::kSedDescriptionLabel;
    }
}

// Has to agree with the switch in SedEditValue: a category allowed here but not handled there
// would enable an Edit button that does nothing.
bool IsEditable(SedCategory category) {
    return category != Variables && category != Macros && category != Functions && category != Operators;
}

PdmReference* ReferenceOf(const SedValue& value, SedCategory category) {
    // A join's object is the reference itself, while parent and child tables carry the reference
    // beside the table.
    return category == Joins ? ObjCast<PdmReference>(value.object) : value.reference;
}

// A model may have thousands of tables: the list is drawn once, when it is full.
void SetListItems(HWND dialog, int id, const auto& texts, auto textOf) {
    const DlgItem list(dialog, id);
    list.Send(WM_SETREDRAW, FALSE);
    list.Send(LB_RESETCONTENT);
    list.Send(LB_INITSTORAGE, std::size(texts), 0);
    for (const auto& item : texts) LbxAddString(dialog, id, textOf(item));
    // Turning redraw on again does not paint what was added meanwhile, hence the invalidation that
    // follows.
    list.Send(WM_SETREDRAW, TRUE);
    InvalidateRect(list.Window(), nullptr, TRUE);
}

}  // namespace

SedDialog::SedDialog(int templateId, int helpContext, const SedRequest& request, SIZE minimumSize)
    : Dialog(templateId, helpContext), request_(request), minimumSize_(minimumSize) {
    // A caption whose id is 0 counts as none, and the template's title stays.
    if (request.caption && request.caption->id != 0) SetCaption(*request.caption);
    OnNotify(IDC_SED_CATEGORIES, LBN_SELCHANGE, [this] { SedOnCategoryChange(); });
    OnNotify(IDC_SED_VALUES, LBN_SELCHANGE, [this] { SedOnValueChange(); });
    OnNotify(IDC_SED_VALUES, LBN_DBLCLK, [this] {
        if (const SedValue* value = Value()) SedInsertText(SedValueInsertion(*value, *SedSelectedCategory()));
    });
    OnNotify(IDC_SED_SECOND_LIST, LBN_SELCHANGE, [] {});  // Add follows it.
    OnNotify(IDC_SED_SECOND_LIST, LBN_DBLCLK, [this] { SedAddValue(); });
    OnClick(IDC_SED_ADD, [this] { SedAddValue(); });
    OnClick(IDC_SED_EDIT, [this] { SedEditValue(); });
    OnClick(IDC_SED_FONT, [this] { TseChooseScriptFont(Window(), IDC_SED_TEXT); });
    EnableWhen({IDC_SED_ADD}, [this] { return CanAdd(); });
    EnableWhen({IDC_SED_EDIT}, [this] { return CanEdit(); });
    // One condition drives both controls, so exactly one of the description and the second list
    // shows at a time; they also stretch alike.
    const auto secondList = [this] { return SedSelectedCategory() && SedHasSecondList(*SedSelectedCategory()); };
    ShowWhen({IDC_SED_SECOND_LIST}, secondList);
    ShowWhen({IDC_SED_DESCRIPTION}, [secondList] { return !secondList(); });
    BindText(IDC_SED_VALUES_LABEL, [this] {
        return SedSelectedCategory() ? std::string(SedValuesLabel(*SedSelectedCategory()).wording) : std::string();
    });
    BindText(IDC_SED_DESCRIPTION_LABEL, [this] {
        const std::optional<Text> label =
            SedSelectedCategory() ? DescriptionLabel(*SedSelectedCategory()) : std::nullopt;
        return label ? std::string(label->wording) : std::string();
    });
    TseBindTextButtons(*this, TseWrap::None);
    BindPopupCommands();
}

std::optional<std::string> SedDialog::Edit(HWND owner) {
    // The controls are gone when Run returns, so the result comes from the copy that OnOk took.
    return Run(owner) ? std::optional(text_) : std::nullopt;
}

void SedDialog::OnInit() {
    // Has to run while the window still has the template's size, since SedLayout measures growth
    // from these positions.
    CapturePlaces();
    SedFillCategories();
    TseApplyScriptFont(Window(), IDC_SED_TEXT);
    const DlgItem edit = Item(IDC_SED_TEXT);
    // In an edit control's own limit message, zero means the largest size allowed; the default
    // limit could stop typing in a long script.
    edit.LimitText(0);
    edit.SetText(TseWithLineBreaks(request_.text));
    SetFocus(edit.Window());  // With nothing selected, or the first key would wipe the text out.
}

bool SedDialog::OnOk() {
    // Read before the base class ends the dialog, while the edit box still exists.
    text_ = ScriptText();
    return Dialog::OnOk();
}

std::optional<INT_PTR> SedDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // A minimised window has no client area to speak of, and a layout for it would collapse the
    // controls.
    if (message == WM_SIZE && wParam != SIZE_MINIMIZED) SedLayout();
    // Once it is shown: the modal loop shows a dialog at its own size, even one that was maximised while being made.
    if (message == WM_SHOWWINDOW && wParam && !shown_) {
        // The flag limits this to the first showing, so a size that the user picks later is kept.
        // The command is posted, not sent, and so runs after the current message has been handled.
        shown_ = true;
        PostMessageA(Window(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    }
    if (message == WM_GETMINMAXINFO) {
        POINT& smallest = reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize;
        // The larger value wins for each side separately: a minimum of 550 by 344 and a template
        // window of 600 by 300 give 600 by 344. Before CapturePlaces the template's size is zero,
        // and the minimum alone counts.
        smallest = {std::max(minimumSize_.cx, templateWindow_.cx), std::max(minimumSize_.cy, templateWindow_.cy)};
    }
    return std::nullopt;
}

void SedDialog::PutText(std::string_view text) {
    const DlgItem edit = Item(IDC_SED_TEXT);
    edit.SetText(TseWithLineBreaks(text));
    SetFocus(edit.Window());
    // Puts the caret at the start with nothing selected, so that the next key does not replace the
    // new text.
    edit.Send(EM_SETSEL, 0, 0);
}

std::string SedDialog::ScriptText() const {
    return Item(IDC_SED_TEXT).GetText();
}

void SedDialog::ShowPopup(std::string_view name, int submenu, int button, void (*prepare)(HMENU, const SedDialog&)) {
    // The menu must outlive TrackPopupMenu, which returns once the popup is closed. The chosen
    // command is then posted to the dialog and handled by the bindings of BindPopupCommands or of
    // a derived class.
    const OwnedMenu menu = GedLoadMenu(name);
    const HMENU popup = GetSubMenu(menu.Get(), submenu);
    if (!popup) return;
    if (prepare) prepare(popup, *this);
    RECT place{};
    GetWindowRect(Item(button).Window(), &place);
    // Both the button's rectangle and the popup's position are in screen coordinates, so nothing
    // is converted. A button from 100 to 180 puts the popup at 140 - 6 = 134.
    const int x = (place.left + place.right) / 2 - kPopupOffset;
    const int y = (place.top + place.bottom) / 2 - kPopupOffset;
    TrackPopupMenu(popup, TPM_LEFTALIGN, x, y, 0, Window(), nullptr);
}

std::optional<SedCategory> SedDialog::SedSelectedCategory() const {
    const int index = LbxGetCurSel(Window(), IDC_SED_CATEGORIES);
    // Without a selection the list box answers -1, which the range check turns into no category.
    if (index < 0 || index >= static_cast<int>(categories_.size())) return std::nullopt;
    return categories_[index];
}

// Null when nothing is selected. A result also proves that a category is selected, since values_
// is empty otherwise; callers rely on that when they dereference SedSelectedCategory(). The
// pointer leads into values_ and dangles as soon as SedOnCategoryChange replaces the vector.
const SedValue* SedDialog::Value() const {
    const int index = LbxGetCurSel(Window(), IDC_SED_VALUES);
    return index >= 0 && index < static_cast<int>(values_.size()) ? &values_[index] : nullptr;
}

std::optional<std::string> SedDialog::SecondListChoice() const {
    return LbxGetCurSelText(Window(), IDC_SED_SECOND_LIST);
}

bool SedDialog::CanAdd() const {
    if (!Value()) return false;
    // Where a category has a second list, Add inserts that list's line, so a value alone is not
    // enough.
    return !SedHasSecondList(*SedSelectedCategory()) || SecondListChoice().has_value();
}

bool SedDialog::CanEdit() const {
    return Value() && IsEditable(*SedSelectedCategory());
}

void SedDialog::SedFillCategories() {
    categories_ = SedCategories(request_.help, request_.table != nullptr, request_.itemMask);
    SetListItems(Window(), IDC_SED_CATEGORIES, categories_,
                 [](SedCategory category) { return SedCategoryName(category).wording; });
    LbxSetCurSel(Window(), IDC_SED_CATEGORIES, 0);
    // Setting the selection from code sends no LBN_SELCHANGE, so the handler is called by hand.
    SedOnCategoryChange();
}

void SedDialog::SedOnCategoryChange() {
    const std::optional<SedCategory> category = SedSelectedCategory();
    values_ = category ? SedListValues(Scope(), *category) : std::vector<SedValue>{};
    SetListItems(Window(), IDC_SED_VALUES, values_, [](const SedValue& value) { return value.text; });
    // The refilled list has no selection, so this clears the description and the second list left
    // by the previous category.
    SedOnValueChange();
}

void SedDialog::SedOnValueChange() {
    const SedValue* value = Value();
    const std::optional<SedCategory> category = SedSelectedCategory();
    Item(IDC_SED_DESCRIPTION).SetText(value ? SedDescribeValue(*value, *category) : std::string());
    const std::vector<std::string> lines = value ? SedSecondList(*value, *category) : std::vector<std::string>{};
    SetListItems(Window(), IDC_SED_SECOND_LIST, lines, [](const std::string& line) { return line; });
}

// After a dialog that may have renamed or changed what is listed.
void SedDialog::RefillCategory() {
    const int index = LbxGetCurSel(Window(), IDC_SED_VALUES);
    SedOnCategoryChange();
    // Stays on the same row, or on the last one if the list became shorter: row 4 of a list that
    // now has 3 entries becomes row 2. An empty list gives -1, which means no selection.
    LbxSetCurSel(Window(), IDC_SED_VALUES, std::min(index, LbxGetCount(Window(), IDC_SED_VALUES) - 1));
    SedOnValueChange();
}

// Replaces the selected text, or inserts at the caret when nothing is selected.
void SedDialog::SedInsertText(std::string_view text) {
    const DlgItem edit = Item(IDC_SED_TEXT);
    DWORD start = 0;
    DWORD end = 0;
    // The positions are fetched through pointers because the message's return value packs them
    // into 16 bits each, too few for a script beyond 65,535 characters.
    edit.Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const LRESULT lineStart = edit.Send(EM_LINEINDEX, edit.Send(EM_LINEFROMCHAR, start));
    // Passes the column of the insertion: with the selection starting at 57 in a line that begins
    // at 50, it is 7.
    const std::string inserted = SedIndentContinuation(text, start - static_cast<DWORD>(lineStart));
    // TRUE lets the user undo the insertion.
    edit.Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(inserted.c_str()));
    SetFocus(edit.Window());
}

// Entries with several usable parts open a menu, and the rest are inserted directly. The submenu
// numbers follow the order in the menu resources, as noted beside the command ids.
void SedDialog::SedAddValue() {
    const SedValue* value = Value();
    if (!value) return;
    switch (*SedSelectedCategory()) {
        case Columns:
        case Functions:
            if (const std::optional<std::string> choice = SecondListChoice()) SedInsertText(*choice);
            break;
        case ParentTables:
        case ChildTables:
        case Joins: ShowPopup("QRYPOPUP", 0, IDC_SED_ADD); break;
        case Rules: ShowPopup("QRYPOPUP", 1, IDC_SED_ADD, PrepareRuleMenu); break;
        case TemplateItems: ShowPopup("TRGPOPUP", 0, IDC_SED_ADD); break;
        default: SedInsertText(SedValueInsertion(*value, *SedSelectedCategory()));
    }
}

void SedDialog::SedEditValue() {
    const SedValue* value = Value();
    if (!value) return;
    MdlModel& model = request_.model;
    switch (*SedSelectedCategory()) {
        case Tables: {
            // The scope object has to stay alive while the table dialog is open, so it needs a
            // name; a temporary would end before the call.
            const PdmNestedTableDialogScope nested;
            PdmOpenTableDialog(Window(), model, static_cast<PdmTable&>(*value->object));
            return SedOnValueChange();
        }
        case Columns: {
            auto& table = static_cast<PdmTable&>(*value->object);
            VarSet("@OBJTNAME", table.Name());
            PdmOpenColumnListDialog(Window(), table);
            return SedOnValueChange();
        }
        case ParentTables:
        case ChildTables:
        case Joins: {
            PdmReference& reference = *ReferenceOf(*value, *SedSelectedCategory());
            // A copy, because the dialog may change the code in place and a view could then not
            // show the difference.
            const std::string code = reference.Code().str();
            const PdmNestedTableDialogScope nested;
            PdmOpenReferenceDialog(Window(), model, reference);
            // Only a changed code calls for a new list; otherwise refreshing the details keeps the
            // selection. After RefillCategory the value pointer is stale, so the method returns at
            // once.
            return reference.Code().view() == code ? SedOnValueChange() : RefillCategory();
        }
        case Rules: KitEditRuleDefinition(Window(), static_cast<PdmRule&>(*value->object)); return RefillCategory();
        case TemplateItems:
            TrgEditItemText(Window(), PdmRoot(model), *value->item);
            // The nested editor has a Font button of its own, so this edit box takes up the font
            // again afterwards.
            TseRefreshScriptFont(Window(), IDC_SED_TEXT);
            return SedOnValueChange();
        default: return;
    }
}

void SedDialog::BindPopupCommands() {
    for (const auto& [id, part] : kReferenceCommands) OnClick(id, [this, part] { InsertReferencePart(part); });
    for (const auto& [id, part] : kRuleCommands) OnClick(id, [this, part] { InsertRulePart(part); });
    OnClick(IDM_SED_ADD_ITEM_NAME, [this] {
        // The command arrives after the popup has closed, so the value is looked up again and not
        // carried over from SedAddValue.
        if (Value() && Value()->item) SedInsertText(SedTemplateItemCall(*Value()->item));
    });
    OnClick(IDM_SED_ADD_ITEM_VALUE, [this] {
        if (Value() && Value()->item) SedInsertText(SedTemplateItemValue(*Value()->item));
    });
}

void SedDialog::InsertReferencePart(SedReferencePart part) {
    const SedValue* value = Value();
    if (const PdmReference* reference = value ? ReferenceOf(*value, *SedSelectedCategory()) : nullptr) {
        SedInsertText(SedReferenceText(*reference, part));
    }
}

void SedDialog::InsertRulePart(SedRulePart part) {
    const SedValue* value = Value();
    const PdmRule* rule = value && SedSelectedCategory() == Rules ? ObjCast<PdmRule>(value->object) : nullptr;
    // The same conditions shape the menu in PrepareRuleMenu; repeated here, they hold however the
    // command arrives.
    if (!rule || ExpressionOf(*rule, part).empty()) return;
    if (!IsMacro(part) || request_.help.Has(ScriptHelp::RuleMacros)) SedInsertText(SedRuleText(*rule, part));
}

// Only what the rule has, and its macros only where they are asked for.
void SedDialog::PrepareRuleMenu(HMENU menu, const SedDialog& dialog) {
    // Needs a selected value of the Rules category, which SedAddValue has established before it
    // opens this popup.
    const auto& rule = static_cast<const PdmRule&>(*dialog.Value()->object);
    const UINT client = rule.clientExpression.empty() ? MF_GRAYED : MF_ENABLED;
    const UINT server = rule.serverExpression.empty() ? MF_GRAYED : MF_ENABLED;
    for (const int id : {IDM_SED_ADD_CLIENT_MACRO, IDM_SED_ADD_CLIENT_EXPRESSION}) EnableMenuItem(menu, id, client);
    for (const int id : {IDM_SED_ADD_SERVER_MACRO, IDM_SED_ADD_SERVER_EXPRESSION}) EnableMenuItem(menu, id, server);
    if (dialog.request_.help.Has(ScriptHelp::RuleMacros)) return;
    // Removes the items from this popup's menu only; ShowPopup loads one anew each time.
    DeleteMenu(menu, IDM_SED_ADD_CLIENT_MACRO, MF_BYCOMMAND);
    DeleteMenu(menu, IDM_SED_ADD_SERVER_MACRO, MF_BYCOMMAND);
}

void SedDialog::CapturePlaces() {
    const RECT client = WndGetClientRect(Window());
    templateClient_ = {client.right, client.bottom};
    RECT window{};
    GetWindowRect(Window(), &window);
    templateWindow_ = {window.right - window.left, window.bottom - window.top};
    for (const Stretch& stretch : kStretches) {
        Place place{stretch.id, {}};
        GetWindowRect(Item(stretch.id).Window(), &place.rect);
        // From screen to client coordinates, the ones that MoveWindow expects for a child window.
        MapWindowRect(nullptr, Window(), &place.rect);
        places_.push_back(place);
    }
}

void SedDialog::SedLayout() {
    if (places_.empty()) return;  // Still being made.
    const RECT client = WndGetClientRect(Window());
    const LONG wider = client.right - templateClient_.cx;
    const LONG higher = client.bottom - templateClient_.cy;
    // Each place is copied, so the template's positions stay intact. Every layout starts from
    // them, and rounding cannot add up over many resizes.
    for (auto [id, rect] : places_) {
        const Stretch& stretch = StretchOf(id);
        // With 301 more pixels, a factor of 1 moves an edge by 150 and a factor of 2 by the full
        // 301. The description, with 1 and 2, thus shifts by 150 and grows by 151.
        rect.left += wider * stretch.left / 2;
        rect.right += wider * stretch.right / 2;
        if (id == IDC_SED_TEXT) rect.bottom += higher;
        // FALSE postpones painting, and the single redraw after the loop then covers the window
        // and its controls together.
        MoveWindow(Item(id).Window(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
    }
    RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

}  // namespace qv
