/*
 * Merges what the user did in an earlier saved physical model into one that has just been
 * generated. GenUpdateFromPreviousPdm reads the saved objects, and Update pairs them with the
 * regenerated ones, keeping the pairs in the saved model for later lookups. Owners are restored
 * before the objects that refer to them, since a counterpart can be found only once it has been
 * mapped. Objects with source id 0 are the user's own and are created again. Sub-models, extended
 * attributes and diagrams are read afterwards from the rest of the same stream, using the same
 * pairs.
 */
#include "engine/transform/update.h"

#include <map>

#include "engine/core/messages.h"
#include "engine/diagram/document/sub_models.h"
#include "engine/diagram/files/sections.h"
#include "engine/exattr/attribute_file.h"
#include "engine/modelkit/model_file.h"
#include "engine/pdm/kf_sections.h"
#include "engine/pdm/saved_model.h"
#include "engine/pdm/type_mapping.h"
#include "engine/transform/texts.h"

namespace qv {
namespace {

// Where a generated object came from, and the regenerated tables that it belongs to.
using SourceKey = std::tuple<int32_t, ClassId, const ObjHeader*, const ObjHeader*>;

// Overwrites the flags instead of merging them, so whatever was set on the object since its
// creation is lost unless it is passed in added.
void TakeState(ObjHeader& object, const ObjHeader& saved, ObjFlags added = {}) {
    object.flags = saved.flags | added;
    object.number = saved.number;
}

// The conceptual model's format wins.
void RestoreChecks(ValueSpec& value, const ValueSpec& saved) {
    // Copied out first, because TakeChecks may overwrite it. When it is empty, the saved format
    // stands.
    const auto format = value.Checks().format;
    TakeChecks(value, saved);
    if (!format.empty()) value.EditChecks().format = format;
}

// The others follow in the order that they had.
template <typename T>
void GenReorderDependants(ObjHeader& owner, const ObjList<T>& first) {
    // The set keeps one entry per link, so those in first lead and are not repeated: links A, B,
    // C, D with C, A first become C, A, B, D.
    ObjSet order(first);
    for (const T& link : ObjDependants<T>(owner)) order.Add(link);
    ObjReorderDependants(owner, order.List<ObjLink>());
}

// A saved index with a source code is looked for under that code, whatever it is called now: one
// renamed to MY_IDX with source code T_FK finds the regenerated T_FK. The primary and foreign
// flags must agree as well. Several candidates count as none, so the caller gets null and not an
// arbitrary choice.
PdmIndex* GenFindGeneratedIndex(const PdmTable& table, const PdmIndex& saved) {
    ObjList<PdmIndex> found = table.Indexes();
    found.RemoveIf([&](const PdmIndex& index) {
        const bool named = saved.sourceCode.empty()
                               ? index.Code() == saved.Code()
                               : index.Code() == saved.sourceCode || index.sourceCode == saved.sourceCode;
        return !named || index.primary != saved.primary || index.foreign != saved.foreign;
    });
    return found.Count() == 1 ? found.First() : nullptr;
}

template <typename Member>
Member* FindMember(const ObjHeader& owner, const PdmColumn& column) {
    const ObjList<Member> members = ObjDependants<Member>(owner);
    const auto found = std::ranges::find(members, &column, &Member::Column);
    return found == members.end() ? nullptr : &*found;
}

// Keeps references to the document and the saved model, which must both outlive it. RestoreObjects
// has to run before RestoreGraphics, which relies on the pairs that it maps.
class Update {
public:
    Update(PdmDocument& document, PdmSavedModel& saved) : document_(document), model_(document.Root()), saved_(saved) {}

    void RestoreObjects() {
        RestoreModel(*saved_.model);
        // Domains precede tables because columns look up the counterpart of their domain; tables
        // precede references, indexes and keys, which look up tables and columns.
        RestoreEach<PdmDomain>();
        RestoreEach<PdmTable>();
        RestoreEach<PdmReference>();
        for (const PdmIndex& index : saved_.All<PdmIndex>()) RestoreIndex(index);
        for (const PdmAltKey& key : saved_.All<PdmAltKey>()) RestoreAltKey(key);
        for (const PdmTriggerRow& row : saved_.triggers) {
            // A deleted row that names a table is skipped, while one with table key 0 is applied
            // even when deleted.
            if (row.tableKey == 0 || !row.state.Has(TrgState::Deleted)) PdmApplyTriggerRow(model_, row, saved_.maps);
        }
        RemakeEach(PdmCreateProcedure);
        RemakeEach(PdmCreateView);
        // Comes after tables, references, indexes, procedures and views, so that a rule attached
        // to one of them finds its counterpart already mapped.
        RestoreEach<PdmRule>();
        RemakeEach(PdmCreateTablespace);
        RemakeEach(PdmCreateStorage);
    }

