// The dialogs that define one object.
#include "engine/cdm/drafts.h"
#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "windows/cdm/cdm_ids.h"
#include "windows/cdm/dialogs.h"
#include "windows/gdi/gdi_context.h"
#include "windows/modelkit/kit_dialogs.h"
#include "windows/modelkit/model_definition_dialog.h"
#include "windows/modelkit/type_fields.h"
#include "windows/shell/list_binding.h"
#include "windows/shell/object_texts.h"

namespace qv {
namespace text {
inline constexpr Text kCdmFrom1To2{1125, " \"%@OBJTNAM1%\" to \"%@OBJTNAM2%\" "};
inline constexpr Text kCdmFrom2To1{1126, " \"%@OBJTNAM2%\" to \"%@OBJTNAM1%\" "};
}  // namespace text

namespace {

// Limits the characters that can be typed; the ranges limit the value separately.
constexpr std::size_t kNumberDigits = 8;
constexpr Range kOccurrences{.minimum = 0, .maximum = kCdmMaxOccurrences, .blankZero = true};

constexpr ModelDefinitionSpec kModelDefinition{
    .templateId = IDD_CDM_MODEL,
    .helpContext = IDH_CDM_MODEL,
    .projectName = IDC_CDM_PROJECT_NAME,
    .projectNameFromCode = IDC_CDM_PROJECT_NAME_FROM_CODE,
    .projectCode = IDC_CDM_PROJECT_CODE,
    .projectCodeFromName = IDC_CDM_PROJECT_CODE_FROM_NAME,
    .name = IDC_CDM_MODEL_NAME,
    .code = IDC_CDM_MODEL_CODE,
    .label = IDC_CDM_MODEL_LABEL,
    .author = IDC_CDM_MODEL_AUTHOR,
    .version = IDC_CDM_MODEL_VERSION,
    .created = IDC_CDM_MODEL_CREATED,
    .modified = IDC_CDM_MODEL_MODIFIED,
};

// On a button, a single "&" would mark an access key.
std::string ButtonText(std::string_view text) {
    // "R&D" becomes "R&&D", which the control draws as "R&D".
    return StrReplaceAll(text, "&", "&&");
}

// Holds what the dialogs below share. Most of them bind their controls to a draft and write it to
// the object only when OK is accepted, while the nested dialogs behind the buttons work on the
// real objects and keep what was confirmed there even if the outer dialog is cancelled.
class PropertyDialog : public Dialog {
protected:
    using Dialog::Dialog;

    // Describe, Annotate and Rules, which call the object by the name that is being typed.
    void BindObjectButtons(int rulesId, ObjHeader& object, const NameText& name) {
        DlgBindObjectTexts(*this, object, name);
        // `name` is captured by reference, to follow the typing. It must therefore live as long as
        // the dialog, as the draft's name does; a temporary would dangle.
        OnClick(rulesId, [this, &object, &name] { KitEditObjectRules(Window(), object, name); });
    }

    // A button that bears an object's name and opens its definition.
    void BindNamedButton(int id, const ObjHeader& object, Action edit) {
        // Bound as a function, not as a fixed string, so that the caption is made from the
        // object's name at the time of the call, after a nested dialog may have renamed it. The
        // object must outlive the dialog.
        BindText(id, [&object] { return ButtonText(object.Name()); });
        OnClick(id, std::move(edit));
    }
};

// The fields edit draft_, and the entity changes only through CdmApplyEntity. The attribute and
// rules dialogs get the entity itself, along with the typed name for display.
class EntityDialog : public PropertyDialog {
public:
    EntityDialog(MdlModel& model, CdmEntity& entity) : PropertyDialog(IDD_ENTITY, IDH_ENTITY), draft_(entity) {
        BindText(IDC_ENTITY_MODEL, [&model] { return model.Name().str(); });
        BindNameAndCode(IDC_ENTITY_NAME, IDC_ENTITY_CODE, draft_);
        Bind(IDC_ENTITY_LABEL, draft_.label);
        Bind(IDC_ENTITY_NUMBER, draft_.occurrences, kOccurrences);
        Bind(IDC_ENTITY_GENERATE, draft_.generate);
        BindObjectButtons(IDC_ENTITY_RULES, entity, draft_.name);
        OnClick(IDC_ENTITY_ATTRIBUTES, [this, &entity] { CdmEditEntityAttributes(Window(), entity, draft_.name); });
        OnAccept([this, &entity] { return CdmApplyEntity(entity, draft_); });
    }

private:
    // Set here and not in the constructor, because the control exists only once the dialog window
    // has been created.
    void OnInit() override { Item(IDC_ENTITY_NUMBER).LimitText(kNumberDigits); }

