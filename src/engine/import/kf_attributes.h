// The development tool's part of an ERX file, which the tool's edition imports into a physical model: display formats
// and edit styles (physical objects with their properties), the tool's client-side validation rules, and what domain
// properties say of display, which the model's domains and columns then carry as the tool's attributes.
#pragma once

#include <string>
#include <string_view>

#include "engine/import/context.h"
#include "engine/import/reader.h"

namespace qv {

// A PHYSICAL_OBJECT row of a format or an edit style becomes a record of the model's libraries. False for a row of
// another type, which the physical import handles itself.
bool ErxKfRegisterStyleObject(ErxImportContext& context, const ErxRow& row);
// A PHYS_OBJ_PROP_VALUE row of a format or an edit style. False for a row of another type.
bool ErxKfReadStyles(ErxImportContext& context, const ErxRow& row);

// The tool's rules of the validation rules already read, with their value lists. False when the section is missing.
[[nodiscard]] bool ErxReadKfValidationRules(ErxImportContext& context);

// A domain property that the domain reader does not know itself.
void ErxKfReadDomainAttributes(const ErxRow& row, ErxKfDomainAttributes& attributes);
// What the parent domain sets and the child does not.
void ErxKfInheritDomainAttributes(ErxKfDomainAttributes& child, const ErxKfDomainAttributes& parent);
// The tool's attributes of a new physical domain or column, from the file's domain.
void ErxKfWriteColumnAttributes(ErxImportContext& context, const ErxDomainEntry& domain, ObjHeader& object);

// "@col" becomes "@column" (one that is "@column" already stays), within room characters.
std::string ErxKfRewriteColumnRef(std::string_view text, std::size_t room);
// "@column = A OR @column = B" from the values of a value list, as many as fit in room characters.
std::string ErxKfMakeListRule(std::string_view valuesText, std::size_t room);
// "%AttName" becomes "%ColumnName%" and "%AttDef" "%ColumnLabel%", within room characters.
std::string ErxKfRewriteMessage(std::string_view text, std::size_t room);
// From the file's units to the tool's cells.
double ErxKfConvertSize(int32_t value, bool isWidth);

}  // namespace qv
