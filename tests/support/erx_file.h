// ERX files for tests, written from the importers' own section layouts: every section is there with its columns, and
// holds the rows given to it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/import/schemas.h"

namespace qv {

class ErxFile {
public:
    // Each row is one line as the file holds it: "1,5,\"ET_IE\",\"Customer\",0,0".
    ErxFile& Rows(const ErxSectionDef& section, std::vector<std::string> rows);
    ErxFile& Text(int32_t id, std::string_view text);       // A row of ERW_TEXT.
    ErxFile& Option(std::string_view name, int32_t value);  // A row of DIAGRAM_OPTION.
    ErxFile& Drop(const ErxSectionDef& section);
    std::string Contents() const;

private:
    std::map<int32_t, std::vector<std::string>> rows_;
    std::set<int32_t> dropped_;
};

// The physical import's sections, which include the conceptual one's.
const std::vector<ErxSectionDef>& ErxAllSections();
// A section's start, column block and rows; the column lines are "NAME TYPE", and a closing line ends the block.
std::string ErxSectionText(std::string_view name, const std::vector<std::string>& columnLines,
                           const std::vector<std::string>& rows);

}  // namespace qv
