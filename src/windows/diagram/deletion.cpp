// Asking what is to become of the objects whose symbols are deleted.
#include "windows/diagram/editor_ids.h"
#include "windows/diagram/editor_window.h"
#include "windows/shell/app_state.h"
#include "windows/shell/dialog.h"

namespace qv {
namespace {

int TemplateFor(bool several, bool inSubModel) {
    if (several) return inSubModel ? IDD_DELETE_SEVERAL_IN_SUB_MODEL : IDD_DELETE_SEVERAL;
    return inSubModel ? IDD_DELETE_ONE_IN_SUB_MODEL : IDD_DELETE_ONE;
}

class DeleteDialog : public Dialog {
public:
    DeleteDialog(int templateId, GedDeletion& deletion) : Dialog(templateId), deletion_(deletion) {
        BindRadio(deletion, {{IDC_DELETE_WITH_OBJECTS, GedDeletion::WithObjects},
                             {IDC_DELETE_SYMBOLS_ONLY, GedDeletion::SymbolsOnly}});
    }

private:
    // A radio button that gets the focus checks itself, so the focus starts on the one that is offered.
    void OnInit() override {
        Item(IDC_DELETE_ICON).Send(STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_QUESTION)));
        Item(deletion_ == GedDeletion::WithObjects ? IDC_DELETE_WITH_OBJECTS : IDC_DELETE_SYMBOLS_ONLY).Focus();
    }

    const GedDeletion& deletion_;
};

}  // namespace

std::optional<GedDeletion> GedWindow::ConfirmDelete(bool several) {
    GedDeletion deletion = GedDefaultDeletion(Document(), AppIsShiftDown());
    const int templateId = TemplateFor(several, Document().graph.IsSubGraph());
    if (GedGetConfirmDelete() && !DeleteDialog(templateId, deletion).Run(Window())) return std::nullopt;
    return deletion;
}

bool GedDeleteSelection(GedWindow& window, bool confirm) {
    if (confirm) return window.Mouse().DeleteSelection();
    GedDocument& document = window.Document();
    GedDeleteSymbols(document, GrpCollectSelection(document.graph), GedDefaultDeletion(document, AppIsShiftDown()));
    return true;
}

}  // namespace qv
