/*
 * Builds the lists of a script editor's help and the texts that a choice from them yields.
 * SedCategories turns the requested flags into categories, SedListValues fills the values of one,
 * and the describing, second-list and insertion functions then work on such a value. Each value
 * carries pointers or views into the model and its definition instead of copies, so it serves only
 * while those stay unchanged. A value must be passed on with the category it was listed for,
 * because that decides which of its fields are filled.
 */
#include "engine/pdm/script_help.h"

#include <utility>

#include "engine/core/strings.h"
#include "engine/pdm/model.h"
#include "engine/query/query.h"

namespace qv {

namespace text {
inline constexpr Text kSedVariables{3301, "Variables"};
inline constexpr Text kSedMacros{3302, "Macros"};
inline constexpr Text kSedTemplateItems{3303, "Template Items"};
inline constexpr Text kSedTables{3304, "Tables"};
inline constexpr Text kSedColumns{3305, "Columns"};
inline constexpr Text kSedParentTables{3306, "Parent Tables"};
inline constexpr Text kSedChildTables{3307, "Child Tables"};
inline constexpr Text kSedJoins{3308, "Joins"};
inline constexpr Text kSedFunctions{3309, "Functions"};
inline constexpr Text kSedOperators{3310, "Operators"};
inline constexpr Text kSedRules{3311, "Business Rules"};

inline constexpr Text kSedMacroNames{3323, "Macro Names:"};
inline constexpr Text kSedVariableNames{3324, "Variable Names:"};
inline constexpr Text kSedTemplateItemNames{3325, "Template Items Names:"};
// Labels the values of Columns as well as of Tables, since Columns lists tables first and shows
// their columns in the second list.
inline constexpr Text kSedTablesLabel{3326, "Tables:"};
inline constexpr Text kSedReferencesLabel{3328, "References:"};
inline constexpr Text kSedParentTablesLabel{3329, "Parent Tables:"};
inline constexpr Text kSedChildTablesLabel{3330, "Child Tables:"};
inline constexpr Text kSedRulesLabel{3331, "Rules:"};
inline constexpr Text kSedFunctionCategories{3332, "Function Categories:"};
inline constexpr Text kSedOperatorsLabel{3340, "Operators:"};

// The names of the function categories, which become the values' text.
inline constexpr Text kSedGroupFunctions{3334, "Group"};
inline constexpr Text kSedNumberFunctions{3335, "Number"};
inline constexpr Text kSedStringFunctions{3336, "String"};
inline constexpr Text kSedDateFunctions{3337, "Date"};
inline constexpr Text kSedConversionFunctions{3338, "Conversion"};
inline constexpr Text kSedOtherFunctions{3339, "Others"};

// The places take the reference's name, the parent's code and the child's code in this order, so
// another wording has to keep the order.
inline constexpr Text kSedReferenceBetween{
    3341, "Reference \"%s\" between\r\nParent Table \"%s\" and\r\nChild Table \"%s\":"};
}  // namespace text

namespace {

using enum SedCategory;

// Ties a category to the flag that requests it and to its two texts.
struct CategoryRow {
    SedCategory category;
    ScriptHelp flag;
    Text name;
    Text valuesLabel;
};

// In the order of the list.
constexpr CategoryRow kCategories[] = {
    {Variables, ScriptHelp::Variables, text::kSedVariables, text::kSedVariableNames},
    {Macros, ScriptHelp::Macros, text::kSedMacros, text::kSedMacroNames},
    {TemplateItems, ScriptHelp::TemplateItems, text::kSedTemplateItems, text::kSedTemplateItemNames},
    {Tables, ScriptHelp::Tables, text::kSedTables, text::kSedTablesLabel},
    {Columns, ScriptHelp::Columns, text::kSedColumns, text::kSedTablesLabel},
    {ParentTables, ScriptHelp::ParentTables, text::kSedParentTables, text::kSedParentTablesLabel},
    {ChildTables, ScriptHelp::ChildTables, text::kSedChildTables, text::kSedChildTablesLabel},
    {Joins, ScriptHelp::Joins, text::kSedJoins, text::kSedReferencesLabel},
    {Functions, ScriptHelp::Functions, text::kSedFunctions, text::kSedFunctionCategories},
    {Operators, ScriptHelp::Operators, text::kSedOperators, text::kSedOperatorsLabel},
    {Rules, ScriptHelp::Rules, text::kSedRules, text::kSedRulesLabel},
};

// The category's number is the index of its row, from Variables at 0 to Rules at 10. A category
// added to the enumeration therefore needs its row at the same position, or the names and labels
// after it shift.
const CategoryRow& RowOf(SedCategory category) {
    return kCategories[static_cast<std::size_t>(category)];
}

// Flags are only added here. With a table, a bare Tables (0x01) becomes 0x1F; without one it
// becomes 0x13. Parent or child tables requested without a table remain set, and IsOffered leaves
// them out.
ScriptHelpFlags Completed(ScriptHelpFlags help, bool withTable) {
    if (!help.Has(ScriptHelp::Tables)) return help;
    help.Set({ScriptHelp::Columns, ScriptHelp::Joins});
    if (withTable) help.Set({ScriptHelp::ParentTables, ScriptHelp::ChildTables});
    return help;
}

bool IsOffered(SedCategory category, bool withTable, Flags<TrgUse> itemMask) {
    switch (category) {
        // An empty mask hides the whole category, although IsListedItem takes an empty mask as no
        // restriction. A caller that goes straight to SedListValues can thus still list all kinds.
        case TemplateItems: return !itemMask.IsEmpty();
        case ParentTables:
        case ChildTables: return withTable;
        default: return true;
    }
}

// Sorted by code. The text is a copy, while the object pointer leads to the model's own object,
// and later casts rely on its being a T.
template <typename T>
std::vector<SedValue> ObjectsByCode(const MdlModel& model) {
    std::vector<SedValue> values;
    for (T& object : MdlListOfClassSorted<T>(model, ObjSortKey::Code)) values.push_back({object.Code().str(), &object});
    return values;
}

// Gives one value for each reference, not for each table: a parent joined by two references
// appears twice, each time with the reference that SedDescribeValue is to describe. Without a
// current table the list is empty.
std::vector<SedValue> RelatedTables(const PdmTable* table, SedCategory category) {
    std::vector<SedValue> values;
    if (!table) return values;
    const bool parents = category == ParentTables;
    // The table's parents are found through the references in which it is itself the child, and
    // the reverse.
    for (PdmReference& reference : parents ? table->ReferencesAsChild() : table->ReferencesAsParent()) {
        PdmTable* other = parents ? reference.Parent() : reference.Child();
        // A reference that lacks its other end has no table to list.
        if (other) values.push_back({.text = other->Code().str(), .object = other, .reference = &reference});
    }
    return values;
}

// Variables and macros share one source and are told apart by the entry. The pointer is kept
// because the description, and a macro's syntax, are read from the entry later.
std::vector<SedValue> HelpEntries(bool macros) {
    std::vector<SedValue> values;
    for (const TrgHelpEntry& entry : TrgHelpEntries()) {
        if (entry.IsMacro() == macros) values.push_back({.text = std::string(entry.text), .help = &entry});
    }
    return values;
}

// Per-table templates belong to the table's triggers, an open item is being edited, and procedure items are of no use
// to a target without procedures.
bool IsListedItem(const TrgTemplateItem& item, Flags<TrgUse> mask, bool withProcedures) {
    if (item.uses.HasAny({TrgUse::PerTable, TrgUse::Zoomed})) return false;
    // One kind in common with the mask is enough.
    if (!mask.IsEmpty() && !item.uses.HasAny(mask)) return false;
    // An item stays if any use is left once CustomProc is taken away. One that serves custom
    // procedures and something else is therefore listed, while one with CustomProc alone, or with
    // no use at all, is not.
    return withProcedures || !item.uses.Without(TrgUse::CustomProc).IsEmpty();
}

// Items come from the definition of the root model, whichever model the scope names. The values
// point to the library's own items, so they have to be listed again after items are added or
// removed.
std::vector<SedValue> ListedItems(const SedScope& scope) {
    PdmModel& root = PdmRoot(scope.model);
    std::vector<SedValue> values;
    for (TrgTemplateItem& item : root.definition.triggerLibrary.items) {
        if (IsListedItem(item, scope.itemMask, root.definition.enableProcedure)) {
            values.push_back({.text = std::string(item.name), .item = &item});
        }
    }
    return values;
}

// The functions of a category are not split here: each value gets a view of the definition's whole
// text, which SedSecondList later cuts into lines. That text must not change in between.
std::vector<SedValue> FunctionCategories(const DbmDefinition& definition) {
    const std::pair<Text, const std::string*> lists[] = {
        {text::kSedGroupFunctions, &definition.groupFunctions},
        {text::kSedNumberFunctions, &definition.numberFunctions},
        {text::kSedStringFunctions, &definition.charFunctions},
        {text::kSedDateFunctions, &definition.dateFunctions},
        {text::kSedConversionFunctions, &definition.convertFunctions},
        {text::kSedOtherFunctions, &definition.otherFunctions},
    };
    std::vector<SedValue> values;
    for (const auto& [name, functions] : lists) {
        // A category without functions is left out.
        if (!TxtIsBlank(*functions)) values.push_back({.text = std::string(name.wording), .lines = *functions});
    }
    return values;
}

std::vector<SedValue> OperatorsOf(const DbmDefinition& definition) {
    std::vector<SedValue> values;
    for (const std::string_view line : TxtLines(definition.operators)) {
        if (!TxtIsBlank(line)) values.push_back({std::string(line)});
    }
    // The definition's operators replace the query's own list and are not merged with it. A
    // definition that holds only blank lines counts as having none.
    if (!values.empty()) return values;
    for (const std::string_view comparison : QryOperators()) values.push_back({std::string(comparison)});
    return values;
}

std::vector<SedValue> RulesWithExpressions(const MdlModel& model) {
    std::vector<SedValue> values = ObjectsByCode<PdmRule>(model);
    // A rule with either expression stays. The cast holds because ObjectsByCode has just filled
    // each value with a rule.
    std::erase_if(values, [](const SedValue& value) {
        const auto& rule = static_cast<const PdmRule&>(*value.object);
        return rule.clientExpression.empty() && rule.serverExpression.empty();
    });
    return values;
}

// The class, then name, code and label, one a line.
std::string DescribeObject(const ObjHeader& object, std::string_view label) {
    std::string text = StrCat(object.Class().name.wording, ":", kLineBreak, object.Name(), kLineBreak, object.Code());
    if (!label.empty()) text += StrCat(kLineBreak, label);
    return text;
}

// Puts the values in the place of the pattern's "%s", in order.
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> values) {
    constexpr std::string_view kPlaceholder = "%s";
    std::string text(pattern);
    std::size_t position = 0;
    for (const std::string_view value : values) {
        position = text.find(kPlaceholder, position);
        // Values beyond the last place are dropped.
        if (position == std::string::npos) break;
        text.replace(position, kPlaceholder.size(), value);
        // The search resumes after the inserted value, so a "%s" inside a name is not taken for a
        // place. Filling "%s of %s" with "a%s" and "b" resumes at 3, finds the place at 7 and
        // gives "a%s of b".
        position += value.size();
    }
    return text;
}

// An absent end of a reference reads as an empty code. The view belongs to the table and is not a
// copy.
std::string_view CodeOf(const PdmTable* table) {
    return table ? table->Code().view() : std::string_view{};
}

// Writes the join condition with codes qualified by table. Two joins between A and B give "A.X =
// B.X", then "and A.Y = B.Y" on a new line; with the child first, the sides of each equation
// change places. A reference without joins gives an empty text.
std::string Joined(const PdmReference& reference, bool parentFirst) {
    const std::string_view parentCode = CodeOf(reference.Parent());
    const std::string_view childCode = CodeOf(reference.Child());
    std::string text;
    for (const auto& [parent, child, pair, join] : reference.JoinedColumns()) {
        if (!text.empty()) text += StrCat(kLineBreak, "and ");
        const std::string parentSide = StrCat(parentCode, ".", parent.Code());
        const std::string childSide = StrCat(childCode, ".", child.Code());
        text += parentFirst ? StrCat(parentSide, " = ", childSide) : StrCat(childSide, " = ", parentSide);
    }
    return text;
}

}  // namespace

