/*
 * Implements the ordering, membership and link closure of object lists, and their form as text.
 * Closure works with a map from each member to its position, which is extended as objects are
 * appended, so that nothing is added twice. Walks go by index and therefore reach what is appended
 * on the way, which lets one loop follow chains of links. ObjSet pairs a vector, which keeps the
 * order, with a map from handle to index; the two must change together.
 */
#include "engine/core/object_list.h"

#include "engine/core/object_access.h"
#include "engine/core/oid_maps.h"
#include "engine/core/strings.h"

namespace qv {
namespace {

using Positions = std::unordered_map<const ObjHeader*, std::size_t>;

Positions PositionsIn(const ObjList<>& list) {
    Positions positions;
    // A repeated object keeps its first position, so the numbers count distinct objects, not list
    // entries.
    for (const ObjHeader& object : list) positions.try_emplace(&object, positions.size());
    return positions;
}

// The object's links to other members that are not links themselves, in the order of those members.
void ObjListAddLinksOf(const ObjHeader& object, ObjList<>& list, Positions& members, std::span<const ClassId> classes) {
    // Sorted by the other end's position; links with the same other end keep their order among the
    // dependants. If B is member 1 and C member 2, a link to B is appended before a link to C,
    // whichever comes first among the dependants.
    std::multimap<std::size_t, const ObjLink*> found;
    for (const ObjLink& link : ObjDependants(object)) {
        if (!classes.empty() && std::ranges::find(classes, link.Class().id) == classes.end()) continue;
        const ObjHeader* other = link.End1() == &object ? link.End2() : link.End1();
        const auto member = members.find(other);
        // A null end is in no map, so the member test also guards the call of AsLink. A link with
        // both ends on this object is left out.
        if (other != &object && member != members.end() && !other->AsLink()) found.emplace(member->second, &link);
    }
    for (const auto& [position, link] : found) {
        // Entering the link among the members keeps it from being appended again when the walk
        // comes to its other end.
        if (members.try_emplace(link, members.size()).second) list.Append(*link);
    }
}

}  // namespace

void ObjReorderDependants(ObjHeader& object, const ObjList<ObjLink>& order) {
    // Dependants missing from `order` keep their places, including deletion marks when that list
    // skips them.
    ReorderInPlace(ObjAccess::Dependants(object), OrderOf(order));
}

std::vector<ObjHeader*> ObjSortedPointers(const ObjList<>& list, ObjSortKey key) {
    std::vector<ObjHeader*> objects = list.Pointers();
    StrSortByText(objects, [key](const ObjHeader* object) {
        return StrToUpper(key == ObjSortKey::Name ? object->Name() : object->Code());
    });
    return objects;
}

bool ObjSet::Add(const ObjHeader& object) {
    // Removed and freed entries are swept out whenever the list would have to grow.
    if (entries_.size() == entries_.capacity()) {
        std::erase_if(entries_, [](Handle<ObjHeader> entry) { return !entry; });
        // Leaves room for at least as many additions as there are live entries, so sweeps stay
        // rare. The sweep shifts the entries, which is why the positions are then rebuilt.
        entries_.reserve(2 * entries_.size());
        positions_.clear();
        for (const Handle<ObjHeader> entry : entries_) positions_.emplace(entry, positions_.size());
    }
    const Handle<ObjHeader> handle = const_cast<ObjHeader*>(&object);
    const bool added = positions_.try_emplace(handle, entries_.size()).second;
    if (added) entries_.push_back(handle);
    return added;
}

bool ObjSet::Remove(const ObjHeader& object) {
    const auto removed = positions_.extract(const_cast<ObjHeader*>(&object));
    // The slot is emptied, not erased, so that the indexes stored for later entries stay valid.
    if (removed) entries_[removed.mapped()] = nullptr;
    return !removed.empty();
}

bool ObjSet::Contains(const ObjHeader& object) const {
    return positions_.contains(const_cast<ObjHeader*>(&object));
}

std::vector<ObjHeader*> ObjSet::Pointers() const {
    std::vector<ObjHeader*> objects;
    for (const Handle<ObjHeader> entry : entries_) {
        if (entry) objects.push_back(entry.Get());
    }
    return objects;
}

bool ObjListDropDanglingLinks(ObjList<>& list) {
    Positions members = PositionsIn(list);
    const auto isMissing = [&](const ObjHeader* end) { return end && !members.contains(end); };
    return list.RemoveIf([&](const ObjHeader& object) {
        const ObjLink* link = object.AsLink();
        // The erase takes the link out of the members as well, so a link further on that ends on
        // it goes too. A null end does not count as missing.
        return link && (isMissing(link->End1()) || isMissing(link->End2())) && members.erase(link) > 0;
    });
}

bool ObjListAddLinkEnds(ObjList<>& list) {
    Positions members = PositionsIn(list);
    const std::size_t before = members.size();
    for (const ObjHeader& object : list) {
        const ObjLink* link = object.AsLink();
        if (!link) continue;
        for (const ObjHeader* end : {link->End1(), link->End2()}) {
            // An end that is itself a link is reached later by this same walk, which then brings
            // in its own ends.
            if (end && members.try_emplace(end, members.size()).second) list.Append(*end);
        }
    }
    return members.size() > before;
}

void ObjListCloseLinks(ObjList<>& list, std::span<const ClassId> linkClasses, bool addEnds) {
    if (addEnds) {
        ObjListAddLinkEnds(list);
    } else {
        ObjListDropDanglingLinks(list);
    }
    // Taken only now, because the step above has changed who is a member. The walk below also
    // visits the links it appends, and so finds links attached to those.
    Positions members = PositionsIn(list);
    for (const ObjHeader& object : list) ObjListAddLinksOf(object, list, members, linkClasses);
}

std::string ObjListToIdText(const ObjList<>& list) {
    std::string text;
    for (const ObjHeader& object : list) text += (text.empty() ? "" : "\r\n") + std::to_string(object.Id());
    return text;
}

ObjList<> ObjListFromIdText(const OidMaps& maps, std::string_view text) {
    ObjList<> list;
    // ObjListToIdText separates lines with "\r\n", so each piece but the last still ends in '\r'
    // when it reaches StrToInt.
    for (const auto line : std::views::split(text, '\n')) {
        const ObjHeader* object = OidLookupId(maps, StrToInt(std::string_view(line.begin(), line.end())));
        // Ids that lead to no object, or to a deleted one, are dropped; a repeated id gives a
        // repeated entry.
        if (ObjIsVisible(object)) list.Append(*object);
    }
    return list;
}

}  // namespace qv
