// The libraries of display formats and validation rules as their dialogs edit them, one row a style, and the storing
// of the rows: renaming a style renames the references that columns and domains hold, deleting one clears them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/text_id.h"
#include "engine/devtool/styles.h"

namespace qv {

struct KfStyleRow {
    int32_t id = 0;  // Of the style; 0 for a row that has none yet.
    std::string name;
    std::string type = "String";
    std::string text;
    std::string message;  // Of a rule.
    bool changed = false;
};

// The type classes 80 to 84 by name. Another class is shown as "String"; another name, in any case, stores 80.
inline constexpr std::array<std::string_view, 5> kKfTypeClassNames = {"String", "Number", "Date", "Time", "Datetime"};
std::string_view KfTypeClassName(int16_t typeClass);
int16_t KfTypeClassNamed(std::string_view name);

// The live styles, in the library's order.
std::vector<KfStyleRow> KfFormatRows(PdmModel& model);
std::vector<KfStyleRow> KfValidRuleRows(PdmModel& model);

// A format row with only a name or only a text takes the other from it, the name cut to 30 characters. True when it
// changed.
bool KfCompleteFormatRow(KfStyleRow& row);

// Each changed row goes to its style, or to a new one; the style of each removed row is deleted. Renames and
// deletions are worked out from the names stored before, so that styles may exchange their names; a style's text and
// message change only in the objects that name it. The name constants follow, and the model is marked modified when a
// row was stored or removed.
void KfApplyFormatRows(PdmModel& model, std::span<const KfStyleRow> rows, std::span<const KfStyleRow> removed);
void KfApplyValidRuleRows(PdmModel& model, std::span<const KfStyleRow> rows, std::span<const KfStyleRow> removed);

// The domains, then the columns, whose attribute names the style, as "class: object" texts; an object shows its
// names or its codes, a column as its table's and its own with a dot between.
struct KfStyleUser {
    std::string className;
    std::string object;
};
std::vector<KfStyleUser> KfListStyleUsers(PdmModel& model, std::string_view attrName, std::string_view styleName,
                                          bool byName);

}  // namespace qv