    CdmEntityDraft draft_;
};

// Works like EntityDialog, but its draft is read from the association together with the model, and
// is applied with both.
class AssociationDialog : public PropertyDialog {
public:
    AssociationDialog(MdlModel& model, CdmAssociation& association)
        : PropertyDialog(IDD_ASSOCIATION, IDH_ASSOCIATION), draft_(association, model) {
        BindText(IDC_ASSOCIATION_MODEL, [&model] { return model.Name().str(); });
        BindNameAndCode(IDC_ASSOCIATION_NAME, IDC_ASSOCIATION_CODE, draft_);
        Bind(IDC_ASSOCIATION_LABEL, draft_.label);
        Bind(IDC_ASSOCIATION_NUMBER, draft_.occurrences, kOccurrences);
        Bind(IDC_ASSOCIATION_AS_POINT, draft_.asPoint);
        BindObjectButtons(IDC_ASSOCIATION_RULES, association, draft_.name);
        OnAccept([this, &model, &association] { return CdmApplyAssociation(association, model, draft_); });
    }

private:
    void OnInit() override { Item(IDC_ASSOCIATION_NUMBER).LimitText(kNumberDigits); }

    CdmAssociationDraft draft_;
};

// The controls of one reading direction, so that BindDirection can serve both halves of the
// dialog.
struct DirectionControls {
    Text caption;
    int frame, role, one, many, optional, mandatory, dependent;
};

// BindDirection keeps a reference to this and to kFrom2 in its caption function, so both must have
// static lifetime.
constexpr DirectionControls kFrom1{text::kCdmFrom1To2,          IDC_RELATIONSHIP_FRAME1,    IDC_RELATIONSHIP_ROLE1,
                                   IDC_RELATIONSHIP_ONE1,       IDC_RELATIONSHIP_MANY1,     IDC_RELATIONSHIP_OPTIONAL1,
                                   IDC_RELATIONSHIP_MANDATORY1, IDC_RELATIONSHIP_DEPENDENT1};
constexpr DirectionControls kFrom2{text::kCdmFrom2To1,          IDC_RELATIONSHIP_FRAME2,    IDC_RELATIONSHIP_ROLE2,
                                   IDC_RELATIONSHIP_ONE2,       IDC_RELATIONSHIP_MANY2,     IDC_RELATIONSHIP_OPTIONAL2,
                                   IDC_RELATIONSHIP_MANDATORY2, IDC_RELATIONSHIP_DEPENDENT2};

// The constructor dereferences both entities, so a relationship lacking an end must be turned away
// before, as CdmEditRelationship does. In a reflexive relationship both references name the same
// entity.
class RelationshipDialog : public PropertyDialog {
public:
    RelationshipDialog(MdlModel& model, CdmRelationship& relationship)
        : PropertyDialog(IDD_RELATIONSHIP, IDH_RELATIONSHIP),
          entity1_(*relationship.Entity1()),
          entity2_(*relationship.Entity2()),
          draft_(relationship) {
        BindEntity(IDC_RELATIONSHIP_ENTITY1, model, entity1_);
        BindEntity(IDC_RELATIONSHIP_ENTITY2, model, entity2_);
        BindNameAndCode(IDC_RELATIONSHIP_NAME, IDC_RELATIONSHIP_CODE, draft_);
        // The second call swaps the arguments: each direction sees the other as its opposite,
        // which lets a choice in one half lock controls in the other.
        BindDirection(kFrom1, draft_.from1, draft_.from2);
        BindDirection(kFrom2, draft_.from2, draft_.from1);
        BindObjectButtons(IDC_RELATIONSHIP_RULES, relationship, draft_.name);
        OnAccept([this, &relationship] { return CdmApplyRelationship(relationship, draft_); });
    }

private:
    void BindEntity(int id, MdlModel& model, CdmEntity& entity) {
        BindNamedButton(id, entity, [this, &model, &entity] {
            // The nested dialog may have renamed the entity, and the preview shows both names.
            if (CdmEditEntity(Window(), model, entity)) InvalidatePreview();
        });
    }

