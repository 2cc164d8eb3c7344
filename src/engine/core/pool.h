// Pooled memory for the records that a model has by the hundred thousand, and the handles by which they refer to each
// other. A pooled record never moves, and a handle to a freed one resolves to null for ever, never to another record.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qv {

// Hands out items of one size, carved from large blocks. Freed items are reused first.
class MemPool {
public:
    explicit MemPool(std::size_t itemSize) : itemSize_(itemSize) {}

    [[nodiscard]] void* Allocate();
    void Free(void* item);

private:
    struct FreeItem {
        FreeItem* next;
    };

    std::size_t itemSize_;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    FreeItem* free_ = nullptr;
};

// The small-block heaps: one pool for each size step. Larger requests go to the general heap.
[[nodiscard]] void* MemHeapAlloc(std::size_t size);
void MemHeapFree(void* block, std::size_t size);

// A place in the handle table, and which of its successive tenants is meant. Generation 0 is nobody's.
struct MemSlot {
    uint32_t index = 0;
    uint32_t generation = 0;

    friend bool operator==(MemSlot, MemSlot) = default;
};

// The base of objects, symbols and whatever else is referred to by handle. Make one with std::make_unique.
// A copy is a new record with handles of its own.
class MemPoolItem {
public:
    virtual ~MemPoolItem();

    MemSlot Slot() const { return slot_; }
    static MemPoolItem* FromSlot(MemSlot slot);

    static void* operator new(std::size_t size) { return MemHeapAlloc(size); }
    static void operator delete(void* item, std::size_t size) { MemHeapFree(item, size); }

protected:
    MemPoolItem();
    MemPoolItem(const MemPoolItem&) : MemPoolItem() {}
    MemPoolItem& operator=(const MemPoolItem&) { return *this; }

private:
    MemSlot slot_;
};

// A reference that may outlive its target. It owns nothing.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* item) : slot_(item ? item->Slot() : MemSlot{}) {}
    template <typename Derived>
        requires std::convertible_to<Derived*, T*>
    Handle(Handle<Derived> other) : slot_(other.Slot()) {}

    // Null when the handle is empty or its target has been freed.
    T* Get() const { return static_cast<T*>(MemPoolItem::FromSlot(slot_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return MemPoolItem::FromSlot(slot_) != nullptr; }

    MemSlot Slot() const { return slot_; }

    friend bool operator==(Handle, Handle) = default;
    friend bool operator==(Handle handle, const T* item) { return handle.Get() == item; }

private:
    MemSlot slot_;
};

}  // namespace qv

template <typename T>
struct std::hash<qv::Handle<T>> {
    std::size_t operator()(qv::Handle<T> handle) const noexcept { return handle.Slot().index; }
};
