// Opening, saving, copying and deleting files. A failure is reported here, once, unless a comment says otherwise.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/paths.h"
#include "engine/core/stream.h"
#include "engine/core/text_id.h"

namespace qv {

// Reports a failed open, read or write of the file: that another program is using it, where the system says so, else
// `otherwise`.
void FilReportFailure(const Text& otherwise, std::string_view path);
// Whether the file is there and its start can be read; reported when not.
[[nodiscard]] bool FilCheckReadable(std::string_view path);
// Nothing for a file that is not there. Reports nothing.
std::optional<FilStamp> FilStampOf(std::string_view path);

[[nodiscard]] std::unique_ptr<FilHandle> FilOpenHandle(std::string_view path, FilOpenMode mode);
[[nodiscard]] std::optional<FilStream> FilOpenStream(std::string_view path, FilOpenMode mode);

// The one way to write a file that holds the user's work. `write` fills a temporary file beside the target; when every
// write, the flush and the close have succeeded, `beforeReplace` runs (the place to make a backup) and the temporary
// file takes the target's place in one step. After any failure the old file is whole and the temporary one is gone.
// When either function returns false the save is given up; it has told the user why, unless the stream has.
// The stream is written straight through: `write` does not seek.
[[nodiscard]] bool FilSaveSafely(std::string_view path, const std::function<bool(FilStream&)>& write,
                                 const std::function<bool()>& beforeReplace = {});
// Deletes the temporary files that saves to this file left behind when they were stopped on their way. FilSaveSafely
// does so first; opening a file that is saved so does it too. It reports nothing.
void FilRemoveLeftOverTemporaries(std::string_view target);

// Bytes as they are. Saving and copying go through FilSaveSafely.
[[nodiscard]] std::optional<std::string> FilLoadFile(std::string_view path);
[[nodiscard]] bool FilSaveFile(std::string_view path, std::string_view bytes);
[[nodiscard]] bool FilCopyFile(std::string_view target, std::string_view source);
[[nodiscard]] bool FilAppendFile(std::string_view target, std::string_view source);
int FilCopyDirectoryTree(std::string_view target, std::string_view source);  // The number of files copied.

// Plain text with its lines unchanged. Saving asks before it replaces a file.
[[nodiscard]] std::optional<std::string> FilLoadTextFile(std::string_view path);
[[nodiscard]] bool FilSaveTextFile(std::string_view path, std::string_view text);

// These report nothing.
bool FilExists(std::string_view path);  // A file, not a directory.
bool FilDirectoryExists(std::string_view path);
[[nodiscard]] bool FilMoveReplace(std::string_view source, std::string_view target);
[[nodiscard]] bool FilMakeDirectory(std::string_view path);      // One level.
[[nodiscard]] bool FilMakeDirectoryPath(std::string_view path);  // With every folder above it that is missing.
bool FilRemoveDirectory(std::string_view path);
[[nodiscard]] std::optional<std::string> FilMakeTempFileName(std::string_view prefix);  // Makes the file, empty.
// The names of the files with that extension (all, when it is empty), in alphabetical order.
std::vector<std::string> FilListFiles(std::string_view directory, std::string_view extension = {});

bool FilDeleteFile(std::string_view path, bool ask = false);
[[nodiscard]] bool FilConfirmOverwrite(std::string_view path);  // True when there is no such file, or the user agrees.
// Makes the directory current, creating it when it is missing.
[[nodiscard]] bool FilEnsureDirectory(std::string_view directory, bool ask);

}  // namespace qv
