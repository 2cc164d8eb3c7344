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
    std::string_view variable;
    bool DbmDefinition::* enabled;
    int32_t DbmDefinition::* maxLength;
    std::string DbmDefinition::* drop;
};

constexpr Family kProcedure{"PROC", &DbmDefinition::enableProcedure, &DbmDefinition::maxProcedureLength,
                            &DbmDefinition::dropProcedure};
constexpr Family kTrigger{"TRIGGER", &DbmDefinition::enableTrigger, &DbmDefinition::maxTriggerLength,
                          &DbmDefinition::dropTrigger};

struct Kind {
    TrgUse use;
    const Family* family;
    std::string_view event;
    std::string_view bodyItem;
    std::string_view nameItem;
    bool (*needed)(const SqlTarget&, const PdmTable&);
};

// In the order of TrgTableNames: a trigger comes right after the procedure that it may call.
constexpr Kind kKinds[] = {
    {TrgUse::InsertProc, &kProcedure, "insert", "InsertProc", "InsertProcName", TrgNeedsInsertTrigger},
    {TrgUse::InsertTrigger, &kTrigger, "insert", "InsertTrigger", "InsertTriggerName", TrgNeedsInsertTrigger},
    {TrgUse::UpdateProc, &kProcedure, "update", "UpdateProc", "UpdateProcName", TrgNeedsUpdateTrigger},
    {TrgUse::UpdateTrigger, &kTrigger, "update", "UpdateTrigger", "UpdateTriggerName", TrgNeedsUpdateTrigger},
    {TrgUse::DeleteProc, &kProcedure, "delete", "DeleteProc", "DeleteProcName", TrgNeedsDeleteTrigger},
    {TrgUse::DeleteTrigger, &kTrigger, "delete", "DeleteTrigger", "DeleteTriggerName", TrgNeedsDeleteTrigger},
};

bool HasText(const DbmDefinition& definition, std::string_view item) {
    return !TrgGetItemText(definition.triggerLibrary, item).empty();
}

std::string_view BodyOf(const DbmDefinition& definition, const PdmTable& table, const Kind& kind) {
    return TrgGetTableTriggerText(table, kind.bodyItem, TrgGetItemText(definition.triggerLibrary, kind.bodyItem));
}

std::size_t NameLimit(const DbmDefinition& definition, const Kind& kind) {
    return static_cast<std::size_t>(std::max(definition.*kind.family->maxLength, 1));
}

std::string ExpandName(const DbmDefinition& definition, const Kind& kind, std::string_view pattern) {
    return std::string(StrTruncate(VarExpandText(pattern), NameLimit(definition, kind)));
}

void SetObjectVariables(const Kind& kind, std::string_view name) {
    VarSet("TRGTYPE", kind.event);
    VarSet(kind.family->variable, name);
}

template <typename Test>
bool AnyReference(const ObjList<PdmReference>& references, Test test) {
    for (const PdmReference& reference : references) {
        if (test(reference)) return true;
    }
    return false;
}

}  // namespace

bool TrgNeedsInsertTrigger(const SqlTarget& target, const PdmTable& table) {
    return target.options.triggers.forInsert && HasText(target.definition, "InsertTrigger") &&
           TrgIsItemOn(target, "InsertChildParentExist") && AnyReference(table.ReferencesAsChild(), TrgIsJoined);
}

bool TrgNeedsUpdateTrigger(const SqlTarget& target, const PdmTable& table) {
    if (!target.options.triggers.forUpdate || !HasText(target.definition, "UpdateTrigger")) return false;
    const auto on = [&](std::string_view item) { return TrgIsItemOn(target, item); };
    if (on("UpdateChangeColumn") && !TrgColumnsOfSet(table, TrgColumnSet::NotModifiable).empty()) return true;
    return AnyReference(table.References(), [&](const PdmReference& reference) {
        if (reference.Child() == &table) {
            return (on("UpdateChildParentExist") && TrgIsJoined(reference)) ||
                   (on("UpdateChildChangeParent") && !reference.changeParentAllowed);
        }
        return ((reference.updateRule == PdmIntegrityRule::Restrict && on("UpdateParentRestrict")) ||
                (reference.updateRule == PdmIntegrityRule::Cascade && on("UpdateParentCascade"))) &&
               TrgIsJoined(reference);
    });
}

