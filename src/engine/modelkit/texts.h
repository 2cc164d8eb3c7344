// The texts that conceptual and physical models share.
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

inline constexpr Text kReplaceExistingObject{
    1122, "%@CTHE% %@CLSSNAME% \"%@OBJTCODE%\" already exists. Do you want to replace it ?"};

inline constexpr Text kRuleTypeDefinition{1210, "Definition"};
inline constexpr Text kRuleTypeFact{1211, "Fact"};
inline constexpr Text kRuleTypeValidation{1212, "Validation"};
inline constexpr Text kRuleTypeFormula{1213, "Formula"};

inline constexpr Text kPrecisionNotBelowLength{1507, "The maximum length must be greater than the decimal precision."};
inline constexpr Text kKeepNonStandardDataType{
    1620,
    "\"%DATATYPE%\" is not a valid Q-Vantelor data type. It will not be translated for your target database during "
    "the PDM generation.Do you want to keep it ?"};

}  // namespace qv::text
