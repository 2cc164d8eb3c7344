/*
 * Edits business rules through three dialogs: one for a single rule, one that lists the rules of a
 * model, and one for the rules attached to an object. The list opens the single-rule dialog, and
 * the object's dialog opens both of the others, so each writes its pending edits to the rules
 * before it opens another and refreshes its rows afterwards. Texts are edited in copies, a
 * RuleDraft or a RuleTexts, and reach the rule when they are stored. Whether a rule is physical or
 * conceptual is asked at run time and decides its class, its possible targets and the flags for
 * storing its texts.
 */
#include "engine/cdm/objects.h"
#include "engine/core/language.h"
#include "engine/modelkit/rule_draft.h"
#include "engine/pdm/journal.h"
#include "engine/pdm/objects.h"
#include "windows/diagram/select_objects.h"
#include "windows/modelkit/expression_fields.h"
#include "windows/modelkit/kit_ids.h"
#include "windows/shell/common_dialogs.h"
#include "windows/shell/list_controls.h"
#include "windows/shell/list_dialog.h"

namespace qv {

namespace text {
// Zoom calls ClsSetNameVar before it uses either expression caption, so that the variable names
// the rule in hand.
inline constexpr Text kRuleClientCaption{1214, " Client Expression of the Business Rule : %@OBJTNAME% "};
inline constexpr Text kRuleServerCaption{1215, " Server Expression of the Business Rule : %@OBJTNAME% "};
// The dialog's constructor passes this to SetCaption, so the variables must be set before the
// dialog is made; KitEditObjectRules does that.
inline constexpr Text kRulesOfObject{1216, " Business Rule %@OFTHE% %@CLSSNAME% : %@OBJTNAME% "};
}  // namespace text

namespace {

// Shared by the Type columns of both lists, so that a type's name has the same room in each.
constexpr int kTypeNameLength = 40;

// Takes any object, the model included, and answers with the rule class of the same kind of model.
const ObjClassDesc& RuleClassFor(const ObjHeader& object) {
    return KitIsPhysical(object) ? PdmRule::kClass : CdmRule::kClass;
}

// Passed wherever texts or a draft are written to a rule, so that the three places treat a given
// rule alike.
RuleTextFlags TextFlagsOf(const BusinessRule& rule) {
    return KitIsPhysical(rule) ? RuleTextFlags::Keep : RuleTextFlags::Ignore;
}

// One of the two is enough: an empty client text with a server text still sets the mark.
bool HasExpression(const BusinessRule& rule) {
    return !rule.clientExpression.empty() || !rule.serverExpression.empty();
}

// Lists the classes whose objects a rule may be attached to. A physical rule has five in either
// language. A conceptual one has six in the French build, where associations and links stand in
// place of relationships, and five otherwise.
std::vector<const ObjClassDesc*> TargetClasses(const BusinessRule& rule) {
    if (KitIsPhysical(rule)) {
        return {&PdmDomain::kClass, &PdmColumn::kClass, &PdmTable::kClass, &PdmReference::kClass, &PdmView::kClass};
    }
    if (kBuildIsFrench) {
        return {&CdmDomain::kClass,      &CdmDataItem::kClass, &CdmEntity::kClass,
                &CdmAssociation::kClass, &CdmLink::kClass,     &CdmInheritance::kClass};
    }
    return {&CdmDomain::kClass, &CdmDataItem::kClass, &CdmEntity::kClass, &CdmRelationship::kClass,
            &CdmInheritance::kClass};
}

void ChooseRuleObjects(HWND owner, BusinessRule& rule) {
    const auto chosen = ObjSelectObjects(owner, {.classes = TargetClasses(rule),
                                                 .source = MdlList(rule.Model()),
                                                 .selection = rule.AttachedObjects(),
                                                 .byClass = true});
    // Without a choice the rule stays as it was and is not marked as modified.
    if (!chosen) return;
    // Replaces the whole set, so an object that was left out of the choice is no longer attached.
    // This works on the rule itself and not on a draft, so cancelling the dialog that called it
    // does not take it back.
    rule.SetAttachedObjects(*chosen);
    ObjMarkModified(rule);
}

enum class RuleText { Description, Client, Server, Annotation };

bool CanZoom(const BusinessRule& rule, RuleText which) {
    // Expressions depend on the rule and have their own check; the description and the annotation
    // need only a text editor.
    return which == RuleText::Client || which == RuleText::Server ? KitCanEditExpression(rule) : ObjHasTextEditor();
}

// Edits one of the copied texts in place and leaves the rule alone; storing is up to the caller.
// The name is a separate argument because a draft may hold a new name that the rule does not have
// yet.
void Zoom(HWND owner, const BusinessRule& rule, std::string_view name, RuleTexts& texts, RuleText which) {
    ClsSetNameVar(rule.Class(), name);
    switch (which) {
        case RuleText::Description: ObjEditText(owner, text::kDescriptionCaption, texts.description); break;
        case RuleText::Client: KitEditExpression(owner, rule, text::kRuleClientCaption, name, texts.client); break;
        case RuleText::Server: KitEditExpression(owner, rule, text::kRuleServerCaption, name, texts.server); break;
        case RuleText::Annotation: ObjEditText(owner, text::kAnnotationCaption, texts.annotation); break;
    }
}

class RuleDefinitionDialog : public Dialog {
public:
    // The draft is filled from the rule here, so whoever opens the dialog must have stored pending
    // edits first. `withIdentity` is false when the name, code, type and label are being edited in
    // the list's row.
    RuleDefinitionDialog(BusinessRule& rule, bool withIdentity)
        : Dialog(IDD_RULE, IDH_RULE), rule_(rule), draft_(rule) {
        BindIdentity(withIdentity);
        BindTexts();
        OnClick(IDC_RULE_APPLY, [this] {
            // The draft's name is used, so the selection dialog can show a name that has been
            // typed but not yet accepted.
            ClsSetNameVar(rule_.Class(), draft_.name);
            ChooseRuleObjects(Window(), rule_);
        });
        EnableWhen({IDC_ANNOTATE}, ObjHasTextEditor);
        OnClick(IDC_ANNOTATE, [this] { Annotate(); });
        ShowWhen({IDC_EXTENDED}, [this] { return KitIsPhysical(rule_); });
        EnableWhen({IDC_EXTENDED}, [this] { return KitCanEditAttributeValues(rule_); });
        OnClick(IDC_EXTENDED, [this] { KitEditAttributeValues(Window(), rule_); });
        // The only place where the draft is written to the rule. Attached objects, attribute
        // values and the annotation take their own way and do not wait for it.
        OnAccept([this] { return RulApplyDraft(rule_, draft_, TextFlagsOf(rule_)); });
    }

private:
    // The fields are bound in both cases, so they show their values even when they cannot be
    // edited.
    void BindIdentity(bool editable) {
        std::vector<std::pair<std::string, RuleType>> types;
        for (const RuleType type : kRuleTypes) types.emplace_back(RulGetTypeName(type), type);
        BindNameAndCode(IDC_RULE_NAME, IDC_RULE_CODE, draft_);
        BindChoice(IDC_RULE_TYPE, draft_.type, std::move(types));
        Bind(IDC_RULE_LABEL, draft_.label);
        EnableWhen(
            {IDC_RULE_NAME, IDC_RULE_CODE, IDC_RULE_TYPE, IDC_RULE_LABEL, IDC_CODE_FROM_NAME, IDC_NAME_FROM_CODE},
            [editable] { return editable; });
        // A disabled field cannot take the focus, so without identity the description gets it.
        firstFocus_ = editable ? IDC_RULE_NAME : IDC_RULE_DESCRIPTION;
    }

