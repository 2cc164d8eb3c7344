// Scripted stand-ins for the dialogs that opening, saving and merging a model ask for.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/messages.h"
#include "engine/modelkit/merge_questions.h"
#include "engine/modelkit/model_file.h"

namespace qv {

// Without an answer left, it cancels.
class ScriptedMergePrompter : public MergePrompter {
public:
    explicit ScriptedMergePrompter(std::deque<MergeButton> script = {}) : answers(std::move(script)) {}

    MergeButton Ask(const Text& question) override {
        // Recorded as expanded text, and before the answer is looked up, so a question that ends
        // in Cancel for lack of an answer is listed too.
        questions.push_back(ResLoadExpandedString(question));
        if (answers.empty()) return MergeButton::Cancel;
        const MergeButton answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<MergeButton> answers;
    std::vector<std::string> questions;
};

// Without a path left, it cancels.
class ScriptedFilePrompter : public ModelFilePrompter {
public:
    // Opening, deleting and saving draw on the same queue, so a test lists its paths in the order
    // in which the dialogs will come.
    std::optional<std::string> ChooseFileToOpen(const ModelFileKind&, const Text&) override { return Next(); }
    std::optional<std::string> ChooseFileToDelete(const ModelFileKind&) override { return Next(); }
    std::optional<SaveChoice> ChooseFileToSave(const ModelFileKind&, std::string_view proposed) override {
        // The proposal is noted even if the dialog is then cancelled.
        proposals.emplace_back(proposed);
        const std::optional<std::string> path = Next();
        return path ? std::optional(SaveChoice{*path, consolidate}) : std::nullopt;
    }
    bool Consolidate(const ModelFileKind&, std::string_view path) override {
        // The path is noted whether or not the consolidation is to succeed.
        consolidated.emplace_back(path);
        return consolidationSucceeds;
    }

    std::deque<std::string> paths;
    // Goes into each SaveChoice as it stands at that moment; a test can change it between two
    // saves.
    bool consolidate = false;
    bool consolidationSucceeds = true;
    std::vector<std::string> proposals;
    std::vector<std::string> consolidated;

private:
    std::optional<std::string> Next() {
        if (paths.empty()) return std::nullopt;
        // Moves the text out first, because pop_front destroys the element.
        std::string path = std::move(paths.front());
        paths.pop_front();
        return path;
    }
};

}  // namespace qv
