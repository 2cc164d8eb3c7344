// A business rule as its dialogs edit it.
#pragma once

#include "engine/core/refusal.h"
#include "engine/modelkit/business_rule.h"

namespace qv {

struct RuleTexts {
    RuleTexts() = default;
    explicit RuleTexts(const BusinessRule& rule)
        : description(rule.description),
          client(rule.clientExpression),
          server(rule.serverExpression),
          annotation(rule.annotation) {}

    MemBlock description;
    MemBlock client;
    MemBlock server;
    MemBlock annotation;

    friend bool operator==(const RuleTexts&, const RuleTexts&) = default;
};

struct RuleDraft : NameAndCode {
    explicit RuleDraft(const BusinessRule& rule)
        : NameAndCode(rule),
          label(rule.label),
          type(RulGetTypeName(rule.type).empty() ? RuleType::Definition : rule.type),
          texts(rule) {}

    LabelText label;
    RuleType type;
    RuleTexts texts;
};

inline constexpr RuleType kRuleTypes[] = {RuleType::Definition, RuleType::Fact, RuleType::Validation,
                                          RuleType::Formula};

// 0 for a text that names no type.
RuleType RulTypeFromName(std::string_view name);

// Physical rules also note in their flag word which texts they have.
enum class RuleTextFlags { Ignore, Keep };

// Marks the rule modified when a text changes.
void RulStoreTexts(BusinessRule& rule, const RuleTexts& texts, RuleTextFlags flags);
[[nodiscard]] Verdict RulApplyDraft(BusinessRule& rule, RuleDraft& draft, RuleTextFlags flags);

// The rules that can still be attached to the object: one for each code that none of its rules has.
ObjList<> RulListCandidates(const ObjHeader& object, ClassId ruleClass);

}  // namespace qv
