/*
 * Sorts the data type of a column or domain into a class, and turns its low and high values into
 * the text of a range rule. The type is first mapped to a conceptual code through the model's DBMS
 * definition, and that code is looked up in a fixed table. The class then decides whether the
 * rule's values are quoted.
 */
#include "engine/pdm/kf_types.h"

#include "engine/core/strings.h"
#include "engine/dbms/sql_dialect.h"
#include "engine/dbms/sql_writers.h"
#include "engine/pdm/model.h"
#include "engine/pdm/type_mapping.h"

namespace qv {
namespace {

struct CodeClass {
    std::string_view code;
    KfTypeClass typeClass;
};

// Codes are compared whole, ignoring case, so the order of the rows has no effect. A code that
// isn't listed falls to Other, and its range values are then quoted.
constexpr CodeClass kCodeClasses[] = {
    {"BL", KfTypeClass::Number}, {"BT", KfTypeClass::Number},   {"DC", KfTypeClass::Number},
    {"F", KfTypeClass::Number},  {"I", KfTypeClass::Number},    {"LF", KfTypeClass::Number},
    {"MN", KfTypeClass::Number}, {"N", KfTypeClass::Number},    {"NO", KfTypeClass::Number},
    {"SF", KfTypeClass::Number}, {"SI", KfTypeClass::Number},   {"D", KfTypeClass::Date},
    {"T", KfTypeClass::Time},    {"DT", KfTypeClass::DateTime}, {"TS", KfTypeClass::DateTime},
};

// Columns and domains share ValueSpec, which holds the data type and the checks. Null tells the
// callers that the object has neither.
const ValueSpec* ValuesOf(const ObjHeader& object) {
    if (const auto* column = ObjCast<PdmColumn>(&object)) return column;
    if (const auto* domain = ObjCast<PdmDomain>(&object)) return domain;
    return nullptr;
}

// A quote inside a text value is doubled, so that the rule stays one literal.
std::string RangeValue(std::string_view value, bool quoted) {
    return quoted ? DbmWriteLiteral(DbmPlainDialect(), '\'', value) : std::string(value);
}

}  // namespace

KfTypeClass KfClassifyDataType(const DbmDefinition& definition, std::string_view dataType) {
    if (dataType.empty()) return KfTypeClass::Other;
    const DataTypeFields conceptual = RgnMapToConceptualType(definition.physicalToConceptual, {NameText(dataType)});
    for (const auto& [code, typeClass] : kCodeClasses) {
        if (StrEqualNoCase(conceptual.code, code)) return typeClass;
    }
    return KfTypeClass::Other;
}

KfTypeClass KfTypeClassOf(const ObjHeader& columnOrDomain) {
    const ValueSpec* values = ValuesOf(columnOrDomain);
    return values ? KfClassifyDataType(PdmDefinitionOf(columnOrDomain), values->dataType) : KfTypeClass::Other;
}

std::optional<std::string> KfBuildRangeRuleText(const ObjHeader& columnOrDomain) {
    const ValueSpec* values = ValuesOf(columnOrDomain);
    if (!values || (values->Checks().minimum.empty() && values->Checks().maximum.empty())) return std::nullopt;
    // Only class Other counts as text; values of the other classes go into the rule as they stand.
    const bool quoted = KfTypeClassOf(columnOrDomain) == KfTypeClass::Other;
    std::string text;
    if (!values->Checks().minimum.empty()) text = StrCat("@column >= ", RangeValue(values->Checks().minimum, quoted));
    if (!values->Checks().maximum.empty()) {
        // One limit is enough. For a Number column, 1 and 10 give "@column >= 1 and @column <=
        // 10", and 10 alone as maximum gives "@column <= 10". A minimum of A in class Other gives
        // "@column >= 'A'".
        text += StrCat(text.empty() ? "" : " and ", "@column <= ", RangeValue(values->Checks().maximum, quoted));
    }
    return text;
}

}  // namespace qv
