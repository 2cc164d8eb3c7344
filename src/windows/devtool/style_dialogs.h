// The edition's dialogs of the model's libraries of display formats and validation rules, and the list of the columns
// and domains that use one style, which every style dialog offers.
#pragma once

#include <windows.h>

#include <string_view>

namespace qv {

class ObjHeader;
class PdmModel;

// True after OK.
bool KfOpenFormatsDialog(HWND owner, PdmModel& model);
// The column or domain for which the rules are edited, or null; its code can be inserted into a rule.
bool KfOpenValidRulesDialog(HWND owner, PdmModel& model, const ObjHeader* object);
// The domains and columns whose attribute (KF_EditCode, KF_FormatCode or KF_ValidCode) names the style. True after
// OK.
bool KfShowStyleUsage(HWND owner, PdmModel& model, std::string_view attrName, std::string_view styleName);

}  // namespace qv
