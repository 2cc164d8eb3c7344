// The texts of the help viewer.
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

inline constexpr Text kHelpCaption{20517, "Q-Vantelor Studio Help"};
inline constexpr Text kHelpPageMissing{20518, "The help page '%@FILENAME%' is missing."};
inline constexpr Text kHelpViewerMissing{
    20519, "Help cannot be shown: its window needs the system's rich edit control (RICHED20.DLL), which is missing."};

}  // namespace qv::text