    // The functions bound here outlive this call. They stay valid because the references lead to
    // members of draft_ and to the static control tables.
    void BindDirection(const DirectionControls& ids, CdmDirection& own, CdmDirection& opposite) {
        BindText(ids.frame, [this, &ids] { return FrameCaption(ids.caption); });
        Bind(ids.role, own.role);
        BindRadio(own.many, {{ids.one, false}, {ids.many, true}});
        BindRadio(own.mandatory, {{ids.optional, false}, {ids.mandatory, true}});
        // Goes through CdmRlshSetDependent instead of binding the field, because the setter takes
        // both directions.
        BindCheck(
            ids.dependent, [&] { return own.dependent; }, [&](bool on) { CdmRlshSetDependent(own, opposite, on); });
        // If the first direction is dependent, its Many and Optional are disabled here, and so is
        // One of the second direction by the next rule. The choices that contradict the dependency
        // thus cannot be picked until it is switched off.
        EnableWhen({ids.many, ids.optional}, [&] { return !own.dependent; });
        EnableWhen({ids.one}, [&] { return !opposite.dependent; });
        EnableWhen({ids.mandatory}, [&] { return CdmRlshMayBeMandatory(own, opposite); });
        // A relationship that was made reflexive while it was dependent can still be put right.
        EnableWhen({ids.dependent}, [this, &own] { return &entity1_ != &entity2_ || own.dependent; });
        for (const int id : {ids.one, ids.many, ids.optional, ids.mandatory, ids.dependent}) {
            OnChange(id, [this] { InvalidatePreview(); });
        }
    }

    // Both variables are set before the text is expanded, since they are shared by name and may
    // still hold an earlier pair. With entities Order and Item, the first frame reads "Order" to
    // "Item" and the second the reverse. Doubling "&" comes last, so that it covers the names as
    // well.
    std::string FrameCaption(const Text& caption) const {
        VarSet("@OBJTNAM1", entity1_.Name());
        VarSet("@OBJTNAM2", entity2_.Name());
        return ButtonText(ResLoadExpandedString(caption));
    }

    void OnInit() override { Item(IDC_RELATIONSHIP_NAME).Focus(); }

    // Takes only the drawing request of the preview control, whose id arrives in wParam. An empty
    // result leaves other messages to the usual handling.
    std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_DRAWITEM || wParam != IDC_RELATIONSHIP_PREVIEW) return std::nullopt;
        DrawPreview(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }

    // FALSE skips erasing the background, which DrawPreview paints over in full anyway; erasing as
    // well would flicker.
    void InvalidatePreview() const { InvalidateRect(Item(IDC_RELATIONSHIP_PREVIEW).Window(), nullptr, FALSE); }

    void DrawPreview(const DRAWITEMSTRUCT& item) const {
        FillRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        GdiContext context(item.hwndItem);
        GrvView view(context);
        // Declared last and so destroyed first: the device context, which belongs to the system,
        // is detached before the view and the context go.
        const GdcAttachment attached(context, item.hDC);
        // Draws from the draft, so choices show before they are confirmed.
        CdmRlshDrawPreview(view, entity1_.Name(), entity2_.Name(), draft_);
    }

