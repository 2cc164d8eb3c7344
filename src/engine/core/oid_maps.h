// Id translation. Files and the clipboard refer to objects and symbols by the numbers that they had when written; a
// reader records what each number stands for now. One OidMaps is made for each load, merge, paste or copy.
//
// The first record of a number wins and 0 is never recorded. A look-up gives null for a record that has been freed, and
// for one of another class than is asked for: a file may name anything.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/core/object_list.h"

namespace qv {

template <typename T>
class OidMap {
public:
    void Map(int32_t stored, T& item) {
        if (stored != 0) items_.try_emplace(stored, &item);
    }
    T* Lookup(int32_t stored) const {
        const auto found = items_.find(stored);
        return found == items_.end() ? nullptr : found->second.Get();
    }
    void Clear() { items_.clear(); }

private:
    std::unordered_map<int32_t, Handle<T>> items_;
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