    void BindTexts() {
        Bind(IDC_RULE_DESCRIPTION, draft_.texts.description);
        Bind(IDC_RULE_CLIENT, draft_.texts.client);
        Bind(IDC_RULE_SERVER, draft_.texts.server);
        // The value of each radio button is the id of the field that it shows. With side_ equal to
        // IDC_RULE_SERVER, the server field is visible and the client field is hidden.
        BindRadio(side_, {{IDC_RULE_SHOW_CLIENT, IDC_RULE_CLIENT}, {IDC_RULE_SHOW_SERVER, IDC_RULE_SERVER}});
        for (const int id : {IDC_RULE_CLIENT, IDC_RULE_SERVER}) ShowWhen({id}, [this, id] { return side_ == id; });
        for (const int id : {IDC_RULE_SHOW_CLIENT, IDC_RULE_SHOW_SERVER}) {
            OnChange(id, [this] {
                // Refresh comes first, so that the chosen field is visible by the time it gets the
                // focus.
                Refresh();
                Item(side_).Focus();
            });
        }
        // The test for 0 has to stay: ZoomedText takes any field it does not know for the server
        // expression, so with no field it would give a wrong answer.
        EnableWhen({IDC_RULE_ZOOM}, [this] { return zoom_.Field() != 0 && CanZoom(rule_, ZoomedText()); });
        OnClick(IDC_RULE_ZOOM, [this] {
            Zoom(Window(), rule_, draft_.name, draft_.texts, ZoomedText());
            ApplyFont();
        });
    }

