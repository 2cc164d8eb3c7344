// The development tool's style libraries in the model: the styles that a column or domain asks for with "(Default)"
// and that follow its own format or check, the constants that name every style, and the references to styles held in
// the attributes of columns and domains.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/exattr/kf_styles.h"
#include "engine/pdm/model.h"

namespace qv {

// The library of a model, which every physical model's attribute set has.
KfStyleLibraries& KfLibrariesOf(PdmModel& model);

inline constexpr std::string_view kKfDefaultStyle = "(Default)";
inline constexpr std::string_view kKfFormatType = "(KF_Format)";
inline constexpr std::string_view kKfValidType = "(KF_Valid)";
inline constexpr std::string_view kKfEditType = "(KF_Edit)";

enum class KfStyleKind { Format, ValidRule };

// "cf_" and the table's and the column's codes, "df_" and the domain's; "cr_" and "dr_" for rules. At most 30.
NameText KfDefaultStyleName(const ObjHeader& columnOrDomain, KfStyleKind kind);

// The client-side check of a column or domain, as one line; empty without one.
std::string KfObjectRuleText(const ObjHeader& columnOrDomain);

// Only for an object whose attribute says "(Default)" and which has a format or a check to give. A style of the
// default name that some object names is not taken over.
KfFormat* KfMakeDefaultFormat(PdmModel& model, ObjHeader& columnOrDomain);
KfValidRule* KfMakeDefaultValidRule(PdmModel& model, ObjHeader& columnOrDomain);
void KfMakeDefaultStyles(PdmModel& model, ObjHeader& columnOrDomain);

// A style that was made from the object follows its format or check again; once that is gone, so is the style, and
// the object asks for "(Default)" once more.
KfFormat* KfRefreshObjectFormat(PdmModel& model, ObjHeader& columnOrDomain);
KfValidRule* KfRefreshObjectValidRule(PdmModel& model, ObjHeader& columnOrDomain);
void KfRefreshObjectStyles(PdmModel& model, ObjHeader& columnOrDomain);
// The rules of the columns and domains among the objects, after their business rules changed.
void KfSyncValidRules(PdmModel& model, const ObjList<>& objects);

// A style whose text no longer is that of the object it was made from becomes the user's.
void KfCheckFormatOrigin(PdmModel& model, KfFormat& format);
void KfCheckValidRuleOrigin(PdmModel& model, KfValidRule& rule);

// The domain with that key, else the column.
ObjHeader* KfFindColumnOrDomainByKey(PdmModel& model, int32_t key);

// Each live style has a constant of its type and name, and only those.
void KfSyncFormatConstants(ExaAttributeSet& set);
void KfSyncValidRuleConstants(ExaAttributeSet& set);
void KfSyncEditStyleConstants(ExaAttributeSet& set);

// References held in the attributes of columns and domains, compared exactly.
bool KfObjectHasAttrValue(PdmModel& model, int32_t classId, std::string_view attrName, std::string_view value);
bool KfFormatIsUsed(PdmModel& model, std::string_view name);
bool KfValidRuleIsUsed(PdmModel& model, std::string_view name);
// An empty old value is no reference, and renames nothing: a new style has no name yet.
void KfRenameAttrValue(PdmModel& model, int32_t objectType, std::string_view attrName, std::string_view oldValue,
                       std::string_view newValue);
// In domains, then columns; then the style takes the new name.
void KfRenameStyleReferences(PdmModel& model, std::string_view attrName, NameText& styleName, std::string_view newName);
// An empty value removes the values that are empty.
void KfClearAttrValue(PdmModel& model, int32_t objectType, std::string_view attrName, std::string_view value);
void KfClearStyleReferences(PdmModel& model, std::string_view attrName, std::string_view value);

// For a model file of the edition that holds no libraries: the formats and rules that the columns' attributes give,
// as the catalog generation would write them, and the constants in line with the libraries. True, and the model
// marked, when a format or a rule was set.
bool KfRebuildLibrariesFromAttributes(PdmModel& model);
// Lets the model file reader call it; a start step of the program.
bool KfInstallLibraryRebuild();

}  // namespace qv
