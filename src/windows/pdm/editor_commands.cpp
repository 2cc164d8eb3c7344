/*
 * Defines what the menu items of a physical model's window do, when they are enabled and when they
 * are ticked. Each row of `kCommands` joins an id to plain functions on the editor, and
 * PdmCommands() holds the rows in one table that other code can extend. The handlers work on the
 * selected symbol, on the window's document or sub-model, or on the root model. Many clear the
 * undo history first, through PdmAfterUndoCleared or by themselves. PdmOpenSymbolDialog is shared
 * by the menu and the diagram tools, so both open the same dialogs.
 */
#include "windows/pdm/editor_commands.h"

#include "engine/core/messages.h"
#include "engine/diagram/symbols/shapes.h"
#include "engine/pdm/check.h"
#include "engine/pdm/file.h"
#include "engine/pdm/key_indexes.h"
#include "engine/pdm/reference_commands.h"
#include "engine/pdm/size_estimate.h"
#include "windows/modelkit/dictionary.h"
#include "windows/modelkit/kit_dialogs.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/dialogs.h"
#include "windows/pdm/editor_texts.h"
#include "windows/pdm/extensions.h"
#include "windows/shell/app_state.h"
#include "windows/shell/object_texts.h"
#include "windows/shell/status_bar.h"