// The order is that of kCategories, whatever the flags. RuleMacros and Preview have no row there,
// so they never yield a category.
std::vector<SedCategory> SedCategories(ScriptHelpFlags help, bool withTable, Flags<TrgUse> itemMask) {
    help = Completed(help, withTable);
    std::vector<SedCategory> categories;
    for (const CategoryRow& row : kCategories) {
        if (help.Has(row.flag) && IsOffered(row.category, withTable, itemMask)) categories.push_back(row.category);
    }
    return categories;
}

Text SedCategoryName(SedCategory category) {
    return RowOf(category).name;
}

Text SedValuesLabel(SedCategory category) {
    return RowOf(category).valuesLabel;
}

std::vector<SedValue> SedListValues(const SedScope& scope, SedCategory category) {
    const DbmDefinition& definition = PdmDefinitionOf(scope.model);
    switch (category) {
        case Variables: return HelpEntries(false);
        case Macros: return HelpEntries(true);
        case TemplateItems: return ListedItems(scope);
        case Tables:
        // Columns starts from the same tables; SedSecondList adds the columns of the chosen one.
        case Columns: return ObjectsByCode<PdmTable>(scope.model);
        case ParentTables:
        case ChildTables: return RelatedTables(scope.table, category);
        case Joins: return ObjectsByCode<PdmReference>(scope.model);
        case Functions: return FunctionCategories(definition);
        case Operators: return OperatorsOf(definition);
        case Rules: return RulesWithExpressions(scope.model);
    }
    return {};
}

