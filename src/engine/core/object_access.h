// The repository's own way into the private parts of objects and models. Only its source files include this.
#pragma once

#include "engine/core/model.h"

namespace qv {

// Lets the repository's functions reach private state of objects, links and models through static
// members, without any checks. Identify has to run before MdlObjectStore::Add, which files an
// object by its class and id. SetEnds writes the two handles only, so the caller must also update
// the dependants of both ends. Store, LastObjectId and SubModels lead to the root model's data,
// even from a sub-model; Members stays with the model given.
struct ObjAccess {
    static void Identify(ObjHeader& object, const ObjClassDesc& desc, MdlModel& root, int32_t id) {
        object.class_ = &desc;
        object.root_ = &root;
        object.id_ = object.key = id;
    }
    static void SetRoot(MdlModel& model, MdlModel& root) { model.root_ = &root; }
    static bool& Dying(ObjHeader& object) { return object.dying_; }
    static void OnDelete(ObjHeader& object) { object.OnDelete(); }
    static void OnRelease(ObjHeader& object) { object.OnRelease(); }
    static std::vector<ObjLink*>& Dependants(ObjHeader& object) { return object.dependants_; }
    static void SetEnds(ObjLink& link, ObjHeader* end1, ObjHeader* end2) {
        link.end1_ = end1;
        link.end2_ = end2;
    }

    static MdlObjectStore& Store(const ObjHeader& object) { return object.Model().objects_; }
    static int32_t& LastObjectId(const ObjHeader& object) { return object.Model().lastObjectId_; }
    static std::vector<std::unique_ptr<MdlModel>>& SubModels(const MdlModel& model) { return model.Model().subModels_; }
    static ObjSet& Members(const MdlModel& model) { return const_cast<MdlModel&>(model).members_; }
};

// Puts the elements of `items` that `order` names into that order, in the places that they hold now.
template <typename Item>
void ReorderInPlace(std::vector<Item>& items, const std::vector<const ObjHeader*>& order) {
    std::unordered_map<const ObjHeader*, std::size_t> rank;
    // An object named twice keeps its first rank.
    for (const ObjHeader* object : order) rank.try_emplace(object, rank.size());

    std::vector<std::size_t> places;
    std::vector<Item> moved;
    for (std::size_t place = 0; place < items.size(); ++place) {
        // Empty handles and pointers are passed over before anything dereferences them, and stay
        // where they are.
        if (!items[place] || !rank.contains(&*items[place])) continue;
        places.push_back(place);
        moved.push_back(std::move(items[place]));
    }
    std::ranges::sort(moved, {}, [&](const Item& item) { return rank.at(&*item); });
    // With items A B C D and the order D, A, the places are 0 and 3, and the result is D B C A.
    for (std::size_t i = 0; i < places.size(); ++i) items[places[i]] = std::move(moved[i]);
}

template <typename T>
std::vector<const ObjHeader*> OrderOf(const ObjList<T>& list) {
    const std::vector<T*> pointers = list.Pointers();
    return {pointers.begin(), pointers.end()};
}

}  // namespace qv
