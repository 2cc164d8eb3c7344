// The libraries a generation reads from and writes into: five standard ones, which the model's attributes or the
// program's settings name, then further ones from the settings and those that objects name.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pdm/model.h"

namespace qv {

enum class AgnLibraryRole : std::size_t { Template = 0, Application = 1, Menu = 2, Window = 3, ViewPanel = 4 };
inline constexpr std::size_t kAgnStandardLibraries = 5;

// The generator's key of the program's settings file.
std::string AgnReadSetting(std::string_view key);
bool AgnWriteSetting(std::string_view key, std::string_view value);

// The library a run takes for the role: `path` when it is set, else the settings' one, which may be too long for the
// model's attribute.
std::string AgnLibraryOrSetting(std::string_view path, AgnLibraryRole role);
// Into the settings, in the order of the roles.
void AgnSaveStandardLibraries(std::span<const std::string, kAgnStandardLibraries> paths);

class AgnLibraryList {
public:
    // The standard libraries from the model's attributes, else from the settings, which the model then keeps; a path
    // too long for an attribute is used and not stored. False, reported, when one is not set anywhere.
    [[nodiscard]] bool Build(PdmModel& model);
    // The same with the settings already read: the five standard paths and the further ones.
    [[nodiscard]] bool Build(PdmModel& model, std::span<const std::string, kAgnStandardLibraries> settings,
                             std::string_view additional);

    const std::string& Get(AgnLibraryRole role) const { return paths_[static_cast<std::size_t>(role)]; }
    const std::string* Get(std::size_t position) const {
        return position < paths_.size() ? &paths_[position] : nullptr;
    }
    std::size_t Count() const { return paths_.size(); }

    // Its position, ignoring case; appended when it is not listed.
    std::size_t FindOrAdd(std::string_view path);
    // Each library once, at the place of its last mention.
    std::vector<std::string> Distinct() const;

private:
    std::vector<std::string> paths_;
};

}  // namespace qv
