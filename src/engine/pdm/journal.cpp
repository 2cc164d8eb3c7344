/*
 * Keeps a journal of deletions, detachments and foreign-key replacements, and repeats it on
 * another model. The recording functions write objects down by name and code rather than by id;
 * the entries collect in the root model and are saved with it. For a replay, an entry read from a
 * file is matched to its operation, whose function finds the objects again with cursors over the
 * two parameters. What a recorder puts into the parameters, and in what order, must therefore
 * agree with what its replay function takes out.
 */
#include "engine/pdm/journal.h"

#include "engine/core/fields.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/pdm/model.h"
#include "engine/pdm/references.h"

namespace qv {
namespace {

// These words are stored in model files and looked up in kReplays, so changing one leaves older
// entries without a match.
constexpr std::string_view kReplaceFkey = "ReplaceFkey";
constexpr std::string_view kDeleteRule = "DeleteRule";
constexpr std::string_view kDeleteDomain = "DeleteDomn";
constexpr std::string_view kDeleteTable = "DeleteTabl";
constexpr std::string_view kDeleteColumn = "DeleteColn";
constexpr std::string_view kDeleteIndex = "DeleteIndx";
constexpr std::string_view kDeleteIndexColumn = "DeleteCidx";
constexpr std::string_view kDeleteReference = "DeleteRefr";
constexpr std::string_view kDeletePair = "DeleteCcol";
constexpr std::string_view kDetachTable = "DetachTabl";
constexpr std::string_view kDetachReference = "DetachRefr";
constexpr std::string_view kFirstDiagramSection = "VXTFONT";

struct Row : JnlEntry {
    int32_t modelKey = 0;
};

constexpr auto kSection = MakeSection<Row>(
    kJnlSection, Field{kFlagsColumn, &Row::flags, Digits{5}}, Field{"REDO", &Row::sequence},
    Field{"OPER", &Row::operation}, Field{"MODL", &Row::modelKey}, Field{"SUBM", &Row::subModelKey},
    Field{"OBJT", &Row::objectClass, Digits{5}}, Field{"PRM1", &Row::first}, Field{"PRM2", &Row::second});

// Commas separate the items of a parameter, so A,B is stored as A_B. Whoever compares a name with
// a stored item must pass it through here as well.
std::string Item(std::string_view text) {
    return StrReplaceCharSet(text, ",", '_');
}

// ---- Recording

using Named = std::initializer_list<const ObjHeader*>;

// Table Customer/CUST with column Name/NAME gives Customer,CUST,Name,NAME. The leading comma is
// cut off, and an empty list gives an empty text.
std::string Parameter(Named objects) {
    std::string text;
    for (const ObjHeader* object : objects) text += StrCat(",", Item(object->Name()), ",", Item(object->Code()));
    return text.empty() ? text : text.substr(1);
}

// Takes names and codes from the live objects, so it must run before they are deleted or lose
// their table. A null object or a false `wanted` records nothing and returns false.
bool Record(bool wanted, std::string_view operation, const ObjHeader& object, Named first, Named second = {},
            const MdlModel* diagramModel = nullptr) {
    const auto isMissing = [](const ObjHeader* named) { return named == nullptr; };
    if (!wanted || std::ranges::any_of(first, isMissing) || std::ranges::any_of(second, isMissing)) return false;
    JnlRecord(object.Model(), {.operation = operation,
                               .subModelKey = diagramModel && MdlIsSubModel(*diagramModel) ? diagramModel->key : 0,
                               .objectClass = object.Class().id,
                               .first = Parameter(first),
                               .second = Parameter(second)});
    return true;
}

// ---- Replaying

// Takes names and codes off a parameter, and finds the objects that they stand for.
class Cursor {
public:
    Cursor(PdmModel& model, std::string_view parameter) : model_(model), rest_(parameter) {}

    // Takes two items even if the list is empty or nothing matches, so that the next lookup starts
    // at the right place.
    template <typename T>
    T* Among(const ObjList<T>& objects) {
        const std::string_view name = NextItem();
        const std::string_view code = NextItem();
        for (T& object : objects) {
            if (Item(object.Name()) == name && Item(object.Code()) == code) return &object;
        }
        return nullptr;
    }

