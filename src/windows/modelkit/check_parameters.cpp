#include "engine/cdm/domains.h"
#include "engine/core/messages.h"
#include "engine/core/variables.h"
#include "engine/pdm/check_expression.h"
#include "windows/diagram/text_dialogs.h"
#include "windows/modelkit/expression_fields.h"
#include "windows/modelkit/kit_ids.h"
#include "windows/shell/grid_binding.h"
#include "windows/shell/list_controls.h"
#include "windows/shell/tab_control.h"

namespace qv {

namespace text {
inline constexpr Text kClientRuleCaption{1217, " Client Validation Rule %@OFTHE% %@CLSSNAME% : %@OBJTNAME% "};
inline constexpr Text kServerRuleCaption{1218, " Server Validation Rule %@OFTHE% %@CLSSNAME% : %@OBJTNAME% "};
}  // namespace text

namespace {

constexpr TabItem kTabs[] = {{"Standard &Parameters", PAGE_CHECKS_STANDARD}, {"&Validation Rules", PAGE_CHECKS_RULES}};

std::string SizeText(int32_t size) {
    return size == 0 ? "" : std::to_string(size);
}

// What the object's rule would be with these check parameters.
std::string DefaultRule(ObjHeader& object, const CheckParameters& checks, RuleSide side) {
    if (!KitIsPhysical(object)) return CdmDefaultRule(object, checks, side);
    auto& values = dynamic_cast<ValueSpec&>(object);
    const ScopedValue<ValueSpec> tried(values, {checks, values.dataType, values.length, values.precision});
    return SqlBuildCheckExpression(SqlTargetOf(object), object, {.side = side, .withAdditional = false});
}

// The server's or the client's validation rule: the computed one and the user's own share a place.
struct RuleFields {
    const Text& caption;
    int showDefault, showAdditional, defaultField, additionalField;
    MemBlock& additional;
    std::string computed;
    int shownField = defaultField;
};

class CheckParametersDialog : public Dialog, LbxGridClient {
public:
    CheckParametersDialog(ObjHeader& object, const CheckParamsDraft& given)
        : Dialog(IDD_CHECK_PARAMETERS, IDH_CHECK_PARAMETERS), draft(given), object_(object) {
        BindHeading();
        BindStandardPage();
        BindValueButtons();
        BindSide(server_);
        BindSide(client_);
        ShowWhen({IDC_CHECKS_ZOOM}, [this] { return OnRulesPage(); });
        EnableWhen({IDC_CHECKS_ZOOM}, [this] { return CanZoom(); });
        OnClick(IDC_CHECKS_ZOOM, [this] { Zoom(); });
        ShowWhen({IDC_EXTENDED}, [this] { return KitIsPhysical(object_); });
        EnableWhen({IDC_EXTENDED}, [this] { return KitCanEditAttributeValues(object_); });
        OnClick(IDC_EXTENDED, [this] { KitEditAttributeValues(Window(), object_); });
        OnClick(IDC_CHECKS_RULES, [this] {
            if (!StoreValues()) return;
            KitEditObjectRules(Window(), object_, draft.name);
            ShowRules();  // Add and Define take effect even when that dialog is cancelled.
        });
    }

    CheckParamsDraft draft;

private:
    enum { kValue, kLabel };
    enum { kRuleNumber, kRuleName, kRuleCode, kRuleType };

    void BindHeading() {
        BindText(IDC_CHECKS_TITLE,
                 [this] { return StrCat(object_.Class().name.wording, " :  ", draft.code, "  (", draft.name, ")"); });
        Bind(IDC_CHECKS_TYPE, draft.dataType);
        BindText(IDC_CHECKS_LENGTH, [this] { return SizeText(draft.length); });
        BindText(IDC_CHECKS_PRECISION, [this] { return SizeText(draft.precision); });
    }

    void BindStandardPage() {
        Bind(IDC_CHECKS_MINIMUM, checks_.minimum);
        Bind(IDC_CHECKS_MAXIMUM, checks_.maximum);
        Bind(IDC_CHECKS_DEFAULT, checks_.defaultValue);
        Bind(IDC_CHECKS_UNIT, checks_.unit);
        Bind(IDC_CHECKS_FORMAT, checks_.format);
        Bind(IDC_CHECKS_LOWER, checks_.lowerCase);
        Bind(IDC_CHECKS_UPPER, checks_.upperCase);
        Bind(IDC_CHECKS_CANNOT_MODIFY, checks_.cannotModify);
        OnChange(IDC_CHECKS_LOWER, [this] { checks_.upperCase &= !checks_.lowerCase; });
        OnChange(IDC_CHECKS_UPPER, [this] { checks_.lowerCase &= !checks_.upperCase; });
    }

    void BindValueButtons() {
        EnableWhen({IDC_DELETE}, [this] { return LbxGetCurrentRow(values_) != nullptr; });
        OnClick(IDC_NEW, [this] { LbxGridAppendRow(values_); });
        OnClick(IDC_DELETE, [this] { LbxGridDeleteRows(values_); });
        OnClick(IDC_MOVE_UP, [this] { LbxMoveRowUp(values_); });
        OnClick(IDC_MOVE_DOWN, [this] { LbxMoveRowDown(values_); });
    }

    void BindSide(RuleFields& side) {
        Bind(side.defaultField, side.computed);
        Bind(side.additionalField, side.additional);
        BindRadio(side.shownField,
                  {{side.showDefault, side.defaultField}, {side.showAdditional, side.additionalField}});
        for (const int id : {side.defaultField, side.additionalField}) {
            ShowWhen({id}, [this, &side, id] { return OnRulesPage() && side.shownField == id; });
        }
        for (const int id : {side.showDefault, side.showAdditional}) OnChange(id, [this, &side] { FocusOn(side); });
    }

