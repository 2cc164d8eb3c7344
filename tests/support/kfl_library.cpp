/*
 * Keeps libraries of named, typed source entries behind session and library calls that can be told
 * to fail. Apart from SessionClose and SessionGetError, an entry point first passes through Fault,
 * which logs the call and may return a planned result. The library calls then load a whole
 * library, look up or change an entry in that copy, and save the whole library back if it changed.
 * Load and Save are the way to the storage, here a map in memory, while KflWrite and KflRead turn
 * a library into text and back.
 */
#include "support/kfl_library.h"

#include <algorithm>
#include <charconv>

namespace qv {
namespace {

// The line break belongs to the mark, so the first field's size starts right after it.
constexpr std::string_view kMagic = "KFL1\n";
constexpr int32_t kInvalidParameters = -1;
constexpr int32_t kNotInList = -6;
constexpr int32_t kObjectExists = -8;
constexpr int32_t kInvalidName = -9;

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// "<size>\n<bytes>", so that any text survives.
void WriteField(std::string& out, std::string_view field) {
    out += std::to_string(field.size());
    out += '\n';
    out += field;
}

// Takes one field off the front of rest. On failure rest stays as it was, which KflRead relies on.
// For "5\nhello" the break is at 1, the size is 5 and 7 - 1 - 1 = 5 bytes remain, so the field
// fits exactly.
std::optional<std::string> ReadField(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    std::size_t size = 0;
    const auto [stop, error] = std::from_chars(rest.data(), rest.data() + end, size);
    // The number must fill the line up to its break, so "5x" is refused. The size is compared with
    // what remains instead of being added to the position, so a huge size can't overflow.
    if (error != std::errc() || stop != rest.data() + end || size > rest.size() - end - 1) return std::nullopt;
    std::string field(rest.substr(end + 1, size));
    rest.remove_prefix(end + 1 + size);
    return field;
}

}  // namespace

// The field order, library comment first and then name, type, comment and source of each entry,
// must match what KflRead expects. There is no entry count: the end of the text ends the list.
std::string KflWrite(const KflLibrary& library) {
    std::string out(kMagic);
    WriteField(out, library.comment);
    for (const KflEntry& entry : library.entries) {
        WriteField(out, entry.name);
        WriteField(out, std::to_string(entry.type));
        WriteField(out, entry.comment);
        WriteField(out, entry.source);
    }
    return out;
}

std::optional<KflLibrary> KflRead(std::string_view text) {
    if (!text.starts_with(kMagic)) return std::nullopt;
    text.remove_prefix(kMagic.size());
    KflLibrary library;
    std::optional<std::string> comment = ReadField(text);
    if (!comment) return std::nullopt;
    library.comment = std::move(*comment);
    while (!text.empty()) {
        std::optional<std::string> fields[4];
        for (auto& field : fields) field = ReadField(text);
        // Checking the last field is enough: a failed read consumes nothing, so the reads after it
        // fail at the same place. A text cut off inside an entry is therefore refused as a whole.
        if (!fields[3]) return std::nullopt;
        int32_t type = 0;
        std::from_chars(fields[1]->data(), fields[1]->data() + fields[1]->size(), type);
        library.entries.push_back({std::move(*fields[0]), type, std::move(*fields[2]), std::move(*fields[3])});
    }
    return library;
}

std::optional<UlkCompileError> KflCheckQuery(std::string_view source) {
    if (!source.starts_with("KFSELECT(")) return std::nullopt;
    std::vector<std::pair<int32_t, int32_t>> open;  // Line and column of each open parenthesis.
    int32_t line = 1;
    int32_t column = 0;
    for (std::size_t i = 0; i < source.size(); ++i, ++column) {
        const char c = source[i];
        if (c == '\n') {
            ++line;
            // The loop's increment brings this to 0 for the first character of the next line.
            column = -1;
        } else if (c == '(') {
            open.emplace_back(line, column);
        } else if (c == ')') {
            if (open.empty()) return UlkCompileError{"Unbalanced parentheses: ')' without '('", column, line};
            open.pop_back();
        }
    }
    if (open.empty()) return std::nullopt;
    // The innermost parenthesis still open is reported: "KFSELECT((a" gives column 9, not 8. The
    // pair holds the line first, while the error takes the column first.
    return UlkCompileError{"Unbalanced parentheses: '(' is not closed", open.back().second, open.back().first};
}

// Logs the call as "operation" or "operation name", even if it is about to fail. A planned fault
// works once: it is erased as it is returned, so a repeated call goes through. Callers test the
// result with a bare if, so zero means carry on.
int32_t KflEntryPoints::Fault(std::string_view operation, std::string_view name) {
    calls.push_back(name.empty() ? std::string(operation) : std::string(operation) + " " + std::string(name));
    const auto found = faults.find(operation);
    if (found == faults.end()) return kUlkOk;
    const int32_t result = found->second;
    faults.erase(found);
    // A planned fault has no text of its own, and an earlier message must not appear to belong to
    // it.
    error_.clear();
    return result;
}

int32_t KflEntryPoints::Fail(int32_t result, std::string_view error) {
    error_ = error;
    return result;
}

// Name and type must both match, the name regardless of case, so entries of different types may
// share a name. The pointer leads into library.entries and is invalid once that vector grows or
// loses entries.
KflEntry* KflEntryPoints::Find(KflLibrary& library, std::string_view name, int32_t type) {
    const auto found = std::ranges::find_if(
        library.entries, [&](const KflEntry& entry) { return entry.type == type && SameName(entry.name, name); });
    return found == library.entries.end() ? nullptr : &*found;
}

UlkSession KflEntryPoints::SessionOpen() {
    if (Fault("SessionOpen") != kUlkOk) return UlkSession::None;
    sessions_.insert(nextSession_);
    // Numbers only go up, so a closed session's handle isn't given out again.
    return static_cast<UlkSession>(nextSession_++);
}

// Logged directly instead of through Fault, so no failure can be planned for closing. An unknown
// handle is ignored.
void KflEntryPoints::SessionClose(UlkSession session) {
    calls.emplace_back("SessionClose");
    sessions_.erase(static_cast<uintptr_t>(session));
}

std::string KflEntryPoints::SessionGetError(UlkSession) {
    return error_;
}

int32_t KflEntryPoints::SessionSetLibraryList(UlkSession session, std::span<const std::string> libraries) {
    if (const int32_t fault = Fault("SessionSetLibraryList")) return fault;
    if (!sessions_.contains(static_cast<uintptr_t>(session)) || libraries.empty()) return kInvalidParameters;
    for (const std::string& library : libraries) {
        // Loading only proves that the library can be read; the list itself isn't kept. The first
        // unreadable library ends the check and is named in the error text.
        if (!Load(library)) return Fail(kUlkBadLibrary, "The library " + library + " cannot be read.");
    }
    return kUlkOk;
}

int32_t KflEntryPoints::SessionSetCurrentAppl(UlkSession session, std::string_view library, std::string_view) {
    if (const int32_t fault = Fault("SessionSetCurrentAppl")) return fault;
    if (!sessions_.contains(static_cast<uintptr_t>(session))) return kInvalidParameters;
    return Load(library) ? kUlkOk : kNotInList;
}

int32_t KflEntryPoints::LibraryCreate(UlkSession, std::string_view library, std::string_view comment) {
    if (const int32_t fault = Fault("LibraryCreate")) return fault;
    if (Load(library)) return Fail(kObjectExists, "The library exists already.");
    return Save(library, KflLibrary{std::string(comment), {}}) ? kUlkOk : kUlkIoError;
}

int32_t KflEntryPoints::LibraryDirectory(UlkSession, std::string_view library,
                                         const std::function<void(const UlkDirectoryItem&)>& visit) {
    if (const int32_t fault = Fault("LibraryDirectory")) return fault;
    const std::optional<KflLibrary> read = Load(library);
    if (!read) return kUlkBadLibrary;
    for (const KflEntry& entry : read->entries) visit({entry.name, entry.type, entry.comment});
    return kUlkOk;
}

int32_t KflEntryPoints::LibraryEntryCopy(UlkSession, std::string_view from, std::string_view to, std::string_view name,
                                         int32_t type) {
    if (const int32_t fault = Fault("LibraryEntryCopy", name)) return fault;
    std::optional<KflLibrary> source = Load(from);
    // Source and target are separate copies, so adding to the target leaves the entry pointer into
    // the source valid.
    std::optional<KflLibrary> target = Load(to);
    if (!source || !target) return kUlkBadLibrary;
    const KflEntry* entry = Find(*source, name, type);
    if (!entry) return kUlkNotFound;
    if (KflEntry* old = Find(*target, name, type)) {
        *old = *entry;
    } else {
        target->entries.push_back(*entry);
    }
    return Save(to, *target) ? kUlkOk : kUlkIoError;
}

int32_t KflEntryPoints::LibraryEntryDelete(UlkSession, std::string_view library, std::string_view name, int32_t type) {
    if (const int32_t fault = Fault("LibraryEntryDelete", name)) return fault;
    std::optional<KflLibrary> read = Load(library);
    if (!read) return kUlkBadLibrary;
    const KflEntry* entry = Find(*read, name, type);
    if (!entry) return kUlkNotFound;
    // The pointer's distance from the start of the vector gives the index to erase.
    read->entries.erase(read->entries.begin() + (entry - read->entries.data()));
    return Save(library, *read) ? kUlkOk : kUlkIoError;
}

int32_t KflEntryPoints::LibraryEntryExport(UlkSession, std::string_view library, std::string_view name, int32_t type,
                                           std::string& source, std::size_t bufferSize) {
    if (const int32_t fault = Fault("LibraryEntryExport", name)) return fault;
    std::optional<KflLibrary> read = Load(library);
    if (!read) return kUlkBadLibrary;
    const KflEntry* entry = Find(*read, name, type);
    if (!entry) return kUlkNotFound;
    // One byte beyond the source must be free: 10 bytes need a bufferSize of at least 11. When it
    // is too small, the caller's string is left untouched.
    if (entry->source.size() >= bufferSize) return kUlkBufferTooSmall;
    source = entry->source;
    return kUlkOk;
}

int32_t KflEntryPoints::LibraryEntryInformation(UlkSession, std::string_view library, std::string_view name,
                                                int32_t type, UlkEntryInfo& info) {
    if (const int32_t fault = Fault("LibraryEntryInformation", name)) return fault;
    std::optional<KflLibrary> read = Load(library);
    if (!read) return kUlkBadLibrary;
    const KflEntry* entry = Find(*read, name, type);
    if (!entry) return kUlkNotFound;
    info.comment = entry->comment;
    // The size is in bytes without a terminator, so LibraryEntryExport needs a buffer at least one
    // larger.
    info.sourceSize = static_cast<int32_t>(entry->source.size());
    return kUlkOk;
}

int32_t KflEntryPoints::CompileEntryImport(UlkSession, std::string_view library, std::string_view name, int32_t type,
                                           std::string_view comment, std::string_view source,
                                           const std::function<void(const UlkCompileError&)>& onError) {
    if (const int32_t fault = Fault("CompileEntryImport", name)) return fault;
    // Names of 1 to 40 bytes are accepted.
    if (name.empty() || name.size() > 40) return kInvalidName;
    std::optional<KflLibrary> read = Load(library);
    if (!read) return kUlkBadLibrary;
    // The check comes before any change, so a source that fails leaves the stored entry as it was.
    if (const std::optional<UlkCompileError> error = KflCheckQuery(source)) {
        onError(*error);
        return kUlkCompileFailed;
    }
    KflEntry entry{std::string(name), type, std::string(comment), std::string(source)};
    // An entry of the same name and type is replaced whole, including its comment and the spelling
    // of its name.
    if (KflEntry* old = Find(*read, name, type)) {
        *old = std::move(entry);
    } else {
        read->entries.push_back(std::move(entry));
    }
    return Save(library, *read) ? kUlkOk : kUlkIoError;
}

std::optional<KflLibrary> KflMemoryLibraries::Load(std::string_view path) {
    const auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    // Returns a copy, so changes reach the map only through Save.
    return found->second;
}

bool KflMemoryLibraries::Save(std::string_view path, const KflLibrary& library) {
    files.insert_or_assign(std::string(path), library);
    return true;
}

}  // namespace qv
