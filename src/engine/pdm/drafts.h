// What the definition dialogs of tables, references and views edit, and how it is checked and applied.
#pragma once

#include <cstdint>

#include "engine/core/refusal.h"
#include "engine/pdm/objects.h"

namespace qv {

namespace text {
inline constexpr Text kNoSuchCode{26507, "%@CLSSNAME% %@OBJTCODE% doesn't exist. Please choose another code."};
}

inline constexpr int32_t kMaxRowCount = 99'999'999;

struct PdmTableDraft : NameAndCode {
    explicit PdmTableDraft(const PdmTable& table) : NameAndCode(table), label(table.label), rowCount(table.rowCount) {}

    LabelText label;
    int32_t rowCount;
};

[[nodiscard]] Verdict PdmApplyTable(PdmTable& table, PdmTableDraft& draft);

struct PdmViewDraft : NameAndCode {
    explicit PdmViewDraft(const PdmView& view);

    bool AllowsCheckOption() const { return updatable && generate; }

    LabelText label;
    bool updatable;
    bool generate;
    bool withCheckOption;
};

[[nodiscard]] Verdict PdmApplyView(PdmView& view, PdmViewDraft& draft);

// References may share a name, but not a code.
[[nodiscard]] Verdict PdmCheckReferenceNameAndCode(const PdmReference& reference, NameAndCode& draft);

struct PdmIntegrityDraft : NameAndCode {
    PdmIntegrityDraft(const PdmReference& reference, const NameAndCode& title);

    // A child that must have a parent cannot lose it.
    void ExcludeSetNullIfMandatory();

    PdmIntegrityRule updateRule;
    PdmIntegrityRule deleteRule;
    bool mandatory;
    bool changeParentAllowed;
};

// A foreign key that is part of the primary key is mandatory whatever the draft says. The child columns follow.
[[nodiscard]] Verdict PdmApplyIntegrity(PdmReference& reference, PdmIntegrityDraft& draft);

// The codes of the two columns of a join to be made.
struct PdmJoinDraft {
    NameText parentCode;
    NameText childCode;

    bool operator==(const PdmJoinDraft&) const = default;
};

// `listed` are the pairs that the reference is to keep.
[[nodiscard]] Verdict PdmCheckJoin(const PdmReference& reference, const ObjList<PdmColumnPair>& listed,
                                   PdmJoinDraft& draft);
// Of a draft that was accepted. A mandatory child column makes the parent mandatory, and fixed.
PdmColumnPair& PdmAddJoin(PdmReference& reference, const PdmJoinDraft& draft);
// Puts the joins into the order of `listed` and deletes those of `removed`; the foreign-key flags follow.
void PdmApplyJoins(PdmReference& reference, const ObjList<PdmColumnPair>& listed,
                   const ObjList<PdmColumnPair>& removed);

}  // namespace qv
