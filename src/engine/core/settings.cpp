/*
 * Reads and writes settings as text through the host's store, and takes apart the host's packed
 * Windows version. The typed readers go through IniReadString and the typed writers through
 * IniWriteString, so the rules for missing keys and stored form each stand in one place. Single
 * writes and deletions end in Write, while IniMergeKeys checks a whole batch and hands it to the
 * host in one call. Without a store, reads give the fallback and writes return false.
 */
#include "engine/core/settings.h"

#include "engine/core/host.h"
#include "engine/core/system_texts.h"

namespace qv {
namespace {

constexpr std::string_view kAppFile = text::kSettingsFile.wording;
constexpr std::string_view kAppSection = text::kSettingsSection.wording;

bool NamesFit(std::string_view section, std::string_view key) {
    return section.size() <= kIniMaxName && key.size() <= kIniMaxName;
}

// A value of nullopt deletes the key. An empty key or a name over 255 characters is refused here,
// before the host is asked.
bool Write(std::string_view file, std::string_view section, std::string_view key,
           std::optional<std::string_view> value) {
    return SysHost().settings && !key.empty() && NamesFit(section, key) &&
           SysHost().settings->Write(file, section, key, value);
}

}  // namespace

std::string IniReadString(std::string_view file, std::string_view section, std::string_view key,
                          std::string_view fallback) {
    if (!SysHost().settings || key.empty()) return std::string(fallback);
    return SysHost().settings->Read(file, section, key).value_or(std::string(fallback));
}

bool IniReadBool(std::string_view file, std::string_view section, std::string_view key, bool fallback) {
    const std::string value = IniReadString(file, section, key);
    // An empty value counts as missing. Otherwise the value is cut to three characters, the length
    // of the "yes" that IniWriteBool stores, before it is judged.
    return value.empty() ? fallback : StrIsYes(StrTruncate(value, 3));
}

int32_t IniReadInt(std::string_view file, std::string_view section, std::string_view key, int32_t fallback) {
    const std::string value = IniReadString(file, section, key);
    return value.empty() ? fallback : StrToInt(value);
}

int64_t IniReadLong(std::string_view file, std::string_view section, std::string_view key, int64_t fallback) {
    // The fallback goes in as text and is converted back, so an empty value that the store returns
    // reaches StrToLong instead of giving the fallback, unlike in IniReadInt.
    return StrToLong(IniReadString(file, section, key, StrFromLong(fallback)));
}

namespace {

// A line break would let a value write keys of its own. Reading trims a value's blanks and takes off a pair of quotes
// around it: a value that either would change is kept between double quotes, which reading takes off again.
std::string StoredForm(std::string_view value) {
    // Breaks become blanks before the test below, so one at the end is protected as well: abc with
    // a CR LF becomes abc with two blanks, which trimming would change, and is therefore stored in
    // quotes.
    std::string text = StrReplaceCharSet(value, kLineBreak, ' ');
    // The size test keeps a lone quote character from counting as a pair.
    const bool quoted = text.size() > 1 && text.front() == text.back() && (text.front() == '"' || text.front() == '\'');
    if (quoted || StrTrim(text).size() != text.size()) return StrCat("\"", text, "\"");
    return text;
}

}  // namespace

bool IniWriteString(std::string_view file, std::string_view section, std::string_view key, std::string_view value) {
    return Write(file, section, key, StoredForm(value));
}

bool IniWriteBool(std::string_view file, std::string_view section, std::string_view key, bool value) {
    return IniWriteString(file, section, key, value ? "yes" : "no");
}

bool IniWriteInt(std::string_view file, std::string_view section, std::string_view key, int32_t value) {
    return IniWriteLong(file, section, key, value);
}

bool IniWriteLong(std::string_view file, std::string_view section, std::string_view key, int64_t value) {
    return IniWriteString(file, section, key, StrFromLong(value));
}

bool IniDeleteKey(std::string_view file, std::string_view section, std::string_view key) {
    return Write(file, section, key, std::nullopt);
}

// Every setting is checked before the host is called, so one bad entry leaves the file untouched.
// Replacing breaks swaps one character for one, so the length checked before it still holds after
// it.
bool IniMergeKeys(std::string_view file, std::span<const IniSetting> settings, bool keepExisting) {
    std::vector<IniSetting> written;
    written.reserve(settings.size());
    for (const IniSetting& setting : settings) {
        if (setting.key.empty() || !NamesFit(setting.section, setting.key) || setting.value.size() > kIniMaxValue) {
            return false;
        }
        written.push_back({setting.section, setting.key, StrReplaceCharSet(setting.value, kLineBreak, ' ')});
    }
    return SysHost().settings && SysHost().settings->Merge(file, written, keepExisting);
}

std::size_t IniCountKeys(std::string_view file, std::string_view section) {
    return SysHost().settings ? SysHost().settings->Keys(file, section).size() : 0;
}

std::string IniReadAppString(std::string_view key, std::string_view fallback) {
    return IniReadString(kAppFile, kAppSection, key, fallback);
}

bool IniReadAppBool(std::string_view key, bool fallback) {
    return IniReadBool(kAppFile, kAppSection, key, fallback);
}

int32_t IniReadAppInt(std::string_view key, int32_t fallback) {
    return IniReadInt(kAppFile, kAppSection, key, fallback);
}

int64_t IniReadAppLong(std::string_view key, int64_t fallback) {
    return IniReadLong(kAppFile, kAppSection, key, fallback);
}

bool IniWriteAppString(std::string_view key, std::string_view value) {
    return IniWriteString(kAppFile, kAppSection, key, value);
}

bool IniWriteAppBool(std::string_view key, bool value) {
    return IniWriteBool(kAppFile, kAppSection, key, value);
}

bool IniWriteAppInt(std::string_view key, int32_t value) {
    return IniWriteInt(kAppFile, kAppSection, key, value);
}

bool IniWriteAppLong(std::string_view key, int64_t value) {
    return IniWriteLong(kAppFile, kAppSection, key, value);
}

bool IniDeleteAppKey(std::string_view key) {
    return IniDeleteKey(kAppFile, kAppSection, key);
}

// The lowest byte is the major version, the next the minor one, and the high word gives the kind:
// 0 is kind 2, 1 is kind 3, and anything larger is kind 1. So 0x00015F03 unpacks to 3.95 with kind
// 3 and is returned as 4.0 with kind 3.
SysWindowsVersion SysGetWindowsVersion() {
    const uint32_t packed = SysHost().system->WindowsVersion();
    const int major = static_cast<int>(packed & 0xFF);
    const int minor = static_cast<int>((packed >> 8) & 0xFF);
    const int highWord = static_cast<int>(packed >> 16);
    const int platformKind = highWord <= 1 ? highWord + 2 : 1;
    // Windows 95 calls itself 3.95 to older programs.
    if (major == 3 && minor >= 95) return {4, 0, platformKind};
    return {major, minor, platformKind};
}

int SysGetWindowsMajor() {
    return SysGetWindowsVersion().major;
}

int SysGetWindowsMinor() {
    return SysGetWindowsVersion().minor;
}

bool SysIsPlatformKind1() {
    return SysGetWindowsVersion().platformKind == 1;
}

bool SysIsPlatformKind2() {
    return SysGetWindowsVersion().platformKind == 2;
}

bool SysIsPlatformKind3() {
    return SysGetWindowsVersion().platformKind == 3;
}

}  // namespace qv