bool TrgNeedsDeleteTrigger(const SqlTarget& target, const PdmTable& table) {
    if (!target.options.triggers.forDelete || !HasText(target.definition, "DeleteTrigger")) return false;
    const auto on = [&](std::string_view item) { return TrgIsItemOn(target, item); };
    return AnyReference(table.ReferencesAsParent(), [&](const PdmReference& reference) {
        return ((reference.deleteRule == PdmIntegrityRule::Restrict && on("DeleteParentRestrict")) ||
                (reference.deleteRule == PdmIntegrityRule::Cascade && on("DeleteParentCascade")) ||
                (reference.deleteRule == PdmIntegrityRule::SetNull && on("DeleteParentSetNull"))) &&
               TrgIsJoined(reference);
    });
}

TrgObjectNames TrgNameObjects(const DbmDefinition& definition, const PdmModel& model) {
    std::unordered_map<const Family*, SqlUniqueNames> taken;
    for (const PdmProcedure& procedure : MdlListOfClass<PdmProcedure>(model)) {
        taken[&kProcedure].Take(procedure.Code(), kMaxNameLength);
    }
    TrgObjectNames names;
    for (const PdmTable& table : MdlListOfClass<PdmTable>(model)) {
        TrgSetTableVariables(definition, table);
        auto name = names[&table].begin();
        for (const Kind& kind : kKinds) {
            VarSet("TRGTYPE", kind.event);
            const std::string_view standard = TrgGetItemText(definition.triggerLibrary, kind.nameItem);
            *name = ExpandName(definition, kind, TrgGetTableTriggerName(table, kind.bodyItem, standard));
            // A name without a body creates nothing. It refers to something else, and must stay as it is.
            if (!name->empty() && !BodyOf(definition, table, kind).empty()) {
                *name = taken[kind.family].Take(*name, NameLimit(definition, kind));
            }
            SetObjectVariables(kind, *name++);
        }
    }
    return names;
}

void TrgWriteTableDrops(SqlScript& out, const PdmTable& table, const TrgTableNames& names) {
    const DbmDefinition& definition = out.target.definition;
    TrgSetTableVariables(definition, table);
    for (const Family* family : {&kProcedure, &kTrigger}) {
        if (!(definition.*family->enabled)) continue;
        for (std::size_t index = 0; index < names.size(); ++index) {
            const Kind& kind = kKinds[index];
            if (kind.family != family || names[index].empty() || !HasText(definition, kind.bodyItem)) continue;
            SetObjectVariables(kind, names[index]);
            SqlWriteTemplateStatement(out, definition.*family->drop);
        }
    }
}

void TrgWriteTableTriggers(SqlScript& out, const PdmTable& table, const TrgTableNames& names, Flags<TrgUse> kinds,
                           const TrgDraft& draft) {
    const DbmDefinition& definition = out.target.definition;
    for (std::size_t index = 0; index < names.size(); ++index) {
        const Kind& kind = kKinds[index];
        if (!kinds.Has(kind.use) || !(definition.*kind.family->enabled)) continue;
        if (!TrgGetTableTriggerAlways(table, kind.bodyItem) && !kind.needed(out.target, table)) continue;
        if (kind.family == &kTrigger && definition.enableProcedure) VarSet(kProcedure.variable, names[index - 1]);
        TrgSetTableVariables(definition, table);
        VarSet("TRGTYPE", kind.event);

        const std::string name = draft.name.empty() ? names[index] : ExpandName(definition, kind, draft.name);
        const std::string_view text = draft.text.empty() ? BodyOf(definition, table, kind) : draft.text;
        if (name.empty() || text.empty()) continue;
        VarSet(kind.family->variable, name);
        TrgEvaluateText(out, {&table.Model(), &table}, text);
        SqlWriteEmptyLine(out);
    }
}

}  // namespace qv
