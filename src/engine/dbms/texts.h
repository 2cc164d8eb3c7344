// The texts of DBMS definitions.
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

inline constexpr Text kDbmNotADefinition{3903, "This is not a correct database definition file."};

}  // namespace qv::text
