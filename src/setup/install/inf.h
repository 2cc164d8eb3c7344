// The setup information file, QVMOD.INF, which says what each part of the product installs. It is a settings-like
// text of sections, each listing files by their path from the setup's folder:
//
//     [Files]
//     QVMOD.EXE
//     def\*            every file of that folder
//     ?kestrelf.exa    copied when it is there
//
// A line "key = path" names an entry that the script asks for by key. Blank lines and lines that begin with ";" say
// nothing.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The section whose presence makes the setup that of the development tool's edition; it lists the edition's files.
inline constexpr std::string_view kStpEditionSection = "Kestrelforge";

struct StpInfEntry {
    std::string key;  // Empty for most.
    std::string path;
    bool optional = false;
    bool wholeFolder = false;  // The path is a folder.
    std::size_t line = 0;      // Its line in the file, from 1.
};

class StpInf {
public:
    StpInf() = default;
    explicit StpInf(std::string_view text);

    // Section names ignore case.
    bool HasSection(std::string_view section) const;
    const std::vector<StpInfEntry>& Entries(std::string_view section) const;
    std::optional<StpInfEntry> Entry(std::string_view section, std::string_view key) const;
    // The entry of the first line, in any section, whose path has a drive, begins with a backslash or has a step of
    // dots and blanks alone, such as ".." or "...": copied, it would land outside the folder that its section
    // installs into.
    std::optional<StpInfEntry> FirstPathOutside() const;
    // The entry of the first line whose path names a device, such as CON or LPT1.TXT, which no file can be.
    std::optional<StpInfEntry> FirstDevice() const;

private:
    std::map<std::string, std::vector<StpInfEntry>> sections_;  // By name in upper case.
};

// What keeps a text from being a setup information file, said to follow its name: one that is not 8-bit text, ends
// inside a line as a file cut short does, has no [Files] section, does not list the program there, or names a path
// outside setup's folders or a device. Nothing for a sound one. Lines may end in LF, CR LF or CR.
std::optional<std::string> StpCheckInf(std::string_view text);
// Nothing when the file cannot be read or is not sound; that has been reported. A byte-order mark of UTF-8 is
// passed over.
[[nodiscard]] std::optional<StpInf> FOpenInf(std::string_view path);

}  // namespace qv
