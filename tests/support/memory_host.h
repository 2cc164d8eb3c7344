// The engine's host for tests, fuzzers and benchmarks: scripted answers, recorded boxes and log, settings and files in
// memory, code pages 1252 and 437, and a clock that stands still. It does not need GoogleTest.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/host.h"

namespace qv {

class TestMessages : public MessageHost {
public:
    MsgAnswer Show(const MsgBox& box) override;

    std::vector<MsgBox> boxes;
    std::deque<MsgAnswer> answers;  // For the next questions. Without one, a question gets Cancel or No.
    int unanswered = 0;             // How often that happened.
};

class TestLog : public LogHost {
public:
    bool Show() override;
    bool AddLine(std::string_view line) override;
    void Clear() override { lines.clear(); }
    bool Close(bool keepText) override;
    bool Progress(std::size_t done, std::size_t total) override;

    std::vector<std::string> lines;
    bool open = false;
    std::optional<int> cancelAfter;  // The user cancels after this many progress reports.
};

class TestSettings : public SettingsHost {
public:
    std::optional<std::string> Read(std::string_view file, std::string_view section, std::string_view key) override;
    bool Write(std::string_view file, std::string_view section, std::string_view key,
               std::optional<std::string_view> value) override;
    std::vector<std::string> Keys(std::string_view file, std::string_view section) override;

private:
    std::map<std::string, std::string> values_;
};

enum class FileOperation { Open, Read, Write, Seek, Flush, Close, Delete, Replace, MakeDirectory };

// How another program holds a file: opened without sharing, so that it cannot be opened, or with its bytes locked, so
// that it opens but can be neither read nor written. Neither can be replaced or deleted.
enum class FileHold { Sharing, Lock };

// At first there are C:\WORK (current), C:\TEMP and C:\QV (the program's directory).
class TestFiles : public FileHost {
public:
    TestFiles();

    // Paths may be relative and ignore case. Put makes the directories it needs.
    void Put(std::string_view path, std::string_view contents);
    std::optional<std::string> Get(std::string_view path);
    void PutDirectory(std::string_view path);
    std::vector<std::string> Paths() const;  // Of all files.

    // Copies a file or a whole folder of the checkout, as in Import("data/def", "C:\\QV\\def").
    bool Import(std::string_view checkoutPath, std::string_view path);

    // Makes one operation fail: the next of that kind after `skip` have succeeded, or, with no kind, of any kind.
    void FailOnce(std::optional<FileOperation> operation, int skip = 0);
    bool FailurePending() const { return failure_.has_value(); }
    void CancelFailure() { failure_.reset(); }
    // Asked before every operation, with the full path; true makes it fail.
    std::function<bool(FileOperation, const std::string&)> failWhen;

    void Hold(std::string_view path, FileHold hold);
    void Release(std::string_view path);

    std::unique_ptr<FilHandle> Open(const std::string& path, FilOpenMode mode) override;
    FilKind KindOf(const std::string& path) override;
    bool Delete(const std::string& path) override;
    bool Replace(const std::string& source, const std::string& target) override;
    bool MakeDirectory(const std::string& path) override;
    bool DeleteDirectory(const std::string& path) override;
    std::vector<FilEntry> List(const std::string& directory) override;
    std::optional<std::string> FullPath(const std::string& path) override;
    bool ChangeDirectory(const std::string& path) override;
    std::string TempDirectory() override { return "C:\\TEMP"; }
    std::string ProgramDirectory() override { return "C:\\QV"; }
    // Of the contents: a write that changes them changes it.
    std::optional<FilStamp> StampOf(const std::string& path) override;
    FilFailure LastFailure() override { return lastFailure_; }

private:
    class OpenFile;
    struct Node {
        std::string path;
        std::shared_ptr<std::string> contents;  // Null for a directory.
    };
    struct Failure {
        std::optional<FileOperation> operation;
        int skip = 0;
    };

    bool Fails(FileOperation operation, const std::string& path);
    std::string Resolve(std::string_view path) const;
    Node* Find(std::string_view path);
    bool HasParent(std::string_view path);
    // Whether another program holds the file so; a failure that this causes is the file's being in use.
    bool IsHeld(const std::string& path, std::optional<FileHold> hold = std::nullopt);

    std::map<std::string, Node> nodes_;  // By full path in lower case, without a trailing backslash.
    std::string current_;
    std::optional<Failure> failure_;
    std::map<std::string, FileHold> holds_;  // By full path in lower case.
    FilFailure lastFailure_ = FilFailure::Other;
};

class TestLocale : public LocaleHost {
public:
    CodePage GetCodePage() override;
    int Collate(std::string_view a, std::string_view b, bool ignoreCase) override;
    std::string SortKey(std::string_view text) override;
};

class TestSystem : public SystemHost {
public:
    DatTime Now() override { return now; }
    std::optional<DatLocalTime> ToLocalTime(DatTime time) override;  // Local time is UTC.
    uint32_t WindowsVersion() override { return version; }

    DatTime now = 794585109;  // 7 March 1995, 14:05:09.
    uint32_t version = 0x23F00206;
};

// Installs itself for its lifetime, with the message variables, naming rules and date settings as at start-up.
class TestHost {
public:
    TestHost();
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    TestMessages messages;
    TestLog log;
    TestSettings settings;
    TestFiles files;
    TestLocale locale;
    TestSystem system;

private:
    Host previous_;
};

// A real file of the checkout, by its path from the root: "data/def/ODBC.DEF".
std::optional<std::string> ReadCheckoutFile(std::string_view checkoutPath);

}  // namespace qv
