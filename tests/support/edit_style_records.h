// The records of an edit style as short texts, for comparing with what a test expects.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/strings.h"
#include "engine/exattr/kf_styles.h"

namespace qv {

// Each live record of the style, in list order, as "sequence:text|reserved".
inline std::vector<std::string> KfStyleRecords(KfStyleLibraries& libraries, std::string_view name) {
    std::vector<std::string> records;
    for (const KfEditStyle& row : ExaLive(libraries.editRows)) {
        if (row.name == name) records.push_back(StrCat(StrFromLong(row.sequence), ":", row.text, "|", row.reserved));
    }
    return records;
}

}  // namespace qv
