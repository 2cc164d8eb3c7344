/*
 * Keeps a draft copy of the model's script options, binds a dialog's controls to it, and runs the
 * checks that come before a script is written. A derived dialog calls the Bind methods to wire its
 * controls. OK and the execute button both go through Accept, which the derived dialog supplies
 * and from which it can call AcceptScriptFile and StoreCommonChoices. The bindings hold references
 * to the draft and to the caller's names and selections, so those must live as long as the dialog.
 */
#include "windows/sqlgen/script_dialog.h"

#include "engine/core/files.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "engine/core/variables.h"
#include "engine/dbms/catalog.h"
#include "windows/diagram/select_objects.h"
#include "windows/shell/choosers.h"

namespace qv {

namespace text {
inline constexpr Text kSqlParametersCaption{3111, "Parameters for %DBMSNAME%"};
}  // namespace text

namespace {

constexpr std::string_view kScriptDirKey = "ScriptDir";

}  // namespace

std::string SqlOfferedScriptName(std::string_view base, const DbmDefinition& definition) {
    // Without an extension the dot goes too: "crebas" stays "crebas" and does not become
    // "crebas.".
    const std::string_view extension = definition.scriptExtension;
    return StrCat(base, extension.empty() ? "" : ".", extension);
}

ScriptDialog::ScriptDialog(int templateId, int helpContext, PdmModel& model)
    : Dialog(templateId, helpContext), model_(model), draft_(model.genOptions) {
    // The caption's wording contains %DBMSNAME%, so the variable has to hold this model's target
    // first.
    VarSet("DBMSNAME", model.definition.dbmsName);
    SetCaption(text::kSqlParametersCaption);
    if (draft_.scriptDirectory.empty()) {
        draft_.scriptDirectory = IniReadAppString(kScriptDirKey, FilJoinPath(FilGetCurrentDir(), "script"));
    }
}

void ScriptDialog::BindDatabaseName(int id) {
    BindText(id, [this] { return model_.Code().str(); });
}

void ScriptDialog::BindScriptFile(const FileIds& ids, std::string& name) {
    Bind(ids.name, name, kSqlPathLength);
    Bind(ids.directory, draft_.scriptDirectory, kSqlPathLength);
    // The name is captured by reference, and a chosen path is split over two fields: its last part
    // goes to the name, the rest to the draft's directory. Cancelling changes neither.
    OnClick(ids.chooseName, [this, &name] {
        const std::string offered = FilJoinPath(draft_.scriptDirectory, name);
        if (const auto path = FilChooseFile(Window(), text::kFilChooseFile, "*.*|*.*|", offered)) {
            name = FilGetFileName(*path);
            draft_.scriptDirectory = FilGetDriveDir(*path);
        }
    });
    OnClick(ids.chooseDirectory, [this] {
        draft_.scriptDirectory = FilChooseDirectory(Window(), text::kFilChooseDirectory, draft_.scriptDirectory)
                                     .value_or(draft_.scriptDirectory);
    });
}

void ScriptDialog::BindSelection(const SelectionIds& ids, SqlSelection& selection, const ObjClassDesc& kind,
                                 std::function<void()> chosen) {
    // Adding to the end of a deque leaves references to its earlier elements valid, which the
    // lambdas below depend on; a vector could move the elements. A selection that already holds a
    // list starts with "listed" ticked.
    Selection& bound = selections_.emplace_back(Selection{selection, selection.has_value()});
    BindRadio(bound.listed, {{ids.all, false}, {ids.listed, true}});
    EnableWhen({ids.choose}, [&bound] { return bound.listed; });
    OnClick(ids.choose, [this, &selection, &kind, chosen = std::move(chosen)] {
        ChooseObjects(selection, kind);
        if (chosen) chosen();
    });
}

void ScriptDialog::ChooseObjects(SqlSelection& selection, const ObjClassDesc& kind) {
    ObjSelRequest request{.classes = {&kind}, .source = MdlListOfClass(model_, kind.id), .byClass = true};
    for (const Handle<ObjHeader> object : selection.value_or(SqlSelection::value_type{})) {
        // Handles that no longer lead to an object are skipped, so only existing objects are
        // preselected.
        if (object) request.selection.Append(*object);
    }
    // Cancelling leaves the selection as it was. Accepting with nothing chosen stores an empty
    // list, which StoreCommonChoices later turns into "all".
    if (const std::optional<ObjList<>> chosen = ObjSelectObjects(Window(), request)) {
        const std::vector<ObjHeader*> objects = chosen->Pointers();
        selection.emplace(objects.begin(), objects.end());
    }
}

void ScriptDialog::BindCase(const CaseIds& ids) {
    EnableWhen({ids.lowercase, ids.uppercase}, [this] { return !Target().uppercaseOnly && !Target().lowercaseOnly; });
    // Ticking lowercase makes the right side false and clears uppercase; unticking it makes the
    // right side true and leaves uppercase alone. Both boxes can therefore be clear, but not both
    // ticked.
    OnChange(ids.lowercase, [this] { draft_.uppercase &= !draft_.lowercase; });
    OnChange(ids.uppercase, [this] { draft_.lowercase &= !draft_.uppercase; });
    FitCaseToTarget(draft_, Target());
}

void ScriptDialog::FitCaseToTarget(SqlGenOptions& options, const DbmDefinition& target) {
    // A target that accepts both cases keeps the user's choice; otherwise both flags are
    // overwritten.
    if (!target.uppercaseOnly && !target.lowercaseOnly) return;
    options.uppercase = target.uppercaseOnly;
    options.lowercase = target.lowercaseOnly;
}

void ScriptDialog::BindExecute(int id) {
    OnClick(id, [this] {
        if (Accept(true)) End(IDOK);
    });
}

void ScriptDialog::SwapOdbcTarget() {
    // Target() gives a different definition after this call, so what was derived from the earlier
    // one, such as the fitted case, has to be worked out again.
    odbcTarget_ = draft_.odbcSyntax ? DbmSwapInOdbcDefinition(model_.definition) : std::nullopt;
    draft_.odbcSyntax = odbcTarget_.has_value();
}

bool ScriptDialog::AcceptScriptFile(const FileIds& ids, std::string_view name) {
    // The order matters: the overwrite question gets the bare name, which is looked up in the
    // directory that the step before made current.
    if (!Item(ids.name).RequireText() || !Item(ids.directory).RequireText()) return false;
    if (!FilEnsureDirectory(draft_.scriptDirectory, true)) return false;
    // A relative name would mean another directory now that this one is current.
    if (!FilDirectoryExists(draft_.scriptDirectory)) draft_.scriptDirectory = FilGetCurrentDir();
    return FilConfirmOverwrite(name);
}

void ScriptDialog::StoreCommonChoices() {
    IniWriteAppString(kScriptDirKey, draft_.scriptDirectory);
    IniWriteAppBool(kSqlNoAccentKey, draft_.noAccent);
    for (const Selection& bound : selections_) {
        // A list picked earlier is dropped when the user went back to "all". The reset reaches the
        // caller's selection, because the element holds a reference to it.
        if (!bound.listed || (bound.selection && bound.selection->empty())) bound.selection.reset();
    }
}

}  // namespace qv
