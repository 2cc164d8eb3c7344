/*
 * Checks the names and codes typed for objects, and fills in whichever of the two is missing. A
 * check gives an empty verdict when it accepts, or a refusal with the message and the address of
 * the offending field, so the draft must outlive the verdict. Accepted text is written back in its
 * corrected form, which is why form is checked before uniqueness.
 */
#include "engine/core/refusal.h"

#include "engine/core/model.h"
#include "engine/core/naming.h"
#include "engine/core/strings.h"

namespace qv {
namespace {

Verdict CheckField(NameText& field, std::optional<std::string> (*check)(std::string_view), const Text& whenEmpty,
                   const Text& whenInvalid) {
    const std::string squeezed = StrSqueezeBlanks(field);
    if (squeezed.empty()) return Refusal{whenEmpty, &field};
    const std::optional<std::string> checked = check(squeezed);
    if (!checked) return Refusal{whenInvalid, &field};
    // Written only on success, so a refused field keeps what the user typed.
    field = *checked;
    return std::nullopt;
}

}  // namespace

Verdict NamCheckNameField(NameText& name) {
    return CheckField(name, NamCheckName, text::kNameMustBeEntered, text::kInvalidName);
}

Verdict NamCheckCodeField(NameText& code) {
    return CheckField(code, NamCheckCode, text::kCodeMustBeEntered, text::kInvalidCode);
}

Verdict NamCheckNameAndCode(NameAndCode& draft) {
    if (Verdict refusal = NamCheckNameField(draft.name)) return refusal;
    return NamCheckCodeField(draft.code);
}

bool NamKeepsOwnName(const ObjHeader* object, const NameText& name) {
    // True only for an unchanged name that would now fail the check. A valid one gives false and
    // simply takes the normal path.
    return object && name == object->Name() && !NamCheckName(name);
}

bool NamKeepsOwnCode(const ObjHeader* object, const NameText& code) {
    return object && code == object->Code() && !NamCheckCode(code);
}

NameText NamNameFromCode(std::string_view code) {
    return NamFixName(StrToLower(code));
}

void NamFillNameOrCode(NameAndCode& draft) {
    if (draft.name.empty()) draft.name = NamNameFromCode(draft.code);
    // Runs second, so it sees a name just made from the code; a code already there is left alone.
    if (draft.code.empty()) draft.code = NamFixCode(draft.name);
}

Verdict ObjCheckNameUnique(const ObjHeader& object, const NameText& name) {
    // The search is within the object's own class and passes over the object itself, or an
    // unchanged name would clash with its owner.
    if (!MdlFindObjectByName(object.Model(), object.Class().id, name, &object)) return std::nullopt;
    ClsSetNameVar(object.Class(), name);
    return Refusal{text::kSameNameExists, &name};
}

Verdict ObjCheckCodeUnique(const ObjHeader& object, const NameText& code) {
    if (!MdlFindObjectByCode(object.Model(), object.Class().id, code, &object)) return std::nullopt;
    ClsSetCodeVar(object.Class(), code);
    return Refusal{text::kSameCodeExists, &code};
}

Verdict ObjCheckNameAndCode(const ObjHeader& object, NameAndCode& draft) {
    if (!NamKeepsOwnName(&object, draft.name)) {
        if (Verdict refusal = NamCheckNameField(draft.name)) return refusal;
    }
    if (!NamKeepsOwnCode(&object, draft.code)) {
        if (Verdict refusal = NamCheckCodeField(draft.code)) return refusal;
    }
    // A kept name that skipped the form check must still be unique.
    if (Verdict refusal = ObjCheckNameUnique(object, draft.name)) return refusal;
    return ObjCheckCodeUnique(object, draft.code);
}

// Checks nothing, so run ObjCheckNameAndCode on the draft first.
void ObjSetNameAndCode(ObjHeader& object, const NameAndCode& draft) {
    ObjSetName(object, draft.name);
    ObjSetCode(object, draft.code);
}

}  // namespace qv
