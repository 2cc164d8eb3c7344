#include "windows/sqlgen/generation_dialog.h"

#include "engine/core/files.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "engine/core/variables.h"
#include "engine/dbms/catalog.h"
#include "windows/diagram/external_editor.h"
#include "windows/diagram/select_objects.h"
#include "windows/shell/choosers.h"
#include "windows/shell/dialog.h"
#include "windows/shell/list_controls.h"
#include "windows/sqlgen/generation_ids.h"

namespace qv {

namespace text {
inline constexpr Text kSqlParametersCaption{3111, "Parameters for %DBMSNAME%"};
}  // namespace text

namespace {

constexpr int kHelpGenerateDatabase = 2021;
constexpr std::string_view kScriptDirKey = "ScriptDir";

using Option = bool SqlGenOptions::*;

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

struct Box {
    int id;
    Option option;
};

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

class GenerationDialog : public Dialog {
public:
    GenerationDialog(PdmModel& model, const std::function<bool(HWND)>& connect)
        : Dialog(IDD_GENERATE_DATABASE, kHelpGenerateDatabase),
          model_(model),
          connect_(connect),
          draft_(model.genOptions) {
        VarSet("DBMSNAME", model.definition.dbmsName);
        SetCaption(text::kSqlParametersCaption);
        StartDraft();
        BindScriptFile();
        BindBoxes();
        BindBoxRules();
        BindSelection();
        OnClick(IDC_GEN_EXECUTE, [this] {
            if (Accept(true)) End(IDOK);
        });
    }

private:
    const DbmDefinition& Target() const { return odbcTarget_ ? *odbcTarget_ : model_.definition; }

    void StartDraft() {
        const std::string_view extension = Target().scriptExtension;
        if (draft_.scriptName.empty()) draft_.scriptName = StrCat("crebas", extension.empty() ? "" : ".", extension);
        if (draft_.scriptDirectory.empty()) {
            draft_.scriptDirectory = IniReadAppString(kScriptDirKey, FilJoinPath(FilGetCurrentDir(), "script"));
        }
        for (const ConstraintBox& box : kConstraintBoxes) draft_.*box.option &= Target().enableIntegrity;
        for (const Box& box : kIndexBoxes) draft_.*box.option &= Target().enableIndex;
        draft_.useNames |= !Target().useColumnCode;
        draft_.createView = draft_.dropView = draft_.odbcSyntax = false;
        FitDraftToTarget();
    }

    void FitDraftToTarget() {
        for (const StatementBox& box : kStatementBoxes) draft_.*box.option &= !(Target().*box.statement).empty();
        for (const ConstraintBox& box : kConstraintBoxes) draft_.*box.option &= Target().*box.supported;
        if (!HasOneCase()) return;
        draft_.uppercase = Target().uppercaseOnly;
        draft_.lowercase = !draft_.uppercase;
    }

    bool HasOneCase() const { return Target().uppercaseOnly || Target().lowercaseOnly; }

    void BindScriptFile() {
        BindText(IDC_GEN_DATABASE_NAME, [this] { return model_.Code().str(); });
        Bind(IDC_GEN_FILE, draft_.scriptName, MAX_PATH);
        Bind(IDC_GEN_DIRECTORY, draft_.scriptDirectory, MAX_PATH);
        OnClick(IDC_GEN_CHOOSE_FILE, [this] {
            const std::string offered = FilJoinPath(draft_.scriptDirectory, draft_.scriptName);
            if (const auto path = FilChooseFile(Window(), text::kFilChooseFile, "*.*|*.*|", offered)) {
                draft_.scriptName = FilGetFileName(*path);
                draft_.scriptDirectory = FilGetDriveDir(*path);
            }
        });
        OnClick(IDC_GEN_CHOOSE_DIRECTORY, [this] {
            draft_.scriptDirectory = FilChooseDirectory(Window(), text::kFilChooseDirectory, draft_.scriptDirectory)
                                         .value_or(draft_.scriptDirectory);
        });
    }

    void BindBoxes() {
        for (const StatementBox& box : kStatementBoxes) {
            Bind(box.id, draft_.*box.option);
            EnableWhen({box.id}, [this, &box] { return !(Target().*box.statement).empty(); });
        }
        for (const ConstraintBox& box : kConstraintBoxes) {
            Bind(box.id, draft_.*box.option);
            EnableWhen({box.id},
                       [this, &box] { return Target().*box.supported && (draft_.createTable || box.standsAlone); });
        }
        for (const Box& box : kIndexBoxes) {
            Bind(box.id, draft_.*box.option);
            EnableWhen({box.id}, [this] { return Target().enableIndex; });
        }
        for (const Box& box : kOtherBoxes) Bind(box.id, draft_.*box.option);
        EnableWhen({IDC_GEN_LOWERCASE, IDC_GEN_UPPERCASE}, [this] { return !HasOneCase(); });
    }