    bool RestoreGraphics(FilStream& stream) {
        // The sections are read in the order in which they stand in the stream, so these steps
        // cannot change places. A failure here leaves the objects restored so far in the document.
        if (!GenRereadSubModels(stream)) return false;
        if (model_.attributes &&
            !ExaReadSections(stream, *model_.attributes, saved_.maps, {.clash = ExaClash::Replace})) {
            return false;
        }
        PdmReadKfSections(stream, model_);
        DgsReader diagrams(document_, saved_.maps, DgsMode::Update);
        // A stored key whose sub-model was not restored gives null. The map has been filled by
        // GenRereadSubModels above.
        diagrams.findSubModel = [this](int32_t storedKey) { return subModels_[storedKey]; };
        return JnlReplayFromFile(stream, model_) && diagrams.ReadDiagram(stream) &&
               diagrams.ReadSubModelDiagrams(stream);
    }

private:
    // ---- Recognising generated objects

    template <typename T>
    SourceKey KeyOf(const T& object) const {
        if constexpr (std::same_as<T, PdmReference>) {
            const auto now = [&](PdmTable* table) {
                // A regenerated reference already has its ends in the new model, while a saved one
                // has them translated, so that the two keys compare equal. This needs tables to be
                // mapped first. A saved end without a counterpart becomes null, and the key then
                // matches no regenerated reference.
                return &table->Model() == &model_ ? table : saved_.Counterpart(table);
            };
            return {object.sourceId, object.sourceClass, now(object.Parent()), now(object.Child())};
        } else if constexpr (std::derived_from<T, PdmSource>) {
            return {object.sourceId, object.sourceClass, nullptr, nullptr};
        } else {
            return {object.sourceId, 0, nullptr, nullptr};
        }
    }

    // Objects of one source are told apart by their source codes. Archiving and renaming change those, so the last
    // object and the last row of a source go together whatever their codes.
    template <typename T>
    void Match(const ObjList<T>& savedObjects, const ObjList<T>& regenerated) {
        struct Unmatched {
            std::vector<T*> objects;
            std::vector<const T*> rows;
        };
        // Say that one source has regenerated objects A1 and A2, and saved rows A2 and A3. The two
        // A2 pair up by code; A1 and A3 are then the only ones left and pair up too. Had two been
        // left on either side, none of them would be paired.
        std::map<SourceKey, Unmatched> sources;
        for (T& object : regenerated) sources[KeyOf(object)].objects.push_back(&object);
        for (const T& saved : savedObjects) {
            if (saved.sourceId == 0) continue;
            auto& [objects, rows] = sources[KeyOf(saved)];
            auto exact = objects.end();
            // Classes without a source code skip the search, so they pair up only as the single
            // object and single row of their source.
            if constexpr (std::derived_from<T, PdmSource>) {
                exact =
                    std::ranges::find_if(objects, [&](const T* each) { return each->sourceCode == saved.sourceCode; });
            }
            if (exact == objects.end()) {
                rows.push_back(&saved);
            } else {
                saved_.Map(saved, **exact);
                // Taken out so that a second row with the same code cannot claim the same object.
                objects.erase(exact);
            }
        }
        // Runs after all rows have been tried, so that an exact code wins over being the last one
        // left.
        for (const auto& [key, left] : sources) {
            if (left.objects.size() == 1 && left.rows.size() == 1) saved_.Map(*left.rows[0], *left.objects[0]);
        }
    }

    // A row whose source is gone is dropped.
    template <typename T>
    void RestoreEach(const ObjList<T>& savedObjects, const ObjList<T>& regenerated) {
        Match(savedObjects, regenerated);
        for (const T& saved : savedObjects) {
            // Create may also give null, when a table that the user's object needs has no
            // counterpart.
            T* object = saved.sourceId == 0 ? Create(saved) : saved_.Counterpart(&saved);
            if (!object) continue;
            // Must precede Restore: restoring a table creates the user's columns in it, and they
            // find their table through this pair.
            saved_.Map(saved, *object);
            Restore(*object, saved);
        }
    }