    void OnInit() override {
        ApplyFont();
        Item(firstFocus_).Focus();
    }

    void ApplyFont() const { KitApplyExpressionFont(*this, rule_, {IDC_RULE_CLIENT, IDC_RULE_SERVER}); }

    RuleText ZoomedText() const {
        if (zoom_.Field() == IDC_RULE_DESCRIPTION) return RuleText::Description;
        return zoom_.Field() == IDC_RULE_CLIENT ? RuleText::Client : RuleText::Server;
    }

    // The annotation is stored at once, whichever way the dialog ends.
    void Annotate() {
        // Read afresh from the rule and not taken from the draft; otherwise this would also store
        // the draft's other texts, which the user may yet cancel.
        RuleTexts stored(rule_);
        Zoom(Window(), rule_, draft_.name, stored, RuleText::Annotation);
        RulStoreTexts(rule_, stored, TextFlagsOf(rule_));
        // Without this copy, accepting the dialog would write the old annotation over the new one.
        draft_.texts.annotation = stored.annotation;
    }

    BusinessRule& rule_;
    RuleDraft draft_;
    int side_ = IDC_RULE_SERVER;
    int firstFocus_ = 0;
    // Holds the three fields that the zoom button serves; the annotation has a button of its own.
    ZoomTarget zoom_{*this, IDC_RULE_ZOOM, {IDC_RULE_DESCRIPTION, IDC_RULE_CLIENT, IDC_RULE_SERVER}};
};

class RuleListDialog : public ListDialog {
public:
    explicit RuleListDialog(MdlModel& model)
        : ListDialog({IDD_RULE_LIST, IDH_RULE_LIST, IDC_RULES_GRID, kColumns, &RuleClassFor(model), false}, model) {
        // A new choice of type is committed to the row at once.
        OnNotify(IDC_RULES_TYPE, CBN_SELCHANGE, [this] { LbxGridCommitRow(Grid()); });
        OnRowClick<BusinessRule>(IDC_RULES_DEFINE, [this](BusinessRule& rule) {
            // The definition dialog makes its draft from the rule, so what was typed in the row
            // has to be stored before it opens.
            ApplyRow(*CurrentRow());
            KitEditRuleDefinition(Window(), rule, false);
            RefreshMarks(rule);
        });
        OnRowClick<BusinessRule>(IDC_RULES_APPLY, [this](BusinessRule& rule) {
            ChooseRuleObjects(Window(), rule);
            RefreshMarks(rule);
        });
    }

private:
    // These are positions in kColumns, from 0 for the name to 6 for the annotation mark. A column
    // that is added or moved must change in both places.
    enum { kName, kCode, kLabel, kType, kHasExpression, kUsed, kAnnotated };
    static constexpr ListColumn kColumns[] = {
        NameColumn(88),
        CodeColumn(88),
        MemberColumn<&BusinessRule::label>({.control = IDC_RULES_LABEL}),
        TextColumn(
            {.title = "Type", .width = 43, .control = IDC_RULES_TYPE, .length = kTypeNameLength, .readOnly = true}),
        CheckColumn({.title = "E", .readOnly = true}),
        CheckColumn({.title = "U", .readOnly = true}),
        AnnotationColumn(),
    };