    // By the index of codes; the whole list is searched only for a code that may have held a comma.
    template <typename T>
    T* Generated() {
        // A copy looks ahead to the code, leaving the pair for Among to consume below.
        Cursor ahead = *this;
        ahead.NextItem();
        T* coded = MdlFindObjectByCode<T>(model_, ahead.NextItem());
        ObjList<T> candidates = coded && coded->sourceId != 0 ? ObjList<T>{coded} : MdlListObjectsOfClass<T>(model_);
        candidates.RemoveIf([](const T& object) { return object.sourceId == 0; });
        return Among(candidates);
    }

    PdmColumn* ColumnOf(const PdmTable* table) { return Among(table ? table->Columns() : ObjList<PdmColumn>()); }

    // Goes by the code alone; the name is taken just to move past it.
    PdmIndex* IndexOf(const PdmTable* table) {
        NextItem();
        const std::string_view code = NextItem();
        for (PdmIndex& index : table ? table->Indexes() : ObjList<PdmIndex>()) {
            if (Item(index.Code()) == code) return &index;
        }
        return nullptr;
    }

    // The reference is named here, and its two tables next in `ends`.
    PdmReference* Reference(Cursor& ends) {
        // Copied before anything is taken, to compare the reference's own name and code once its
        // tables are known.
        Cursor own = *this;
        // Moves past the reference's pair. When `ends` is this same cursor, as for a deleted pair,
        // it then stands at the tables.
        Among(ObjList<>());
        const PdmTable* one = ends.Generated<PdmTable>();
        const PdmTable* other = ends.Generated<PdmTable>();
        ObjList<PdmReference> candidates = one && other ? one->References() : ObjList<PdmReference>();
        // The ends may be stored in either order: whichever end is not `one` has to be `other`. A
        // reference from a table to itself passes when both are that table.
        candidates.RemoveIf([&](const PdmReference& reference) {
            return reference.sourceId == 0 ||
                   (reference.Parent() == one ? reference.Child() : reference.Parent()) != other;
        });
        return own.Among(candidates);
    }

private:
    // For `Customer, CUST` this gives Customer, then CUST, then empty items however often it is
    // called. Both minima handle the last item, which has no comma after it.
    std::string_view NextItem() {
        const std::size_t comma = std::min(rest_.find(','), rest_.size());
        const std::string_view item = StrTrimRight(StrTrimLeft(rest_.substr(0, comma)).substr(0, kMaxNameLength));
        rest_.remove_prefix(std::min(comma + 1, rest_.size()));
        return item;
    }

