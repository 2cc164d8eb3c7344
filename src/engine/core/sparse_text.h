// A text with a length rule, as BoundedText, that costs one pointer while it is empty. For the texts of which a model
// holds one in every column or attribute and which are mostly left empty: labels, check parameters, source codes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/mem_block.h"

namespace qv {

template <std::size_t Capacity>
class SparseText {
public:
    static constexpr std::size_t kCapacity = Capacity;

    SparseText() = default;

    template <typename Source>
        requires std::is_convertible_v<const Source&, std::string_view>
    SparseText(const Source& source) : block_(std::string_view(source).substr(0, Capacity)) {}

    operator std::string_view() const { return view(); }
    std::string_view view() const { return block_.view(); }
    std::string str() const { return block_.str(); }
    const char* c_str() const { return block_.c_str(); }
    std::size_t size() const { return block_.size(); }
    bool empty() const { return block_.empty(); }
    void clear() { block_.clear(); }

    // The other text is compared whole, not cut first.
    template <typename Other>
        requires std::is_convertible_v<const Other&, std::string_view>
    bool operator==(const Other& other) const {
        return view() == std::string_view(other);
    }

private:
    MemBlock block_;
};

}  // namespace qv
