// Three containers, each for a property that the standard ones lack. Where it is not wanted, use those.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qv {

// An array that may be changed while range-for walks over it, however deeply nested: a walk visits each remaining
// element once, and also those added after its position. Walk by value; a reference lasts only until the next change.
template <typename T>
class ArrDynArray {
public:
    // A position that the array keeps right while elements come and go.
    class Walk {
    public:
        explicit Walk(const ArrDynArray& array) : array_(&array), outer_(std::exchange(array.walks_, this)) {}
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        ~Walk() {
            if (!array_) return;
            Walk** link = &array_->walks_;
            while (*link != this) link = &(*link)->outer_;
            *link = outer_;
        }

        const T& operator*() const { return array_->items_[next_ - 1]; }
        void operator++() { ++next_; }
        bool operator==(std::default_sentinel_t) const { return !array_ || next_ > array_->size(); }

    private:
        friend ArrDynArray;

        const ArrDynArray* array_;
        Walk* outer_;
        std::size_t next_ = 1;  // The index of the element to visit after the current one.
    };

    ArrDynArray() = default;
    ArrDynArray(std::initializer_list<T> items) : items_(items) {}
    ArrDynArray(const ArrDynArray& other) : items_(other.items_) {}
    ArrDynArray(ArrDynArray&& other) noexcept : items_(std::move(other.items_)) {}
    ArrDynArray& operator=(ArrDynArray other) noexcept {
        items_ = std::move(other.items_);
        return *this;
    }
    ~ArrDynArray() {
        for (Walk* walk = walks_; walk; walk = walk->outer_) walk->array_ = nullptr;
    }

    Walk begin() const { return Walk(*this); }
    std::default_sentinel_t end() const { return {}; }
    // For algorithms and backward walks, during which the array must not change.
    const std::vector<T>& Items() const { return items_; }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T& operator[](std::size_t index) { return items_[index]; }
    const T& operator[](std::size_t index) const { return items_[index]; }

    template <typename Wanted>
    std::optional<std::size_t> IndexOf(const Wanted& wanted) const {
        const auto found = std::find(items_.begin(), items_.end(), wanted);
        if (found == items_.end()) return std::nullopt;
        return static_cast<std::size_t>(found - items_.begin());
    }
    template <typename Wanted>
    bool Contains(const Wanted& wanted) const {
        return IndexOf(wanted).has_value();
    }

    void Reserve(std::size_t capacity) { items_.reserve(capacity); }
    void Append(T item) { items_.push_back(std::move(item)); }

    // An index past the end appends.
    void InsertAt(std::size_t index, T item) {
        index = std::min(index, size());
        items_.insert(At(index), std::move(item));
        for (Walk* walk = walks_; walk; walk = walk->outer_) walk->next_ += index < walk->next_;
    }

    void RemoveAt(std::size_t index) {
        if (index >= size()) return;
        // Destroyed last, when the array is in order again, because its destructor may come back here.
        [[maybe_unused]] const T removed = std::move(items_[index]);
        items_.erase(At(index));
        for (Walk* walk = walks_; walk; walk = walk->outer_) walk->next_ -= index < walk->next_;
    }

    // Removes the first equal element.
    template <typename Wanted>
    bool Remove(const Wanted& wanted) {
        const auto index = IndexOf(wanted);
        if (index) RemoveAt(*index);
        return index.has_value();
    }

    void Clear() {
        const std::vector<T> removed = std::exchange(items_, {});
        for (Walk* walk = walks_; walk; walk = walk->outer_) walk->next_ = 0;
    }

    bool Swap(std::size_t a, std::size_t b) {
        if (a >= size() || b >= size()) return false;
        std::swap(items_[a], items_[b]);
        return true;
    }

    template <typename Wanted>
    bool Move(const Wanted& wanted, std::size_t to) {
        const auto from = IndexOf(wanted);
        if (!from || to >= size()) return false;
        if (*from < to) std::rotate(At(*from), At(*from + 1), At(to + 1));
        if (*from > to) std::rotate(At(to), At(*from), At(*from + 1));
        return true;
    }

private:
    auto At(std::size_t index) { return items_.begin() + static_cast<std::ptrdiff_t>(index); }

    std::vector<T> items_;
    mutable Walk* walks_ = nullptr;
};

// An array that grows by whole chunks, so that its elements never move.
template <typename T, std::size_t ChunkSize = 512>
class LstChunkList {
public:
    template <typename List>
    struct Iterator {
        List* list;
        std::size_t index;

        auto& operator*() const { return (*list)[index]; }
        void operator++() { ++index; }
        bool operator==(std::default_sentinel_t) const { return index >= list->size(); }
    };

    Iterator<LstChunkList> begin() { return {this, 0}; }
    Iterator<const LstChunkList> begin() const { return {this, 0}; }
    std::default_sentinel_t end() const { return {}; }

    std::size_t size() const { return chunks_.empty() ? 0 : (chunks_.size() - 1) * ChunkSize + chunks_.back().size(); }
    bool empty() const { return chunks_.empty(); }
    T& operator[](std::size_t index) { return chunks_[index / ChunkSize][index % ChunkSize]; }
    const T& operator[](std::size_t index) const { return chunks_[index / ChunkSize][index % ChunkSize]; }

    T& Append(T item) {
        if (size() % ChunkSize == 0) chunks_.emplace_back().reserve(ChunkSize);
        return chunks_.back().emplace_back(std::move(item));
    }
    void Clear() { chunks_.clear(); }

private:
    std::vector<std::vector<T>> chunks_;
};

// A table from 32-bit ids to small values, in one flat block that grows with it. The first value given to an id stays.
template <typename Value>
class HshTable {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // False when the id already has a value.
    bool Insert(int32_t id, Value value) {
        if (2 * (size_ + 1) > slots_.size()) Grow();
        Slot& slot = slots_[Place(id)];
        if (slot) return false;
        slot.emplace(id, std::move(value));
        ++size_;
        return true;
    }

    // Valid until the next insertion.
    const Value* Find(int32_t id) const {
        if (slots_.empty()) return nullptr;
        const Slot& slot = slots_[Place(id)];
        return slot ? &slot->second : nullptr;
    }
    Value* Find(int32_t id) { return const_cast<Value*>(std::as_const(*this).Find(id)); }

    void Clear() { *this = HshTable(); }

private:
    using Slot = std::optional<std::pair<int32_t, Value>>;

    // The slot that holds the id, or the empty one where it belongs.
    std::size_t Place(int32_t id) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t place = static_cast<std::size_t>((static_cast<uint32_t>(id) * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
        while (slots_[place] && slots_[place]->first != id) place = (place + 1) & mask;
        return place;
    }

    void Grow() {
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(std::max<std::size_t>(16, 2 * slots_.size())));
        for (Slot& slot : old) {
            if (slot) slots_[Place(slot->first)] = std::move(slot);
        }
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

}  // namespace qv