    void BindBoxRules() {
        OnChange(IDC_GEN_CREATE_TABLE, [this] {
            for (const ConstraintBox& box : kConstraintBoxes) {
                draft_.*box.option = draft_.createTable && Target().*box.supported;
            }
        });
        OnChange(IDC_GEN_ALTERNATE_KEY, [this] { draft_.alternateKeyIndex &= !draft_.alternateKey; });
        OnChange(IDC_GEN_ALTERNATE_INDEX, [this] { draft_.alternateKey &= !draft_.alternateKeyIndex; });
        OnChange(IDC_GEN_LOWERCASE, [this] { draft_.uppercase &= !draft_.lowercase; });
        OnChange(IDC_GEN_UPPERCASE, [this] { draft_.lowercase &= !draft_.uppercase; });
        OnChange(IDC_GEN_ODBC_SYNTAX, [this] {
            odbcTarget_ = draft_.odbcSyntax ? DbmSwapInOdbcDefinition(model_.definition) : std::nullopt;
            draft_.odbcSyntax = odbcTarget_.has_value();
            FitDraftToTarget();
        });
    }

    void BindSelection() {
        BindRadio(listed_, {{IDC_GEN_ALL_TABLES, false}, {IDC_GEN_LISTED_TABLES, true}});
        EnableWhen({IDC_GEN_CHOOSE_TABLES}, [this] { return listed_; });
        OnClick(IDC_GEN_CHOOSE_TABLES, [this] { ChooseTables(); });
    }

    void ChooseTables() {
        ObjSelRequest request{
            .classes = {&PdmTable::kClass}, .source = MdlListOfClass<PdmTable>(model_), .byClass = true};
        for (const Handle<ObjHeader> table : draft_.tables.value_or(SqlSelection::value_type{})) {
            if (table) request.selection.Append(*table);
        }
        if (const std::optional<ObjList<>> chosen = ObjSelectObjects(Window(), request)) {
            const std::vector<ObjHeader*> tables = chosen->Pointers();
            draft_.tables.emplace(tables.begin(), tables.end());
        }
    }

    bool OnOk() override { return Accept(false); }

    bool Accept(bool executeDirectly) {
        if (!Item(IDC_GEN_FILE).RequireText() || !Item(IDC_GEN_DIRECTORY).RequireText()) return false;
        if (!FilEnsureDirectory(draft_.scriptDirectory, true)) return false;
        // A relative name would mean another directory now that this one is current.
        if (!FilDirectoryExists(draft_.scriptDirectory)) draft_.scriptDirectory = FilGetCurrentDir();
        if (!FilConfirmOverwrite(draft_.scriptName) || (executeDirectly && !connect_(Window()))) return false;
        IniWriteAppString(kScriptDirKey, draft_.scriptDirectory);
        IniWriteAppBool(kSqlNoAccentKey, draft_.noAccent);
        draft_.executeDirectly = executeDirectly;
        if (!listed_ || (draft_.tables && draft_.tables->empty())) draft_.tables.reset();
        model_.genOptions = draft_;
        return true;
    }

    PdmModel& model_;
    const std::function<bool(HWND)>& connect_;
    SqlGenOptions draft_;
    bool listed_ = draft_.tables.has_value();
    std::optional<DbmDefinition> odbcTarget_;
};

class ScriptFilesDialog : public Dialog {
public:
    explicit ScriptFilesDialog(std::span<const std::string> files) : Dialog(IDD_SCRIPT_FILES), chosen_(files.front()) {
        std::vector<std::pair<std::string, std::string>> choices;
        for (const std::string& file : files) choices.emplace_back(FilGetFileName(file), file);
        BindChoice(IDC_SCRIPT_FILES_LIST, chosen_, std::move(choices));
        BindText(IDC_SCRIPT_FILES_DIRECTORY, FilGetCurrentDir);
        OnNotify(IDC_SCRIPT_FILES_LIST, LBN_DBLCLK, [this] { OnOk(); });
    }

private:
    bool OnOk() override {
        TseOpenInFileEditor(Window(), chosen_);
        return false;
    }

    std::string chosen_;
};

}  // namespace

MdlModel* SqlAskGenerationScope(HWND owner, MdlModel& model) {
    MdlModel* scope = &MdlGetRoot(model);
    if (scope == &model) return scope;
    Dialog dialog(IDD_GENERATION_SCOPE);
    dialog.BindRadio(scope, {{IDC_SCOPE_GLOBAL, scope}, {IDC_SCOPE_SUB_MODEL, &model}});
    return dialog.Run(owner) ? scope : nullptr;
}

bool SqlRunGenerationDialog(HWND owner, PdmModel& model, const std::function<bool(HWND)>& connect) {
    return !model.definition.dbmsName.empty() && GenerationDialog(model, connect).Run(owner);
}

void SqlShowGeneratedFiles(HWND owner, std::span<const std::string> files) {
    if (files.size() > 1) {
        ScriptFilesDialog(files).Run(owner);
    } else if (!files.empty()) {
        TseOpenInFileEditor(owner, files.front());
    }
}

}  // namespace qv
