// Repository objects: the common header of everything that a model holds, and the links between objects.
//
//     class PdmColumn : public ObjLink {
//     public:
//         static constexpr ObjClassDesc kClass{.id = 35, .family = "MPD", .name = text::kColumn, ...};
//         PdmTable* Table() const { return End1<PdmTable>(); }
//         bool mandatory = false;
//     };
//
// A model owns its objects (ObjCreate, in model.h). Constness is shallow: a const object hands out its neighbours as
// they are.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bounded_text.h"
#include "engine/core/flags.h"
#include "engine/core/mem_block.h"
#include "engine/core/object_class.h"
#include "engine/core/pool.h"
#include "engine/core/scope.h"

namespace qv {

class MdlModel;
class ObjLink;

// The values are stored in files.
enum class ObjFlag : int32_t {
    New = 0x0001,  // Made by this program, so deleting it leaves no deletion mark. Saving does not clear it.
    Modified = 0x0002,
    Deleted = 0x0004,
    SoftDeleted = 0x0008,  // Deleted through its symbol; undo can still bring it back.
    Unsaved = 0x4000,      // Models only: changed since the last save.
    Clearing = 0x8000,     // Models only: every deletion frees at once.
};
using ObjFlags = Flags<ObjFlag>;

// All that the repository asks of a symbol. The diagram implements it.
class ObjSymbol : public MemPoolItem {
public:
    // The object is going: forget it, leave the diagram with all synonyms, and be destroyed.
    virtual void DropWithObject() = 0;
    // The object was soft-deleted: unless already deleted, do the same and join the document's undo buffer.
    virtual void SoftDeleteWithObject() = 0;
    virtual void RestoreWithObject() = 0;
    // What the symbol shows has changed: fit it to its text if the document does so, and repaint it and its synonyms.
    virtual void RedrawForObject() = 0;
};

class ObjHeader : public MemPoolItem {
public:
    ObjHeader(const ObjHeader&) = delete;
    ObjHeader& operator=(const ObjHeader&) = delete;

    const ObjClassDesc& Class() const { return *class_; }
    // Always the root model, never a sub-model.
    MdlModel& Model() const { return *root_; }

    // These three are indexed by the model, and change only through ObjSetId, ObjSetName and ObjSetCode.
    int32_t Id() const { return id_; }
    const NameText& Name() const { return name_; }
    const NameText& Code() const { return code_; }

    bool IsDeleted() const { return flags.Has(ObjFlag::Deleted); }
    virtual ObjLink* AsLink() const { return nullptr; }

    // The links that have this object as an end, deleted ones included. To walk them, use ObjDependants.
    const std::vector<ObjLink*>& AllDependants() const { return dependants_; }

    int32_t key = 0;     // The number by which other rows of a file refer to the object.
    int32_t number = 0;  // A sequence number; each class says what it counts.
    ObjFlags flags = ObjFlag::New;
    MemBlock description;
    MemBlock annotation;

    // Kept by the diagram: the symbol in the root model's diagram, and those in sub-model diagrams. No synonyms.
    Handle<ObjSymbol> mainSymbol;
    std::span<const Handle<ObjSymbol>> OtherSymbols() const;
    // Also forgets the symbols that have gone.
    void AddOtherSymbol(ObjSymbol& symbol);
    void RemoveOtherSymbol(const ObjSymbol& symbol);
    void ClearOtherSymbols() { otherSymbols_.reset(); }

protected:
    ObjHeader() = default;

    // Run by ObjDelete. An override cleans up what refers to the object, and calls ObjDeleteDefault last.
    virtual void OnDelete();
    // Run when the object is deleted, freed or not: a deletion mark gives up its long texts here.
    virtual void OnRelease() {}

private:
    friend class MdlObjectStore;
    friend struct ObjAccess;

    bool dying_ = false;
    int32_t id_ = 0;
    uint32_t position_ = 0;  // In the store's list of all objects.
    uint32_t positionInClass_ = 0;
    const ObjClassDesc* class_ = nullptr;
    MdlModel* root_ = nullptr;
    NameText name_;
    NameText code_;
    std::vector<ObjLink*> dependants_;
    // Most objects are in no sub-model diagram, so the list costs a pointer until it holds a symbol.
    std::unique_ptr<std::vector<Handle<ObjSymbol>>> otherSymbols_;
};

template <typename T>
concept ObjConcreteClass = requires { T::kClass.id; };

// The checked downcast: null for null and for an object of another class. T may also be a base that classes share.
template <typename T>
T* ObjCast(const ObjHeader* object) {
    auto* target = const_cast<ObjHeader*>(object);
    if constexpr (ObjConcreteClass<T>) {
        return target && &target->Class() == &T::kClass ? static_cast<T*>(target) : nullptr;
    } else {
        return dynamic_cast<T*>(target);
    }
}

// An object that joins two others, or belongs to one. It is deleted with either end.
class ObjLink : public ObjHeader {
public:
    template <typename T = ObjHeader>
    T* End1() const {
        return ObjCast<T>(end1_.Get());
    }
    template <typename T = ObjHeader>
    T* End2() const {
        return ObjCast<T>(end2_.Get());
    }

    ObjLink* AsLink() const final { return const_cast<ObjLink*>(this); }

private:
    friend struct ObjAccess;

    Handle<ObjHeader> end1_;
    Handle<ObjHeader> end2_;
};

// While a file is read, new objects get no default name and code, and models no modification time.
ScopedValue<bool> ObjSetLoading(bool on = true);
bool ObjIsLoading();

// The setters do not mark anything modified.
void ObjSetName(ObjHeader& object, std::string_view name);
void ObjSetCode(ObjHeader& object, std::string_view code);
// Takes the id that a file holds; later objects are numbered above it.
void ObjSetId(ObjHeader& object, int32_t id);
// "Ent_7" and "ENT_7".
void ObjSetDefaultNameCode(ObjHeader& object);
// Name, code, description and annotation.
void ObjCopyTexts(ObjHeader& destination, const ObjHeader& source);

// The link goes to the end of each end's dependants.
void ObjSetLinkEnds(ObjLink& link, ObjHeader* end1, ObjHeader* end2);
void ObjClearLinkEnds(ObjLink& link);
// Moves a dependant to just before another one; to the end for null.
void ObjMoveDependantBefore(ObjHeader& object, ObjLink& link, const ObjLink* before);

// Each also marks the root model modified.
void ObjMarkModified(ObjHeader& object);
void ObjMarkNew(ObjHeader& object);
void ObjMarkDeleted(ObjHeader& object);

// Whether deleting the object frees it. Otherwise it stays, flagged deleted, so that files still hold its row.
bool ObjCanFree(const ObjHeader& object);
// Deletes the object with its links and symbols. Afterwards only a handle can tell whether it still exists.
void ObjDelete(ObjHeader& object);
void ObjDeleteDefault(ObjHeader& object);
void ObjDeleteDependants(ObjHeader& object);

// Deletion through a diagram, with the object's symbols and links, and its undoing. False when there was nothing to do.
bool ObjSoftDelete(ObjHeader& object);
bool ObjUndelete(ObjHeader& object);

void ObjRedrawSymbols(const ObjHeader& object);
void ObjDropAllSymbols(ObjHeader& object);

// As checks name an object: Relationship "owns" between Entity "Client" and Entity "Order".
std::string ObjFormatTitle(const ObjHeader& object, bool withEnds = true);
// The class variables, @OBJTNAME and @OBJTCODE. For a name being typed, use ClsSetNameVar.
void ObjSetNameCodeVars(const ObjHeader& object);

}  // namespace qv
