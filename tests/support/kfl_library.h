// A library format of the tests' own (".kfl": a comment, then entries with name, type, comment and source) and the
// library-access entry points over it. Native tests keep the libraries in memory; the stand-in DLLs keep them in
// files. A query source that begins "KFSELECT(" must balance its parentheses, quoted or not, to compile.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/devtool/library.h"

namespace qv {

struct KflEntry {
    std::string name;
    int32_t type = 0;
    std::string comment;
    std::string source;
};

struct KflLibrary {
    std::string comment;
    std::vector<KflEntry> entries;
};

std::string KflWrite(const KflLibrary& library);
std::optional<KflLibrary> KflRead(std::string_view text);

// Where a "KFSELECT(" text fails to balance its parentheses; nothing for any other text.
std::optional<UlkCompileError> KflCheckQuery(std::string_view source);

class KflEntryPoints : public UlkEntryPoints {
public:
    UlkSession SessionOpen() override;
    void SessionClose(UlkSession session) override;
    std::string SessionGetError(UlkSession session) override;
    int32_t SessionSetLibraryList(UlkSession session, std::span<const std::string> libraries) override;
    int32_t SessionSetCurrentAppl(UlkSession session, std::string_view library, std::string_view application) override;
    int32_t LibraryCreate(UlkSession session, std::string_view library, std::string_view comment) override;
    int32_t LibraryDirectory(UlkSession session, std::string_view library,
                             const std::function<void(const UlkDirectoryItem&)>& visit) override;
    int32_t LibraryEntryCopy(UlkSession session, std::string_view from, std::string_view to, std::string_view name,
                             int32_t type) override;
    int32_t LibraryEntryDelete(UlkSession session, std::string_view library, std::string_view name,
                               int32_t type) override;
    int32_t LibraryEntryExport(UlkSession session, std::string_view library, std::string_view name, int32_t type,
                               std::string& source, std::size_t bufferSize) override;
    int32_t LibraryEntryInformation(UlkSession session, std::string_view library, std::string_view name, int32_t type,
                                    UlkEntryInfo& info) override;
    int32_t CompileEntryImport(UlkSession session, std::string_view library, std::string_view name, int32_t type,
                               std::string_view comment, std::string_view source,
                               const std::function<void(const UlkCompileError&)>& onError) override;

    // The next call of the operation of this name fails with the code, and the error text stays empty.
    std::map<std::string, int32_t, std::less<>> faults;
    std::vector<std::string> calls;  // "Operation name", in order.

protected:
    virtual std::optional<KflLibrary> Load(std::string_view path) = 0;  // Nothing when it cannot be read.
    virtual bool Save(std::string_view path, const KflLibrary& library) = 0;

private:
    // A failure that the test asked for, or 0.
    int32_t Fault(std::string_view operation, std::string_view name = {});
    int32_t Fail(int32_t result, std::string_view error);
    KflEntry* Find(KflLibrary& library, std::string_view name, int32_t type);

    std::set<uintptr_t> sessions_;
    uintptr_t nextSession_ = 1;
    std::string error_;
};

using KflFiles = std::map<std::string, KflLibrary, std::less<>>;

// The libraries of a native test, by path, which outlive the entry points that the program unloads.
class KflMemoryLibraries : public KflEntryPoints {
public:
    explicit KflMemoryLibraries(KflFiles& files) : files(files) {}
    KflFiles& files;

protected:
    std::optional<KflLibrary> Load(std::string_view path) override;
    bool Save(std::string_view path, const KflLibrary& library) override;
};

}  // namespace qv
