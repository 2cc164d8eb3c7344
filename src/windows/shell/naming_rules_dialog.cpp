/*
 * Edits the naming rules for names and for codes on two pages of one dialog. The controls are
 * bound to draft copies of the two global rule sets, so Cancel needs no undo. The second page
 * repeats the controls of the first with ids shifted by NAMING_CODE_OFFSET, which lets one routine
 * bind both. On OK, Store checks the drafts, copies them over the global sets and saves them.
 */
#include "engine/core/naming.h"
#include "windows/shell/common_dialogs.h"
#include "windows/shell/dialog.h"
#include "windows/shell/list_ids.h"
#include "windows/shell/tab_control.h"

namespace qv {

namespace text {
inline constexpr Text kInvalidValue{20515, "Invalid value."};
}

namespace {

constexpr std::size_t kMaxCharListLength = 120;

// A page has the number of its radio button.
class NamingRulesDialog : public Dialog {
public:
    NamingRulesDialog() : Dialog(IDD_NAMING_RULES, IDH_NAMING_RULES) {
        BindRadio(page_, {{IDC_NAMING_NAME, IDC_NAMING_NAME}, {IDC_NAMING_CODE, IDC_NAMING_CODE}});
        for (const int id : {IDC_NAMING_NAME, IDC_NAMING_CODE}) OnChange(id, [this] { DlgShowPage(Window(), page_); });
        BindPage(names_, 0);
        BindPage(codes_, NAMING_CODE_OFFSET);
        // Resets the drafts of both pages, not just the visible one; the global rules stay as they
        // are until OK.
        OnClick(IDC_NAMING_DEFAULT, [this] {
            names_ = NamDefaultNameRules();
            codes_ = NamDefaultCodeRules();
        });
        OnAccept([this] { return Store(); });
    }

private:
    void BindPage(NamRuleSet& rules, int offset) {
        Bind(IDC_NAMING_USE_DEFAULTS + offset, rules.useDefaults);
        Bind(IDC_NAMING_MAX_LENGTH + offset, rules.maxLength, Range{.allowNegative = true});
        Bind(IDC_NAMING_UPPER + offset, rules.upperCase);
        Bind(IDC_NAMING_LOWER + offset, rules.lowerCase);
        Bind(IDC_NAMING_CASE_SENSITIVE + offset, rules.caseSensitive);
        BindRadio(rules.allowAll, {{IDC_NAMING_ALLOW_SOME + offset, false}, {IDC_NAMING_ALLOW_ALL + offset, true}});
        Bind(IDC_NAMING_VALID + offset, rules.allowedCharacters, kMaxCharListLength);
        Bind(IDC_NAMING_INVALID + offset, rules.invalidCharacters, kMaxCharListLength);
        Bind(IDC_NAMING_NO_ACCENTS + offset, rules.noAccent);
        // Upper and lower case exclude each other. Ticking one clears the other, while unticking
        // it leaves the other as it was, since x &= true changes nothing.
        OnChange(IDC_NAMING_UPPER + offset, [&rules] { rules.lowerCase &= !rules.upperCase; });
        OnChange(IDC_NAMING_LOWER + offset, [&rules] { rules.upperCase &= !rules.lowerCase; });
        OnNotify(IDC_NAMING_VALID + offset, EN_SETFOCUS, [&rules] { rules.allowAll = false; });
    }

    Verdict Store() {
        for (NamRuleSet* rules : {&names_, &codes_}) {
            for (const std::string* list : {&rules->allowedCharacters, &rules->invalidCharacters}) {
                // The refusal carries the address of the bound string. Both drafts are checked
                // before either is copied, so a bad list on the second page leaves the global
                // rules untouched.
                if (!NamIsValidCharList(*list)) return Refusal{text::kInvalidValue, list};
            }
            // A length of 0 or below stands for the longest allowed, as does one that is too
            // large: -1 is stored as kMaxNameLength. The comparison is std::cmp_greater so that
            // differing signedness cannot distort it.
            if (rules->maxLength < 1 || std::cmp_greater(rules->maxLength, kMaxNameLength))
                rules->maxLength = kMaxNameLength;
        }
        NamGetNameRules() = names_;
        NamGetCodeRules() = codes_;
        NamSaveRules();
        return std::nullopt;
    }

    void OnInit() override { DlgShowPage(Window(), page_); }

    // Ids from the shifted IDC_NAMING_USE_DEFAULTS upwards belong to the code page. Refresh then
    // brings the radio buttons in line with page_.
    void Reveal(int id) override {
        page_ = id < IDC_NAMING_USE_DEFAULTS + NAMING_CODE_OFFSET ? IDC_NAMING_NAME : IDC_NAMING_CODE;
        DlgShowPage(Window(), page_);
        Refresh();
    }

    NamRuleSet names_ = NamGetNameRules();
    NamRuleSet codes_ = NamGetCodeRules();
    int page_ = IDC_NAMING_NAME;
};

}  // namespace

bool DlgEditNamingRules(HWND owner) {
    return NamingRulesDialog().Run(owner);
}

}  // namespace qv
