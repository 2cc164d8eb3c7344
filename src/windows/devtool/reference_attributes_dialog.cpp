// Dialog 10300: how the generator builds the window of one reference, and from what it shows the parent's side and
// the child's: their table, or a view that shows the reference's key columns of that side. The values are the
// reference's own attributes.
#include <array>

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/texts.h"
#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/devtool/attributes.h"
#include "engine/devtool/texts.h"
#include "engine/devtool/view_checks.h"
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/devtool/attribute_dialogs.h"
#include "windows/devtool/attribute_texts.h"
#include "windows/devtool/generation_page.h"
#include "windows/exattr/dialogs.h"
#include "windows/shell/dialog.h"
#include "windows/shell/tab_control.h"

namespace qv {
namespace {

constexpr TabItem kTabs[] = {{"&Window", PAGE_KF_REFERENCE_GENERATION},
                             {"P&arent", PAGE_KF_REFERENCE_PARENT},
                             {"Chil&d", PAGE_KF_REFERENCE_CHILD}};

constexpr KfField kParentFields[] = {
    {IDC_KF_PARENT_OWN_SETTINGS, text::kAgnAttrMasterOwnSettings, KfFieldKind::FlagOn},
    {IDC_KF_PARENT_VIEWPANEL, text::kAgnAttrMasterViewPanel, KfFieldKind::Text, kKfEntryNameLength},
    {IDC_KF_PARENT_STYLE, text::kAgnAttrMasterStyle, KfFieldKind::Style},
    {IDC_KF_PARENT_KEEP, text::kAgnAttrMasterKeep, KfFieldKind::Flag},
    {IDC_KF_PARENT_LIBRARY, text::kAgnAttrMasterLibrary, KfFieldKind::Text, kKfLibraryPathLength},
};
constexpr KfLibraryField kParentLibrary[] = {
    {IDC_KF_PARENT_LIBRARY, IDC_KF_PARENT_BROWSE_LIBRARY, IDC_KF_PARENT_VIEWPANEL, kKfViewPanelEntries}};

constexpr KfField kChildFields[] = {
    {IDC_KF_CHILD_VIEWPANEL, text::kAgnAttrDetailViewPanel, KfFieldKind::Text, kKfEntryNameLength},
    {IDC_KF_CHILD_STYLE, text::kAgnAttrDetailStyle, KfFieldKind::Style},
    {IDC_KF_CHILD_KEEP, text::kAgnAttrDetailKeep, KfFieldKind::Flag},
    {IDC_KF_CHILD_LIBRARY, text::kAgnAttrDetailLibrary, KfFieldKind::Text, kKfLibraryPathLength},
};
constexpr KfLibraryField kChildLibrary[] = {
    {IDC_KF_CHILD_LIBRARY, IDC_KF_CHILD_BROWSE_LIBRARY, IDC_KF_CHILD_VIEWPANEL, kKfViewPanelEntries}};

const KfFieldGroup kGroups[] = {kKfWindowFields, {kParentFields, kParentLibrary}, {kChildFields, kChildLibrary}};

// Where one side of the reference is shown from.
struct Side {
    KfReferenceSide side;
    Text keyAttribute;
    int fromTable;
    int fromView;
    int views;
    Text warning;
};

const Side kSides[] = {
    {KfReferenceSide::Parent, text::kAgnAttrMasterObject, IDC_KF_PARENT_FROM_TABLE, IDC_KF_PARENT_FROM_VIEW,
     IDC_KF_PARENT_VIEW, text::kKfViewLacksParentKey},
    {KfReferenceSide::Child, text::kAgnAttrDetailObject, IDC_KF_CHILD_FROM_TABLE, IDC_KF_CHILD_FROM_VIEW,
     IDC_KF_CHILD_VIEW, text::kKfViewLacksChildKey},
};

struct SideDraft {
    bool fromView = false;
    PdmView* view = nullptr;  // Null for "(none)".
};

class ReferenceAttrDialog : public Dialog {
public:
    ReferenceAttrDialog(ExaAttributeSet& set, PdmModel& model, PdmReference* reference)
        : Dialog(IDD_KF_REFERENCE_ATTRIBUTES, IDH_KF_REFERENCE_ATTRIBUTES),
          set_(set),
          model_(model),
          fields_(*this, set, model, kGroups),
          // Every page is stored before another reference is shown, as OK stores them.
          references_(*this, IDC_KF_REFERENCE, model, reference, [this] { return OnOk(); }, [this] { Fill(); }) {
        BindText(IDC_KF_REFERENCE_PARENT, [this] { return TableCode(Current() ? Current()->Parent() : nullptr); });
        BindText(IDC_KF_REFERENCE_CHILD, [this] { return TableCode(Current() ? Current()->Child() : nullptr); });
        for (std::size_t index = 0; index < std::size(kSides); ++index) BindSide(index);
        // The parent's own settings make the rest of its page pointless.
        EnableWhen({IDC_KF_PARENT_VIEWPANEL, IDC_KF_PARENT_STYLE, IDC_KF_PARENT_KEEP, IDC_KF_PARENT_LIBRARY,
                    IDC_KF_PARENT_BROWSE_LIBRARY},
                   [this] { return !fields_.Flag(IDC_KF_PARENT_OWN_SETTINGS); });
        OnClick(IDC_KF_REFERENCE_VALUES, [this] {
            if (!PathsFit()) return;
            Store();
            if (Current() && ExaOpenValuesDialog(Window(), set_, Current())) Fill();
        });
        EnableWhen({IDC_KF_REFERENCE_VALUES}, [this] { return Current() != nullptr; });
        fields_.BindTemplateButtons([this] { return Current(); });
    }

private:
    static std::string TableCode(const PdmTable* table) { return table ? std::string(table->Code().view()) : ""; }

