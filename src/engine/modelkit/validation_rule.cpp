/*
 * Builds the text of a validation from check parameters and from business rules. ValBuildCondition
 * turns a range and a list of values into a condition, and RulCombineValidation takes such a
 * condition as plain text and adds the rules' expressions and an additional rule. Both rely on
 * Join, which skips empty pieces, so that no separator is left at either end.
 */
#include "engine/modelkit/validation_rule.h"

#include "engine/core/strings.h"
#include "engine/modelkit/business_rule.h"

namespace qv {
namespace {

constexpr std::string_view kAnd = " and \r\n";
constexpr std::size_t kListLineLength = 80;

void Join(std::string& text, std::string_view separator, std::string_view piece) {
    if (piece.empty()) return;
    if (!text.empty()) text += separator;
    text += piece;
}

std::string Enclosed(std::string_view expression, bool wanted = true) {
    return wanted && !expression.empty() ? StrCat("(", expression, ")") : std::string(expression);
}

// Both bounds belong to the range: a lone minimum of 5 gives "QTY >= 5" when the quoter leaves
// numbers as they are.
std::string RangeCondition(std::string_view subject, const CheckParameters& checks, const ValueQuoter& quote) {
    const bool low = !checks.minimum.empty();
    const bool high = !checks.maximum.empty();
    if (low && high) return StrCat(subject, " between ", quote(checks.minimum), " and ", quote(checks.maximum));
    if (low) return StrCat(subject, " >= ", quote(checks.minimum));
    return high ? StrCat(subject, " <= ", quote(checks.maximum)) : "";
}

std::string ListCondition(std::string_view subject, const CheckParameters& checks, const ValueQuoter& quote) {
    std::string values;
    std::size_t lineLength = 0;
    for (const ListedValue& listed : ValParseList(checks.listOfValues)) {
        // A line may hold a label alone. Without this test it would put an empty literal into the
        // list.
        if (listed.value.empty()) continue;
        const std::string value = quote(listed.value);
        if (!values.empty()) values += ',';
        lineLength += value.size();
        // The break goes after the comma and before the value that reaches the limit, so no value
        // is split: of two values of 50 characters, the second starts a new line.
        if (lineLength >= kListLineLength) {
            values += kLineBreak;
            lineLength = 0;
        }
        values += value;
    }
    return values.empty() ? "" : StrCat(subject, " in ", Enclosed(values));
}

}  // namespace

std::string ValBuildCondition(std::string_view subject, const CheckParameters& checks, const ValueQuoter& quote) {
    std::string condition = RangeCondition(subject, checks, quote);
    Join(condition, kAnd, ListCondition(subject, checks, quote));
    return condition;
}

std::vector<std::string_view> RulValidationExpressions(const ObjHeader& object, RuleSide side) {
    std::vector<std::string_view> expressions;
    // Most objects have no rule: asked of every column of a script, listing none would cost more than the answer.
    if (!BusinessRule::AnyAttachedTo(object)) return expressions;
    // The views point into the rules' own texts, so they must be used before a rule is edited or
    // deleted.
    for (const BusinessRule& rule : RulRulesOf(object)) {
        const std::string_view expression = side == RuleSide::Server ? rule.serverExpression : rule.clientExpression;
        if (rule.type == RuleType::Validation && !expression.empty()) expressions.push_back(expression);
    }
    return expressions;
}

std::string RulCombineValidation(const ObjHeader& object, RuleSide side, std::string_view condition,
                                 std::string_view additional, RuleJoin join) {
    const bool server = side == RuleSide::Server || join == RuleJoin::OneExpression;
    const std::string_view separator = server ? kAnd : kLineBreak;
    const std::vector<std::string_view> expressions = RulValidationExpressions(object, side);
    std::string rules;
    // A single rule gets no parentheses here, because the rules as a whole get theirs below. They
    // keep an "or" inside one part from combining with the "and" between parts. On the server,
    // condition A with rules B and C becomes "(A) and ((B) and (C))", with a line break after each
    // "and".
    for (const std::string_view each : expressions)
        Join(rules, separator, Enclosed(each, server && expressions.size() > 1));

    std::string whole = Enclosed(condition, server && !rules.empty());
    Join(whole, separator, Enclosed(rules, server));
    // An additional rule that stands alone needs no parentheses. The trimming only tests for blank
    // text; what is joined keeps its spaces.
    if (!StrTrim(additional).empty()) Join(whole, separator, Enclosed(additional, server && !whole.empty()));
    return StrTrim(whole).empty() ? "" : whole;
}

}  // namespace qv
