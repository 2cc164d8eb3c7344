// Models. A root model owns its objects, its sub-models and its diagram, numbers the objects and finds them. A
// sub-model is a model with a parent: it lists some of the root's objects and has a diagram of its own.
//
// Every list returned here is a snapshot, in model order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object_list.h"
#include "engine/core/object_store.h"

namespace qv {

// All that the repository asks of a diagram.
class MdlDiagram {
public:
    virtual ~MdlDiagram() = default;
    virtual bool IsModified() const = 0;
    virtual void SetModified(bool modified) = 0;
};

// What describes a model, beside its header. Times are seconds since 1970.
struct MdlProperties {
    BoundedText<40> typeTitle;  // "Conceptual Data Model"
    int32_t projectId = 0;
    NameText projectName;
    NameText projectCode;
    LabelText label;
    NameText author;
    BoundedText<8> version;
    int64_t created = 0;
    int64_t modified = 0;
    int64_t thirdDate = 0;  // Unused, but kept through files.
    bool isPrivate = false;
    int32_t sourceSubModel = 0;  // In a generated sub-model, the key of the one that it came from.
};

// Each kind of model derives from this and declares its `kClass`; MdlCreate makes one.
class MdlModel : public ObjHeader, public MdlProperties {
public:
    ~MdlModel() override;

    // Null for a root model.
    MdlModel* Parent() const { return &Model() == this ? nullptr : &Model(); }

    std::string path;  // The model's file; empty when it has none.
    std::unique_ptr<MdlDiagram> diagram;
    // A sub-model that a window makes for its own use while it is open. No file, list, report or question of
    // saving sees it.
    bool transient = false;

protected:
    MdlModel() = default;

private:
    friend struct ObjAccess;