    template <typename T>
    void RestoreEach() {
        RestoreEach(saved_.All<T>(), MdlListOfClass<T>(model_));
    }

    // ---- The user's own objects: what a generated one would have from its source

    PdmDomain* Create(const PdmDomain& saved) {
        PdmDomain& domain = PdmCreateDomain(model_);
        TakeNameAndCode(domain, saved);
        SetDataType(domain, DataTypeOf(saved));
        return &domain;
    }

    PdmTable* Create(const PdmTable& saved) {
        PdmTable& table = PdmCreateTable(model_);
        TakeNameAndCode(table, saved);
        table.rowCount = saved.rowCount;
        table.sourceCode = saved.sourceCode;
        return &table;
    }

    PdmColumn* Create(const PdmColumn& saved) {
        PdmTable* table = saved_.Counterpart(saved.Table());
        // Null for a column whose table is gone, which RestoreEach then passes over.
        if (!table) return nullptr;
        PdmColumn& column = PdmCreateColumn(*table);
        SetDataType(column, DataTypeOf(saved));
        column.primary = saved.primary;
        column.foreign = saved.foreign;
        column.sourceCode = saved.sourceCode;
        return &column;
    }

    PdmReference* Create(const PdmReference& saved) {
        PdmTable* parent = saved_.Counterpart(saved.Parent());
        PdmTable* child = saved_.Counterpart(saved.Child());
        if (!parent || !child) return nullptr;
        PdmReference& reference = PdmCreateReference(*parent, *child);
        // Key migration ran before the update, so the joins of the user's own references are taken
        // from the saved ones. Their columns have been mapped along with the tables.
        saved_.CopyJoins(reference, saved);
        return &reference;
    }

    PdmRule* Create(const PdmRule&) { return &PdmCreateRule(model_); }

    // ---- What every object gets back

    void RestoreModel(const PdmModel& saved) {
        TakeComments(model_, saved);
        TakeIfPresent(model_.options, saved.options);
        model_.beginScript = saved.beginScript;
        model_.endScript = saved.endScript;
        model_.created = saved.created;
        model_.thirdDate = saved.thirdDate;
        // The saved flags replace the present ones, so Modified has to be added to them.
        TakeState(model_, saved, ObjFlag::Modified);
        MdlSetModified(model_);
    }

    // A generated domain keeps its new name, code and data type; for the user's own, Create has
    // set them.
    void Restore(PdmDomain& domain, const PdmDomain& saved) {
        domain.flags = saved.flags;
        RestoreChecks(domain, saved);
    }

    // Name and code are not taken back, so a generated table is called after its entity again.
    // Views are adjusted to that when they are remade.
    void Restore(PdmTable& table, const PdmTable& saved) {
        TakeState(table, saved, ObjFlag::Modified);
        TakeComments(table, saved);
        TakeIfPresent(table.options, saved.options);
        TakeIfPresent(table.primaryKeyOptions, saved.primaryKeyOptions);
        const ObjList<PdmColumn> columns = saved.Columns();
        RestoreEach(columns, table.Columns());
        // Must follow the restoring of columns, which maps them. The saved order leads and newly
        // generated columns go behind it: saved B, A with regenerated A, B, N gives B, A, N.
        GenReorderDependants(table, ObjListOfClass<PdmColumn>(saved_.Counterparts(columns)));
    }

    // Unlike a table, a column gets its saved name and code back. Its data type and key flags are
    // left as they are, so for a generated column they follow the conceptual model.
    void Restore(PdmColumn& column, const PdmColumn& saved) {
        TakeState(column, saved, ObjFlag::Modified);
        TakeNameAndCode(column, saved);
        TakeComments(column, saved);
        RestoreChecks(column, saved);
        // When the saved domain has no counterpart, the column keeps the domain that the
        // generation gave it.
        if (PdmDomain* domain = saved_.Counterpart(saved.LiveDomain())) column.domain = domain;
        column.mandatory = saved.mandatory;
        column.displayed = saved.displayed;
    }