    void OnInit() override {
        // The combo box is filled before the base class sets up the list, because InitNewRow reads
        // the combo's text.
        for (const RuleType type : kRuleTypes) LbxComboAddString(Window(), IDC_RULES_TYPE, RulGetTypeName(type));
        LbxComboSetCurSel(Window(), IDC_RULES_TYPE, 0);
        ListDialog::OnInit();
    }

    // The three marks are worked out from the rule and are never written back to it.
    static void SetMarks(TblRecord& row, const BusinessRule& rule) {
        TblSetCheck(row, kHasExpression, HasExpression(rule));
        TblSetCheck(row, kUsed, !rule.AttachedObjects().empty());
        TblSetCheck(row, kAnnotated, !rule.annotation.empty());
    }

    void RefreshMarks(const BusinessRule& rule) {
        SetMarks(*CurrentRow(), rule);
        // Changing the record does not redraw it, so the grid is told as well.
        LbxGridRefreshCurrentRow(Grid());
    }

    void ReadRow(TblRecord& row) override {
        const BusinessRule& rule = *row.Bound<BusinessRule>();
        TblSetText(row, kType, RulGetTypeName(rule.type));
        SetMarks(row, rule);
    }

    void InitNewRow(TblRecord& row) override {
        const std::string shown = Item(IDC_RULES_TYPE).GetText();
        // A new row takes the type that the combo box shows, or Definition when it shows none.
        TblSetText(row, kType, shown.empty() ? RulGetTypeName(RuleType::Definition) : shown);
    }

    ObjHeader* CreateObject(TblRecord&) override {
        if (KitIsPhysical(Model())) return &Created(PdmCreateRule(Model()));
        return &Created(CdmCreateRule(Model()));
    }

    void ApplyRow(TblRecord& row) override {
        // The reverse of ReadRow: the type's name is turned back into its value. A row without a
        // rule has nothing to receive it, but still goes to the base class.
        if (auto* rule = row.Bound<BusinessRule>()) rule->type = RulTypeFromName(TblGetText(row, kType));
        ListDialog::ApplyRow(row);
    }

    void RemoveObject(ObjHeader& rule) override {
        // Only physical rules are journalled; for a conceptual one the cast gives null. The record
        // is made before the deletion, while the rule can still be read.
        if (const auto* physical = ObjCast<PdmRule>(&rule)) JnlRecordDeleteRule(*physical);
        ObjDelete(rule);
    }
};

// Shows the rules of one object, with the texts of the current rule below the list. `shown_` is
// the rule whose texts are in `texts_`; the two change together in ShowCurrentRule.
class ObjectRulesDialog : public Dialog {
public:
    explicit ObjectRulesDialog(ObjHeader& object) : Dialog(IDD_OBJECT_RULES, IDH_OBJECT_RULES), object_(object) {
        SetCaption(text::kRulesOfObject);
        BindTexts();
        EnableWhen({IDC_DELETE, IDC_OBJECT_RULES_DEFINE}, [this] { return shown_ != nullptr; });
        EnableWhen({IDC_OBJECT_RULES_ZOOM}, [this] { return shown_ && CanZoom(*shown_, which_); });
        OnNotify(IDC_OBJECT_RULES_LIST, LBN_SELCHANGE, [this] {
            // At this point shown_ is still the rule that was left, so its texts must be stored
            // before ShowCurrentRule replaces them.
            StoreTexts();
            ShowCurrentRule();
        });
        OnNotify(IDC_OBJECT_RULES_LIST, LBN_DBLCLK, [this] { Define(); });
        OnClick(IDC_OBJECT_RULES_DEFINE, [this] { Define(); });
        OnClick(IDC_OBJECT_RULES_ZOOM, [this] {
            Zoom(Window(), *shown_, shown_->Name(), texts_, which_);
            ApplyFont();
        });
        OnClick(IDC_OBJECT_RULES_ALL, [this] {
            // The list dialog works on the rules themselves, so pending texts and detachments are
            // written first. It may rename or delete rules, hence the refill afterwards.
            Apply();
            KitListRules(Window(), object_.Model());
            Fill(shown_.Get());
        });
        OnClick(IDC_NEW, [this] { AddRules(); });
        OnClick(IDC_DELETE, [this] {
            // Only the row goes. The rule stays in the model, and Apply detaches it from the
            // object later.
            LbxDeleteCurrentRow(list_);
            ShowCurrentRule();
        });
    }

private:
    // Positions in list_ below. They differ from those in RuleListDialog, because a row number
    // comes first here: the name is 1, not 0.
    enum { kNumber, kName, kCode, kType, kHasExpression, kAnnotated };

