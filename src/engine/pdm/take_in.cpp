/*
 * Copies the objects of a saved model into an open one, class by class, in a single pass that
 * serves both merge and paste. The questions pointer picks the mode: with it, a matching object is
 * asked about before it is overwritten; without it, matches are ignored and new objects are made.
 * Whatever is taken or kept is mapped to its saved original in saved_, and later steps find their
 * tables, columns and domains through that map, so the order in Run matters. Triggers and the
 * removal of repeated references belong to the merge alone.
 */
#include "engine/pdm/take_in.h"

#include "engine/core/variables.h"
#include "engine/pdm/references.h"
#include "engine/pdm/table_triggers.h"
#include "engine/pdm/type_mapping.h"
#include "engine/pdm/view_tables.h"

namespace qv {
namespace {

constexpr Text kReplaceObject{3140, "%@CTHE% %@CLSSNAME% \"%@OBJTCODE%\" already exists. Do you want to replace it ?"};
constexpr Text kReplaceColumn{
    3141, "The column \"%@OBJTCODE%\" of the Table \"%OBJTNAME1%\" already exists. Do you want to change its values ?"};
// OBJTNAME1 is the parent table and OBJTNAME2 the child, as TakeReferences sets them before it
// asks.
constexpr Text kReplaceReference{3142,
                                 "The Reference \"%@OBJTCODE%\" between the Table \"%OBJTNAME1%\" and the Table "
                                 "\"%OBJTNAME2%\" already exists. Do you want to change its values ?"};
constexpr Text kReplaceIndex{
    3162, "The index \"%@OBJTCODE%\" of the Table \"%OBJTNAME1%\" already exists. Do you want to change its values ?"};
constexpr Text kReplaceAltKey{3166,
                              "The alternate key \"%@OBJTCODE%\" of the Table \"%OBJTNAME1%\" already exists. Do you "
                              "want to change its values ?"};

// Compares exact types, so a class derived from a listed one does not count.
template <typename T, typename... Classes>
constexpr bool kIsOneOf = (std::same_as<T, Classes> || ...);

// The code alone does not decide: the parent must be the same object too, since one child table
// can refer to several parents.
PdmReference* PdmMergeFindReference(const PdmTable& parent, const PdmTable& child, std::string_view code) {
    for (PdmReference& reference : child.ReferencesAsChild()) {
        if (reference.Parent() == &parent && reference.Code() == code) return &reference;
    }
    return nullptr;
}

// Looks through all the references of the child table, those it had before as well as new ones,
// but compares joins only where the parent is the same.
void PdmMergeDropDuplicateReferences(const ObjList<PdmReference>& made) {
    for (PdmReference& reference : made) {
        const auto covers = [&](const PdmReference& other) {
            return other.Parent() == reference.Parent() && PdmReferenceCoversJoins(other, reference);
        };
        if (std::ranges::any_of(reference.Child()->ReferencesAsChild(), covers)) ObjDelete(reference);
    }
}

// Without questions, it pastes.
class Intake {
public:
    Intake(MdlModel& scope, PdmSavedModel& saved, MergeQuestions* questions)
        : scope_(scope), saved_(saved), questions_(questions) {}

    // Domains and tables come before columns, and columns before references, indexes and keys,
    // because each step looks up counterparts that an earlier one mapped. An object whose table
    // has no counterpart yet would be skipped without a message.
    bool Run() {
        // Has to run before anything is created, because MergeModel tests whether the model is
        // still empty.
        if (Merging()) MergeModel(*saved_.model);
        TakeEach(PdmCreateDomain);
        TakeEach(PdmCreateTable);
        TakeEach(PdmCreateColumn, &PdmTable::FindColumn, kReplaceColumn);
        TakeReferences();
        TakeEach(PdmCreateIndex, &PdmTable::FindIndex, kReplaceIndex);
        TakeEach(PdmCreateAltKey, &PdmTable::FindAltKey, kReplaceAltKey);
        if (Merging() && !Cancelled()) MergeTriggers();
        TakeEach(PdmCreateProcedure);
        TakeEach(PdmCreateView);
        TakeEach(PdmCreateRule);
        TakeEach(PdmCreateTablespace);
        TakeEach(PdmCreateStorage);
        if (Merging() && !Cancelled()) PdmMergeDropDuplicateReferences(newReferences_);
        return !Cancelled();
    }

private:
    bool Merging() const { return questions_ != nullptr; }
    // The Merging test guards the null pointer of a paste, which therefore never counts as
    // cancelled.
    bool Cancelled() const { return Merging() && questions_->WasCancelled(); }