    CdmEntity& entity1_;
    CdmEntity& entity2_;
    CdmRelationshipDraft draft_;
};

// Edits a draft of the inheritance beside a list of its child entities. The parent and the
// children can be opened from here and are changed at once, so EditParent and EditChild bring the
// draft's generation flags into line afterwards. The constructor needs a parent, which
// CdmEditInheritance makes sure of.
class InheritanceDialog : public PropertyDialog {
public:
    InheritanceDialog(MdlModel& model, CdmInheritance& inheritance)
        : PropertyDialog(IDD_INHERITANCE, IDH_INHERITANCE),
          model_(model),
          inheritance_(inheritance),
          draft_(inheritance) {
        Bind(IDC_INHERITANCE_NAME, draft_.name);
        Bind(IDC_INHERITANCE_LABEL, draft_.label);
        BindNamedButton(IDC_INHERITANCE_PARENT, *inheritance.Parent(), [this] { EditParent(); });
        OnClick(IDC_INHERITANCE_CHILD, [this] { EditChild(); });
        // A double click in the list reaches EditChild even while the button is disabled, so the
        // method tests for a child itself.
        OnNotify(IDC_INHERITANCE_CHILDREN, LBN_DBLCLK, [this] { EditChild(); });
        EnableWhen({IDC_INHERITANCE_CHILD}, [this] { return TblRecordCount(children_.table) > 0; });
        Bind(IDC_INHERITANCE_EXCLUSIVE, draft_.exclusive);
        Bind(IDC_INHERITANCE_GENERATE_PARENT, draft_.generateParent);
        Bind(IDC_INHERITANCE_GENERATE_CHILDREN, draft_.generateChildren);
        BindRadio(draft_.inheritAll, {{IDC_INHERITANCE_ALL, true}, {IDC_INHERITANCE_IDENTIFIER, false}});
        // What the children inherit can be chosen only if they are generated, and the specifier in
        // BindSpecifier only if they are not. One of the two groups is therefore enabled at any
        // time.
        EnableWhen({IDC_INHERITANCE_ALL, IDC_INHERITANCE_IDENTIFIER}, [this] { return draft_.generateChildren; });
        BindSpecifier();
        BindObjectButtons(IDC_INHERITANCE_RULES, inheritance, draft_.name);
    }

private:
    // Column positions in children_, in the order of its initializer.
    enum { kNumber, kName };
    static constexpr TypeFieldIds kTypeIds{IDC_SPECIFIER_TYPE, IDC_SPECIFIER_LENGTH};

    void BindSpecifier() {
        BindNameAndCode(IDC_SPECIFIER_NAME, IDC_SPECIFIER_CODE, draft_.specifier);
        Bind(IDC_SPECIFIER_TYPE, draft_.specifierType);
        Bind(IDC_SPECIFIER_LENGTH, draft_.specifierLength,
             {.minimum = 0, .maximum = kMaxTypeLength, .blankZero = true});
        // The type dialog works on the controls by id, not on the draft.
        OnClick(IDC_SPECIFIER_CHOOSE_TYPE, [this] { CdmEditDataTypeFields(Window(), kTypeIds); });
        EnableWhen({IDC_SPECIFIER_NAME, IDC_NAME_FROM_CODE, IDC_SPECIFIER_CODE, IDC_CODE_FROM_NAME, IDC_SPECIFIER_TYPE,
                    IDC_SPECIFIER_CHOOSE_TYPE, IDC_SPECIFIER_LENGTH},
                   [this] { return !draft_.generateChildren; });
    }

    // Rows are filled and sorted before they are numbered, so the numbers follow the sorted order:
    // Truck and Car become 1 Car, 2 Truck. The list box is bound to the finished table, and each
    // row only points to its entity.
    void OnInit() override {
        Item(IDC_SPECIFIER_LENGTH).LimitText(kNumberDigits);
        for (CdmEntity& child : CdmChildrenOf(inheritance_)) {
            TblRecord& row = TblAppendRecord(children_.table);
            row.bound = &child;
            TblSetText(row, kName, child.Name());
        }
        children_.table.sortColumn = kName;
        TblSort(children_.table);
        TblRenumber(children_.table);
        LbxBindTable(children_, Window(), IDC_INHERITANCE_CHILDREN);
        LbxShowRow(children_, 0);
        Item(IDC_INHERITANCE_NAME).Focus();
    }

    void EditParent() {
        CdmEntity& parent = *inheritance_.Parent();
        // After OK the draft takes over the entity's flag, even over a choice made here and not
        // yet confirmed. Otherwise applying the draft would write the old value back to the
        // parent.
        if (CdmEditEntity(Window(), model_, parent)) draft_.generateParent = parent.generate;
    }

