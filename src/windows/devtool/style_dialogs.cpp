// Dialogs 703 and 704, the model's display formats and validation rules as the rows of a grid, and dialog 709, the
// columns and domains that use one style. Storing the rows keeps the references of columns and domains in step.
#include "windows/devtool/style_dialogs.h"

#include <algorithm>

#include "engine/core/refusal.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/devtool/style_rows.h"
#include "engine/pdm/document.h"
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/devtool/attribute_fields.h"
#include "windows/devtool/attribute_texts.h"
#include "windows/devtool/commands.h"
#include "windows/pdm/editor.h"
#include "windows/shell/dialog_item.h"
#include "windows/shell/list_binding.h"
#include "windows/shell/list_controls.h"
#include "windows/shell/list_dialog.h"

namespace qv {
namespace {

constexpr std::size_t kMaxInsertedLength = 80;

enum { kName, kType, kText, kMessage };

// What differs between the two libraries.
struct StyleKind {
    ListSpec spec;
    int usedColumn;
    std::string_view codeAttribute;
    int reverseButton;
    int generateButton;
    std::vector<KfStyleRow> (*rows)(PdmModel&);
    bool (*isUsed)(PdmModel&, std::string_view);
    void (*apply)(PdmModel&, std::span<const KfStyleRow>, std::span<const KfStyleRow>);
};

constexpr ListColumn kFormatColumns[] = {
    TextColumn({.title = "Name", .width = 60, .length = NameText::kCapacity, .button = GridCellButton::Fill}),
    TextColumn({.title = "Type", .width = 60, .length = 20}),
    TextColumn({.title = "Format", .width = 60, .length = KfStyleText::kCapacity, .button = GridCellButton::Fill}),
    CheckColumn({.title = "Used", .width = 20, .readOnly = true}),
};

constexpr ListColumn kRuleColumns[] = {
    TextColumn({.title = "Name", .width = 60, .length = NameText::kCapacity, .button = GridCellButton::Fill}),
    TextColumn({.title = "Type", .width = 60, .length = 20}),
    TextColumn({.title = "Rule",
                .width = 60,
                .control = IDC_KF_RULE_TEXT,
                .length = KfStyleText::kCapacity,
                .button = GridCellButton::Fill}),
    TextColumn({.control = IDC_KF_RULE_MESSAGE, .length = KfStyleText::kCapacity}),
    CheckColumn({.title = "Used", .width = 20, .readOnly = true}),
};

const StyleKind kFormats{{.templateId = IDD_KF_FORMATS,
                          .helpContext = IDH_KF_FORMATS,
                          .gridId = IDC_KF_STYLES_GRID,
                          .columns = kFormatColumns,
                          .uniqueNames = false},
                         3,
                         "KF_FormatCode",
                         IDC_KF_FORMATS_REVERSE,
                         IDC_KF_FORMATS_GENERATE,
                         KfFormatRows,
                         KfFormatIsUsed,
                         KfApplyFormatRows};

const StyleKind kValidRules{{.templateId = IDD_KF_VALID_RULES,
                             .helpContext = IDH_KF_VALID_RULES,
                             .gridId = IDC_KF_STYLES_GRID,
                             .columns = kRuleColumns,
                             .uniqueNames = false},
                            4,
                            "KF_ValidCode",
                            IDC_KF_RULES_REVERSE,
                            IDC_KF_RULES_GENERATE,
                            KfValidRuleRows,
                            KfValidRuleIsUsed,
                            KfApplyValidRuleRows};

class StyleGridDialog : public ListDialog {
public:
    StyleGridDialog(const StyleKind& kind, PdmModel& model) : ListDialog(kind.spec, model), kind_(kind), model_(model) {
        OnValidRow(
            IDC_REFERENCE, [this] { ShowUsage(); },
            [this] {
                const TblRecord* row = CurrentRow();
                return row && TblGetCheck(*row, kind_.usedColumn);
            });
        const auto editor = [this] { return KfEditorOf(model_) != nullptr; };
        EnableWhen({kind_.reverseButton, kind_.generateButton}, editor);
        OnClick(kind_.reverseButton, [this] {
            if (Store() && KfReverseCommand(*KfEditorOf(model_))) Reload();
        });
        OnClick(kind_.generateButton, [this] {
            if (Store()) KfGenerateCommand(*KfEditorOf(model_));
        });
    }

protected:
    void FillRows() override {
        for (const KfStyleRow& style : kind_.rows(model_)) {
            TblRecord& row = TblAppendRecord(Table());
            row.tag = style.id;
            TblSetText(row, kName, style.name);
            TblSetText(row, kType, style.type);
            TblSetText(row, kText, style.text);
            if (kind_.usedColumn > kMessage) TblSetText(row, kMessage, style.message);
            TblSetCheck(row, kind_.usedColumn, kind_.isUsed(model_, style.name));
        }
        Table().sortColumn = kName;
    }

