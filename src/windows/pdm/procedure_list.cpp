// The user's own procedures and functions.
#include "engine/core/messages.h"
#include "windows/diagram/text_dialogs.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/dialogs.h"
#include "windows/pdm/extensions.h"
#include "windows/shell/list_dialog.h"
#include "windows/shell/menus.h"

namespace qv {

namespace text {
// Edits a model's procedures and functions in a grid, with a text editor for the body of the
// current row. Showing a row copies its body cell into the editor, and committing the row copies
// the text back. The zoom, the default text and the restore command change the editor alone, so
// their result follows the same path as typed text. Default texts come from the trigger library of
// the model's definition, one for procedures and one for functions.
inline constexpr Text kPdmProcedureCaption{3356, "Procedure \"%PROC%\" definition"};
inline constexpr Text kPdmFunctionCaption{3357, "Fonction \"%FUNC%\" definition"};
// Yes keeps the text in the editor; No replaces it with the default text of the new kind.
inline constexpr Text kPdmAskKeepProcedureText{
    3358, "You have changed a procedure to a function. Do you want to preserve the old script ?"};
inline constexpr Text kPdmAskKeepFunctionText{
    3359, "You have changed a function to a procedure. Do you want to preserve the old script ?"};
}  // namespace text

namespace {

// A procedure may call the trigger language's macros and refer to any table.
constexpr ScriptHelpFlags kProcedureHelp{ScriptHelp::Tables, ScriptHelp::Functions, ScriptHelp::Operators,
                                         ScriptHelp::Variables, ScriptHelp::Macros};

// The order must match kColumns. kBody is the text block at the end, which has no title and
// carries the body between the object and the editor.
enum { kName, kCode, kLabel, kFunction, kBody };
constexpr ListColumn kColumns[] = {
    NameColumn(124),
    CodeColumn(124),
    MemberColumn<&PdmProcedure::label>({.control = IDC_PROCEDURES_LABEL}),
    MemberColumn<&PdmProcedure::isFunction>({.title = "F", .control = IDC_PROCEDURES_FUNCTION}),
    {TblColumnType::TextBlock,
     {},
     ListRole::Value,
     ListMember<&PdmProcedure::body>::Read,
     ListMember<&PdmProcedure::body>::Write},
};

constexpr ListSpec kList{.templateId = IDD_PROCEDURES,
                         .helpContext = IDH_PROCEDURES,
                         .gridId = IDC_PROCEDURES_GRID,
                         .columns = kColumns,
                         .objectClass = &PdmProcedure::kClass};

class ProceduresDialog : public ListDialog {
public:
    explicit ProceduresDialog(PdmModel& model) : ListDialog(kList, model), model_(model) {
        EnableWithRows({IDC_PROCEDURES_TEXT});
        EnableWhen({IDC_PROCEDURES_FUNCTION}, [this] { return CurrentRow() && model_.definition.enableFunction; });
        OnValidRow(IDC_PROCEDURES_ZOOM, [this] { Zoom(); }, [] { return PdmExtensions().zoomScript != nullptr; });
        OnValidRow(IDC_PROCEDURES_DEFAULT, [this] { OfferDefaults(); });
        // These two ids belong to the popup menu of OfferDefaults, whose choices reach the dialog
        // as commands just like button clicks.
        OnClick(IDM_PROCEDURE_SET_DEFAULT, [this] { ShowDefaultText(); });
        // Goes back to the body stored in the object and drops later edits. A new row without an
        // object has nothing to restore.
        OnClick(IDM_PROCEDURE_RESTORE, [this] {
            if (const auto* procedure = CurrentObject<PdmProcedure>()) ShowText(procedure->body);
        });
    }

private:
    DlgItem Editor() const { return Item(IDC_PROCEDURES_TEXT); }
    bool IsFunction() const { return CurrentRow() && TblGetCheck(*CurrentRow(), kFunction); }
    std::string_view DefaultText(bool function) const {
        return TrgGetItemText(model_.definition.triggerLibrary, function ? "CustomFunc" : "CustomProc");
    }

