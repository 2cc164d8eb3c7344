#include "setup/install/inf.h"

#include "engine/core/files.h"
#include "engine/core/strings.h"

namespace qv {
namespace {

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

}  // namespace

StpInf::StpInf(std::string_view text) {
    std::vector<StpInfEntry>* section = nullptr;
    for (const std::string_view whole : StrSplit(text, "\r\n")) {
        const std::string_view line = StrTrim(whole);
        if (line.empty() || line.starts_with(';')) continue;
        if (line.starts_with('[') && line.ends_with(']')) {
            section = &sections_[StrToUpper(line.substr(1, line.size() - 2))];
        } else if (section) {
            section->push_back(ParseEntry(line));
        }
    }
}

bool StpInf::HasSection(std::string_view section) const {
    return sections_.contains(StrToUpper(section));
}

const std::vector<StpInfEntry>& StpInf::Entries(std::string_view section) const {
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

std::optional<StpInf> FOpenInf(std::string_view path) {
    const std::optional<std::string> text = FilLoadFile(path);
    if (!text) return std::nullopt;
    return StpInf(*text);
}

}  // namespace qv
