#include "engine/pdm/check_expression.h"

#include "engine/core/strings.h"

namespace qv {
namespace {

// What the object has to check by itself.
CheckParameters OwnChecks(const SqlTarget& target, const ObjHeader& object) {
    CheckParameters checks = dynamic_cast<const CheckParameters&>(object);
    const auto* column = ObjCast<PdmColumn>(&object);
    const PdmDomain* type = column && target.options.userDefinedType ? column->LiveDomain() : nullptr;
    if (!type) return checks;
    const bool sameLow = checks.minimum == type->minimum;
    const bool sameHigh = checks.maximum == type->maximum;
    if (checks.minimum.empty() || checks.maximum.empty() || (sameLow && sameHigh)) {
        if (sameLow) checks.minimum = "";
        if (sameHigh) checks.maximum = "";
    }
    if (SqlSameValueLists(checks.listOfValues, type->listOfValues)) checks.listOfValues = "";
    return checks;
}

std::string ValueCondition(const SqlTarget& target, const ObjHeader& object, const SqlCheckRequest& request) {
    const auto* column = ObjCast<PdmColumn>(&object);
    const std::string_view bare = column ? SqlBareColumnName(target, *column)
                                         : SqlBareUserTypeName(target, static_cast<const PdmDomain&>(object));
    const std::string name = StrCat(request.asRuleParameter ? "@" : "", SqlWrittenName(target, bare));
    const auto quote = [&](std::string_view value) {
        const std::string quoted = SqlQuoteValue(target.definition, value);
        return request.forTemplate ? StrReplaceAll(quoted, "%", "%%") : quoted;
    };
    std::string condition = ValBuildCondition(name, OwnChecks(target, object), quote);
    if (condition.empty() || !column || column->mandatory || !target.definition.checkNull) return condition;
    return StrCat(name, " is null or (", condition, ")");
}

}  // namespace

std::string SqlBuildCheckExpression(const SqlTarget& target, const ObjHeader& domainOrColumn,
                                    const SqlCheckRequest& request) {
    const auto& checks = dynamic_cast<const CheckParameters&>(domainOrColumn);
    const bool server = request.side == RuleSide::Server;
    const std::string_view additional = server ? checks.serverRule : checks.clientRule;
    return RulCombineValidation(domainOrColumn, request.side,
                                server ? ValueCondition(target, domainOrColumn, request) : "",
                                request.withAdditional ? additional : "");
}

bool SqlHasCheck(const SqlTarget& target, const ObjHeader& domainOrColumn) {
    return target.options.check && !SqlBuildCheckExpression(target, domainOrColumn).empty();
}

bool SqlSameValueLists(std::string_view first, std::string_view second) {
    const auto sameValue = [](const ListedValue& a, const ListedValue& b) { return StrEqualNoCase(a.value, b.value); };
    return std::ranges::is_permutation(ValParseList(first), ValParseList(second), sameValue);
}

}  // namespace qv
