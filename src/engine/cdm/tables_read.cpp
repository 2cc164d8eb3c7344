/*
 * Fills a model from the object sections of a stream, section by section and row by row. The name
 * of a section picks a handler, which looks up the objects its row refers to, finds or creates the
 * row's own object, fills it as the policy says and maps the row to it. Later rows find their
 * owners and ends through those shared maps, so a section must come after the ones it refers to.
 * The three public functions differ in the policy, and in the questions that only a merge brings.
 */
#include <optional>

#include "engine/cdm/sections.h"
#include "engine/cdm/tables.h"
#include "engine/core/variables.h"

namespace qv {
namespace {

// Merge needs a MergeQuestions, because its paths use questions_ without a null check; Load and
// Paste go without.
enum class Policy { Load, Paste, Merge };

// What a paste makes unique.
enum class Unique { Nothing, Code, CodeAndName };

// The reader type that belongs to a section, taken from an expression that is never evaluated.
// Each handler names its section here, and Read gets the type of its rows from the handler's
// parameter.
template <const auto& kSection>
using RowOf = decltype(TblSectionReader(std::declval<FilStream&>(), kSection, std::declval<OidMaps&>()));

// Good for one run, since modelRead_ is not reset. The stream, the model and the maps are held by
// reference and must outlive it.
class TableReader {
public:
    TableReader(FilStream& stream, MdlModel& model, OidMaps& maps, Policy policy, MergeQuestions* questions = nullptr)
        : stream_(stream), model_(model), maps_(maps), policy_(policy), questions_(questions) {}

    bool Run() {
        while (const std::optional<std::string> name = TblReadNextTableName(stream_)) {
            if (!ReadSection(*name)) {
                // The name has already been consumed, so the stream goes back for the caller to
                // meet this section from its start.
                TblRewindToTable(stream_);
                break;
            }
            // After a cancel Read leaves the rest of the section unread, so the search for a next
            // name must not go on from there.
            if (Cancelled()) return false;
        }
        return !stream_.Failed();
    }

private:
    // False when it is no object section.
    bool ReadSection(std::string_view name) {
        // Stops at the first section whose name matches. The order of this chain does not matter
        // to the result; the stream decides the order of reading.
        return Read(name, kCdmModelSection, &TableReader::TakeModel) ||
               Read(name, kCdmDomainSection, &TableReader::TakeDomain) ||
               Read(name, kCdmDataItemSection, &TableReader::TakeDataItem) ||
               Read(name, kCdmEntitySection, &TableReader::TakeEntity) ||
               Read(name, kCdmAssociationSection, &TableReader::TakeAssociation) ||
               Read(name, kCdmLinkSection, &TableReader::TakeLink) ||
               Read(name, kCdmRelationshipSection, &TableReader::TakeRelationship) ||
               Read(name, kCdmEntityAttributeSection, &TableReader::TakeEntityAttribute) ||
               Read(name, kCdmAssociationAttributeSection, &TableReader::TakeAssociationAttribute) ||
               Read(name, kCdmInheritanceSection, &TableReader::TakeInheritance) ||
               Read(name, kCdmInheritanceLinkSection, &TableReader::TakeInheritanceLink) ||
               Read(name, kCdmRuleSection, &TableReader::TakeRule);
    }

    template <typename Section, typename Row>
    bool Read(std::string_view name, const Section& section, void (TableReader::*take)(const Row&)) {
        if (name != section.name) return false;
        // The row reader is built only once the name has matched, as it works on the stream. The
        // cancel is tested before Next, so no further row is consumed after it.
        for (Row row(stream_, section, maps_); !Cancelled() && row.Next();) {
            // A row marked deleted is not mapped by a paste or a merge, so rows that need its
            // object are left out in their turn.
            if (policy_ == Policy::Load || !row.StoredFlags().Has(ObjFlag::Deleted)) (this->*take)(row);
        }
        // True for a section without rows and for a cancelled one too: the answer is only whether
        // the name was known.
        return true;
    }

    bool Merging() const { return policy_ == Policy::Merge; }

    // For a row whose owner or ends are not in the file.
    void LeaveOut() { ++maps_.leftOut; }
    bool Cancelled() const { return questions_ && questions_->WasCancelled(); }

    // ---- The three policies

    template <typename Row, typename T>
    T& Fill(const Row& row, T& object, Unique unique = Unique::Nothing) {
        switch (policy_) {
            case Policy::Load: row.Load(object); break;
            case Policy::Paste:
                row.LoadValues(object, {kNumberField.name});
                // Comes after the values, because the code to make unique is the one that the row
                // has just brought. The other policies ignore the argument.
                if (unique != Unique::Nothing) MdlMakeCodeUnique(object, unique == Unique::CodeAndName);
                break;
            case Policy::Merge: MergeRowValues(row, object); break;
        }
        return object;
    }

