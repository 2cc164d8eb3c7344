// The views of the model as queries of the development tool: each view's query written in the tool's syntax, a
// text that begins "KFSELECT(", and compiled into one of its libraries, which is created first when the user wants.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/devtool/library.h"
#include "engine/modelkit/merge_questions.h"
#include "engine/pdm/model.h"

namespace qv {

// Names written into the text keep their case only when the query is case sensitive.
struct KfQueryStyle {
    bool caseSensitive = false;
    // With a tilde before every quote of the layout, for a text that goes inside the tool's string literals.
    bool embedded = false;
};

// A column the expression stands for as table code "." column code; any other expression as it is.
std::string KfQueryColumnRef(const PdmView& view, std::string_view expression, KfQueryStyle style);

// Nothing for a view without a query or without tables.
std::optional<std::string> KfBuildQueryText(const PdmView& view, KfQueryStyle style);
// The view's query entry: its code, label and text.
std::optional<UlkEntry> KfMakeQueryEntry(const PdmView& view, KfQueryStyle style);

struct KfQueryRun {
    PdmModel& model;
    MergePrompter& prompter;
    std::string library;
    std::string application;
    bool caseSensitive = false;
};

enum class KfQueryOutcome { Generated, CompileFailed, NotGenerated };

// Creates the library and the application when the user wants them, then compiles a query for every view,
// asking before one replaces a query that the library's last listing showed. Compile errors have been shown;
// the other views are still generated.
KfQueryOutcome KfGenerateQueries(KfQueryRun& run);
// The run of the dialog's button, with its outcome shown.
[[nodiscard]] bool KfRunQueryGeneration(KfQueryRun& run);

}  // namespace qv
