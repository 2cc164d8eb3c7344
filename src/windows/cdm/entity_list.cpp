// The List of Entities.
#include "engine/cdm/drafts.h"
#include "engine/cdm/symbols.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "windows/cdm/cdm_ids.h"
#include "windows/cdm/dialogs.h"
#include "windows/modelkit/kit_dialogs.h"
#include "windows/shell/list_dialog.h"

namespace qv {
namespace {

constexpr int32_t kSymbolStep = 1000;  // Between the symbols of successive new entities.

// Positions in kColumns, so the order there and here must change together. The last two columns
// need no name, as no code here addresses them.
enum { kName, kCode, kLabel, kNumber, kDisplayed };

constexpr ListColumn kColumns[] = {
    NameColumn(104),
    CodeColumn(104),
    MemberColumn<&CdmEntity::label>({.control = IDC_ENTITIES_LABEL}),
    MemberColumn<&CdmEntity::occurrences>({.control = IDC_ENTITIES_NUMBER, .length = 8, .maximum = kCdmMaxOccurrences}),
    CheckColumn({.title = "D", .control = IDC_ENTITIES_DISPLAY, .initiallyChecked = true}),
    MemberColumn<&CdmEntity::generate>({.title = "G", .control = IDC_ENTITIES_GENERATE, .initiallyChecked = true}),
    AnnotationColumn(),
};

constexpr ListSpec kList{
    .templateId = IDD_ENTITIES,
    .helpContext = IDH_ENTITIES,
    .gridId = IDC_ENTITIES_GRID,
    .columns = kColumns,
    .objectClass = &CdmEntity::kClass,
    .ofSubModel = true,
};

class EntityListDialog : public ListDialog {
public:
    explicit EntityListDialog(CdmDocument& document) : ListDialog(kList, document.model), document_(document) {
        OnRowClick<CdmEntity>(IDC_ENTITIES_ATTRIBUTES,
                              [this](CdmEntity& entity) { CdmEditEntityAttributes(Window(), entity, RowName()); });
        OnRowClick<CdmEntity>(IDC_ENTITIES_RULES,
                              [this](CdmEntity& entity) { KitEditObjectRules(Window(), entity, RowName()); });
    }

private:
    // Needs a current row. It is called only from the row-click handlers, and gives the name as it
    // stands in the grid, which the entity may not have yet.
    NameText RowName() const { return TblGetText(*CurrentRow(), kName); }

    void ReadRow(TblRecord& row) override {
        // Whether an entity is displayed is not one of its members, so the check box is filled
        // from its symbols in this model.
        TblSetCheck(row, kDisplayed, ObjIsShownInModel(*row.Bound<CdmEntity>(), Model()));
    }

    ObjHeader* CreateObject(TblRecord&) override { return &Created(CdmCreateEntity(Model())); }

    // The base goes first, because the row's entity is looked up only afterwards; a row still
    // without one is skipped. Unchecked hides the symbol, checked shows an existing one again, and
    // only an entity without a symbol in this model gets a new one.
    void ApplyRow(TblRecord& row) override {
        ListDialog::ApplyRow(row);
        auto* entity = row.Bound<CdmEntity>();
        if (!entity) return;
        if (!TblGetCheck(row, kDisplayed)) return ObjHideSymbolIn(*entity, Model());
        if (ObjFindSymbol(*entity, Model())) return ObjShowSymbolIn(*entity, Model());
        // The first new symbol gets offset (0, 0), the second (1000, -1000), the third (2000,
        // -2000), so they do not cover each other. The offset starts again at 0 each time the list
        // is opened.
        GrpAddObjectSymbol(document_.graph, *entity, CdmCreateEntitySymbol(document_, {offset_, -offset_}));
        ObjRedrawSymbols(*entity);
        offset_ += kSymbolStep;
    }

    CdmDocument& document_;
    int32_t offset_ = 0;
};

}  // namespace

bool CdmListEntities(HWND owner, CdmDocument& document) {
    return EntityListDialog(document).Run(owner);
}

}  // namespace qv
