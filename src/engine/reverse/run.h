// What every reverse-engineering reader shares during one run: the definition it reads by, the new model it fills,
// the named defaults and rules met so far, and the prompter that shows progress and answers on errors. A run is a value
// made for that run and passed down; nothing here lives between runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/text_id.h"

namespace qv {

struct DbmDefinition;
class PdmModel;

enum class RevChoice { Abort, Ignore, IgnoreAll };

// The window side of a run: the progress dialog, its log and its Cancel button. Tests script it.
class RevPrompter {
public:
    virtual ~RevPrompter() = default;
    // The implementation draws these a few times a second, and always in their final state.
    virtual void SetProgress(int32_t percent) = 0;
    virtual void SetLineNumber(int32_t line) = 0;
    // Appends one line to the run's log, which is the progress dialog's text.
    virtual void Log(std::string_view line) = 0;
    // Takes the waiting input, and is true once the user confirmed Cancel.
    virtual bool IsCancelled() = 0;
    // The error has been shown and logged already.
    virtual RevChoice AskAbortIgnore(const Text& question) = 0;
};

// A named default met in a script or a catalog, kept until a binding names it.
struct RevDefaultEntry {
    std::string name;
    int32_t catalogId = 0;  // From the catalog readers; 0 from scripts.
    std::string value;
};

// What a check condition says about a column's values. Empty members were not said.
struct RevCheckValues {
    std::string low;
    std::string high;
    std::vector<std::string> values;  // The list of values, when the condition had one.

    friend bool operator==(const RevCheckValues&, const RevCheckValues&) = default;
};

// A named rule, with what its condition gave.
struct RevRuleEntry {
    std::string name;
    int32_t catalogId = 0;
    RevCheckValues check;
};

// The run-wide lists of named defaults and rules. Lookups by name ignore case.
struct RevDefinitionLists {
    std::vector<RevDefaultEntry> defaults;
    std::vector<RevRuleEntry> rules;
};

struct RevRun {
    RevRun(const DbmDefinition& definition, PdmModel& model, RevPrompter& prompter)
        : definition(definition), model(model), prompter(prompter) {}

    const DbmDefinition& definition;  // The target root model's, for every reader of the run.
    PdmModel& model;                  // The new model; the target is touched only at the end of a good run.
    RevPrompter& prompter;
    RevDefinitionLists lists;
    int32_t lineNumber = 0;             // Lines of the script read so far.
    int32_t passedOver = 0;             // Statements of a script that build nothing, each said in the log.
    int32_t definitionsPassedOver = 0;  // Of those, the ones that define what the model did not take.
    int32_t leftOut = 0;                // Definitions that could not be tied to what they name, each said in the log.
    bool ignoreAll = false;             // "Ignore All" was answered: later errors are logged without a question.
    bool aborted = false;               // Abort, a confirmed Cancel or a lost connection: every reader stops.
};

}  // namespace qv
