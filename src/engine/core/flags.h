// A set of bits named by an enum class whose enumerators are the bit values.
#pragma once

#include <initializer_list>
#include <type_traits>

namespace qv {

template <typename Enum>
class Flags {
public:
    using Bits = std::underlying_type_t<Enum>;

    constexpr Flags() = default;
    constexpr Flags(Enum flag) : bits_(static_cast<Bits>(flag)) {}
    constexpr Flags(std::initializer_list<Enum> flags) {
        for (Enum flag : flags) Set(flag);
    }

    // Unnamed bits are kept, so that what a file holds is written back unchanged.
    static constexpr Flags FromBits(Bits bits) { return Flags(static_cast<Enum>(bits)); }
    constexpr Bits ToBits() const { return bits_; }

    constexpr bool Has(Flags all) const { return (bits_ & all.bits_) == all.bits_; }
    constexpr bool HasAny(Flags some) const { return (bits_ & some.bits_) != 0; }
    constexpr bool IsEmpty() const { return bits_ == 0; }

    constexpr void Set(Flags flags, bool on = true) { *this = on ? *this | flags : Without(flags); }
    constexpr void Clear(Flags flags) { Set(flags, false); }
    constexpr Flags Without(Flags flags) const { return FromBits(static_cast<Bits>(bits_ & ~flags.bits_)); }

    friend constexpr Flags operator|(Flags a, Flags b) { return FromBits(static_cast<Bits>(a.bits_ | b.bits_)); }
    friend constexpr Flags operator&(Flags a, Flags b) { return FromBits(static_cast<Bits>(a.bits_ & b.bits_)); }
    friend constexpr bool operator==(Flags, Flags) = default;

private:
    Bits bits_ = 0;
};

}  // namespace qv