    void BindTexts() {
        BindText(IDC_OBJECT_RULES_LABEL, [this] { return shown_ ? shown_->label.str() : ""; });
        BindChosenText(RuleText::Description, IDC_OBJECT_RULES_SHOW_DESCRIPTION, IDC_OBJECT_RULES_DESCRIPTION,
                       texts_.description);
        BindChosenText(RuleText::Client, IDC_OBJECT_RULES_SHOW_CLIENT, IDC_OBJECT_RULES_CLIENT, texts_.client);
        BindChosenText(RuleText::Server, IDC_OBJECT_RULES_SHOW_SERVER, IDC_OBJECT_RULES_SERVER, texts_.server);
        BindChosenText(RuleText::Annotation, IDC_OBJECT_RULES_SHOW_ANNOTATION, IDC_OBJECT_RULES_ANNOTATION,
                       texts_.annotation);
    }

    // Ties a radio button to a text field. The calls share which_, so the buttons act as one group
    // and a single field is visible at a time. The field is bound to a member of texts_ by
    // reference, so texts_ may be assigned to but must stay the same object.
    void BindChosenText(RuleText which, int button, int field, MemBlock& text) {
        Bind(field, text);
        BindRadio(which_, {{button, which}});
        ShowWhen({field}, [this, which] { return which_ == which; });
        EnableWhen({button, field}, [this] { return shown_ != nullptr; });
        OnChange(button, [this, field] {
            Refresh();
            Item(field).Focus();
        });
    }

    void OnInit() override {
        // Set before the first Fill, which sorts the table by this column.
        list_.table.sortColumn = DlgGetSortByName() ? kName : kCode;
        LbxBindTable(list_, Window(), IDC_OBJECT_RULES_LIST);
        Fill(nullptr);
        // With no rule the text fields are disabled, so the focus goes to the button that adds
        // one.
        Item(shown_ ? IDC_OBJECT_RULES_DESCRIPTION : IDC_NEW).Focus();
    }

    bool OnOk() override {
        // Defining a rule, adding rules and opening the full list have called this on their way
        // too, and a later Cancel does not take back what they stored.
        Apply();
        return true;
    }

    void ApplyFont() const {
        KitApplyExpressionFont(*this, object_, {IDC_OBJECT_RULES_CLIENT, IDC_OBJECT_RULES_SERVER});
    }

