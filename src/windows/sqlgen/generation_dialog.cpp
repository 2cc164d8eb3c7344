/*
 * Asks what a creation script should contain, and afterwards shows the files that were written.
 * Constant tables tie check boxes to options and, where it matters, to the part of the target's
 * definition that makes the option possible; the dialog loops over them to bind, enable and clear
 * its boxes. Choices are made in a draft, which becomes the model's options only on acceptance.
 * After the run, a single file opens directly, while several go through a list that stays open.
 */
#include "windows/sqlgen/generation_dialog.h"

#include <algorithm>
#include <iterator>

#include "engine/core/files.h"
#include "engine/core/paths.h"
#include "engine/core/strings.h"
#include "windows/diagram/external_editor.h"
#include "windows/shell/dialog.h"
#include "windows/shell/list_controls.h"
#include "windows/sqlgen/generation_ids.h"
#include "windows/sqlgen/script_dialog.h"

namespace qv {

namespace {

using Option = bool SqlGenOptions::*;

// An empty statement text in the target's definition means that the target cannot do this, which
// both clears the option and disables its box.
struct StatementBox {
    int id;
    Option option;
    std::string DbmDefinition::* statement;
};

constexpr StatementBox kStatementBoxes[] = {
    {IDC_GEN_CREATE_TABLESPACE, &SqlGenOptions::createTablespace, &DbmDefinition::createTablespace},
    {IDC_GEN_CREATE_STORAGE, &SqlGenOptions::createStorage, &DbmDefinition::createStorage},
    {IDC_GEN_CREATE_DATABASE, &SqlGenOptions::createDatabase, &DbmDefinition::createDatabase},
    {IDC_GEN_OPEN_DATABASE, &SqlGenOptions::openDatabase, &DbmDefinition::openDatabase},
    {IDC_GEN_CLOSE_DATABASE, &SqlGenOptions::closeDatabase, &DbmDefinition::closeDatabase},
    {IDC_GEN_CREATE_VIEW, &SqlGenOptions::createView, &DbmDefinition::createView},
    {IDC_GEN_TABLE_COMMENT, &SqlGenOptions::commentOnTable, &DbmDefinition::tableComment},
    {IDC_GEN_COLUMN_COMMENT, &SqlGenOptions::commentOnColumn, &DbmDefinition::columnComment},
    {IDC_GEN_VIEW_COMMENT, &SqlGenOptions::commentOnView, &DbmDefinition::viewComment},
    {IDC_GEN_DROP_TABLESPACE, &SqlGenOptions::dropTablespace, &DbmDefinition::dropTablespace},
    {IDC_GEN_DROP_STORAGE, &SqlGenOptions::dropStorage, &DbmDefinition::dropStorage},
    {IDC_GEN_DROP_DATABASE, &SqlGenOptions::dropDatabase, &DbmDefinition::dropDatabase},
    {IDC_GEN_DROP_TABLE, &SqlGenOptions::dropTable, &DbmDefinition::dropTable},
    {IDC_GEN_DROP_INDEX, &SqlGenOptions::dropIndex, &DbmDefinition::dropIndex},
    {IDC_GEN_DROP_VIEW, &SqlGenOptions::dropView, &DbmDefinition::dropView},
    {IDC_GEN_TITLES, &SqlGenOptions::addTitles, &DbmDefinition::remark},
};

// Here the target tells by a flag, not by a statement text, whether the constraint is supported.
struct ConstraintBox {
    int id;
    Option option;
    bool DbmDefinition::* supported;
    bool standsAlone = false;  // It can be added to tables that exist.
};

constexpr ConstraintBox kConstraintBoxes[] = {
    {IDC_GEN_PRIMARY_KEY, &SqlGenOptions::primaryKey, &DbmDefinition::enablePrimaryKey, true},
    {IDC_GEN_FOREIGN_KEY, &SqlGenOptions::foreignKey, &DbmDefinition::enableForeignKey, true},
    {IDC_GEN_ALTERNATE_KEY, &SqlGenOptions::alternateKey, &DbmDefinition::enableUniqueConstraint},
    {IDC_GEN_CHECK, &SqlGenOptions::check, &DbmDefinition::enableCheck},
    {IDC_GEN_DEFAULT_VALUE, &SqlGenOptions::defaultValue, &DbmDefinition::enableDefault},
    {IDC_GEN_USER_TYPE, &SqlGenOptions::userDefinedType, &DbmDefinition::enableUserType},
};

using Box = OptionBox<SqlGenOptions>;

// These need no target member of their own, since enableIndex governs all of them together.
constexpr Box kIndexBoxes[] = {
    {IDC_GEN_PRIMARY_INDEX, &SqlGenOptions::primaryKeyIndex},
    {IDC_GEN_FOREIGN_INDEX, &SqlGenOptions::foreignKeyIndex},
    {IDC_GEN_ALTERNATE_INDEX, &SqlGenOptions::alternateKeyIndex},
    {IDC_GEN_OTHER_INDEXES, &SqlGenOptions::otherIndexes},
};

constexpr Box kOtherBoxes[] = {
    {IDC_GEN_ONE_FILE, &SqlGenOptions::oneFileOnly}, {IDC_GEN_CREATE_TABLE, &SqlGenOptions::createTable},
    {IDC_GEN_USE_NAMES, &SqlGenOptions::useNames},   {IDC_GEN_LOWERCASE, &SqlGenOptions::lowercase},
    {IDC_GEN_UPPERCASE, &SqlGenOptions::uppercase},  {IDC_GEN_NO_ACCENT, &SqlGenOptions::noAccent},
    {IDC_GEN_ANSI, &SqlGenOptions::ansiCharacters},  {IDC_GEN_ODBC_SYNTAX, &SqlGenOptions::odbcSyntax},
};

class GenerationDialog : public ScriptDialog {
public:
    GenerationDialog(PdmModel& model, const SqlConnect& connect)
        : ScriptDialog(IDD_GENERATE_DATABASE, IDH_GENERATE_DATABASE, model), connect_(connect) {
        // The draft is fitted to the target before anything is bound, so that no box opens ticked
        // for a statement or constraint that the target lacks.
        StartDraft();
        BindDatabaseName(IDC_GEN_DATABASE_NAME);
        BindScriptFile(kFileIds, draft_.scriptName);
        BindBoxes();
        BindBoxRules();
        BindSelection({IDC_GEN_ALL_TABLES, IDC_GEN_LISTED_TABLES, IDC_GEN_CHOOSE_TABLES}, draft_.tables,
                      PdmTable::kClass);
        BindExecute(IDC_GEN_EXECUTE);
    }

private:
    static constexpr FileIds kFileIds{IDC_GEN_FILE, IDC_GEN_CHOOSE_FILE, IDC_GEN_DIRECTORY, IDC_GEN_CHOOSE_DIRECTORY};

