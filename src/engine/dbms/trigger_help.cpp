// What the trigger editors say of each template variable and macro.
#include "engine/dbms/trigger_library.h"

namespace qv {
namespace {

// Each row holds the exact text that TrgFindHelpEntry compares, then a description, and for a
// macro a third member with the wording to insert. Variables leave that member out, so their
// syntax stays empty and IsMacro() returns false; a new macro row therefore needs a non-empty
// syntax, or it counts as a variable. A macro's syntax id is its description id plus 20, as with
// 3451 and 3471 for .DEFINE. The .FOREACH_ syntaxes are ordinary literals, not raw ones, because
// they need real line breaks, which a raw literal would keep as the characters \r\n.
constexpr TrgHelpEntry kHelp[] = {
    {"%TRIGGER%", {3411, "Trigger name"}},
    {"%TRGTYPE%", {3412, "Trigger type"}},
    {"%PROC%", {3413, "Procedure name"}},
    {"%FUNC%", {3414, "Function name"}},
    {"%TABLE%", {3415, "Table code"}},
    {"%TABNAME%", {3416, "Table name"}},
    {"%COLUMN%", {3417, "Column code"}},
    {"%COLNAME%", {3418, "Column name"}},
    {"%COLTYPE%", {3419, "Column type"}},
    {"%REFR%", {3420, "Reference code"}},
    {"%REFNAME%", {3421, "Reference name"}},
    {"%REFNO%", {3422, "Reference number"}},
    {"%PARENT%", {3423, "Parent table code"}},
    {"%PTABNAME%", {3424, "Parent table name"}},
    {"%CHILD%", {3425, "Child  table code"}},
    {"%CTABNAME%", {3426, "Child  table name"}},
    {"%PK%", {3427, "Primary key column code"}},
    {"%PKNAME%", {3428, "Primary key column name"}},
    {"%FK%", {3429, "Foreign key column code"}},
    {"%FKNAME%", {3430, "Foreign key column name"}},
    {"%ERRNO%", {3431, "Error number"}},
    {"%ERRMSG%", {3432, "Error message"}},
    {"%MSGTAB%", {3433, "Error message table name"}},
    {"%MSGNO%", {3434, "Error number column name"}},
    {"%MSGTXT%", {3435, "Error message column name"}},
    {".DEFINE",
     {3451,
      "Define a variable and initialize it.\r\n"
      "Syntax:\r\n"
      "   .DEFINE \"<variable>\" \"<value>\"\r\n"
      "Example:\r\n"
      "   .DEFINE \"TRIGGER\" \"T_%TABLE%\""},
     {3471, R"~(.DEFINE "" "")~"}},
    {".DEFINEIF",
     {3452,
      "Define a variable and initialize it\r\n"
      "if the test string is not null.\r\n"
      "Syntax:\r\n"
      "   .DEFINEIF \"<test string>\" \"<variable>\" \"<value>\""},
     {3472, R"~(.DEFINEIF "" "" "")~"}},
    {".PKCOLN()",
     {3453,
      "Repeat a statement for each primary key column.\r\n"
      "Syntax:\r\n"
      "   .PKCOLN(\"<statement>\", \"<prefix>\", \"<postfix>\", \"<last postfix>\")\r\n"
      "Example:\r\n"
      "   if .PKCOLN(\"updating(%PK%)\", \"\", \" or\", \" then\")"},
     {3473, R"~(.PKCOLN("", "", "", ""))~"}},
    {".FKCOLN()",
     {3454,
      "Repeat a statement for each foreign key column.\r\n"
      "Syntax:\r\n"
      "   .FKCOLN(\"<statement>\", \"<prefix>\", \"<postfix>\", \"<last postfix>\")\r\n"
      "Example:\r\n"
      "   if .FKCOLN(\"updating(%PK%)\", \"\", \" or\", \" then\")"},
     {3474, R"~(.FKCOLN("", "", "", ""))~"}},
    {".INCOLN()",
     {3456,
      "Repeat a statement for each trigger input column.\r\n"
      "Syntax:\r\n"
      "   .INCOLN(\"<statement>\", \"<prefix>\", \"<postfix>\", \"<last postfix>\")\r\n"
      "Example:\r\n"
      "   .INCOLN(\"%COLUMN% %COLTYPE%\", \"\", \",\", \";\")"},
     {3476, R"~(.INCOLN("", "", "", ""))~"}},
    {".NMFCOL()",
     {3455,
      "Repeat a statement for each non-modifiable column.\r\n"
      "Syntax:\r\n"
      "   .NMFCOL(\"<statement>\", \"<prefix>\", \"<postfix>\", \"<last postfix>\")"},
     {3475, R"~(.NMFCOL("", "", "", ""))~"}},
    {".ALLCOL()",
     {3457,
      "Repeat a statement for each column.\r\n"
      "Syntax:\r\n"
      "   .ALLCOL(\"<statement>\", \"<prefix>\", \"<postfix>\", \"<last postfix>\")\r\n"
      "Example:\r\n"
      "   .ALLCOL(\"%COLUMN% %COLTYPE%\", \"\", \",\", \";\")"},
     {3477, R"~(.ALLCOL("", "", "", ""))~"}},
    {".JOIN()",
     {3458,
      "Repeat a statement for each column of a join.\r\n"
      "Syntax:\r\n"
      "   .JOIN(\"<statement>\", \"<prefix>\", \"<postfix>\", \"<last postfix>\")\r\n"
      "Example:\r\n"
      "   where .JOIN(\"%PK% = %FK%\", \"and   \", \"\", \";\")"},
     {3478, R"~(.JOIN("", "", "", ""))~"}},
    {".ERROR()",
     {3459,
      "Handle error.\r\n"
      "Syntax:\r\n"
      "   .ERROR(<errno>, \"<errmsg>\")\r\n"
      "Example:\r\n"
      "   .ERROR(-20001, \"Parent does not exist, cannot insert child.\")"},
     {3479, R"~(.ERROR(0, ""))~"}},
    {".FOREACH_PARENT",
     {3460,
      "Repeat a statement for each to-parent reference.\r\n"
      "Syntax:\r\n"
      "   .FOREACH_PARENT(\"<condition>\")\r\n"
      "      <statement>\r\n"
      "   .ENDFOR\r\n"
      " \n"
      "<condition> :\r\n"
      "  <empty> (all)\r\n"
      "   FKNULL (FK may be null)\r\n"
      "   FKNOTNULL (FK mandatory)\r\n"
      "   FKCANTCHG (cannot change FK)"},
     {3480, ".FOREACH_PARENT(\"\")\r\n   \r\n.ENDFOR"}},
    {".FOREACH_CHILD",
     {3461,
      "Repeat a statement for each to-child reference.\r\n"
      "Syntax:\r\n"
      "   .FOREACH_CHILD(\"<condition>\")\r\n"
      "      <statement>\r\n"
      "   .ENDFOR\r\n"
      " \n"
      "<condition> :\r\n"
      "  <empty> (all)\r\n"
      "   UPDATE RESTRICT\r\n"
      "   UPDATE CASCADE\r\n"
      "   DELETE RESTRICT\r\n"
      "   DELETE CASCADE\r\n"
      "   DELETE SETNULL"},
     {3481, ".FOREACH_CHILD(\"\")\r\n   \r\n.ENDFOR"}},
    {".FOREACH_COLUMN",
     {3462,
      "Repeat a statement for each column.\r\n"
      "Syntax:\r\n"
      "   .FOREACH_COLUMN(\"<condition>\")\r\n"
      "      <statement>\r\n"
      "   .ENDFOR\r\n"
      " \n"
      "<condition> :\r\n"
      "  <empty> (all)\r\n"
      "   PKCOLN (primary key)\r\n"
      "   FKCOLN (foreign key)\r\n"
      "   NMFCOL (non modifiable)\r\n"
      "   INCOLN (input columns)"},
     {3482, ".FOREACH_COLUMN(\"\")\r\n   \r\n.ENDFOR"}},
};

}  // namespace

// The span covers the whole static table, variables first and macros after them, so it stays valid
// for the life of the program and the caller owns nothing. Rows come in table order, which is not
// id order: .INCOLN() with 3456 stands before .NMFCOL() with 3455. Callers that want only one of
// the two groups can tell them apart with IsMacro().
std::span<const TrgHelpEntry> TrgHelpEntries() {
    return kHelp;
}

// The whole key must be given as the table spells it. "%TABLE%" finds the entry with id 3415,
// while "TABLE" and "%table%" find nothing. The call macros carry their parentheses in the key, as
// in ".JOIN()", but .DEFINE, .DEFINEIF and the .FOREACH_ macros do not, so ".JOIN" finds nothing
// either.
const TrgHelpEntry* TrgFindHelpEntry(std::string_view text) {
    // The projection compares only the text member. Searching a plain array gives a pointer, not a
    // class-type iterator, so the result can be returned as it is.
    const auto* found = std::ranges::find(kHelp, text, &TrgHelpEntry::text);
    // A failed search gives the position one past the last row, which must not be read, so it is
    // turned into null here. Callers have to test for null before they use the entry.
    return found == std::end(kHelp) ? nullptr : found;
}

}  // namespace qv
