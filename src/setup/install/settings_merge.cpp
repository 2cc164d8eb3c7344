/*
 * Reads shipped INI text and carries its keys into a user's settings file. ForEachKey holds the
 * one reading of the format; the length check, the merge and the single-key lookup run on it, so
 * they agree on which lines count. StpCheckIniText stands apart and judges the raw text for faults
 * that would lose or garble lines. A merge gathers the keys in memory and hands them to
 * IniMergeKeys in one call, so an overlong line is found while the target is still untouched.
 */
#include "setup/install/settings_merge.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/host.h"
#include "engine/core/messages.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "setup/install/install_state.h"

namespace qv {
namespace {

// No stored value holds a line break.
constexpr std::string_view kMissing = "\n";

// Ctrl+Z, which old DOS editors leave as the last character of a text.
constexpr char kEndOfFile = 26;

// An editor's byte-order mark of UTF-8, which says no more than that the text is UTF-8.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Without this, a last line of end-of-file characters alone would not count as empty, and a last
// value would keep them.
std::string_view WithoutEndOfFile(std::string_view line) {
    while (!line.empty() && line.back() == kEndOfFile) line.remove_suffix(1);
    return line;
}

// Calls take(section, key, value, line number) for each key line of the text, by the rules of StpMergeIniText,
// until it is false. Lines end in LF, CR LF or CR, as editors of each kind write them.
template <typename Take>
bool ForEachKey(std::string_view text, Take take) {
    if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
    std::string section;
    std::size_t number = 0;
    while (const std::optional<std::string_view> whole = TxtIterNextLine(text)) {
        const std::string_view line = WithoutEndOfFile(*whole);
        // Blank lines, comments and section headers are counted too, so the number is the one an
        // editor shows.
        ++number;
        if (line.empty() || line.starts_with(';')) continue;
        if (line.starts_with('[')) {
            // [Forms] sets the section to Forms. The empty header [] clears it, and the keys under
            // it are then passed over like those before the first header.
            if (line.size() > 1 && line.ends_with(']')) section = line.substr(1, line.size() - 2);
            continue;
        }
        // The first = divides the line, so a value may hold more of them: A=b=c gives key A with
        // value b=c.
        const std::size_t equals = line.find('=');
        if (section.empty() || equals == 0 || equals == std::string_view::npos) continue;
        if (!take(std::string_view(section), line.substr(0, equals), line.substr(equals + 1), number)) return false;
    }
    return true;
}

// The number of the first key line whose section, key or value is longer than a settings file takes.
std::optional<std::size_t> FirstOverlongLine(std::string_view text) {
    std::optional<std::size_t> found;
    (void)ForEachKey(text,
                     [&](std::string_view section, std::string_view key, std::string_view value, std::size_t number) {
                         if (section.size() <= kIniMaxName && key.size() <= kIniMaxName && value.size() <= kIniMaxValue)
                             return true;
                         found = number;
                         return false;
                     });
    return found;
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n' || c == kEndOfFile;
}

}  // namespace

std::optional<std::string> StpCheckIniText(std::string_view text) {
    // A text in UTF-16 starts with one of these two marks or, without a mark, has a zero byte
    // beside each ASCII letter.
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") || text.find('\0') != std::string_view::npos) {
        return "is not a text of 8-bit characters (it may be saved as Unicode)";
    }
    // Marked as UTF-8, a letter beyond ASCII would be read as two or three others.
    if (text.starts_with(kUtf8Mark)) {
        text.remove_prefix(kUtf8Mark.size());
        if (std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            return "is saved as UTF-8 and holds letters beyond ASCII, which a settings file cannot keep as they are";
        }
    }
    std::size_t number = 0;
    for (std::string_view rest = text; const std::optional<std::string_view> line = TxtIterNextLine(rest);) {
        ++number;
        // The cast matters where char is signed: a letter beyond ASCII would be negative there and
        // count as below 32.
        const auto control = std::ranges::find_if(
            WithoutEndOfFile(*line), [](char c) { return static_cast<unsigned char>(c) < 32 && c != '\t'; });
        // When end-of-file characters were taken off and nothing was found, the search ends on the
        // first of them, short of the end of the whole line; the second test keeps it from being
        // reported.
        if (control != line->end() && *control != kEndOfFile) {
            return StrCat("is not text: line ", std::to_string(number), " holds a control character");
        }
    }
    if (!text.empty() && !IsLineEnd(text.back())) {
        return StrCat("ends inside line ", std::to_string(number), ", so it may have been cut short");
    }
    return std::nullopt;
}

