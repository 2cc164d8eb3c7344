/*
 * Decides which library paths a generation works with and keeps them in one list. The table of
 * standard libraries ties each role to a model attribute, a settings key and a wording for the
 * message about a missing path. Build fills the list with the standard paths first, so Get by role
 * can be relied on only after a Build that returned true. FindOrAdd then appends libraries met
 * later, and Distinct gives the list without repeats.
 */
#include "engine/appgen/libraries.h"

#include <unordered_set>

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/texts.h"
#include "engine/core/messages.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/core/system_texts.h"
#include "engine/core/variables.h"

namespace qv {
namespace {

struct StandardLibrary {
    const Text& attribute;
    const Text& key;
    const Text& role;
};

// In the order of AgnLibraryRole, whose value is the index here, in the settings arrays and in the
// built list.
constexpr StandardLibrary kStandardLibraries[kAgnStandardLibraries] = {
    {text::kAgnAttrTemplateLibrary, text::kAgnTemplateLibraryKey, text::kAgnTemplateLibraryRole},
    {text::kAgnAttrApplicationLibrary, text::kAgnApplicationLibraryKey, text::kAgnApplicationLibraryRole},
    {text::kAgnAttrMenuLibrary, text::kAgnMenuLibraryKey, text::kAgnMenuLibraryRole},
    {text::kAgnAttrWindowLibrary, text::kAgnWindowLibraryKey, text::kAgnWindowLibraryRole},
    {text::kAgnAttrViewPanelLibrary, text::kAgnViewPanelLibraryKey, text::kAgnViewPanelLibraryRole},
};

// The longest path that Build stores in the model: one of 80 characters is still stored, one of 81
// is used for the run alone.
constexpr std::size_t kAttributeValueLength = 80;

}  // namespace

std::string AgnReadSetting(std::string_view key) {
    return IniReadString(text::kSettingsFile.wording, text::kAgnSettingsSection.wording, key);
}

bool AgnWriteSetting(std::string_view key, std::string_view value) {
    return IniWriteString(text::kSettingsFile.wording, text::kAgnSettingsSection.wording, key, value);
}

std::string AgnLibraryOrSetting(std::string_view path, AgnLibraryRole role) {
    if (!path.empty()) return std::string(path);
    return AgnReadSetting(kStandardLibraries[static_cast<std::size_t>(role)].key.wording);
}

bool AgnLibraryList::Build(PdmModel& model) {
    std::array<std::string, kAgnStandardLibraries> settings;
    for (std::size_t position = 0; position < kAgnStandardLibraries; ++position) {
        settings[position] = AgnReadSetting(kStandardLibraries[position].key.wording);
    }
    return Build(model, settings, AgnReadSetting(text::kAgnAdditionalLibrariesKey));
}

bool AgnLibraryList::Build(PdmModel& model, std::span<const std::string, kAgnStandardLibraries> settings,
                           std::string_view additional) {
    // The list starts over, and a missing path leaves it holding just the roles before it: without
    // a menu library it has two entries.
    paths_.clear();
    VarSet(text::kAgnClassVariable.wording, model.Class().name.wording);
    for (std::size_t position = 0; position < kAgnStandardLibraries; ++position) {
        const StandardLibrary& library = kStandardLibraries[position];
        std::string path;
        if (model.attributes) {
            path = ExaGetValueText(*model.attributes, model, library.attribute.wording, ExaExpand::Yes).value_or("");
        }
        if (path.empty()) {
            path = settings[position];
            if (path.empty()) {
                VarSet(text::kAgnObjectVariable.wording, library.role.wording);
                MsgInfo(text::kAgnMissingSetting);
                return false;
            }
            if (model.attributes && path.size() <= kAttributeValueLength) {
                std::ignore =
                    ExaSetValueText(*model.attributes, model, library.attribute.wording, path, ExaExpand::Yes);
            }
        }
        paths_.push_back(std::move(path));
    }
    for (const std::string_view piece : StrSplit(additional, ";")) {
        // Blanks are cut at the front alone, and empty pieces are dropped, so a closing semicolon
        // adds no path.
        const std::string_view path = StrTrimLeft(piece);
        if (!path.empty()) paths_.emplace_back(path);
    }
    return true;
}

std::size_t AgnLibraryList::FindOrAdd(std::string_view path) {
    for (std::size_t position = 0; position < paths_.size(); ++position) {
        if (StrEqualNoCase(paths_[position], path)) return position;
    }
    paths_.emplace_back(path);
    return paths_.size() - 1;
}

std::vector<std::string> AgnLibraryList::Distinct() const {
    std::vector<std::string> distinct;
    std::unordered_set<std::string> later;
    // Read from the end, so that the last mention of a path is the one kept, then turned round
    // again: A, B, a gives B, a.
    for (auto path = paths_.rbegin(); path != paths_.rend(); ++path) {
        if (later.insert(StrToUpper(*path)).second) distinct.push_back(*path);
    }
    return {distinct.rbegin(), distinct.rend()};
}

void AgnSaveStandardLibraries(std::span<const std::string, kAgnStandardLibraries> paths) {
    for (std::size_t position = 0; position < kAgnStandardLibraries; ++position) {
        AgnWriteSetting(kStandardLibraries[position].key.wording, paths[position]);
    }
}

}  // namespace qv