// Objects and references are dereferenced and cast by category alone, so the value must come from
// SedListValues for the same category. Help entries and template items may be null and then give
// an empty text.
std::string SedDescribeValue(const SedValue& value, SedCategory category) {
    switch (category) {
        case Variables:
        case Macros: return value.help ? std::string(value.help->description.wording) : std::string();
        case TemplateItems: return value.item ? std::string(value.item->description.wording) : std::string();
        case Tables: return DescribeObject(*value.object, static_cast<const PdmTable&>(*value.object).label);
        case Rules: return DescribeObject(*value.object, static_cast<const PdmRule&>(*value.object).label);
        case ParentTables:
        case ChildTables: return SedDescribeReference(*value.reference);
        case Joins: return SedDescribeReference(static_cast<const PdmReference&>(*value.object));
        // Columns and Functions have a second list instead, and Operators have no description.
        default: return {};
    }
}

bool SedHasSecondList(SedCategory category) {
    return category == Columns || category == Functions;
}

// Gives an empty list for a category without a second list.
std::vector<std::string> SedSecondList(const SedValue& value, SedCategory category) {
    std::vector<std::string> lines;
    if (category == Columns && value.object) {
        for (const PdmColumn& column : static_cast<const PdmTable&>(*value.object).Columns()) {
            lines.push_back(column.Code().str());
        }
    }
    if (category == Functions) {
        // The view taken by FunctionCategories is read only now, and blank lines are skipped as
        // they are for operators.
        for (const std::string_view line : TxtLines(value.lines)) {
            if (!TxtIsBlank(line)) lines.emplace_back(line);
        }
    }
    return lines;
}