    int32_t lastObjectId_ = 0;
    MdlObjectStore objects_;                            // A root's.
    std::vector<std::unique_ptr<MdlModel>> subModels_;  // A root's.
    ObjSet members_;                                    // A sub-model's.
};

// Life cycle

void MdlInit(MdlModel& model, const ObjClassDesc& desc);
template <typename T>
std::unique_ptr<T> MdlCreate() {
    auto model = std::make_unique<T>();
    MdlInit(*model, T::kClass);
    return model;
}
// Takes the id that a file holds; later models are numbered above it.
void MdlSetId(MdlModel& model, int32_t id);
// Later objects of the model are numbered above this.
void MdlReserveId(MdlModel& model, int32_t id);
// Frees a root's sub-models and objects, or empties a sub-model's list, and drops the model's two texts. The model's
// own diagram stays: its owner empties it first.
void MdlClear(MdlModel& model);

// Making objects. Each gets the root's next id, and a default name and code unless a file is being read.

void ObjInit(MdlModel& model, std::unique_ptr<ObjHeader> object, const ObjClassDesc& desc);
template <ObjConcreteClass T>
T& ObjCreate(MdlModel& model) {
    auto object = std::make_unique<T>();
    T& created = *object;
    ObjInit(model, std::move(object), T::kClass);
    return created;
}
template <ObjConcreteClass T>
T& ObjCreateLink(MdlModel& model, ObjHeader* end1, ObjHeader* end2 = nullptr) {
    T& link = ObjCreate<T>(model);
    ObjSetLinkEnds(link, end1, end2);
    return link;
}

// Modification

void MdlSetModified(MdlModel& model, bool on = true);
// The root and all its sub-models; when off, their diagrams too.
void MdlSetModifiedTree(MdlModel& model, bool on);
// Whether closing must ask to save: the model, its diagram, or any sub-model or sub-model diagram has changed.
bool MdlIsModified(const MdlModel& model);

// Roots and sub-models

inline MdlModel& MdlGetRoot(const MdlModel& model) {
    return model.Model();
}
inline bool MdlIsSubModel(const MdlModel& model) {
    return model.Parent() != nullptr;
}
inline bool MdlIsRoot(const MdlModel& model) {
    return !MdlIsSubModel(model);
}
// The sub-models of the model's root, but for transient ones.
ObjList<MdlModel> MdlSubModels(const MdlModel& model, Deleted deleted = Deleted::Skip);
bool MdlHasSubModels(const MdlModel& model);
MdlModel& MdlAttachSubModel(MdlModel& model, std::unique_ptr<MdlModel> subModel);
// Takes a sub-model away from its root; dropping the result frees it.
std::unique_ptr<MdlModel> MdlDetachSubModel(MdlModel& subModel);
// Puts sub-models into this order, in the places that they hold now.
void MdlReorderSubModels(MdlModel& model, const ObjList<MdlModel>& order);

// A sub-model's members. On a root model, MdlHasOwnObject is true of all its objects and the others do nothing.
bool MdlHasOwnObject(const MdlModel& model, const ObjHeader& object);
bool SubAddObject(MdlModel& subModel, const ObjHeader& object);
bool SubRemoveObject(MdlModel& subModel, const ObjHeader& object);
// Adds a link whose class may be in sub-models and whose ends are members; true when it is a member afterwards.
bool SubAddLinkIfEndsIn(MdlModel& subModel, const ObjHeader& link);
void SubAddLinksOfObject(MdlModel& subModel, const ObjHeader& object);
void SubAddInnerLinks(MdlModel& subModel);
// Removes from the list what is deleted or not the model's own.
void MdlPruneList(const MdlModel& model, ObjList<>& list);

// Lists. Those named "Objects" are the root's, whichever model of the tree is given; the others are the scope's own,
// which for a sub-model are its members.

ObjList<> MdlListObjects(const MdlModel& model, Deleted deleted = Deleted::Skip);
ObjList<> MdlList(const MdlModel& scope, Deleted deleted = Deleted::Skip);
std::vector<ObjHeader*> MdlPointersOfClass(const MdlModel& scope, ClassId id);

inline ObjList<> MdlListOfClass(const MdlModel& scope, ClassId id, Deleted deleted = Deleted::Skip) {
    return ObjListOfClass<ObjHeader>(MdlPointersOfClass(scope, id), deleted);
}
template <ObjConcreteClass T>
ObjList<T> MdlListOfClass(const MdlModel& scope, Deleted deleted = Deleted::Skip) {
    return ObjListOfClass<T>(MdlPointersOfClass(scope, T::kClass.id), deleted);
}
template <ObjConcreteClass T>
ObjList<T> MdlListOfClassSorted(const MdlModel& scope, ObjSortKey key) {
    ObjList<T> list = MdlListOfClass<T>(scope);
    ObjListSort(list, key);
    return list;
}
template <ObjConcreteClass T>
ObjList<T> MdlListObjectsOfClass(const MdlModel& model, Deleted deleted = Deleted::Skip) {
    return MdlListOfClass<T>(MdlGetRoot(model), deleted);
}
template <ObjConcreteClass T>
ObjList<T> MdlListObjectsSorted(const MdlModel& model, ObjSortKey key) {
    return MdlListOfClassSorted<T>(MdlGetRoot(model), key);
}

bool MdlHasObject(const MdlModel& model, const ObjHeader& object);
// Deletion marks included.
std::size_t MdlCountObjects(const MdlModel& model);
// Puts the objects into this order in the model, in the places that they hold now. It takes time by the model's size.
void MdlReorderObjects(MdlModel& model, const ObjList<>& order);

// Look-ups in the root, by index: the first match in model order that is neither deleted nor `excluded`.
// Names match whatever their case and accents; codes match exactly.

ObjHeader* MdlFindObjectById(const MdlModel& model, int32_t id);
ObjHeader* MdlFindObjectByName(const MdlModel& model, ClassId id, std::string_view name,
                               const ObjHeader* excluded = nullptr);
ObjHeader* MdlFindObjectByCode(const MdlModel& model, ClassId id, std::string_view code,
                               const ObjHeader* excluded = nullptr);
// A null end matches any.
ObjLink* MdlFindLinkByCode(const MdlModel& model, ClassId id, const ObjHeader* end1, const ObjHeader* end2,
                           std::string_view code, const ObjHeader* excluded = nullptr);

template <ObjConcreteClass T>
T* MdlFindObjectByName(const MdlModel& model, std::string_view name, const ObjHeader* excluded = nullptr) {
    return ObjCast<T>(MdlFindObjectByName(model, T::kClass.id, name, excluded));
}
template <ObjConcreteClass T>
T* MdlFindObjectByCode(const MdlModel& model, std::string_view code, const ObjHeader* excluded = nullptr) {
    return ObjCast<T>(MdlFindObjectByCode(model, T::kClass.id, code, excluded));
}
template <ObjConcreteClass T>
T* MdlFindLinkByCode(const MdlModel& model, const ObjHeader* end1, const ObjHeader* end2, std::string_view code,
                     const ObjHeader* excluded = nullptr) {
    return ObjCast<T>(MdlFindLinkByCode(model, T::kClass.id, end1, end2, code, excluded));
}

// Appends 2, 3, ... to the code, and to the name when asked, until no other object of the class has it. True when
// either changed.
bool MdlMakeCodeUnique(ObjHeader& object, bool alsoName = false);

}  // namespace qv
