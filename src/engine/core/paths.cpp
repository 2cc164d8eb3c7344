/*
 * Turns the paths that users and settings supply into full Windows paths, and takes them apart or
 * compares them as text. Full paths, file identities and directory changes come from the host's
 * file service, and the helpers here turn away an empty path or one with a null character before
 * asking it. Splitting works on the full path, so drive and directory are there even for a
 * relative name, while the name and extension functions work on the text as given. The directory
 * memory keeps a drive and directory under a settings key and later makes it current again.
 */
#include "engine/core/paths.h"

#include "engine/core/host.h"
#include "engine/core/settings.h"
#include "engine/core/system_texts.h"

namespace qv {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool HasDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':';
}

std::string DriveName(char letter) {
    return letter ? std::string{letter, ':'} : std::string();
}

std::string_view NameOf(std::string_view path) {
    // A colon ends the directory part too, so "C:PLAN.CDM" gives "PLAN.CDM". With no separator,
    // npos + 1 wraps to 0 and the whole path is the name.
    return path.substr(path.find_last_of("\\/:") + 1);
}

std::optional<std::string> FullPath(std::string_view path) {
    if (path.empty() || path.find('\0') != npos) return std::nullopt;
    return SysHost().files->FullPath(std::string(path));
}

std::optional<FilIdentity> IdentityOf(const std::string& fullPath) {
    if (fullPath.empty() || fullPath.find('\0') != npos) return std::nullopt;
    return SysHost().files->IdentityOf(fullPath);
}

}  // namespace

std::optional<std::string> FilNormalizeFileName(std::string_view path, std::string_view defaultExtension) {
    // The base name is tested on the text as given: "C:\DATA\" and ".cdm" both have an empty one
    // and are refused.
    if (path.find_first_of("?*") != npos || FilGetBaseName(path).empty()) return std::nullopt;
    std::optional<std::string> full = FullPath(path);
    if (!full) return std::nullopt;
    if (HasDrive(*full)) full->front() = FilGetDriveLetter(*full);
    if (!FilHasExtension(*full)) *full = FilReplaceExtension(*full, defaultExtension);
    // Measured last, since the default extension may be what makes the path too long.
    if (full->size() > kMaxPathLength) return std::nullopt;
    return full;
}

std::optional<std::string> FilCheckFileName(std::string_view path, std::string_view defaultExtension) {
    std::optional<std::string> full = FilNormalizeFileName(path, defaultExtension);
    if (!full) {
        VarSet("@FILENAME", path);
        MsgError(text::kFilInvalidName);
    }
    return full;
}

FilPathParts FilSplitPath(std::string_view path) {
    const std::string full = FilGetFullPath(path);
    const std::string_view name = NameOf(full);
    // For "C:\DATA\A.CDM", 13 characters with a name of 5, the directory starts at 2 and takes 13
    // - 5 - 2 = 6: "\DATA\".
    const std::size_t start = HasDrive(full) ? 2 : 0;
    return {.drive = HasDrive(full) ? StrToUpper(full).front() : '\0',
            .directory = full.substr(start, full.size() - name.size() - start),
            .name = std::string(name)};
}

std::string FilBuildPath(char drive, std::string_view directory, std::string_view name) {
    std::string path = DriveName(drive);
    // Without a drive, a relative directory is placed under the current one. The strip keeps a
    // root such as "C:\" from getting two backslashes.
    if (!drive && !directory.starts_with('\\') && !HasDrive(directory)) {
        path = FilStripTrailingBackslash(FilGetCurrentDir()) + '\\';
    }
    path += directory;
    // Drive C with an empty directory therefore gives "C:\A.CDM", in the root, and not "C:A.CDM",
    // which would mean the drive's current directory.
    if (!name.empty() && !path.ends_with('\\')) path += '\\';
    return path.append(name);
}

std::string FilGetFullPath(std::string_view path) {
    return FullPath(path).value_or(std::string(path));
}

std::string FilGetResolvedPath(std::string_view path) {
    if (path.empty() || path.find('\0') != npos) return std::string(path);
    return SysHost().files->ResolvedPath(std::string(path)).value_or(std::string(path));
}

