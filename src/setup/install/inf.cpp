/*
 * Parses the setup information text into sections of entries and decides whether the text is fit
 * to install from. FOpenInf loads the file, drops the mark, has StpCheckInf judge the text and
 * then parses it again for the caller. The parser itself refuses nothing, so an StpInf built
 * straight from a text may hold paths that the check would reject.
 */
#include "setup/install/inf.h"

#include <algorithm>

#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/strings.h"

namespace qv {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kProgramFile = "QVMOD.EXE";

// The marks are peeled off in a fixed order: key, then "?", then "\*". "lib = ?def\*" gives the
// key "lib", an optional whole folder and the path "def". The first "=" ends the key, so a path
// that itself contains one can be given only behind a key. The caller sets the line number.
StpInfEntry ParseEntry(std::string_view line) {
    StpInfEntry entry;
    if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
        entry.key = std::string(StrTrim(line.substr(0, equals)));
        line = StrTrim(line.substr(equals + 1));
    }
    if (line.starts_with('?')) {
        entry.optional = true;
        line = StrTrim(line.substr(1));
    }
    if (line.ends_with("\\*")) {
        entry.wholeFolder = true;
        line.remove_suffix(2);
    }
    entry.path = line;
    return entry;
}

// A step of dots and blanks alone: the system drops a step's trailing dots and blanks, so that "..." and ". ." climb
// as ".." does.
bool IsDotStep(std::string_view step) {
    // At least one dot is required, so a step of blanks alone does not count. "a.." is not one
    // either, as it holds another character.
    return !step.empty() && step.find_first_not_of(". ") == std::string_view::npos && step.find('.') != step.npos;
}

// Either separator counts, as the system takes both.
bool LeavesItsFolder(std::string_view path) {
    // The colon test needs no backslash after it, so "C:QVMOD.EXE", which is relative to the
    // drive's current directory, is caught too.
    if (path.starts_with('\\') || path.starts_with('/') || (path.size() >= 2 && path[1] == ':')) return true;
    return std::ranges::any_of(StrSplit(path, "\\/"), IsDotStep);
}

// CON, NUL, COM1 and the like name a device in every folder, whatever extension follows them.
bool NamesADevice(std::string_view path) {
    static constexpr std::string_view kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    return std::ranges::any_of(StrSplit(path, "\\/"), [](std::string_view step) {
        // The name is cut at its first dot and then loses its trailing blanks: "nul .txt" becomes
        // "NUL " and then "NUL". COM10 is no match, since a numbered device has exactly four
        // characters.
        std::string name = StrToUpper(step.substr(0, step.find('.')));
        while (!name.empty() && name.back() == ' ') name.pop_back();
        const bool numbered = name.size() == 4 && (name.starts_with("COM") || name.starts_with("LPT")) &&
                              name[3] >= '1' && name[3] <= '9';
        return numbered || std::ranges::find(kDevices, name) != std::end(kDevices);
    });
}

// The first entry, in the order of the file, for which `unfit` holds.
template <typename Unfit>
std::optional<StpInfEntry> FirstEntry(const std::map<std::string, std::vector<StpInfEntry>>& sections, Unfit unfit) {
    std::optional<StpInfEntry> first;
    for (const auto& [name, entries] : sections) {
        for (const StpInfEntry& entry : entries) {
            if (!unfit(entry.path) || (first && first->line < entry.line)) continue;
            first = entry;
        }
    }
    return first;
}

bool IsLineEnd(char c) {
    // Character 26 counts as well, so a text that closes with it is not taken for one cut short.
    return c == '\r' || c == '\n' || c == 26;
}

}  // namespace

