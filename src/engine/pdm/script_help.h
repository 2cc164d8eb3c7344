// What the script editors offer beside the text: the model's tables, columns, references, functions, operators and
// rules, and the trigger language's variables, macros and template items; and what each choice puts into the script.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/flags.h"
#include "engine/dbms/trigger_library.h"
#include "engine/pdm/objects.h"

namespace qv {

// The low byte lists the model's tables, columns, parent and child tables, joins, functions, operators and business
// rules; the high byte adds the expression macros of rules, the trigger language's variables and macros, the
// definition's template items and the preview.
enum class ScriptHelp : uint16_t {
    Tables = 0x01,
    Columns = 0x02,
    ParentTables = 0x04,
    ChildTables = 0x08,
    Joins = 0x10,
    Functions = 0x20,
    Operators = 0x40,
    Rules = 0x80,
    RuleMacros = 0x100,
    Variables = 0x1000,
    Macros = 0x2000,
    TemplateItems = 0x4000,
    Preview = 0x8000,
};
using ScriptHelpFlags = Flags<ScriptHelp>;

// What the SQL editor offers for a query or an expression, by what it edits.
inline constexpr ScriptHelpFlags kSedQueryHelp{ScriptHelp::Tables,      ScriptHelp::Columns, ScriptHelp::ParentTables,
                                               ScriptHelp::ChildTables, ScriptHelp::Joins,   ScriptHelp::Functions,
                                               ScriptHelp::Operators};
inline constexpr ScriptHelpFlags kSedQueryHelpWithRules = kSedQueryHelp | ScriptHelp::Rules;
inline constexpr ScriptHelpFlags kSedQueryHelpWithRuleMacros = kSedQueryHelpWithRules | ScriptHelp::RuleMacros;

enum class SedCategory {
    Variables,
    Macros,
    TemplateItems,
    Tables,
    Columns,
    ParentTables,
    ChildTables,
    Joins,
    Functions,
    Operators,
    Rules,
};

// What the lists are drawn from.
struct SedScope {
    MdlModel& model;           // Its tables, references and rules.
    const PdmTable* table{};   // Parent and child tables are of this one.
    Flags<TrgUse> itemMask{};  // The kinds of template items listed; none for all.
};

// In the order in which the editor shows them. Tables bring Columns and Joins, and with a table also Parent Tables and
// Child Tables. Template Items need a mask.
std::vector<SedCategory> SedCategories(ScriptHelpFlags help, bool withTable, Flags<TrgUse> itemMask);
Text SedCategoryName(SedCategory category);
// The label of the list of values.
Text SedValuesLabel(SedCategory category);

// One line of the list of values.
struct SedValue {
    std::string text;
    ObjHeader* object = nullptr;         // The table, the reference (Joins) or the rule.
    PdmReference* reference = nullptr;   // Parent and Child Tables: between the table listed and the current one.
    const TrgHelpEntry* help = nullptr;  // Variables and Macros.
    TrgTemplateItem* item = nullptr;     // Template Items.
    std::string_view lines;              // Functions: those of the category, one a line.
};

std::vector<SedValue> SedListValues(const SedScope& scope, SedCategory category);

// What the description shows as a text; empty where it shows a list, or nothing.
std::string SedDescribeValue(const SedValue& value, SedCategory category);
// Columns and Functions show a second list: the table's column codes, or the category's functions.
bool SedHasSecondList(SedCategory category);
std::vector<std::string> SedSecondList(const SedValue& value, SedCategory category);

// What a double click on the value puts into the script.
std::string SedValueInsertion(const SedValue& value, SedCategory category);

// The parts of a reference that Add offers.
enum class SedReferencePart { ParentCode, ChildCode, JoinParentFirst, JoinChildFirst, Code };
std::string SedReferenceText(const PdmReference& reference, SedReferencePart part);
// "Reference "name" between", the two tables, and a line for each join.
std::string SedDescribeReference(const PdmReference& reference);

// The parts of a business rule that Add offers.
enum class SedRulePart { ClientMacro, ClientExpression, ServerMacro, ServerExpression };
std::string SedRuleText(const PdmRule& rule, SedRulePart part);

// A template item by name, as a call, or its text for all models, else its definition text.
std::string SedTemplateItemCall(const TrgTemplateItem& item);
std::string_view SedTemplateItemValue(const TrgTemplateItem& item);

// The text to put in at a caret this many characters into its line: each line after the first starts on a new line,
// under the first inserted character.
std::string SedIndentContinuation(std::string_view text, std::size_t column);

}  // namespace qv
