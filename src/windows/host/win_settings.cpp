// Settings files belong in the Windows directory, where a normal user may not write. What cannot be written there goes
// to a file of the same name in the user's application data, which is read first. QVMOD_SETTINGS_DIR replaces both.
#include <windows.h>

#include "engine/core/paths.h"
#include "engine/core/system_texts.h"
#include "windows/host/system_text.h"
#include "windows/host/win_host.h"

namespace qv {
namespace {

// No line of a file can hold a line break, so these are never a stored value.
constexpr const char* kMissing = "\n?";
// In the user's file: the key is deleted, whatever the shared file still says.
constexpr const char* kDeleted = "\x7F";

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
};

}  // namespace

SettingsHost& WinSettingsHost() {
    static Settings host;
    return host;
}

}  // namespace qv
