/*
 * Shows the template variables of one object in a grid and stores the values changed there.
 * AgnEditTemplateVariables begins an edit, runs the dialog on it and ends it with the outcome. The
 * dialog keeps a reference to the edit, which therefore has to outlive it. The rows come from the
 * owner's variable names and the object's values, and OK writes back the rows flagged as modified.
 */
#include "windows/appgen/template_variables_dialog.h"

#include <array>

#include "engine/appgen/template_variables.h"
#include "engine/core/messages.h"
#include "engine/exattr/attribute_set.h"
#include "windows/appgen/generator_ids.h"
#include "windows/shell/dialog.h"
#include "windows/shell/grid_binding.h"
#include "windows/shell/list_binding.h"

namespace qv {
namespace {

constexpr std::string_view kApplicationLabel = "Application:";
constexpr Text kAgnVariableNotStored{6222, "The value of the template variable could not be stored."};

// The order of the columns in grid_; the row number comes first, so the names start at column 1.
enum Column { kNumber, kName, kValue };

class VariablesDialog : public Dialog {
public:
    explicit VariablesDialog(AgnVariableEdit& edit) : Dialog(IDD_AGN_VARIABLES, IDH_AGN_VARIABLES), edit_(edit) {
        BindText(IDC_AGN_VARIABLES_TEMPLATE, [this] { return edit_.owner->name; });
        BindText(IDC_AGN_VARIABLES_ENTRY, [this] { return edit_.record->entry.name.str(); });
    }

private:
    // The names are the template's; only the values are typed.
    struct Rows : LbxGridClient {};

    // Compares addresses, not names: the record has to be the context's own application member.
    bool IsApplication() const { return edit_.record == &edit_.context->application; }

    void OnInit() override {
        if (IsApplication()) Item(IDC_AGN_VARIABLES_ENTRY_LABEL).SetText(kApplicationLabel);
        LbxGridSetup(grid_, Window(), IDC_AGN_VARIABLES_GRID,
                     std::array<LbxGridColumn, 2>{{{"Variable", true}, {"Value"}}}, {.fitColumns = true});
        for (const std::string& name : edit_.owner->variables) {
            TblRecord& row = TblAppendRecord(grid_.table);
            TblSetText(row, kName, name);
            // A variable to which the object gives no value shows as an empty cell.
            TblSetText(row, kValue, AgnTemplateVariableValue(*edit_.object, name).value_or(""));
        }
        TblRenumber(grid_.table);
        LbxGridLoadRows(grid_);
        Item(IDC_AGN_VARIABLES_GRID).Focus();
    }

    // Each changed row in turn; one that cannot be stored stops there, the rows before it stay stored.
    bool OnOk() override {
        if (!LbxGridValidateCurrentRow(grid_)) return false;
        const auto& rows = grid_.table.records;
        for (std::size_t at = 0; at < rows.size(); ++at) {
            TblRecord& row = *rows[at];
            // A variable that is empty because the object has no value for it is thus not stored
            // as an empty one.
            if (!row.flags.Has(TblRowFlag::Modified)) continue;
            if (!AgnStoreTemplateVariable(*edit_.object, TblGetText(row, kName), TblGetText(row, kValue))) {
                MsgError(kAgnVariableNotStored);
                std::ignore = LbxGridGoToRow(grid_, static_cast<int>(at));
                return false;
            }
            // Cleared row by row: if the third changed row fails, the next OK starts with it and
            // does not store the first two again.
            row.flags.Clear(TblRowFlag::Modified);
        }
        return true;
    }

    bool OnCancel() override {
        // The open cell edit is ended before the table is asked about changes.
        LbxGridEndEdit(grid_);
        return LbxConfirmCancelChanges(grid_.table);
    }

    AgnVariableEdit& edit_;
    Rows rows_;
    // Declared after rows_, with which it is built. The lengths keep typed text within what a name
    // and a stored value can hold.
    LbxGrid grid_{rows_,
                  {{.type = TblColumnType::RowNumber, .width = 18},
                   {.length = static_cast<int32_t>(kAgnMaxReferenceName), .width = 90},
                   {.length = static_cast<int32_t>(ExaValueText::kCapacity), .width = 170}}};
};

}  // namespace

bool AgnEditTemplateVariables(HWND owner, ObjHeader& object) {
    std::optional<AgnVariableEdit> edit = AgnBeginVariableEdit(object);
    if (!edit) return false;
    const bool confirmed = VariablesDialog(*edit).Run(owner);
    // Runs after Cancel too, so that every edit begun is ended.
    AgnEndVariableEdit(*edit, confirmed);
    return confirmed;
}

}  // namespace qv
