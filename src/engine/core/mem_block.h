// A text of any length that costs one pointer while it is empty, as most descriptions and rules of a model are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace qv {

class MemBlock {
public:
    MemBlock() = default;
    template <typename Source>
        requires std::is_convertible_v<const Source&, std::string_view>
    MemBlock(const Source& text) : block_(NewBlock(text)) {}
    MemBlock(const MemBlock& other) : block_(NewBlock(other.view())) {}
    MemBlock(MemBlock&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    MemBlock& operator=(MemBlock other) noexcept {
        std::swap(block_, other.block_);
        return *this;
    }
    ~MemBlock();

    operator std::string_view() const { return view(); }
    std::string_view view() const { return {c_str(), size()}; }
    std::string str() const { return std::string(view()); }
    const char* c_str() const { return block_ ? reinterpret_cast<const char*>(block_ + 1) : ""; }
    std::size_t size() const { return block_ ? *block_ : 0; }
    bool empty() const { return block_ == nullptr; }
    void clear() { *this = MemBlock(); }

    bool operator==(const MemBlock& other) const { return view() == other.view(); }
    template <typename Other>
        requires std::is_convertible_v<const Other&, std::string_view>
    bool operator==(const Other& other) const {
        return view() == std::string_view(other);
    }

private:
    static std::size_t* NewBlock(std::string_view text);

    std::size_t* block_ = nullptr;  // In a small-block heap: the length, then the characters and a zero.
};

}  // namespace qv
