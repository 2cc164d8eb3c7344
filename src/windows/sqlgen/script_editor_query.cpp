// The SQL Query Editor, for the queries of views and the expressions of rules and check parameters, and where the
// dialogs find both editors.
#include "engine/core/strings.h"
#include "windows/modelkit/kit_dialogs.h"
#include "windows/shell/window.h"
#include "windows/sqlgen/script_editor.h"
#include "windows/sqlgen/script_editor_dialog.h"
#include "windows/sqlgen/script_editor_ids.h"

namespace qv {
namespace {

constexpr SIZE kQueryEditorMinimum{484, 348};

class QueryEditor : public SedDialog {
public:
    QueryEditor(MdlModel& model, std::string_view title, std::string_view text, ScriptHelpFlags help)
        : SedDialog(IDD_QUERY_EDITOR, IDH_QUERY_EDITOR, {model, std::nullopt, text, nullptr, help, {}},
                    kQueryEditorMinimum),
          title_(title),
          text_(text) {
        EnableWhen({IDC_SED_DEFAULT}, [this] { return !text_.empty(); });
        OnClick(IDC_SED_DEFAULT, [this] { PutText(text_); });
    }

private:
    // The caption names what is edited.
    void OnInit() override {
        if (!title_.empty()) SetCaption(StrCat(StrTrimRight(WndGetText(Window())), " : ", title_, " "));
        SedDialog::OnInit();
    }

    std::string_view title_;
    std::string_view text_;
};

// The expressions of rules and check parameters are written over tables, columns, references, functions and
// operators; rules are not offered beside them.
bool EditExpression(HWND owner, MdlModel& model, std::string_view title, MemBlock& text) {
    const std::optional<std::string> edited = SedOpenQueryEditor(owner, model, title, text, kSedQueryHelp);
    if (edited) text = *edited;
    return edited.has_value();
}

}  // namespace

std::optional<std::string> SedOpenQueryEditor(HWND owner, MdlModel& model, std::string_view title,
                                              std::string_view text, ScriptHelpFlags help) {
    return QueryEditor(model, title, text, help).Edit(owner);
}

void SedRegisterEditors() {
    PdmExtensions().zoomScript = SedOpenTriggerEditor;
    PdmExtensions().editQueryText = SedOpenQueryEditor;
    KitSetSqlTextEditor(EditExpression);
}

}  // namespace qv
