// The dialogs that customise trigger templates for all models or for the current one, the list of the triggers of
// tables, and the zoom into the trigger and procedure editor that they share with the procedures dialog.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "windows/pdm/extensions.h"

namespace qv {

// Each needs a target with triggers: without, the list of triggers is false and the others do nothing.
void TrgOpenTemplatesDialog(HWND owner, PdmModel& model);
// Only the items that share a kind with a filter that is not empty. A caption's variables are set first.
void TrgOpenTemplateItemsDialog(HWND owner, PdmModel& model, const std::optional<Text>& caption = {},
                                Flags<TrgUse> filter = {});
// For one table, or for a table or all tables that the user chooses.
bool TrgOpenTriggerListDialog(HWND owner, PdmModel& model, PdmTable* table = nullptr);

// Without the trigger and procedure editor, which start-up registers, there is nothing to zoom into.
inline bool TrgCanZoom() {
    return PdmExtensions().zoomScript != nullptr;
}

// Edits `text`, which a dialog's edit control shows, in the trigger and procedure editor. True after OK, with the
// edited text in place. The edit control gets the script font again, which the editor may have changed.
bool TrgZoomText(HWND dialog, int editId, PdmModel& model, std::string& text, const ScriptZoom& request);

// The same on behalf of a template item, which meanwhile is left out of the editor's lists. TEMP is the template's
// name, by default the item's, and ITEM the item's.
struct TrgItemZoom {
    Text caption;
    PdmTable* table = nullptr;  // Without one, the editor offers the items and macros of the language.
    Flags<TrgUse> kinds;
    std::string_view templateName;
    std::string_view previewName;
};
bool TrgZoomItemText(HWND dialog, int editId, PdmModel& model, TrgTemplateItem& item, std::string& text,
                     const TrgItemZoom& zoom);

// Shows the menu of the Default buttons below the button; its commands come to the dialog.
void TrgOfferDefaults(HWND dialog, int buttonId);

// Once, at start-up: the menu commands and the Triggers buttons of tables.
[[nodiscard]] bool TrgRegisterTemplateCommands();

}  // namespace qv