    // A script name kept from an earlier run wins over the offered one. Without enableIntegrity
    // every constraint is cleared, whatever its own flag says. Names are forced on for a target
    // that does not use column codes, but are otherwise left as they were. The view and ODBC
    // options start cleared at each opening, even if the last run stored them as set.
    void StartDraft() {
        if (draft_.scriptName.empty()) draft_.scriptName = SqlOfferedScriptName("crebas", Target());
        for (const ConstraintBox& box : kConstraintBoxes) draft_.*box.option &= Target().enableIntegrity;
        for (const Box& box : kIndexBoxes) draft_.*box.option &= Target().enableIndex;
        draft_.useNames |= !Target().useColumnCode;
        draft_.createView = draft_.dropView = draft_.odbcSyntax = false;
        FitDraftToTarget();
    }

    // The &= can clear an option but not set one: a ticked Drop Index becomes false when the
    // target's dropIndex text is empty, while an unticked one stays unticked although the text
    // exists. This makes it fit to run again after a change of target.
    void FitDraftToTarget() {
        for (const StatementBox& box : kStatementBoxes) draft_.*box.option &= !(Target().*box.statement).empty();
        for (const ConstraintBox& box : kConstraintBoxes) draft_.*box.option &= Target().*box.supported;
        FitCaseToTarget(draft_, Target());
    }

    void BindBoxes() {
        for (const StatementBox& box : kStatementBoxes) {
            Bind(box.id, draft_.*box.option);
            // The row is captured by reference, which holds because the table is static. Target()
            // is called at each evaluation, so the same rule serves after the ODBC box has swapped
            // the target.
            EnableWhen({box.id}, [this, &box] { return !(Target().*box.statement).empty(); });
        }
        for (const ConstraintBox& box : kConstraintBoxes) {
            Bind(box.id, draft_.*box.option);
            // With Create Table off, a supported Check box is disabled, but a supported Foreign
            // Key box stays enabled because its row has standsAlone.
            EnableWhen({box.id},
                       [this, &box] { return Target().*box.supported && (draft_.createTable || box.standsAlone); });
        }
        for (const Box& box : kIndexBoxes) {
            Bind(box.id, draft_.*box.option);
            EnableWhen({box.id}, [this] { return Target().enableIndex; });
        }
        for (const Box& box : kOtherBoxes) Bind(box.id, draft_.*box.option);
        BindCase({IDC_GEN_LOWERCASE, IDC_GEN_UPPERCASE});
    }

