// Settings files belong in the Windows directory, where a normal user may not write. What cannot be written there goes
// to a file of the same name in the user's application data, which is read first. QVMOD_SETTINGS_DIR replaces both.
#include <windows.h>

#include <unordered_set>

#include "engine/core/paths.h"
#include "engine/core/strings.h"
#include "engine/core/system_texts.h"
#include "windows/host/system_text.h"
#include "windows/host/win_host.h"

namespace qv {
namespace {

// No line of a file can hold a line break, so these are never a stored value.
constexpr const char* kMissing = "\n?";
// In the user's file: the key is deleted, whatever the shared file still says.
constexpr const char* kDeleted = "\x7F";
constexpr std::size_t kKeyListSize = 4096;

struct Place {
    std::string shared;  // A bare name means the Windows directory.
    std::string own;     // Empty when there is only one file.
};

Place PlaceOf(std::string_view file) {
    if (FilGetFileName(file) != file) return {std::string(file)};
    const std::string folder = WinEnvironmentVariable("QVMOD_SETTINGS_DIR");
    if (!folder.empty()) return {FilJoinPath(folder, file)};
    const std::string data = WinEnvironmentVariable("APPDATA");
    if (data.empty()) return {std::string(file)};
    return {std::string(file), FilJoinPath(FilJoinPath(data, text::kSettingsSection.wording), file)};
}

struct Key {
    std::string section;
    std::string name;

    std::optional<std::string> ReadFrom(const std::string& file) const {
        if (file.empty()) return std::nullopt;
        std::string value = WinFetchText([&](char* buffer, DWORD size) {
            return GetPrivateProfileStringA(section.c_str(), name.c_str(), kMissing, buffer, size, file.c_str());
        });
        if (value == kMissing) return std::nullopt;
        return value;
    }

    // The names come as texts that each end in a null character; a list that did not fit ends two short of the size.
    std::vector<std::string> KeysIn(const std::string& file) const {
        if (file.empty()) return {};
        for (std::string list(kKeyListSize, '\0');; list.resize(4 * list.size())) {
            const DWORD size = static_cast<DWORD>(list.size());
            const DWORD length =
                GetPrivateProfileStringA(section.c_str(), nullptr, "", list.data(), size, file.c_str());
            if (length + 2 >= size) continue;
            std::vector<std::string> keys;
            for (std::size_t at = 0; at < length; at = list.find('\0', at) + 1) keys.emplace_back(list.c_str() + at);
            return keys;
        }
    }

    bool WriteTo(const std::string& file, const char* value) const {
        return WritePrivateProfileStringA(section.c_str(), name.c_str(), value, file.c_str());
    }
};

class Settings final : public SettingsHost {
public:
    std::optional<std::string> Read(std::string_view file, std::string_view section, std::string_view name) override {
        const Place place = PlaceOf(file);
        const Key key{std::string(section), std::string(name)};
        const std::optional<std::string> own = key.ReadFrom(place.own);
        if (own == kDeleted) return std::nullopt;
        return own ? own : key.ReadFrom(place.shared);
    }

    bool Write(std::string_view file, std::string_view section, std::string_view name,
               std::optional<std::string_view> value) override {
        const Place place = PlaceOf(file);
        const Key key{std::string(section), std::string(name)};
        const std::string text(value.value_or(kDeleted));
        // A key that is in the user's file stays there, or it would hide the new value.
        if (!key.ReadFrom(place.own) && key.WriteTo(place.shared, value ? text.c_str() : nullptr)) return true;
        if (place.own.empty()) return false;
        CreateDirectoryA(place.own.substr(0, place.own.rfind('\\')).c_str(), nullptr);
        return key.WriteTo(place.own, value || key.ReadFrom(place.shared) ? text.c_str() : nullptr);
    }

    // A key of the user's file hides the shared file's key of the same name, and its deletion mark hides both.
    std::vector<std::string> Keys(std::string_view file, std::string_view section) override {
        const Place place = PlaceOf(file);
        const Key sectionKey{std::string(section), {}};
        std::vector<std::string> keys;
        std::unordered_set<std::string> seen;
        for (std::string& name : sectionKey.KeysIn(place.own)) {
            const bool deleted = Key{sectionKey.section, name}.ReadFrom(place.own) == kDeleted;
            if (seen.insert(StrToUpper(name)).second && !deleted) keys.push_back(std::move(name));
        }
        for (std::string& name : sectionKey.KeysIn(place.shared)) {
            if (seen.insert(StrToUpper(name)).second) keys.push_back(std::move(name));
        }
        return keys;
    }
};

}  // namespace

SettingsHost& WinSettingsHost() {
    static Settings host;
    return host;
}

}  // namespace qv
