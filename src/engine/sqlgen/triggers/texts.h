// The texts of trigger generation.
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

inline constexpr Text kTrgGenerating{3143, "Generate triggers for \"%@MODLNAME%\" ..."};
inline constexpr Text kTrgGeneratedInFile{3144, "Triggers have been generated in the file \"%NAMESCRIPT%\"."};
inline constexpr Text kTrgGenerated{3145, "Triggers have been successfully generated."};
inline constexpr Text kTrgGenerationFailed{3146, "Triggers have not been generated."};

}  // namespace qv::text