std::string SedValueInsertion(const SedValue& value, SedCategory category) {
    // A macro goes in with its syntax, not with the bare text shown in the list.
    if (category == Macros && value.help) return std::string(value.help->syntax.wording);
    if (category == TemplateItems && value.item) return SedTemplateItemCall(*value.item);
    return value.text;
}

std::string SedReferenceText(const PdmReference& reference, SedReferencePart part) {
    switch (part) {
        case SedReferencePart::ParentCode: return std::string(CodeOf(reference.Parent()));
        case SedReferencePart::ChildCode: return std::string(CodeOf(reference.Child()));
        case SedReferencePart::JoinParentFirst: return Joined(reference, true);
        case SedReferencePart::JoinChildFirst: return Joined(reference, false);
        case SedReferencePart::Code: return reference.Code().str();
    }
    return {};
}

std::string SedDescribeReference(const PdmReference& reference) {
    std::string text = Filled(text::kSedReferenceBetween.wording,
                              {reference.Name(), CodeOf(reference.Parent()), CodeOf(reference.Child())});
    // Column codes stand without their tables, parent first, since the heading has already named
    // both tables.
    for (const auto& [parent, child, pair, join] : reference.JoinedColumns()) {
        text += StrCat(kLineBreak, "\"", parent.Code(), "\" = \"", child.Code(), "\"");
    }
    return text;
}

// The macro forms name the rule by its code. The expression forms copy its text as it stands, so a
// later change to the rule does not reach a script that received the copy.
std::string SedRuleText(const PdmRule& rule, SedRulePart part) {
    switch (part) {
        case SedRulePart::ClientMacro: return StrCat(".ClientExpression(", rule.Code(), ")");
        case SedRulePart::ServerMacro: return StrCat(".ServerExpression(", rule.Code(), ")");
        case SedRulePart::ClientExpression: return rule.clientExpression.str();
        case SedRulePart::ServerExpression: return rule.serverExpression.str();
    }
    return {};
}

std::string SedTemplateItemCall(const TrgTemplateItem& item) {
    return StrCat(".", item.name);
}

// Returns a view, so the item's text must outlive its use.
std::string_view SedTemplateItemValue(const TrgTemplateItem& item) {
    return item.allModelsText.empty() ? std::string_view(item.definitionText) : std::string_view(item.allModelsText);
}

// With column 4, "a\nb" becomes "a", a line break, four spaces and "b". The first line gets no
// indent, because the caret already stands there. A text that ends in a newline yields a last line
// of spaces alone, and an empty text stays empty.
std::string SedIndentContinuation(std::string_view text, std::size_t column) {
    const std::string indent = StrCat(kLineBreak, std::string(column, ' '));
    std::string result;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        // Both kinds of line ending are accepted, and each comes out as kLineBreak.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (start > 0) result += indent;
        result += line;
        // The end is tested after the line is added, so a last line without a newline is kept.
        if (end == std::string_view::npos) return result;
        start = end + 1;
    }
}

}  // namespace qv
