// The damage that a model file suffers on its way, each applied to a good file, for the tests of both kinds of model:
// lines lost or doubled, sections renamed or missing, values and column lines changed, another encoding.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct DamagedFile {
    std::string damage;  // What was done, to name the case.
    std::string text;
};

// Each kind of damage, to each of the sections named. A section whose rows are named by later ones comes first.
std::vector<DamagedFile> DamagedCopies(std::string_view file, const std::vector<std::string_view>& sections);

// A file that ends after the section: it lacks the sections after it, whole.
std::string EndedAfter(std::string_view file, std::string_view section);
// Without the section, whole.
std::string Without(std::string_view file, std::string_view section);

}  // namespace qv
