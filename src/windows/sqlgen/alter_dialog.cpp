#include "windows/sqlgen/alter_dialog.h"

#include "engine/pdm/file.h"
#include "engine/pdm/texts.h"
#include "windows/shell/choosers.h"
#include "windows/sqlgen/alter_ids.h"

namespace qv {
namespace {

using Box = OptionBox<SqlGenOptions>;

constexpr Box kBoxes[] = {
    {IDC_ALT_ONE_FILE, &SqlGenOptions::oneFileOnly},      {IDC_ALT_TABLES, &SqlGenOptions::tableModification},
    {IDC_ALT_INDEXES, &SqlGenOptions::indexModification}, {IDC_ALT_TITLES, &SqlGenOptions::addTitles},
    {IDC_ALT_LOWERCASE, &SqlGenOptions::lowercase},       {IDC_ALT_UPPERCASE, &SqlGenOptions::uppercase},
    {IDC_ALT_NO_ACCENT, &SqlGenOptions::noAccent},        {IDC_ALT_ANSI, &SqlGenOptions::ansiCharacters},
    {IDC_ALT_ODBC_SYNTAX, &SqlGenOptions::odbcSyntax},    {IDC_ALT_TRIGGERS, &SqlGenOptions::remakeTriggers},
};

bool CanAlter(const DbmDefinition& definition) {
    return definition.enableAlter && definition.sqlSupport;
}

class AlterDialog : public ScriptDialog {
public:
    AlterDialog(PdmModel& model, const SqlConnect& connect)
        : ScriptDialog(IDD_MODIFY_DATABASE, IDH_MODIFY_DATABASE, model), connect_(connect) {
        StartDraft();
        BindDatabaseName(IDC_ALT_DATABASE_NAME);
        BindArchive();
        BindScriptFile(kFileIds, draft_.alterScriptName);
        for (const Box& box : kBoxes) Bind(box.id, draft_.*box.option);
        EnableWhen({IDC_ALT_TITLES}, [this] { return !Target().remark.empty(); });
        EnableWhen({IDC_ALT_TRIGGERS}, [this] { return Target().enableTrigger; });
        EnableWhen({IDOK}, [this] { return draft_.odbcSyntax || CanAlter(model_.definition); });
        BindCase({IDC_ALT_LOWERCASE, IDC_ALT_UPPERCASE});
        OnChange(IDC_ALT_ODBC_SYNTAX, [this] { SwapTarget(); });
        BindSelection({IDC_ALT_ALL_TABLES, IDC_ALT_LISTED_TABLES, IDC_ALT_CHOOSE_TABLES}, draft_.tables,
                      PdmTable::kClass);
        BindExecute(IDC_ALT_EXECUTE);
    }

private:
    static constexpr FileIds kFileIds{IDC_ALT_FILE, IDC_ALT_CHOOSE_FILE, IDC_ALT_DIRECTORY, IDC_ALT_CHOOSE_DIRECTORY};

    void StartDraft() {
        draft_.archivePath = PdmDefaultArchivePath(model_);
        if (draft_.alterScriptName.empty()) draft_.alterScriptName = SqlOfferedScriptName("alter", Target());
        draft_.odbcSyntax = false;
        draft_.addTitles &= !Target().remark.empty();
    }

    void BindArchive() {
        Bind(IDC_ALT_ARCHIVE, draft_.archivePath, kSqlPathLength);
        OnClick(IDC_ALT_CHOOSE_ARCHIVE, [this] {
            draft_.archivePath = FilChooseFile(Window(), text::kPdmChooseArchive, kArchiveFilter, draft_.archivePath)
                                     .value_or(draft_.archivePath);
        });
    }

    // A script for the ODBC driver is one file, without titles.
    void SwapTarget() {
        SwapOdbcTarget();
        if (draft_.odbcSyntax) {
            draft_.oneFileOnly = true;
            draft_.addTitles = false;
        }
        draft_.addTitles &= !Target().remark.empty();
        FitCaseToTarget(draft_, Target());
    }

    bool Accept(bool executeDirectly) override {
        if (!AcceptScriptFile(kFileIds, draft_.alterScriptName)) return false;
        if (executeDirectly && !connect_(Window())) return false;
        draft_.executeDirectly = executeDirectly;
        StoreCommonChoices();
        model_.genOptions = draft_;
        return true;
    }

    const SqlConnect& connect_;
};

}  // namespace

bool AltOpenOptionsDialog(HWND owner, PdmModel& model, const SqlConnect& connect) {
    return !model.definition.dbmsName.empty() && AlterDialog(model, connect).Run(owner);
}

}  // namespace qv
