// A stand-in for the library-access DLL, for the journeys: the twelve entry points over libraries of the tests' own
// format, kept in files. It shares the records and the entry points' types with the program.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "support/kfl_library.h"
#include "windows/devtool/ulka.h"

namespace qv {
namespace {

// Backs the entry points with files on disk. Every load reads a whole library and every save
// writes it whole, so no file stays open between two calls; KflRead and KflWrite do the conversion
// between bytes and library.
class KflFileLibraries : public KflEntryPoints {
protected:
    // A file that cannot be opened gives nullopt, and otherwise the result is whatever KflRead
    // makes of the bytes. Binary mode matters: text mode on Windows would turn CR LF into LF and
    // stop at a 0x1A byte.
    std::optional<KflLibrary> Load(std::string_view path) override {
        std::ifstream file{std::string(path), std::ios::binary};
        if (!file) return std::nullopt;
        return KflRead(std::string{std::istreambuf_iterator<char>(file), {}});
    }
    bool Save(std::string_view path, const KflLibrary& library) override {
        std::ofstream file{std::string(path), std::ios::binary | std::ios::trunc};
        file << KflWrite(library);
        // Small writes may still sit in the stream's buffer, so the flush comes before the test;
        // without it a full disk could pass for success. A file that failed to open gives false
        // here too, as its stream is already in the failed state.
        return static_cast<bool>(file.flush());
    }
};

// Built on the first call and then shared by all the exports, so that a session number handed out
// by one of them is given back to the same object by the others.
KflFileLibraries& Libraries() {
    static KflFileLibraries libraries;
    return libraries;
}

// Undoes the cast in KFULKA_SessionOpen: the handle only carries a number and is never
// dereferenced here.
UlkSession Of(ulka::Session session) {
    return static_cast<UlkSession>(reinterpret_cast<uintptr_t>(session));
}

// Building a string_view from a null pointer is undefined, so null becomes an empty view. The view
// borrows the caller's characters and must not outlive them.
std::string_view Text(const char* text) {
    return text ? std::string_view(text) : std::string_view();
}

// Cuts the text to fit and ends it with a null: "HELLO" into 4 bytes gives "HEL". The early return
// also keeps size - 1 from wrapping round when size is 0.
void Copy(std::string_view text, char* buffer, std::size_t size) {
    if (!buffer || size == 0) return;
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

}  // namespace
}  // namespace qv

using namespace qv;

#define KFULKA_EXPORT extern "C" __declspec(dllexport)

// Widens the session number to pointer size before making a handle of it; a number 0 would reach
// the caller as a null handle.
KFULKA_EXPORT ulka::Session WINAPI KFULKA_SessionOpen() {
    return reinterpret_cast<ulka::Session>(static_cast<uintptr_t>(Libraries().SessionOpen()));
}

KFULKA_EXPORT void WINAPI KFULKA_SessionClose(ulka::Session session) {
    Libraries().SessionClose(Of(session));
}

// A negative size is raised to 0, since converted to size_t it would become a huge length and
// defeat the limit in Copy.
KFULKA_EXPORT int32_t WINAPI KFULKA_SessionGetError(ulka::Session session, char* buffer, int32_t size) {
    Copy(Libraries().SessionGetError(Of(session)), buffer, static_cast<std::size_t>(std::max(size, 0)));
    return 0;
}

KFULKA_EXPORT int32_t WINAPI KFULKA_SessionSetLibraryList(ulka::Session session, const char* const* libraries,
                                                          int32_t count) {
    std::vector<std::string> list;
    // A null array or a count of 0 or less gives an empty list, while a null element inside the
    // array becomes an empty name and keeps its place.
    for (int32_t i = 0; libraries && i < count; ++i) list.emplace_back(Text(libraries[i]));
    return Libraries().SessionSetLibraryList(Of(session), list);
}

KFULKA_EXPORT int32_t WINAPI KFULKA_SessionSetCurrentAppl(ulka::Session session, const char* library,
                                                          const char* application) {
    return Libraries().SessionSetCurrentAppl(Of(session), Text(library), Text(application));
}

KFULKA_EXPORT int32_t WINAPI KFULKA_LibraryCreate(ulka::Session session, const char* library, const char* comment) {
    return Libraries().LibraryCreate(Of(session), Text(library), Text(comment));
}

KFULKA_EXPORT int32_t WINAPI KFULKA_LibraryDirectory(ulka::Session session, const char* library, char* comment,
                                                     int32_t length, ulka::DirectoryCallback callback, void* userData) {
    return Libraries().LibraryDirectory(Of(session), Text(library), [&](const UlkDirectoryItem& item) {
        ulka::DirectoryRecord record{};
        Copy(item.comment, record.comment, sizeof record.comment);
        // The record takes a null-terminated pointer, so the name gets a string of its own. That
        // string dies with this call of the lambda: a callback that wants to keep the name must
        // copy it.
        const std::string name(item.name);
        record.name = name.c_str();
        record.type = item.type;
        Copy(item.comment, comment, static_cast<std::size_t>(std::max(length, 0)) + 1);
        if (callback) callback(&record, userData);
    });
}

KFULKA_EXPORT int32_t WINAPI KFULKA_LibraryEntryCopy(ulka::Session session, const char* from, const char* to,
                                                     const char* name, int32_t type) {
    return Libraries().LibraryEntryCopy(Of(session), Text(from), Text(to), Text(name), type);
}

KFULKA_EXPORT int32_t WINAPI KFULKA_LibraryEntryDelete(ulka::Session session, const char* library, const char* name,
                                                       int32_t type) {
    return Libraries().LibraryEntryDelete(Of(session), Text(library), Text(name), type);
}

// The buffer's size goes along with the request, and the source is collected in a local string
// first, so the caller's buffer stays untouched when the result is not 0.
KFULKA_EXPORT int32_t WINAPI KFULKA_LibraryEntryExport(ulka::Session session, const char* library, const char* name,
                                                       int32_t type, char* buffer, int32_t size) {
    std::string source;
    const int32_t result = Libraries().LibraryEntryExport(Of(session), Text(library), Text(name), type, source,
                                                          static_cast<std::size_t>(std::max(size, 0)));
    if (result == 0) Copy(source, buffer, static_cast<std::size_t>(size));
    return result;
}

KFULKA_EXPORT int32_t WINAPI KFULKA_LibraryEntryInformation(ulka::Session session, const char* library,
                                                            const char* name, int32_t type,
                                                            ulka::InformationBlock* block) {
    UlkEntryInfo info;
    const int32_t result = Libraries().LibraryEntryInformation(Of(session), Text(library), Text(name), type, info);
    // The block is written only on success, after being cleared so that fields not set here hold
    // no old data. With a null block the caller still gets the result code.
    if (result == 0 && block) {
        *block = ulka::InformationBlock{};
        Copy(info.comment, block->comment, sizeof block->comment);
        block->sourceSize = info.sourceSize;
    }
    return result;
}

KFULKA_EXPORT int32_t WINAPI KFULKA_CompileEntryImport(ulka::Session session, const char* library, const char* name,
                                                       int32_t type, const char* comment, const char* source,
                                                       int32_t length, ulka::CompileErrorCallback callback,
                                                       void* userData) {
    // The source is bounded by its length and not by a terminator, so null characters within it
    // are passed on. A null source or a negative length gives an empty text.
    const std::string_view text =
        source ? std::string_view(source, static_cast<std::size_t>(std::max(length, 0))) : std::string_view();
    return Libraries().CompileEntryImport(
        Of(session), Text(library), Text(name), type, Text(comment), text, [&](const UlkCompileError& error) {
            // The fields are set by position, the column before the line. The message pointer
            // belongs to the error object, so the callback must copy the text to keep it.
            const ulka::CompileErrorRecord record{{}, error.message.c_str(), error.column, error.line};
            if (callback) callback(&record, userData);
        });
}

// The program calls these through the types it declares.
static_assert(std::is_same_v<decltype(&KFULKA_SessionOpen), ulka::SessionOpen>);
// A call through a pointer looked up by name gets no check from the compiler. Comparing whole
// function types, calling convention included where the platform has several, makes a changed
// parameter fail the build instead of upsetting the call at run time.
static_assert(std::is_same_v<decltype(&KFULKA_SessionClose), ulka::SessionClose>);
static_assert(std::is_same_v<decltype(&KFULKA_SessionGetError), ulka::SessionGetError>);
static_assert(std::is_same_v<decltype(&KFULKA_SessionSetLibraryList), ulka::SessionSetLibraryList>);
static_assert(std::is_same_v<decltype(&KFULKA_SessionSetCurrentAppl), ulka::SessionSetCurrentAppl>);
static_assert(std::is_same_v<decltype(&KFULKA_LibraryCreate), ulka::LibraryCreate>);
static_assert(std::is_same_v<decltype(&KFULKA_LibraryDirectory), ulka::LibraryDirectory>);
static_assert(std::is_same_v<decltype(&KFULKA_LibraryEntryCopy), ulka::LibraryEntryCopy>);
static_assert(std::is_same_v<decltype(&KFULKA_LibraryEntryDelete), ulka::LibraryEntryDelete>);
static_assert(std::is_same_v<decltype(&KFULKA_LibraryEntryExport), ulka::LibraryEntryExport>);
static_assert(std::is_same_v<decltype(&KFULKA_LibraryEntryInformation), ulka::LibraryEntryInformation>);
static_assert(std::is_same_v<decltype(&KFULKA_CompileEntryImport), ulka::CompileEntryImport>);
