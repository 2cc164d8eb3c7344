// The directory of definition files: the list from which the user chooses a target, the generic ODBC definition, and
// the override files that keep the user's trigger templates for all models.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bounded_text.h"
#include "engine/dbms/definition.h"

namespace qv {

// The settings keys of the definition directory, and of the definition file that was chosen last.
inline constexpr std::string_view kDbmDirectoryKey = "DefPath";
inline constexpr std::string_view kDbmLastChosenKey = "DefaultBase";
// The file that the last chosen one is until the user chooses one, in the definition directory.
inline constexpr std::string_view kDbmDefaultDefinition = "SYSTEM10.DEF";

struct DbmCatalogEntry {
    NameText dbmsName;
    std::string path;
};

// From the settings; else the "def" folder beside the program; else the current directory.
std::string DbmGetDefinitionDir();

// Where the definition directory has a file of this name. Only the file-name part is used.
std::string DbmGetDefinitionPath(std::string_view fileName);

// Builds the catalogue from a directory, by default the definition directory, unless it was built from there.
// False when the directory holds no definition.
[[nodiscard]] bool DbmScanDefinitionDir(std::string_view directory = {});

// What the last scan found, one entry for each DBMS name.
const std::vector<DbmCatalogEntry>& DbmGetDefinitionCatalog();
const DbmCatalogEntry* DbmCatalogFind(std::string_view dbmsName);

// Read on first use. Null, after a message, when it cannot be read.
const DbmDefinition* DbmGetOdbcDefinition();

// Forgets the catalogue and the ODBC definition.
void DbmFreeDefinitionCatalog();

// The definition for a run with ODBC syntax: the generic statements, within what the model's own target can do.
[[nodiscard]] std::optional<DbmDefinition> DbmSwapInOdbcDefinition(const DbmDefinition& own);

// The path of a definition's override file, whether or not it exists.
std::string DbmGetCdfPath(std::string_view definitionPath);

// Rewrites the override file when the definition has, or had, All Models texts. A failure is reported.
[[nodiscard]] bool DbmWriteCustomFile(const DbmDefinition& definition);

}  // namespace qv
