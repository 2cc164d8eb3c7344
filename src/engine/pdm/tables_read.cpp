/*
 * Rebuilds a physical model from the sections of a stream. Loader::Run takes one section name
 * after another and hands it to the model, trigger or object reader; an object row creates its
 * object, fills it and enters it in the maps, where later rows look up their owners. Trigger rows
 * are applied at once when there is a chooser, and are kept in either case. The functions after
 * the class differ in what they do with the kept rows: ignore them, apply those of tables, or hand
 * them back.
 */
#include "engine/pdm/saved_model.h"
#include "engine/pdm/table_triggers.h"
#include "engine/pdm/tables.h"

namespace qv {
namespace {

class Loader {
public:
    Loader(FilStream& stream, PdmModel& model, OidMaps& maps, const PdmDbmsChooser* choose)
        : stream_(stream), model_(model), maps_(maps), choose_(choose) {}

    bool Run() {
        while (const std::optional<std::string> name = TblReadNextTableName(stream_)) {
            if (*name == kPdmModelSection.name) {
                if (!ReadModel()) return false;
            } else if (*name == kPdmTriggerSection.name) {
                ReadTriggers();
            } else if (name_ = *name; !ReadObjectSection()) {
                // A section unknown here is left to the caller, so the stream goes back to where
                // it starts.
                TblRewindToTable(stream_);
                break;
            }
            // The object readers tell only whether the name was theirs, so a damaged section shows
            // up here.
            if (stream_.Failed()) return false;
        }
        // A file without a model row still needs its definition.
        return !stream_.Failed() && AskDefinition();
    }

    std::vector<PdmTriggerRow> TakeTriggerRows() { return std::move(triggers_); }

private:
    // The first match ends the chain. The type under which an owner is looked up follows from the
    // parameters of the create function, so the columns must be named in the same order as these.
    bool ReadObjectSection() {
        return Read(kPdmDomainSection, PdmCreateDomain) || Read(kPdmTableSection, PdmCreateTable) ||
               Read(kPdmColumnSection, PdmCreateColumn, "TABL") ||
               Read(kPdmReferenceSection, PdmCreateReference, "TABL1", "TABL2") ||
               Read(kPdmColumnPairSection, PdmCreateColumnPair, "COLN1", "COLN2") ||
               Read(kPdmJoinSection, PdmCreateJoin, "REFR", "CCOL") || Read(kPdmIndexSection, PdmCreateIndex, "TABL") ||
               Read(kPdmIndexColumnSection, PdmCreateIndexColumn, "INDX", "COLN") ||
               Read(kPdmAltKeySection, PdmCreateAltKey, "TABL") ||
               Read(kPdmAltKeyColumnSection, PdmCreateAltKeyColumn, "AKEY", "COLN") ||
               Read(kPdmProcedureSection, PdmCreateProcedure) || Read(kPdmViewSection, PdmCreateView) ||
               Read(kPdmRuleSection, PdmCreateRule) || Read(kPdmTablespaceSection, PdmCreateTablespace) ||
               Read(kPdmStorageSection, PdmCreateStorage);
    }

    // Each of these reads its section if that is the one just named. The columns named give the constructor's
    // arguments; a row whose owner is unknown is dropped.

    template <typename T, typename Fields>
    bool Read(const TblSection<T, Fields>& section, T& (*create)(MdlModel&)) {
        return ReadRows(section, [&](const TblRowReader&) { return &create(model_); });
    }

    template <typename T, typename Fields, typename Owner>
    bool Read(const TblSection<T, Fields>& section, T& (*create)(Owner&), std::string_view ownerColumn) {
        return ReadRows(section, [&](const TblRowReader& row) {
            auto* owner = row.Object<Owner>(ownerColumn);
            return owner ? &create(*owner) : nullptr;
        });
    }

    template <typename T, typename Fields, typename End1, typename End2>
    bool Read(const TblSection<T, Fields>& section, T& (*create)(End1&, End2&), std::string_view column1,
              std::string_view column2) {
        return ReadRows(section, [&](const TblRowReader& row) {
            auto* end1 = row.Object<End1>(column1);
            auto* end2 = row.Object<End2>(column2);
            return end1 && end2 ? &create(*end1, *end2) : nullptr;
        });
    }

