// The modification journal. A regeneration brings back every generated object, and reading the previous file again
// cannot tell which ones the user had deleted. So deletions are recorded, saved with the model, and replayed.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/stream.h"
#include "engine/pdm/objects.h"

namespace qv {

class PdmModel;

// Names and codes joined by commas.
using JnlParameter = BoundedText<240>;

struct JnlEntry {
    ObjFlags flags = ObjFlag::New;  // Deleted: its replay failed once, and it is not tried again.
    int32_t sequence = 0;
    BoundedText<20> operation;
    int32_t subModelKey = 0;
    ClassId objectClass = 0;
    JnlParameter first;
    JnlParameter second;

    bool IsActive() const { return !flags.Has(ObjFlag::Deleted); }
};

using JnlJournal = std::vector<JnlEntry>;

inline constexpr std::string_view kJnlSection = "VXTREDO";

// Appends to the root's journal. An entry without a sequence number gets the next one; one without an operation is
// dropped.
void JnlRecord(MdlModel& model, JnlEntry entry);

// Call these just before the deletion. Each says whether it recorded: objects that the user made need no entry, except
// indexes.
bool JnlRecordReplaceFkey(const PdmColumn& replacing, const PdmColumn& replaced);
bool JnlRecordDeleteRule(const PdmRule& rule);
bool JnlRecordDeleteDomn(const PdmDomain& domain);
bool JnlRecordDeleteTabl(const PdmTable& table);
bool JnlRecordDeleteColn(const PdmColumn& column);
bool JnlRecordDeleteIndx(const PdmIndex& index);
bool JnlRecordDeleteCidx(const PdmIndexColumn& indexColumn);
bool JnlRecordDeleteRefr(const PdmReference& reference);
bool JnlRecordDeleteCcol(const PdmReference& reference, const PdmColumnPair& pair);
// The object leaves the diagram of that model, and lives on.
bool JnlRecordDetachTabl(const MdlModel& diagramModel, const PdmTable& table);
bool JnlRecordDetachRefr(const MdlModel& diagramModel, const PdmReference& reference);

// Nothing is written for a model without a journal.
[[nodiscard]] bool JnlWriteSection(FilStream& stream, const PdmModel& model);
// Replaces the model's journal by the next section, when that is one.
[[nodiscard]] bool JnlReadSection(FilStream& stream, PdmModel& model);

// Replays the journal that lies between here and the diagram sections on a regenerated model, and makes it the model's.
[[nodiscard]] bool JnlReplayFromFile(FilStream& stream, PdmModel& model);
// True when the entry's objects were found and it acted. A sub-model key is brought up to date.
bool JnlReplayEntry(PdmModel& model, JnlEntry& entry);

}  // namespace qv
