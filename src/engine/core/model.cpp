/*
 * Creates models and their objects, keeps their ids and modified state, and answers searches among
 * them. The root's store owns the objects; a sub-model only lists members, so an object enters the
 * store through ObjInit and a sub-model through SubAddObject. Searches by id, name or code take
 * candidates from the store and pass over deleted objects. Changes to a tree's saved state cover
 * the root, the sub-models and their diagrams together.
 */
#include "engine/core/model.h"

#include "engine/core/dates.h"
#include "engine/core/object_access.h"
#include "engine/core/strings.h"

namespace qv {
namespace {

int32_t lastModelId = 0;

// A file can push a counter to the very top. Ids then start again from 1 rather than overflow.
int32_t NextId(int32_t& last) {
    last = last == std::numeric_limits<int32_t>::max() ? 1 : last + 1;
    return last;
}

bool HasUnsavedChanges(const MdlModel& model) {
    return model.flags.Has(ObjFlag::Unsaved) || (model.diagram && model.diagram->IsModified());
}

ObjHeader* FirstVisible(std::span<ObjHeader* const> objects, const ObjHeader* excluded) {
    const auto found = std::ranges::find_if(
        objects, [&](const ObjHeader* object) { return object != excluded && !object->IsDeleted(); });
    return found == objects.end() ? nullptr : *found;
}

// Tries the present text, then the same text with 2, 3 and so on, until no other visible object of
// the class has it. With "ORDER" and "ORDER2" taken, the result is "ORDER3". The number always
// follows the original text, never an earlier candidate, and a long text loses its last characters
// so that the result stays within kMaxNameLength.
bool MakeUnique(ObjHeader& object, ObjSortKey key) {
    MdlObjectStore& store = ObjAccess::Store(object);
    const std::string current = (key == ObjSortKey::Name ? object.Name() : object.Code()).str();
    std::string candidate = current;
    for (int32_t n = 2; FirstVisible(store.WithText(object.Class().id, key, candidate), &object); ++n) {
        const std::string suffix = std::to_string(n);
        candidate = current.substr(0, kMaxNameLength - suffix.size()) + suffix;
    }
    store.SetText(object, key, candidate);
    return candidate != current;
}

}  // namespace

// Diagrams go first, so that no symbol outlives its object.
MdlModel::~MdlModel() {
    subModels_.clear();
    diagram.reset();
}

void MdlInit(MdlModel& model, const ObjClassDesc& desc) {
    // A new model is its own root. This comes first because the name and number below are made
    // from the id it assigns.
    ObjAccess::Identify(model, desc, model, NextId(lastModelId));
    ObjSetDefaultNameCode(model);
    ObjSetName(model, ClsGetName(desc) + '_' + std::to_string(model.Id()));
    model.number = model.Id();
    model.created = model.modified = DatNow();
}

void MdlSetId(MdlModel& model, int32_t id) {
    ObjAccess::Store(model).SetId(model, id);
    // Keeps later models from getting this id again: with the counter at 12, setting 40 makes the
    // next new id 41, while setting 5 leaves it at 12.
    lastModelId = std::max(lastModelId, id);
}

// Only raises the object counter, so that ObjInit hands out higher ids; no object changes.
void MdlReserveId(MdlModel& model, int32_t id) {
    ObjAccess::LastObjectId(model) = std::max(ObjAccess::LastObjectId(model), id);
}

void MdlClear(MdlModel& model) {
    // A sub-model skips this part: the objects belong to the root's store, so clearing a sub-model
    // drops its members and texts but deletes no object.
    if (MdlIsRoot(model)) {
        // The list is emptied before its sub-models are destroyed, and they go before the store,
        // so that their diagrams do not outlive the objects they show.
        std::exchange(ObjAccess::SubModels(model), {}).clear();
        const MdlObjectStore freedOnReturn = std::exchange(ObjAccess::Store(model), {});
    }
    ObjAccess::Members(model).Clear();
    ObjAccess::OnRelease(model);
    model.description.clear();
    model.annotation.clear();
}

// The object goes to the root's store even when a sub-model is given, and does not become a member
// of that sub-model; SubAddObject does that. During loading no default name or code is set.
void ObjInit(MdlModel& model, std::unique_ptr<ObjHeader> object, const ObjClassDesc& desc) {
    MdlModel& root = MdlGetRoot(model);
    ObjAccess::Identify(*object, desc, root, NextId(ObjAccess::LastObjectId(root)));
    if (!ObjIsLoading()) ObjSetDefaultNameCode(*object);
    ObjAccess::Store(root).Add(std::move(object));
    MdlSetModified(root);
}

void MdlSetModified(MdlModel& model, bool on) {
    model.flags.Set(ObjFlag::Unsaved, on);
    // Switching off clears only Unsaved. The Modified flag and the date stay, and loading does not
    // touch the date either, so a model keeps the one it was given.
    if (!on) return;
    model.flags.Set(ObjFlag::Modified);
    if (!ObjIsLoading()) model.modified = DatNow();
}

void MdlSetModifiedTree(MdlModel& model, bool on) {
    ObjList<MdlModel> tree = MdlSubModels(model, Deleted::Include);
    tree.Append(MdlGetRoot(model));
    for (MdlModel& member : tree) {
        MdlSetModified(member, on);
        // Diagrams carry their own modified state, which MdlIsModified also reads; left set, it
        // would still report the tree as modified after a save.
        if (!on && member.diagram) member.diagram->SetModified(false);
    }
}

bool MdlIsModified(const MdlModel& model) {
    return HasUnsavedChanges(MdlGetRoot(model)) || std::ranges::any_of(MdlSubModels(model), HasUnsavedChanges);
}

ObjList<MdlModel> MdlSubModels(const MdlModel& model, Deleted deleted) {
    ObjList<MdlModel> list(deleted);
    for (const auto& subModel : ObjAccess::SubModels(model)) {
        // Transient sub-models are left out here, so they neither count as changes in
        // MdlIsModified nor as sub-models in MdlHasSubModels.
        if (!subModel->transient) list.Append(*subModel);
    }
    return list;
}

bool MdlHasSubModels(const MdlModel& model) {
    return !MdlSubModels(model).empty();
}

MdlModel& MdlAttachSubModel(MdlModel& model, std::unique_ptr<MdlModel> subModel) {
    // The root is set before the sub-model joins the list. The list then owns it, and the returned
    // reference holds until the sub-model is removed or destroyed.
    ObjAccess::SetRoot(*subModel, MdlGetRoot(model));
    return *ObjAccess::SubModels(model).emplace_back(std::move(subModel));
}

std::unique_ptr<MdlModel> MdlDetachSubModel(MdlModel& subModel) {
    auto& subModels = ObjAccess::SubModels(subModel);
    const auto found = std::ranges::find(subModels, &subModel, &std::unique_ptr<MdlModel>::get);
    if (found == subModels.end()) return nullptr;
    // Ownership is moved out before the erase, which would otherwise destroy the sub-model. The
    // caller now owns it; null means it was not in the list.
    std::unique_ptr<MdlModel> detached = std::move(*found);
    subModels.erase(found);
    return detached;
}

void MdlReorderSubModels(MdlModel& model, const ObjList<MdlModel>& order) {
    ReorderInPlace(ObjAccess::SubModels(model), OrderOf(order));
}

bool MdlHasOwnObject(const MdlModel& model, const ObjHeader& object) {
    return MdlHasObject(model, object) && (MdlIsRoot(model) || ObjAccess::Members(model).Contains(object));
}

bool SubAddObject(MdlModel& subModel, const ObjHeader& object) {
    // A root has no member list to add to, as it holds every object of its store.
    if (MdlIsRoot(subModel)) return false;
    ObjAccess::Members(subModel).Add(object);
    return true;
}

bool SubRemoveObject(MdlModel& subModel, const ObjHeader& object) {
    return ObjAccess::Members(subModel).Remove(object);
}

bool SubAddLinkIfEndsIn(MdlModel& subModel, const ObjHeader& link) {
    const ObjLink* ends = link.AsLink();
    if (!ends || link.IsDeleted() || !link.Class().inSubModels) return false;
    // A missing end counts as being in, so a link with one end in the sub-model and no other end
    // is added, while one whose second end lies outside is not.
    const auto isIn = [&](const ObjHeader* end) { return !end || MdlHasOwnObject(subModel, *end); };
    return isIn(ends->End1()) && isIn(ends->End2()) && SubAddObject(subModel, link);
}

void SubAddLinksOfObject(MdlModel& subModel, const ObjHeader& object) {
    for (const ObjLink& link : ObjDependants(object)) SubAddLinkIfEndsIn(subModel, link);
}

void SubAddInnerLinks(MdlModel& subModel) {
    // Runs through the whole store, not the members; objects that are not links are turned away by
    // SubAddLinkIfEndsIn.
    for (const ObjHeader& object : MdlListObjects(subModel)) SubAddLinkIfEndsIn(subModel, object);
}

void MdlPruneList(const MdlModel& model, ObjList<>& list) {
    list.RemoveIf([&](const ObjHeader& object) { return object.IsDeleted() || !MdlHasOwnObject(model, object); });
}

ObjList<> MdlListObjects(const MdlModel& model, Deleted deleted) {
    return ObjListOfClass<ObjHeader>(ObjAccess::Store(model).All(), deleted);
}

ObjList<> MdlList(const MdlModel& scope, Deleted deleted) {
    return MdlIsRoot(scope) ? MdlListObjects(scope, deleted) : ObjAccess::Members(scope).List(deleted);
}

// Deleted objects are included in both branches, so callers must test for them. The root's class
// list may hold null entries, which are dropped here.
std::vector<ObjHeader*> MdlPointersOfClass(const MdlModel& scope, ClassId id) {
    std::vector<ObjHeader*> objects;
    if (MdlIsRoot(scope)) {
        std::ranges::remove_copy(ObjAccess::Store(scope).OfClass(id), std::back_inserter(objects), nullptr);
    } else {
        objects = MdlList(scope, Deleted::Include).Pointers();
        std::erase_if(objects, [&](const ObjHeader* object) { return object->Class().id != id; });
    }
    return objects;
}

bool MdlHasObject(const MdlModel& model, const ObjHeader& object) {
    return ObjAccess::Store(model).Contains(object);
}

std::size_t MdlCountObjects(const MdlModel& model) {
    return ObjAccess::Store(model).Count();
}

void MdlReorderObjects(MdlModel& model, const ObjList<>& order) {
    ObjAccess::Store(model).Reorder(OrderOf(order));
}

ObjHeader* MdlFindObjectById(const MdlModel& model, int32_t id) {
    return FirstVisible(ObjAccess::Store(model).WithId(id), nullptr);
}

ObjHeader* MdlFindObjectByName(const MdlModel& model, ClassId id, std::string_view name, const ObjHeader* excluded) {
    return FirstVisible(ObjAccess::Store(model).WithText(id, ObjSortKey::Name, name), excluded);
}

ObjHeader* MdlFindObjectByCode(const MdlModel& model, ClassId id, std::string_view code, const ObjHeader* excluded) {
    return FirstVisible(ObjAccess::Store(model).WithText(id, ObjSortKey::Code, code), excluded);
}

// Thousands of columns may share a code, so an end's own links are searched where there is one.
ObjLink* MdlFindLinkByCode(const MdlModel& model, ClassId id, const ObjHeader* end1, const ObjHeader* end2,
                           std::string_view code, const ObjHeader* excluded) {
    // Searches the end with fewer dependants: with 500 at end1 and 3 at end2, only 3 links are
    // looked at. A null end matches any link, and with both null the search goes by code over the
    // whole model.
    const bool searchEnd2 = !end1 || (end2 && end2->AllDependants().size() < end1->AllDependants().size());
    const ObjHeader* end = searchEnd2 ? end2 : end1;
    if (!end) return ObjCast<ObjLink>(MdlFindObjectByCode(model, id, code, excluded));

    ObjLink* first = nullptr;
    for (ObjLink* link : end->AllDependants()) {
        if (link->Class().id != id || link->Code() != code || link == excluded || link->IsDeleted()) continue;
        if ((end1 && link->End1() != end1) || (end2 && link->End2() != end2)) continue;
        // Dependants need not come in the store's order, so the link that Precedes puts first is
        // kept rather than the first one met.
        if (!first || MdlObjectStore::Precedes(link, first)) first = link;
    }
    return first;
}

bool MdlMakeCodeUnique(ObjHeader& object, bool alsoName) {
    const bool codeChanged = MakeUnique(object, ObjSortKey::Code);
    // The name is tested on the left of the "or", so that it is made unique even when the code has
    // already changed.
    return (alsoName && MakeUnique(object, ObjSortKey::Name)) || codeChanged;
}

}  // namespace qv
