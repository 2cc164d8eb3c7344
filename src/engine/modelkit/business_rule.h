// Business rules and their attachment to objects, for both kinds of model. Attachments are indexed both ways, so
// neither "the objects of this rule" nor "the rules of this object" searches the model.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/modelkit/data_model.h"

namespace qv {

// The values are stored in files, which may hold others.
enum class RuleType : int32_t { Definition = 1, Fact = 2, Validation = 3, Formula = 4 };

// Empty for an unknown type.
std::string_view RulGetTypeName(RuleType type);

// CdmRule and PdmRule derive from this and add their `kClass`. The model must be a DataModel.
class BusinessRule : public ObjHeader {
public:
    // In the order of their attachment.
    ObjList<> AttachedObjects(Deleted deleted = Deleted::Skip) const { return attached_.List(deleted); }
    bool IsAttachedTo(const ObjHeader& object) const { return attached_.Contains(object); }

    // These three mark nothing modified. The first two say whether anything changed.
    bool Attach(const ObjHeader& object);
    bool Detach(const ObjHeader& object);
    void SetAttachedObjects(const ObjList<>& objects);

    // The rules attached to an object, in model order.
    static ObjList<BusinessRule> AttachedTo(const ObjHeader& object, Deleted deleted = Deleted::Skip);
    // False when no rule, deleted or not, is attached to the object; told without listing them.
    static bool AnyAttachedTo(const ObjHeader& object);

    LabelText label;
    RuleType type = RuleType::Definition;
    int32_t flagWord = 0;  // Unused, but kept through files and copies.
    MemBlock clientExpression;
    MemBlock serverExpression;

protected:
    void OnDelete() override;
    void OnRelease() override;

private:
    static DataModel::RuleIndex& IndexOf(const ObjHeader& object);

    ObjSet attached_;
};

// The rules attached to an object as the model's own class: RulRulesOf<PdmRule>(table).
template <typename Rule = BusinessRule>
ObjList<Rule> RulRulesOf(const ObjHeader& object) {
    return ObjListOfClass<Rule>(BusinessRule::AttachedTo(object));
}

// Marks the rule modified unless the object was attached already.
void RulAttachObject(const ObjHeader& object, BusinessRule& rule);
// Attaches the copy to every rule of the source. False, and nothing done, when they are in different models.
bool RulCopyAttachments(const ObjHeader& copy, const ObjHeader& source);
// Takes an object that is being deleted off all its rules, which are not marked modified.
void RulDetachObject(const ObjHeader& object);

}  // namespace qv
