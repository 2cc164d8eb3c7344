// The texts of trigger generation.
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

inline constexpr Text kTrgGenerating{3143, "Generate triggers for \"%@MODLNAME%\" ..."};
inline constexpr Text kTrgGeneratedInFile{3144, "Triggers have been generated in the file \"%NAMESCRIPT%\"."};
inline constexpr Text kTrgGenerated{3145, "Triggers have been successfully generated."};
inline constexpr Text kTrgGenerationFailed{3146, "Triggers have not been generated."};

// Captions of the trigger and procedure editor and of the previews, when they edit templates.
inline constexpr Text kTrgItemDefinitionCaption{3346, "Trigger Template Item \"%ITEM%\" Definition"};
inline constexpr Text kTrgTemplatePreviewCaption{3353, "Trigger Template \"%TEMP%\" Preview"};
inline constexpr Text kTrgItemPreviewCaption{3354, "Trigger Template Item \"%ITEM%\" Preview"};
inline constexpr Text kTrgTablePreviewCaption{3355, "%TYPE% \"%TRIGGER%\" of Table \"%TABLE%\" Preview"};

}  // namespace qv::text
