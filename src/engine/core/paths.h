// Windows paths, the current directory, and the memory of where each kind of file was last used.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

inline constexpr std::size_t kMaxPathLength = 259;

// The full path, with the default extension (given without its dot) when the name has none. Nothing for an empty name,
// a wildcard or a path that is too long; FilCheckFileName also tells the user.
[[nodiscard]] std::optional<std::string> FilNormalizeFileName(std::string_view path,
                                                              std::string_view defaultExtension = {});
[[nodiscard]] std::optional<std::string> FilCheckFileName(std::string_view path,
                                                          std::string_view defaultExtension = {});

struct FilPathParts {
    char drive = 0;         // In upper case; 0 for a network path, whose server and share are part of the directory.
    std::string directory;  // With its last backslash.
    std::string name;       // With its extension.
};

FilPathParts FilSplitPath(std::string_view path);                                         // Of the full path.
std::string FilBuildPath(char drive, std::string_view directory, std::string_view name);  // Drive 0: none.
std::string FilGetFullPath(std::string_view path);  // The path itself when it cannot be parsed.
// As the file system finds it: short names long, so that two spellings of one file compare equal without case.
std::string FilGetResolvedPath(std::string_view path);
// Whether the file system takes both for one file.
bool FilIsSamePath(std::string_view a, std::string_view b);
char FilGetDriveLetter(std::string_view path);
std::string FilGetDriveDir(std::string_view path);  // With its last backslash.
std::string FilGetFileName(std::string_view path);
std::string FilGetBaseName(std::string_view path);                             // The name without its extension.
std::string FilGetExtension(std::string_view path);                            // After the name's last dot.
bool FilHasExtension(std::string_view path, std::string_view extension = {});  // Empty: any.
std::string FilReplaceExtension(std::string_view path, std::string_view extension);
std::string FilJoinPath(std::string_view directory, std::string_view name);
std::string FilStripTrailingBackslash(std::string_view path);

char FilGetCurrentDrive();
bool FilSetCurrentDrive(char letter);
std::string FilGetCurrentDir();  // In upper case.
std::string FilGetDriveCurrentDir(char letter);
bool FilChangeDirectory(std::string_view path);
std::string FilGetProgramDir();

// The settings keys of the directory memory.
inline constexpr std::string_view kCdmPathKey = "CdmPath";
inline constexpr std::string_view kPdmPathKey = "PdmPath";
inline constexpr std::string_view kExaPathKey = "ExaPath";
inline constexpr std::string_view kRptPathKey = "RptPath";
inline constexpr std::string_view kImportPathKey = "ImportPath";
inline constexpr std::string_view kDfdPathKey = "DfdPath";
inline constexpr std::string_view kRevPathKey = "RevPath";
inline constexpr std::string_view kHomeKey = "Home";

void FilRememberDirectory(std::string_view path, std::string_view key);
void FilRestoreDirectory(std::string_view key);

}  // namespace qv
