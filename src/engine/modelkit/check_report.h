// The findings of one Check Model run, written to the Messages log as they are made.
#pragma once

#include <cstdint>

#include "engine/core/text_id.h"

namespace qv {

class MdlModel;
class ObjHeader;

class CheckReport {
public:
    // Writes nothing yet, so that one pass of a check can also run alone, within another run's log.
    explicit CheckReport(bool listWarnings = true) : listWarnings_(listWarnings) {}

    // Empties the log and writes the heading, which may name @MODLNAME, and an empty line.
    void Begin(const Text& heading, const MdlModel& model);
    // A heading, or the second line of a finding.
    void Line(const Text& text);

    // The subject's class, name and code variables are set first. Set any others before the call.
    void Warning(const Text& text, const ObjHeader& subject);
    void Error(const Text& text, const ObjHeader& subject);
    void Error(const Text& text);
    void CountUnlistedError() { ++errorCount_; }

    // Writes an empty line and the verdict; `incorrect` may name @NBERR. True when no error was found.
    bool End(const Text& correct, const Text& incorrect);

    int32_t ErrorCount() const { return errorCount_; }

private:
    bool listWarnings_;
    int32_t errorCount_ = 0;
};

}  // namespace qv
