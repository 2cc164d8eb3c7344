// The records and entry points of the development tool's library-access DLLs, as the DLLs define them; the program
// and the test stand-ins both include it. The layouts are the DLLs' on 32-bit Windows; a 64-bit build keeps the fields
// and lets the pointers widen.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace qv::ulka {

using Session = void*;

inline constexpr int32_t kCommentLength = 255;
inline constexpr int32_t kErrorBufferSize = 256;

// What the directory call passes for each entry.
struct DirectoryRecord {
    char comment[256];
    char reserved[8];
    const char* name;
    int32_t type;
};

// What the information call fills.
struct InformationBlock {
    char comment[256];
    char reserved[8];
    int32_t sourceSize;
};

// What the compile call passes for each error: the line counts from 1, the column from 0.
struct CompileErrorRecord {
    int32_t reserved[2];
    const char* message;
    int32_t column;
    int32_t line;
};

#if !defined(_WIN64)
static_assert(offsetof(DirectoryRecord, name) == 264 && offsetof(DirectoryRecord, type) == 268);
static_assert(offsetof(InformationBlock, sourceSize) == 264 && sizeof(InformationBlock) == 268);
static_assert(offsetof(CompileErrorRecord, message) == 8 && offsetof(CompileErrorRecord, column) == 12 &&
              offsetof(CompileErrorRecord, line) == 16);
#endif

// Both callbacks' results are not looked at.
using DirectoryCallback = int32_t(WINAPI*)(const DirectoryRecord* record, void* userData);
using CompileErrorCallback = int32_t(WINAPI*)(const CompileErrorRecord* error, void* userData);

using SessionOpen = Session(WINAPI*)();
using SessionClose = void(WINAPI*)(Session session);
using SessionGetError = int32_t(WINAPI*)(Session session, char* buffer, int32_t size);
using SessionSetLibraryList = int32_t(WINAPI*)(Session session, const char* const* libraries, int32_t count);
using SessionSetCurrentAppl = int32_t(WINAPI*)(Session session, const char* library, const char* application);
using LibraryCreate = int32_t(WINAPI*)(Session session, const char* library, const char* comment);
using LibraryDirectory = int32_t(WINAPI*)(Session session, const char* library, char* comment, int32_t length,
                                          DirectoryCallback callback, void* userData);
using LibraryEntryCopy = int32_t(WINAPI*)(Session session, const char* from, const char* to, const char* name,
                                          int32_t type);
using LibraryEntryDelete = int32_t(WINAPI*)(Session session, const char* library, const char* name, int32_t type);
using LibraryEntryExport = int32_t(WINAPI*)(Session session, const char* library, const char* name, int32_t type,
                                            char* buffer, int32_t size);
using LibraryEntryInformation = int32_t(WINAPI*)(Session session, const char* library, const char* name, int32_t type,
                                                 InformationBlock* block);
using CompileEntryImport = int32_t(WINAPI*)(Session session, const char* library, const char* name, int32_t type,
                                            const char* comment, const char* source, int32_t length,
                                            CompileErrorCallback callback, void* userData);

inline constexpr const char* kFirstLibrary = "KFLMI040.DLL";
inline constexpr const char* kSecondLibrary = "KFULK040.DLL";

// In the order in which they are looked up.
inline constexpr const char* kEntryPointNames[] = {
    "KFULKA_SessionOpen",
    "KFULKA_SessionClose",
    "KFULKA_SessionGetError",
    "KFULKA_SessionSetLibraryList",
    "KFULKA_SessionSetCurrentAppl",
    "KFULKA_LibraryCreate",
    "KFULKA_LibraryDirectory",
    "KFULKA_LibraryEntryCopy",
    "KFULKA_LibraryEntryDelete",
    "KFULKA_LibraryEntryExport",
    "KFULKA_LibraryEntryInformation",
    "KFULKA_CompileEntryImport",
};

}  // namespace qv::ulka