    PdmModel& model_;
    std::string_view rest_;
};

// The cursors view the entry's own text, so the entry must outlive them. `model` and `entry` have
// to stay ahead of the cursors, whose initializers read them.
struct Replay {
    PdmModel& model;
    JnlEntry& entry;
    Cursor first{model, entry.first};
    Cursor second{model, entry.second};
};

bool Delete(ObjHeader* object) {
    if (object) ObjDelete(*object);
    return object != nullptr;
}

bool Detach(Replay& replay, ObjHeader* object) {
    if (!object) return false;
    if (replay.entry.subModelKey == 0) {
        return object->mainSymbol && GedRemoveObjectFromModel(replay.model, false, *object, false);
    }
    for (PdmModel& subModel : ObjListOfClass<PdmModel>(MdlSubModels(replay.model))) {
        if (subModel.storedSubModelId != replay.entry.subModelKey) continue;
        // The entry holds the key from the stored file; with stored id 7 and present key 12 it is
        // rewritten to 12, so that the journal names the sub-model by its current key.
        replay.entry.subModelKey = subModel.key;
        return GedRemoveObjectFromModel(subModel, true, *object, true);
    }
    return false;
}

bool ReplayReplaceFkey(Replay& replay) {
    const PdmTable* table = replay.first.Generated<PdmTable>();
    PdmColumn* replaced = replay.first.ColumnOf(table);
    PdmColumn* replacing = replay.second.ColumnOf(table);
    // The replaced column is deleted last, and stays if the replacement is refused.
    return replaced && replacing && replaced != replacing && PdmReplaceForeignKeyColumn(*replacing, *replaced) &&
           Delete(replaced);
}

bool ReplayDeleteDomain(Replay& replay) {
    auto* domain = replay.first.Generated<PdmDomain>();
    if (!domain) return false;
    for (PdmColumn& column : MdlListObjectsOfClass<PdmColumn>(replay.model)) {
        if (column.domain != domain) continue;
        // Cleared first, so that no column is left pointing at the deleted domain.
        column.domain = nullptr;
        ObjMarkModified(column);
    }
    return Delete(domain);
}

// A column or an index that the user has made since, under the same code, is not the one that was deleted.
bool ReplayDeleteColumn(Replay& replay) {
    PdmColumn* column = replay.first.ColumnOf(replay.first.Generated<PdmTable>());
    return column && column->sourceId != 0 && Delete(column);
}

bool ReplayDeleteIndex(Replay& replay) {
    PdmIndex* index = replay.first.IndexOf(replay.first.Generated<PdmTable>());
    // An index is judged by its source code, where a column is judged by its source id.
    return index && !index->sourceCode.empty() && Delete(index);
}

bool ReplayDeleteIndexColumn(Replay& replay) {
    const PdmIndex* index = replay.first.IndexOf(replay.first.Generated<PdmTable>());
    const PdmColumn* column = index ? replay.second.Among(index->Columns()) : nullptr;
    if (!column) return false;
    for (PdmIndexColumn& indexColumn : index->IndexColumns()) {
        if (indexColumn.Column() == column) return Delete(&indexColumn);
    }
    return false;
}

bool ReplayDeletePair(Replay& replay) {
    const PdmReference* reference = replay.first.Reference(replay.first);
    if (!reference) return false;
    for (const auto& [parent, child, pair, join] : reference->JoinedColumns()) {
        // A fresh copy for each pair, since a lookup uses up items.
        Cursor columns = replay.second;
        if (columns.Among(ObjList{&parent}) && columns.Among(ObjList{&child})) return Delete(&pair);
    }
    return false;
}

constexpr std::pair<std::string_view, bool (*)(Replay&)> kReplays[] = {
    {kReplaceFkey, ReplayReplaceFkey},
    {kDeleteRule, [](Replay& replay) { return Delete(replay.first.Generated<PdmRule>()); }},
    {kDeleteDomain, ReplayDeleteDomain},
    {kDeleteTable, [](Replay& replay) { return Delete(replay.first.Generated<PdmTable>()); }},
    {kDeleteColumn, ReplayDeleteColumn},
    {kDeleteIndex, ReplayDeleteIndex},
    {kDeleteIndexColumn, ReplayDeleteIndexColumn},
    {kDeleteReference, [](Replay& replay) { return Delete(replay.first.Reference(replay.second)); }},
    {kDeletePair, ReplayDeletePair},
    {kDetachTable, [](Replay& replay) { return Detach(replay, replay.first.Generated<PdmTable>()); }},
    {kDetachReference, [](Replay& replay) { return Detach(replay, replay.first.Reference(replay.second)); }},
};

bool ReadEntries(FilStream& stream, PdmModel& model, bool replay) {
    OidMaps none;
    for (TblSectionReader reader(stream, kSection, none); reader.Next();) {
        Row row;
        reader.Load(row);
        // Inactive entries are not run. These and the failed ones are still recorded below, marked
        // deleted.
        if (replay && !(row.IsActive() && JnlReplayEntry(model, row))) row.flags = ObjFlag::Deleted;
        JnlRecord(model, row);
    }
    return !stream.Failed();
}

}  // namespace

void JnlRecord(MdlModel& model, JnlEntry entry) {
    if (entry.operation.empty()) return;
    std::optional<JnlJournal>& journal = PdmRoot(model).journal;
    if (!journal) journal.emplace();
    // An entry from a file keeps its number; a 0 asks for the next one, so 42 after 41 and 1 in an
    // empty journal. The sum is made in 64 bits, so the largest number cannot overflow before
    // GeoClamp narrows it.
    if (entry.sequence == 0) entry.sequence = GeoClamp(journal->empty() ? 1 : int64_t{journal->back().sequence} + 1);
    journal->push_back(entry);
}

bool JnlRecordReplaceFkey(const PdmColumn& replacing, const PdmColumn& replaced) {
    return Record(replacing.sourceId != 0 || replaced.sourceId != 0, kReplaceFkey, replaced,
                  {replaced.Table(), &replaced}, {&replacing});
}

bool JnlRecordDeleteRule(const PdmRule& rule) {
    return Record(rule.sourceId != 0, kDeleteRule, rule, {&rule});
}

bool JnlRecordDeleteDomn(const PdmDomain& domain) {
    return Record(domain.sourceId != 0, kDeleteDomain, domain, {&domain});
}

bool JnlRecordDeleteTabl(const PdmTable& table) {
    return Record(table.sourceId != 0, kDeleteTable, table, {&table});
}

bool JnlRecordDeleteColn(const PdmColumn& column) {
    return Record(column.sourceId != 0, kDeleteColumn, column, {column.Table(), &column});
}

bool JnlRecordDeleteIndx(const PdmIndex& index) {
    // Recorded without asking for a source; ReplayDeleteIndex decides by the source code of the
    // index it finds.
    return Record(true, kDeleteIndex, index, {index.Table(), &index});
}

bool JnlRecordDeleteCidx(const PdmIndexColumn& indexColumn) {
    const PdmIndex* index = indexColumn.Index();
    const PdmColumn* column = indexColumn.Column();
    // The index is tested here and not in Record, because its table is asked for while the
    // arguments are built.
    return index &&
           Record(column && column->sourceId != 0, kDeleteIndexColumn, indexColumn, {index->Table(), index}, {column});
}

bool JnlRecordDeleteRefr(const PdmReference& reference) {
    return Record(reference.sourceId != 0, kDeleteReference, reference, {&reference},
                  {reference.Parent(), reference.Child()});
}

bool JnlRecordDeleteCcol(const PdmReference& reference, const PdmColumnPair& pair) {
    return Record(reference.sourceId != 0, kDeletePair, pair, {&reference, reference.Parent(), reference.Child()},
                  {pair.ParentColumn(), pair.ChildColumn()});
}

bool JnlRecordDetachTabl(const MdlModel& diagramModel, const PdmTable& table) {
    return Record(table.sourceId != 0, kDetachTable, table, {&table}, {}, &diagramModel);
}

bool JnlRecordDetachRefr(const MdlModel& diagramModel, const PdmReference& reference) {
    return Record(reference.sourceId != 0, kDetachReference, reference, {&reference},
                  {reference.Parent(), reference.Child()}, &diagramModel);
}

bool JnlWriteSection(FilStream& stream, const PdmModel& model) {
    if (!model.journal) return true;
    const auto asRow = [&](const JnlEntry& entry) { return Row{entry, model.key}; };
    return TblWriteSection(stream, kSection, *model.journal | std::views::transform(asRow));
}

bool JnlReadSection(FilStream& stream, PdmModel& model) {
    model.journal.reset();
    const std::optional<std::string> name = TblReadNextTableName(stream);
    if (name == kJnlSection) return ReadEntries(stream, model, false);
    // The section is optional: a table of another name is left for the next reader.
    if (name) TblRewindToTable(stream);
    return !stream.Failed();
}

bool JnlReplayFromFile(FilStream& stream, PdmModel& model) {
    model.journal.reset();
    while (const std::optional<std::string> name = TblReadNextTableName(stream)) {
        if (name == kFirstDiagramSection) {
            TblRewindToTable(stream);
            break;
        }
        // Other tables ahead of the diagrams are passed over; a failed read or skip ends the
        // replay.
        if (!(name == kJnlSection ? ReadEntries(stream, model, true) : TblSkipTable(stream, *name))) return false;
    }
    return !stream.Failed();
}

// `entry` may be changed: Detach replaces its sub-model key. An operation that is not in the table
// returns false.
bool JnlReplayEntry(PdmModel& model, JnlEntry& entry) {
    Replay replay{model, entry};
    for (const auto& [operation, run] : kReplays) {
        if (StrEqualNoCase(operation, entry.operation)) return run(replay);
    }
    return false;
}

}  // namespace qv