    void InitNewRow(TblRecord& row) override { TblSetText(row, kType, kKfTypeClassNames[0]); }

    LbxRowFault CheckNameAndCode(TblRecord&) override { return kRowIsValid; }

    // A name used by another row is refused, with the name told.
    LbxRowFault CheckDuplicate(const TblRecord& row) {
        const std::string_view name = TblGetText(row, kName);
        for (const auto& other : Table().records) {
            if (other.get() != &row && TblGetText(*other, kName) == name) {
                VarSet("@OBJTNAME", name);
                return Refuse(text::kSameValueExists, kName);
            }
        }
        return kRowIsValid;
    }

    // The "=" button: the name takes the style's text, and the text the name.
    void OnFillRequest() override {
        const int column = LbxGridToTableColumn(Grid(), Grid().control.CurrentColumn());
        const TblRecord* row = CurrentRow();
        if (!row || (column != kName && column != kText)) return;
        const int other = column == kName ? kText : kName;
        const std::string value(TblGetText(*row, other));
        LbxGridSetCellValue(Grid(), column, column == kName ? StrTruncate(value, NameText::kCapacity) : value);
    }

    static KfStyleRow RowOf(const TblRecord& row, bool withMessage) {
        return {static_cast<int32_t>(std::max<int64_t>(row.tag, 0)),
                std::string(TblGetText(row, kName)),
                std::string(TblGetText(row, kType)),
                std::string(TblGetText(row, kText)),
                withMessage ? std::string(TblGetText(row, kMessage)) : std::string(),
                row.flags.HasAny({TblRowFlag::New, TblRowFlag::Modified})};
    }

    bool Apply() override {
        const bool withMessage = kind_.usedColumn > kMessage;
        std::vector<KfStyleRow> rows;
        std::vector<KfStyleRow> removed;
        for (const auto& row : Table().records) rows.push_back(RowOf(*row, withMessage));
        for (const auto& row : Table().removed) {
            if (row->tag > 0) removed.push_back(RowOf(*row, withMessage));
        }
        kind_.apply(model_, rows, removed);
        return ListDialog::Apply();
    }

    PdmModel& StyleModel() const { return model_; }

private:
    // Before a catalog link: what the grid holds is stored, and the grid stays open on it.
    bool Store() {
        if (!ValidateCurrentRow() || !Apply()) return false;
        Reload();
        return true;
    }

    void Reload() {
        LbxGridEndEdit(Grid());
        Table().records.clear();
        Table().removed.clear();
        FillRows();
        TblSort(Table());
        LbxGridLoadRows(Grid());
        OnRowsChanged();
    }

    void ShowUsage() {
        const TblRecord* row = CurrentRow();
        if (row && row->tag > 0) KfShowStyleUsage(Window(), model_, kind_.codeAttribute, StoredName(*row));
    }

    // The name that the references hold, which is the stored one until OK.
    std::string StoredName(const TblRecord& row) const {
        for (const KfStyleRow& style : kind_.rows(model_)) {
            if (style.id == row.tag) return style.name;
        }
        return std::string(TblGetText(row, kName));
    }

