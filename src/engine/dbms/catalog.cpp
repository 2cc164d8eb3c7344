/*
 * Keeps the list of DBMS definition files found in one directory, finds definitions in it by DBMS
 * name, and writes the override file that goes beside a definition. The list and the ODBC
 * definition live in one static catalog, which a scan fills and DbmFreeDefinitionCatalog empties;
 * a lookup before the first scan finds nothing. For a run with ODBC syntax, the ODBC definition is
 * copied and then adjusted to the model's own.
 */
#include "engine/dbms/catalog.h"

#include <algorithm>

#include "engine/core/files.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"

namespace qv {
namespace {

using Def = DbmDefinition;

struct Catalog {
    std::string directory;
    std::vector<DbmCatalogEntry> entries;
    // Read at its first use, apart from the scan, since a run needs the whole definition and the
    // entries hold only names and paths.
    std::optional<DbmDefinition> odbc;
};

Catalog& TheCatalog() {
    static Catalog catalog;
    return catalog;
}

void DbmCatalogAdd(const std::string& path) {
    // Files that fail the check are passed over. Of two files with the same DBMS name, whatever
    // the case, the first one listed stays.
    const std::optional<NameText> name = DbmCheckDefinitionFile(path, false);
    if (name && !DbmCatalogFind(*name)) TheCatalog().entries.push_back({*name, path});
}

// What a run with ODBC syntax takes from the model's own definition.

constexpr int32_t Def::* kSmallerLimits[] = {&Def::maxTableLength,      &Def::maxIndexLength,   &Def::maxColumnLength,
                                             &Def::maxConstraintLength, &Def::maxDefaultLength, &Def::maxUserTypeLength,
                                             &Def::maxRuleLength};

// Taken from the model's definition as they are, on or off, whatever the ODBC definition says.
constexpr bool Def::* kOwnSwitches[] = {
    &Def::pkAutoIndex, &Def::fkAutoIndex,   &Def::pkInTable,           &Def::fkInTable,     &Def::convertText,
    &Def::utf8Text,    &Def::useTableCode,  &Def::useColumnCode,       &Def::uppercaseOnly, &Def::lowercaseOnly,
    &Def::enableNull,  &Def::enableNotNull, &Def::enableForeignKeyName};

constexpr std::string Def::* kOwnTexts[] = {&Def::reservedDefaults, &Def::groupFunctions, &Def::numberFunctions,
                                            &Def::charFunctions,    &Def::dateFunctions,  &Def::convertFunctions,
                                            &Def::otherFunctions,   &Def::operators};

// On only where both definitions have them: the ODBC syntax must be able to say it and the server
// to do it.
constexpr bool Def::* kNeedBoth[] = {
    &Def::enableOption,         &Def::enableIntegrity,    &Def::enablePrimaryKey,       &Def::enableForeignKey,
    &Def::enableUserType,       &Def::enableDefault,      &Def::enableUniqueConstraint, &Def::enableCheck,
    &Def::enableConstraintName, &Def::enableIndex,        &Def::enableUnique,           &Def::enableCluster,
    &Def::enableAscDesc,        &Def::alterAddConstraint, &Def::enableReferenceRules,   &Def::enableDeferral};

// The override file

void AddLine(std::string& file, std::string_view line) {
    file.append(line).append(kLineBreak);
}

// The reader trims the value on a keyword's own line, so an indented text goes below it like one of several lines.
void AddItem(std::string& file, const TrgTemplateItem& item) {
    const std::string& text = item.allModelsText;
    AddLine(file, "#");
    AddLine(file, StrCat("#  ", item.description.wording));
    // An empty text also passes this test and stays on the keyword's line. The line break added to
    // the value, with that of AddLine, leaves an empty line after the item.
    if (text.find_first_of(kLineBreak) == std::string::npos && StrTrimLeft(text) == text) {
        AddLine(file, StrCat(item.name, " = ", text, kLineBreak));
        return;
    }
    AddLine(file, StrCat(item.name, " = "));
    const std::string block = StrCat(text, kLineBreak);
    // A text line that starts with "#" gets a second one, so "#x" is written as "##x" and stands
    // apart from the comment lines above.
    for (std::string_view line : TxtLines(block)) AddLine(file, StrCat(line.starts_with('#') ? "#" : "", line));
}

std::string FormatCustomFile(const Def& def) {
    const std::pair<std::string_view, std::string_view> head[] = {{"Product  = ", def.product},
                                                                  {"Version  = ", def.version},
                                                                  {"DbmsName = ", def.dbmsName},
                                                                  {"DbmsAlias= ", def.dbmsAlias}};
    std::string file;
    for (const auto& [key, value] : head) {
        if (!value.empty()) AddLine(file, StrCat(key, value));
    }
    AddLine(file, "");
    for (const TrgTemplateItem& item : def.triggerLibrary.items) {
        if (TrgAllModelsTextMatters(item)) AddItem(file, item);
    }
    // An end mark within a text would end the file early for a reader that stops there, so a space
    // takes its place.
    std::ranges::replace(file, FilStream::kEndMark, ' ');
    return StrToOem(file);
}

}  // namespace

// The first setting that is filled wins, in this order: the chosen directory, that of the last
// chosen file, the home directory. Only the "def" directory beside the program is checked for
// existence, with the current directory as the last resort.
std::string DbmGetDefinitionDir() {
    if (std::string directory = IniReadAppString(kDbmDirectoryKey); !directory.empty()) return directory;
    if (const std::string last = IniReadAppString(kDbmLastChosenKey); !last.empty()) return FilGetDriveDir(last);
    if (std::string home = IniReadAppString(kHomeKey); !home.empty()) return home;
    const std::string shipped = FilJoinPath(FilGetProgramDir(), "def");
    return FilDirectoryExists(shipped) ? shipped : FilGetCurrentDir();
}

std::string DbmGetDefinitionPath(std::string_view fileName) {
    // Keeps only the name after the last separator: "C:\x\A.DEF" gives "A.DEF". Without a
    // separator, npos + 1 is 0 and the whole name stays.
    return FilJoinPath(DbmGetDefinitionDir(), fileName.substr(fileName.find_last_of("\\/:") + 1));
}

bool DbmScanDefinitionDir(std::string_view directory) {
    const std::string wanted =
        FilStripTrailingBackslash(directory.empty() ? DbmGetDefinitionDir() : std::string(directory));
    Catalog& catalog = TheCatalog();
    // A directory that gave no entries is not remembered as done, so asking for it again reads it
    // again.
    if (!catalog.entries.empty() && StrSameText(catalog.directory, wanted)) return true;
    catalog.directory = wanted;
    catalog.entries.clear();
    for (const std::string& name : FilListFiles(wanted, "DEF")) DbmCatalogAdd(FilJoinPath(wanted, name));
    if (catalog.entries.empty()) return false;
    // Lists show the DBMS names, so they come in the order of those names, not of the files.
    std::ranges::stable_sort(catalog.entries, [](const DbmCatalogEntry& a, const DbmCatalogEntry& b) {
        return StrCollateNoCase(a.dbmsName, b.dbmsName) < 0;
    });
    // Stored only after a scan that found something, so that a directory without definitions does
    // not become the default.
    IniWriteAppString(kDbmDirectoryKey, wanted);
    return true;
}

const std::vector<DbmCatalogEntry>& DbmGetDefinitionCatalog() {
    return TheCatalog().entries;
}

// The pointer goes into the catalog's vector and holds only until the next scan of another
// directory or until the catalog is freed.
const DbmCatalogEntry* DbmCatalogFind(std::string_view dbmsName) {
    for (const DbmCatalogEntry& entry : TheCatalog().entries) {
        if (StrEqualNoCase(entry.dbmsName, dbmsName)) return &entry;
    }
    return nullptr;
}

const DbmDefinition* DbmGetOdbcDefinition() {
    std::optional<DbmDefinition>& odbc = TheCatalog().odbc;
    // A failed read leaves this empty, and the next call tries the file again.
    if (!odbc) odbc = DbmReadDefinitionFile(DbmGetDefinitionPath("ODBC.DEF"));
    return odbc ? &*odbc : nullptr;
}

void DbmFreeDefinitionCatalog() {
    TheCatalog() = {};
}

std::optional<DbmDefinition> DbmSwapInOdbcDefinition(const DbmDefinition& own) {
    const DbmDefinition* odbc = DbmGetOdbcDefinition();
    if (!odbc) return std::nullopt;
    // A copy, so that the shared ODBC definition stays as read for the next run.
    DbmDefinition run = *odbc;
    // The tighter limit holds: 128 in one definition and 30 in the other give 30.
    for (const auto limit : kSmallerLimits) run.*limit = std::min(run.*limit, own.*limit);
    for (const auto flag : kOwnSwitches) run.*flag = own.*flag;
    for (const auto text : kOwnTexts) run.*text = own.*text;
    // The words that the server reserves are its own, whichever syntax the script is written in.
    run.reservedWords = own.reservedWords;
    for (const auto flag : kNeedBoth) run.*flag = run.*flag && own.*flag;
    if (!own.sqlSupport) run.enablePrimaryKey = run.enableForeignKey = false;
    return run;
}

std::string DbmGetCdfPath(std::string_view definitionPath) {
    return FilReplaceExtension(definitionPath, "CDF");
}

bool DbmWriteCustomFile(const DbmDefinition& definition) {
    // A modified item counts even when its text no longer matters: the file is then written
    // without it, which removes the override that an earlier file may hold. With nothing to write,
    // the result is true and no file is touched.
    const auto needsWriting = [](const TrgTemplateItem& item) {
        return item.modified || TrgAllModelsTextMatters(item);
    };
    if (std::ranges::none_of(definition.triggerLibrary.items, needsWriting)) return true;
    return FilSaveFile(DbmGetCdfPath(definition.path), FormatCustomFile(definition));
}

}  // namespace qv
