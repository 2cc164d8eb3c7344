#include "engine/core/files.h"

#include <array>
#include <set>

#include "engine/core/host.h"
#include "engine/core/scope.h"
#include "engine/core/system_texts.h"

namespace qv {
namespace {

FileHost& Files() {
    return *SysHost().files;
}

std::unique_ptr<FilHandle> OpenOrReport(const std::string& path, FilOpenMode mode) {
    std::unique_ptr<FilHandle> file = Files().Open(path, mode);
    if (!file) FilReportFailure(text::kFilCannotOpen, path);
    return file;
}

std::optional<std::string> ReadAll(FilHandle& file) {
    const std::optional<uint64_t> size = file.Size();
    if (!size || *size > std::string().max_size()) return std::nullopt;
    std::string contents(static_cast<std::size_t>(*size), '\0');
    for (std::span<char> rest = contents; !rest.empty();) {
        const std::size_t count = file.Read(rest).value_or(0);
        if (count == 0) return std::nullopt;
        rest = rest.subspan(count);
    }
    return contents;
}

std::optional<std::string> LoadOrReport(const std::string& path) {
    const std::unique_ptr<FilHandle> file = Files().Open(path, FilOpenMode::Read);
    std::optional<std::string> contents = file ? ReadAll(*file) : std::nullopt;
    if (!contents) FilReportFailure(text::kFilCannotOpen, path);
    return contents;
}

struct NewFile {
    std::string path;
    std::unique_ptr<FilHandle> handle;
};

constexpr std::string_view kTemporaryExtension = ".TMP";
constexpr int kMostTemporaries = UINT16_MAX;

// A failure is final unless it is because the name is taken, perhaps by another program at this very moment.
std::optional<NewFile> CreateUnique(std::string_view directory, std::string_view prefix) {
    for (int number = 1; number <= kMostTemporaries; ++number) {
        std::string path = FilJoinPath(directory, StrCat(prefix, StrFromLong(number), kTemporaryExtension));
        if (auto handle = Files().Open(path, FilOpenMode::CreateNew))
            return NewFile{std::move(path), std::move(handle)};
        if (Files().KindOf(path) == FilKind::Missing) break;
    }
    return std::nullopt;
}

// The temporaries of a save are named after its target, "~SHOP.CDM.1.TMP", so that a later save or open can tell those
// that a save killed on its way left behind. The name is cut where the whole path would pass the system's limit.
std::string TemporaryPrefix(std::string_view target) {
    const std::string directory = FilGetDriveDir(target);
    const std::size_t room = StrFromLong(kMostTemporaries).size() + kTemporaryExtension.size() + 3;
    const std::size_t used = FilJoinPath(directory, "").size() + room;
    const std::string name = FilGetFileName(target);
    return StrCat("~", name.substr(0, used < kMaxPathLength ? kMaxPathLength - used : 0), ".");
}

// The temporary files of the saves that are running here, in lower case. A save inside another, of a backup, must not
// take the outer one's written file for a left-over when their names are cut alike.
std::set<std::string>& RunningTemporaries() {
    static std::set<std::string> running;
    return running;
}

// A file that is read-only or in use must not be replaced behind its protection. One whose bytes another program has
// locked opens, but cannot be read.
bool MayReplace(const std::string& path) {
    if (Files().KindOf(path) == FilKind::Missing) return true;
    if (!Files().Open(path, FilOpenMode::Write)) return false;
    const std::unique_ptr<FilHandle> file = Files().Open(path, FilOpenMode::Read);
    std::array<char, 1> first{};
    return file && file->Read(first);
}

bool WriteAndClose(NewFile& file, const std::function<bool(FilStream&)>& write) {
    FilStream stream(std::move(file.handle), file.path, {});
    stream.ForgetWrittenText();
    return write(stream) && stream.Close();
}

FilKind KindOf(std::string_view path) {
    return path.empty() ? FilKind::Missing : Files().KindOf(std::string(path));
}

bool IsInside(std::string_view path, std::string_view directory) {
    const std::string prefix = StrToLower(FilJoinPath(FilGetResolvedPath(directory), ""));
    return StrToLower(FilJoinPath(FilGetResolvedPath(path), "")).starts_with(prefix);
}

}  // namespace

void FilReportFailure(const Text& otherwise, std::string_view path) {
    VarSet("@FILENAME", path);
    MsgError(Files().LastFailure() == FilFailure::InUse ? text::kFilInUse : otherwise);
}

bool FilCheckReadable(std::string_view path) {
    const std::unique_ptr<FilHandle> file = FilOpenHandle(path, FilOpenMode::Read);
    if (!file) return false;
    std::array<char, 512> start{};
    if (file->Read(start)) return true;
    FilReportFailure(text::kFilCannotOpen, FilGetFullPath(path));
    return false;
}

std::optional<FilStamp> FilStampOf(std::string_view path) {
    return path.empty() ? std::nullopt : Files().StampOf(std::string(path));
}

std::unique_ptr<FilHandle> FilOpenHandle(std::string_view path, FilOpenMode mode) {
    const std::optional<std::string> full = FilCheckFileName(path);
    return full ? OpenOrReport(*full, mode) : nullptr;
}

std::optional<FilStream> FilOpenStream(std::string_view path, FilOpenMode mode) {
    const std::optional<std::string> full = FilCheckFileName(path);
    if (!full) return std::nullopt;
    if (mode == FilOpenMode::Read) {
        std::unique_ptr<FilHandle> file = OpenOrReport(*full, mode);
        return file ? FilStream::Reading(std::move(file), *full) : std::nullopt;
    }
    const bool creates = mode == FilOpenMode::Create || mode == FilOpenMode::CreateNew;
    std::optional<std::string> contents = creates ? std::string() : LoadOrReport(*full);
    if (!contents) return std::nullopt;
    std::unique_ptr<FilHandle> file = OpenOrReport(*full, mode);
    if (!file) return std::nullopt;
    return FilStream(std::move(file), *full, std::move(*contents));
}

bool FilSaveSafely(std::string_view path, const std::function<bool(FilStream&)>& write,
                   const std::function<bool()>& beforeReplace) {
    const std::optional<std::string> target = FilCheckFileName(path);
    if (!target) return false;
    FilRemoveLeftOverTemporaries(*target);
    if (!MayReplace(*target)) {
        FilReportFailure(text::kFilCannotOpen, *target);
        return false;
    }
    std::optional<NewFile> temporary = CreateUnique(FilGetDriveDir(*target), TemporaryPrefix(*target));
    if (!temporary) {
        VarSet("@FILENAME", *target);
        MsgError(text::kFilCannotOpen);
        return false;
    }

    bool replaced = false;
    const std::string running = StrToLower(temporary->path);
    RunningTemporaries().insert(running);
    const ScopeExit removeTemporary([&] {
        RunningTemporaries().erase(running);
        if (!replaced) Files().Delete(temporary->path);
    });
    if (!WriteAndClose(*temporary, write) || (beforeReplace && !beforeReplace())) return false;
    replaced = Files().Replace(temporary->path, *target);
    if (!replaced) FilReportFailure(text::kFilCannotWrite, *target);
    return replaced;
}

void FilRemoveLeftOverTemporaries(std::string_view target) {
    const std::optional<std::string> full = FilNormalizeFileName(target);
    if (!full) return;
    const std::string directory = FilGetDriveDir(*full);
    const std::string prefix = StrToLower(TemporaryPrefix(*full));
    for (const FilEntry& entry : Files().List(directory)) {
        const std::string name = StrToLower(entry.name);
        if (entry.kind != FilKind::File || !name.starts_with(prefix) || !FilHasExtension(name, "TMP")) continue;
        const std::string_view number = std::string_view(name).substr(prefix.size(), name.rfind('.') - prefix.size());
        // The system keeps another program's running save's file, which is open, from being deleted.
        const std::string path = FilJoinPath(directory, entry.name);
        if (!number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos &&
            !RunningTemporaries().contains(StrToLower(path))) {
            Files().Delete(path);
        }
    }
}

std::optional<std::string> FilLoadFile(std::string_view path) {
    const std::optional<std::string> full = FilCheckFileName(path);
    return full ? LoadOrReport(*full) : std::nullopt;
}

bool FilSaveFile(std::string_view path, std::string_view bytes) {
    return FilSaveSafely(path, [bytes](FilStream& stream) { return stream.Write(bytes); });
}

bool FilCopyFile(std::string_view target, std::string_view source) {
    const std::optional<std::string> bytes = FilLoadFile(source);
    return bytes && FilSaveFile(target, *bytes);
}

bool FilAppendFile(std::string_view target, std::string_view source) {
    const std::optional<std::string> tail = FilLoadFile(source);
    const std::optional<std::string> head = tail ? FilLoadFile(target) : std::nullopt;
    return head && FilSaveFile(target, *head + *tail);
}

int FilCopyDirectoryTree(std::string_view target, std::string_view source) {
    // A copy inside its own source would never end.
    if (IsInside(target, source) || !(FilDirectoryExists(target) || FilMakeDirectory(target))) return 0;
    int copied = 0;
    for (const FilEntry& entry : Files().List(std::string(source))) {
        const std::string to = FilJoinPath(target, entry.name);
        const std::string from = FilJoinPath(source, entry.name);
        copied += entry.kind == FilKind::Directory ? FilCopyDirectoryTree(to, from) : int{FilCopyFile(to, from)};
    }
    return copied;
}

std::optional<std::string> FilLoadTextFile(std::string_view path) {
    std::optional<FilStream> stream = FilOpenStream(path, FilOpenMode::Read);
    if (!stream) return std::nullopt;
    return FilReadRestAsText(*stream);
}

bool FilSaveTextFile(std::string_view path, std::string_view text) {
    return FilConfirmOverwrite(path) && FilSaveSafely(path, [text](FilStream& stream) {
               return std::ranges::all_of(TxtLines(text), [&](auto line) { return FilWriteLine(stream, line); });
           });
}

bool FilExists(std::string_view path) {
    const std::optional<std::string> full = FilNormalizeFileName(path);
    return full && KindOf(*full) == FilKind::File;
}

bool FilDirectoryExists(std::string_view path) {
    return KindOf(path) == FilKind::Directory;
}

bool FilMoveReplace(std::string_view source, std::string_view target) {
    return Files().Replace(std::string(source), std::string(target));
}

bool FilMakeDirectory(std::string_view path) {
    return Files().MakeDirectory(std::string(path));
}

bool FilMakeDirectoryPath(std::string_view path) {
    const std::string full = FilStripTrailingBackslash(FilGetFullPath(path));
    // The root of a drive or of a share is there or not; only the folders below it are made.
    const bool share = full.starts_with("\\\\");
    std::size_t at = share ? full.find('\\', full.find('\\', 2) + 1) : full.find('\\');
    while (at != std::string::npos) {
        at = full.find('\\', at + 1);
        const std::string folder = full.substr(0, at);
        if (KindOf(folder) == FilKind::Missing && !FilMakeDirectory(folder)) return false;
    }
    return KindOf(full) == FilKind::Directory;
}

bool FilRemoveDirectory(std::string_view path) {
    return Files().DeleteDirectory(std::string(path));
}

std::optional<std::string> FilMakeTempFileName(std::string_view prefix) {
    std::optional<NewFile> file = CreateUnique(Files().TempDirectory(), StrTruncate(prefix, 3));
    if (!file) return std::nullopt;
    return std::move(file->path);
}

std::vector<std::string> FilListFiles(std::string_view directory, std::string_view extension) {
    std::vector<std::string> names;
    for (FilEntry& entry : Files().List(std::string(directory))) {
        const bool wanted = extension.empty() || FilHasExtension(entry.name, extension);
        if (wanted && entry.kind == FilKind::File) names.push_back(std::move(entry.name));
    }
    StrSortByText(names);
    return names;
}

bool FilDeleteFile(std::string_view path, bool ask) {
    if (ask) {
        VarSet("@FILENAME", path);
        if (!MsgConfirm(text::kFilAskDelete)) return false;
    }
    return Files().Delete(std::string(path));
}

bool FilConfirmOverwrite(std::string_view path) {
    if (!FilExists(path)) return true;
    VarSet("@FILENAME", FilGetFullPath(path));
    return MsgConfirm(text::kFilAskReplace);
}

bool FilEnsureDirectory(std::string_view directory, bool ask) {
    if (directory.empty()) return false;
    VarSet("@DIRNAME", directory);
    if (FilChangeDirectory(directory)) return true;
    if (KindOf(directory) == FilKind::Missing) {
        if (ask && !MsgConfirm(text::kFilAskCreateDirectory)) return false;
        if (!FilMakeDirectoryPath(directory)) {
            MsgError(text::kFilCannotCreateDirectory);
            return false;
        }
        if (FilChangeDirectory(directory)) return true;
    }
    MsgError(text::kFilInvalidDirectory);
    return false;
}

}  // namespace qv
