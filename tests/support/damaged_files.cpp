/*
 * Makes damaged copies of a good model file by cutting or replacing whole lines. LineOf gives a
 * line as a pair of offsets, its start and the start of the next line, and Replaced and Line work
 * on such pairs, so whatever is put in must bring its own line end. DamagedCopies builds its cases
 * from these, while EndedAfter and Without take away whole sections. The sections named have to be
 * in the file.
 */
#include "support/damaged_files.h"

#include "engine/core/strings.h"

namespace qv {
namespace {

constexpr std::string_view kLineEnd = "\r\r\n";

// Where the line that starts so begins, and where the next one does.
std::pair<std::size_t, std::size_t> LineOf(std::string_view file, std::string_view start, std::size_t from = 0) {
    // The search takes in the line end before the line, so the first line of the file is never
    // found. With an empty start, it gives the line after the one that begins at from.
    const std::size_t begin = file.find(StrCat(kLineEnd, start), from) + kLineEnd.size();
    return {begin, file.find(kLineEnd, begin) + kLineEnd.size()};
}

std::string Replaced(std::string_view file, std::pair<std::size_t, std::size_t> line, std::string_view by) {
    return StrCat(file.substr(0, line.first), by, file.substr(line.second));
}

std::string Line(std::string_view file, std::pair<std::size_t, std::size_t> line) {
    return std::string(file.substr(line.first, line.second - line.first));
}

}  // namespace

std::vector<DamagedFile> DamagedCopies(std::string_view file, const std::vector<std::string_view>& sections) {
    std::vector<DamagedFile> copies;
    const auto add = [&](std::string_view section, std::string_view damage, std::string text) {
        copies.push_back({StrCat(section, ": ", damage), std::move(text)});
    };
    // Eight copies for each section and one for the whole file: two sections give 17.
    for (const std::string_view section : sections) {
        const auto begin = LineOf(file, StrCat("/BEGIN_TABLE ", section));
        const auto firstColumn = LineOf(file, "", begin.first);
        const auto secondColumn = LineOf(file, "", firstColumn.first);
        const auto data = LineOf(file, StrCat("/BEGIN_DATA ", section), begin.first);
        const auto firstValue = LineOf(file, "", data.first);
        const auto end = LineOf(file, StrCat("/END_TABLE ", section), begin.first);

        add(section, "end line lost", Replaced(file, end, ""));
        // Every line that ends in the name changes at once, so the section's start and end still
        // agree.
        add(section, "renamed", StrReplaceAll(file, StrCat(" ", section, kLineEnd), StrCat(" VXTZZZZ", kLineEnd)));
        add(section, "a number that is none", Replaced(file, firstValue, StrCat("94\xEB", kLineEnd)));
        add(section, "a value line doubled",
            Replaced(file, firstValue, Line(file, firstValue) + Line(file, firstValue)));
        add(section, "a value line lost", Replaced(file, firstValue, ""));
        add(section, "a column line lost", Replaced(file, secondColumn, ""));
        add(section, "a number column said to be text",
            Replaced(file, firstColumn, StrReplaceAll(Line(file, firstColumn), " N", " A")));
        add(section, "a huge line", Replaced(file, firstValue, StrCat(std::string(100'000, '7'), kLineEnd)));
    }
    add("", "a NUL in every other byte", [&] {
        std::string wide;
        // Doubles the length, as UTF-16 with the low byte first does to ASCII text.
        for (const char character : file) wide += {character, '\0'};
        return wide;
    }());
    return copies;
}

std::string EndedAfter(std::string_view file, std::string_view section) {
    const std::size_t end = LineOf(file, StrCat("/END_TABLE ", section)).second;
    // The extra length keeps the empty line after the section; substr stops at the end of a
    // shorter file.
    return std::string(file.substr(0, end + kLineEnd.size()));
}

std::string Without(std::string_view file, std::string_view section) {
    const std::size_t begin = LineOf(file, StrCat("/BEGIN_TABLE ", section)).first;
    const std::size_t end = LineOf(file, StrCat("/END_TABLE ", section), begin).second + kLineEnd.size();
    return StrCat(file.substr(0, begin), file.substr(end));
}

}  // namespace qv