StpInf::StpInf(std::string_view text) {
    // Entries before the first section header are dropped, as there is nowhere to put them. The
    // pointer stays good while sections are added, because a std::map does not move its elements.
    std::vector<StpInfEntry>* section = nullptr;
    std::size_t number = 0;
    while (const std::optional<std::string_view> whole = TxtIterNextLine(text)) {
        // Counted before blank lines and remarks are skipped, so that messages give the line as an
        // editor shows it.
        ++number;
        const std::string_view line = StrTrim(*whole);
        if (line.empty() || line.starts_with(';')) continue;
        if (line.starts_with('[') && line.ends_with(']')) {
            // The header alone creates the section, so an empty one is still found by HasSection.
            // A repeated header goes on with the same list.
            section = &sections_[StrToUpper(line.substr(1, line.size() - 2))];
        } else if (section) {
            section->push_back(ParseEntry(line));
            section->back().line = number;
        }
    }
}

std::optional<StpInfEntry> StpInf::FirstPathOutside() const {
    return FirstEntry(sections_, LeavesItsFolder);
}

std::optional<StpInfEntry> StpInf::FirstDevice() const {
    return FirstEntry(sections_, NamesADevice);
}

bool StpInf::HasSection(std::string_view section) const {
    return sections_.contains(StrToUpper(section));
}

const std::vector<StpInfEntry>& StpInf::Entries(std::string_view section) const {
    // Shared by all lookups that fail, so that the returned reference never points to a temporary.
    static const std::vector<StpInfEntry> none;
    const auto found = sections_.find(StrToUpper(section));
    return found == sections_.end() ? none : found->second;
}

std::optional<StpInfEntry> StpInf::Entry(std::string_view section, std::string_view key) const {
    for (const StpInfEntry& entry : Entries(section)) {
        if (StrEqualNoCase(entry.key, key)) return entry;
    }
    return std::nullopt;
}

std::optional<std::string> StpCheckInf(std::string_view text) {
    // A zero byte gives away UTF-16 that has no mark, since plain letters carry one there.
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") || text.find('\0') != std::string_view::npos) {
        return "is not a text of 8-bit characters (it may be saved as Unicode)";
    }
    if (!text.empty() && !IsLineEnd(text.back())) {
        std::size_t lines = 0;
        // Walks a copy of the view, as TxtIterNextLine uses up what it is given. "a\nb" counts 2,
        // the line that was left unfinished.
        for (std::string_view rest = text; TxtIterNextLine(rest);) ++lines;
        return StrCat("ends inside line ", std::to_string(lines), ", so it may have been cut short");
    }
    const StpInf inf(text);
    if (!inf.HasSection("Files")) return "has no [Files] section";
    const std::vector<StpInfEntry>& files = inf.Entries("Files");
    // The program must be listed plainly: marked "?" or put below a folder, it does not satisfy
    // this.
    if (std::ranges::none_of(files, [](const StpInfEntry& entry) {
            return !entry.wholeFolder && !entry.optional && StrEqualNoCase(entry.path, kProgramFile);
        })) {
        return StrCat("lists no ", kProgramFile, " in its [Files] section");
    }
    if (const std::optional<StpInfEntry> outside = inf.FirstPathOutside()) {
        return StrCat("names ", outside->path, " at line ", std::to_string(outside->line),
                      ", a path that leads out of setup's folders (a drive, a leading \\, or a step of dots)");
    }
    if (const std::optional<StpInfEntry> device = inf.FirstDevice()) {
        return StrCat("names ", device->path, " at line ", std::to_string(device->line),
                      ", a path that names a device (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9)");
    }
    return std::nullopt;
}

std::optional<StpInf> FOpenInf(std::string_view path) {
    std::optional<std::string> text = FilLoadFile(path);
    if (!text) return std::nullopt;
    // Left in place, the mark would stand before the first line's "[", and that header would not
    // be recognised.
    if (text->starts_with(kUtf8Mark)) text->erase(0, kUtf8Mark.size());
    if (const std::optional<std::string> fault = StpCheckInf(*text)) {
        MsgErrorText(
            StrCat("The setup information file ", path, " ", *fault, ", so setup cannot tell what to install."));
        return std::nullopt;
    }
    return StpInf(*text);
}

}  // namespace qv
