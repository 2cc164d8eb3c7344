// Extended attributes in files: the three sections of a physical model file or of clipboard data, and attribute files,
// which carry constants and definitions from one model to another.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/oid_maps.h"
#include "engine/core/stream.h"
#include "engine/exattr/attribute_set.h"

namespace qv {

inline constexpr std::string_view kExaExtension = "exa";
inline constexpr std::string_view kExaFileFilter = "Extended attributes (*.exa)|*.exa|All (*.*)|*.*|";

// Constants, definitions and values. They go after the sections of the objects.
[[nodiscard]] bool ExaWriteSections(FilStream& stream, const ExaAttributeSet& set, Deleted deleted = Deleted::Include);

// The readers start before a "/BEGIN_TABLE" line, pass over sub-model sections, and leave the first section that is not
// theirs to the caller. They give false for a damaged section, which the caller reports.

// Replaces what the set holds by what the file holds.
[[nodiscard]] bool ExaLoadModelSections(FilStream& stream, ExaAttributeSet& set, OidMaps& maps);

// What to do with a record that the set has already. Values are replaced without a question.
enum class ExaClash { Keep, Replace, Ask };

struct ExaMergeRules {
    bool withValues = true;
    ExaClash clash = ExaClash::Keep;
};

// Merges the sections into the set. Also false when the user cancels; the stream has not failed then.
[[nodiscard]] bool ExaReadSections(FilStream& stream, ExaAttributeSet& set, OidMaps& maps, ExaMergeRules rules);

// Passes over the style libraries that the development-tool edition stores after the attributes.
bool PdmSkipKfTables(FilStream& stream);

// Moves on to the next section of constants. Without one the stream stays where it was.
[[nodiscard]] bool ExaFindConstantSection(FilStream& stream, bool showMessage);

// Merges the constants and definitions of an attribute file or a model file, and with values those of the set's
// objects, which the file names by their keys. A failure is reported.
enum class ExaWithValues : bool { No, Yes };
[[nodiscard]] bool ExaImportFile(ExaAttributeSet& set, std::string_view path, ExaClash clash,
                                 ExaWithValues values = ExaWithValues::No);

// The two commands, once the user has chosen a file. They ask and report all that is needed.
bool ExaImportCommand(ExaAttributeSet& set, std::string_view path);
bool ExaExportCommand(const ExaAttributeSet& set, std::string_view path);

// The attribute file that new models start with, for the sets of one code.
bool ExaGetUseDefFile(std::string_view setCode);
void ExaSetUseDefFile(std::string_view setCode, bool use);
std::string ExaGetDefFile(std::string_view setCode);
void ExaSetDefFile(std::string_view setCode, std::string_view path);

// True also when there is no such file to load.
bool ExaImportDefaultFile(ExaAttributeSet& set, ExaClash clash);

// Adds what a development tool's attribute file, in the attribute or the program's directory, defines.
bool ExaLoadKfAttributeFile(ExaAttributeSet& set, std::string_view fileName);

}  // namespace qv
