/*
 * Opens the script editor on a text that a dialog holds, and pops up the menu of default texts.
 * TrgZoomItemText describes a template item in a ScriptZoom request and passes it to TrgZoomText,
 * which calls the editor through PdmExtensions and puts the result into the caller's string. The
 * item's own texts are not written here: storing the string is left to the caller.
 */
#include "engine/core/scope.h"
#include "engine/core/variables.h"
#include "windows/diagram/text_dialogs.h"
#include "windows/shell/menus.h"
#include "windows/sqlgen/trigger_dialogs.h"

namespace qv {
namespace {

// With a table the editor offers its objects and the rules; without, the language's items and macros.
constexpr ScriptHelpFlags kHelpWithTable{ScriptHelp::Tables,      ScriptHelp::Columns, ScriptHelp::ParentTables,
                                         ScriptHelp::ChildTables, ScriptHelp::Joins,   ScriptHelp::Functions,
                                         ScriptHelp::Operators,   ScriptHelp::Rules,   ScriptHelp::RuleMacros,
                                         ScriptHelp::Variables,   ScriptHelp::Preview};
constexpr ScriptHelpFlags kHelpWithoutTable{ScriptHelp::Functions, ScriptHelp::Operators,     ScriptHelp::Variables,
                                            ScriptHelp::Macros,    ScriptHelp::TemplateItems, ScriptHelp::Preview};

}  // namespace

bool TrgZoomText(HWND dialog, int editId, PdmModel& model, std::string& text, const ScriptZoom& request) {
    const std::optional<std::string> edited = PdmExtensions().zoomScript(dialog, model, request);
    // Without a result the caller's string stays as it was and the function returns false; the
    // font is refreshed either way.
    if (edited) text = *edited;
    TseRefreshScriptFont(dialog, editId);
    return edited.has_value();
}

bool TrgZoomItemText(HWND dialog, int editId, PdmModel& model, TrgTemplateItem& item, std::string& text,
                     const TrgItemZoom& zoom) {
    // The item carries the Zoomed flag just while the editor is open; the former uses come back
    // when the function returns.
    const ScopedValue zoomed(item.uses, item.uses | TrgUse::Zoomed);
    VarSet("TEMP", zoom.templateName.empty() ? item.name : zoom.templateName);
    VarSet("ITEM", item.name);
    // A copy, so that the request does not depend on the string that TrgZoomText overwrites.
    const std::string before = text;
    const ScriptZoom request{.caption = zoom.caption,
                             .text = before,
                             .defaultText = item.definitionText,
                             .table = zoom.table,
                             .itemMask = static_cast<uint32_t>(zoom.kinds.ToBits()),
                             .previewName = zoom.previewName,
                             .help = zoom.table ? kHelpWithTable : kHelpWithoutTable};
    return TrgZoomText(dialog, editId, model, text, request);
}

namespace {
// The trigger and procedure editor's menu: its second popup holds the two defaults.
constexpr int kDefaultsPopup = 1;
}  // namespace

void TrgOfferDefaults(HWND dialog, int buttonId) {
    const OwnedMenu menu = GedLoadMenu("TRGPOPUP");
    RECT button{};
    GetWindowRect(GetDlgItem(dialog, buttonId), &button);
    // GetWindowRect gives screen coordinates, which TrackPopupMenu expects, so the menu opens at
    // the button's lower left corner. The choice reaches the dialog as WM_COMMAND.
    TrackPopupMenu(GetSubMenu(menu.Get(), kDefaultsPopup), TPM_LEFTALIGN, button.left, button.bottom, 0, dialog,
                   nullptr);
}

}  // namespace qv