    template <typename T>
    void TakeEach(T& (*create)(MdlModel&)) {
        for (const T& saved : saved_.All<T>()) {
            if (Cancelled()) return;
            // Classes derived from PdmOptionObject are matched by name, the others by code.
            T* existing = std::derived_from<T, PdmOptionObject> ? MdlFindObjectByName<T>(scope_, saved.Name())
                                                                : MdlFindObjectByCode<T>(scope_, saved.Code());
            // A paste creates a new object even when a match exists; Take then sees to its code.
            if (!Merging() || !existing) {
                Take(create(scope_), saved);
            } else {
                Replace(*existing, saved, kReplaceObject);
            }
        }
    }

    template <typename T>
    void TakeEach(T& (*create)(PdmTable&), T* (PdmTable::*find)(std::string_view, const T*) const,
                  const Text& question) {
        for (const T& saved : saved_.All<T>()) {
            // A table answered No is mapped as well, so its saved columns, indexes and keys still
            // come here. If the model's ORDERS was kept and lacks the saved column DISCOUNT, the
            // column is added to it without a question.
            PdmTable* table = saved_.Counterpart(saved.Table());
            if (!table || Cancelled()) continue;
            if (T* existing = Merging() ? (table->*find)(saved.Code(), nullptr) : nullptr) {
                // Must precede Replace, whose question shows this variable.
                VarSet("OBJTNAME1", table->Code());
                Replace(*existing, saved, question);
            } else {
                Take(create(*table), saved);
            }
        }
    }

    void TakeReferences() {
        for (const PdmReference& saved : saved_.All<PdmReference>()) {
            PdmTable* parent = saved_.Counterpart(saved.Parent());
            PdmTable* child = saved_.Counterpart(saved.Child());
            if (!parent || !child || Cancelled()) continue;
            if (PdmReference* existing = Merging() ? PdmMergeFindReference(*parent, *child, saved.Code()) : nullptr) {
                VarSet("OBJTNAME1", parent->Code());
                VarSet("OBJTNAME2", child->Code());
                Replace(*existing, saved, kReplaceReference);
            } else {
                PdmReference& reference = PdmCreateReference(*parent, *child);
                Take(reference, saved);
                // A replaced reference is not listed here, so the search for duplicates can delete
                // only references that this run created.
                newReferences_.Append(reference);
            }
        }
    }

    template <typename T>
    void Replace(T& existing, const T& saved, const Text& question) {
        if (questions_->AskAbout(existing, question) != MergeAnswer::Yes) {
            // Any answer but Yes lands here, Cancel included. The mapping is still needed, so that
            // objects which refer to the saved one find the model's own instead.
            saved_.Map(saved, existing);
            kept_.Add(existing);
            return;
        }
        if constexpr (std::same_as<T, PdmReference>) {
            for (const PdmJoinedColumns& joined : existing.JoinedColumns()) ObjDelete(joined.pair);
        }
        // TakeValues adds members to these three classes and does not clear the old ones. Without
        // this step, an index on A and B replaced by one on A and B would hold four members. A
        // table is not in the list, so columns that the saved table lacks survive its replacement.
        if constexpr (kIsOneOf<T, PdmReference, PdmIndex, PdmAltKey>) ObjDeleteDependants(existing);
        Take(existing, saved);
        ObjMarkModified(existing);
    }

    template <typename T>
    void Take(T& object, const T& saved) {
        saved_.Map(saved, object);
        TakeNameAndCode(object, saved);
        TakeComments(object, saved);
        // Decided at compile time: a class without an options field skips the step.
        if constexpr (requires { object.options; }) TakeIfPresent(object.options, saved.options);
        TakeValues(object, saved);
        if constexpr (std::derived_from<T, PdmSource>) {
            // Comes after TakeNameAndCode, so the code used is the one just taken.
            if (Merging() && object.sourceCode.empty()) object.sourceCode = object.Code();
        }
        if constexpr (kIsOneOf<T, PdmTable, PdmReference>) SubAddObject(scope_, object);
        if (Merging()) return;
        // What follows is for a paste only. This is a plain if, so every class passed to Take
        // needs a number field even where it is not copied.
        if (kIsOneOf<T, PdmTable, PdmColumn, PdmView>) object.number = saved.number;
        // Columns keep their saved code; the other classes pass through here.
        if (!std::same_as<T, PdmColumn>) MdlMakeCodeUnique(object, !kIsOneOf<T, PdmDomain, PdmReference, PdmRule>);
    }

    // ---- What each class has of its own

    static void TakeValues(PdmDomain& domain, const PdmDomain& saved) {
        SetDataType(domain, DataTypeOf(saved));
        TakeChecks(domain, saved);
        domain.SetCheck(&CheckParameters::listOfValues, saved.Checks().listOfValues);
    }

    void TakeValues(PdmTable& table, const PdmTable& saved) const {
        TakeIfPresent(table.primaryKeyOptions, saved.primaryKeyOptions);
        // In a merge the saved row count is dropped, for new and replaced tables alike.
        if (!Merging()) table.rowCount = saved.rowCount;
    }