    // Whether the user wants the row's values in an object that the model already has.
    bool Replaces(ObjHeader& existing, std::optional<std::string_view> code = {}) {
        // Anything but Yes leaves the object as it is. Callers get here only with an existing
        // object, which they look for in a merge alone, so questions_ is set.
        if (questions_->AskReplace(existing, code) != MergeAnswer::Yes) return false;
        ObjMarkModified(existing);
        return true;
    }

    // For the classes that a merge tells by their code alone.
    template <typename T, typename Row>
    void TakeByCode(const Row& row, Unique unique) {
        // Without a merge there is no lookup, so a row whose code the model already has still
        // makes a second object.
        T* existing = Merging() ? MdlFindObjectByCode<T>(model_, row.TextOf(kCodeField.name)) : nullptr;
        T& object = existing ? *existing : ObjCreate<T>(model_);
        if (!existing || Replaces(object)) Fill(row, object, unique);
        // Mapped even when the user declines: the file's later rows then attach to the model's own
        // object.
        row.Map(object);
    }

    // Null when the row was not taken. Nothing refers to an attribute, so it is not mapped.
    template <typename Attribute, typename Row>
    Attribute* TakeAttribute(const Row& row, ObjHeader* owner) {
        auto* item = row.template Object<CdmDataItem>("INFO");
        if (!owner || !item) {
            LeaveOut();
            return nullptr;
        }
        Attribute* existing = Merging() ? CdmFindAttribute<Attribute>(*owner, *item) : nullptr;
        // A declined attribute also gives null, but does not count as left out.
        if (existing && !Replaces(*existing, item->Code())) return nullptr;
        return &Fill(row, existing ? *existing : ObjCreateLink<Attribute>(model_, owner, item));
    }

    // ---- One row of each section

    void TakeModel(const RowOf<kCdmModelSection>& row) {
        // Only the first model row counts, even if a second model section follows. A paste reads
        // it and takes nothing from it.
        if (std::exchange(modelRead_, true)) return;
        if (policy_ == Policy::Load) row.Load(model_);
        if (Merging()) MergeModel(row);
    }

    void MergeModel(const RowOf<kCdmModelSection>& row) {
        // Only a model that is still empty takes the name and code, so this depends on the model
        // section coming before the objects. Otherwise just the texts that the model lacks are
        // filled in.
        if (MdlCountObjects(model_) == 0) row.LoadOnly(model_, {"NAME", "CODE", "LABL", "DESC", "NOTE"});
        if (model_.label.empty()) row.LoadOnly(model_, {"LABL"});
        if (model_.description.empty()) row.LoadOnly(model_, {"DESC"});
        if (model_.annotation.empty()) row.LoadOnly(model_, {"NOTE"});
        MdlSetModified(model_);
    }

    void TakeDomain(const RowOf<kCdmDomainSection>& row) { TakeByCode<CdmDomain>(row, Unique::Code); }
    void TakeDataItem(const RowOf<kCdmDataItemSection>& row) { TakeByCode<CdmDataItem>(row, Unique::Code); }
    void TakeEntity(const RowOf<kCdmEntitySection>& row) { TakeByCode<CdmEntity>(row, Unique::CodeAndName); }
    void TakeAssociation(const RowOf<kCdmAssociationSection>& row) { TakeByCode<CdmAssociation>(row, Unique::Code); }
    void TakeRule(const RowOf<kCdmRuleSection>& row) { TakeByCode<CdmRule>(row, Unique::Code); }

    void TakeLink(const RowOf<kCdmLinkSection>& row) {
        auto* entity = row.Object<CdmEntity>("ENTT");
        auto* association = row.Object<CdmAssociation>("ASSC");
        if (!entity || !association) return LeaveOut();
        CdmLink* existing = Merging() ? CdmFindEntityLink(*entity, *association) : nullptr;
        // Links are matched by their two ends, not by code. A Yes adds a second link between the
        // same ends; any other answer leads to the question whether to replace the existing one.
        if (existing && !AddsAnotherLink(*existing)) {
            if (questions_->Ask(text::kCdmReplaceLink) == MergeAnswer::Yes) ObjMarkModified(Fill(row, *existing));
            return row.Map(*existing);
        }
        CdmLink& link = Fill(row, CdmCreateLink(model_, *entity, *association));
        if (policy_ == Policy::Load) {
            // Set after the fill, to override what the row brought: a stored id of 12 gives
            // LINK_12.
            ObjSetCode(link, StrCat(StrToUpper(text::kCdmLinkShort.wording), "_", StrFromLong(row.StoredId())));
        }
        row.Map(link);
    }

    bool AddsAnotherLink(const CdmLink& existing) {
        // The wording of the question contains these variables, so they must be set before it is
        // asked. They hold codes, despite their names.
        VarSet("OBJTNAME1", existing.Entity()->Code());
        VarSet("OBJTNAME2", existing.Association()->Code());
        return questions_->Ask(text::kCdmAddAnotherLink) == MergeAnswer::Yes;
    }

