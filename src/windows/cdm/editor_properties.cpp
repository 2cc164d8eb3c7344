// From a symbol to the dialogs of its object: by a tool, a double click or the popup menu.
#include "engine/cdm/symbols.h"
#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "engine/diagram/symbols/shapes.h"
#include "windows/cdm/dialogs.h"
#include "windows/cdm/editor.h"
#include "windows/shell/app_state.h"
#include "windows/shell/object_texts.h"

namespace qv {
namespace {

constexpr char kPopupMenuName[] = "CdmPopup";
constexpr int kObjectItemsPosition = 2;

// The popups of that menu, by position.
enum PopupSection { kModelItems, kEntityItems, kLinkItems, kRelationshipItems };

// A symbol without an object, such as a plain shape, has no section. Whatever has an object and is
// not tested here falls into kRelationshipItems, inheritances included, so a new object class
// needs a test of its own to get other items.
std::optional<PopupSection> SectionOf(const SymSymbol& symbol) {
    if (!symbol.object) return std::nullopt;
    if (symbol.Object<CdmEntity>() || symbol.Object<CdmAssociation>()) return kEntityItems;
    return symbol.Object<CdmLink>() || symbol.Object<CdmInheritanceLink>() ? kLinkItems : kRelationshipItems;
}

// The connector from the parent entity stands for its inheritance.
ObjHeader* ObjectOf(const SymSymbol& symbol) {
    // The result can be null, for a symbol without an object; the caller has to test it.
    const auto* root = symbol.Object<CdmInheritanceRoot>();
    return root ? CdmGetRootInheritance(*root) : symbol.object.Get();
}

// An object of none of these classes opens nothing. The results are dropped, since each dialog
// applies its own changes on OK.
void EditDefinition(HWND owner, MdlModel& model, ObjHeader& object) {
    if (auto* entity = ObjCast<CdmEntity>(&object)) {
        CdmEditEntity(owner, model, *entity);
    } else if (auto* association = ObjCast<CdmAssociation>(&object)) {
        CdmEditAssociation(owner, model, *association);
    } else if (auto* relationship = ObjCast<CdmRelationship>(&object)) {
        CdmEditRelationship(owner, model, *relationship);
    } else if (auto* inheritance = ObjCast<CdmInheritance>(&object)) {
        CdmEditInheritance(owner, model, *inheritance);
    } else if (auto* link = ObjCast<CdmInheritanceLink>(&object)) {
        CdmEditInheritanceLink(owner, model, *link);
    }
}

void EditText(HWND owner, ObjHeader& object, GedTool what) {
    // Files have no place for the texts of these two.
    if (ObjCast<CdmLink>(&object) || ObjCast<CdmInheritanceLink>(&object)) return;
    // Other tools pass through without effect, which is how Attributes ends on anything but an
    // entity.
    if (what == GedTool::Description) ObjEditDescription(owner, object);
    if (what == GedTool::Annotation) ObjEditAnnotation(owner, object);
}

// Null gives "0" here and in the two helpers below, so IdentitiesOf can pass absent ends untested.
std::string IdOf(const ObjHeader* object) {
    return StrFromLong(object ? object->Id() : 0);
}

std::string IdOf(const SymSymbol* symbol) {
    return StrFromLong(symbol ? symbol->id : 0);
}

std::string HandleOf(const SymSymbol* symbol) {
    return StrFromLong(symbol ? symbol->Slot().index : 0);
}

// For finding a symbol's rows in a file.
std::string IdentitiesOf(const SymSymbol& symbol) {
    const ObjHeader* object = symbol.object.Get();
    // An entity symbol with object 12, id 34 and slot 5 reads "Object: oid=12, sid=34, hs=5". A
    // shape without an object starts with "Symbol: oid=0". A line also lists both ends, taken once
    // from the link object and once from the symbols, so that a mismatch shows.
    const std::string own = StrCat(object ? "Object" : "Symbol", ": oid=", IdOf(object), ", sid=", IdOf(&symbol));
    const LnkSymbol* line = symbol.AsLink();
    if (!line) return StrCat(own, ", hs=", HandleOf(&symbol));
    const ObjLink* link = object ? object->AsLink() : nullptr;
    return StrCat(own, ", (o1=", IdOf(link ? link->End1() : nullptr), ", s1=", IdOf(line->Start()),
                  "), (o2=", IdOf(link ? link->End2() : nullptr), ", s2=", IdOf(line->End()), "), hs=", HandleOf(line),
                  ", hs1=", HandleOf(line->Start()), ", hs2=", HandleOf(line->End()));
}

}  // namespace

// The undo history is given up only where a definition or the attributes open. Descriptions and
// annotations keep it, and a symbol without an object returns before anything is lost.
void CdmOpenSymbolProperty(CdmEditorState& editor, const SymSymbol& symbol, GedTool what) {
    CdmDocument& document = editor.Document();
    if (what == GedTool::Definition && SymCast<SymTitle>(&symbol)) {
        GedUndoClearAll(document);
        return CdmOpenModelProperty(editor, what);
    }
    ObjHeader* object = ObjectOf(symbol);
    if (!object) return;
    if (what == GedTool::Definition) {
        GedUndoClearAll(document);
        EditDefinition(editor.Window(), document.model, *object);
    } else if (auto* entity = ObjCast<CdmEntity>(object); entity && what == GedTool::Attributes) {
        GedUndoClearAll(document);
        CdmEditEntityAttributes(editor.Window(), *entity);
    } else {
        EditText(editor.Window(), *object, what);
    }
}

void CdmOpenModelProperty(CdmEditorState& editor, GedTool what) {
    MdlModel& model = editor.Document().model;
    if (what == GedTool::Definition) {
        CdmEditModelDefinition(editor.Window(), model);
    } else {
        EditText(editor.Window(), model, what);
    }
}

// A press on an empty place reaches the model only with Ctrl held; otherwise it does nothing.
void CdmEditorState::OnModelToolPress(GedTool tool, SymSymbol* symbol) {
    if (symbol) {
        CdmOpenSymbolProperty(*this, *symbol, tool);
    } else if (AppIsCtrlDown()) {
        CdmOpenModelProperty(*this, tool);
    }
}

void CdmEditorState::OnSymbolDoubleClick(SymSymbol* symbol) {
    // Ctrl+Shift on an empty place is not caught here. It goes on to OnModelToolPress, where Ctrl
    // being down opens the model's definition.
    if (symbol && AppIsCtrlDown() && AppIsShiftDown()) {
        MsgInfoText(IdentitiesOf(*symbol), "Info");
    } else {
        OnModelToolPress(GedTool::Definition, symbol);
    }
}

bool CdmEditorState::CustomizePopup(HMENU popup, SymSymbol* symbol) {
    // This menu is released on return, so its items are copied into `popup` rather than shared.
    const OwnedMenu sections = GedLoadMenu(kPopupMenuName);
    if (!symbol) {
        GedMenuClear(popup);
        return GedMenuCopyPopup(popup, sections.Get(), kModelItems, 0, false);
    }
    GedPrunePopupMenu(popup, *symbol);
    if (const std::optional<PopupSection> section = SectionOf(*symbol)) {
        // The separator goes in first and the items then at the same position, which pushes it
        // down: three items take positions 2 to 4 and the separator ends at 5, between them and
        // the rest of the menu.
        InsertMenuA(popup, kObjectItemsPosition, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
        GedMenuCopyPopup(popup, sections.Get(), *section, kObjectItemsPosition, false);
    }
    return true;
}

}  // namespace qv
