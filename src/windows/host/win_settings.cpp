// Settings files belong in the Windows directory, where a normal user may not write. What cannot be written there goes
// to a file of the same name in the user's application data, which is read first. QVMOD_SETTINGS_DIR replaces both.
#include <windows.h>

#include <unordered_map>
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
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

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

// The file of a place as the profile functions find it: a bare name is in the Windows directory.
std::string FullPath(const std::string& file) {
    if (FilGetFileName(file) != file) return file;
    return FilJoinPath(WinFetchText([](char* buffer, DWORD size) { return GetWindowsDirectoryA(buffer, size); }), file);
}

// The bytes of a file, empty when there is none; nothing when it is there but cannot be read.
std::optional<std::string> LoadText(const std::string& path) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return std::string();
        return std::nullopt;
    }
    std::string text;
    LARGE_INTEGER size{};
    DWORD read = 0;
    const bool whole = GetFileSizeEx(file, &size) && size.QuadPart < (LONGLONG{1} << 30) &&
                       (text.resize(static_cast<std::size_t>(size.QuadPart)), true) &&
                       (text.empty() || ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr)) &&
                       read == text.size();
    CloseHandle(file);
    if (!whole) return std::nullopt;
    return text;
}

// Through a temporary file beside it and one replace, so that a failure leaves the file as it was.
bool SaveText(const std::string& path, std::string_view text) {
    const std::string temporary = path + ".~qv";
    const HANDLE file =
        CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool whole =
        (text.empty() || WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) &&
        written == text.size() && FlushFileBuffers(file);
    const bool closed = CloseHandle(file);
    if (whole && closed &&
        MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    DeleteFileA(temporary.c_str());
    return false;
}

// A settings file as lines, to change many keys and write it once. Sections and keys are found as the profile
// functions find them: trimmed, in any case.
class IniText {
public:
    explicit IniText(std::string_view text) {
        if (text.starts_with(kUtf8Mark)) {
            mark_ = kUtf8Mark;
            text.remove_prefix(kUtf8Mark.size());
        }
        sections_.emplace_back();
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            start = end + 1;
            if (line.ends_with('\r')) line.remove_suffix(1);
            AddLine(line);
        }
    }

    bool Has(std::string_view section, std::string_view key) const {
        const auto found = byName_.find(Normal(section));
        return found != byName_.end() && sections_[found->second].keys.contains(Normal(key));
    }

    void Set(std::string_view section, std::string_view key, std::string_view value) {
        const std::string line = StrCat(key, "=", value);
        Section& in = SectionOf(section);
        const auto [at, added] = in.keys.try_emplace(Normal(key), in.lines.size());
        if (added) {
            in.lines.push_back(line);
        } else {
            in.lines[at->second] = line;
        }
    }

    std::string Text() const {
        std::string text(mark_);
        for (const Section& section : sections_) {
            for (const std::string& line : section.lines) {
                text += line;
                text += "\r\n";
            }
        }
        return text;
    }

private:
    struct Section {
        std::vector<std::string> lines;  // The first is its header; the part before any header has none.
        std::unordered_map<std::string, std::size_t> keys;
    };

    static std::string Normal(std::string_view name) { return StrToUpperKeepAccents(StrTrim(name)); }

    void AddLine(std::string_view line) {
        const std::string_view trimmed = StrTrim(line);
        if (trimmed.starts_with('[') && trimmed.find(']') != std::string_view::npos) {
            const std::string name = Normal(trimmed.substr(1, trimmed.find(']') - 1));
            byName_.try_emplace(name, sections_.size());
            sections_.push_back({{std::string(line)}, {}});
            return;
        }
        Section& section = sections_.back();
        const std::size_t equals = trimmed.find('=');
        if (&section != &sections_.front() && !trimmed.empty() && !trimmed.starts_with(';')) {
            section.keys.try_emplace(Normal(trimmed.substr(0, equals)), section.lines.size());
        }
        section.lines.emplace_back(line);
    }

    Section& SectionOf(std::string_view name) {
        const auto [at, added] = byName_.try_emplace(Normal(name), sections_.size());
        if (added) sections_.push_back({{StrCat("[", name, "]")}, {}});
        return sections_[at->second];
    }

    std::string_view mark_;  // The byte-order mark that an editor put first, kept there.
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> byName_;
};

// The profile functions read files of 16-bit characters too; those are left to them.
bool IsWide(std::string_view text) {
    return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
}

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

    // The shared file is read and written once; what cannot be written there, and the keys that the user's file
    // holds, are written one by one as Write writes them.
    bool Merge(std::string_view file, std::span<const IniSetting> settings, bool keepExisting) override {
        const Place place = PlaceOf(file);
        const std::string shared = FullPath(place.shared);
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, shared.c_str());  // What is cached is written first.
        const std::optional<std::string> text = LoadText(shared);
        const std::optional<std::string> ownText = place.own.empty() ? std::string() : LoadText(place.own);
        if (!text || !ownText || IsWide(*text) || IsWide(*ownText)) {
            return SettingsHost::Merge(file, settings, keepExisting);
        }
        IniText ini(*text);
        const IniText own(*ownText);
        std::vector<IniSetting> rest;
        for (const IniSetting& setting : settings) {
            if (own.Has(setting.section, setting.key)) {
                rest.push_back(setting);
            } else if (!keepExisting || !ini.Has(setting.section, setting.key)) {
                ini.Set(setting.section, setting.key, setting.value);
            }
        }
        if (!SaveText(shared, ini.Text())) return SettingsHost::Merge(file, settings, keepExisting);
        return SettingsHost::Merge(file, rest, keepExisting);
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
