// Settings files, the switches that fix what this build contains, and the Windows version.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qv {

struct IniSetting;

// The longest section name or key that a settings file takes: a write of a longer one is refused. A merge of many
// keys also refuses values longer than the longest that the system's own functions promise to read back.
inline constexpr std::size_t kIniMaxName = 255;
inline constexpr std::size_t kIniMaxValue = 32'767;

// A file named without a directory is one of the user's settings files. A missing key gives the fallback.
std::string IniReadString(std::string_view file, std::string_view section, std::string_view key,
                          std::string_view fallback = {});
bool IniReadBool(std::string_view file, std::string_view section, std::string_view key, bool fallback);
int32_t IniReadInt(std::string_view file, std::string_view section, std::string_view key, int32_t fallback);
int64_t IniReadLong(std::string_view file, std::string_view section, std::string_view key, int64_t fallback);
bool IniWriteString(std::string_view file, std::string_view section, std::string_view key, std::string_view value);
bool IniWriteBool(std::string_view file, std::string_view section, std::string_view key, bool value);
bool IniWriteInt(std::string_view file, std::string_view section, std::string_view key, int32_t value);
bool IniWriteLong(std::string_view file, std::string_view section, std::string_view key, int64_t value);
bool IniDeleteKey(std::string_view file, std::string_view section, std::string_view key);
// Writes many keys at once, in their order, so that a file of many keys is read and written once; with keepExisting,
// a key that the file has keeps its value. False, with nothing written, when a name or value is longer than a file
// takes; false when a write failed.
[[nodiscard]] bool IniMergeKeys(std::string_view file, std::span<const IniSetting> settings, bool keepExisting);
// What bounds a count that a section states of its own keys.
std::size_t IniCountKeys(std::string_view file, std::string_view section);

// The same on the program's own file and section. Nothing is cached, so read a key once for each run, not each object.
std::string IniReadAppString(std::string_view key, std::string_view fallback = {});
bool IniReadAppBool(std::string_view key, bool fallback);
int32_t IniReadAppInt(std::string_view key, int32_t fallback);
int64_t IniReadAppLong(std::string_view key, int64_t fallback);
bool IniWriteAppString(std::string_view key, std::string_view value);
bool IniWriteAppBool(std::string_view key, bool value);
bool IniWriteAppInt(std::string_view key, int32_t value);
bool IniWriteAppLong(std::string_view key, int64_t value);
bool IniDeleteAppKey(std::string_view key);

// clang-format off
constexpr bool SysIsEnglish() { return true; }
constexpr bool SysKeepsDeletionMarks() { return true; }
constexpr bool SysHasSubModels() { return true; }
constexpr bool SysHasGraphicSynonyms() { return true; }
constexpr bool SysHasExtendedAttributes() { return true; }
constexpr bool SysHasConfirmDelete() { return true; }
constexpr bool SysHasReportStyles() { return true; }
constexpr bool SysOptionsUseStorageObjects() { return true; }
constexpr bool SysHasTableSourceInReport() { return true; }
constexpr bool SysHasInteractiveSql() { return true; }
constexpr bool SysModifyDbAlwaysOffered() { return true; }
// clang-format on

// The edition this executable is. Each executable defines it in one object of its own (src/engine/core/edition), so
// the standard program and the edition's share every library.
bool SysIsKfEdition();

struct SysWindowsVersion {
    int major = 0;
    int minor = 0;
    int platformKind = 1;  // 2 and 3 are the systems whose version has a high word of 0 and 1.
};

SysWindowsVersion SysGetWindowsVersion();
int SysGetWindowsMajor();
int SysGetWindowsMinor();
bool SysIsPlatformKind1();
bool SysIsPlatformKind2();
bool SysIsPlatformKind3();

}  // namespace qv
