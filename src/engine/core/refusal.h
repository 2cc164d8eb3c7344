// How the engine turns down what a dialog's user has typed. A dialog edits a draft; an engine function checks the draft
// and either applies it or returns a refusal, which names the member at fault so that the dialog can go to its control.
#pragma once

#include <optional>

#include "engine/core/object.h"
#include "engine/core/text_id.h"

namespace qv {

namespace text {
inline constexpr Text kValueMustBeEntered{20510, "Value must be entered."};
inline constexpr Text kInvalidName{20512, "Invalid name."};
inline constexpr Text kSameValueExists{26526,
                                       "The same value (%@OBJTNAME%) already exists. Please choose another value."};
inline constexpr Text kInvalidCode{20513, "Invalid code."};
inline constexpr Text kNameMustBeEntered{26502, "Name must be entered !"};
inline constexpr Text kCodeMustBeEntered{26503, "Code must be entered !"};
inline constexpr Text kSameNameExists{
    26504, "%@CONE% %@CLSSNAME% of same name (%@OBJTNAME%) already exists. Please choose another name."};
inline constexpr Text kSameCodeExists{
    26505, "%@CONE% %@CLSSNAME% of same code (%@OBJTCODE%) already exists. Please choose another code."};
}  // namespace text

struct Refusal {
    Text message;                  // Its variables are already set.
    const void* member = nullptr;  // The address of a member of the draft. It is only compared.
};

// Nothing means accepted.
using Verdict = std::optional<Refusal>;

// The start of every draft of a named object.
struct NameAndCode {
    NameAndCode() = default;
    explicit NameAndCode(const ObjHeader& object) : name(object.Name()), code(object.Code()) {}

    NameText name;
    NameText code;
};

// Squeezes the blanks out and applies the naming rules, in place; refuses an empty or invalid text.
[[nodiscard]] Verdict NamCheckNameField(NameText& name);
[[nodiscard]] Verdict NamCheckCodeField(NameText& code);
[[nodiscard]] Verdict NamCheckNameAndCode(NameAndCode& draft);
// A name or code that a database gave the object may break the naming rules: the object keeps it as long as it is not
// changed.
[[nodiscard]] bool NamKeepsOwnName(const ObjHeader* object, const NameText& name);
[[nodiscard]] bool NamKeepsOwnCode(const ObjHeader* object, const NameText& code);
NameText NamNameFromCode(std::string_view code);
// Derives an empty name from the code, then an empty code from the name.
void NamFillNameOrCode(NameAndCode& draft);

// Refuse a name or code that another object of the same class has in the model.
[[nodiscard]] Verdict ObjCheckNameUnique(const ObjHeader& object, const NameText& name);
[[nodiscard]] Verdict ObjCheckCodeUnique(const ObjHeader& object, const NameText& code);
// The naming rules (but for a name or code that the object keeps), then both of those.
[[nodiscard]] Verdict ObjCheckNameAndCode(const ObjHeader& object, NameAndCode& draft);

void ObjSetNameAndCode(ObjHeader& object, const NameAndCode& draft);

}  // namespace qv
