// The template variables of a context: the names its templates use that the generator does not set, which the user
// fills per object and the model keeps as extended attributes of the object's class. This reads a template's text
// from the template library, gives an object's values to the text variables, edits one object's values and drops
// the definitions that no template uses any more.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/appgen/context.h"

namespace qv {

// Exports the template's source from the template library (failures reported) and lists its variables again.
[[nodiscard]] bool AgnReadTemplateText(const AgnContext& context, AgnTemplate& owner);
// Drops every template's text and variable list.
void AgnClearTemplates(std::vector<AgnTemplate>& templates);
// Sets the text variable of each of the template's names that the object has a value for.
void AgnSetAttributeVariables(const AgnTemplate& owner, const ObjHeader& object);

// Deletes, with their values, the definitions of template variables that no template uses: every template that the
// model or one of its tables, views or references names is read first. Nothing is deleted when one cannot be read.
[[nodiscard]] bool AgnPurgeTemplateVariables(AgnContext& context);

// One object's template variables being edited: the record of the object, in the running generator's context or
// in a passing one of its own, and its template with the text read.
struct AgnVariableEdit {
    std::unique_ptr<AgnContext> passing;  // Null while the generator runs.
    AgnContext* context = nullptr;
    AgnRecord* record = nullptr;
    AgnTemplate* owner = nullptr;
    ObjHeader* object = nullptr;  // The model itself for the application.
};
// None, reported, for an object that has no template, or whose template cannot be read.
std::optional<AgnVariableEdit> AgnBeginVariableEdit(ObjHeader& object);
// After OK, the purge; a passing context goes.
void AgnEndVariableEdit(AgnVariableEdit& edit, bool confirmed);

// The object's value of the variable, or none.
std::optional<std::string> AgnTemplateVariableValue(const ObjHeader& object, std::string_view name);
// Defines the variable for the object's class when it is not, and sets the value. False when it cannot.
[[nodiscard]] bool AgnStoreTemplateVariable(ObjHeader& object, std::string_view name, std::string_view value);

}  // namespace qv
