// What the dialogs before a script share: the caption that names the target, the script's file and directory, the
// choice of objects, the exclusive case boxes, and the checks that let a script be written.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/pdm/model.h"
#include "windows/shell/dialog.h"

namespace qv {

// Opens the model's connection from a dialog; false keeps the dialog open.
using SqlConnect = std::function<bool(HWND)>;

// The longest script name, directory or archived model path that the dialogs take.
inline constexpr std::size_t kSqlPathLength = 120;

// "crebas.sql": the base name with the target's script extension, when it has one.
std::string SqlOfferedScriptName(std::string_view base, const DbmDefinition& definition);

// A check box and the option that it shows.
template <typename Options>
struct OptionBox {
    int id;
    bool Options::* option;
};

class ScriptDialog : public Dialog {
protected:
    struct FileIds {
        int name, chooseName, directory, chooseDirectory;
    };
    struct SelectionIds {
        int all, listed, choose;
    };
    struct CaseIds {
        int lowercase, uppercase;
    };

    // The draft starts with the model's options; a directory that they lack comes from the settings.
    ScriptDialog(int templateId, int helpContext, PdmModel& model);

    void BindDatabaseName(int id);
    void BindScriptFile(const FileIds& ids, std::string& name);
    // A choice made with "?" goes to the selection and is then given to `chosen`, which may keep it at once.
    void BindSelection(const SelectionIds& ids, SqlSelection& selection, const ObjClassDesc& kind,
                       std::function<void()> chosen = {});
    // Lowercase and Uppercase exclude each other; a target that has only one case ticks it and greys both.
    void BindCase(const CaseIds& ids);
    static void FitCaseToTarget(SqlGenOptions& options, const DbmDefinition& target);

    // The model's definition, or the ODBC one while ODBC Syntax is ticked. The swap ends with the dialog.
    const DbmDefinition& Target() const { return odbcTarget_ ? *odbcTarget_ : model_.definition; }
    // Follows the draft's ODBC Syntax, which stays clear when the ODBC definition cannot be had.
    void SwapOdbcTarget();

    // OK writes the script; the button `id` also runs it on the database. Each ends the dialog once `Accept` agrees.
    void BindExecute(int id);
    [[nodiscard]] virtual bool Accept(bool executeDirectly) = 0;

    // The file may be written: both fields filled, the directory made current, a file of that name to be replaced.
    [[nodiscard]] bool AcceptScriptFile(const FileIds& ids, std::string_view name);
    // Into the settings and the selections, once the dialog is accepted. A list left empty means all the objects.
    void StoreCommonChoices();

    PdmModel& model_;
    SqlGenOptions draft_;

private:
    bool OnOk() override { return Accept(false); }

    struct Selection {
        SqlSelection& selection;
        bool listed;
    };

    void ChooseObjects(SqlSelection& selection, const ObjClassDesc& kind);

    std::deque<Selection> selections_;  // Bindings refer to them.
    std::optional<DbmDefinition> odbcTarget_;
};

}  // namespace qv
