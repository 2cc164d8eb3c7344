// The questions of one merge about objects that the model already has, with its memory of "Yes To All" and "No To All".
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/text_id.h"

namespace qv {

enum class MergeButton { Yes, YesToAll, No, NoToAll, Cancel };

// Shows the five-button question. Its variables are set.
class MergePrompter {
public:
    virtual ~MergePrompter() = default;
    virtual MergeButton Ask(const Text& question) = 0;
};

enum class MergeAnswer { Yes, No, Cancel };

class MergeQuestions {
public:
    explicit MergeQuestions(MergePrompter& prompter) : prompter_(prompter) {}

    // Set the question's variables first.
    [[nodiscard]] MergeAnswer Ask(const Text& question);
    // Sets the object's class variables and @OBJTCODE, then asks.
    [[nodiscard]] MergeAnswer AskAbout(const ObjHeader& existing, const Text& question);
    // "The Entity "CLIENT" already exists. Do you want to replace it ?", under another code than its own if given.
    [[nodiscard]] MergeAnswer AskReplace(const ObjHeader& existing, std::optional<std::string_view> code = {});

    // Whether a merge that stopped was stopped by the user.
    bool WasCancelled() const { return settled_ == MergeAnswer::Cancel; }

private:
    MergePrompter& prompter_;
    std::optional<MergeAnswer> settled_;
};

}  // namespace qv
