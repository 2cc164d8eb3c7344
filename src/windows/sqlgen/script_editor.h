// The two script editors: the trigger and procedure editor, and the SQL query editor. Each gives the edited text, or
// nothing after Cancel, and leaves the caller's text alone. Set a caption's variables first.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "windows/pdm/extensions.h"

namespace qv {

// For the templates of triggers and procedures, and the user's own procedures.
[[nodiscard]] std::optional<std::string> SedOpenTriggerEditor(HWND owner, PdmModel& model, const ScriptZoom& request);

// For a query or an expression of the model. The title names what is edited.
[[nodiscard]] std::optional<std::string> SedOpenQueryEditor(HWND owner, MdlModel& model, std::string_view title,
                                                            std::string_view text, ScriptHelpFlags help);

// Edits the text that the item uses, and keeps it as a text of the same kind; a definition's text is kept for all
// models. True after OK; the model is marked modified when a text that it stores changed.
bool TrgEditItemText(HWND owner, PdmModel& model, TrgTemplateItem& item);

// Puts them where the physical dialogs and the dialogs of rules and check parameters find them. Once, at start-up.
void SedRegisterEditors();

}  // namespace qv