    template <typename T, typename Fields, typename Create>
    bool ReadRows(const TblSection<T, Fields>& section, Create create) {
        if (name_ != section.name) return false;
        for (TblSectionReader row(stream_, section, maps_); row.Next();) {
            T* object = create(row);
            if (!object) {
                // A row left out is not mapped, so rows that name it are left out in turn: an
                // index without its table takes its two index columns with it, and leftOut rises
                // by 3.
                ++maps_.leftOut;
                continue;
            }
            row.Load(*object);
            row.Map(*object);
            if constexpr (std::derived_from<T, PdmSource>) {
                if (object->sourceCode.empty()) object->sourceCode = object->Code();
            }
            if constexpr (std::derived_from<T, ObjLink>) FollowDeletedEnds(*object);
        }
        return true;
    }

    // Whatever a file says, nothing lives on the deletion mark of its owner.
    static void FollowDeletedEnds(ObjLink& link) {
        // The flag is only set here and never cleared. This runs after Load, so the flags of the
        // row cannot undo it.
        for (const ObjHeader* end : {link.End1(), link.End2()}) {
            if (end && end->IsDeleted()) link.flags.Set(ObjFlag::Deleted);
        }
    }

    bool ReadModel() {
        TblSectionReader row(stream_, kPdmModelSection, maps_);
        // Only the first row counts. The others are still read, so that the stream ends up past
        // the section.
        for (bool first = true; row.Next(); first = false) {
            if (first) row.Load(model_);
        }
        // The row has to be loaded first, since the model names its definition. After a failed
        // read the user is not asked.
        return !stream_.Failed() && AskDefinition();
    }

    // Without a chooser there is nothing to ask. The flag is set before asking, so a file with a
    // model row is dealt with there and not again at the end of Run.
    bool AskDefinition() { return !choose_ || std::exchange(asked_, true) || PdmAskDbmsDefinition(model_, *choose_); }

    void ReadTriggers() {
        for (TblSectionReader reader(stream_, kPdmTriggerSection, maps_); reader.Next();) {
            PdmTriggerRow row;
            reader.Load(row);
            // The writer puts the model section ahead of the triggers, so the definition has been
            // asked for by now.
            if (choose_) PdmApplyTriggerRow(model_, row, maps_);
            triggers_.push_back(std::move(row));
        }
    }

    FilStream& stream_;
    PdmModel& model_;
    OidMaps& maps_;
    const PdmDbmsChooser* choose_;
    std::vector<PdmTriggerRow> triggers_;
    std::string name_;
    bool asked_ = false;
};

}  // namespace

bool PdmReadModelTables(FilStream& stream, PdmModel& model, OidMaps& maps, const PdmDbmsChooser* choose) {
    return Loader(stream, model, maps, choose).Run();
}

bool PdmReadArchiveTables(FilStream& stream, PdmModel& model) {
    OidMaps maps;
    Loader loader(stream, model, maps, nullptr);
    if (!loader.Run()) return false;
    // The rows name tables by the keys of this stream, so they are applied while the maps still
    // exist. A key of 0 stands for a template item, which needs the definition.
    for (const PdmTriggerRow& row : loader.TakeTriggerRows()) {
        if (row.tableKey != 0) PdmApplyTriggerRow(model, row, maps);
    }
    return true;
}

std::optional<PdmSavedModel> PdmReadSavedModel(FilStream& stream) {
    // Held in a variable so that it lasts until the return; an unnamed result would be gone before
    // the reading starts.
    const auto loading = ObjSetLoading();
    std::unique_ptr<PdmModel> model = PdmCreateModel();
    OidMaps maps;
    Loader loader(stream, *model, maps, nullptr);
    if (!loader.Run()) return std::nullopt;
    return PdmSavedModel{std::move(model), loader.TakeTriggerRows(), {}};
}

void PdmApplyTriggerRow(PdmModel& model, const PdmTriggerRow& row, const OidMaps& maps) {
    if (row.tableKey == 0) {
        TrgTemplateItem* item = TrgFindTemplateItem(model.definition.triggerLibrary, row.itemName);
        if (item && !row.text.empty()) TrgSetItemModelText(*item, row.text);
        // Set last, over whatever state storing the text has left. For a row with an empty text,
        // such as that of a cleared item, only the state changes.
        if (item) item->state = row.state | TrgState::ReadFromFile;
        return;
    }
    auto* table = OidLookupKey<PdmTable>(maps, row.tableKey);
    if (!table || row.text.empty()) return;
    // A deletion mark must not take a live trigger of the same item with it.
    if (row.state.Has(TrgState::Deleted) && TrgFindTableTrigger(*table, row.itemName)) return;
    // The state in the file replaces the one that setting the trigger gave. An added trigger gets
    // a new sequence in the order of the rows, which the writer has sorted by the old one.
    TrgSetTableTrigger(*table, row.itemName, row.name, row.text, row.always).state = row.state;
}

}  // namespace qv
