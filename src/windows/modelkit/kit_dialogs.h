// The dialogs that conceptual and physical models share: domains, check parameters and business rules. Each serves the
// kind of model that it is given. True when it ended with OK.
#pragma once

#include <windows.h>

#include <string_view>

#include "engine/core/model.h"
#include "engine/core/refusal.h"
#include "engine/modelkit/business_rule.h"
#include "engine/modelkit/value_spec.h"

namespace qv {

bool KitIsPhysical(const ObjHeader& object);

bool KitListDomains(HWND owner, MdlModel& model);
bool KitListRules(HWND owner, MdlModel& model);
// Without `withIdentity`, the name, code, type and label are locked.
bool KitEditRuleDefinition(HWND owner, BusinessRule& rule, bool withIdentity = true);
// The rules attached to an object. `name` is the one being typed for it; the object's own when empty.
bool KitEditObjectRules(HWND owner, ObjHeader& object, std::string_view name = {});

// What the Check Parameters dialog works on: the name, code and data type as they stand in the caller's own dialog, and
// the check parameters.
struct CheckParamsDraft : NameAndCode, ValueSpec {};

// For a domain, a data item or a column. After OK the check parameters are in the draft and in the object, which is
// marked modified.
bool KitEditCheckParameters(HWND owner, ObjHeader& object, CheckParamsDraft& draft);

// What Zoom opens for an expression of a physical model. True after OK. Without one, Zoom is grey there.
using SqlTextEditor = bool (*)(HWND owner, MdlModel& model, std::string_view title, MemBlock& text);
void KitSetSqlTextEditor(SqlTextEditor editor);

// The extended attributes of a physical object. True after OK. Without one, Extended is grey.
using AttributeValuesEditor = bool (*)(HWND owner, ObjHeader& object);
void KitSetAttributeValuesEditor(AttributeValuesEditor editor);
bool KitCanEditAttributeValues(const ObjHeader& object);
// A domain's columns are then offered its values.
void KitEditAttributeValues(HWND owner, ObjHeader& object);

}  // namespace qv