bool StpCheckShippedIni(std::string_view sourceDir, std::string_view name) {
    const std::string source = StrCat(StpWithBackslash(sourceDir), name);
    if (!FilExists(source)) return true;
    const std::optional<std::string> text = FilLoadFile(source);
    const std::optional<std::string> fault = text ? StpCheckIniText(*text) : "cannot be read";
    if (!fault) return true;
    MsgErrorText(StrCat("The shipped settings file ", source, " ", *fault,
                        ". Setup has installed nothing, as your settings would lack the shipped ones."));
    return false;
}

bool FCreateIniKeyValue(std::string_view file, std::string_view section, std::string_view key, std::string_view value,
                        StpIniMode mode) {
    // A key present with an empty value counts as existing and is kept: it reads as empty, not as
    // kMissing.
    if (mode == StpIniMode::KeepExisting && IniReadString(file, section, key, kMissing) != kMissing) return true;
    if (IniWriteString(file, section, key, value)) return true;
    MsgErrorText(StrCat("Setup cannot write ", key, " of section [", section, "] in the settings file ", file, "."));
    return false;
}

bool StpMergeIniText(std::string_view text, std::string_view target, StpIniMode mode) {
    std::vector<IniSetting> settings;
    (void)ForEachKey(text, [&](std::string_view section, std::string_view key, std::string_view value, std::size_t) {
        // Copied, as the section view points into a string that ForEachKey overwrites at the next
        // header.
        settings.push_back({std::string(section), std::string(key), std::string(value)});
        return true;
    });
    return IniMergeKeys(target, settings, mode == StpIniMode::KeepExisting);
}

// The first match ends the search, so the first value of a repeated key counts. Section and key
// are compared without regard to case; blanks are trimmed from the key and the value, but not from
// the section name in the text.
std::string StpReadIniTextKey(std::string_view text, std::string_view section, std::string_view key) {
    std::string found;
    (void)ForEachKey(text,
                     [&](std::string_view inSection, std::string_view inKey, std::string_view value, std::size_t) {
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
    if (!text) return true;
    // Looked for ahead of the merge so that the message can name the line.
    if (const std::optional<std::size_t> line = FirstOverlongLine(*text)) {
        MsgErrorText(StrCat("Line ", std::to_string(*line), " of ", source, " has a section, key or value longer than ",
                            "a settings file takes (", std::to_string(kIniMaxName), " characters for a name, ",
                            std::to_string(kIniMaxValue), " for a value), so setup does not merge it into ", target,
                            "."));
        return false;
    }
    if (StpMergeIniText(*text, target, mode)) return true;
    MsgErrorText(StrCat("Setup cannot merge ", source, " into the settings file ", target, "."));
    return false;
}

// A source that is not there is no failure. FilCopyFile takes the target first.
bool StpCopyFileIfMissing(std::string_view sourceDir, std::string_view sourceName, std::string_view targetDir,
                          std::string_view targetName) {
    const std::string source = StrCat(StpWithBackslash(sourceDir), sourceName);
    const std::string target = StrCat(StpWithBackslash(targetDir), targetName);
    if (!FilExists(source) || FilExists(target)) return true;
    return FilCopyFile(target, source);
}

}  // namespace qv
