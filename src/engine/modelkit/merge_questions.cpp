/*
 * Puts the questions of a merge to the prompter until one answer settles them all; from then on
 * that answer is returned without asking.
 */
#include "engine/modelkit/merge_questions.h"

#include "engine/modelkit/texts.h"

namespace qv {

MergeAnswer MergeQuestions::Ask(const Text& question) {
    if (settled_) return *settled_;
    switch (prompter_.Ask(question)) {
        case MergeButton::Yes: return MergeAnswer::Yes;
        case MergeButton::No: return MergeAnswer::No;
        case MergeButton::YesToAll: return settled_.emplace(MergeAnswer::Yes);
        case MergeButton::NoToAll: return settled_.emplace(MergeAnswer::No);
        case MergeButton::Cancel: break;
    }
    // Cancel is remembered like the two answers "to all", so later questions return it too and
    // WasCancelled turns true.
    return settled_.emplace(MergeAnswer::Cancel);
}

MergeAnswer MergeQuestions::AskAbout(const ObjHeader& existing, const Text& question) {
    // Once settled, no question is shown that would need the variables.
    if (!settled_) ClsSetCodeVar(existing.Class(), existing.Code());
    return Ask(question);
}

MergeAnswer MergeQuestions::AskReplace(const ObjHeader& existing, std::optional<std::string_view> code) {
    if (!settled_) ClsSetCodeVar(existing.Class(), code.value_or(existing.Code()));
    return Ask(text::kReplaceExistingObject);
}

}  // namespace qv
