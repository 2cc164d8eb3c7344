// Dialog 10100: how the generator builds the window and the ViewPanel of one view. The values are the view's own
// attributes.
#include "engine/devtool/attributes.h"
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/devtool/attribute_dialogs.h"
#include "windows/devtool/generation_page.h"
#include "windows/exattr/dialogs.h"
#include "windows/shell/dialog.h"

namespace qv {
namespace {

const KfFieldGroup kGroups[] = {kKfWindowFields, kKfViewPanelFields};

class ViewAttrDialog : public Dialog {
public:
    ViewAttrDialog(ExaAttributeSet& set, PdmModel& model, PdmView* view)
        : Dialog(IDD_KF_VIEW_ATTRIBUTES, IDH_KF_VIEW_ATTRIBUTES),
          set_(set),
          fields_(*this, set, model, kGroups),
          views_(*this, IDC_KF_VIEW, model, view, [this] { return OnOk(); }, [this] { fields_.Fill(Current()); }) {
        OnClick(IDC_KF_VIEW_VALUES, [this] {
            if (!fields_.PathsFit()) return;
            Store();
            if (Current() && ExaOpenValuesDialog(Window(), set_, Current())) fields_.Fill(Current());
        });
        EnableWhen({IDC_KF_VIEW_VALUES}, [this] { return Current() != nullptr; });
        fields_.BindTemplateButtons([this] { return Current(); });
    }

private:
    PdmView* Current() const { return views_.Current(); }

    void OnInit() override {
        fields_.Fill(Current());
        Item(IDC_KF_GEN_WINDOW_NAME).Focus();
    }

    void Store() {
        if (Current()) fields_.Store(*Current());
    }

    bool OnOk() override {
        if (!fields_.PathsFit()) return false;
        Store();
        return true;
    }

    ExaAttributeSet& set_;
    KfAttributeFields fields_;
    KfObjectChoice<PdmView> views_;
};

}  // namespace

bool KfOpenViewAttrDialog(HWND owner, PdmModel& model, PdmView* view) {
    return KfRunAttrDialog<ViewAttrDialog>(owner, model, view);
}

}  // namespace qv
