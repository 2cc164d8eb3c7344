// The physical editor's commands that customise trigger templates and list the triggers of tables.
#include "windows/pdm/editor.h"
#include "windows/sqlgen/trigger_dialogs.h"

namespace qv {
namespace {

void EditTemplates(PdmEditorState& editor) {
    TrgOpenTemplatesDialog(editor.Window(), editor.Root());
}

void EditItems(PdmEditorState& editor) {
    TrgOpenTemplateItemsDialog(editor.Window(), editor.Root());
}

void ListTriggers(PdmEditorState& editor) {
    std::ignore = TrgOpenTriggerListDialog(editor.Window(), editor.Root());
}

constexpr Command<PdmEditorState> kCommands[] = {
    {IDM_TRIGGER_TEMPLATES, EditTemplates, PdmTargetHasTriggers},
    {IDM_TRIGGER_TEMPLATE_ITEMS, EditItems, PdmTargetHasTriggers},
    {IDM_TRIGGER_LIST, PdmAfterUndoCleared<ListTriggers>, PdmTargetHasTriggers},
};

void ListTriggersOfTable(HWND owner, PdmTable& table) {
    std::ignore = TrgOpenTriggerListDialog(owner, PdmRoot(table), &table);
}

}  // namespace

bool TrgRegisterTemplateCommands() {
    PdmAddCommands(kCommands);
    PdmExtensions().listTriggers = ListTriggersOfTable;
    return true;
}

}  // namespace qv
