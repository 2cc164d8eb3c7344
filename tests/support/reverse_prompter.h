// A reverse-engineering prompter that keeps the log, answers errors from a script and cancels when told to.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/reverse/run.h"

namespace qv {

class ScriptedRevPrompter : public RevPrompter {
public:
    void SetProgress(int32_t percent) override { progress.push_back(percent); }
    void SetLineNumber(int32_t line) override { lineNumber = line; }
    void Log(std::string_view line) override { log += std::string(line) + "\n"; }
    bool IsCancelled() override {
        ++steps;
        if (onStep) onStep(steps);
        return cancelAfter >= 0 && steps > cancelAfter;
    }
    RevChoice AskAbortIgnore(const Text& question) override {
        questions.push_back(question.id);
        if (choices.empty()) return RevChoice::Abort;
        const RevChoice choice = choices.front();
        choices.pop_front();
        return choice;
    }

    std::deque<RevChoice> choices;  // Abort, when there is none left.
    std::vector<int32_t> questions;
    std::vector<int32_t> progress;
    std::string log;
    int32_t lineNumber = 0;
    int cancelAfter = -1;  // Cancelled at that many steps; never when negative.
    int steps = 0;
    std::function<void(int)> onStep;  // Called at each step, with its number.
};

}  // namespace qv
