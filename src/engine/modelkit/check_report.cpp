/*
 * Writes findings to the Messages log and counts the errors, from which End draws its verdict.
 * Begin clears the log but not the count, so each run needs a new report.
 */
#include "engine/modelkit/check_report.h"

#include "engine/core/messages.h"
#include "engine/core/model.h"

namespace qv {

void CheckReport::Begin(const Text& heading, const MdlModel& model) {
    VarSet("@MODLNAME", model.Name());
    MwnClear();
    Line(heading);
    MwnAppendText("");
}

void CheckReport::Line(const Text& text) {
    MwnAppendStringId(text);
}

void CheckReport::Warning(const Text& text, const ObjHeader& subject) {
    if (!listWarnings_) return;
    ObjSetNameCodeVars(subject);
    Line(text);
}

void CheckReport::Error(const Text& text, const ObjHeader& subject) {
    ObjSetNameCodeVars(subject);
    Error(text);
}

void CheckReport::Error(const Text& text) {
    Line(text);
    ++errorCount_;
}

bool CheckReport::End(const Text& correct, const Text& incorrect) {
    // The count includes errors added by CountUnlistedError, so it can exceed the number of error
    // lines.
    VarSet("@NBERR", errorCount_);
    MwnAppendText("");
    Line(errorCount_ == 0 ? correct : incorrect);
    return errorCount_ == 0;
}

}  // namespace qv
