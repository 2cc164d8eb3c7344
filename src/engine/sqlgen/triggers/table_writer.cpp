/*
 * Names, tests for, drops and writes the insert, update and delete triggers of a table, and the
 * procedures that they may call. TrgNameObjects first makes the names for the whole model; the
 * other functions take one table's names and match them to kKinds by index, so both must keep the
 * same order. The TrgNeeds functions decide from the options, the template library and the table's
 * references whether an event needs a trigger. Templates read shared variables, which have to be
 * set again before each expansion.
 */
#include "engine/sqlgen/triggers/table_writer.h"

#include "engine/core/variables.h"
#include "engine/pdm/table_triggers.h"
#include "engine/sqlgen/names.h"
#include "engine/sqlgen/triggers/template_language.h"
#include "engine/sqlgen/triggers/template_objects.h"

namespace qv {
namespace {

// How a definition treats triggers, or procedures.
struct Family {
    // Pointers to members let one piece of code read the fields for procedures or for triggers, as
    // in definition.*family.enabled.
    std::string_view variable;
    bool DbmDefinition::* enabled;
    int32_t DbmDefinition::* maxLength;
    std::string DbmDefinition::* drop;
};

constexpr Family kProcedure{"PROC", &DbmDefinition::enableProcedure, &DbmDefinition::maxProcedureLength,
                            &DbmDefinition::dropProcedure};
constexpr Family kTrigger{"TRIGGER", &DbmDefinition::enableTrigger, &DbmDefinition::maxTriggerLength,
                          &DbmDefinition::dropTrigger};

// Returns one of the two constants by reference. Their addresses serve as identity, as the key of
// the map in TrgNameObjects and in the comparison in TrgWriteTableDrops, so a copy would not do.
const Family& FamilyOf(const TrgTableKind& kind) {
    return kind.isProcedure ? kProcedure : kTrigger;
}

// In the order of TrgTableNames: a trigger comes right after the procedure that it may call.
constexpr TrgTableKind kKinds[] = {
    {TrgUse::InsertProc, true, "insert", "InsertProc", "InsertProcName", TrgNeedsInsertTrigger},
    {TrgUse::InsertTrigger, false, "insert", "InsertTrigger", "InsertTriggerName", TrgNeedsInsertTrigger},
    {TrgUse::UpdateProc, true, "update", "UpdateProc", "UpdateProcName", TrgNeedsUpdateTrigger},
    {TrgUse::UpdateTrigger, false, "update", "UpdateTrigger", "UpdateTriggerName", TrgNeedsUpdateTrigger},
    {TrgUse::DeleteProc, true, "delete", "DeleteProc", "DeleteProcName", TrgNeedsDeleteTrigger},
    {TrgUse::DeleteTrigger, false, "delete", "DeleteTrigger", "DeleteTriggerName", TrgNeedsDeleteTrigger},
};

bool HasText(const DbmDefinition& definition, std::string_view item) {
    return !TrgGetItemText(definition.triggerLibrary, item).empty();
}

std::string_view BodyOf(const DbmDefinition& definition, const PdmTable& table, const TrgTableKind& kind) {
    return TrgGetTableTriggerText(table, kind.bodyItem, TrgGetItemText(definition.triggerLibrary, kind.bodyItem));
}

// A limit of zero or less counts as 1, which keeps the conversion to an unsigned size from giving
// a huge number.
std::size_t NameLimit(const DbmDefinition& definition, const TrgTableKind& kind) {
    return static_cast<std::size_t>(std::max(definition.*FamilyOf(kind).maxLength, 1));
}

std::string ExpandName(const DbmDefinition& definition, const TrgTableKind& kind, std::string_view pattern) {
    return std::string(StrTruncate(VarExpandText(pattern), NameLimit(definition, kind)));
}

void SetObjectVariables(const TrgTableKind& kind, std::string_view name) {
    VarSet("TRGTYPE", kind.event);
    VarSet(FamilyOf(kind).variable, name);
}

// As the script writes the name, which the templates of names made from the table's code as it is.
void SetWrittenObjectVariables(const SqlScript& out, const TrgTableKind& kind, std::string_view name) {
    VarSet("TRGTYPE", kind.event);
    VarSetWhole(FamilyOf(kind).variable, TrgWrittenName(out, name));
}

// Before the name, which the template may make empty.
bool IsWritten(const SqlTarget& target, const PdmTable& table, const TrgTableKind& kind, Flags<TrgUse> kinds) {
    if (!kinds.Has(kind.use) || !(target.definition.*FamilyOf(kind).enabled)) return false;
    // A table can ask for its trigger whatever its references say; otherwise the test of the kind
    // decides.
    return TrgGetTableTriggerAlways(table, kind.bodyItem) || kind.needed(target, table);
}

template <typename Test>
bool AnyReference(const ObjList<PdmReference>& references, Test test) {
    for (const PdmReference& reference : references) {
        if (test(reference)) return true;
    }
    return false;
}

}  // namespace

// An option added to SqlTriggerOptions later keeps the caller's value until it is set here as
// well.
void TrgSetEveryTriggerOption(SqlTriggerOptions& all) {
    all.forInsert = all.forUpdate = all.forDelete = true;
    all.columnCannotBeModified = all.parentMustExist = all.cannotChangeParent = true;
    all.updateRestrict = all.updateCascade = all.deleteRestrict = all.deleteCascade = all.deleteSetNull = true;
}

Flags<TrgUse> TrgKindsOf(const SqlTriggerOptions& options) {
    Flags<TrgUse> kinds;
    // Procedure and trigger of an event go together, as the trigger may call the procedure.
    kinds.Set({TrgUse::InsertProc, TrgUse::InsertTrigger}, options.forInsert);
    kinds.Set({TrgUse::UpdateProc, TrgUse::UpdateTrigger}, options.forUpdate);
    kinds.Set({TrgUse::DeleteProc, TrgUse::DeleteTrigger}, options.forDelete);
    return kinds;
}

bool TrgNeedsInsertTrigger(const SqlTarget& target, const PdmTable& table) {
    return target.options.triggers.forInsert && HasText(target.definition, "InsertTrigger") &&
           TrgIsItemOn(target, "InsertChildParentExist") && AnyReference(table.ReferencesAsChild(), TrgIsJoined);
}

bool TrgNeedsUpdateTrigger(const SqlTarget& target, const PdmTable& table) {
    if (!target.options.triggers.forUpdate || !HasText(target.definition, "UpdateTrigger")) return false;
    const auto on = [&](std::string_view item) { return TrgIsItemOn(target, item); };
    // Columns that may not be modified need an update trigger even in a table without references.
    if (on("UpdateChangeColumn") && !TrgColumnsOfSet(table, TrgColumnSet::NotModifiable).empty()) return true;
    return AnyReference(table.References(), [&](const PdmReference& reference) {
        if (reference.Child() == &table) {
            // For the child, a parent that may not be changed is reason enough, whether or not the
            // reference is joined. The check that the parent exists does need the join.
            return (on("UpdateChildParentExist") && TrgIsJoined(reference)) ||
                   (on("UpdateChildChangeParent") && !reference.changeParentAllowed);
        }
        // For the parent, the rule of the reference and the template item for that rule must
        // agree: a Cascade reference needs no trigger when just UpdateParentRestrict is on.
        return ((reference.updateRule == PdmIntegrityRule::Restrict && on("UpdateParentRestrict")) ||
                (reference.updateRule == PdmIntegrityRule::Cascade && on("UpdateParentCascade"))) &&
               TrgIsJoined(reference);
    });
}

bool TrgNeedsDeleteTrigger(const SqlTarget& target, const PdmTable& table) {
    if (!target.options.triggers.forDelete || !HasText(target.definition, "DeleteTrigger")) return false;
    const auto on = [&](std::string_view item) { return TrgIsItemOn(target, item); };
    // Deleting a child row breaks no reference, so the table matters here as a parent alone.
    return AnyReference(table.ReferencesAsParent(), [&](const PdmReference& reference) {
        return ((reference.deleteRule == PdmIntegrityRule::Restrict && on("DeleteParentRestrict")) ||
                (reference.deleteRule == PdmIntegrityRule::Cascade && on("DeleteParentCascade")) ||
                (reference.deleteRule == PdmIntegrityRule::SetNull && on("DeleteParentSetNull"))) &&
               TrgIsJoined(reference);
    });
}

std::span<const TrgTableKind> TrgTableKinds() {
    return kKinds;
}

TrgObjectNames TrgNameObjects(const DbmDefinition& definition, const PdmModel& model, TrgOwnTriggers own) {
    // Procedures and triggers are counted apart, so one of each may share a name. With a limit of
    // 8, TI_CUSTOMER and TI_CUSTOMS are both cut to TI_CUSTO, and the second one has to get
    // another name.
    std::unordered_map<const Family*, SqlUniqueNames> taken;
    // The model's own procedures take their names first, so that a generated procedure has to give
    // way to them and not the other way round.
    for (const PdmProcedure& procedure : MdlListOfClass<PdmProcedure>(model)) {
        taken[&kProcedure].Take(procedure.Code(), kMaxNameLength);
    }
    const bool useOwn = own == TrgOwnTriggers::Use;
    TrgObjectNames names;
    for (const PdmTable& table : MdlListOfClass<PdmTable>(model)) {
        TrgSetTableCode(definition, table);
        auto name = names[&table].begin();
        for (const TrgTableKind& kind : kKinds) {
            VarSet("TRGTYPE", kind.event);
            const std::string_view standard = TrgGetItemText(definition.triggerLibrary, kind.nameItem);
            *name = ExpandName(definition, kind,
                               useOwn ? TrgGetTableTriggerName(table, kind.bodyItem, standard) : standard);
            const std::string_view body =
                useOwn ? BodyOf(definition, table, kind) : TrgGetItemText(definition.triggerLibrary, kind.bodyItem);
            // A name without a body creates nothing. It refers to something else, and must stay as it is.
            if (!name->empty() && !body.empty()) {
                *name = taken[&FamilyOf(kind)].Take(*name, NameLimit(definition, kind));
            }
            // Leaves the finished name in PROC or TRIGGER for the patterns that follow: that of
            // the insert trigger can already use the name of the insert procedure. The step to the
            // next name belongs to this line, so the loop must not skip it.
            SetObjectVariables(kind, *name++);
        }
    }
    return names;
}

// Makes the same tests as TrgWriteTableTriggers does without a draft, so the two have to be
// changed together.
bool TrgTableHasTriggers(const SqlTarget& target, const PdmTable& table, const TrgTableNames& names,
                         Flags<TrgUse> kinds) {
    for (std::size_t index = 0; index < names.size(); ++index) {
        const TrgTableKind& kind = kKinds[index];
        if (IsWritten(target, table, kind, kinds) && !names[index].empty() &&
            !BodyOf(target.definition, table, kind).empty()) {
            return true;
        }
    }
    return false;
}

void TrgCommitDrops(SqlScript& out, std::string_view commit) {
    // An empty commit, or one of several lines, writes nothing.
    if (!commit.empty() && TxtCountLines(commit) == 1) SqlWriteTemplateStatement(out, commit);
}

void TrgWriteTableDrops(SqlScript& out, const PdmTable& table, const TrgTableNames& names) {
    const DbmDefinition& definition = out.target.definition;
    TrgSetTableVariables(out, table);
    for (const Family* family : {&kProcedure, &kTrigger}) {
        if (!(definition.*family->enabled)) continue;
        for (std::size_t index = 0; index < names.size(); ++index) {
            const TrgTableKind& kind = kKinds[index];
            // Asks the library, not the options or the table's references, so that an object is
            // dropped even when the table does not need it now.
            if (&FamilyOf(kind) != family || names[index].empty() || !HasText(definition, kind.bodyItem)) continue;
            SetWrittenObjectVariables(out, kind, names[index]);
            SqlWriteTemplateStatement(out, definition.*family->drop);
        }
    }
}

// A drop that first asks whether its object is there says so: "if exists", or a block that tests "exists(".
bool TrgDropsPassWhereMissing(const DbmDefinition& definition) {
    for (const TrgTableKind& kind : kKinds) {
        const Family& family = FamilyOf(kind);
        // Kinds for which TrgWriteTableDrops writes no drop do not count. If none is left, the
        // answer is true.
        if (!(definition.*family.enabled) || !HasText(definition, kind.bodyItem)) continue;
        const std::string& drop = definition.*family.drop;
        // One plain drop, such as "drop trigger %TRIGGER%", is enough for false, since it would
        // fail on a missing object.
        if (StrFindNoCase(drop, "exists") == std::string_view::npos) return false;
    }
    return true;
}

void TrgWriteTableTriggers(SqlScript& out, const PdmTable& table, const TrgTableNames& names, Flags<TrgUse> kinds,
                           const TrgDraft& draft) {
    const DbmDefinition& definition = out.target.definition;
    for (std::size_t index = 0; index < names.size(); ++index) {
        const TrgTableKind& kind = kKinds[index];
        if (!IsWritten(out.target, table, kind, kinds)) continue;
        // Set before the name, because a draft's name is a pattern that may use the event and the
        // table's code.
        VarSet("TRGTYPE", kind.event);
        TrgSetTableCode(definition, table);
        const std::string name = draft.name.empty() ? names[index] : ExpandName(definition, kind, draft.name);
        const std::string_view text = draft.text.empty() ? BodyOf(definition, table, kind) : draft.text;
        if (name.empty() || text.empty()) continue;
        // Follows the naming, as the body needs the table's variables as the script writes them,
        // not the plain code that the name was made from.
        TrgSetTableVariables(out, table);
        if (!kind.isProcedure && definition.enableProcedure) {
            // The procedure of the same event stands right before its trigger in kKinds. The first
            // kind is a procedure, so the index cannot fall below zero here.
            VarSetWhole(kProcedure.variable, TrgWrittenName(out, names[index - 1]));
        }
        SetWrittenObjectVariables(out, kind, name);
        TrgEvaluateText(out, {&table.Model(), &table}, text);
        SqlWriteEmptyLine(out);
    }
}

}  // namespace qv
