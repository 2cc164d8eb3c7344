// The development tool keeps its applications, ViewPanels, menus, windows and queries as entries of library files,
// reached through the tool's library-access interface: two DLLs that the program loads only when a library is
// needed. This is the program's binding of that interface: the one session of the program, every failure turned into
// one message, and the library operations that the rest of the program uses. The front end supplies the entry
// points (`UlkInstallPlatform`); tests supply libraries of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bounded_text.h"

namespace qv {

// The program's code for the kind of an entry is one bit; the interface's type code is that bit's number.
inline constexpr int32_t kUlkApplication = 1;
inline constexpr int32_t kUlkViewPanel = 2;
inline constexpr int32_t kUlkMenu = 8;
inline constexpr int32_t kUlkQuery = 16;
inline constexpr int32_t kUlkWindow = 128;

int32_t UlkKindToType(int32_t kind);  // Any other value unchanged.
int32_t UlkTypeToKind(int32_t type);  // 0 for a type that has no kind.

// What the entry points give back: 0 for success, a negative failure code otherwise.
inline constexpr int32_t kUlkOk = 0;
inline constexpr int32_t kUlkNotFound = -3;
inline constexpr int32_t kUlkBadLibrary = -4;
inline constexpr int32_t kUlkIoError = -7;
inline constexpr int32_t kUlkBufferTooSmall = -10;
inline constexpr int32_t kUlkCompileFailed = -11;

// A library entry held in memory.
struct UlkEntry {
    BoundedText<40> name;
    BoundedText<255> comment;
    int32_t kind = 0;
    std::optional<std::string> text;
};

enum class UlkSession : uintptr_t { None = 0 };

struct UlkDirectoryItem {
    std::string_view name;
    int32_t type = 0;
    std::string_view comment;
};

struct UlkEntryInfo {
    BoundedText<255> comment;
    int32_t sourceSize = 0;  // Bytes.
};

// One error of a compilation: the line counts from 1, the column from 0.
struct UlkCompileError {
    std::string message;
    int32_t column = 0;
    int32_t line = 1;
};

// The twelve entry points of the interface, in the order in which they are looked up.
class UlkEntryPoints {
public:
    virtual ~UlkEntryPoints() = default;
    virtual UlkSession SessionOpen() = 0;
    virtual void SessionClose(UlkSession session) = 0;
    virtual std::string SessionGetError(UlkSession session) = 0;
    virtual int32_t SessionSetLibraryList(UlkSession session, std::span<const std::string> libraries) = 0;
    virtual int32_t SessionSetCurrentAppl(UlkSession session, std::string_view library,
                                          std::string_view application) = 0;
    virtual int32_t LibraryCreate(UlkSession session, std::string_view library, std::string_view comment) = 0;
    // The visitor sees every entry before the call returns.
    virtual int32_t LibraryDirectory(UlkSession session, std::string_view library,
                                     const std::function<void(const UlkDirectoryItem&)>& visit) = 0;
    virtual int32_t LibraryEntryCopy(UlkSession session, std::string_view from, std::string_view to,
                                     std::string_view name, int32_t type) = 0;
    virtual int32_t LibraryEntryDelete(UlkSession session, std::string_view library, std::string_view name,
                                       int32_t type) = 0;
    // The source, which must fit in a buffer of the size given, as the interface fills one.
    virtual int32_t LibraryEntryExport(UlkSession session, std::string_view library, std::string_view name,
                                       int32_t type, std::string& source, std::size_t bufferSize) = 0;
    virtual int32_t LibraryEntryInformation(UlkSession session, std::string_view library, std::string_view name,
                                            int32_t type, UlkEntryInfo& info) = 0;
    // Each compile error reaches onError before the call returns; the call then gives kUlkCompileFailed.
    virtual int32_t CompileEntryImport(UlkSession session, std::string_view library, std::string_view name,
                                       int32_t type, std::string_view comment, std::string_view source,
                                       const std::function<void(const UlkCompileError&)>& onError) = 0;
};

// What a load gives: the entry points, or nothing and the name of the first that is missing, or nothing at all
// when the libraries themselves could not be loaded.
struct UlkLoaded {
    std::unique_ptr<UlkEntryPoints> entryPoints;
    std::string missingEntryPoint;
};

struct UlkPlatform {
    std::function<UlkLoaded()> load;
    // Shows an error of a compilation; without an error, that the entry could not be compiled or inserted.
    std::function<void(const UlkCompileError* error, const UlkEntry& entry)> showCompileError;
};

// Ends the session that an earlier platform opened.
void UlkInstallPlatform(UlkPlatform platform);

// Loads the interface and opens the session, unless one is open; false, reported, when it cannot. A failed load
// is tried again at the next call.
[[nodiscard]] bool UlkLoadInterface();
inline constexpr int32_t kUlkVersion40 = 40;
int32_t UlkGetVersion();  // kUlkVersion40 once loaded, else 0.
// Closes the session and unloads the interface; at the program's end.
void UlkEndSession();
[[nodiscard]] bool UlkOpenSession();
void UlkCloseSession();  // Keeps the interface loaded.

// The interface's text of the last failure, or the program's text of its code.
void UlkShowError();

// A new session whose libraries are these, with the application current.
[[nodiscard]] bool UlkSetLibraryList(std::span<const std::string> libraries, std::string_view application,
                                     std::string_view applicationLibrary);
[[nodiscard]] bool UlkSetSingleLibrary(std::string_view library, std::string_view application);

[[nodiscard]] bool UlkCreateLibrary(std::string_view library, std::string_view comment);
// Silent when the entry is not there; other failures are reported.
bool UlkEntryExists(std::string_view library, std::string_view name, int32_t kind);

// The names of the library's entries of the kinds of the mask (0 for all), in the library's order; every entry is
// remembered for `UlkFindListedEntry` until the next listing. Nothing, silently, when the library cannot be read.
std::vector<std::string> UlkListEntries(std::string_view library, int32_t kindMask);
// The template entries only, each as its name or, with comments, its name, a tab and its comment.
std::vector<std::string> UlkListTemplates(std::string_view library, int32_t kindMask, bool withComments);
// The kind of the first remembered entry of that name (in any case) and of a kind of the mask (0 for any); 0 when
// there is none.
int32_t UlkFindListedEntry(std::string_view name, int32_t kindMask);
// "_%" ... "%_".
bool UlkIsTemplateName(std::string_view name);

// Compiles the entry into the library. Compile errors are shown one by one; another failure is reported and then
// shown as the entry's failure.
[[nodiscard]] bool UlkImportEntry(std::string_view library, const UlkEntry& entry);
// Fills the entry's comment and text from the library. Reports a missing entry only when asked to.
[[nodiscard]] bool UlkExportEntry(std::string_view library, UlkEntry& entry, bool reportErrors);
// Makes the application in the library from the application "default" of the default library, or from the
// program's template when the default library has none of the name; the copied "default" never stays behind.
// Uses the message variables KFAPP, MODLNAME and KFDEFLIB.
[[nodiscard]] bool UlkCreateApplication(std::string_view defaultLibrary, std::string_view library,
                                        std::string_view application);
// The column names of a ViewPanel, from its source.
std::optional<std::vector<std::string>> UlkListViewPanelColumns(std::string_view library, std::string_view name);

// A tilde before every double quote, as the tool's string literals need; a run of tildes of the text that stands
// before a quote or at its end is doubled, so that the quote after it still ends the literal.
std::string UlkEscapeQuotes(std::string_view text);

}  // namespace qv
