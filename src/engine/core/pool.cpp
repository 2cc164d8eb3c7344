#include "engine/core/pool.h"

#include <new>

namespace qv {
namespace {

constexpr std::size_t kBlockSize = 64 * std::size_t{1024};
constexpr std::size_t kSizeStep = 16;

// AddressSanitizer sees a use after free only in memory that it hands out itself.
#if defined(__has_feature)
constexpr std::size_t kLargestPooledSize = __has_feature(address_sanitizer) ? 0 : 1024;
#else
constexpr std::size_t kLargestPooledSize = 1024;
#endif

bool IsPooled(std::size_t size) {
    return size > 0 && size <= kLargestPooledSize;
}

// The pools and the handle table are never destroyed: static objects may hold pooled records until the process ends.
MemPool& PoolFor(std::size_t size) {
    static auto& pools = *new std::vector<MemPool>;
    const std::size_t index = (size - 1) / kSizeStep;
    while (pools.size() <= index) pools.emplace_back((pools.size() + 1) * kSizeStep);
    return pools[index];
}

struct HandleTable {
    struct Entry {
        MemPoolItem* item = nullptr;
        uint32_t generation = 0;
        uint32_t nextFree = 0;
    };

    std::vector<Entry> entries{1};  // Entry 0 stays empty, so that the empty handle needs no test of its own.
    uint32_t firstFree = 0;
};

HandleTable& Handles() {
    static auto& table = *new HandleTable;
    return table;
}

}  // namespace

void* MemPool::Allocate() {
    if (!free_) {
        const std::size_t count = std::max<std::size_t>(kBlockSize / itemSize_, 1);
        std::byte* block = blocks_.emplace_back(std::make_unique_for_overwrite<std::byte[]>(count * itemSize_)).get();
        for (std::size_t i = count; i-- > 0;) Free(block + i * itemSize_);
    }
    return std::exchange(free_, free_->next);
}

void MemPool::Free(void* item) {
    free_ = new (item) FreeItem{free_};
}

void* MemHeapAlloc(std::size_t size) {
    return IsPooled(size) ? PoolFor(size).Allocate() : ::operator new(size);
}

void MemHeapFree(void* block, std::size_t size) {
    if (IsPooled(size)) {
        PoolFor(size).Free(block);
    } else {
        ::operator delete(block);
    }
}

MemPoolItem::MemPoolItem() {
    HandleTable& table = Handles();
    if (table.firstFree == 0) {
        table.entries.emplace_back();
        table.firstFree = static_cast<uint32_t>(table.entries.size() - 1);
    }
    HandleTable::Entry& entry = table.entries[table.firstFree];
    entry.item = this;
    slot_ = {std::exchange(table.firstFree, entry.nextFree), ++entry.generation};
}

MemPoolItem::~MemPoolItem() {
    HandleTable& table = Handles();
    HandleTable::Entry& entry = table.entries[slot_.index];
    entry.item = nullptr;
    // A slot that has used up its generations is retired, or an old handle could come back to life.
    if (entry.generation != UINT32_MAX) entry.nextFree = std::exchange(table.firstFree, slot_.index);
}

MemPoolItem* MemPoolItem::FromSlot(MemSlot slot) {
    const HandleTable::Entry& entry = Handles().entries[slot.index];
    return entry.generation == slot.generation ? entry.item : nullptr;
}

}  // namespace qv