    void OnInit() override {
        LbxGridSetup(values_, Window(), IDC_CHECKS_VALUES, std::array<LbxGridColumn, 2>{{{"Value"}, {"Label"}}});
        for (const ListedValue& listed : ValParseList(checks_.listOfValues)) {
            TblRecord& row = TblAppendRecord(values_.table);
            TblSetText(row, kValue, listed.value);
            TblSetText(row, kLabel, listed.label);
        }
        LbxGridLoadRows(values_);
        LbxBindTable(rules_, Window(), IDC_CHECKS_RULE_LIST);
        tabs_.Attach(Window(), IDC_CHECKS_TABS, {kTabs});
        tabs_.mayChange = [this](int) { return StoreValues(); };
        tabs_.changed = [this](int) { OnPageShown(); };
        Item(IDC_CHECKS_MINIMUM).Focus();
    }

    bool OnRulesPage() const { return tabs_.Page() == PAGE_CHECKS_RULES; }

    void OnPageShown() {
        if (OnRulesPage()) {
            ShowRules();
            FocusOn(server_);
        } else {
            OnRowsChanged();
            Item(IDC_CHECKS_MINIMUM).Focus();
        }
    }

    void FocusOn(const RuleFields& side) {
        Refresh();
        Item(side.shownField).Focus();
    }

    void ShowRules() {
        server_.computed = DefaultRule(object_, checks_, RuleSide::Server);
        client_.computed = DefaultRule(object_, checks_, RuleSide::Client);
        LbxClearTable(rules_);
        for (const BusinessRule& rule : RulRulesOf(object_)) {
            if (rule.type != RuleType::Validation) continue;
            TblRecord& row = TblAppendRecord(rules_.table);
            TblSetText(row, kRuleName, rule.Name());
            TblSetText(row, kRuleCode, rule.Code());
            TblSetText(row, kRuleType, RulGetTypeName(rule.type));
        }
        TblRenumber(rules_.table);
        LbxRefreshRows(rules_);
    }

    // False when the current row is refused.
    bool StoreValues() {
        if (OnRulesPage()) return true;
        if (!LbxGridValidateCurrentRow(values_)) return false;
        std::vector<ListedValue> listed;
        for (const auto& row : values_.table.records) {
            if (LbxRowIsKept(*row)) listed.push_back({TblGetText(*row, kValue), TblGetText(*row, kLabel)});
        }
        checks_.listOfValues = ValFormatList(listed);
        return true;
    }

    LbxRowFault ValidateRow(TblRecord& row) override {
        for (const int column : {kValue, kLabel}) {
            const std::string_view typed = TblGetText(row, column);
            if (typed.empty() || !LbxCodeUsedInTable(values_.table, column, &row, typed)) continue;
            VarSet("@OBJTNAME", typed);
            MsgError(text::kSameValueExists);
            return column;
        }
        return kRowIsValid;
    }

    void OnRowsChanged() override {
        LbxUpdateMoveButtons(Window(), IDC_CHECKS_VALUES);
        Refresh();
    }

    RuleFields& ZoomedSide() {
        return zoom_.Field() == server_.defaultField || zoom_.Field() == server_.additionalField ? server_ : client_;
    }

    bool CanZoom() {
        return zoom_.Field() != 0 && (zoom_.Field() == ZoomedSide().defaultField || KitCanEditExpression(object_));
    }

    void Zoom() {
        RuleFields& side = ZoomedSide();
        ClsSetNameVar(object_.Class(), draft.name);
        if (zoom_.Field() == side.defaultField) {
            TseShowPreview(Window(), side.caption, side.computed);
        } else {
            KitEditExpression(Window(), object_, side.caption, draft.name, side.additional);
        }
    }

    bool OnOk() override { return StoreValues(); }

    CheckParameters& checks_ = draft.EditChecks();  // The controls are bound to them.
    ObjHeader& object_;
    TabPages tabs_;
    LbxGrid values_{*this,
                    {{.length = NameText::kCapacity, .width = 58}, {.length = LabelText::kCapacity, .width = 57}}};
    LbxBinding rules_{{{.type = TblColumnType::RowNumber, .width = 18},
                       {.length = kMaxNameLength, .width = 120},
                       {.length = kMaxNameLength, .width = 120},
                       {.length = kMaxNameLength, .width = 50}}};
    RuleFields server_{text::kServerRuleCaption,  IDC_CHECKS_SHOW_SERVER_DEFAULT, IDC_CHECKS_SHOW_SERVER_RULE,
                       IDC_CHECKS_SERVER_DEFAULT, IDC_CHECKS_SERVER_RULE,         checks_.serverRule};
    RuleFields client_{text::kClientRuleCaption,  IDC_CHECKS_SHOW_CLIENT_DEFAULT, IDC_CHECKS_SHOW_CLIENT_RULE,
                       IDC_CHECKS_CLIENT_DEFAULT, IDC_CHECKS_CLIENT_RULE,         checks_.clientRule};
    ZoomTarget zoom_{
        *this,
        IDC_CHECKS_ZOOM,
        {IDC_CHECKS_SERVER_DEFAULT, IDC_CHECKS_SERVER_RULE, IDC_CHECKS_CLIENT_DEFAULT, IDC_CHECKS_CLIENT_RULE}};
};

}  // namespace

bool KitEditCheckParameters(HWND owner, ObjHeader& object, CheckParamsDraft& draft) {
    CheckParametersDialog dialog(object, draft);
    if (!dialog.Run(owner)) return false;
    draft = dialog.draft;
    dynamic_cast<ValueSpec&>(object).SetChecks(draft.Checks());
    ObjMarkModified(object);
    return true;
}

}  // namespace qv
