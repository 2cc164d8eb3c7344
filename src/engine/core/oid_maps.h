// Id translation. Files and the clipboard refer to objects and symbols by the numbers that they had when written; a
// reader records what each number stands for now. One OidMaps is made for each load, merge, paste or copy.
//
// The first record of a number wins and 0 is never recorded. A look-up gives null for a record that has been freed, and
// for one of another class than is asked for: a file may name anything.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object_list.h"

namespace qv {

// A file numbers its objects and symbols from 1 with few gaps, so a number up to a few times the count recorded so far
// is held by its place in a vector, a handle each; others, as a file may hold any, go to a hash map.
template <typename T>
class OidMap {
public:
    void Map(int32_t stored, T& item) {
        if (stored == 0 || Find(stored) != Handle<T>()) return;
        if (InVector(stored)) {
            const auto place = static_cast<std::size_t>(stored);
            if (byNumber_.size() <= place) byNumber_.resize(place + 1);
            byNumber_[place] = &item;
        } else {
            others_.try_emplace(stored, &item);
        }
        ++count_;
    }
    T* Lookup(int32_t stored) const { return Find(stored).Get(); }
    void Clear() { *this = OidMap(); }

private:
    static constexpr int64_t kVectorFloor = 1024;
    static constexpr int64_t kVectorPerRecord = 4;

    bool InVector(int32_t stored) const { return stored > 0 && stored <= kVectorFloor + kVectorPerRecord * count_; }
    // Empty for a number not recorded.
    Handle<T> Find(int32_t stored) const {
        if (stored > 0 && static_cast<std::size_t>(stored) < byNumber_.size()) {
            const Handle<T> found = byNumber_[static_cast<std::size_t>(stored)];
            if (found != Handle<T>()) return found;
        }
        const auto found = others_.find(stored);
        return found == others_.end() ? Handle<T>() : found->second;
    }

    std::vector<Handle<T>> byNumber_;  // An empty handle where a number is not recorded.
    std::unordered_map<int32_t, Handle<T>> others_;
    int64_t count_ = 0;
};

struct OidMaps {
    OidMap<ObjHeader> ids;
    OidMap<ObjHeader> keys;
    OidMap<ObjSymbol> symbols;
    int leftOut = 0;  // Rows that a reader could not take because what they name is not there.
};

inline void OidMapObject(OidMaps& maps, int32_t storedId, int32_t storedKey, ObjHeader& object) {
    maps.ids.Map(storedId, object);
    maps.keys.Map(storedKey, object);
}

template <typename T = ObjHeader>
T* OidLookupId(const OidMaps& maps, int32_t storedId) {
    return ObjCast<T>(maps.ids.Lookup(storedId));
}

template <typename T = ObjHeader>
T* OidLookupKey(const OidMaps& maps, int32_t storedKey) {
    return ObjCast<T>(maps.keys.Lookup(storedKey));
}

template <typename Symbol>
Symbol* OidLookupSymbol(const OidMaps& maps, int32_t storedId) {
    return dynamic_cast<Symbol*>(maps.symbols.Lookup(storedId));
}

// The objects of a text written by ObjListToIdText, less those that are unknown or deleted.
ObjList<> ObjListFromIdText(const OidMaps& maps, std::string_view text);

}  // namespace qv