    void BindBoxRules() {
        // Turning Create Table off clears all the constraints, including those that stay enabled
        // and can be ticked again by hand. Turning it on ticks each supported one; it does not
        // bring back the earlier choices.
        OnChange(IDC_GEN_CREATE_TABLE, [this] {
            for (const ConstraintBox& box : kConstraintBoxes) {
                draft_.*box.option = draft_.createTable && Target().*box.supported;
            }
        });
        // The alternate key and its index exclude each other, and the box ticked last wins:
        // ticking the key clears the index, and the reverse. Unticking either leaves the other as
        // it is.
        OnChange(IDC_GEN_ALTERNATE_KEY, [this] { draft_.alternateKeyIndex &= !draft_.alternateKey; });
        OnChange(IDC_GEN_ALTERNATE_INDEX, [this] { draft_.alternateKey &= !draft_.alternateKeyIndex; });
        // The swap has to come first, because the fitting reads Target() afresh.
        OnChange(IDC_GEN_ODBC_SYNTAX, [this] {
            SwapOdbcTarget();
            FitDraftToTarget();
        });
    }

    bool Accept(bool executeDirectly) override {
        // The script file is checked first, so no connection is asked for when the file is
        // refused. Returning false here leaves the model's options untouched.
        if (!AcceptScriptFile(kFileIds, draft_.scriptName) || (executeDirectly && !connect_(Window()))) return false;
        draft_.executeDirectly = executeDirectly;
        StoreCommonChoices();
        model_.genOptions = draft_;
        return true;
    }

    // Held by reference, so the caller's callback must live until Run returns.
    const SqlConnect& connect_;
};

// Needs at least one file, since the first is preselected with front(). The list shows bare file
// names, while the choice carries the name as it was passed in.
class ScriptFilesDialog : public Dialog {
public:
    explicit ScriptFilesDialog(std::span<const std::string> files) : Dialog(IDD_SCRIPT_FILES), chosen_(files.front()) {
        std::vector<std::pair<std::string, std::string>> choices;
        for (const std::string& file : files) choices.emplace_back(FilGetFileName(file), file);
        BindChoice(IDC_SCRIPT_FILES_LIST, chosen_, std::move(choices));
        BindText(IDC_SCRIPT_FILES_DIRECTORY, [] { return StrToUpper(FilGetCurrentDir()); });
        OnNotify(IDC_SCRIPT_FILES_LIST, LBN_DBLCLK, [this] { OnOk(); });
    }

private:
    // Returning false keeps the list open, so that the user can view one file after another. A
    // double click takes the same path.
    bool OnOk() override {
        TseOpenInFileEditor(Window(), chosen_);
        return false;
    }

    std::string chosen_;
};

// Whether a file of the run is worth viewing. An empty one, as of a table without triggers, is deleted; one that
// cannot be opened has been reported.
bool HasText(const std::string& file) {
    // An empty optional compares unequal to 0, so a file whose size is not known is kept and
    // listed. Only a size known to be zero leads to deletion.
    std::optional<uint64_t> size;
    {
        const std::unique_ptr<FilHandle> handle = FilOpenHandle(file, FilOpenMode::Read);
        if (!handle) return false;
        size = handle->Size();
    }  // Closed, so that it can be deleted.
    if (size != 0u) return true;
    FilDeleteFile(file);
    return false;
}

}  // namespace

// A model that is its own root leaves nothing to choose and is returned without a dialog.
// Otherwise the choice starts at the root.
MdlModel* SqlAskGenerationScope(HWND owner, MdlModel& model) {
    MdlModel* scope = &MdlGetRoot(model);
    if (scope == &model) return scope;
    Dialog dialog(IDD_GENERATION_SCOPE);
    dialog.BindRadio(scope, {{IDC_SCOPE_GLOBAL, scope}, {IDC_SCOPE_SUB_MODEL, &model}});
    return dialog.Run(owner) ? scope : nullptr;
}

bool SqlRunGenerationDialog(HWND owner, PdmModel& model, const SqlConnect& connect) {
    return !model.definition.dbmsName.empty() && GenerationDialog(model, connect).Run(owner);
}

// A single file is opened without the test for text, even if it is empty. Several are filtered
// first: of three files with one empty, two are listed, and if all are empty no dialog appears.
void SqlShowGeneratedFiles(HWND owner, std::span<const std::string> files) {
    if (files.size() > 1) {
        std::vector<std::string> viewable;
        std::ranges::copy_if(files, std::back_inserter(viewable), HasText);
        if (!viewable.empty()) ScriptFilesDialog(viewable).Run(owner);
    } else if (!files.empty()) {
        TseOpenInFileEditor(owner, files.front());
    }
}

}  // namespace qv
