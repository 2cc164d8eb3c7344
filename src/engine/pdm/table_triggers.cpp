/*
 * Keeps the list of triggers that a table carries itself. Removing one first sets its Deleted
 * state, and then the marks that are not needed are erased; lookups and updates go through
 * FindLive and so pass over the marks that stay. A trigger that is added takes its sequence from a
 * counter in the root model, and the listing is sorted by it.
 */
#include "engine/pdm/table_triggers.h"

#include "engine/core/settings.h"
#include "engine/pdm/model.h"

namespace qv {
namespace {

bool IsLive(const TrgTableTrigger& trigger) {
    return !trigger.state.Has(TrgState::Deleted);
}

auto FindLive(auto& triggers, std::string_view itemName) {
    const auto found = std::ranges::find_if(
        triggers, [&](const TrgTableTrigger& trigger) { return IsLive(trigger) && trigger.itemName == itemName; });
    return found == triggers.end() ? nullptr : &*found;
}

// A New trigger leaves no mark, and others leave one only if SysKeepsDeletionMarks says so.
// Erasing moves the later triggers, so pointers into the list must not be used afterwards.
void DropNeedlessMarks(PdmTable& table) {
    std::erase_if(table.triggers, [](const TrgTableTrigger& trigger) {
        return !IsLive(trigger) && (trigger.state.Has(TrgState::New) || !SysKeepsDeletionMarks());
    });
}

}  // namespace

const TrgTableTrigger* TrgFindTableTrigger(const PdmTable& table, std::string_view itemName) {
    return FindLive(table.triggers, itemName);
}

bool TrgGetTableTriggerAlways(const PdmTable& table, std::string_view itemName) {
    const TrgTableTrigger* trigger = TrgFindTableTrigger(table, itemName);
    return trigger && trigger->always;
}

// The view points into the trigger and is good until the table's triggers change. A trigger with
// an empty name gives that name, not the fallback.
std::string_view TrgGetTableTriggerName(const PdmTable& table, std::string_view itemName, std::string_view fallback) {
    const TrgTableTrigger* trigger = TrgFindTableTrigger(table, itemName);
    return trigger ? trigger->name.view() : fallback;
}

std::string_view TrgGetTableTriggerText(const PdmTable& table, std::string_view itemName, std::string_view fallback) {
    const TrgTableTrigger* trigger = TrgFindTableTrigger(table, itemName);
    return trigger ? std::string_view(trigger->text) : fallback;
}

TrgTableTrigger& TrgSetTableTrigger(PdmTable& table, std::string_view itemName, std::string_view triggerName,
                                    std::string_view text, bool always) {
    // The arguments may point into the table's triggers, so they are copied before the list grows.
    TrgTableTrigger updated{.itemName = itemName, .name = triggerName, .text = std::string(text), .always = always};
    // A deletion mark is not found here, so setting a removed item adds a new entry beside its
    // mark.
    if (TrgTableTrigger* existing = FindLive(table.triggers, itemName)) {
        // The old states stay, so a trigger that was New still leaves no mark when it is removed
        // later. With the old sequence it keeps its place in the listing.
        updated.state = existing->state | TrgState::Changed;
        updated.sequence = existing->sequence;
        return *existing = std::move(updated);
    }
    updated.sequence = ++PdmRoot(table).lastTriggerSequence;
    return table.triggers.emplace_back(std::move(updated));
}

void TrgRemoveTableTrigger(PdmTable& table, std::string_view itemName) {
    if (TrgTableTrigger* trigger = FindLive(table.triggers, itemName)) trigger->state.Set(TrgState::Deleted);
    DropNeedlessMarks(table);
}

void TrgRemoveTriggersOfTable(PdmTable& table) {
    for (TrgTableTrigger& trigger : table.triggers) trigger.state.Set(TrgState::Deleted);
    DropNeedlessMarks(table);
}

std::vector<TrgTriggerOfTable> TrgListTableTriggers(const MdlModel& model, Deleted deleted) {
    std::vector<TrgTriggerOfTable> list;
    for (PdmTable& table : MdlListObjectsOfClass<PdmTable>(model)) {
        for (const TrgTableTrigger& trigger : table.triggers) {
            if (deleted == Deleted::Include || IsLive(trigger)) list.push_back({&table, &trigger});
        }
    }
    // The entries point into the tables' own lists, so they are good only until a trigger is added
    // or erased.
    std::ranges::sort(list, {}, [](const TrgTriggerOfTable& entry) { return entry.trigger->sequence; });
    return list;
}

}  // namespace qv
