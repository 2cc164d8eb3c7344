// Dialog 1001: the template variables of one object, the names its template uses that the generator does not set,
// with the values the object gives them. The model's are those of its application template; a table's, view's or
// reference's those of its window template.
#pragma once

#include <windows.h>

namespace qv {

class ObjHeader;

// With the running generator's context, or a passing one. After OK the values typed are the object's, and the
// definitions that no template uses any more are gone. False after Cancel, or, reported, when the template cannot
// be read.
bool AgnEditTemplateVariables(HWND owner, ObjHeader& object);

}  // namespace qv