    // Rebuilds the rows from the object's rules. It ends by replacing texts_, so callers with
    // pending edits must call Apply first.
    void Fill(const ObjHeader* selected) {
        LbxClearTable(list_);
        for (BusinessRule& rule : RulRulesOf(object_)) {
            TblRecord& row = TblAppendRecord(list_.table);
            row.bound = &rule;
            TblSetText(row, kName, rule.Name());
            TblSetText(row, kCode, rule.Code());
            TblSetText(row, kType, RulGetTypeName(rule.type));
            TblSetCheck(row, kHasExpression, HasExpression(rule));
            TblSetCheck(row, kAnnotated, !rule.annotation.empty());
        }
        TblRenumber(list_.table);
        TblSort(list_.table);
        LbxRefreshRows(list_);
        // The place is looked up after sorting, since sorting moves the rows. If the selected rule
        // is third, place becomes 2; if it is null or no longer attached, the first row is shown.
        int place = 0;
        for (int index = 0; const auto& row : list_.table.records) {
            if (row->Bound<ObjHeader>() == selected) place = index;
            ++index;
        }
        LbxShowRow(list_, place);
        ShowCurrentRule();
        ApplyFont();
    }

    void ShowCurrentRule() {
        shown_ = LbxGetCurrentObject<BusinessRule>(list_);
        // With no current rule the texts become empty, so nothing is left over from the rule shown
        // before.
        texts_ = shown_ ? RuleTexts(*shown_) : RuleTexts();
    }

    void StoreTexts() {
        if (shown_) RulStoreTexts(*shown_, texts_, TextFlagsOf(*shown_));
    }

    void Apply() {
        StoreTexts();
        for (BusinessRule& rule : ObjListOfClass<BusinessRule>(LbxDeletedRowObjects(list_.table))) {
            // Only a rule that really was attached is marked as modified.
            if (rule.Detach(object_)) ObjMarkModified(rule);
        }
        // The removed rows supply the list for the loop, so they are freed after it; a later Apply
        // then does not meet them again.
        TblFreeRemovedRecords(list_.table);
    }

    void Define() {
        // A double click also leads here, and it does not depend on the Define button being
        // enabled.
        if (!shown_) return;
        // The definition dialog reads the rule, so texts typed here must be stored before it
        // opens.
        Apply();
        KitEditRuleDefinition(Window(), *shown_);
        Fill(shown_.Get());
    }

    void AddRules() {
        // Detaches the rules of deleted rows before the candidates are gathered.
        Apply();
        const ObjClassDesc& ruleClass = RuleClassFor(object_);
        const DlgListOptions options{.multiple = true, .objects = RulListCandidates(object_, ruleClass.id)};
        // Decides which row is current afterwards: the last rule added, or the one shown before
        // when none was chosen.
        const BusinessRule* last = shown_.Get();
        for (BusinessRule& rule :
             ObjListOfClass<BusinessRule>(DlgListObjects(Window(), object_.Model(), ruleClass, options))) {
            RulAttachObject(object_, rule);
            last = &rule;
        }
        Fill(last);
    }

    ObjHeader& object_;
    Handle<BusinessRule> shown_;
    RuleTexts texts_;
    RuleText which_ = RuleText::Description;
    LbxBinding list_{{{.type = TblColumnType::RowNumber, .width = 18},
                      {.length = kMaxNameLength, .width = 88},
                      {.length = kMaxNameLength, .width = 88},
                      {.length = kTypeNameLength, .width = 44},
                      {.type = TblColumnType::Check, .width = 22},
                      {.type = TblColumnType::Check, .width = 22}}};
};

}  // namespace

bool KitListRules(HWND owner, MdlModel& model) {
    // The root is used, so the list is the same whether it is called for the model or for one of
    // its sub-models.
    return RuleListDialog(MdlGetRoot(model)).Run(owner);
}

bool KitEditRuleDefinition(HWND owner, BusinessRule& rule, bool withIdentity) {
    return RuleDefinitionDialog(rule, withIdentity).Run(owner);
}

bool KitEditObjectRules(HWND owner, ObjHeader& object, std::string_view name) {
    // The caller may pass a name that is not stored yet; an empty one stands for the object's own
    // name. This comes before the dialog is made, because the constructor sets the caption.
    ClsSetNameVar(object.Class(), name.empty() ? object.Name().view() : name);
    return ObjectRulesDialog(object).Run(owner);
}

}  // namespace qv