// Where both are there, the file system says: on one that keeps case, two files may have names that differ only in
// case, and one file may be reached through another drive or a linked folder. A name that is not there yet is
// compared as the system would find it.
bool FilIsSamePath(std::string_view a, std::string_view b) {
    const std::string fullA = FilGetFullPath(a);
    const std::string fullB = FilGetFullPath(b);
    if (fullA == fullB) return true;
    const std::optional<FilIdentity> identityA = IdentityOf(fullA);
    // The second file is looked up only when the first was found, as one identity alone decides
    // nothing.
    const std::optional<FilIdentity> identityB = identityA ? IdentityOf(fullB) : std::nullopt;
    if (identityA && identityB) return *identityA == *identityB;
    return StrSameText(fullA, fullB) || StrSameText(FilGetResolvedPath(a), FilGetResolvedPath(b));
}

char FilGetDriveLetter(std::string_view path) {
    // An empty path has no full path, so "." stands in for it and the current drive is given.
    return FilSplitPath(path.empty() ? "." : path).drive;
}

std::string FilGetDriveDir(std::string_view path) {
    const FilPathParts parts = FilSplitPath(path);
    return DriveName(parts.drive) + parts.directory;
}

std::string FilGetFileName(std::string_view path) {
    return std::string(NameOf(path));
}

std::string FilGetBaseName(std::string_view path) {
    const std::string_view name = NameOf(path);
    return std::string(name.substr(0, name.rfind('.')));
}

std::string FilGetExtension(std::string_view path) {
    const std::string_view name = NameOf(path);
    const std::size_t dot = name.rfind('.');
    return dot == npos ? std::string() : std::string(name.substr(dot + 1));
}

bool FilHasExtension(std::string_view path, std::string_view extension) {
    const std::string own = FilGetExtension(path);
    // A name that ends in a dot counts as having no extension.
    return !own.empty() && (extension.empty() || StrEqualNoCase(own, extension));
}

// What follows the dot is replaced only when it is as short as an extension: "Sales 2.1 draft" stays whole.
std::string FilReplaceExtension(std::string_view path, std::string_view extension) {
    if (path.empty()) return {};
    const std::size_t ownLength = FilGetExtension(path).size();
    // The 1 is for the dot. "PLAN.CDM" with "PDM" loses 4 characters and becomes "PLAN.PDM";
    // "notes.html", with 4 after its dot, becomes "notes.html.txt" when given "txt".
    if (NameOf(path).find('.') != npos && ownLength <= 3) path.remove_suffix(ownLength + 1);
    return extension.empty() ? std::string(path) : StrCat(path, ".", extension);
}

std::string FilJoinPath(std::string_view directory, std::string_view name) {
    return directory.empty() ? std::string(name) : StrCat(FilStripTrailingBackslash(directory), "\\", name);
}

std::string FilStripTrailingBackslash(std::string_view path) {
    // One backslash at most goes. "C:\" becomes "C:", which Windows reads as the current directory
    // of that drive, so put a backslash back before using it as a root.
    if (path.ends_with('\\')) path.remove_suffix(1);
    return std::string(path);
}

char FilGetCurrentDrive() {
    return FilGetDriveLetter(".");
}

bool FilSetCurrentDrive(char letter) {
    // Letter 0 gives an empty path, which fails without changing anything.
    return FilChangeDirectory(DriveName(letter));
}

std::string FilGetCurrentDir() {
    return StrToUpperKeepAccents(FullPath(".").value_or(""));
}

std::string FilGetDriveCurrentDir(char letter) {
    return StrToUpperKeepAccents(FullPath(DriveName(letter)).value_or(""));
}

bool FilChangeDirectory(std::string_view path) {
    const std::optional<std::string> full = FullPath(path);
    return full && SysHost().files->ChangeDirectory(*full);
}

std::string FilGetProgramDir() {
    return SysHost().files->ProgramDirectory();
}

// A floppy drive is not remembered: its disk may be gone next time.
void FilRememberDirectory(std::string_view path, std::string_view key) {
    const FilPathParts parts = FilSplitPath(path);
    // The drive is already in upper case here. A network path has drive 0 and is remembered by its
    // directory alone.
    if (parts.drive == 'A' || parts.drive == 'B' || parts.directory.empty()) return;
    IniWriteAppString(key, DriveName(parts.drive) + parts.directory);
}

void FilRestoreDirectory(std::string_view key) {
    // The result is dropped: if the setting is empty or its directory cannot be entered, the
    // current directory stays.
    FilChangeDirectory(IniReadAppString(key));
}

}  // namespace qv
