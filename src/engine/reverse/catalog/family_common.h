// What the readers of system tables share: the query of one owner, and the tables that they name.
#pragma once

#include "engine/reverse/catalog/readers.h"

namespace qv {

// The query with the run's user as each of its `count` parameters. An empty statement has been reported.
OdbStatement RevUserQuery(RevOdbcRun& run, const Text& query, const RevReader& reader, int count = 1);

// The selected table of that whole name, the run's user's first; null when it was not selected.
RevTableEntry* RevEntryByName(const RevOdbcRun& run, std::string_view name);
PdmColumn* RevColumnByName(const RevTableEntry& entry, std::string_view name);

// The template item of an event: the first letter of INSERT, UPDATE or DELETE; empty for another.
std::string_view RevTriggerItem(char event);

}  // namespace qv