    void TakeRelationship(const RowOf<kCdmRelationshipSection>& row) {
        auto* entity1 = row.Object<CdmEntity>("ENTT1");
        auto* entity2 = row.Object<CdmEntity>("ENTT2");
        if (!entity1 || !entity2) return LeaveOut();
        auto* existing =
            Merging() ? MdlFindLinkByCode<CdmRelationship>(model_, entity1, entity2, row.TextOf("CODE")) : nullptr;
        // The same ends with another code make a new relationship, without a question.
        if (!existing) return row.Map(Fill(row, CdmCreateRelationship(model_, *entity1, *entity2), Unique::Code));
        if (Replaces(*existing)) ReplaceRelationship(row, *existing);
        row.Map(*existing);
    }

    // Unlike other objects it loses texts that the row lacks, but it keeps its roles.
    static void ReplaceRelationship(const RowOf<kCdmRelationshipSection>& row, CdmRelationship& relationship) {
        MergeRowValues(row, relationship, {"NAME1", "NAME2"});
        // Loaded without a test, so an empty description or note in the row clears the existing
        // one.
        row.LoadOnly(relationship, {"DESC", "NOTE"});
        for (const std::string_view role : {"NAME1", "NAME2"}) {
            // A role changes only if the row has one: with NAME1 empty and NAME2 filled, the first
            // role stays and the second is replaced.
            if (!row.TextOf(role).empty()) row.LoadOnly(relationship, {role});
        }
    }

    void TakeEntityAttribute(const RowOf<kCdmEntityAttributeSection>& row) {
        auto* entity = row.Object<CdmEntity>("ENTT");
        // The entity may be null here, but then no attribute comes back, so it is used only when
        // it exists.
        if (auto* attribute = TakeAttribute<CdmEntityAttribute>(row, entity)) {
            CdmOrderIdentifierAttribute(*entity, *attribute);
        }
    }

    void TakeAssociationAttribute(const RowOf<kCdmAssociationAttributeSection>& row) {
        TakeAttribute<CdmAssociationAttribute>(row, row.Object<CdmAssociation>("ASSC"));
    }

    void TakeInheritance(const RowOf<kCdmInheritanceSection>& row) {
        auto* parent = row.Object<CdmEntity>("ENTT");
        if (!parent) return LeaveOut();
        // An existing inheritance is mapped without a question and keeps its values.
        if (CdmInheritance* existing = Merging() ? FindInheritance(*parent, row.TextOf("NAME")) : nullptr) {
            return row.Map(*existing);
        }
        CdmInheritance& inheritance = Fill(row, CdmCreateInheritance(model_, *parent));
        // The code follows the name, so "Kind" gives KIND. This must precede the next step, which
        // makes the code unique for a paste and would otherwise be overwritten.
        if (!Merging()) ObjSetCode(inheritance, StrToUpper(inheritance.Name()));
        if (policy_ == Policy::Paste) MdlMakeCodeUnique(inheritance, true);
        row.Map(inheritance);
        // The root gets no row of its own here. It is mapped under an id derived from the row's
        // stored id and under one derived from its stored key, so a reference by either finds it.
        maps_.ids.Map(CdmStoredRootId(row.StoredId()), *inheritance.Root());
        maps_.ids.Map(CdmStoredRootId(row.StoredKey()), *inheritance.Root());
    }

    // Compares without regard to case and returns the first match, so "Kind" finds "KIND", and an
    // empty name finds an unnamed inheritance.
    static CdmInheritance* FindInheritance(const CdmEntity& parent, std::string_view name) {
        for (CdmInheritance& inheritance : parent.Inheritances()) {
            if (StrToUpper(inheritance.Name()) == StrToUpper(name)) return &inheritance;
        }
        return nullptr;
    }

    void TakeInheritanceLink(const RowOf<kCdmInheritanceLinkSection>& row) {
        auto* inheritance = row.Object<CdmInheritance>("INHR");
        auto* child = row.Object<CdmEntity>("ENTT");
        if (!inheritance || !child) return LeaveOut();
        // A child that already hangs on the inheritance keeps its link, without a question.
        if (Merging() && CdmFindInheritanceLink(*inheritance, *child)) return;
        CdmInheritanceLink& link = Fill(row, CdmCreateInheritanceLink(model_, *inheritance, *child));
        ObjSetDefaultNameCode(link);
        row.Map(link);
    }

    FilStream& stream_;
    MdlModel& model_;
    OidMaps& maps_;
    Policy policy_;
    MergeQuestions* questions_;  // A merge's.
    bool modelRead_ = false;
};

}  // namespace

bool CdmReadModelTables(FilStream& stream, MdlModel& model, OidMaps& maps) {
    return TableReader(stream, model, maps, Policy::Load).Run();
}

bool CdmReadPastedTables(FilStream& stream, MdlModel& model, OidMaps& maps) {
    return TableReader(stream, model, maps, Policy::Paste).Run();
}

// The questions live as long as the run. What was merged before a cancel stays in the model;
// nothing here takes it back.
bool CdmReadMergeTables(FilStream& stream, MdlModel& model, OidMaps& maps, MergePrompter& prompter) {
    MergeQuestions questions(prompter);
    return TableReader(stream, model, maps, Policy::Merge, &questions).Run();
}

}  // namespace qv
