/*
 * Checks the drafts of tables, views, references and joins, and writes them to the model. The
 * functions that apply a name and code check first and return a refusal before anything in the
 * model is changed; an empty verdict means success. Joins go another way: PdmCheckJoin approves a
 * draft, PdmAddJoin creates it at once, and PdmApplyJoins later settles the order and removes what
 * was dropped. Changed objects are marked as modified and their symbols brought up to date.
 */
#include "engine/pdm/drafts.h"

#include "engine/core/variables.h"
#include "engine/pdm/journal.h"
#include "engine/pdm/references.h"
#include "engine/pdm/symbols.h"

namespace qv {
namespace {

void Touch(ObjHeader& object) {
    ObjMarkModified(object);
    ObjRedrawSymbols(object);
}

void TouchReference(PdmReference& reference) {
    ObjMarkModified(reference);
    ObjRedrawSymbols(*reference.Child());
    PdmRefreshReferenceSymbols(reference);
}

using PairEnd = PdmColumn* (PdmColumnPair::*)() const;

// Refuses a code that names no column of the table, or a column that already stands at this end of
// a listed pair. With ID listed as a parent column, a second join from ID is refused whatever its
// child column.
Verdict CheckJoinEnd(const PdmTable& table, NameText& code, const ObjList<PdmColumnPair>& listed, PairEnd end) {
    // A column from a database may have a code that the naming rules would change.
    if (!table.FindColumn(code)) {
        if (const Verdict refusal = NamCheckCodeField(code)) return refusal;
    }
    ClsSetCodeVar(PdmColumn::kClass, code);
    const PdmColumn* column = table.FindColumn(code);
    if (!column) return Refusal{text::kNoSuchCode, &code};
    if (std::ranges::find(listed, column, end) != listed.end()) return Refusal{text::kSameCodeExists, &code};
    return std::nullopt;
}

void RemoveJoin(const PdmReference& reference, PdmColumnPair& pair) {
    PdmColumn* child = pair.ChildColumn();
    JnlRecordDeleteCcol(reference, pair);
    ObjDelete(pair);
    // Asked after the pair is deleted, so that this join no longer counts. A column that another
    // join still uses stays a foreign key; otherwise it loses the mark but is not deleted.
    if (!child || !child->foreign || PdmIsForeignKeyOfOtherReference(*child, nullptr)) return;
    child->foreign = false;
    ObjMarkModified(*child);
}

}  // namespace

Verdict PdmApplyTable(PdmTable& table, PdmTableDraft& draft) {
    if (const Verdict refusal = ObjCheckNameAndCode(table, draft)) return refusal;
    ObjSetNameAndCode(table, draft);
    table.label = draft.label;
    table.rowCount = draft.rowCount;
    Touch(table);
    return std::nullopt;
}

PdmViewDraft::PdmViewDraft(const PdmView& view)
    : NameAndCode(view),
      label(view.label),
      updatable(view.updatable),
      generate(view.generate),
      withCheckOption(view.withCheckOption && AllowsCheckOption()) {}

Verdict PdmApplyView(PdmView& view, PdmViewDraft& draft) {
    if (const Verdict refusal = ObjCheckNameAndCode(view, draft)) return refusal;
    ObjSetNameAndCode(view, draft);
    view.label = draft.label;
    view.updatable = draft.updatable;
    view.generate = draft.generate;
    view.withCheckOption = draft.withCheckOption;
    Touch(view);
    return std::nullopt;
}

Verdict PdmCheckReferenceNameAndCode(const PdmReference& reference, NameAndCode& draft) {
    if (const Verdict refusal = NamCheckNameAndCode(draft)) return refusal;
    return ObjCheckCodeUnique(reference, draft.code);
}

PdmIntegrityDraft::PdmIntegrityDraft(const PdmReference& reference, const NameAndCode& title)
    : NameAndCode(title),
      updateRule(reference.updateRule),
      deleteRule(reference.deleteRule),
      mandatory(reference.mandatory),
      changeParentAllowed(reference.changeParentAllowed) {}

void PdmIntegrityDraft::ExcludeSetNullIfMandatory() {
    // Only the delete rule gives way; the update rule stays as chosen.
    if (mandatory && deleteRule == PdmIntegrityRule::SetNull) deleteRule = PdmIntegrityRule::Restrict;
}

Verdict PdmApplyIntegrity(PdmReference& reference, PdmIntegrityDraft& draft) {
    if (const Verdict refusal = PdmCheckReferenceNameAndCode(reference, draft)) return refusal;
    const std::vector<PdmJoinedColumns> joins = reference.JoinedColumns();
    // A child column in the primary key makes the reference mandatory whatever the draft says, and
    // this must be settled before the delete rule is checked. Optional with SetNull thus becomes
    // mandatory with Restrict. The caller's draft is changed too.
    draft.mandatory |= std::ranges::any_of(joins, [](const PdmJoinedColumns& joined) { return joined.child.primary; });
    draft.ExcludeSetNullIfMandatory();

    ObjSetNameAndCode(reference, draft);
    reference.updateRule = draft.updateRule;
    reference.deleteRule = draft.deleteRule;
    reference.mandatory = draft.mandatory;
    reference.changeParentAllowed = draft.changeParentAllowed;
    // The child columns follow the reference both ways: an optional reference makes them optional
    // as well. Only those that change are marked.
    for (const PdmJoinedColumns& joined : joins) {
        if (std::exchange(joined.child.mandatory, draft.mandatory) != draft.mandatory) ObjMarkModified(joined.child);
    }
    TouchReference(reference);
    return std::nullopt;
}

Verdict PdmCheckJoin(const PdmReference& reference, const ObjList<PdmColumnPair>& listed, PdmJoinDraft& draft) {
    const PdmTable& parent = *reference.Parent();
    if (const Verdict refusal = CheckJoinEnd(parent, draft.parentCode, listed, &PdmColumnPair::ParentColumn))
        return refusal;
    // The check above has made sure that the column exists, so the lookup cannot give null here.
    if (!parent.FindColumn(draft.parentCode)->primary) {
        VarSet("@OBJTNAME", draft.parentCode);
        VarSet("@TABLNAME", parent.Code());
        return Refusal{text::kPdmNotInPrimaryKey, &draft.parentCode};
    }
    return CheckJoinEnd(*reference.Child(), draft.childCode, listed, &PdmColumnPair::ChildColumn);
}

// Needs a draft that PdmCheckJoin has accepted, since both codes are looked up without a test for
// null. A mandatory child column makes the whole reference mandatory, while an optional one leaves
// it as it was.
PdmColumnPair& PdmAddJoin(PdmReference& reference, const PdmJoinDraft& draft) {
    PdmColumn& child = *reference.Child()->FindColumn(draft.childCode);
    const PdmJoin& join = PdmJoinColumns(reference, *reference.Parent()->FindColumn(draft.parentCode), child);
    if (child.mandatory) {
        reference.mandatory = true;
        reference.changeParentAllowed = false;
        ObjMarkModified(reference);
    }
    return *join.Pair();
}

void PdmApplyJoins(PdmReference& reference, const ObjList<PdmColumnPair>& listed,
                   const ObjList<PdmColumnPair>& removed) {
    ObjList<ObjLink> order;
    for (const PdmColumnPair& pair : listed) {
        if (!std::exchange(pair.ChildColumn()->foreign, true)) ObjMarkModified(*pair.ChildColumn());
        // A pair may have joins of several references; only this reference's are put in order,
        // following the list.
        for (const PdmJoin& join : ObjDependants<PdmJoin>(pair)) {
            if (join.Reference() == &reference) order.Append(join);
        }
    }
    ObjReorderDependants(reference, order);
    // Comes after the listed columns are marked as foreign, so that removal has the last word on
    // columns no join uses any more.
    for (PdmColumnPair& pair : removed) RemoveJoin(reference, pair);
    TouchReference(reference);
}

}  // namespace qv
