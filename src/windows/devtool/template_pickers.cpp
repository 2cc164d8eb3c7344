#include "windows/devtool/template_pickers.h"

#include "engine/core/variables.h"
#include "windows/devtool/library_dialogs.h"

namespace qv {
namespace {

KfVariableEditor variableEditor = nullptr;

}  // namespace

std::optional<std::string> KfPickModelTemplate(HWND owner, std::string_view library, std::string_view current,
                                               int32_t kind) {
    KfTemplateChoice choice{.library = VarExpandText(library), .name = {}, .kind = kind};
    choice.name = current;
    if (!KfRunTemplateListDialog(owner, choice)) return std::nullopt;
    return choice.name.str();
}

void KfInstallVariableEditor(KfVariableEditor editor) {
    variableEditor = editor;
}

bool KfHasVariableEditor() {
    return variableEditor != nullptr;
}

bool KfEditTemplateVariables(HWND owner, ObjHeader& object) {
    return variableEditor && variableEditor(owner, object);
}

}  // namespace qv
