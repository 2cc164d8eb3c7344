/*
 * Performs the program's file operations through the Windows ANSI calls: one host object opens
 * files, lists folders and resolves paths, and hands out file objects that own their handles.
 * Opening goes through OpenOwned, which turns a failed handle into null and has Noting store the
 * system's reason; reads, writes and Replace store theirs the same way. LastFailure sorts that
 * stored reason, so it has to be asked on the thread whose operation failed, before that thread
 * opens or replaces another file. The other operations leave the stored reason alone.
 */
#include <windows.h>

#include "engine/core/owned.h"
#include "engine/core/paths.h"
#include "windows/host/system_text.h"
#include "windows/host/win_host.h"

namespace qv {
namespace {

using OwnedFile = Owned<HANDLE, CloseHandle>;
using OwnedSearch = Owned<HANDLE, FindClose>;

// CreateFileA and FindFirstFileA report failure as INVALID_HANDLE_VALUE, which is not zero and
// would pass the plain tests in Noting, Open and List.
HANDLE NullIfInvalid(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

// The system's reason for the last failure of this thread's file operations; it is taken where the failure happens, as
// later calls change it.
thread_local DWORD lastFailure = ERROR_SUCCESS;

template <typename Result>
Result Noting(Result result) {
    // Read before another call can change it. A success leaves the stored reason as it was, so
    // OpenOwned and Replace clear it first.
    if (!result) lastFailure = GetLastError();
    return result;
}

// Network drives refuse very large transfers.
DWORD PieceSize(std::size_t wanted) {
    // The limit of 16 MB also keeps a 64-bit size from being cut in the DWORD, where 4 GB + 1
    // would become 1.
    return static_cast<DWORD>(std::min<std::size_t>(wanted, std::size_t{16} << 20));
}

class File final : public FilHandle {
public:
    explicit File(OwnedFile file) : file_(std::move(file)) {}

    // One call moves one piece: a 40 MB buffer gets at most 16 MB, and the caller has to ask again
    // for the rest. A count of 0 marks the end of the file, null a failure.
    std::optional<std::size_t> Read(std::span<char> buffer) override {
        DWORD count = 0;
        if (!Noting(ReadFile(file_.Get(), buffer.data(), PieceSize(buffer.size()), &count, nullptr)))
            return std::nullopt;
        return count;
    }

    bool Write(std::string_view bytes) override {
        // Each round drops what was written, so 40 MB go as 16, 16 and 8, and a short write
        // continues where it stopped. A round that writes nothing counts as a failure, or the loop
        // might never end.
        for (DWORD count = 0; !bytes.empty(); bytes.remove_prefix(count)) {
            if (!Noting(WriteFile(file_.Get(), bytes.data(), PieceSize(bytes.size()), &count, nullptr)) || !count)
                return false;
        }
        return true;
    }

    bool Seek(uint64_t position) override {
        return SetFilePointerEx(file_.Get(), {.QuadPart = static_cast<LONGLONG>(position)}, nullptr, FILE_BEGIN);
    }

    std::optional<uint64_t> Size() override {
        LARGE_INTEGER size;
        if (!GetFileSizeEx(file_.Get(), &size)) return std::nullopt;
        return size.QuadPart;
    }

    // Some network file systems have nothing to flush, and say so.
    bool Flush() override {
        return FlushFileBuffers(file_.Get()) || GetLastError() == ERROR_INVALID_FUNCTION ||
               GetLastError() == ERROR_NOT_SUPPORTED;
    }

    // Released before it is closed, so that the destructor of file_ does not close the handle
    // again, and the system's result can be returned.
    bool Close() override { return file_ && CloseHandle(file_.Release()); }

private:
    OwnedFile file_;
};

OwnedFile OpenOwned(const std::string& path, FilOpenMode mode) {
    lastFailure = ERROR_SUCCESS;
    const bool readsOnly = mode == FilOpenMode::Read;
    const DWORD access = (mode == FilOpenMode::Write ? 0 : GENERIC_READ) | (readsOnly ? 0 : GENERIC_WRITE);
    // The system checks sharing both ways: a reader has to allow writing, or it would be refused
    // while the file is open for writing. A second writer is refused, which LastFailure reports as
    // InUse.
    const DWORD sharing = FILE_SHARE_READ | (readsOnly ? FILE_SHARE_WRITE : 0);
    // Create empties a file that exists, CreateNew fails on one, and the remaining modes fail when
    // there is none.
    const DWORD disposition = mode == FilOpenMode::Create      ? CREATE_ALWAYS
                              : mode == FilOpenMode::CreateNew ? CREATE_NEW
                                                               : OPEN_EXISTING;
    return OwnedFile(Noting(NullIfInvalid(
        CreateFileA(path.c_str(), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr))));
}

FilKind KindFrom(DWORD attributes) {
    // Any failure to read the attributes ends here, so a path that may not be looked at counts as
    // missing too.
    if (attributes == INVALID_FILE_ATTRIBUTES) return FilKind::Missing;
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? FilKind::Directory : FilKind::File;
}

class Files final : public FileHost {
public:
    std::unique_ptr<FilHandle> Open(const std::string& path, FilOpenMode mode) override {
        OwnedFile file = OpenOwned(path, mode);
        return file ? std::make_unique<File>(std::move(file)) : nullptr;
    }

    FilKind KindOf(const std::string& path) override { return KindFrom(GetFileAttributesA(path.c_str())); }
    bool Delete(const std::string& path) override { return DeleteFileA(path.c_str()); }
    bool MakeDirectory(const std::string& path) override { return CreateDirectoryA(path.c_str(), nullptr); }
    bool DeleteDirectory(const std::string& path) override { return RemoveDirectoryA(path.c_str()); }

    // A virus scanner or an indexer often holds a new file for a moment.
    bool Replace(const std::string& source, const std::string& target) override {
        constexpr DWORD kFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH;
        lastFailure = ERROR_SUCCESS;
        // Up to five attempts with 50 ms between them, so a lasting refusal costs about 200 ms. A
        // failure of another kind ends the loop at once.
        for (int attemptsLeft = 5; !MoveFileExA(source.c_str(), target.c_str(), kFlags);) {
            const bool busy = GetLastError() == ERROR_SHARING_VIOLATION || GetLastError() == ERROR_ACCESS_DENIED;
            // The file could be opened for writing just before, so a refusal that lasts is another program's.
            if (busy && attemptsLeft == 1) SetLastError(ERROR_SHARING_VIOLATION);
            if (!busy || --attemptsLeft == 0) return Noting(false);
            Sleep(50);
        }
        return true;
    }

    std::optional<FilStamp> StampOf(const std::string& path) override {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
        // Widened before the shift, as a 32-bit value cannot be shifted by 32. High 1 and low 5
        // give 4294967301.
        const auto wide = [](DWORD high, DWORD low) { return (uint64_t{high} << 32) | low; };
        return FilStamp{wide(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime),
                        wide(data.nFileSizeHigh, data.nFileSizeLow)};
    }

    // Asks for no access, so that neither another program's hold nor a read-only file hides it.
    std::optional<FilIdentity> IdentityOf(const std::string& path) override {
        constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        // The backup flag lets a directory be opened as well as a file.
        const OwnedFile file(NullIfInvalid(
            CreateFileA(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
        BY_HANDLE_FILE_INFORMATION information;
        if (!file || !GetFileInformationByHandle(file.Get(), &information)) return std::nullopt;
        return FilIdentity{information.dwVolumeSerialNumber,
                           (uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
    }

    // A file opened by another program without sharing, or with a part of it locked.
    FilFailure LastFailure() override {
        const bool held = lastFailure == ERROR_SHARING_VIOLATION || lastFailure == ERROR_LOCK_VIOLATION;
        return held ? FilFailure::InUse : FilFailure::Other;
    }

    std::vector<FilEntry> List(const std::string& directory) override {
        std::vector<FilEntry> entries;
        WIN32_FIND_DATAA found;
        const OwnedSearch search(NullIfInvalid(FindFirstFileA(FilJoinPath(directory, "*").c_str(), &found)));
        // A failed search leaves found unset, so the handle is tested before the first entry is
        // read. A folder that cannot be searched gives an empty list, and the entries come
        // unsorted.
        for (bool more = bool(search); more; more = FindNextFileA(search.Get(), &found)) {
            const std::string name = found.cFileName;
            if (name != "." && name != "..") entries.push_back({name, KindFrom(found.dwFileAttributes)});
        }
        return entries;
    }

    std::optional<std::string> FullPath(const std::string& path) override {
        // Works from the text and the current directory alone, so the path need not exist.
        std::string full = WinFetchText(
            [&](char* buffer, DWORD size) { return GetFullPathNameA(path.c_str(), size, buffer, nullptr); });
        if (full.empty()) return std::nullopt;
        return full;
    }

    std::optional<std::string> ResolvedPath(const std::string& path) override {
        const std::optional<std::string> full = FullPath(path);
        if (!full) return std::nullopt;
        std::string resolved =
            WinFetchText([&](char* buffer, DWORD size) { return GetLongPathNameA(full->c_str(), buffer, size); });
        if (!resolved.empty()) return resolved;
        // Not there: its folder is found as far as it goes, and the rest kept. Each step is shorter, down to the root.
        const std::string bare = FilStripTrailingBackslash(*full);
        const std::size_t slash = bare.find_last_of('\\');
        // Nothing is left to cut off: there is no backslash, or just the one at the end of a root.
        // The recursion stops here.
        if (slash == std::string::npos || slash + 1 >= bare.size()) return full;
        // The backslash stays on the folder, as C: without it means the drive's current directory
        // and not its root.
        const std::optional<std::string> folder = ResolvedPath(bare.substr(0, slash + 1));
        return folder ? FilJoinPath(*folder, bare.substr(slash + 1)) : full;
    }

    // The system finds each drive's current directory in a variable, which it leaves to programs to keep.
    bool ChangeDirectory(const std::string& path) override {
        if (!SetCurrentDirectoryA(path.c_str())) return false;
        // For C:\Work the variable is named =C:, and a path such as C:a.txt is later completed
        // from it. It is set after the change has succeeded, so a refused path is not kept.
        if (path.size() > 2 && path[1] == ':') SetEnvironmentVariableA(("=" + path.substr(0, 2)).c_str(), path.c_str());
        return true;
    }

    std::string TempDirectory() override {
        return FilStripTrailingBackslash(
            WinFetchText([](char* buffer, DWORD size) { return GetTempPathA(size, buffer); }));
    }

    std::string ProgramDirectory() override {
        const std::string program =
            WinFetchText([](char* buffer, DWORD size) { return GetModuleFileNameA(nullptr, buffer, size); });
        return program.substr(0, program.rfind('\\'));
    }
};

}  // namespace

FileHost& WinFileHost() {
    static Files host;
    return host;
}

}  // namespace qv
