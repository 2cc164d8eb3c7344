// The extended attributes in the physical model's menu, and behind the Extended buttons of its dialogs.
#include "engine/core/paths.h"
#include "engine/exattr/attribute_file.h"
#include "engine/exattr/texts.h"
#include "engine/pdm/attributes.h"
#include "windows/exattr/dialogs.h"
#include "windows/modelkit/kit_dialogs.h"
#include "windows/pdm/editor.h"
#include "windows/pdm/extensions.h"
#include "windows/shell/choosers.h"

namespace qv {
namespace {

constexpr int kHelpImport = 20210;
constexpr int kHelpExport = 20211;

using Editor = PdmEditorState;

// The model must have a set, since the pointer is not tested here. HasSet in kCommands sees to
// that for the menu.
ExaAttributeSet& SetOf(const Editor& editor) {
    return *editor.Root().attributes;
}

bool HasSet(const Editor& editor) {
    return editor.Root().attributes != nullptr;
}

void EditConstants(Editor& editor) {
    ExaOpenConstantsDialog(editor.Window(), SetOf(editor));
}

void EditDefinitions(Editor& editor) {
    // Accepted definitions are passed on to the model through the mirror; after Cancel there is
    // nothing to pass on.
    if (ExaOpenDefsDialog(editor.Window(), SetOf(editor), 0)) ExaMirrorColumnDomainDefs(editor.Root());
}

void EditValues(Editor& editor) {
    // No object is named here, whereas EditObjectValues opens the same dialog for a given one.
    ExaOpenValuesDialog(editor.Window(), SetOf(editor), nullptr);
}

void ChooseDefaultFile(Editor& editor) {
    ExaOpenDefaultFileDialog(editor.Window(), SetOf(editor));
}

std::optional<std::string> ChooseAttributeFile(HWND owner, const Text& title, int helpContext) {
    FilRestoreDirectory(kExaPathKey);
    return FilChooseFile(owner, title, kExaFileFilter, {}, {.helpContext = helpContext});
}

void Import(Editor& editor) {
    if (const auto path = ChooseAttributeFile(editor.Window(), text::kExaChooseImport, kHelpImport)) {
        ExaImportCommand(SetOf(editor), *path);
    }
    // Runs whether or not a file was chosen.
    ExaMirrorColumnDomainDefs(editor.Root());
}

void Export(Editor& editor) {
    if (const auto path = ChooseAttributeFile(editor.Window(), text::kExaChooseExport, kHelpExport)) {
        ExaExportCommand(SetOf(editor), *path);
    }
}

// HasSet is the condition of every entry because each handler goes through SetOf. A new command
// that uses SetOf needs it as well.
constexpr Command<Editor> kCommands[] = {
    {IDM_EXA_CONSTANTS, EditConstants, HasSet}, {IDM_EXA_ATTRIBUTES, EditDefinitions, HasSet},
    {IDM_EXA_VALUES, EditValues, HasSet},       {IDM_EXA_DEFAULTS, ChooseDefaultFile, HasSet},
    {IDM_EXA_IMPORT, Import, HasSet},           {IDM_EXA_EXPORT, Export, HasSet},
};

// Finds the set from the object alone, as its callers are dialogs without an editor state. A model
// with no set gives false, just as when the dialog reports no change.
bool EditObjectValues(HWND owner, ObjHeader& object) {
    ExaAttributeSet* set = PdmRoot(object).attributes.get();
    return set && ExaOpenValuesDialog(owner, *set, &object);
}

}  // namespace

bool ExaRegisterCommands() {
    PdmAddCommands(kCommands);
    // One function serves both hooks, so the model's own dialogs and those of the kit open the
    // same editor.
    PdmExtensions().editAttributeValues = EditObjectValues;
    KitSetAttributeValuesEditor(EditObjectValues);
    return true;
}

}  // namespace qv
