#include "setup/install/settings_merge.h"

#include "engine/core/files.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "setup/install/install_state.h"

namespace qv {
namespace {

// No stored value holds a line break.
constexpr std::string_view kMissing = "\n";

constexpr char kEndOfFile = 26;

std::string_view WithoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == kEndOfFile)) {
        line.remove_suffix(1);
    }
    return line;
}

// Calls take(section, key, value) for each key line of the text, by the rules of StpMergeIniText, until it is false.
template <typename Take>
bool ForEachKey(std::string_view text, Take take) {
    std::string section;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = WithoutLineEnd(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.starts_with(';')) continue;
        if (line.starts_with('[')) {
            if (line.size() > 1 && line.ends_with(']')) section = line.substr(1, line.size() - 2);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (section.empty() || equals == 0 || equals == std::string_view::npos) continue;
        if (!take(std::string_view(section), line.substr(0, equals), line.substr(equals + 1))) return false;
    }
    return true;
}

}  // namespace

bool FCreateIniKeyValue(std::string_view file, std::string_view section, std::string_view key, std::string_view value,
                        StpIniMode mode) {
    if (mode == StpIniMode::KeepExisting && IniReadString(file, section, key, kMissing) != kMissing) return true;
    return IniWriteString(file, section, key, value);
}

bool StpMergeIniText(std::string_view text, std::string_view target, StpIniMode mode) {
    return ForEachKey(text, [&](std::string_view section, std::string_view key, std::string_view value) {
        return FCreateIniKeyValue(target, section, key, value, mode);
    });
}

std::string StpReadIniTextKey(std::string_view text, std::string_view section, std::string_view key) {
    std::string found;
    (void)ForEachKey(text, [&](std::string_view inSection, std::string_view inKey, std::string_view value) {
        if (!StrEqualNoCase(inSection, section) || !StrEqualNoCase(StrTrim(inKey), key)) return true;
        found = StrTrim(value);
        return false;
    });
    return found;
}

bool StpMergeIniFile(std::string_view sourceDir, std::string_view sourceName, std::string_view target,
                     StpIniMode mode) {
    const std::string source = StrCat(StpWithBackslash(sourceDir), sourceName);
    if (!FilExists(source)) return true;
    const std::optional<std::string> text = FilLoadFile(source);
    return !text || StpMergeIniText(*text, target, mode);
}

bool StpCopyFileIfMissing(std::string_view sourceDir, std::string_view sourceName, std::string_view targetDir,
                          std::string_view targetName) {
    const std::string source = StrCat(StpWithBackslash(sourceDir), sourceName);
    const std::string target = StrCat(StpWithBackslash(targetDir), targetName);
    if (!FilExists(source) || FilExists(target)) return true;
    return FilCopyFile(target, source);
}

}  // namespace qv
