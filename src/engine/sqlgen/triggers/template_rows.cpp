/*
 * Lists the templates and the triggers of tables as rows, and writes edits of them back to the
 * model. For triggers, the names are worked out first, then each table is matched against the
 * kinds of trigger and procedure, and a filter picks the rows. A row keeps its table and its
 * default name, which the apply and restore functions use to decide whether the table needs a
 * trigger of its own. Both bring the row up to date even when the table stays unchanged, and their
 * result tells whether the table was changed.
 */
#include "engine/sqlgen/triggers/template_rows.h"

#include "engine/pdm/table_triggers.h"
#include "engine/sqlgen/triggers/table_writer.h"

namespace qv {
namespace {

// Items whose kinds lie within these are the custom procedure's, or the custom function's.
constexpr Flags<TrgUse> kCustomProcedureKinds = TrgUse::CustomProc;
constexpr auto kCustomFunctionKinds = Flags<TrgUse>::FromBits(0xF00);

bool IsListedKind(const DbmDefinition& definition, const TrgTableKind& kind) {
    if (!kind.isProcedure) return true;
    return definition.enableProcedure && !TrgGetItemText(definition.triggerLibrary, kind.bodyItem).empty();
}

bool IsListedItem(const DbmDefinition& definition, const TrgTemplateItem& item, Flags<TrgUse> filter) {
    if (item.uses.HasAny({TrgUse::PerTable, TrgUse::Zoomed})) return false;
    if (!filter.IsEmpty() && !item.uses.HasAny(filter)) return false;
    // Only an item with no use besides the custom procedure depends on this switch; one with a
    // further use stays listed. An item without any use at all needs both this switch and the one
    // for functions.
    if (item.uses.Without(kCustomProcedureKinds).IsEmpty() && !definition.enableProcedure) return false;
    return !item.uses.Without(kCustomFunctionKinds).IsEmpty() || definition.enableFunction;
}

// A table's own trigger counts as user-defined even where the constraints call for none. All also
// shows kinds that are neither needed nor defined.
bool IsWanted(TrgListFilter filter, bool needed, bool own) {
    switch (filter) {
        case TrgListFilter::UserDefined: return own;
        case TrgListFilter::Default: return needed && !own;
        case TrgListFilter::All: return true;
    }
    return true;
}

// What the rows of all tables need, worked out once.
struct TriggerNaming {
    // A copy, so that setting every trigger option for the list leaves the model's own options
    // alone.
    SqlGenOptions options;
    TrgObjectNames names;     // As generation writes them.
    TrgObjectNames standard;  // As the templates alone would give them: for rows that have their own.
};

void AddRows(std::vector<TrgTriggerRow>& rows, PdmTable& table, const TriggerNaming& naming, TrgListFilter filter) {
    const DbmDefinition& definition = PdmDefinitionOf(table);
    const SqlTarget target{definition, naming.options};
    const std::span<const TrgTableKind> kinds = TrgTableKinds();
    // The index also picks the name out of TrgTableNames, so names and kinds must keep the same
    // order.
    for (std::size_t index = 0; index < kinds.size(); ++index) {
        const TrgTableKind& kind = kinds[index];
        const TrgTemplateLibrary& library = definition.triggerLibrary;
        if (!IsListedKind(definition, kind) || !TrgFindTemplateItem(library, kind.bodyItem) ||
            !TrgFindTemplateItem(library, kind.nameItem)) {
            continue;
        }
        const bool needed = kind.needed(target, table);
        const TrgTableTrigger* own = TrgFindTableTrigger(table, kind.bodyItem);
        if (!IsWanted(filter, needed, own != nullptr)) continue;
        TrgTriggerRow& row = rows.emplace_back(TrgTriggerRow{&table, kind.bodyItem, kind.nameItem});
        // A kind that is not needed keeps an empty default name. Where the table has its own
        // trigger, the generated names already contain that one, so the default comes from the
        // standard set. The lookup throws for a table that was not part of the naming, so the
        // table must belong to the same model.
        if (needed) row.defaultName = (own ? naming.standard : naming.names).at(&table)[index];
        row.triggerName = own ? own->name.str() : row.defaultName;
        row.userDefined = own != nullptr;
        row.always = own && own->always;
    }
}

void Forget(TrgTriggerRow& row) {
    row.triggerName = row.defaultName;
    row.userDefined = row.always = false;
}

}  // namespace

std::vector<TrgTemplatePair> TrgListTemplatePairs(DbmDefinition& definition) {
    std::vector<TrgTemplatePair> pairs;
    for (const TrgTableKind& kind : TrgTableKinds()) {
        TrgTemplateItem* body = TrgFindTemplateItem(definition.triggerLibrary, kind.bodyItem);
        TrgTemplateItem* name = TrgFindTemplateItem(definition.triggerLibrary, kind.nameItem);
        if (body && name && IsListedKind(definition, kind)) pairs.push_back({*body, *name});
    }
    return pairs;
}

// The pointers lead into the library itself, so they hold only as long as its items stay in place.
std::vector<TrgTemplateItem*> TrgListTemplateItems(DbmDefinition& definition, Flags<TrgUse> filter) {
    std::vector<TrgTemplateItem*> items;
    for (TrgTemplateItem& item : definition.triggerLibrary.items) {
        if (IsListedItem(definition, item, filter)) items.push_back(&item);
    }
    return items;
}

std::string_view TrgShownText(const TrgTemplateItem& item, TrgTextKind kind) {
    return TrgGetItemTextOfKind(item, kind, true).text;
}

void TrgStoreItemText(PdmModel& model, TrgTemplateItem& item, std::string_view text, TrgTextKind kind) {
    // A copy taken before the change, because storing a text may leave the model's text as it was,
    // and the model is then not marked as modified.
    const std::string before = item.modelText;
    TrgSetItemTextOfKind(item, text, kind);
    if (item.modelText != before) MdlSetModified(model);
}

std::vector<TrgTriggerRow> TrgListTriggers(PdmModel& model, PdmTable* table, TrgListFilter filter) {
    TriggerNaming naming{model.genOptions};
    // Has to come before the rows are made: whether a kind is needed depends on these options as
    // well as on the table's constraints.
    TrgSetEveryTriggerOption(naming.options.triggers);
    naming.names = TrgNameObjects(model.definition, model);
    naming.standard = TrgNameObjects(model.definition, model, TrgOwnTriggers::Ignore);
    std::vector<TrgTriggerRow> rows;
    if (table) {
        AddRows(rows, *table, naming, filter);
    } else {
        for (PdmTable& each : MdlListObjectsOfClass<PdmTable>(model)) AddRows(rows, each, naming, filter);
    }
    return rows;
}

bool TrgApplyTriggerRow(TrgTriggerRow& row, std::string_view name, std::string_view text, bool always) {
    PdmTable& table = *row.table;
    const std::string_view standardText = TrgGetItemText(PdmDefinitionOf(table).triggerLibrary, row.bodyItem);
    // An empty name, or the default name with the standard text, means that the table needs no
    // trigger of its own. A row without a default name can only get here through an empty name.
    if (name.empty() || (name == row.defaultName && TrgTextsEqual(text, standardText)))
        return TrgRestoreTriggerRow(row);
    const TrgTableTrigger* own = TrgFindTableTrigger(table, row.bodyItem);
    row.triggerName = name;
    row.userDefined = true;
    row.always = always;
    // Storing the same values again would mark the table as modified for nothing.
    if (own && own->name.view() == name && own->text == text && own->always == always) return false;
    TrgSetTableTrigger(table, row.bodyItem, name, text, always);
    ObjMarkModified(table);
    return true;
}

bool TrgRestoreTriggerRow(TrgTriggerRow& row) {
    // Done before the check, so the row shows its defaults even when the table had nothing to
    // remove and the result is false.
    Forget(row);
    if (!TrgFindTableTrigger(*row.table, row.bodyItem)) return false;
    TrgRemoveTableTrigger(*row.table, row.bodyItem);
    ObjMarkModified(*row.table);
    return true;
}

}  // namespace qv
