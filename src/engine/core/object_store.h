// Where a root model keeps its objects: in model order and, beside that, by class, id, code and name. An index is built
// when it is first asked for and kept up from then on, so that loading a file pays for none.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object_list.h"

namespace qv {

class MdlObjectStore {
public:
    void Add(std::unique_ptr<ObjHeader> object);
    std::unique_ptr<ObjHeader> Take(ObjHeader& object);
    bool Contains(const ObjHeader& object) const;
    std::size_t Count() const { return all_.size() - gaps_; }

    // In model order, deletion marks included. A class's list may hold nulls, and any change invalidates it.
    std::vector<ObjHeader*> All() const;
    std::span<ObjHeader* const> OfClass(ClassId id) const;
    std::span<ObjHeader* const> WithText(ClassId id, ObjSortKey key, std::string_view text);
    std::span<ObjHeader* const> WithId(int32_t id);
    static bool Precedes(const ObjHeader* a, const ObjHeader* b) { return a->position_ < b->position_; }

    void SetText(ObjHeader& object, ObjSortKey key, std::string_view text);
    void SetId(ObjHeader& object, int32_t id);
    // Puts the objects into this order, in the places that they hold now.
    void Reorder(const std::vector<const ObjHeader*>& order);

private:
    // Each bucket is in model order.
    template <typename Key>
    using Index = std::optional<std::unordered_map<Key, std::vector<ObjHeader*>>>;

    struct ClassList {
        std::vector<ObjHeader*> objects;
        Index<std::string> byName;
        Index<std::string> byCode;
    };

    void Enter(ObjHeader& object);
    void Leave(ObjHeader& object);
    void Renumber();

    std::vector<std::unique_ptr<ObjHeader>> all_;  // A removal leaves a null, here and in the class's list.
    std::size_t gaps_ = 0;
    std::unordered_map<ClassId, ClassList> classes_;
    Index<int32_t> byId_;
};

}  // namespace qv
