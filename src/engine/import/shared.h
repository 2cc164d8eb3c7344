// The section readers that both ERX imports share: the target DBMS, subtypes, defaults, lists of values, rule
// attachments, domains, colours, fonts and free texts; and the rewriting of rule texts and the making of unique
// codes. Each reader fills the import context and returns false, failing the import, when its section is missing.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/import/context.h"

namespace qv {

// A keyword of the file, compared exactly.
inline bool ErxIs(std::string_view text, const Text& keyword) {
    return text == keyword.wording;
}
inline bool ErxIsAnyOf(std::string_view text, std::initializer_list<Text> keywords) {
    for (const Text& keyword : keywords) {
        if (text == keyword.wording) return true;
    }
    return false;
}

using ErxStep = bool (*)(ErxImportContext& context);
// The steps in their order, to the first that fails; then the window's title and the redraw.
[[nodiscard]] bool ErxRunSteps(ErxImportContext& context, std::span<const ErxStep> steps);

// DIAGRAM_OPTION. False without a usable DO_TD, and for a physical import when the definition does not load.
[[nodiscard]] bool ErxReadDiagramOptions(ErxImportContext& context);
// The definition file and target code of a DO_TD value; nothing for a value that names no DBMS.
struct ErxTarget {
    std::string_view definitionFile;
    std::string_view code;
};
[[nodiscard]] std::optional<ErxTarget> ErxTargetOf(int32_t database, int32_t version);

// ERW_TEXT, into the context.
[[nodiscard]] bool ErxReadTextIndex(ErxImportContext& context);
[[nodiscard]] bool ErxReadSubtypes(ErxImportContext& context);
[[nodiscard]] bool ErxReadDefaults(ErxImportContext& context);
[[nodiscard]] bool ErxReadValidValues(ErxImportContext& context);
[[nodiscard]] bool ErxReadTableConstraints(ErxImportContext& context);
// Reads, resolves and converts, with the context's domain maker.
[[nodiscard]] bool ErxReadDomains(ErxImportContext& context);
[[nodiscard]] bool ErxReadColors(ErxImportContext& context);
[[nodiscard]] bool ErxReadFonts(ErxImportContext& context);
[[nodiscard]] bool ErxReadTextBlocks(ErxImportContext& context);

// "@VALUE" becomes "%Column%", within `max` characters; a replacement that does not fit ends the copy.
std::string ErxRewriteRuleValue(std::string_view text, std::size_t max);
// The rule text of a validation rule, in the room that the importers give it.
std::string ErxRewriteRuleText(std::string_view text);

// Names and codes as the naming rules make them, cut to `length` first.
std::string ErxFixName(std::string_view text, std::size_t length = 30);
std::string ErxFixCode(std::string_view text, std::size_t length = 30);
// Sets both: the name as given, the code derived from it.
void ErxSetNameAndCode(ObjHeader& object, std::string_view name);
// Unique among the model's objects of its class, with 2, 3, ... as MdlMakeCodeUnique does. The context remembers the
// next suffix of each text, so that a thousand objects of one name cost no more than a thousand of different names.
bool ErxMakeUnique(ErxImportContext& context, ObjHeader& object, bool alsoName);
// The class's short name, "_" and the number, as new objects get them.
void ErxSetDefaultNameCode(ObjHeader& object, int32_t number);

}  // namespace qv