    void Restore(PdmReference& reference, const PdmReference& saved) {
        TakeState(reference, saved);
        ObjCopyTexts(reference, saved);
        reference.updateRule = saved.updateRule;
        reference.deleteRule = saved.deleteRule;
        reference.deferral = saved.deferral;
        reference.changeParentAllowed = saved.changeParentAllowed;
        // The saved value can add the requirement but not lift one that the conceptual model
        // makes.
        reference.mandatory = reference.mandatory || saved.mandatory;
        reference.Source() = saved.Source();
    }

    void Restore(PdmRule& rule, const PdmRule& saved) {
        // Texts of a generated rule follow the conceptual model unless the user's edit is on
        // record. The user's own rule counts as edited throughout, because Create left it blank.
        const auto edited = [&](PdmRuleEdit edit) { return saved.sourceId == 0 || saved.Edits().Has(edit); };
        TakeNameAndCode(rule, saved);
        TakeIfPresent(rule.label, saved.label);
        rule.type = saved.type;
        rule.flagWord = saved.flagWord;
        if (edited(PdmRuleEdit::Description)) rule.description = saved.description;
        if (edited(PdmRuleEdit::Annotation)) rule.annotation = saved.annotation;
        if (edited(PdmRuleEdit::ClientExpression)) TakeIfPresent(rule.clientExpression, saved.clientExpression);
        if (edited(PdmRuleEdit::ServerExpression)) TakeIfPresent(rule.serverExpression, saved.serverExpression);
        // Adds to the attachments that the generation has already made.
        for (const ObjHeader& object : saved_.Counterparts(saved.AttachedObjects())) RulAttachObject(object, rule);
        TakeState(rule, saved, ObjFlag::Modified);
    }

    void RestoreIndex(const PdmIndex& saved) {
        PdmTable* table = saved_.Counterpart(saved.Table());
        PdmIndex* index = table ? GenFindGeneratedIndex(*table, saved) : nullptr;
        // Without a match, an index that has a source code is dropped, and one that has none is
        // created again.
        if (!index && table && saved.sourceCode.empty()) {
            index = &PdmCreateIndex(*table);
            index->unique = saved.unique;
        }
        if (!index) return;
        saved_.Map(saved, *index);
        TakeState(*index, saved);
        PdmSetIndexCode(*index, saved.Code());
        index->primary = saved.primary;
        index->foreign = saved.foreign;
        index->cluster = saved.cluster;
        TakeIfPresent(index->options, saved.options);
        TakeIfPresent(index->sourceCode, saved.sourceCode);
        ObjList<PdmIndexColumn> order;
        for (const PdmIndexColumn& savedMember : saved.IndexColumns()) {
            PdmIndexColumn* member = RestoreMember(*index, savedMember, PdmCreateIndexColumn);
            if (member) member->ascending = savedMember.ascending;
            if (member) order.Append(*member);
        }
        // Saved members lead in their old order, and members that only the generation made follow.
        // Those whose column is gone have been left out.
        GenReorderDependants(*index, order);
    }

    void RestoreAltKey(const PdmAltKey& saved) {
        PdmTable* table = saved_.Counterpart(saved.Table());
        if (!table) return;
        // Found by code alone; a key that is not there is created, so it is lost only together
        // with its table.
        PdmAltKey* found = table->FindAltKey(saved.Code());
        PdmAltKey& key = found ? *found : PdmCreateAltKey(*table);
        saved_.Map(saved, key);
        TakeState(key, saved);
        TakeNameAndCode(key, saved);
        TakeIfPresent(key.options, saved.options);
        for (const PdmAltKeyColumn& member : saved.KeyColumns()) RestoreMember(key, member, PdmCreateAltKeyColumn);
    }

    template <typename Owner, typename Member>
    Member* RestoreMember(Owner& owner, const Member& saved, Member& (*create)(Owner&, PdmColumn&)) {
        PdmColumn* column = saved_.Counterpart(saved.Column());
        if (!column) return nullptr;
        // A member that is already there is returned as it is; the saved state goes only to one
        // created here. The result is null when the column has no counterpart.
        if (Member* found = FindMember<Member>(owner, *column)) return found;
        Member& member = create(owner, *column);
        TakeState(member, saved);
        return &member;
    }

    // ---- The classes that no generation makes. Their deletion marks come back too.

