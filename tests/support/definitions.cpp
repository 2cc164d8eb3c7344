/*
 * Builds definitions for tests by parsing text, either a shipped file from the checkout or a
 * test's own lines, and copies the shipped files into a test host.
 */
#include "support/definitions.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/paths.h"
#include "engine/dbms/catalog.h"

namespace qv {
namespace {

constexpr std::string_view kCheckoutFolder = "data/definitions";
constexpr std::string_view kInstalledFolder = "C:\\QV\\def";

void Require(bool condition, std::string_view what) {
    if (condition) return;
    std::fputs(StrCat("Cannot read ", what, "; is QV_SOURCE_DIR set?\n").c_str(), stderr);
    std::abort();
}

}  // namespace

DbmDefinition ShippedDefinition(std::string_view fileName, std::string_view extraLines) {
    const std::string bytes = ReadCheckoutFile(StrCat(kCheckoutFolder, "/", fileName)).value_or("");
    // The line break in front ends a last line that has none, so the extra lines start on their
    // own.
    std::optional<DbmDefinition> definition = DbmParseDefinition(StrCat(bytes, "\n#\n", extraLines));
    Require(definition.has_value(), fileName);
    // The parser sees only text, so the path is set here, to the folder that InstallDefinitions
    // fills.
    definition->path = FilJoinPath(kInstalledFolder, fileName);
    return std::move(*definition);
}

DbmDefinition DefinitionOf(std::string_view lines) {
    return DbmParseDefinition(StrCat("Product = Q-Vantelor\nDbmsName = Test\n", lines)).value();
}

std::string InstallDefinitions(TestHost& host) {
    DbmFreeDefinitionCatalog();
    Require(host.files.Import(kCheckoutFolder, kInstalledFolder), kCheckoutFolder);
    return std::string(kInstalledFolder);
}

}  // namespace qv
