/*
 * Carries what a dialog edited back to a business rule, and lists the rules that an object can
 * still take. A draft passes both name and code checks before the first assignment to the rule, so
 * a refusal leaves its label, type and texts as they were. The texts then go through
 * RulStoreTexts, which can also be called without a whole draft.
 */
#include "engine/modelkit/rule_draft.h"

#include <unordered_set>

namespace qv {
namespace {

constexpr int32_t kHasDescription = 0x10;
constexpr int32_t kHasClientExpression = 0x20;
constexpr int32_t kHasServerExpression = 0x40;
constexpr int32_t kHasAnnotation = 0x80;

}  // namespace

RuleType RulTypeFromName(std::string_view name) {
    const auto* found = std::ranges::find(kRuleTypes, name, RulGetTypeName);
    return found == std::end(kRuleTypes) ? RuleType{} : *found;
}

void RulStoreTexts(BusinessRule& rule, const RuleTexts& texts, RuleTextFlags flags) {
    const auto store = [&](MemBlock& stored, const MemBlock& text, int32_t bit) {
        // An unchanged text leaves its flag bit alone too. With Keep, emptying the description of
        // a rule whose flag word is 0x30 gives 0x20.
        if (stored == text) return;
        stored = text;
        if (flags == RuleTextFlags::Keep) rule.flagWord = text.empty() ? rule.flagWord & ~bit : rule.flagWord | bit;
        ObjMarkModified(rule);
    };
    store(rule.description, texts.description, kHasDescription);
    store(rule.clientExpression, texts.client, kHasClientExpression);
    store(rule.serverExpression, texts.server, kHasServerExpression);
    store(rule.annotation, texts.annotation, kHasAnnotation);
}

Verdict RulApplyDraft(BusinessRule& rule, RuleDraft& draft, RuleTextFlags flags) {
    if (Verdict refusal = NamCheckNameAndCode(draft)) return refusal;
    if (Verdict refusal = ObjCheckCodeUnique(rule, draft.code)) return refusal;
    ObjSetNameAndCode(rule, draft);
    rule.label = draft.label;
    rule.type = draft.type;
    RulStoreTexts(rule, draft.texts, flags);
    ObjMarkModified(rule);
    return std::nullopt;
}

ObjList<> RulListCandidates(const ObjHeader& object, ClassId ruleClass) {
    std::unordered_set<std::string_view> codes;
    for (const BusinessRule& rule : RulRulesOf(object)) codes.insert(rule.Code());
    ObjList<> candidates;
    for (const ObjHeader& rule : MdlListOfClass(object.Model(), ruleClass)) {
        // The insertion fails for a code that an attached rule has and for one already listed, so
        // of two unattached rules with code R1 the first is offered.
        if (codes.insert(rule.Code()).second) candidates.Append(rule);
    }
    return candidates;
}

}  // namespace qv
