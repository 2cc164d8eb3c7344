// The columns of an AS/400 source member, which the generator writes and reverse engineering reads.
#pragma once

#include <cstddef>

namespace qv {

struct DdsField {
    std::size_t position;  // From 1.
    std::size_t width;
};

inline constexpr std::size_t kDdsLineLength = 80;
inline constexpr DdsField kDdsFormType{6, 1};
inline constexpr DdsField kDdsCommentMark{7, 1};
inline constexpr DdsField kDdsCommentText{9, 72};
inline constexpr DdsField kDdsNameType{17, 1};
inline constexpr DdsField kDdsName{19, 10};
inline constexpr DdsField kDdsLength{30, 5};
inline constexpr DdsField kDdsDataType{35, 1};
inline constexpr DdsField kDdsDecimals{36, 2};
inline constexpr DdsField kDdsUsage{38, 1};
inline constexpr DdsField kDdsKeywords{45, 36};

}  // namespace qv
