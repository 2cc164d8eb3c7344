// The product is built in English. Its French edition differs in a few literals and choices, which test this switch.
#pragma once

namespace qv {

inline constexpr bool kBuildIsFrench = false;

}  // namespace qv