    void TakeValues(PdmColumn& column, const PdmColumn& saved) const {
        SetDataType(column, DataTypeOf(saved));
        TakeChecks(column, saved);
        // Without a counterpart the column keeps the domain it has.
        if (PdmDomain* domain = saved_.Counterpart(saved.LiveDomain())) column.domain = domain;
        column.primary = saved.primary;
        column.foreign = saved.foreign;
        column.mandatory = saved.mandatory;
        column.displayed = saved.displayed;
    }

    void TakeValues(PdmReference& reference, const PdmReference& saved) {
        reference.updateRule = saved.updateRule;
        reference.deleteRule = saved.deleteRule;
        reference.deferral = saved.deferral;
        reference.mandatory = saved.mandatory;
        reference.changeParentAllowed = saved.changeParentAllowed;
        saved_.CopyJoins(reference, saved);
    }

    void TakeValues(PdmIndex& index, const PdmIndex& saved) const {
        index.primary = saved.primary;
        index.foreign = saved.foreign;
        index.unique = saved.unique;
        index.cluster = saved.cluster;
        for (const PdmIndexColumn& member : saved.IndexColumns()) {
            PdmColumn* column = saved_.Counterpart(member.Column());
            // A member whose column has no counterpart is left out and the rest keep their order:
            // an index on A, B, C without B becomes one on A, C.
            if (column) PdmCreateIndexColumn(index, *column).ascending = member.ascending;
        }
    }

    void TakeValues(PdmAltKey& key, const PdmAltKey& saved) const {
        for (PdmColumn& column : ObjListOfClass<PdmColumn>(saved_.Counterparts(saved.Columns()))) {
            PdmCreateAltKeyColumn(key, column);
        }
    }

    static void TakeValues(PdmProcedure& procedure, const PdmProcedure& saved) {
        TakeIfPresent(procedure.body, saved.body);
        procedure.isFunction = saved.isFunction;
    }

    void TakeValues(PdmView& view, const PdmView& saved) const {
        saved_.CopyView(view, saved);
        // Tables are taken before views, so pasted tables already have their final codes here.
        if (!Merging()) PdmVwSyncTables(view);
    }

    void TakeValues(PdmRule& rule, const PdmRule& saved) const {
        rule.type = saved.type;
        rule.flagWord = saved.flagWord;
        TakeIfPresent(rule.clientExpression, saved.clientExpression);
        TakeIfPresent(rule.serverExpression, saved.serverExpression);
        const ObjList<> attached = saved_.Counterparts(saved.AttachedObjects());
        // An empty result leaves the attachments that the rule already has.
        if (!attached.empty()) rule.SetAttachedObjects(attached);
    }

    // Tablespaces and storages end up here through their base class; they have nothing to copy
    // beyond what Take does.
    static void TakeValues(PdmOptionObject&, const PdmOptionObject&) {}

    void MergeModel(const PdmModel& saved) {
        // An empty model takes over the saved name and code. One with objects keeps its identity
        // and only has gaps filled: a label "Sales" stays, while an empty description is taken
        // from the saved model.
        if (MdlCountObjects(scope_) == 0) {
            TakeNameAndCode(scope_, saved);
        } else {
            if (scope_.label.empty()) scope_.label = saved.label;
            if (scope_.description.empty()) scope_.description = saved.description;
            if (scope_.annotation.empty()) scope_.annotation = saved.annotation;
        }
        // Options belong to the root, even when the scope is a submodel.
        TakeIfPresent(PdmRoot(scope_).options, saved.options);
        MdlSetModified(scope_);
    }

    void MergeTriggers() {
        for (const PdmTriggerRow& row : saved_.triggers) {
            const auto* table = OidLookupKey<PdmTable>(saved_.maps, row.tableKey);
            // A kept table loses none of its own triggers but can gain some: if it has T1 and the
            // saved rows are T1 and T2, only T2 is applied. A row with no table found passes both
            // tests and is applied too.
            const bool keepsOwn = table && kept_.Contains(*table) && TrgFindTableTrigger(*table, row.itemName);
            if (keepsOwn || (table && row.state.Has(TrgState::Deleted))) continue;
            PdmApplyTriggerRow(PdmRoot(scope_), row, saved_.maps);
        }
    }

    MdlModel& scope_;
    PdmSavedModel& saved_;
    MergeQuestions* questions_;
    ObjSet kept_;  // Those answered No.
    ObjList<PdmReference> newReferences_;
};

}  // namespace

bool PdmMergeObjects(MdlModel& scope, PdmSavedModel& saved, MergeQuestions& questions) {
    return Intake(scope, saved, &questions).Run();
}

void PdmPasteObjects(MdlModel& scope, PdmSavedModel& saved) {
    // The result can be dropped, since without questions Run has no way to be cancelled.
    Intake(scope, saved, nullptr).Run();
}

}  // namespace qv