    void OnInit() override {
        TseApplyScriptFont(Window(), IDC_PROCEDURES_TEXT);
        // Windows takes a limit of 0 as the largest possible one, so long bodies can be typed.
        Editor().LimitText(0);
        ListDialog::OnInit();
    }

    void ShowText(std::string_view body) { Editor().SetText(body.empty() ? DefaultText(false) : body); }
    void ShowDefaultText() {
        // A library without such an item leaves the editor as it is rather than emptying it.
        if (!DefaultText(IsFunction()).empty()) Editor().SetText(DefaultText(IsFunction()));
    }

    void OnRowShown(TblRecord& row) override { ShowText(TblGetText(row, kBody)); }
    void OnRowCommitted(TblRecord& row) override { TblSetText(row, kBody, Editor().GetText()); }

    void OnCheckChanged(TblRecord& row, int) override {
        const bool function = TblGetCheck(row, kFunction);
        // Takes the check back when the definition knows no functions, before any question is
        // asked.
        if (function && !model_.definition.enableFunction) return LbxGridSetCellCheck(Grid(), kFunction, false);
        const auto* procedure = row.Bound<PdmProcedure>();
        const Text& question = function ? text::kPdmAskKeepProcedureText : text::kPdmAskKeepFunctionText;
        // The question comes only when the new kind differs from the stored one. For a stored
        // procedure, checking F asks, and clearing F again loads the default text unasked, as for
        // a row that has no object yet.
        if (!procedure || procedure->isFunction == function || !MsgConfirm(question)) ShowDefaultText();
    }

    ObjHeader* CreateObject(TblRecord& row) override {
        PdmProcedure& procedure = Created(PdmCreateProcedure(model_));
        procedure.body = Editor().GetText();
        procedure.isFunction = TblGetCheck(row, kFunction);
        return &procedure;
    }

    bool ConfirmDelete() override {
        // When the chosen rows are all there are, say 3 of 3, no row is left whose text would
        // replace the old one, so the editor is emptied here. No question is asked.
        if (TblRecordCount(Table()) == static_cast<int>(LbxGridChosenRows(Grid()).size())) Editor().SetText("");
        return true;
    }

    void Zoom() {
        // The variable must be set before the call, and its name must be the one in the caption
        // chosen below.
        VarSet(IsFunction() ? "FUNC" : "PROC", TblGetText(*CurrentRow(), kCode));
        const Text& caption = IsFunction() ? text::kPdmFunctionCaption : text::kPdmProcedureCaption;
        // The request holds only a view of the text, so this string has to outlive the call.
        const std::string text = Editor().GetText();
        const ScriptZoom request{
            .caption = caption, .text = text, .defaultText = DefaultText(IsFunction()), .help = kProcedureHelp};
        const auto edited = PdmExtensions().zoomScript(Window(), model_, request);
        if (edited) Editor().SetText(*edited);
        TseRefreshScriptFont(Window(), IDC_PROCEDURES_TEXT);
    }

    void OfferDefaults() {
        const OwnedMenu menu = GedLoadMenu("PdmProcedurePopup");
        RECT button{};
        GetWindowRect(Item(IDC_PROCEDURES_DEFAULT).Window(), &button);
        // TrackPopupMenu needs a popup, hence the first submenu of the loaded menu, and takes
        // screen coordinates, which GetWindowRect supplies. The menu opens below the button, and
        // `menu` must live until the call returns.
        TrackPopupMenu(GetSubMenu(menu.Get(), 0), TPM_LEFTALIGN, button.left, button.bottom, 0, Window(), nullptr);
    }

    PdmModel& model_;
};

}  // namespace

bool PdmOpenProceduresDialog(HWND owner, PdmModel& model) {
    return ProceduresDialog(model).Run(owner);
}

}  // namespace qv
