/*
 * Keeps two records of each attachment in step: the rule's own set and the model's index from
 * object to rules. Attach and Detach change both, and the other functions go through them, so a
 * change to one record alone would make the two directions disagree.
 */
#include "engine/modelkit/business_rule.h"

#include "engine/modelkit/texts.h"

namespace qv {

std::string_view RulGetTypeName(RuleType type) {
    switch (type) {
        case RuleType::Definition: return text::kRuleTypeDefinition.wording;
        case RuleType::Fact: return text::kRuleTypeFact.wording;
        case RuleType::Validation: return text::kRuleTypeValidation.wording;
        case RuleType::Formula: return text::kRuleTypeFormula.wording;
    }
    return {};
}

DataModel::RuleIndex& BusinessRule::IndexOf(const ObjHeader& object) {
    return static_cast<DataModel&>(object.Model()).rulesByObject_;
}

bool BusinessRule::Attach(const ObjHeader& object) {
    // An object already in the set stops here, so the index never gets the same rule twice.
    if (!attached_.Add(object)) return false;
    IndexOf(*this)[const_cast<ObjHeader*>(&object)].emplace_back(this);
    return true;
}

bool BusinessRule::Detach(const ObjHeader& object) {
    if (!attached_.Remove(object)) return false;
    DataModel::RuleIndex& index = IndexOf(*this);
    const auto entry = index.find(const_cast<ObjHeader*>(&object));
    std::erase(entry->second, Handle<BusinessRule>(this));
    // AnyAttachedTo only asks whether the object has an entry, so an empty one left behind would
    // make it answer true.
    if (entry->second.empty()) index.erase(entry);
    return true;
}

void BusinessRule::SetAttachedObjects(const ObjList<>& objects) {
    // Walks a list of its own, since Detach changes the set meanwhile. Deleted objects are
    // included, or their attachments would survive.
    for (const ObjHeader& object : AttachedObjects(Deleted::Include)) Detach(object);
    for (const ObjHeader& object : objects) Attach(object);
}

ObjList<BusinessRule> BusinessRule::AttachedTo(const ObjHeader& object, Deleted deleted) {
    ObjList<BusinessRule> rules(deleted);
    const DataModel::RuleIndex& index = IndexOf(object);
    const auto entry = index.find(const_cast<ObjHeader*>(&object));
    if (entry == index.end()) return rules;
    for (const Handle<BusinessRule> rule : entry->second) {
        if (rule) rules.Append(*rule);
    }
    // The index holds the rules in the order of attachment, so model order has to be made here.
    rules.Sort([](const BusinessRule& a, const BusinessRule& b) { return MdlObjectStore::Precedes(&a, &b); });
    return rules;
}

bool BusinessRule::AnyAttachedTo(const ObjHeader& object) {
    const DataModel::RuleIndex& index = IndexOf(object);
    return !index.empty() && index.contains(const_cast<ObjHeader*>(&object));
}

void BusinessRule::OnDelete() {
    // Comes before the deletion, so that no index entry still leads to the deleted rule.
    SetAttachedObjects({});
    ObjDeleteDefault(*this);
}

void BusinessRule::OnRelease() {
    clientExpression.clear();
    serverExpression.clear();
}

void RulAttachObject(const ObjHeader& object, BusinessRule& rule) {
    if (rule.Attach(object)) ObjMarkModified(rule);
}

bool RulCopyAttachments(const ObjHeader& copy, const ObjHeader& source) {
    if (&copy.Model() != &source.Model()) return false;
    for (BusinessRule& rule : RulRulesOf(source)) RulAttachObject(copy, rule);
    return true;
}

void RulDetachObject(const ObjHeader& object) {
    for (BusinessRule& rule : BusinessRule::AttachedTo(object, Deleted::Include)) rule.Detach(object);
}

}  // namespace qv
