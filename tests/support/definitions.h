// Gives tests the DBMS definitions that the product ships, or one of their own.
#pragma once

#include <string>
#include <string_view>

#include "engine/dbms/definition.h"
#include "support/memory_host.h"

namespace qv {

// A file of data/definitions, such as "SQLITE.DEF". The extra lines are read after its own, and so override them.
DbmDefinition ShippedDefinition(std::string_view fileName, std::string_view extraLines = {});

// A definition with only the defaults and these lines.
DbmDefinition DefinitionOf(std::string_view lines);

// Puts the shipped files where the program finds them without any setting, and returns that directory.
std::string InstallDefinitions(TestHost& host);

}  // namespace qv
