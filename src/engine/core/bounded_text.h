// A text with a length rule: it is stored in place and cut to its capacity on assignment.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace qv {

// The capacity counts bytes, without the terminating zero, and must not exceed 65535, the most
// that the wider size type can hold.
template <std::size_t Capacity>
class BoundedText {
public:
    static constexpr std::size_t kCapacity = Capacity;

    constexpr BoundedText() = default;

    // Implicit, so a plain string can be assigned directly. A null character pointer is not
    // allowed, as std::string_view does not accept one.
    template <typename Source>
        requires std::is_convertible_v<const Source&, std::string_view>
    constexpr BoundedText(const Source& source) {
        // The cut is silent: of 35 characters a NameText keeps the first 30.
        const std::string_view text = std::string_view(source).substr(0, Capacity);
        std::copy(text.begin(), text.end(), characters_.begin());
        size_ = static_cast<Size>(text.size());
    }

    constexpr operator std::string_view() const { return view(); }
    constexpr std::string_view view() const { return {characters_.data(), size_}; }
    std::string str() const { return std::string(view()); }
    // Ends at the first zero byte, whereas view() also covers zeros inside the text.
    constexpr const char* c_str() const { return characters_.data(); }
    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr void clear() { *this = BoundedText(); }

    // The other text is compared whole, not cut first.
    template <typename Other>
        requires std::is_convertible_v<const Other&, std::string_view>
    constexpr bool operator==(const Other& other) const {
        // A text longer than the capacity is therefore never equal, not even to the value made
        // from it.
        return view() == std::string_view(other);
    }
    template <std::size_t OtherCapacity>
    constexpr bool operator==(const BoundedText<OtherCapacity>& other) const {
        return view() == other.view();
    }

private:
    using Size = std::conditional_t<(Capacity <= UINT8_MAX), uint8_t, uint16_t>;

    // The extra element is never written and stays zero, which ends the text for c_str() even at
    // full capacity.
    std::array<char, Capacity + 1> characters_{};
    Size size_ = 0;
};

inline constexpr std::size_t kMaxNameLength = 30;
inline constexpr std::size_t kMaxLabelLength = 80;

using NameText = BoundedText<kMaxNameLength>;  // A name or a code.
using LabelText = BoundedText<kMaxLabelLength>;

}  // namespace qv
