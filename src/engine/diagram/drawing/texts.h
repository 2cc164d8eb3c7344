// The texts that describe fonts and pages.
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

// The blanks on both sides belong to the text, so the parts it joins need none of their own.
inline constexpr Text kPrnOnPort{22221, " on "};
inline constexpr Text kPrnPortrait{22222, "Portrait"};
inline constexpr Text kPrnLandscape{22223, "Landscape"};
inline constexpr Text kPrnResolution{22224, "%d Dpi"};
// Takes two integers and then a string; arguments have to be passed in that order, and a changed
// wording has to keep it.
inline constexpr Text kPrnPaper{22225, "%d x %d mm, %s"};
inline constexpr Text kPrnAskCancel{22226, "Do you want to cancel printing ?"};

inline constexpr Text kFntNormal{22401, "Normal"};
inline constexpr Text kFntBold{22402, "Bold"};
inline constexpr Text kFntItalic{22403, "Italic"};
inline constexpr Text kFntUnderline{22404, "Underline"};
inline constexpr Text kFntStrikeout{22405, "Strikeout"};

}  // namespace qv::text
