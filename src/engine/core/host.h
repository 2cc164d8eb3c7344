// What the engine needs from outside. Each interface has a Win32 and a test implementation; they are installed once,
// and only core's own functions (MsgError, IniReadAppBool, FilOpenStream ...) call them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/dates.h"
#include "engine/core/messages.h"
#include "engine/core/stream.h"

namespace qv {

enum class MsgKind { Question, Information, Error, Fatal };

struct MsgBox {
    MsgKind kind = MsgKind::Error;
    int32_t id = 0;  // Of the text that was expanded; 0 for a literal one.
    std::string text;
    std::string caption;
    MsgButtons buttons = MsgButtons::Ok;
    MsgDefault defaultButton = MsgDefault::First;
    bool beep = false;
};

class MessageHost {
public:
    virtual ~MessageHost() = default;
    virtual MsgAnswer Show(const MsgBox& box) = 0;
};

// The Messages window, or the progress dialog that has taken its place.
class LogHost {
public:
    virtual ~LogHost() = default;
    virtual bool Show() = 0;                          // Opens it unless it is open.
    virtual bool AddLine(std::string_view line) = 0;  // False when it is not open.
    virtual void Clear() = 0;
    virtual bool Close(bool keepText) = 0;
    // Lets the lines be seen during long work. False when the user has asked to stop.
    virtual bool Progress(std::size_t /*done*/, std::size_t /*total*/) { return true; }
};

// Settings files, by the rules of the system's profile functions: names ignore case, and a value comes back without
// its outer blanks and without one pair of enclosing quotes.
struct IniSetting {
    std::string section;
    std::string key;
    std::string value;
};

class SettingsHost {
public:
    virtual ~SettingsHost() = default;
    virtual std::optional<std::string> Read(std::string_view file, std::string_view section, std::string_view key) = 0;
    // No value deletes the key.
    virtual bool Write(std::string_view file, std::string_view section, std::string_view key,
                       std::optional<std::string_view> value) = 0;
    // The keys that the section holds, each once.
    virtual std::vector<std::string> Keys(std::string_view file, std::string_view section) = 0;
    // Many keys, in their order, as Write writes them one by one; with keepExisting, a key that is there already
    // keeps its value. A host whose writes are slow reads and writes the file once.
    virtual bool Merge(std::string_view file, std::span<const IniSetting> settings, bool keepExisting) {
        for (const IniSetting& setting : settings) {
            if (keepExisting && Read(file, setting.section, setting.key)) continue;
            if (!Write(file, setting.section, setting.key, setting.value)) return false;
        }
        return true;
    }
};

enum class FilKind { Missing, File, Directory };

struct FilEntry {
    std::string name;
    FilKind kind = FilKind::File;
};

// Which file or folder a path reaches, as the file system tells it: every name of one file gives the same.
struct FilIdentity {
    uint32_t volume = 0;
    uint64_t index = 0;

    friend bool operator==(const FilIdentity&, const FilIdentity&) = default;
};

// Paths have the Windows form in both implementations. Nothing here reports a failure to the user.
class FileHost {
public:
    virtual ~FileHost() = default;
    virtual std::unique_ptr<FilHandle> Open(const std::string& path, FilOpenMode mode) = 0;
    virtual FilKind KindOf(const std::string& path) = 0;
    virtual bool Delete(const std::string& path) = 0;
    virtual bool Replace(const std::string& source, const std::string& target) = 0;  // In one step.
    virtual bool MakeDirectory(const std::string& path) = 0;
    virtual bool DeleteDirectory(const std::string& path) = 0;
    virtual std::vector<FilEntry> List(const std::string& directory) = 0;  // Without "." and "..".
    virtual std::optional<std::string> FullPath(const std::string& path) = 0;
    // The full path as the file system finds it, short names long, so that every spelling of one file gives one text
    // to compare without case. Parts that are not there stay as given.
    virtual std::optional<std::string> ResolvedPath(const std::string& path) { return FullPath(path); }
    virtual bool ChangeDirectory(const std::string& path) = 0;
    virtual std::string TempDirectory() = 0;
    virtual std::string ProgramDirectory() = 0;
    // Nothing for a file that is not there, or for a host that cannot tell.
    virtual std::optional<FilStamp> StampOf(const std::string& /*path*/) { return std::nullopt; }
    virtual std::optional<FilIdentity> IdentityOf(const std::string& /*path*/) { return std::nullopt; }
    // The cause of the last failure of an open, a read, a write or a replace.
    virtual FilFailure LastFailure() { return FilFailure::Other; }
};

using CharMap = std::array<char, 256>;

struct CodePage {
    int32_t number = 0;  // The system's number of the ANSI code page, such as 1252; 0 where none is known.
    CharMap toOem{};
    CharMap toAnsi{};
    CharMap upper{};
    CharMap lower{};
};

class LocaleHost {
public:
    virtual ~LocaleHost() = default;
    virtual CodePage GetCodePage() = 0;
    // Negative, zero or positive, in the user's alphabetical order.
    virtual int Collate(std::string_view a, std::string_view b, bool ignoreCase) = 0;
    // Keys compare byte by byte as their texts collate when case is ignored.
    virtual std::string SortKey(std::string_view text) = 0;
    // Appends a key that compares with the others that it appends as SortKey's keys of their texts do, and is shorter;
    // false, leaving `keys` as it was, for a text that only SortKey keys.
    virtual bool AppendOrderKey(std::string_view /*text*/, std::string& /*keys*/) { return false; }
};

class SystemHost {
public:
    virtual ~SystemHost() = default;
    virtual DatTime Now() = 0;
    virtual std::optional<DatLocalTime> ToLocalTime(DatTime time) = 0;
    virtual uint32_t WindowsVersion() = 0;  // Packed as the system's GetVersion packs it.
};

// Without a message, log, settings or locale host the engine is silent, has default settings and knows only ASCII.
struct Host {
    MessageHost* messages = nullptr;
    LogHost* log = nullptr;
    SettingsHost* settings = nullptr;
    FileHost* files = nullptr;
    LocaleHost* locale = nullptr;
    SystemHost* system = nullptr;
};

const Host& SysHost();
// Both return what was installed before. The hosts must outlive their use.
Host SysInstallHost(const Host& host);
LogHost* SysInstallLog(LogHost* log);

// The installed locale's tables, fetched once.
const CodePage& SysCodePage();

}  // namespace qv