namespace qv {
namespace {

using Editor = PdmEditorState;
using Display = PdmDisplayOptions;

constexpr int kHelpArchive = 2026;

// ---- The selected symbol

const SymSymbol* Selected(const Editor& editor) {
    return GrpGetSingleSelected(editor.Document().graph);
}

template <typename Object>
Object* SelectedObject(const Editor& editor) {
    // Null both when there is no single selected symbol and when that symbol shows another kind of
    // object.
    return Selected(editor) ? Selected(editor)->Object<Object>() : nullptr;
}

template <typename Object>
bool IsSelected(const Editor& editor) {
    return SelectedObject<Object>(editor) != nullptr;
}

// The tool is a template argument so that each use is a plain function that fits a command row.
// Without a selection a null symbol is passed on, which stands for the model.
template <GedTool Kind>
void OpenOnSelection(Editor& editor) {
    PdmOpenSymbolDialog(editor, Selected(editor), Kind);
}

PdmTable& SelectedTableForCaption(const Editor& editor) {
    // A table must be selected, as the result is dereferenced untested. The rows for indexes and
    // triggers ensure it with IsSelected<PdmTable>.
    PdmTable& table = *SelectedObject<PdmTable>(editor);
    // Set before the dialog opens, because its caption names the table through this variable.
    ClsSetNameVar(PdmTable::kClass, table.Code());
    return table;
}

void EditIndexes(Editor& editor) {
    PdmOpenIndexDialog(editor.Window(), SelectedTableForCaption(editor));
}

void ListTriggers(Editor& editor) {
    PdmExtensions().listTriggers(editor.Window(), SelectedTableForCaption(editor));
}

void EditIntegrity(Editor& editor) {
    // Relies on its command row, which is enabled only while a reference is selected.
    PdmOpenIntegrityDialog(editor.Window(), editor.Document().model, *SelectedObject<PdmReference>(editor));
}

void EditQuery(Editor& editor) {
    // Needs both a selected view and an installed query editor; the condition in its command row
    // tests the two.
    PdmExtensions().openQueryEditor(editor.Document(), *SelectedObject<PdmView>(editor));
}

void EditAttributeValues(Editor& editor) {
    // Without a selection the root model is edited. A selected symbol that shows no object gives
    // null and does nothing, instead of falling back to the model.
    ObjHeader* object = Selected(editor) ? SelectedObject<ObjHeader>(editor) : &editor.Root();
    if (object) PdmExtensions().editAttributeValues(editor.Window(), *object);
}

void OpenDefinition(Editor& editor, const SymSymbol* symbol) {
    PdmDocument& document = editor.Document();
    const HWND owner = editor.Window();
    // The diagram's title stands for the model, just as an empty spot does. A symbol that matches
    // none of the branches opens nothing.
    if (!symbol || &symbol->Class() == &SymTitle::theClass) {
        PdmOpenModelDialog(owner, document.model);
    } else if (auto* table = symbol->Object<PdmTable>()) {
        PdmOpenTableDialog(owner, document.model, *table);
    } else if (auto* reference = symbol->Object<PdmReference>()) {
        PdmOpenReferenceDialog(owner, document.model, *reference);
    } else if (auto* view = symbol->Object<PdmView>()) {
        PdmVwOpenDefinitionDialog(owner, document, *view);
    }
}

// ---- The model

template <auto Open>
void OpenOnModel(Editor& editor) {
    // Cleared before the dialog opens, so that objects deleted in the diagram are gone for good by
    // the time it lists the model. `Open` gets the window's own model, which may be a sub-model.
    GedUndoClearAll(editor.Document());
    Open(editor.Window(), editor.Document().model);
}

template <auto Open>
void OpenOnDocument(Editor& editor) {
    // As in OpenOnModel, but for dialogs that need the document and not just its model.
    GedUndoClearAll(editor.Document());
    Open(editor.Window(), editor.Document());
}

void ListProcedures(Editor& editor) {
    PdmOpenProceduresDialog(editor.Window(), editor.Root());
}

// Null after Cancel.
MdlModel* PdmAskCheckScope(Editor& editor) {
    MdlModel* scope = &editor.Root();
    // A main window shows the root model itself, so there is nothing to choose and no dialog
    // appears.
    if (editor.Document().IsMain()) return scope;
    Dialog dialog(IDD_PDM_CHECK_SCOPE);
    // `scope` is bound to the radio buttons: it starts at the root, so the global check is
    // preselected, and it receives the user's choice.
    dialog.BindRadio(scope, {{IDC_PDM_CHECK_GLOBAL, scope}, {IDC_PDM_CHECK_SUB_MODEL, &editor.Document().model}});
    return dialog.Run(editor.Window()) ? scope : nullptr;
}

void CheckModel(Editor& editor) {
    MdlModel* scope = PdmAskCheckScope(editor);
    // Created after the scope dialog has closed, so the wait cursor does not cover the question. A
    // null scope means Cancel, and nothing is checked.
    const WaitCursor wait;
    if (scope) std::ignore = PdmCheckModel(*scope);
}

void RebuildIndexes(Editor& editor) {
    if (!MsgConfirm(text::kPdmAskRebuildIndexes)) return;
    {
        // The inner block ends the wait cursor before the closing message waits for the user.
        const WaitCursor wait;
        PdmRebuildIndexes(editor.Root());
    }
    MsgInfo(text::kPdmIndexesRebuilt);
}

void RebuildReferences(Editor& editor) {
    // Works on the main document, even when called from a sub-model's window. SbrSetText receives
    // the progress, and the line is emptied when the call reports true.
    if (PdmRebuildReferences(editor.Document().Main(), SbrSetText)) SbrSetText("");
}

void ComputeSize(Editor& editor) {
    const WaitCursor wait;
    // Takes the root, so a sub-model's window gives the size of the whole database.
    PdmComputeDatabaseSize(editor.Root());
}

void Archive(Editor& editor) {
    // Comes before the file dialog, so that the dialog can start from the restored directory.
    FilRestoreDirectory(kPdmPathKey);
    const std::optional<SaveChoice> choice =
        DicChooseFileToSave(editor.Window(), text::kPdmChooseArchive, kArchiveFilter,
                            PdmDefaultArchivePath(editor.Root()), true, kHelpArchive);
    const WaitCursor wait;
    // No choice means that the user cancelled, and nothing is written.
    if (choice) std::ignore = PdmArchiveModel(editor.Document(), choice->path);
}

// ---- Display options

template <PdmDisplayOption Option, bool Value = true>
bool Shows(const Editor& editor) {
    // With `Value` false the test is inverted: Shows<&Display::showColumns, false> is true while
    // columns are hidden.
    return editor.Document().display.*Option == Value;
}

template <PdmDisplayOption Option>
void Toggle(Editor& editor) {
    // Goes through PdmSetDisplayOption and not straight to the field. An option that is on is
    // passed as false, and the other way round.
    PdmSetDisplayOption(editor.Document(), Option, !Shows<Option>(editor));
}

template <PdmDisplayOption Option>
constexpr Command<Editor> DisplayCommand(int id, bool (*isEnabled)(const Editor&) = nullptr) {
    // The same option drives both the action and the tick, so the two cannot drift apart. A null
    // `isEnabled` sets no condition of its own.
    return {id, Toggle<Option>, isEnabled, Shows<Option>};
}

bool HasConceptualEditor(const Editor&) {
    return AppHasModelKind(ModelKind::Conceptual);
}

// The fields are id, action, enabling test and tick test. Lambdas here must capture nothing, as
// they become plain function pointers. Primary keys can be toggled only while columns are hidden,
// and view types only while view columns are shown. The relational and CODASYL items share one
// flag and are ticked on opposite values, so exactly one of them is ticked. Rows whose action
// dereferences the selection need an enabling test that matches its type.
constexpr Command<Editor> kCommands[] = {
    {IDM_PDM_NEW_CDM, [](Editor&) { AppNewModel(ModelKind::Conceptual); }, HasConceptualEditor},
    {IDM_PDM_OPEN_CDM, [](Editor&) { AppOpenModel(ModelKind::Conceptual); }, HasConceptualEditor},

    {IDM_DEFINITION, OpenOnSelection<GedTool::Definition>},
    {IDM_DESCRIPTION, OpenOnSelection<GedTool::Description>},
    {IDM_ANNOTATION, OpenOnSelection<GedTool::Annotation>},
    {IDM_ATTRIBUTES, OpenOnSelection<GedTool::Attributes>, IsSelected<PdmTable>},
    {IDM_TABLE_INDEXES, PdmAfterUndoCleared<EditIndexes>, IsSelected<PdmTable>},
    {IDM_TABLE_TRIGGERS, PdmAfterUndoCleared<ListTriggers>,
     [](const Editor& editor) { return IsSelected<PdmTable>(editor) && PdmCanListTriggers(editor.Root()); }},
    {IDM_REFERENCE_INTEGRITY, PdmAfterUndoCleared<EditIntegrity>, IsSelected<PdmReference>},
    {IDM_VIEW_QUERY, PdmAfterUndoCleared<EditQuery>,
     [](const Editor& editor) { return IsSelected<PdmView>(editor) && PdmExtensions().openQueryEditor; }},
    {IDM_EXTENDED_ATTRIBUTES, EditAttributeValues,
     [](const Editor& editor) { return PdmCanEditAttributeValues(editor.Root()); }},

    {IDM_MODEL_DEFINITION, [](Editor& editor) { PdmOpenModelDialog(editor.Window(), editor.Document().model); }},
    {IDM_PDM_RULE_LIST, OpenOnModel<KitListRules>},
    {IDM_PDM_DOMAIN_LIST, OpenOnModel<KitListDomains>},
    {IDM_INDEX_LIST, OpenOnModel<PdmOpenIndexListDialog>},
    {IDM_TABLE_LIST, OpenOnDocument<PdmOpenTableListDialog>},
    {IDM_REFERENCE_LIST, OpenOnDocument<PdmOpenReferenceListDialog>},
    {IDM_VIEW_NEW, OpenOnDocument<PdmVwCreateFromSelection>},
    {IDM_VIEW_LIST, OpenOnDocument<PdmVwOpenListDialog>},
    {IDM_PROCEDURE_LIST, PdmAfterUndoCleared<ListProcedures>,
     [](const Editor& editor) { return editor.Root().definition.enableProcedure; }},
    {IDM_CHECK_MODEL, PdmAfterUndoCleared<CheckModel>},
    {IDM_REBUILD_INDEXES, PdmAfterUndoCleared<RebuildIndexes>},
    {IDM_REBUILD_REFERENCES, PdmAfterUndoCleared<RebuildReferences>},
    {IDM_COMPUTE_SIZE, PdmAfterUndoCleared<ComputeSize>},
    {IDM_ARCHIVE_MODEL, PdmAfterUndoCleared<Archive>},

    {IDM_AUTO_MIGRATE, [](Editor&) { PdmSetAutoMigrFkey(!PdmGetAutoMigrFkey()); }, nullptr,
     [](const Editor&) { return PdmGetAutoMigrFkey(); }},
    DisplayCommand<&Display::showPrimaryKeys>(IDM_SHOW_PRIMARY_KEYS, Shows<&Display::showColumns, false>),
    DisplayCommand<&Display::showColumns>(IDM_SHOW_COLUMNS),
    DisplayCommand<&Display::showDataTypes>(IDM_SHOW_COLUMN_TYPES),
    DisplayCommand<&Display::showKeyIndicators>(IDM_SHOW_KEY_INDICATORS),
    DisplayCommand<&Display::showNullIndicators>(IDM_SHOW_NULL_INDICATORS),
    DisplayCommand<&Display::showReferenceName>(IDM_SHOW_REFERENCE_NAME),
    DisplayCommand<&Display::showReferenceJoin>(IDM_SHOW_REFERENCE_JOIN),
    DisplayCommand<&Display::showViewColumns>(IDM_SHOW_VIEW_COLUMNS),
    DisplayCommand<&Display::showViewDataTypes>(IDM_SHOW_VIEW_TYPES, Shows<&Display::showViewColumns>),
    DisplayCommand<&Display::showViewFormulas>(IDM_SHOW_VIEW_FORMULAS),
    DisplayCommand<&Display::showViewTables>(IDM_SHOW_VIEW_TABLES),
    DisplayCommand<&Display::relationalMode>(IDM_RELATIONAL_MODE),
    {IDM_CODASYL_MODE, Toggle<&Display::relationalMode>, nullptr, Shows<&Display::relationalMode, false>},
};

}  // namespace

CommandTable<PdmEditorState>& PdmCommands() {
    // Built on the first call, so PdmAddCommands can add rows at start-up whatever the order in
    // which files are initialised. All the editor windows share this one table.
    static CommandTable<PdmEditorState> table(kCommands);
    return table;
}

std::span<const Text> PdmCommandLines() {
    return text::kPdmCommandLines;
}

void PdmOpenSymbolDialog(PdmEditorState& editor, const SymSymbol* symbol, GedTool kind) {
    // No symbol means the window's model. A symbol without an object leaves this null, and the
    // branches for descriptions and annotations then do nothing.
    ObjHeader* object = symbol ? symbol->Object<ObjHeader>() : &editor.Document().model;
    if (kind == GedTool::Definition) {
        GedUndoClearAll(editor.Document());
        // Gets the symbol and not `object`, since a title has to be recognised by its symbol
        // class.
        OpenDefinition(editor, symbol);
    } else if (auto* table = ObjCast<PdmTable>(object); table && kind == GedTool::Attributes) {
        GedUndoClearAll(editor.Document());
        // PdmOpenColumnListDialog expects its caller to have set this name for the caption.
        ClsSetNameVar(PdmTable::kClass, table->Code());
        PdmOpenColumnListDialog(editor.Window(), *table);
    } else if (object && kind == GedTool::Description) {
        // Unlike the two branches above, this one and the next leave the undo history alone.
        ObjEditDescription(editor.Window(), *object);
    } else if (object && kind == GedTool::Annotation) {
        ObjEditAnnotation(editor.Window(), *object);
    }
}

}  // namespace qv
