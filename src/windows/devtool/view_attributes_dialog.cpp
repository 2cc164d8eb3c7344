// Dialog 10100: how the generator builds the window and the ViewPanel of one view. The values are the view's own
// attributes.
#include <map>

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/libraries.h"
#include "engine/core/variables.h"
#include "engine/devtool/attributes.h"
#include "engine/devtool/texts.h"
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/devtool/attribute_dialogs.h"
#include "windows/devtool/attribute_fields.h"
#include "windows/devtool/attribute_texts.h"
#include "windows/exattr/dialogs.h"
#include "windows/shell/choosers.h"
#include "windows/shell/dialog.h"

namespace qv {
namespace {

constexpr int kHelpViewAttributes = 2207;
constexpr std::size_t kNameLength = 40;
constexpr std::string_view kNone = "(None)";

struct TextField {
    int control;
    Text name;
    std::size_t limit = ExaValueText::kCapacity;
};

constexpr TextField kEdits[] = {
    {IDC_KF_GEN_WINDOW_NAME, text::kAgnAttrWindowName, kNameLength},
    {IDC_KF_GEN_WINDOW_LIBRARY, text::kAgnAttrObjectWindowLibrary, 120},
    {IDC_KF_GEN_WINDOW_TITLE, text::kAgnAttrWindowTitle},
    {IDC_KF_GEN_MENU_ITEM, text::kAgnAttrMenuItemText},
    {IDC_KF_GEN_VIEWPANEL, text::kAgnAttrViewPanelName, kNameLength},
    {IDC_KF_GEN_VIEWPANEL_LIBRARY, text::kAgnAttrObjectViewPanelLibrary, 120},
};

// Without a value, what the generator would do.
constexpr std::pair<int, Text> kFlags[] = {
    {IDC_KF_GEN_WINDOW, text::kAgnAttrGenerateWindow},
    {IDC_KF_GEN_KEEP, text::kAgnAttrViewPanelKeep},
};

constexpr std::pair<int, int> kLibraryBrowsers[] = {
    {IDC_KF_GEN_WINDOW_LIBRARY, IDC_KF_GEN_BROWSE_WINDOW_LIBRARY},
    {IDC_KF_GEN_VIEWPANEL_LIBRARY, IDC_KF_GEN_BROWSE_VIEWPANEL_LIBRARY},
};

// The presentation styles that the generator's settings offer.
KfTextChoices StyleChoices() {
    KfTextChoices choices;
    const std::string words = AgnReadSetting(text::kKfFormListKey.wording);
    for (std::string_view word : StrSplit(words.empty() ? std::string_view("Form") : words, " ,;")) {
        choices.emplace_back(word, word);
    }
    return choices;
}

class ViewAttrDialog : public Dialog {
public:
    ViewAttrDialog(ExaAttributeSet& set, PdmModel& model, PdmView* view)
        : Dialog(IDD_KF_VIEW_ATTRIBUTES, kHelpViewAttributes), set_(set), model_(model) {
        const ObjList<PdmView> views = MdlListObjectsOfClass<PdmView>(model_);
        view_ = chosen_ = view ? view : (views.empty() ? nullptr : &*views.begin());
        std::vector<std::pair<std::string, PdmView*>> choices;
        for (PdmView& each : views) choices.emplace_back(each.Code().view(), &each);
        BindChoice(IDC_KF_VIEW, chosen_, std::move(choices));
        OnChange(IDC_KF_VIEW, [this] {
            if (!PathsFit()) {
                chosen_ = view_;
                return;
            }
            Store();
            view_ = chosen_;
            Fill();
        });
        for (const TextField& field : kEdits) Bind(field.control, texts_[field.control], field.limit);
        for (const auto& [control, name] : kFlags) Bind(control, flags_[control]);
        for (const auto& [edit, button] : kLibraryBrowsers)
            OnClick(button, [this, edit] { KfBrowseLibrary(Window(), texts_[edit]); });
        OnClick(IDC_KF_VIEW_VALUES, [this] {
            if (!PathsFit()) return;
            Store();
            if (view_ && ExaOpenValuesDialog(Window(), set_, view_)) Fill();
        });
        EnableWhen({IDC_KF_VIEW_VALUES}, [this] { return view_ != nullptr; });
        // The template list and the variables of a template come with the tool's library access.
        EnableWhen({IDC_KF_GEN_PICK_TEMPLATE, IDC_KF_GEN_EDIT_VARIABLES}, [] { return false; });
    }

private:
    void OnInit() override {
        Fill();
        Item(IDC_KF_GEN_WINDOW_NAME).Focus();
    }

    // Object library paths may be written as %WindowLibrary% or %ViewPanelLibrary%.
    void SetLibraryVariables() const {
        for (const auto& [variable, name] : {std::pair{"WindowLibrary", text::kAgnAttrWindowLibrary},
                                             std::pair{"ViewPanelLibrary", text::kAgnAttrViewPanelLibrary}}) {
            VarSet(variable, ExaGetValueText(set_, model_, name.wording, ExaExpand::Yes).value_or(""));
        }
    }

    std::string Read(const Text& name) const {
        return view_ ? ExaGetValueText(set_, *view_, name.wording, ExaExpand::Yes).value_or("") : std::string();
    }

    void Fill() {
        SetLibraryVariables();
        for (const TextField& field : kEdits) texts_[field.control] = Read(field.name);
        for (const auto& [control, name] : kFlags)
            flags_[control] = view_ && KfGetAttrBool(set_, *view_, name.wording, false);
        template_ = Read(text::kAgnAttrWindowTemplate);
        style_ = Read(text::kAgnAttrViewPanelStyle);
        BindChoice(IDC_KF_GEN_WINDOW_TEMPLATE, template_, KfWithStoredValue({{std::string(kNone), ""}}, template_));
        BindChoice(IDC_KF_GEN_STYLE, style_, KfWithStoredValue(StyleChoices(), style_));
        Refresh();
    }

    void Store() {
        if (!view_) return;
        const auto store = [this](const Text& name, std::string_view text) {
            std::ignore = ExaSetValueText(set_, *view_, name.wording, text, ExaExpand::Yes);
        };
        for (const TextField& field : kEdits) store(field.name, texts_[field.control]);
        for (const auto& [control, name] : kFlags)
            std::ignore = KfSetAttrBool(set_, *view_, name.wording, flags_[control]);
        store(text::kAgnAttrWindowTemplate, template_);
        store(text::kAgnAttrViewPanelStyle, style_);
        ExaSetModelModified(set_);
    }

    bool PathsFit() {
        return std::ranges::all_of(kLibraryBrowsers, [this](const auto& pair) {
            return KfLibraryPathFits(Item(pair.first), texts_[pair.first]);
        });
    }

    bool OnOk() override {
        if (!PathsFit()) return false;
        Store();
        return true;
    }

    ExaAttributeSet& set_;
    PdmModel& model_;
    PdmView* view_ = nullptr;  // Whose values are shown.
    PdmView* chosen_ = nullptr;
    std::map<int, std::string> texts_;  // By control; the entries never move.
    std::map<int, bool> flags_;
    std::string template_;
    std::string style_;
};

}  // namespace

bool KfOpenViewAttrDialog(HWND owner, PdmModel& model, PdmView* view) {
    PdmModel& root = PdmRoot(model);
    ExaAttributeSet* set = root.attributes.get();
    return set && ViewAttrDialog(*set, root, view).Run(owner);
}

}  // namespace qv
