#include "engine/devtool/library.h"

#include <algorithm>

#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "engine/devtool/texts.h"

namespace qv {
namespace {

constexpr int32_t kUlkTypes = 8;
constexpr std::size_t kSourceSlack = 256;  // The interface's buffers hold the source and this much more.
constexpr std::string_view kDefaultApplication = "default";

struct ListedEntry {
    BoundedText<43> name;
    int32_t kind = 0;
};

// The program's one binding: loaded entry points and an open session go together, except after a failed
// `UlkSetLibraryList`, which leaves the entry points loaded and no session.
struct UlkInterface {
    UlkPlatform platform;
    std::unique_ptr<UlkEntryPoints> entryPoints;
    UlkSession session = UlkSession::None;
    int32_t version = 0;
    int32_t lastResult = kUlkOk;
    std::vector<ListedEntry> listed;
};

UlkInterface& Binding() {
    static UlkInterface binding;
    return binding;
}

bool IsOpen() {
    return Binding().session != UlkSession::None;
}

UlkEntryPoints& Points() {
    return *Binding().entryPoints;
}

// Keeps the result for the error report.
int32_t Keep(int32_t result) {
    Binding().lastResult = result;
    return result;
}

// A call that reports its own failure.
bool Reported(int32_t result) {
    if (Keep(result) == kUlkOk) return true;
    UlkShowError();
    return false;
}

std::string_view KindName(int32_t kind) {
    switch (kind) {
        case kUlkApplication: return "Application";
        case kUlkMenu: return "Menu";
        case kUlkWindow: return "Window";
        case kUlkViewPanel: return "ViewPanel";
        default: return "Object";
    }
}

void ShowCompileError(const UlkCompileError* error, const UlkEntry& entry) {
    if (Binding().platform.showCompileError) Binding().platform.showCompileError(error, entry);
}

void ListDirectory(std::string_view library, const std::function<void(const UlkDirectoryItem&)>& visit) {
    if (IsOpen()) Keep(Points().LibraryDirectory(Binding().session, library, visit));
}

// Where the application's source comes from: the default library, or the template when it has no such entry.
std::optional<UlkEntry> ApplicationSource(std::string_view defaultLibrary, std::string_view application) {
    UlkEntryInfo info;
    const int32_t found = Keep(Points().LibraryEntryInformation(Binding().session, defaultLibrary, application,
                                                                UlkKindToType(kUlkApplication), info));
    UlkEntry entry{.name = application, .kind = kUlkApplication};
    if (found == kUlkOk) {
        entry.comment = info.comment;
        std::string source;
        const std::size_t size = static_cast<std::size_t>(std::max(info.sourceSize, 0)) + kSourceSlack;
        if (!Reported(Points().LibraryEntryExport(Binding().session, defaultLibrary, application,
                                                  UlkKindToType(kUlkApplication), source, size))) {
            return std::nullopt;
        }
        entry.text = std::move(source);
        return entry;
    }
    if (found != kUlkNotFound) {
        UlkShowError();
        return std::nullopt;
    }
    entry.comment = ResLoadExpandedString(text::kKfApplicationComment);
    entry.text = ResLoadExpandedString(text::kKfApplicationTemplate);
    return entry;
}

}  // namespace

int32_t UlkKindToType(int32_t kind) {
    for (int32_t type = 0; type < kUlkTypes; ++type) {
        if (kind == (1 << type)) return type;
    }
    return kind;
}

int32_t UlkTypeToKind(int32_t type) {
    return type >= 0 && type < kUlkTypes ? 1 << type : 0;
}

void UlkInstallPlatform(UlkPlatform platform) {
    UlkEndSession();
    Binding().platform = std::move(platform);
}

bool UlkLoadInterface() {
    UlkInterface& binding = Binding();
    if (IsOpen()) return true;
    binding.entryPoints.reset();
    binding.version = 0;
    UlkLoaded loaded = binding.platform.load ? binding.platform.load() : UlkLoaded{};
    if (!loaded.entryPoints) {
        if (loaded.missingEntryPoint.empty()) {
            MsgError(text::kUlkCannotLoad);
        } else {
            VarSet("KFPROCNAME", loaded.missingEntryPoint);
            MsgError(text::kUlkNoFunction);
        }
        return false;
    }
    binding.entryPoints = std::move(loaded.entryPoints);
    binding.version = kUlkVersion40;
    binding.session = Points().SessionOpen();
    return IsOpen();
}

int32_t UlkGetVersion() {
    return Binding().version;
}

void UlkEndSession() {
    UlkInterface& binding = Binding();
    if (IsOpen()) Points().SessionClose(binding.session);
    binding.session = UlkSession::None;
    binding.entryPoints.reset();
    binding.version = 0;
}

bool UlkOpenSession() {
    UlkInterface& binding = Binding();
    if (!IsOpen() && binding.entryPoints) binding.session = Points().SessionOpen();
    return IsOpen();
}

void UlkCloseSession() {
    if (IsOpen()) Points().SessionClose(Binding().session);
    Binding().session = UlkSession::None;
}

void UlkShowError() {
    UlkInterface& binding = Binding();
    std::string error = IsOpen() ? Points().SessionGetError(binding.session) : std::string();
    if (error.empty()) {
        const int32_t code = -binding.lastResult;
        const std::size_t index = static_cast<std::size_t>(code - 1);
        error = code >= 1 && index < std::size(text::kUlkFailures) ? std::string(text::kUlkFailures[index].wording)
                                                                   : StrCat("Error ", StrFromLong(binding.lastResult));
    }
    VarSet("ULKERROR", error);
    MsgError(text::kUlkError);
}

bool UlkSetLibraryList(std::span<const std::string> libraries, std::string_view application,
                       std::string_view applicationLibrary) {
    UlkInterface& binding = Binding();
    if (!binding.entryPoints) return false;
    UlkCloseSession();
    if (!UlkOpenSession()) return false;
    return Reported(Points().SessionSetLibraryList(binding.session, libraries)) &&
           Reported(Points().SessionSetCurrentAppl(binding.session, applicationLibrary, application));
}

bool UlkSetSingleLibrary(std::string_view library, std::string_view application) {
    const std::string libraries[] = {std::string(library)};
    return UlkSetLibraryList(libraries, application, library);
}

bool UlkCreateLibrary(std::string_view library, std::string_view comment) {
    return IsOpen() && Reported(Points().LibraryCreate(Binding().session, library, comment));
}

bool UlkEntryExists(std::string_view library, std::string_view name, int32_t kind) {
    if (!IsOpen()) return false;
    UlkEntryInfo info;
    const int32_t result =
        Keep(Points().LibraryEntryInformation(Binding().session, library, name, UlkKindToType(kind), info));
    if (result == kUlkOk) return true;
    if (result != kUlkNotFound) UlkShowError();
    return false;
}

std::vector<std::string> UlkListEntries(std::string_view library, int32_t kindMask) {
    std::vector<std::string> names;
    std::vector<ListedEntry>& listed = Binding().listed;
    listed.clear();
    ListDirectory(library, [&](const UlkDirectoryItem& item) {
        const int32_t kind = UlkTypeToKind(item.type);
        listed.push_back({item.name, kind});
        if (kindMask == 0 || (kindMask & kind) != 0) names.emplace_back(item.name);
    });
    return names;
}

std::vector<std::string> UlkListTemplates(std::string_view library, int32_t kindMask, bool withComments) {
    std::vector<std::string> lines;
    ListDirectory(library, [&](const UlkDirectoryItem& item) {
        if (!UlkIsTemplateName(item.name)) return;
        if (kindMask != 0 && (kindMask & UlkTypeToKind(item.type)) == 0) return;
        lines.push_back(withComments ? StrCat(item.name, "\t", item.comment) : std::string(item.name));
    });
    return lines;
}

int32_t UlkFindListedEntry(std::string_view name, int32_t kindMask) {
    for (const ListedEntry& entry : Binding().listed) {
        if (StrEqualNoCase(entry.name, name) && (kindMask == 0 || (kindMask & entry.kind) != 0)) return entry.kind;
    }
    return 0;
}

bool UlkIsTemplateName(std::string_view name) {
    return name.size() >= 4 && name.starts_with("_%") && name.ends_with("%_");
}

bool UlkImportEntry(std::string_view library, const UlkEntry& entry) {
    if (!IsOpen()) return false;
    const std::string_view source = entry.text ? std::string_view(*entry.text) : std::string_view();
    const int32_t result = Keep(
        Points().CompileEntryImport(Binding().session, library, entry.name, UlkKindToType(entry.kind), entry.comment,
                                    source, [&](const UlkCompileError& error) { ShowCompileError(&error, entry); }));
    if (result == kUlkOk) return true;
    if (result == kUlkCompileFailed) return false;
    UlkShowError();
    VarSet("EntryType", KindName(entry.kind));
    VarSet("EntryName", entry.name);
    ShowCompileError(nullptr, entry);
    return false;
}

bool UlkExportEntry(std::string_view library, UlkEntry& entry, bool reportErrors) {
    if (!IsOpen()) return false;
    const int32_t type = UlkKindToType(entry.kind);
    UlkEntryInfo info;
    if (Keep(Points().LibraryEntryInformation(Binding().session, library, entry.name, type, info)) != kUlkOk) {
        if (reportErrors) UlkShowError();
        return false;
    }
    entry.comment = info.comment;
    std::string source;
    const std::size_t size = static_cast<std::size_t>(std::max(info.sourceSize, 0)) + kSourceSlack;
    if (!Reported(Points().LibraryEntryExport(Binding().session, library, entry.name, type, source, size))) {
        entry.text.reset();
        return false;
    }
    entry.text = std::move(source);
    return true;
}

bool UlkCreateApplication(std::string_view defaultLibrary, std::string_view library, std::string_view application) {
    if (!IsOpen()) return false;
    const int32_t applicationType = UlkKindToType(kUlkApplication);
    const int32_t copied = Keep(
        Points().LibraryEntryCopy(Binding().session, defaultLibrary, library, kDefaultApplication, applicationType));
    if (copied != kUlkOk) {
        if (copied == kUlkBadLibrary || copied == kUlkIoError) {
            MsgError(text::kUlkNoDefaultLibrary);
        } else if (copied == kUlkNotFound) {
            MsgError(text::kUlkNoDefaultApplication);
        } else {
            UlkShowError();
        }
        return false;
    }
    // From here on the copy of "default" is in the user's library, and it goes again however this ends.
    const std::optional<UlkEntry> entry = ApplicationSource(defaultLibrary, application);
    const bool imported = entry && UlkSetSingleLibrary(library, kDefaultApplication) && UlkImportEntry(library, *entry);
    if (!UlkOpenSession()) return false;
    return Reported(Points().LibraryEntryDelete(Binding().session, library, kDefaultApplication, applicationType)) &&
           imported;
}

std::optional<std::vector<std::string>> UlkListViewPanelColumns(std::string_view library, std::string_view name) {
    if (!IsOpen()) return std::nullopt;
    const int32_t type = UlkKindToType(kUlkViewPanel);
    UlkEntryInfo info;
    const int32_t found = Keep(Points().LibraryEntryInformation(Binding().session, library, name, type, info));
    if (found != kUlkOk) {
        if (found == kUlkNotFound) UlkShowError();
        return std::nullopt;
    }
    std::string source;
    const std::size_t size = static_cast<std::size_t>(std::max(info.sourceSize, 0)) + kSourceSlack;
    if (!Reported(Points().LibraryEntryExport(Binding().session, library, name, type, source, size))) {
        return std::nullopt;
    }
    std::vector<std::string> columns;
    constexpr std::string_view kTable = "table(column=(";
    std::size_t at = source.find(kTable);
    if (at == std::string::npos) return columns;
    // The table's own parenthesis would otherwise read as the first column's.
    source[at + 5] = ' ';
    while ((at = source.find(" column=(", at)) != std::string::npos &&
           (at = source.find(" name=", at)) != std::string::npos) {
        at += 6;
        const std::size_t end = std::min(source.find(' ', at), source.size());
        columns.push_back(source.substr(at, end - at));
        at = end;
    }
    return columns;
}

std::string UlkEscapeQuotes(std::string_view text) {
    // A quote after a tilde is the text's own, so the tildes of the text that stand before a quote, or before the
    // closing quote that the caller adds, are doubled: the quote is the text's own only after an odd run.
    std::string escaped;
    escaped.reserve(text.size());
    std::size_t tildes = 0;
    for (const char character : text) {
        if (character == '"') escaped.append(tildes + 1, '~');
        tildes = character == '~' ? tildes + 1 : 0;
        escaped += character;
    }
    escaped.append(tildes, '~');
    return escaped;
}

}  // namespace qv
