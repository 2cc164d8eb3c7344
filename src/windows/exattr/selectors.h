// The object-type and object selectors of the definitions and values dialogs.
#pragma once

#include <windows.h>

#include <vector>

#include "engine/exattr/attribute_set.h"

namespace qv {

// All the set's object types in their order, or only the one given, which is then the only choice.
class ExaObjectTypeSelector {
public:
    ExaObjectTypeSelector(const ExaAttributeSet& set, int combo, int32_t onlyType)
        : set_(set), combo_(combo), onlyType_(onlyType) {}

    void Fill(HWND dialog);
    // Takes the choice in the combo; Restore puts the one taken last back.
    void Select(HWND dialog);
    void Restore(HWND dialog) const;
    int32_t Code() const { return code_; }
    const ExaObjectType* Type() const { return ExaFindObjectType(set_, code_); }

private:
    const ExaAttributeSet& set_;
    int combo_;
    int32_t onlyType_;
    int32_t code_ = 0;
    int index_ = -1;
};

// The objects of one type by label, or only the one given.
class ExaObjectSelector {
public:
    ExaObjectSelector(const ExaAttributeSet& set, int combo, ObjHeader* given)
        : set_(set), combo_(combo), given_(given) {}

    // With `keep`, the object chosen before stays chosen, and the combo keeps its state.
    void Fill(HWND dialog, const ExaObjectType* type, bool keep);
    void Select(HWND dialog);
    void Restore(HWND dialog) const;
    ObjHeader* Object() const { return object_.Get(); }

private:
    const ExaAttributeSet& set_;
    int combo_;
    Handle<ObjHeader> given_;
    Handle<ObjHeader> object_;
    int index_ = -1;
    std::vector<ObjHeader*> objects_;
};

}  // namespace qv