    // The check box follows what was confirmed there, or OK would take it back.
    void EditChild() {
        auto* child = LbxGetCurrentObject<CdmEntity>(children_);
        // Read before the dialog opens, to compare afterwards. If no child was generated and one
        // is switched on, false turns to true and generateChildren becomes true. If one already
        // was and a second follows, nothing differs and the choice in the draft stays.
        const bool generated = CdmGeneratesAnyChild(inheritance_);
        if (!child || !CdmEditEntity(Window(), model_, *child)) return;
        if (CdmGeneratesAnyChild(inheritance_) != generated) draft_.generateChildren = !generated;
        // The row has its own text for the name, which must be set again after a rename.
        TblSetText(*LbxGetCurrentRow(children_), kName, child->Name());
        LbxRefreshRows(children_);
    }

    // Every check comes before CdmApplyInheritance, so a refusal leaves the inheritance untouched.
    // The specifier is checked on the draft, the data type on its controls.
    bool OnOk() override {
        if (!CheckFields() || !Accepts(CdmCheckSpecifier(draft_))) return false;
        if (!CdmValidateDataTypeFields(Window(), kTypeIds, true)) return false;
        CdmApplyInheritance(inheritance_, draft_);
        return true;
    }

    MdlModel& model_;
    CdmInheritance& inheritance_;
    CdmInheritanceDraft draft_;
    LbxBinding children_{{{.type = TblColumnType::RowNumber, .width = 18}, {.length = kMaxNameLength, .width = 120}}};
};

// Has no draft and nothing to apply: it only leads to the parent, the inheritance and the child,
// whose own dialogs store their changes.
class InheritanceLinkDialog : public PropertyDialog {
public:
    InheritanceLinkDialog(MdlModel& model, CdmInheritance& inheritance, CdmEntity& child)
        : PropertyDialog(IDD_INHERITANCE_LINK) {
        CdmEntity& parent = *inheritance.Parent();
        // The captured names are themselves references, so these functions reach the objects and
        // remain valid after the constructor returns.
        BindNamedButton(IDC_INHERITANCE_LINK_PARENT, parent, [&] { CdmEditEntity(Window(), model, parent); });
        BindNamedButton(IDC_INHERITANCE_LINK_INHERITANCE, inheritance,
                        [&] { CdmEditInheritance(Window(), model, inheritance); });
        BindNamedButton(IDC_INHERITANCE_LINK_CHILD, child, [&] { CdmEditEntity(Window(), model, child); });
    }
};

}  // namespace

bool CdmEditModelDefinition(HWND owner, MdlModel& model) {
    return ModelDefinitionDialog(kModelDefinition, model).Run(owner);
}

bool CdmEditEntity(HWND owner, MdlModel& model, CdmEntity& entity) {
    return EntityDialog(model, entity).Run(owner);
}

bool CdmEditAssociation(HWND owner, MdlModel& model, CdmAssociation& association) {
    return AssociationDialog(model, association).Run(owner);
}

bool CdmEditRelationship(HWND owner, MdlModel& model, CdmRelationship& relationship) {
    // Both ends are tested before the dialog is constructed, as its constructor dereferences them.
    // With one absent, the result is false, the same as after Cancel.
    return relationship.Entity1() && relationship.Entity2() && RelationshipDialog(model, relationship).Run(owner);
}

bool CdmEditInheritance(HWND owner, MdlModel& model, CdmInheritance& inheritance) {
    return inheritance.Parent() && InheritanceDialog(model, inheritance).Run(owner);
}

bool CdmEditInheritanceLink(HWND owner, MdlModel& model, CdmInheritanceLink& link) {
    CdmInheritance* inheritance = link.Inheritance();
    // The dialog's constructor takes all three objects for granted, so a link that lacks one opens
    // nothing.
    if (!inheritance || !inheritance->Parent() || !link.Child()) return false;
    return InheritanceLinkDialog(model, *inheritance, *link.Child()).Run(owner);
}

}  // namespace qv
