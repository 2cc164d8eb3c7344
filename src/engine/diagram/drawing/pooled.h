// A counted reference to a value in a process-wide pool, as pens, brushes and fonts are. Equal values share one entry,
// whose small id names it in diagram files; the entry goes with its last reference.
#pragma once

#include <cassert>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv {

template <typename Value>
class Pooled {
public:
    static constexpr int32_t kNoId = -1;

    Pooled() = default;  // Refers to nothing.
    explicit Pooled(const Value& value) : Pooled(&FindOrAdd(value)) {}
    Pooled(const Pooled& other) : Pooled(other.entry_) {}
    Pooled(Pooled&& other) noexcept : entry_(std::exchange(other.entry_, nullptr)) {}
    Pooled& operator=(Pooled other) noexcept {
        std::swap(entry_, other.entry_);
        return *this;
    }
    ~Pooled() {
        if (entry_ && --entry_->second.references == 0) Remove(*entry_);
    }

    explicit operator bool() const { return entry_ != nullptr; }
    const Value& operator*() const {
        assert(entry_);
        return entry_->first;
    }
    const Value* operator->() const { return &**this; }
    int32_t Id() const { return entry_ ? entry_->second.id : kNoId; }
    bool operator==(const Pooled&) const = default;

    // Every value in use, oldest first.
    static std::vector<Pooled> All() {
        std::vector<Pooled> all;
        for (const auto& [id, entry] : ThePool().byId) all.push_back(Pooled(entry));
        return all;
    }

private:
    struct Use {
        int32_t id = 0;
        int32_t references = 0;
    };
    using Entry = std::pair<const Value, Use>;
    struct Pool {
        std::map<Value, Use> byValue;
        std::map<int32_t, Entry*> byId;
    };

    explicit Pooled(Entry* entry) : entry_(entry) {
        if (entry_) ++entry_->second.references;
    }

    // Never destroyed: references in other statics may be released at any time during exit.
    static Pool& ThePool() {
        static Pool& pool = *new Pool;
        return pool;
    }

    static Entry& FindOrAdd(const Value& value) {
        Pool& pool = ThePool();
        const int32_t nextId = pool.byId.empty() ? 1 : pool.byId.rbegin()->first + 1;
        const auto [entry, added] = pool.byValue.try_emplace(value, Use{nextId});
        if (added) pool.byId.emplace(nextId, &*entry);
        return *entry;
    }

    static void Remove(const Entry& entry) {
        Pool& pool = ThePool();
        pool.byId.erase(entry.second.id);
        pool.byValue.erase(pool.byValue.find(entry.first));
    }

    Entry* entry_ = nullptr;
};

// The ids under which the file being read lists its pens, brushes or fonts. It lives for one read.
template <typename Reference>
class FileIdMap {
public:
    void Set(int32_t fileId, const Reference& reference) {
        if (fileId >= 0) references_.try_emplace(fileId, reference);
    }
    // Refers to nothing when the file did not list the id.
    Reference Find(int32_t fileId) const {
        const auto found = references_.find(fileId);
        return found == references_.end() ? Reference() : found->second;
    }

private:
    std::unordered_map<int32_t, Reference> references_;
};

}  // namespace qv
