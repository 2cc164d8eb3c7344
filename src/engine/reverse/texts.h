// The texts of reverse engineering that the engine writes to the run's log and boxes.
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

inline constexpr Text kRevReadingScript{3180, "Reverse engineering the script file %NAMESCRIPT% ..."};
inline constexpr Text kRevScriptTable{3181, "Line %LINENO%, Table '%TABLE%'"};
inline constexpr Text kRevScriptIndex{3182, "Line %LINENO%, Index '%INDEX%' of Table '%TABLE%'"};
inline constexpr Text kRevGeneratingGraphics{3183, "Generating default graphics ..."};
inline constexpr Text kRevSucceeded{3184, "The database has been successfully reverse-engineered."};
inline constexpr Text kRevScriptRefused{3191,
                                        "The script cannot be read: what begins on line %LINENO% is never closed, or "
                                        "the file holds no text there. Nothing has been reverse-engineered."};
inline constexpr Text kRevCodeRenamed{3192, "Line %LINENO%, '%NAME%': its code is taken already, it becomes %CODE%."};

}  // namespace qv::text