    template <typename T>
    void RemakeEach(T& (*create)(MdlModel&)) {
        for (const T& saved : RowsToWrite(saved_.All<T>(Deleted::Include))) {
            T& object = create(model_);
            // A deleted object is made again to keep its mark, but it is not mapped, so lookups
            // cannot lead to it.
            if (!saved.IsDeleted()) saved_.Map(saved, object);
            ObjCopyTexts(object, saved);
            object.label = saved.label;
            Restore(object, saved);
            // Comes last, so that a deletion mark is set only after the object has been filled.
            TakeState(object, saved);
        }
    }

    void Restore(PdmProcedure& procedure, const PdmProcedure& saved) const {
        procedure.body = saved.body;
        // A function turns into an ordinary procedure when the present definition does not support
        // functions.
        procedure.isFunction = saved.isFunction && model_.definition.enableFunction;
    }

    // A table that the regeneration named after its entity again takes its views along to the new name.
    void Restore(PdmView& view, const PdmView& saved) const {
        saved_.CopyView(view, saved);
        std::vector<QryTableRenaming> renamings;
        for (const PdmTable& table : saved.Tables()) {
            const PdmTable* now = saved_.Counterpart(&table);
            // A table saved as CUST whose counterpart is now coded CUSTOMER adds the renaming CUST
            // to CUSTOMER. A table without a counterpart keeps its old name in the query.
            if (now && now->Code() != table.Code()) renamings.push_back({table.Code().str(), now->Code().str()});
        }
        QryRenameTablesInQuery(view.query, renamings);
    }

    static void Restore(PdmOptionObject& object, const PdmOptionObject& saved) {
        TakeIfPresent(object.options, saved.options);
    }

    // ---- Sub-models. The user's own get their members back with their symbols.

    bool GenRereadSubModels(FilStream& stream) {
        const std::optional<std::string> name = TblReadNextTableName(stream);
        if (name != kSubModelSection) {
            // The section is optional. The name just read belongs to another one, so the stream
            // goes back for the next reader; reaching the end is no failure in itself.
            if (name) TblRewindToTable(stream);
            return !stream.Failed();
        }
        if (!SubReadSubModels(stream, *saved_.model, PdmCreateModel)) return false;
        for (const MdlModel& saved : MdlSubModels(*saved_.model)) {
            auto* subModel = static_cast<PdmModel*>(SubModelFor(saved));
            // The generated sub-model that this one matched no longer exists, so its saved
            // properties are dropped.
            if (!subModel) continue;
            subModels_[saved.key] = subModel;
            subModel->storedSubModelId = saved.key;
            TakeComments<MdlModel>(*subModel, saved);
            TakeIfPresent(subModel->author, saved.author);
            TakeIfPresent(subModel->version, saved.version);
            subModel->created = saved.created;
        }
        return true;
    }

    MdlModel* SubModelFor(const MdlModel& saved) {
        // Zero marks the user's own sub-model, which is created anew. Others are looked up by the
        // conceptual sub-model that they came from.
        if (saved.sourceSubModel == 0) {
            MdlModel& subModel = SubCreate(model_, PdmCreateModel());
            subModel.flags = saved.flags;
            TakeNameAndCode(subModel, saved);
            return &subModel;
        }
        for (MdlModel& subModel : MdlSubModels(model_)) {
            if (subModel.sourceSubModel == saved.sourceSubModel) return &subModel;
        }
        return nullptr;
    }

    PdmDocument& document_;
    PdmModel& model_;
    PdmSavedModel& saved_;
    std::unordered_map<int32_t, MdlModel*> subModels_;  // By their keys in the file.
};

}  // namespace

// Expects the document to hold the newly generated model already. False does not mean that it is
// unchanged: when the graphics turn out to be damaged, the objects have been restored by then.
// Without preserveGraphics, the stream is left unread after the objects.
bool GenUpdateFromPreviousPdm(PdmDocument& document, std::string_view path, bool preserveGraphics) {
    return MdlReadFile(kPdmFileKind, path, [&](FilStream& stream, ModelProducer) {
        MwnAppendStringId(text::kGenUpdating);
        std::optional<PdmSavedModel> saved = PdmReadSavedModel(stream);
        if (!saved) return ReadOutcome::Damaged;
        Update update(document, *saved);
        update.RestoreObjects();
        return !preserveGraphics || update.RestoreGraphics(stream) ? ReadOutcome::Read : ReadOutcome::Damaged;
    });
}

}  // namespace qv
