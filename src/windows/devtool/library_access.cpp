/*
 * Gives the engine's library binding its entry points from two DLLs. UlkInstallDllPlatform hands
 * over LoadDlls as a callback; when called, it searches a restricted list of folders, loads both
 * DLLs and looks up the procedures by name. The result is a DllEntryPoints, which owns the modules
 * and turns the engine's string views, spans and function objects into the C strings, arrays and
 * callbacks with user data that the DLLs take. A failed load gives an empty result, with the name
 * of the entry point if one was missing.
 */
#include "windows/devtool/library_access.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/owned.h"
#include "engine/core/paths.h"
#include "engine/core/strings.h"
#include "engine/devtool/library.h"
#include "engine/devtool/texts.h"
#include "windows/devtool/library_dialogs.h"
#include "windows/devtool/ulka.h"
#include "windows/shell/app_state.h"
#include "windows/shell/dialog_item.h"
#include "windows/shell/status_bar.h"

namespace qv {
namespace {

using OwnedLibrary = Owned<HMODULE, FreeLibrary>;

// LoadDlls fills these by their position in ulka::kEntryPointNames, so a new member needs a name
// there and an assignment with the same index.
struct Procedures {
    ulka::SessionOpen sessionOpen;
    ulka::SessionClose sessionClose;
    ulka::SessionGetError sessionGetError;
    ulka::SessionSetLibraryList sessionSetLibraryList;
    ulka::SessionSetCurrentAppl sessionSetCurrentAppl;
    ulka::LibraryCreate libraryCreate;
    ulka::LibraryDirectory libraryDirectory;
    ulka::LibraryEntryCopy libraryEntryCopy;
    ulka::LibraryEntryDelete libraryEntryDelete;
    ulka::LibraryEntryExport libraryEntryExport;
    ulka::LibraryEntryInformation libraryEntryInformation;
    ulka::CompileEntryImport compileEntryImport;
};

// A drive and its root, or a network share.
bool IsAbsolute(std::string_view folder) {
    if (folder.starts_with("\\\\")) return true;
    return folder.size() >= 3 && std::isalpha(static_cast<unsigned char>(folder[0])) && folder[1] == ':' &&
           (folder[2] == '\\' || folder[2] == '/');
}

// The folders that Windows would search, less the current directory, which the file dialogs move: a library of
// the user's documents folder is no code of ours.
std::string SearchFolders() {
    // The order is the order of the search: the program's folder comes first, the entries of PATH
    // last.
    std::string folders = FilGetProgramDir();
    std::array<char, MAX_PATH> system{};
    if (GetSystemDirectoryA(system.data(), MAX_PATH) != 0) folders += StrCat(";", system.data());
    if (GetWindowsDirectoryA(system.data(), MAX_PATH) != 0) folders += StrCat(";", system.data());
    const char* path = std::getenv("PATH");
    for (std::string_view folder : StrSplit(path ? path : "", ";")) {
        folder = StrTrim(folder);
        // The quotes go before the test below: in "C:\My Tools" written with quotes, the first
        // character would be the quote and not the drive letter, and the folder would be dropped.
        if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"')
            folder = folder.substr(1, folder.size() - 2);
        // A relative folder is one of the current directory's.
        if (IsAbsolute(folder)) folders += StrCat(";", folder);
    }
    return folders;
}

// The first call returns the size with the terminating zero, the second the length without it. For
// a path of 20 characters that is 21 and then 20, and the string is cut to 20. A second result of
// 21 or more means that the path found has changed in between, and counts as not found. The full
// path is needed for LOAD_WITH_ALTERED_SEARCH_PATH, which is not defined for relative ones.
OwnedLibrary LoadFromFolders(const std::string& folders, const char* name) {
    const DWORD size = SearchPathA(folders.c_str(), name, nullptr, 0, nullptr, nullptr);
    if (size == 0) return OwnedLibrary();
    std::string path(size, '\0');
    const DWORD length = SearchPathA(folders.c_str(), name, nullptr, size, path.data(), nullptr);
    if (length == 0 || length >= size) return OwnedLibrary();
    path.resize(length);
    // Its own dependencies are found beside it.
    return OwnedLibrary(LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

// A string view need not end in a zero, but the DLLs take C strings. The copy is a temporary that
// lives to the end of the call it is written in, so its c_str() must not be kept in a variable.
std::string Zeroed(std::string_view text) {
    return std::string(text);
}

// Limits instead of wrapping: 3000000000 becomes 2147483647, where a plain cast would give a
// negative count.
int32_t Size(std::size_t size) {
    return static_cast<int32_t>(std::min<std::size_t>(size, INT32_MAX));
}

// The user data is the address of the function object that LibraryDirectory was given, which lives
// as long as that call. Records without a name are passed over. The comment is read up to 256
// characters, as it may fill its field without a zero.
int32_t WINAPI VisitDirectoryRecord(const ulka::DirectoryRecord* record, void* userData) {
    if (!record || !record->name) return 0;
    const auto& visit = *static_cast<const std::function<void(const UlkDirectoryItem&)>*>(userData);
    visit({record->name, record->type, std::string_view(record->comment, strnlen(record->comment, 256))});
    return 0;
}

// The counterpart for CompileEntryImport. A missing message is passed on as an empty text, so the
// receiver need not test for null.
int32_t WINAPI PassCompileError(const ulka::CompileErrorRecord* record, void* userData) {
    if (!record) return 0;
    const auto& onError = *static_cast<const std::function<void(const UlkCompileError&)>*>(userData);
    onError({record->message ? record->message : "", record->column, record->line});
    return 0;
}

// The entry points of the two DLLs, which stay loaded while this lives.
class DllEntryPoints : public UlkEntryPoints {
public:
    DllEntryPoints(OwnedLibrary first, OwnedLibrary second, const Procedures& procedures)
        : first_(std::move(first)), second_(std::move(second)), call_(procedures) {}

    // The engine holds a session as an integer; Raw turns it back into the DLL's handle for the
    // other calls.
    UlkSession SessionOpen() override {
        return static_cast<UlkSession>(reinterpret_cast<uintptr_t>(call_.sessionOpen()));
    }
    void SessionClose(UlkSession session) override { call_.sessionClose(Raw(session)); }
    std::string SessionGetError(UlkSession session) override {
        std::array<char, ulka::kErrorBufferSize> buffer{};
        call_.sessionGetError(Raw(session), buffer.data(), ulka::kErrorBufferSize);
        // Ends the text even if the DLL has filled the whole buffer; the last character is then
        // lost.
        buffer.back() = '\0';
        return buffer.data();
    }
    int32_t SessionSetLibraryList(UlkSession session, std::span<const std::string> libraries) override {
        // The pointers refer to the caller's strings, so they are good for the length of this
        // call.
        std::vector<const char*> paths;
        for (const std::string& library : libraries) paths.push_back(library.c_str());
        return call_.sessionSetLibraryList(Raw(session), paths.data(), Size(paths.size()));
    }
    int32_t SessionSetCurrentAppl(UlkSession session, std::string_view library, std::string_view application) override {
        return call_.sessionSetCurrentAppl(Raw(session), Zeroed(library).c_str(), Zeroed(application).c_str());
    }
    int32_t LibraryCreate(UlkSession session, std::string_view library, std::string_view comment) override {
        return call_.libraryCreate(Raw(session), Zeroed(library).c_str(), Zeroed(comment).c_str());
    }
    int32_t LibraryDirectory(UlkSession session, std::string_view library,
                             const std::function<void(const UlkDirectoryItem&)>& visit) override {
        // The call needs a buffer for the library's own comment, which is not used further. It is
        // one character longer than the length passed, which leaves room for the zero.
        std::array<char, ulka::kCommentLength + 1> comment{};
        return call_.libraryDirectory(Raw(session), Zeroed(library).c_str(), comment.data(), ulka::kCommentLength,
                                      VisitDirectoryRecord, const_cast<void*>(static_cast<const void*>(&visit)));
    }
    int32_t LibraryEntryCopy(UlkSession session, std::string_view from, std::string_view to, std::string_view name,
                             int32_t type) override {
        return call_.libraryEntryCopy(Raw(session), Zeroed(from).c_str(), Zeroed(to).c_str(), Zeroed(name).c_str(),
                                      type);
    }
    int32_t LibraryEntryDelete(UlkSession session, std::string_view library, std::string_view name,
                               int32_t type) override {
        return call_.libraryEntryDelete(Raw(session), Zeroed(library).c_str(), Zeroed(name).c_str(), type);
    }
    // The caller chooses the size of the buffer. The source is taken up to its first zero, or to
    // the end of the buffer if there is none. After a failure `source` keeps what it had.
    int32_t LibraryEntryExport(UlkSession session, std::string_view library, std::string_view name, int32_t type,
                               std::string& source, std::size_t bufferSize) override {
        std::string buffer(bufferSize, '\0');
        const int32_t result = call_.libraryEntryExport(Raw(session), Zeroed(library).c_str(), Zeroed(name).c_str(),
                                                        type, buffer.data(), Size(buffer.size()));
        if (result == kUlkOk) source.assign(buffer.c_str(), strnlen(buffer.data(), buffer.size()));
        return result;
    }
    int32_t LibraryEntryInformation(UlkSession session, std::string_view library, std::string_view name, int32_t type,
                                    UlkEntryInfo& info) override {
        // The block starts as zeros, and `info` is written only on success, so a failed call
        // leaves the caller's values alone.
        ulka::InformationBlock block{};
        const int32_t result =
            call_.libraryEntryInformation(Raw(session), Zeroed(library).c_str(), Zeroed(name).c_str(), type, &block);
        if (result == kUlkOk) {
            info.comment = std::string_view(block.comment, strnlen(block.comment, sizeof block.comment));
            info.sourceSize = block.sourceSize;
        }
        return result;
    }
    int32_t CompileEntryImport(UlkSession session, std::string_view library, std::string_view name, int32_t type,
                               std::string_view comment, std::string_view source,
                               const std::function<void(const UlkCompileError&)>& onError) override {
        // The copy provides the terminating zero; the length passed with it does not count that
        // zero. The function object is handed over by address and called back through
        // PassCompileError.
        const std::string text(source);
        return call_.compileEntryImport(Raw(session), Zeroed(library).c_str(), Zeroed(name).c_str(), type,
                                        Zeroed(comment).c_str(), text.c_str(), Size(text.size()), PassCompileError,
                                        const_cast<void*>(static_cast<const void*>(&onError)));
    }

private:
    static ulka::Session Raw(UlkSession session) {
        return reinterpret_cast<ulka::Session>(static_cast<uintptr_t>(session));
    }

    // Members are destroyed in reverse order, so the second DLL, which holds the procedures, is
    // freed before the first.
    OwnedLibrary first_;
    OwnedLibrary second_;
    Procedures call_;
};

UlkLoaded LoadDlls() {
    const WaitCursor wait;
    SbrSetText(text::kUlkLoading.wording);
    // A destructor clears the status bar, so that the early returns below do so too.
    struct ClearStatus {
        ~ClearStatus() { SbrSetText(""); }
    } clearStatus;
    const std::string folders = SearchFolders();
    // No box of the system's for a missing file, during the load only.
    const UINT errorMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    OwnedLibrary first = LoadFromFolders(folders, ulka::kFirstLibrary);
    OwnedLibrary second = first ? LoadFromFolders(folders, ulka::kSecondLibrary) : OwnedLibrary();
    // The mode belongs to the whole process, so it is put back before the first return.
    SetErrorMode(errorMode);
    // This one test covers both DLLs, because the second is not tried without the first.
    if (!second) return {};

    std::array<FARPROC, std::size(ulka::kEntryPointNames)> found{};
    for (std::size_t i = 0; i < found.size(); ++i) {
        found[i] = GetProcAddress(second.Get(), ulka::kEntryPointNames[i]);
        // One missing name ends the load, and the owners free both DLLs. Thus a DllEntryPoints
        // never holds a null procedure, and its methods call without testing.
        if (!found[i]) return {nullptr, ulka::kEntryPointNames[i]};
    }
    // The type comes from the member that is passed, and the compiler cannot check it against the
    // name. A wrong index would call a procedure with the arguments of another.
    const auto as = [&](std::size_t i, auto& procedure) {
        procedure =
            reinterpret_cast<std::remove_reference_t<decltype(procedure)>>(reinterpret_cast<void (*)()>(found[i]));
    };
    Procedures procedures{};
    as(0, procedures.sessionOpen);
    as(1, procedures.sessionClose);
    as(2, procedures.sessionGetError);
    as(3, procedures.sessionSetLibraryList);
    as(4, procedures.sessionSetCurrentAppl);
    as(5, procedures.libraryCreate);
    as(6, procedures.libraryDirectory);
    as(7, procedures.libraryEntryCopy);
    as(8, procedures.libraryEntryDelete);
    as(9, procedures.libraryEntryExport);
    as(10, procedures.libraryEntryInformation);
    as(11, procedures.compileEntryImport);
    return {std::make_unique<DllEntryPoints>(std::move(first), std::move(second), procedures), {}};
}

}  // namespace

// Nothing is loaded here, so the result is true even where the DLLs are not installed; that shows
// at the first load.
bool UlkInstallDllPlatform() {
    // The errors belong to the window that asked for the compilation, which is the active one while it runs.
    UlkInstallPlatform({.load = LoadDlls, .showCompileError = [](const UlkCompileError* error, const UlkEntry& entry) {
                            // GetActiveWindow is null when no window of this thread is active, and
                            // the box then gets the application's window as its owner.
                            const HWND active = GetActiveWindow();
                            KfShowCompileError(active ? active : AppGetAccelWindow(), error, entry);
                        }});
    return true;
}

// Combos and list boxes use different message numbers for the same actions, hence the question
// about the kind. The reset also clears the edit part of a combo, so a caller that wants to keep
// its text must show it again.
void UlkFillControl(HWND dialog, int control, std::span<const std::string> lines) {
    const DlgItem item(dialog, control);
    const bool combo = item.IsComboBox();
    item.Send(combo ? CB_RESETCONTENT : LB_RESETCONTENT);
    for (const std::string& line : lines) {
        item.Send(combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
}

}  // namespace qv
