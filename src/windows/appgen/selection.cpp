/*
 * Settles which objects the generator takes when symbols are selected in a diagram.
 * AgnAskSelection leads: it clears the undo history, counts the selected symbols, asks, and on the
 * answer Diagram has the marks written. Counting and marking share one walk over the symbols, so
 * both see the same objects. The choice is kept in the model's attribute set, as a mark on each
 * drawn object and a selection mode on the root.
 */
#include "windows/appgen/selection.h"

#include "engine/appgen/attribute_names.h"
#include "engine/devtool/attributes.h"
#include "engine/diagram/document/document.h"
#include "engine/diagram/document/undo.h"
#include "engine/diagram/symbols/group.h"
#include "engine/exattr/attribute_set.h"
#include "engine/pdm/model.h"
#include "engine/pdm/objects.h"
#include "windows/appgen/generator_ids.h"
#include "windows/appgen/generator_texts.h"
#include "windows/shell/dialog.h"

namespace qv {
namespace {

// The generator's own selection modes; 0 takes every object.
constexpr int32_t kSelectAll = 0;
constexpr int32_t kSelectMarked = 3;

bool IsGenerated(const ObjHeader* object) {
    return ObjCast<PdmTable>(object) || ObjCast<PdmView>(object) || ObjCast<PdmReference>(object);
}

// Goes by symbol, not by object: a table drawn twice is visited twice. Empty handles, deleted
// symbols and symbols of other classes are passed over.
template <typename Visit>
void ForEachObjectSymbol(const GedDocument& document, Visit visit) {
    for (const Handle<SymSymbol>& handle : GrpListDeep(document.graph)) {
        const SymSymbol* symbol = handle.Get();
        if (!symbol || symbol->IsDeleted()) continue;
        if (ObjHeader* object = symbol->Object(); IsGenerated(object)) visit(*symbol, *object);
    }
}

class SelectionDialog : public Dialog {
public:
    explicit SelectionDialog(bool modelHasSelection)
        : Dialog(IDD_AGN_SELECTION, IDH_AGN_SELECTION), previous_(modelHasSelection) {
        BindRadio(answer_, {{IDC_AGN_SELECTION_PREVIOUS, AgnSelectionAnswer::Previous},
                            {IDC_AGN_SELECTION_DIAGRAM, AgnSelectionAnswer::Diagram}});
    }

    AgnSelectionAnswer Answer() const { return answer_; }

private:
    void OnInit() override {
        // Without an earlier selection the button keeps the text of the dialog template.
        if (previous_) Item(IDC_AGN_SELECTION_PREVIOUS).SetText(text::kAgnPreviousFilter);
    }

    bool previous_;
    AgnSelectionAnswer answer_ = AgnSelectionAnswer::Diagram;
};

}  // namespace

int32_t AgnCountSelectedObjects(const GedDocument& document) {
    int32_t count = 0;
    // Two selected symbols of one table count as 2, which does no harm to AgnAskSelection, as it
    // compares the count with zero.
    ForEachObjectSymbol(document, [&count](const SymSymbol& symbol, const ObjHeader&) {
        if (symbol.IsSelected()) ++count;
    });
    return count;
}

void AgnMarkSelectedObjects(const GedDocument& document, PdmModel& root) {
    ExaAttributeSet* set = root.attributes.get();
    if (!set) return;
    ForEachObjectSymbol(document, [set](const SymSymbol& symbol, ObjHeader& object) {
        // False is written as well, so a drawn object loses the mark of an earlier run; objects
        // that this diagram does not show keep theirs.
        std::ignore = KfSetAttrBool(*set, object, text::kAgnAttrMarked.wording, symbol.IsSelected());
    });
    // From now on the mode differs from kSelectAll, so the next question finds that the model has
    // a selection.
    std::ignore = KfSetAttrInt(*set, root, text::kAgnAttrSelectionMode.wording, kSelectMarked);
    ExaSetModelModified(*set);
}

AgnSelectionAnswer AgnRunSelectionDialog(HWND owner, bool modelHasSelection) {
    SelectionDialog dialog(modelHasSelection);
    return dialog.Run(owner) ? dialog.Answer() : AgnSelectionAnswer::Cancel;
}

bool AgnAskSelection(HWND owner, GedDocument& document, PdmModel& root) {
    GedUndoClearAll(document);
    // With nothing selected there is no question, and the marks and the mode stay as they are.
    if (AgnCountSelectedObjects(document) == 0) return true;
    const ExaAttributeSet* set = root.attributes.get();
    // A mode that was never stored reads as kSelectAll and so counts as no selection.
    const bool modelHasSelection =
        set && KfGetAttrInt(*set, root, text::kAgnAttrSelectionMode.wording, kSelectAll) != kSelectAll;
    const AgnSelectionAnswer answer = AgnRunSelectionDialog(owner, modelHasSelection);
    if (answer == AgnSelectionAnswer::Diagram) AgnMarkSelectedObjects(document, root);
    // Previous also gives true, but leaves the stored marks and mode untouched.
    return answer != AgnSelectionAnswer::Cancel;
}

}  // namespace qv
