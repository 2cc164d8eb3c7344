// What higher folders add to the physical dialogs and popup menus, at start-up:
//
//     PdmExtensions().editTableOptions = OptEditTableOptions;
//
// A button or an item is grey while its function is null. For menu commands, see PdmAddCommands in editor.h.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/flags.h"
#include "engine/pdm/document.h"
#include "engine/pdm/script_help.h"

namespace qv {

struct ScriptZoom {
    Text caption;                  // Its variables are set before the call.
    std::string_view text;         // What the caller's edit holds.
    std::string_view defaultText;  // What Default offers; empty for none.
    PdmTable* table = nullptr;     // Parent and child tables, and the preview, are of this one.
    uint32_t itemMask = 0;         // The kinds of template items listed and previewed; 0 for all.
    std::string_view previewName;  // The trigger's name in the preview.
    ScriptHelpFlags help;
};

// A caption's variables are set before the call.
struct PdmExtensionTable {
    // Both are true after an OK that changed the text, and the caller then marks the object modified. `kind` is a
    // part of the model's definition.
    bool (*editOptions)(HWND owner, const Text& caption, PdmModel& model, const DbmOptions& kind,
                        MemBlock& options) = nullptr;
    bool (*editTableOptions)(HWND owner, const Text& caption, PdmTable& table) = nullptr;

    void (*listTriggers)(HWND owner, PdmTable& table) = nullptr;
    // The large editor of trigger and procedure texts. Nothing after Cancel.
    std::optional<std::string> (*zoomScript)(HWND owner, PdmModel& model, const ScriptZoom& request) = nullptr;

    // A query or an expression, with what `help` offers beside it (kSedQueryHelp and its kin). Nothing after Cancel.
    std::optional<std::string> (*editQueryText)(HWND owner, MdlModel& model, std::string_view title,
                                                std::string_view text, ScriptHelpFlags help) = nullptr;
    void (*openQueryEditor)(PdmDocument& document, PdmView& view) = nullptr;

    // The extended attributes of an object or of the root model, which has an attribute set. True after OK.
    bool (*editAttributeValues)(HWND owner, ObjHeader& object) = nullptr;
};

inline PdmExtensionTable& PdmExtensions() {
    static PdmExtensionTable table;
    return table;
}

// Whether the buttons are of use in the model of this object.

inline bool PdmCanEditOptions(const ObjHeader& object) {
    return PdmExtensions().editOptions && PdmDefinitionOf(object).enableOption;
}
inline bool PdmCanEditTableOptions(const ObjHeader& object) {
    return PdmExtensions().editTableOptions && PdmDefinitionOf(object).enableOption;
}
inline bool PdmCanListTriggers(const ObjHeader& object) {
    return PdmExtensions().listTriggers && PdmDefinitionOf(object).enableTrigger;
}
inline bool PdmCanEditAttributeValues(const ObjHeader& object) {
    return PdmExtensions().editAttributeValues && PdmRoot(object).attributes;
}

}  // namespace qv