    void BindSide(std::size_t index) {
        const Side& side = kSides[index];
        SideDraft& draft = sides_[index];
        BindRadio(draft.fromView, {{side.fromTable, false}, {side.fromView, true}});
        // The table radio takes the first item of the list, and choosing in the list sets the radio.
        OnClick(side.fromTable, [this, index] {
            const auto& choices = choices_[index];
            sides_[index].view = choices.empty() ? nullptr : choices.front().second;
            Refresh();
        });
        OnChange(side.views, [this, index] { sides_[index].fromView = sides_[index].view != nullptr; });
    }

    PdmReference* Current() const { return references_.Current(); }

    void OnInit() override {
        tabs_.Attach(Window(), IDC_KF_REFERENCE_TABS, {kTabs});
        Fill();
        Item(IDC_KF_GEN_WINDOW_NAME).Focus();
    }

    void Reveal(int id) override {
        int page = PAGE_KF_REFERENCE_GENERATION;
        if (id >= IDC_KF_CHILD_FROM_TABLE) {
            page = PAGE_KF_REFERENCE_CHILD;
        } else if (id >= IDC_KF_PARENT_FROM_TABLE) {
            page = PAGE_KF_REFERENCE_PARENT;
        }
        tabs_.Select(page);
    }

    void Fill() {
        fields_.Fill(Current());
        for (std::size_t index = 0; index < std::size(kSides); ++index) FillSide(index);
        Refresh();
    }

    // A stored view is shown, and tested at once, though it may no longer show the key.
    void FillSide(std::size_t index) {
        const Side& side = kSides[index];
        SideDraft& draft = sides_[index] = {};
        auto& choices = choices_[index];
        choices.clear();
        if (!Current()) {
            BindChoice(side.views, draft.view, {{"(none)", nullptr}});
            return;
        }
        const int32_t key = KfGetAttrInt(set_, *Current(), side.keyAttribute.wording, 0);
        PdmView* stored = key != 0 ? KfFindViewByKey(model_, key) : nullptr;
        for (PdmView& view : MdlListObjectsOfClass<PdmView>(model_)) {
            if (&view == stored || KfViewShowsReferenceKey(*Current(), view, side.side)) {
                choices.emplace_back(view.Code().view(), &view);
            }
        }
        choices.emplace_back("(none)", nullptr);
        draft.view = choices.front().second;
        if (stored) {
            draft.fromView = true;
            draft.view = stored;
        }
        BindChoice(side.views, draft.view, choices);
        if (stored && !KfViewShowsReferenceKey(*Current(), *stored, side.side)) {
            VarSet(text::kAgnViewCode.wording, stored->Code().view());
            VarSet(text::kAgnReferenceCode.wording, Current()->Code().view());
            MsgInfo(side.warning);
        }
    }

    bool PathsFit() {
        if (const std::optional<int> edit = fields_.LongPath()) {
            Reveal(*edit);
            return fields_.PathsFit();
        }
        return true;
    }

    void Store() {
        if (!Current()) return;
        fields_.Store(*Current());
        for (std::size_t index = 0; index < std::size(kSides); ++index) {
            const SideDraft& draft = sides_[index];
            const int32_t key = draft.fromView && draft.view ? draft.view->key : 0;
            std::ignore = KfSetAttrInt(set_, *Current(), kSides[index].keyAttribute.wording, key);
        }
        ExaSetModelModified(set_);
    }

    bool OnOk() override {
        if (!PathsFit()) return false;
        Store();
        return true;
    }

    ExaAttributeSet& set_;
    PdmModel& model_;
    KfAttributeFields fields_;
    TabPages tabs_;
    KfObjectChoice<PdmReference> references_;
    std::array<SideDraft, std::size(kSides)> sides_;
    std::array<std::vector<std::pair<std::string, PdmView*>>, std::size(kSides)> choices_;
};

}  // namespace

bool KfOpenReferenceAttrDialog(HWND owner, PdmModel& model, PdmReference* reference) {
    return KfRunAttrDialog<ReferenceAttrDialog>(owner, model, reference);
}

}  // namespace qv
