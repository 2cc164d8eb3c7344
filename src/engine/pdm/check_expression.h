// The check expression of a domain or a column: its range, its list of values, its validation rules and its own text.
#pragma once

#include <string>

#include "engine/modelkit/validation_rule.h"
#include "engine/pdm/sql_names.h"

namespace qv {

struct SqlCheckRequest {
    RuleSide side = RuleSide::Server;
    bool withAdditional = true;
    bool asRuleParameter = false;  // The value is "@name", as in a rule that is bound to its object.
    bool forTemplate = false;      // "%" in values is doubled, since the text will have its variables expanded.
};

// Empty when there is nothing to check. A column leaves to its user type what that checks already.
std::string SqlBuildCheckExpression(const SqlTarget& target, const ObjHeader& domainOrColumn,
                                    const SqlCheckRequest& request = {});
// Whether the script gives it a check.
bool SqlHasCheck(const SqlTarget& target, const ObjHeader& domainOrColumn);

// Ignores case and order.
bool SqlSameValueLists(std::string_view first, std::string_view second);

}  // namespace qv
