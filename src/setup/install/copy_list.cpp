/*
 * Turns entries of the setup information into pairs of source and target, adds up their sizes by
 * drive, and copies them. The items gather in one list until it is reset, so several sections can
 * be added in turn, and costing and copying both walk that same list. An addition that fails
 * leaves the items added before it in the list.
 */
#include "setup/install/copy_list.h"

#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "setup/install/install_state.h"

namespace qv {

std::string StpWithBackslash(std::string_view directory) {
    return directory.ends_with('\\') ? std::string(directory) : StrCat(directory, "\\");
}

// The result is an index into StpDriveBytes, so it has to stay within 0 to 26. "c:\qv" gives 'C' -
// 'A' + 1 = 3, while "\\server\share" has no colon in second place and gives 0.
int StpDriveNumber(std::string_view path) {
    if (path.size() < 2 || path[1] != ':') return 0;
    const char letter = StrToUpper(path.substr(0, 1))[0];
    return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 1 : 0;
}

namespace {

// The path as the system resolves it lies in the folder: what the information file's own check cannot foresee of
// the system's reading of a path, this sees.
bool ResolvesInside(std::string_view path, std::string_view directory) {
    // The closing backslash keeps a sibling out: without it, C:\QVOLD\a.txt would pass as lying in
    // C:\QV. Both sides are put in lower case because Windows paths ignore case.
    const std::string folder = StrToLower(StpWithBackslash(FilGetFullPath(directory)));
    return StrToLower(FilGetFullPath(path)).starts_with(folder);
}

bool StaysInside(const StpInfEntry& entry, std::string_view path, std::string_view directory) {
    if (ResolvesInside(path, directory)) return true;
    MsgErrorText(StrCat("Line ", std::to_string(entry.line), " of the setup information file names ", entry.path,
                        ", which the system reads as ", FilGetFullPath(path), ", outside ", directory,
                        ". Setup has installed nothing."));
    return false;
}

}  // namespace

bool StpCopyList::Add(const StpInfEntry& entry, std::string_view sourceDir, std::string_view destDir) {
    const std::string source = StrCat(StpWithBackslash(sourceDir), entry.path);
    const std::string target = StrCat(StpWithBackslash(destDir), entry.path);
    // Both ends are checked before anything is looked up on disk, so an optional entry that leads
    // outside is refused as well. The target is tried only when the source has passed, so one
    // entry gives at most one message.
    if (!StaysInside(entry, source, sourceDir) || !StaysInside(entry, target, destDir)) return false;
    if (entry.wholeFolder) {
        if (FilDirectoryExists(source)) {
            // A folder that exists but lists no files adds nothing and still succeeds.
            for (const std::string& name : FilListFiles(source)) {
                items_.push_back({FilJoinPath(source, name), FilJoinPath(target, name)});
            }
            return true;
        }
        if (!entry.optional) MsgErrorText(StrCat("The setup folder lacks the folder ", source, "."));
        return entry.optional;
    }
    if (FilExists(source)) {
        items_.push_back({source, target});
        return true;
    }
    if (!entry.optional) MsgErrorText(StrCat("The setup folder lacks ", source, "."));
    return entry.optional;
}

bool StpCopyList::FAddSectionFilesToCopyList(const StpInf& inf, std::string_view section, std::string_view sourceDir,
                                             std::string_view destDir) {
    for (const StpInfEntry& entry : inf.Entries(section)) {
        if (!Add(entry, sourceDir, destDir)) return false;
    }
    return true;
}

bool StpCopyList::FAddSectionKeyFileToCopyList(const StpInf& inf, std::string_view section, std::string_view key,
                                               std::string_view sourceDir, std::string_view destDir) {
    const std::optional<StpInfEntry> entry = inf.Entry(section, key);
    // The first entry with the key is taken. An absent key gives false with no message, whereas a
    // refusal by Add has been reported.
    return entry && Add(*entry, sourceDir, destDir);
}

StpDriveBytes StpCopyList::Cost() const {
    StpDriveBytes needs{};
    for (const StpCopyItem& item : items_) {
        const std::unique_ptr<FilHandle> file = FilOpenHandle(item.source, FilOpenMode::Read);
        const std::optional<uint64_t> size = file ? file->Size() : std::nullopt;
        if (size) needs[StpDriveNumber(item.target)] += static_cast<int64_t>(*size);
        if (file) (void)file->Close();
    }
    return needs;
}

bool StpMakeDirectories(std::string_view directory) {
    const std::string path = FilStripTrailingBackslash(directory);
    if (path.empty() || FilDirectoryExists(path)) return true;
    const std::size_t parent = path.rfind('\\');
    // "C:" and "\\server\share" are there or not; they cannot be made.
    if (parent == std::string::npos || path.ends_with(':')) return false;
    // Goes up to the nearest directory that exists and makes the missing ones on the way back:
    // with C:\QV there, C:\QV\def\x makes def first, then x.
    return StpMakeDirectories(path.substr(0, parent)) && FilMakeDirectory(path);
}

StpCopyList::CopyResult StpCopyList::GrcCopyFilesInCopyList(
    const std::function<bool(std::size_t, std::size_t)>& progress) const {
    for (std::size_t done = 0; done < items_.size(); ++done) {
        if (!progress(done, items_.size())) return CopyResult::Stopped;
        const StpCopyItem& item = items_[done];
        if (!StpMakeDirectories(FilGetDriveDir(item.target))) {
            MsgErrorText(StrCat("Setup cannot make the directory ", FilGetDriveDir(item.target), "."));
            return CopyResult::Failed;
        }
        // The target comes first here, the reverse of the order in StpCopyItem. A failure or a
        // stop leaves the files already copied in place.
        if (!FilCopyFile(item.target, item.source)) return CopyResult::Failed;
    }
    return CopyResult::Copied;
}

}  // namespace qv
