/*
 * Ties a physical model to its DBMS definition and answers questions about that DBMS's types. A
 * definition reaches the model through PdmSetDbmsDefinition, whether it was named by the model or
 * picked through the chooser, and is stored at the root. The functions that list and look up names
 * share the catalog of the last directory scan, so PdmListDbmsChoices has to run before its
 * entries can be found. Serial types are recognised by mapping a physical type to its conceptual
 * one.
 */
#include "engine/pdm/target.h"

#include "engine/core/messages.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/dbms/catalog.h"
#include "engine/dbms/texts.h"

namespace qv {
namespace {

constexpr std::string_view kAnyType = "*";
constexpr std::string_view kFallbackType = "CHAR(10)";

// Conceptual types: a serial number, the plain number that refers to one, and an integer.
constexpr std::string_view kSerial = "NO";
// The %n stands for a length. IsSerialType compares the pair's value as written in the map, before
// any number is put in, so this text is matched literally.
constexpr std::string_view kSizedSerial = "NO%n";
constexpr std::string_view kSerialReference = "_NO";
constexpr std::string_view kSizedSerialReference = "_NO%n";
constexpr std::string_view kInteger = "I";

bool IsSerialType(const DbmDefinition& definition, std::string_view type) {
    const std::optional<TypMatch> match = TypMapFindPattern(definition.physicalToConceptual, type);
    return match && (StrEqualNoCase(match->pair.value, kSerial) || StrEqualNoCase(match->pair.value, kSizedSerial));
}

std::string ValueOf(const TypPatternMap& map, std::string_view key) {
    return TypMapLookup(map, key).value_or("");
}

// With length 8 and an entry for _NO%n the result is _NO8. Without a length or that entry it is
// _NO, and if the map lacks that too, a plain integer, I. An entry with an empty value counts as
// missing.
std::string SerialReferenceType(const TypPatternMap& map, int32_t length) {
    if (length != 0 && !ValueOf(map, kSizedSerialReference).empty())
        return StrCat(kSerialReference, StrFromLong(length));
    return std::string(ValueOf(map, kSerialReference).empty() ? kInteger : kSerialReference);
}

NameText LastChosenDbms() {
    const std::string path = IniReadAppString(kDbmLastChosenKey, DbmGetDefinitionPath(kDbmDefaultDefinition));
    // A remembered file that no longer passes the check gives an empty name, which callers treat
    // as no choice.
    return path.empty() ? NameText() : DbmCheckDefinitionFile(path, false).value_or(NameText());
}

}  // namespace

void PdmSetDbmsDefinition(PdmModel& model, DbmDefinition definition) {
    PdmModel& root = PdmRoot(model);
    // The old definition is still needed here and in the comparison below, so both come before the
    // move. After it, only root.definition may be read.
    TrgTransferItemTexts(definition.triggerLibrary, root.definition.triggerLibrary, TrgTextKind::CurrentModel);
    if (definition.dbmsName != root.definition.dbmsName) {
        for (PdmTable& table : MdlListOfClass<PdmTable>(root)) table.triggers.clear();
    }
    root.definition = std::move(definition);
    root.dbmsName = root.definition.dbmsName;
    root.definitionFile = FilGetFileName(root.definition.path);
    root.genOptions = SqlInitGenOptions(root.definition);
}

bool PdmLoadDbmsDefinition(PdmModel& model, std::string_view path) {
    std::optional<DbmDefinition> definition = path.empty() ? std::nullopt : DbmReadDefinitionFile(path);
    if (definition) PdmSetDbmsDefinition(model, std::move(*definition));
    // Moving the content out does not empty the optional, so this still tells whether the file was
    // read.
    return definition.has_value();
}

bool PdmAskDbmsDefinition(PdmModel& model, const PdmDbmsChooser& choose) {
    const PdmModel& root = PdmRoot(model);
    const bool named = !root.dbmsName.empty() && !root.definitionFile.empty();
    if (named && PdmLoadDbmsDefinition(model, DbmGetDefinitionPath(root.definitionFile))) return true;
    // An empty chooser is tested first, because calling an empty std::function throws. A file that
    // fails to load brings the question up again.
    while (const std::optional<std::string> path = choose ? choose() : std::nullopt) {
        if (PdmLoadDbmsDefinition(model, *path)) return true;
    }
    return false;
}

PdmDbmsChoices PdmListDbmsChoices(std::string_view current, std::string_view directory) {
    const NameText wanted = current.empty() ? LastChosenDbms() : NameText(current);
    PdmDbmsChoices choices;
    if (!DbmScanDefinitionDir(directory)) return choices;
    for (const DbmCatalogEntry& entry : DbmGetDefinitionCatalog()) {
        // The size before the push is the index of this entry. If nothing matches, selected stays
        // 0, which is no valid index when the scan fails and the list is empty.
        if (entry.dbmsName == wanted) choices.selected = choices.names.size();
        choices.names.push_back(entry.dbmsName.str());
    }
    return choices;
}

std::optional<std::string> PdmFindDbmsByPath(std::string_view path) {
    // Does not scan by itself: before a first scan there may be nothing to find.
    for (const DbmCatalogEntry& entry : DbmGetDefinitionCatalog()) {
        if (FilIsSamePath(entry.path, path)) return entry.dbmsName.str();
    }
    return std::nullopt;
}

std::optional<std::string> PdmGetChosenDbms(std::string_view name) {
    for (const DbmCatalogEntry& entry : DbmGetDefinitionCatalog()) {
        if (!StrSameText(entry.dbmsName, name)) continue;
        IniWriteAppString(kDbmLastChosenKey, entry.path);
        return entry.path;
    }
    MsgError(text::kDbmNotADefinition);
    return std::nullopt;
}

std::vector<std::string> PdmListPhysicalTypes(const DbmDefinition& definition) {
    std::vector<std::string> types;
    for (const TypPatternPair& pair : definition.physicalToConceptual) {
        if (pair.pattern != kAnyType) types.push_back(pair.pattern.str());
    }
    return types;
}

DataTypeFields PdmGetDefaultDataType(const DbmDefinition& definition) {
    std::string type = ValueOf(definition.conceptualToPhysical, kAnyType);
    // With the fallback, the type is the whole text CHAR(10) and the length 10.
    if (type.empty()) type = kFallbackType;
    const TypParts parts = TypParseTypeText(type);
    return {type, parts.length, parts.precision};
}

std::optional<std::string> PdmConvertSerialForeignKeyType(const DbmDefinition& definition, std::string_view type) {
    if (!IsSerialType(definition, type)) return std::nullopt;
    const TypPatternMap& map = definition.conceptualToPhysical;
    // Empty as well when the map cannot convert the reference type, so an empty result does not
    // prove that the type is not serial.
    return TypMapConvert(map, SerialReferenceType(map, TypParseTypeText(type).length));
}

bool PdmHasSerialType(const PdmColumn& column) {
    return IsSerialType(PdmDefinitionOf(column), column.dataType);
}

void PdmDropSerialType(PdmColumn& column) {
    // With no result the column stays as it is.
    if (const auto plain = PdmConvertSerialForeignKeyType(PdmDefinitionOf(column), column.dataType)) {
        column.dataType = *plain;
    }
}

}  // namespace qv
