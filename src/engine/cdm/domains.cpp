/*
 * Carries a domain's properties over to the data items that use it, once the user agrees, and
 * builds default validation rules from check parameters.
 */
#include "engine/cdm/domains.h"

#include "engine/core/messages.h"
#include "engine/core/strings.h"

namespace qv {

namespace text {
inline constexpr Text kCdmAskModifyDomainItems{1119,
                                               "Do you want to modify the Data items of Domain \"%@OBJTNAME%\" ?"};
}  // namespace text

namespace {

// Turns a typed value into an SQL literal: 12 stays as it is, while abc and "abc" both become
// 'abc'. Text that already opens with a single quote, or with a double quote that is not closed,
// is left alone.
std::string SqlValue(std::string_view typed) {
    std::string value = StrSqueezeBlanks(typed);
    if (StrIsNumeric(value)) return value;
    if (value.size() > 1 && value.starts_with('"') && value.ends_with('"')) {
        return StrQuote(value.substr(1, value.size() - 2), '\'');
    }
    return value.starts_with('\'') || value.starts_with('"') ? value : StrQuote(value, '\'');
}

}  // namespace

void CdmPropagateDomain(CdmDomain& domain) {
    ObjSetNameCodeVars(domain);
    if (!MsgConfirm(text::kCdmAskModifyDomainItems)) return;
    // Collected as a set and redrawn after the loop, so an entity with several of the items is
    // redrawn once, with all of them changed.
    ObjSet owners;
    for (CdmDataItem& item : DomUsers<CdmDataItem>(domain)) {
        CdmApplyDomain(item, domain);
        for (const ObjLink& attribute : ObjDependants<ObjLink>(item)) {
            if (const ObjHeader* owner = attribute.End1<ObjHeader>()) owners.Add(*owner);
        }
    }
    for (const ObjHeader& owner : owners.List()) ObjRedrawSymbols(owner);
}

std::string CdmDefaultRule(const ObjHeader& object, const CheckParameters& checks, RuleSide side) {
    return RulCombineValidation(object, side,
                                side == RuleSide::Server ? ValBuildCondition(object.Code(), checks, SqlValue) : "");
}

}  // namespace qv
