#include "engine/pdm/check_expression.h"

#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/dbms/sql_rewrite.h"
#include "engine/pdm/kf_types.h"

namespace qv {
namespace {

// A column is found by its class: a cross cast compares the names of classes, and would take longer than the rest of
// asking whether a column has a check.
const ValueSpec& ValueOf(const ObjHeader& domainOrColumn) {
    if (const auto* column = ObjCast<PdmColumn>(&domainOrColumn)) return *column;
    return dynamic_cast<const ValueSpec&>(domainOrColumn);
}

// What the object has to check by itself.
CheckParameters OwnChecks(const SqlTarget& target, const ObjHeader& object) {
    CheckParameters checks = ValueOf(object).Checks();
    const auto* column = ObjCast<PdmColumn>(&object);
    const PdmDomain* type = column && target.options.userDefinedType ? column->LiveDomain() : nullptr;
    if (!type) return checks;
    const bool sameLow = checks.minimum == type->Checks().minimum;
    const bool sameHigh = checks.maximum == type->Checks().maximum;
    if (checks.minimum.empty() || checks.maximum.empty() || (sameLow && sameHigh)) {
        if (sameLow) checks.minimum = "";
        if (sameHigh) checks.maximum = "";
    }
    if (SqlSameValueLists(checks.listOfValues, type->Checks().listOfValues)) checks.listOfValues = "";
    return checks;
}

std::string_view BareName(const SqlTarget& target, const ObjHeader& object) {
    const auto* column = ObjCast<PdmColumn>(&object);
    return column ? SqlBareColumnName(target, *column)
                  : SqlBareUserTypeName(target, static_cast<const PdmDomain&>(object));
}

std::string ParameterName(const SqlTarget& target, const ObjHeader& object, const SqlCheckRequest& request) {
    return StrCat(request.asRuleParameter ? "@" : "", SqlWrittenName(target, BareName(target, object)));
}

std::string ValueCondition(const SqlTarget& target, const ObjHeader& object, const SqlCheckRequest& request) {
    const auto* column = ObjCast<PdmColumn>(&object);
    const std::string name = ParameterName(target, object, request);
    const auto quote = [&](std::string_view value) {
        const std::string quoted = SqlQuoteValue(target.definition, value);
        return request.forTemplate ? StrReplaceAll(quoted, "%", "%%") : quoted;
    };
    std::string condition = ValBuildCondition(name, OwnChecks(target, object), quote);
    if (condition.empty() || !column || column->mandatory || !target.definition.checkNull) return condition;
    return StrCat(name, " is null or (", condition, ")");
}

// A rule may name only its parameter: where the user's text names the column or type itself, the parameter takes its
// place. The target's literals, quoted names and comments, and names that hold the name, such as the parameter
// itself, are left alone.
std::string OverParameter(const DbmDialect& dialect, std::string_view text, std::string_view name,
                          std::string_view parameter) {
    std::string result;
    for (DbmPieceWalk walk(dialect, text); const std::optional<DbmPiece> piece = walk.Next();) {
        if (piece->span != DbmSpan::Code) {
            result += piece->text;
            continue;
        }
        const std::size_t start = static_cast<std::size_t>(piece->text.data() - text.data());
        for (std::size_t at = start; at < start + piece->text.size();) {
            const bool starts = (at == 0 || !DbmIsWordChar(dialect, text[at - 1])) &&
                                at + name.size() <= start + piece->text.size() &&
                                StrEqualNoCase(text.substr(at, name.size()), name) &&
                                (at + name.size() == text.size() || !DbmIsWordChar(dialect, text[at + name.size()]));
            result += starts ? parameter : text.substr(at, 1);
            at += starts ? name.size() : 1;
        }
    }
    return result;
}

}  // namespace

std::string SqlBuildCheckExpression(const SqlTarget& target, const ObjHeader& domainOrColumn,
                                    const SqlCheckRequest& request) {
    const CheckParameters& checks = ValueOf(domainOrColumn).Checks();
    const bool server = request.side == RuleSide::Server;
    const std::string_view additional = server ? checks.serverRule : checks.clientRule;
    // The development tool takes the client's check as one rule, over its own name for the value.
    const bool toolRule = !server && SysIsKfEdition();
    const std::string condition = server     ? ValueCondition(target, domainOrColumn, request)
                                  : toolRule ? KfBuildRangeRuleText(domainOrColumn).value_or("")
                                             : "";
    const std::string whole =
        RulCombineValidation(domainOrColumn, request.side, condition, request.withAdditional ? additional : "",
                             toolRule ? RuleJoin::OneExpression : RuleJoin::BySide);
    if (!request.asRuleParameter || BareName(target, domainOrColumn).empty()) return whole;
    return OverParameter(DbmDialectOf(target.definition), whole, BareName(target, domainOrColumn),
                         ParameterName(target, domainOrColumn, request));
}

bool SqlHasCheck(const SqlTarget& target, const ObjHeader& domainOrColumn) {
    if (!target.options.check) return false;
    // Most columns have no range, list or rule, and need no expression built to tell: building one for every column
    // was most of the time that naming a script's constraints took.
    const CheckParameters& checks = ValueOf(domainOrColumn).Checks();
    const bool ownNothing = checks.minimum.empty() && checks.maximum.empty() && checks.listOfValues.empty() &&
                            StrTrim(checks.serverRule).empty();
    if (ownNothing && RulValidationExpressions(domainOrColumn, RuleSide::Server).empty()) return false;
    return !SqlBuildCheckExpression(target, domainOrColumn).empty();
}

bool SqlSameValueLists(std::string_view first, std::string_view second) {
    const auto sameValue = [](const ListedValue& a, const ListedValue& b) { return StrEqualNoCase(a.value, b.value); };
    return std::ranges::is_permutation(ValParseList(first), ValParseList(second), sameValue);
}

}  // namespace qv
