// Names and values as a script writes them.
#pragma once

#include <string>
#include <string_view>

#include "engine/pdm/model.h"

namespace qv {

struct DbmDialect;
class DbmReservedWords;

// What a script is written for: the model's own definition and options, or a run's copies of them.
struct SqlTarget {
    const DbmDefinition& definition;
    const SqlGenOptions& options;
    // What a run finds once in its definition, which keeps its alias, headers and reserved words while the run
    // lasts, for the many names that it writes. Without them each name asks the definition.
    const DbmDialect* dialect = nullptr;
    const DbmReservedWords* reservedWords = nullptr;
};

// The dialect of the target's creation scripts.
const DbmDialect& SqlTargetDialect(const SqlTarget& target);

inline SqlTarget SqlTargetOf(const ObjHeader& object) {
    return {PdmRoot(object).definition, PdmRoot(object).genOptions};
}

// The code or the name, cut to its limit. Other names are built from these, and then written with SqlWrittenName.
std::string_view SqlBareTableName(const SqlTarget& target, const ObjHeader& tableOrView);
std::string_view SqlBareColumnName(const SqlTarget& target, const PdmColumn& column);
std::string_view SqlBareUserTypeName(const SqlTarget& target, const PdmDomain& domain);

// "Order" or "createdAt": a name of capitals and small letters, which a server that folds names reaches only through
// quotes.
bool SqlHasBothCases(std::string_view name);

// In the chosen case; quoted when the definition asks for it, or the target's dialect would not read it as one plain
// word.
std::string SqlWrittenName(const SqlTarget& target, std::string_view bareName);
// Whether a name of capitals and small letters keeps them where the server folds names written bare.
enum class SqlOwnCase : uint8_t { Kept, Folded };
// The same, in a script of another dialect than the definition's creation scripts, such as its trigger scripts. A
// name that a template makes, such as ti_ORDERS, or that the user typed as SQL, has always been folded there.
std::string SqlWrittenName(const SqlTarget& target, const DbmDialect& dialect, std::string_view bareName,
                           SqlOwnCase ownCase = SqlOwnCase::Kept);

std::string SqlTableName(const SqlTarget& target, const ObjHeader& tableOrView);
std::string SqlColumnName(const SqlTarget& target, const PdmColumn& column);
std::string SqlIndexName(const SqlTarget& target, const PdmIndex& index);
std::string SqlUserTypeName(const SqlTarget& target, const PdmDomain& domain);

// A number stays bare. Quotes that the user typed round a value are not part of it.
std::string SqlQuoteValue(const DbmDefinition& definition, std::string_view value);
// One of the definition's words for a default that the server works out, such as current_timestamp.
bool SqlIsReservedDefault(const DbmDefinition& definition, std::string_view value);
// A default that is SQL, written bare: a reserved word, and, where the definition has such words, a call such as
// nextval('t_id_seq'::regclass) or an expression in parentheses, such as (1 + 2); but never one that would end its
// statement, open a comment or leave a literal open, which is a text like any other.
bool SqlIsExpressionDefault(const DbmDefinition& definition, std::string_view value);
// A default as a script writes it: bare when it is SQL, else quoted as a value. Empty for none.
std::string SqlDefaultText(const DbmDefinition& definition, std::string_view value);

}  // namespace qv
