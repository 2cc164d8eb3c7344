// Validation rules as texts: conditions on a value, and the business rules attached to its object.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/modelkit/value_spec.h"

namespace qv {

enum class RuleSide { Client, Server };

using ValueQuoter = std::function<std::string(std::string_view value)>;

// "DOM between 1 and 9"; empty without a minimum, a maximum or a list of values.
std::string ValBuildCondition(std::string_view subject, const CheckParameters& checks, const ValueQuoter& quote);

// The expressions of the object's validation rules, in model order.
std::vector<std::string_view> RulValidationExpressions(const ObjHeader& object, RuleSide side);

// The condition, the object's rules and its additional rule: one expression for the server, lines for the client
// unless asked for one expression.
enum class RuleJoin { BySide, OneExpression };
std::string RulCombineValidation(const ObjHeader& object, RuleSide side, std::string_view condition,
                                 std::string_view additional = {}, RuleJoin join = RuleJoin::BySide);

}  // namespace qv
