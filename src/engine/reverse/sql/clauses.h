// The words and clauses of a creation script's statements, as the script reader takes them: a column's type, its
// rules and the clauses that make its values, and the kind of a statement that is passed over.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dbms/definition.h"
#include "engine/pdm/objects.h"
#include "engine/reverse/sql/lexer.h"

namespace qv {

// The words that end a column's type and begin what is said about it.
inline constexpr std::string_view kDdlColumnWords[] = {
    "not",     "null", "primary",        "default",  "constraint", "references", "check", "unique", "comment",
    "collate", "with", "auto_increment", "identity", "generated",  "key",        "on",    "as",     "autoincrement"};

bool DdlIsOneOf(std::string_view word, std::span<const std::string_view> words);

// A clause of a column that makes its values, which the model has no place for: IDENTITY(1,1), AUTO_INCREMENT,
// GENERATED ALWAYS AS IDENTITY, AS (a + b), ON UPDATE current_timestamp(). Empty where the rest begins none.
std::string DdlTakeValueClause(DdlCursor& rest);
// ON DELETE or ON UPDATE's rule; an update has no SET NULL in a model.
PdmIntegrityRule DdlTakeRule(DdlCursor& rest, bool deleting);
// Oracle's state of a constraint, as its tools write it after the constraint: ENABLE or DISABLE, then VALIDATE or
// NOVALIDATE, in capitals. Empty where the rest begins none.
std::string DdlTakeConstraintState(DdlCursor& rest);
// Whether a constraint in that state is enforced and checks the rows that the table has, as a script made again does.
bool DdlStateIsChecked(std::string_view state);
// The first words of a type as one text, with no blank at its parentheses: nvarchar (20) is nvarchar(20).
std::string DdlJoinTypeWords(std::span<const std::string> words);
// A type as the definition spells it: the longest run of the words that one of its patterns matches.
std::string DdlFitType(const DbmDefinition& definition, const std::vector<std::string>& words);
// A word of a type, its name unquoted: [nvarchar](160) is nvarchar(160).
std::string DdlTakeTypeWord(DdlCursor& rest);
// The words that tell a kind of statement: the first, and for those that make or change an object, the words up to
// the kind of object, as in "CREATE OR REPLACE FUNCTION".
std::string DdlKindOfStatement(std::string_view text);
// Whether statements of that kind define something of the database (CREATE SEQUENCE, ALTER ... OWNER, GRANT), which is
// lost when they are passed over; SET, USE, DROP, INSERT and the like define nothing.
bool DdlKindDefines(std::string_view kind);
// A type that lists its values, as MariaDB's enum('a','b') and set('a','b'), as a text type wide enough for each value
// of an enumeration or for every value of a set: VARCHAR(1) for enum('a','b'), VARCHAR(3) for set('a','b'). Empty for
// any other type.
std::string DdlValueListAsText(std::string_view type);
// A whole default in parentheses says no more than without them: ((0)) is 0, (getdate()) is getdate().
std::string DdlWithoutOuterParentheses(std::string value);
// The text of a column's default, up to what the column says next, or up to `endingWord`: 1 + 2 of "1 + 2 NOT NULL",
// all of "current_timestamp AT TIME ZONE 'UTC'".
std::string_view DdlTakeDefaultText(DdlCursor& rest, std::string_view endingWord = {});
// A default as SQL writes it, in a script or a catalog, as a model keeps it; empty for none (NULL). A literal is its
// value ('active'::character varying is active, N'open' is open, ((0)) is 0), but keeps its quotes where its value
// would be written as something else: the empty text '' and the blank ' ', which are no value of their own, 'null',
// and a number in quotes such as '0', which a boolean or a text takes and a number too. An expression is kept whole and
// in parentheses, so that it is written bare again: (1 + 2),
// (('now'::text)::date); a reserved word or a call stands as it is (current_timestamp, nextval('s'::regclass)).
std::string DdlDefaultForModel(const DbmDefinition& definition, std::string_view text);
// Whether the server checks a reference whose rule is RESTRICT otherwise than one without a rule (NO ACTION), which
// is what a model's rule of restricting is written as: PostgreSQL and SQLite check RESTRICT at each row, and never
// put it off to the end of a transaction.
bool DdlTellsRestrictFromNoAction(const DbmDefinition& definition);
// The sequence that a default draws its numbers from, nextval('s'::regclass) or nextval('public.s'): s or public.s as
// written; empty for any other default. A model holds no sequences, so a script made from it has none to draw from.
std::string DdlSequenceOfDefault(std::string_view value);
// FOR VALUES FROM (...) TO (...), IN (...), WITH (...), or DEFAULT: which rows a partition holds.
void DdlSkipPartitionBound(DdlCursor& rest);

}  // namespace qv
