// How setup puts the shipped settings beside a user's own: key by key, keeping what the user has unless told
// otherwise. A settings file named without a directory is where the program reads it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

enum class StpIniMode { KeepExisting = 0, Replace = 1024 };

// FCreateIniKeyValue: KeepExisting writes the key only when it is missing. False when the write failed; that has been
// reported.
[[nodiscard]] bool FCreateIniKeyValue(std::string_view file, std::string_view section, std::string_view key,
                                      std::string_view value, StpIniMode mode);

// Every key of a settings text, section by section, written at once. Lines are taken whole, whatever their length;
// keys and values keep their blanks; what comes before the first section, a line without "=" and a comment are
// passed over. False, with nothing written, when a name or value is longer than a settings file takes; false when a
// write failed.
[[nodiscard]] bool StpMergeIniText(std::string_view text, std::string_view target, StpIniMode mode);
// The value of a key in a settings text, read as a merge reads it; empty when it has none.
std::string StpReadIniTextKey(std::string_view text, std::string_view section, std::string_view key);
// The same from a file, which may be missing. A file with a name or value too long for a settings file is refused
// before anything is written. A refusal or a failed write has been reported.
[[nodiscard]] bool StpMergeIniFile(std::string_view sourceDir, std::string_view sourceName, std::string_view target,
                                   StpIniMode mode);

// What keeps a shipped settings text from being merged whole, said to follow its name: one that is not 8-bit text,
// holds control characters, or ends inside a line, as a file cut short does. Nothing for a sound one.
std::optional<std::string> StpCheckIniText(std::string_view text);
// Checks a shipped settings file of the setup's folder before anything is installed; a missing one is left to the
// copy, which reports it. False when it is not sound; that has been reported.
[[nodiscard]] bool StpCheckShippedIni(std::string_view sourceDir, std::string_view name);

// Copies the file only when the target does not exist. False when the copy failed; that has been reported.
[[nodiscard]] bool StpCopyFileIfMissing(std::string_view sourceDir, std::string_view sourceName,
                                        std::string_view targetDir, std::string_view targetName);

}  // namespace qv
