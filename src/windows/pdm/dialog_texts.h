// Questions about fields that were typed into beside a list, and not yet added to it.
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

// Also the query editor's.
inline constexpr Text kPdmChooseQueryTables{5114, "Choose the Tables and References of the Query"};

inline constexpr Text kAskCreateFromValues{
    26006, "Values have been entered. Do you want to create %@ONE% %@NEW% %@CLSSNAME% ?"};
inline constexpr Text kAskModifyFromValues{
    26007, "Values have been changed. Do you want to modify %@THE% %@CURR% %@CLSSNAME% ?"};

}  // namespace qv::text
