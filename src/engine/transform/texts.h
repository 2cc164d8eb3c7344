// The texts of the generation.
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

// Holds the messages and prompts of a generation, pairing a number with each English wording;
// kGenUpdating is logged when an earlier physical model is merged into the new one.
inline constexpr Text kGenStarting{1110, "Generating physical data model \"%@MODLNAME%\" ..."};
inline constexpr Text kGenSuccessful{1111, "Generation successful."};
inline constexpr Text kGenFailed{1112, "Generation failed."};
inline constexpr Text kGenAskSaveFirst{1117, "Do you want to save this model now before the generation ?"};
inline constexpr Text kGenChoosePdm{3112, "Choose a Physical Data Model"};
inline constexpr Text kGenUpdating{3115, "Updating the physical data model ..."};

}  // namespace qv::text
