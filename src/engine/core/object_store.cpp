/*
 * Owns a model's objects in one ordered list and finds them by class, name, code or id. Each
 * object records its position in that list and in the list of its class, so finding its slot needs
 * no search. Taking an object leaves null slots, which Renumber closes once there are enough. The
 * text and id indexes are built on the first lookup and from then on kept current by Enter, Leave,
 * SetText and SetId. While an object is in the store, its name, code and id must change only
 * through those setters.
 */
#include "engine/core/object_store.h"

#include "engine/core/object_access.h"
#include "engine/core/strings.h"

namespace qv {
namespace {

// Closing the gaps costs by the size of the store, so it waits until they are half of it.
constexpr std::size_t kFewestGapsToClose = 64;

std::string IndexKey(ObjSortKey key, std::string_view text) {
    // Names are looked up without regard to case, codes exactly: "client" finds the name "Client"
    // but not the code "CLIENT".
    return key == ObjSortKey::Name ? StrToUpper(text) : std::string(text);
}

template <typename Map, typename Key>
void AddToBucket(Map& index, const Key& key, ObjHeader* object) {
    std::vector<ObjHeader*>& bucket = index[key];
    bucket.insert(std::ranges::upper_bound(bucket, object, MdlObjectStore::Precedes), object);
}

template <typename Map, typename Key>
void RemoveFromBucket(Map& index, const Key& key, ObjHeader* object) {
    const auto found = index.find(key);
    std::vector<ObjHeader*>& bucket = found->second;
    // Neither search result is checked, so the object must be in the bucket for this key, and the
    // bucket must be in the order of Precedes.
    bucket.erase(std::ranges::lower_bound(bucket, object, MdlObjectStore::Precedes));
    if (bucket.empty()) index.erase(found);
}

template <typename Map, typename Key>
std::span<ObjHeader* const> Bucket(const Map& index, const Key& key) {
    const auto found = index.find(key);
    if (found == index.end()) return {};
    return found->second;
}

}  // namespace

void MdlObjectStore::Add(std::unique_ptr<ObjHeader> object) {
    std::vector<ObjHeader*>& ofClass = classes_[object->Class().id].objects;
    object->position_ = static_cast<uint32_t>(all_.size());
    object->positionInClass_ = static_cast<uint32_t>(ofClass.size());
    ofClass.push_back(object.get());
    // Enter comes after the positions are set and the object is in its class list; an index not
    // built yet will pick it up from there.
    Enter(*all_.emplace_back(std::move(object)));
}

std::unique_ptr<ObjHeader> MdlObjectStore::Take(ObjHeader& object) {
    assert(Contains(object));
    Leave(object);
    classes_[object.Class().id].objects[object.positionInClass_] = nullptr;
    std::unique_ptr<ObjHeader> taken = std::move(all_[object.position_]);
    // The count of slots includes the gaps. With 100 slots the 65th gap triggers the renumbering,
    // with 1000 the 501st.
    if (++gaps_ > std::max(kFewestGapsToClose, all_.size() / 2)) Renumber();
    return taken;
}

bool MdlObjectStore::Contains(const ObjHeader& object) const {
    // The pointer comparison decides, since the position alone proves nothing: an object not yet
    // added has 0, and one already taken keeps its old number.
    return object.position_ < all_.size() && all_[object.position_].get() == &object;
}

std::vector<ObjHeader*> MdlObjectStore::All() const {
    std::vector<ObjHeader*> objects;
    objects.reserve(Count());
    for (const auto& object : all_) {
        if (object) objects.push_back(object.get());
    }
    return objects;
}

// The span can contain nulls, left by Take, which the caller must skip. Adding an object or
// renumbering may invalidate it.
std::span<ObjHeader* const> MdlObjectStore::OfClass(ClassId id) const {
    const auto found = classes_.find(id);
    if (found == classes_.end()) return {};
    return found->second.objects;
}

// The result points into the index. Renaming, adding or taking an object can shift or free the
// bucket, so copy the span before doing so in a loop.
std::span<ObjHeader* const> MdlObjectStore::WithText(ClassId id, ObjSortKey key, std::string_view text) {
    ClassList& list = classes_[id];
    Index<std::string>& index = key == ObjSortKey::Name ? list.byName : list.byCode;
    if (!index) {
        index.emplace(list.objects.size());
        for (ObjHeader* object : list.objects) {
            // Appending without sorting relies on the class list already being in the order of
            // Precedes.
            if (object)
                (*index)[IndexKey(key, key == ObjSortKey::Name ? object->name_ : object->code_)].push_back(object);
        }
    }
    return Bucket(*index, IndexKey(key, text));
}

std::span<ObjHeader* const> MdlObjectStore::WithId(int32_t id) {
    if (!byId_) {
        byId_.emplace(Count());
        for (ObjHeader* object : All()) (*byId_)[object->id_].push_back(object);
    }
    return Bucket(*byId_, id);
}

void MdlObjectStore::SetText(ObjHeader& object, ObjSortKey key, std::string_view text) {
    NameText& field = key == ObjSortKey::Name ? object.name_ : object.code_;
    Index<std::string>* index = nullptr;
    // An object outside the store gets its new text without touching an index.
    if (Contains(object)) {
        ClassList& list = classes_[object.Class().id];
        index = key == ObjSortKey::Name ? &list.byName : &list.byCode;
    }
    const bool indexed = index && *index;
    // Has to precede the assignment, because the old key is computed from the field.
    if (indexed) RemoveFromBucket(**index, IndexKey(key, field), &object);
    field = text;
    // The key is read back from the field, not from `text`, so it matches what Leave will compute
    // later, whatever NameText keeps.
    if (indexed) AddToBucket(**index, IndexKey(key, field), &object);
}

void MdlObjectStore::SetId(ObjHeader& object, int32_t id) {
    const bool indexed = byId_ && Contains(object);
    if (indexed) RemoveFromBucket(*byId_, object.id_, &object);
    object.id_ = id;
    if (indexed) AddToBucket(*byId_, id, &object);
}

void MdlObjectStore::Reorder(const std::vector<const ObjHeader*>& order) {
    ReorderInPlace(all_, order);
    // Drops the name and code indexes along with the class lists, since their buckets follow the
    // old order. Renumber refills the lists; the next lookup rebuilds an index.
    classes_.clear();
    byId_.reset();
    Renumber();
}

void MdlObjectStore::Enter(ObjHeader& object) {
    ClassList& list = classes_[object.Class().id];
    if (list.byName) AddToBucket(*list.byName, IndexKey(ObjSortKey::Name, object.name_), &object);
    if (list.byCode) AddToBucket(*list.byCode, IndexKey(ObjSortKey::Code, object.code_), &object);
    if (byId_) AddToBucket(*byId_, object.id_, &object);
}

void MdlObjectStore::Leave(ObjHeader& object) {
    ClassList& list = classes_[object.Class().id];
    if (list.byName) RemoveFromBucket(*list.byName, IndexKey(ObjSortKey::Name, object.name_), &object);
    if (list.byCode) RemoveFromBucket(*list.byCode, IndexKey(ObjSortKey::Code, object.code_), &object);
    if (byId_) RemoveFromBucket(*byId_, object.id_, &object);
}

// Closing gaps leaves the relative order as it was, so the buckets of existing indexes stay sorted
// and are kept.
void MdlObjectStore::Renumber() {
    std::erase(all_, nullptr);
    gaps_ = 0;
    // Empties only the object lists. Erasing the map entries would throw away the name and code
    // indexes too.
    for (auto& [id, list] : classes_) list.objects.clear();

    uint32_t position = 0;
    for (const auto& object : all_) {
        std::vector<ObjHeader*>& ofClass = classes_[object->Class().id].objects;
        object->position_ = position++;
        object->positionInClass_ = static_cast<uint32_t>(ofClass.size());
        ofClass.push_back(object.get());
    }
}

}  // namespace qv
