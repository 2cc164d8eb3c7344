// The interpreter of trigger and procedure templates. A line is script text with %VARIABLES%, or else one of:
//
//     .ALLCOL('%COLUMN%', 'prefix', ',', ';')   a line for each column; also PKCOLN, FKCOLN, NMFCOL and INCOLN
//     .JOIN('%PK% = %FK%', 'and ', '', ';')     a line for each join of the current reference
//     .FOREACH_PARENT(condition) ... .ENDFOR    also FOREACH_CHILD(condition) and FOREACH_COLUMN(set)
//     .ERROR(number, 'message')                 the target's way of raising an error
//     .CLIENTEXPRESSION(code)                   a business rule's text; also SERVEREXPRESSION
//     .DEFINE "NAME" "value"                    also .DEFINEIF "test" "NAME" "value"
//     .ItemName                                 the text of an item of the library
//
// An unknown macro or command writes nothing. Items and options are those of the script's target; a failure is
// remembered by its stream.
#pragma once

#include <string_view>

#include "engine/sqlgen/script_writer.h"

namespace qv {

// What a text is evaluated for. A macro that needs a missing one writes nothing.
struct TrgSubject {
    const MdlModel* model = nullptr;
    const PdmTable* table = nullptr;
    const PdmReference* reference = nullptr;
    // For procedures and rules: a literal such as '%abc%', which names no variable, stays as it is.
    bool isUserSql = false;
};

void TrgEvaluateText(SqlScript& out, const TrgSubject& subject, std::string_view text);

// Writes the text with the items that it includes, and evaluates nothing.
void TrgEchoText(SqlScript& out, std::string_view text);

}  // namespace qv
