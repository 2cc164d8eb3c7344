/*
 * Writes the sections of a whole root model or, given a set of objects, of those and the parts
 * that belong to them. The main lists are numbered first, because rows refer to each other by key.
 * The sections then go out with owners ahead of the rows that name them, since the reader drops a
 * row whose owner it does not know yet.
 */
#include "engine/pdm/sections.h"
#include "engine/pdm/table_triggers.h"
#include "engine/pdm/tables.h"

namespace qv {
namespace {

constexpr Flags<TrgState> kStoredStates{TrgState::New, TrgState::Changed, TrgState::Deleted};

struct Contents {
    template <typename T>
    ObjList<T> Rows() const {
        // Deleted objects are asked for too, so that deletion marks can reach the file.
        ObjList<T> rows = RowsToWrite(MdlListObjectsOfClass<T>(model, Deleted::Include));
        if (chosen) rows.RemoveIf([&](const T& object) { return !chosen->Contains(object); });
        return rows;
    }

    template <typename T>
    ObjList<T> Numbered() const {
        return NumberedInOrder(Rows<T>());
    }

    const PdmModel& model;
    const ObjSet* chosen = nullptr;
};

std::vector<PdmTriggerRow> TriggerRows(const Contents& contents) {
    std::vector<PdmTriggerRow> rows;
    if (contents.chosen) return rows;
    for (const TrgTemplateItem& item : contents.model.definition.triggerLibrary.items) {
        const bool cleared = item.state.Has(TrgState::Deleted);
        // A cleared item that was New is skipped; any other cleared one goes out with an empty
        // text, so that the clearing is not lost. An item that is not cleared is written only if
        // it has a model text.
        if (cleared ? item.state.Has(TrgState::New) : item.modelText.empty()) continue;
        // No table key is given here; the reader takes a row with key 0 as one for a template
        // item.
        rows.push_back({item.state & kStoredStates, item.name, cleared ? "" : item.modelText});
    }
    for (const auto& [table, trigger] : TrgListTableTriggers(contents.model, Deleted::Include)) {
        if (trigger->state.Has({TrgState::New, TrgState::Deleted})) continue;
        rows.push_back({trigger->state, trigger->itemName, trigger->text, trigger->name, table->key, trigger->always});
    }
    return rows;
}

ObjList<PdmColumnPair> PairRows(const Contents& contents, const ObjList<PdmJoin>& joins) {
    if (!contents.chosen) return contents.Rows<PdmColumnPair>();
    // The chosen objects need not name the pairs, so these are found through the joins. Being a
    // set, it holds a pair shared by two joins once.
    ObjSet pairs;
    for (const PdmJoin& join : joins) {
        if (join.Pair()) pairs.Add(*join.Pair());
    }
    return pairs.List<PdmColumnPair>();
}

// The stream remembers a failure, so the last result speaks for all.
bool WriteTables(FilStream& stream, const Contents& contents) {
    const ObjList<PdmTable> tables = contents.Numbered<PdmTable>();
    const ObjList<PdmReference> references = contents.Numbered<PdmReference>();
    // Listed well ahead of its section, since PairRows needs the joins while the pairs must be
    // written before them.
    const ObjList<PdmJoin> joins = NumberedByOwner<PdmJoin>(references);
    const ObjList<PdmIndex> indexes = contents.Numbered<PdmIndex>();
    const ObjList<PdmAltKey> keys = contents.Numbered<PdmAltKey>();

    TblWriteSection(stream, kPdmModelSection, std::span(&contents.model, 1));
    TblWriteSection(stream, kPdmDomainSection, contents.Rows<PdmDomain>());
    TblWriteSection(stream, kPdmTableSection, tables);
    // Taken from the tables and not from the chosen set, so a chosen table brings its columns
    // along.
    TblWriteSection(stream, kPdmColumnSection, NumberedByOwner<PdmColumn>(tables));
    TblWriteSection(stream, kPdmReferenceSection, references);
    TblWriteSection(stream, kPdmColumnPairSection, PairRows(contents, joins));
    TblWriteSection(stream, kPdmJoinSection, joins);
    TblWriteSection(stream, kPdmIndexSection, indexes);
    TblWriteSection(stream, kPdmIndexColumnSection, NumberedByOwner<PdmIndexColumn>(indexes));
    TblWriteSection(stream, kPdmAltKeySection, keys);
    TblWriteSection(stream, kPdmAltKeyColumnSection, NumberedByOwner<PdmAltKeyColumn>(keys));
    // Comes after the tables have been numbered and written, as a trigger row holds the key of its
    // table.
    TblWriteSection(stream, kPdmTriggerSection, TriggerRows(contents));
    TblWriteSection(stream, kPdmProcedureSection, contents.Numbered<PdmProcedure>());
    TblWriteSection(stream, kPdmViewSection, contents.Numbered<PdmView>());
    TblWriteSection(stream, kPdmRuleSection, contents.Numbered<PdmRule>());
    TblWriteSection(stream, kPdmTablespaceSection, contents.Numbered<PdmTablespace>());
    return TblWriteSection(stream, kPdmStorageSection, contents.Numbered<PdmStorage>());
}

}  // namespace

// Given a model below the root, this still writes the root.
bool PdmWriteModelTables(FilStream& stream, const MdlModel& model) {
    return WriteTables(stream, {PdmRoot(model)});
}

bool PdmWriteModelTables(FilStream& stream, const MdlModel& model, const ObjSet& objects) {
    return WriteTables(stream, {PdmRoot(model), &objects});
}

}  // namespace qv
