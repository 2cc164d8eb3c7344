/*
 * Turns the words of a template into column sets, reference conditions and constraint options,
 * tests model objects against them, and publishes those objects as variables. The words are found
 * in small tables by one search that ignores case. The setters share one store of variables with
 * fixed names, so each call replaces the values of the object before it, and a text has to be
 * expanded before the next object is set. Codes are cut and then written as names, while names are
 * fitted to a literal.
 */
#include "engine/sqlgen/triggers/template_objects.h"

#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/dbms/sql_writers.h"

namespace qv {
namespace {

constexpr std::pair<std::string_view, TrgColumnSet> kColumnSets[] = {
    {"", TrgColumnSet::All},
    {"ALLCOL", TrgColumnSet::All},
    {"PKCOLN", TrgColumnSet::PrimaryKey},
    {"FKCOLN", TrgColumnSet::ForeignKey},
    {"NMFCOL", TrgColumnSet::NotModifiable},
    {"INCOLN", TrgColumnSet::Input},
};

// A condition is compared as a whole, including its blank, so a partial word such as UPDATE finds
// nothing, and the loop that asked for it writes nothing.
constexpr std::pair<std::string_view, TrgCondition> kConditions[] = {
    {"", TrgCondition::Always},
    {"FKNULL", TrgCondition::OptionalParent},
    {"FKNOTNULL", TrgCondition::MandatoryParent},
    {"FKCANTCHG", TrgCondition::FixedParent},
    {"UPDATE RESTRICT", TrgCondition::UpdateRestrict},
    {"UPDATE CASCADE", TrgCondition::UpdateCascade},
    {"DELETE RESTRICT", TrgCondition::DeleteRestrict},
    {"DELETE CASCADE", TrgCondition::DeleteCascade},
    {"DELETE SETNULL", TrgCondition::DeleteSetNull},
};

// Pointers to members let one table serve the options of whichever target is asked about. Two
// items may share an option, as the first two rows do.
constexpr std::pair<std::string_view, bool SqlTriggerOptions::*> kConstraintItems[] = {
    {"InsertChildParentExist", &SqlTriggerOptions::parentMustExist},
    {"UpdateChildParentExist", &SqlTriggerOptions::parentMustExist},
    {"UpdateChildChangeParent", &SqlTriggerOptions::cannotChangeParent},
    {"UpdateParentRestrict", &SqlTriggerOptions::updateRestrict},
    {"UpdateParentCascade", &SqlTriggerOptions::updateCascade},
    {"DeleteParentRestrict", &SqlTriggerOptions::deleteRestrict},
    {"DeleteParentCascade", &SqlTriggerOptions::deleteCascade},
    {"DeleteParentSetNull", &SqlTriggerOptions::deleteSetNull},
    {"UpdateChangeColumn", &SqlTriggerOptions::columnCannotBeModified},
};

// An empty result means an unknown word, which callers must tell apart from the first value of an
// enum.
template <typename Value, std::size_t Count>
std::optional<Value> FindNamed(const std::pair<std::string_view, Value> (&rows)[Count], std::string_view wanted) {
    for (const auto& [name, value] : rows) {
        if (StrEqualNoCase(name, wanted)) return value;
    }
    return std::nullopt;
}

// A reference is measured by the table limit, since only columns have one of their own. The lower
// bound of 1 also keeps a negative limit from turning into a huge unsigned size.
std::size_t CodeLimit(const DbmDefinition& definition, const ObjHeader& object) {
    const int32_t limit = ObjCast<PdmColumn>(&object) ? definition.maxColumnLength : definition.maxTableLength;
    return static_cast<std::size_t>(std::max(limit, 1));
}

// Where the quote of the target's literals is another character, the text is as it is.
std::string LiteralInside(const SqlScript& out, std::string_view text) {
    const char quote = out.target.definition.quote;
    if (!DbmIsLiteralQuote(quote)) return std::string(text);
    return DbmLiteralInside(SqlScriptDialect(out), quote, text);
}

void SetCodeAndName(const SqlScript& out, std::string_view codeVariable, std::string_view nameVariable,
                    const ObjHeader& object) {
    // Cut before it is written as a name, so that quotes added afterwards neither count towards
    // the limit nor get cut off. With a limit of 5, CUSTOMER becomes CUSTO first.
    const std::string_view code = StrTruncate(object.Code(), CodeLimit(out.target.definition, object));
    VarSetWhole(codeVariable, SqlWrittenName(out.target, SqlScriptDialect(out), code));
    VarSetWhole(nameVariable, LiteralInside(out, object.Name()));
}

void SetHostType(const DbmDefinition& definition, const PdmColumn& column) {
    // A type without a host counterpart in the map is passed on as the column declares it.
    VarSetWhole("COLTYPE", TypMapConvert(definition.physicalToHost, column.dataType).value_or(column.dataType.str()));
}

}  // namespace

std::optional<TrgColumnSet> TrgFindColumnSet(std::string_view name) {
    return FindNamed(kColumnSets, name);
}

std::optional<TrgCondition> TrgFindCondition(std::string_view name) {
    return FindNamed(kConditions, name);
}

// Input is the union of the three sets above it. A set without a case of its own would fall
// through to the end and accept every column.
bool TrgColumnInSet(const PdmColumn& column, TrgColumnSet set) {
    switch (set) {
        case TrgColumnSet::PrimaryKey: return column.primary;
        case TrgColumnSet::ForeignKey: return column.foreign;
        case TrgColumnSet::NotModifiable: return column.Checks().cannotModify;
        case TrgColumnSet::Input: return column.primary || column.foreign || column.Checks().cannotModify;
        case TrgColumnSet::All: break;
    }
    return true;
}

ObjList<PdmColumn> TrgColumnsOfSet(const PdmTable& table, TrgColumnSet set) {
    ObjList<PdmColumn> columns = table.Columns();
    columns.RemoveIf([set](const PdmColumn& column) { return !TrgColumnInSet(column, set); });
    return columns;
}

bool TrgReferenceQualifies(const PdmTable& table, const PdmReference& reference, TrgCondition condition) {
    using enum PdmIntegrityRule;
    // Compared by address, so the table must be the model's own object and not a copy. A table
    // that refers to itself is both child and parent, and can meet either kind of condition.
    const bool isChild = reference.Child() == &table;
    const bool isParent = reference.Parent() == &table;
    switch (condition) {
        case TrgCondition::OptionalParent: return isChild && !reference.mandatory;
        case TrgCondition::MandatoryParent: return isChild && reference.mandatory;
        case TrgCondition::FixedParent: return isChild && !reference.changeParentAllowed;
        case TrgCondition::UpdateRestrict: return isParent && reference.updateRule == Restrict;
        case TrgCondition::UpdateCascade: return isParent && reference.updateRule == Cascade;
        case TrgCondition::DeleteRestrict: return isParent && reference.deleteRule == Restrict;
        case TrgCondition::DeleteCascade: return isParent && reference.deleteRule == Cascade;
        case TrgCondition::DeleteSetNull: return isParent && reference.deleteRule == SetNull;
        // Accepts the reference without looking at its sides; the loop has already chosen them by
        // the list that it walks.
        case TrgCondition::Always: break;
    }
    return true;
}

bool TrgIsJoined(const PdmReference& reference) {
    return !reference.JoinedColumns().empty();
}

bool TrgIsItemOn(const SqlTarget& target, std::string_view itemName) {
    constexpr std::string_view kDeclaration = "Decl";
    // The "Decl" item is judged by the option and the text of the item it belongs to:
    // DeclUpdateParentCascade is looked up as UpdateParentCascade.
    if (itemName.starts_with(kDeclaration)) itemName.remove_prefix(kDeclaration.size());
    const auto option = FindNamed(kConstraintItems, itemName);
    if (!option) return true;
    // The operator is .* and the second star unwraps the optional, which is known to hold a value
    // here.
    return target.options.triggers.**option && !TrgGetItemText(target.definition.triggerLibrary, itemName).empty();
}

void TrgSetTableVariables(const SqlScript& out, const PdmTable& table) {
    SetCodeAndName(out, "TABLE", "TABNAME", table);
}

// Fills the same variable as TrgSetTableVariables, but without writing the code as a name of the
// script. Whichever ran last decides what %TABLE% gives.
void TrgSetTableCode(const DbmDefinition& definition, const PdmTable& table) {
    VarSet("TABLE", StrTruncate(table.Code(), CodeLimit(definition, table)));
}

std::string TrgWrittenName(const SqlScript& out, std::string_view name) {
    return SqlWrittenName(out.target, SqlScriptDialect(out), name, SqlOwnCase::Folded);
}

void TrgSetColumnVariables(const SqlScript& out, const PdmColumn& column) {
    SetCodeAndName(out, "COLUMN", "COLNAME", column);
    SetHostType(out.target.definition, column);
}

void TrgSetReferenceVariables(const SqlScript& out, const PdmReference& reference, int32_t number) {
    // Both ends are dereferenced below. A reference that lacks one changes nothing, so the
    // variables keep the values of the object before.
    if (!reference.Parent() || !reference.Child()) return;
    VarSet("REFNO", number);
    SetCodeAndName(out, "REFR", "REFNAME", reference);
    SetCodeAndName(out, "PARENT", "PTABNAME", *reference.Parent());
    SetCodeAndName(out, "CHILD", "CTABNAME", *reference.Child());
}

void TrgSetJoinVariables(const SqlScript& out, const PdmJoinedColumns& join) {
    SetCodeAndName(out, "PK", "PKNAME", join.parent);
    SetCodeAndName(out, "FK", "FKNAME", join.child);
    // The type is the parent column's, and it replaces whatever COLTYPE held from an earlier
    // column.
    SetHostType(out.target.definition, join.parent);
}

void TrgSetErrorVariables(const SqlScript& out, std::string_view number, std::string_view message) {
    VarSet("ERRNO", StrToInt(number));
    // Expanded before it is fitted to the literal, so ERRMSG holds the finished message and not
    // variables still to be replaced.
    VarSetWhole("ERRMSG", LiteralInside(out, VarExpandSql(message)));
}

}  // namespace qv
