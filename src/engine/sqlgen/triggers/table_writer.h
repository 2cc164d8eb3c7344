// The triggers and procedures of a table: when it needs them, what they are called, and their text.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/sqlgen/script_writer.h"

namespace qv {

// For Insert, Update and Delete, and every constraint option: what previews and the list of triggers assume.
void TrgSetEveryTriggerOption(SqlTriggerOptions& options);
// The kinds of trigger and procedure that the options ask for.
Flags<TrgUse> TrgKindsOf(const SqlTriggerOptions& options);

// Whether the options and the table's constraints call for one. The table's own "always" flag is not considered.
bool TrgNeedsInsertTrigger(const SqlTarget& target, const PdmTable& table);
bool TrgNeedsUpdateTrigger(const SqlTarget& target, const PdmTable& table);
bool TrgNeedsDeleteTrigger(const SqlTarget& target, const PdmTable& table);

// A trigger or procedure that a table may have, with the items of its text and its name.
struct TrgTableKind {
    TrgUse use;
    bool isProcedure;
    std::string_view event;  // What TRGTYPE holds.
    std::string_view bodyItem;
    std::string_view nameItem;
    bool (*needed)(const SqlTarget&, const PdmTable&);  // A procedure is needed with the trigger of its event.
};

// A procedure and a trigger each for insert, update and delete, in that order.
std::span<const TrgTableKind> TrgTableKinds();
using TrgTableNames = std::array<std::string, 6>;

// Worked out over the whole model, so that names which clash once they are cut get the same suffix in every script.
// Ignoring the tables' own triggers gives each the name that its templates alone would give it.
enum class TrgOwnTriggers { Use, Ignore };
using TrgObjectNames = std::unordered_map<const PdmTable*, TrgTableNames>;
TrgObjectNames TrgNameObjects(const DbmDefinition& definition, const PdmModel& model,
                              TrgOwnTriggers own = TrgOwnTriggers::Use);

// Templates that are being edited. Each one that is not empty takes the place of the table's own, or the library's.
struct TrgDraft {
    std::string_view name{};
    std::string_view text{};
};

// Whether TrgWriteTableTriggers writes anything for the table.
bool TrgTableHasTriggers(const SqlTarget& target, const PdmTable& table, const TrgTableNames& names,
                         Flags<TrgUse> kinds);
void TrgWriteTableDrops(SqlScript& out, const PdmTable& table, const TrgTableNames& names);
// Whether every drop that TrgWriteTableDrops writes passes on a database that lacks its trigger or procedure. Without
// a drop template, nothing is dropped.
bool TrgDropsPassWhereMissing(const DbmDefinition& definition);
// Between the drops and the makes of a trigger script: a client that runs them in transactions of their own would have
// a make wait for the drop of the trigger of its name. Between block terminators, only a commit of one statement stands
// alone, so a longer one is left out.
void TrgCommitDrops(SqlScript& out, std::string_view commit);
void TrgWriteTableTriggers(SqlScript& out, const PdmTable& table, const TrgTableNames& names, Flags<TrgUse> kinds,
                           const TrgDraft& draft = {});

}  // namespace qv
