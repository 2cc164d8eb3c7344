// What tests of reverse engineering share: a prompter that records the run's log, and a text of what a model holds
// that two models compare by. It does not need GoogleTest.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/pdm/model.h"
#include "engine/reverse/run.h"

namespace qv {

class PdmBuilder;

class RecordingRevPrompter : public RevPrompter {
public:
    void SetProgress(int32_t percent) override { progress.push_back(percent); }
    void SetLineNumber(int32_t line) override { lineNumber = line; }
    void Log(std::string_view line) override { log.append(line) += '\n'; }
    bool IsCancelled() override {
        ++checks;
        if (onCheck) onCheck(checks);
        return cancelAfter >= 0 && checks > cancelAfter;
    }
    RevChoice AskAbortIgnore(const Text& question) override;

    std::vector<int32_t> progress;
    int32_t lineNumber = 0;
    std::string log;
    int32_t cancelAfter = -1;  // The number of checks that go by before Cancel is confirmed; -1 for never.
    int32_t checks = 0;
    std::vector<RevChoice> answers;  // Abort when none is left.
    std::vector<std::string> questions;
    std::function<void(int32_t)> onCheck;  // At each check, with its number: to act half way through a run.
};

struct RevDescription {
    bool types = true;   // Data types, with length and precision.
    bool checks = true;  // Bounds, lists, defaults and labels.
    bool keys = true;    // Primary and foreign marks; without them, mandatory marks go too.
    bool references = true;
    bool rules = true;  // The delete and update rules of references.
    bool indexes = true;
    bool order = true;    // Of index columns.
    bool altKeys = true;  // Alternate keys, and unique indexes of one column.
    bool views = true;
    bool referenceNames = false;  // A reference's code before its tables: "reference FK_ORD CUSTOMER>ORDERS ...".
};

// One line for each table, index, reference and view, in the order of their codes:
//     CUSTOMER: ID integer !pk, NAME varchar(30) ! 'The name', CODE char(2) 1..9 [A|B] =A
//     index CUSTOMER.BY_NAME unique: NAME, CODE desc
//     key CUSTOMER: CODE
//     reference CUSTOMER>ORDERS ID=CUS_ID delete 2 update 1 deferred   (or deferrable)
//     view V: check, tables CUSTOMER
std::string RevDescribeModel(const PdmModel& model, RevDescription what = {});

// The model that goes round through a script or a database: composite and reflexive keys, an alternate key, an
// index with a descending column, a reference with each rule, a view and a comment, typed by the model's definition.
void RevBuildRoundTripModel(PdmBuilder& db);

// The fuzzers' body: reads the bytes as a creation script by the definition, and aborts when a refused script built
// something or a reference lacks an end.
void RevFuzzCreationScript(const DbmDefinition& definition, std::string_view script);

}  // namespace qv
