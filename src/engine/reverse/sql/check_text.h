// Check conditions as scripts and catalogs write them, read into low value, high value and list of values. Both
// reverse-engineering paths and the named rules of a run read them here.
#pragma once

#include <string_view>

#include "engine/reverse/run.h"
#include "engine/reverse/sql/lexer.h"

namespace qv {

struct CheckParameters;

// Reads the terms of `text` ("check (qty >= 1 and qty <= 99)") into `values`, setting only what a term recognised, so
// that the conditions of one column add up. The first term not understood ends the reading. A condition that holds
// "or" outside quotes gives nothing: its terms are not all true at once. When `column` is given, terms about other
// columns are passed over.
void RevParseCheckText(std::string_view text, RevCheckValues& values, std::string_view column = {});

// Reads one term off the front of `rest`: a column, then >= > <= < between or in with its values. True when the term
// was understood and taken off.
[[nodiscard]] bool RevParseCheckTerm(DdlCursor& rest, RevCheckValues& values, std::string_view column = {});

// Whether the values that the condition gives say all that it says: every term understood, no "or", and no bound
// that leaves its own value out (a model's low and high values are allowed themselves).
[[nodiscard]] bool RevCheckTextIsWhole(std::string_view text);

// The Sybase family's named values, as a script or a catalog's creation text gives them: what follows "create default"
// (name as value) or "create rule" (name as condition) is added to the run's lists. Nothing is added without a name.
void RevAddNamedDefault(RevDefinitionLists& lists, DdlCursor rest);
void RevAddNamedRule(RevDefinitionLists& lists, DdlCursor rest);

// Gives the checks what the condition said, and leaves the rest as it was.
void RevApplyCheckValues(const RevCheckValues& values, CheckParameters& checks);

}  // namespace qv