    const StyleKind& kind_;
    PdmModel& model_;
};

class FormatsDialog : public StyleGridDialog {
public:
    explicit FormatsDialog(PdmModel& model) : StyleGridDialog(kFormats, model) {}

private:
    LbxRowFault CheckRow(TblRecord& row) override {
        KfStyleRow style = RowOf(row, false);
        if (KfCompleteFormatRow(style)) {
            LbxGridSetCellValue(Grid(), kName, style.name);
            LbxGridSetCellValue(Grid(), kText, style.text);
        }
        if (style.name.empty()) return Refuse(text::kInvalidName, kName);
        if (style.text.empty()) return Refuse(text::kValueMustBeEntered, kText);
        return CheckDuplicate(row);
    }
};

// The rule's text and message are edited beside the grid; a code or an item of the list can be put into the one
// that last had the focus, where its caret was.
class ValidRulesDialog : public StyleGridDialog {
public:
    ValidRulesDialog(PdmModel& model, const ObjHeader* object) : StyleGridDialog(kValidRules, model) {
        if (object) objectText_ = StrCat("@", StrToLower(object->Code().view()));
        for (const int edit : {IDC_KF_RULE_TEXT, IDC_KF_RULE_MESSAGE}) {
            OnNotify(edit, EN_KILLFOCUS, [this, edit] {
                DWORD start = 0;
                DWORD end = 0;
                SendDlgItemMessageA(Window(), edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                    reinterpret_cast<LPARAM>(&end));
                lastEdit_ = edit;
                selection_ = {start, end};
            });
        }
        OnClick(IDC_KF_RULE_OBJECT, [this] { Insert(objectText_); });
        OnNotify(IDC_KF_RULE_ITEMS, LBN_SELCHANGE, [this] {
            const std::optional<std::string> item = LbxGetCurSelText(Window(), IDC_KF_RULE_ITEMS);
            SendDlgItemMessageA(Window(), IDC_KF_RULE_ITEMS, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            if (item) Insert(StrTruncate(*item, kMaxInsertedLength));
        });
        EnableWhen({IDC_KF_RULE_OBJECT}, [this] { return !objectText_.empty() && CurrentRow(); });
        EnableWhen({IDC_KF_RULE_ITEMS}, [this] { return CurrentRow() != nullptr; });
    }

private:
    void OnInit() override {
        SetDlgItemTextA(Window(), IDC_KF_RULE_OBJECT, objectText_.empty() ? "@" : objectText_.c_str());
        for (std::string_view line : StrSplit(text::kKfRuleItems.wording, "\n")) {
            std::string shown(line);
            std::ranges::replace(shown, '\t', '-');
            LbxAddString(Window(), IDC_KF_RULE_ITEMS, shown);
        }
        StyleGridDialog::OnInit();
    }

    // Nothing before one of the two edits has had the focus.
    void Insert(std::string_view text) {
        if (lastEdit_ == 0 || text.empty()) return;
        const HWND edit = GetDlgItem(Window(), lastEdit_);
        SendMessageA(edit, EM_SETSEL, selection_.first, selection_.second);
        SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(std::string(text).c_str()));
        const DWORD caret = selection_.first + static_cast<DWORD>(text.size());
        selection_ = {caret, caret};
        SetFocus(edit);
        SendMessageA(edit, EM_SETSEL, caret, caret);
    }

    LbxRowFault CheckRow(TblRecord& row) override {
        if (TblGetText(row, kName).empty()) return Refuse(text::kInvalidName, kName);
        if (const LbxRowFault fault = CheckDuplicate(row)) return fault;
        // The text is still only in its edit.
        if (Item(IDC_KF_RULE_TEXT).GetText().empty()) return Refuse(text::kValueMustBeEntered, IDC_KF_RULE_TEXT);
        return kRowIsValid;
    }

    std::string objectText_;
    int lastEdit_ = 0;
    std::pair<DWORD, DWORD> selection_;
};

// The rows of dialog 709.
enum { kUsageNumber, kUsageClass, kUsageObject };

class StyleUsageDialog : public Dialog {
public:
    StyleUsageDialog(PdmModel& model, std::string_view attrName, std::string_view styleName)
        : Dialog(IDD_KF_STYLE_USAGE, IDH_KF_STYLE_USAGE), model_(model), attrName_(attrName), styleName_(styleName) {
        BindText(IDC_KF_USAGE_STYLE, [this] { return styleName_; });
        BindRadio(byName_, {{IDC_KF_USAGE_NAMES, true}, {IDC_KF_USAGE_CODES, false}});
        for (const int radio : {IDC_KF_USAGE_NAMES, IDC_KF_USAGE_CODES}) OnChange(radio, [this] { Fill(); });
    }

private:
    void OnInit() override {
        list_.table.sortColumn = kUsageObject;
        LbxBindTable(list_, Window(), IDC_KF_USAGE_LIST);
        Fill();
        Item(IDC_KF_USAGE_LIST).Focus();
    }

    void Fill() {
        LbxClearTable(list_);
        for (const KfStyleUser& user : KfListStyleUsers(model_, attrName_, styleName_, byName_)) {
            TblRecord& row = TblAppendRecord(list_.table);
            TblSetText(row, kUsageClass, user.className);
            TblSetText(row, kUsageObject, user.object);
        }
        TblSort(list_.table);
        TblRenumber(list_.table);
        LbxRefreshRows(list_);
        LbxShowRow(list_, 0);
    }

    PdmModel& model_;
    std::string attrName_;
    std::string styleName_;
    bool byName_ = false;
    LbxBinding list_{
        {{.type = TblColumnType::RowNumber, .width = 16}, {.length = 30, .width = 40}, {.length = 120, .width = 200}}};
};

}  // namespace

bool KfOpenFormatsDialog(HWND owner, PdmModel& model) {
    return FormatsDialog(PdmRoot(model)).Run(owner);
}

bool KfOpenValidRulesDialog(HWND owner, PdmModel& model, const ObjHeader* object) {
    return ValidRulesDialog(PdmRoot(model), object).Run(owner);
}

bool KfShowStyleUsage(HWND owner, PdmModel& model, std::string_view attrName, std::string_view styleName) {
    return StyleUsageDialog(PdmRoot(model), attrName, StrTruncate(styleName, NameText::kCapacity)).Run(owner);
}

}  // namespace qv
