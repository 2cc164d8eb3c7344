// The texts of the report dialogs.
#pragma once

#include <string_view>

#include "engine/core/text_id.h"

namespace qv {

inline constexpr std::string_view kRptFallbackFace = "Helvetica";  // Offered when there is no list of faces.

namespace text {
inline constexpr Text kRptFooterCaption{22319, " Report Footer "};
inline constexpr Text kRptNoRoomForText{22322, "The paper and its margins leave no room for the text of the report."};
inline constexpr Text kRptUserDefinedSize{0, "User defined size"};
}  // namespace text

}  // namespace qv
