// Running an SQL script, command by command, with the Messages log following along.
#pragma once

#include <functional>
#include <string_view>

#include "engine/dbaccess/result_set.h"
#include "engine/dbaccess/script_text.h"

namespace qv {

enum class ScxChoice { Abort, Ignore, IgnoreAll };
enum class ScxLog { Off, On };
// Stop: the first failed command ends the run without a question, for scripts whose later commands would destroy
// what an earlier one failed to save.
enum class ScxOnError { Ask, Stop };

class ScxPrompter {
public:
    virtual ~ScxPrompter() = default;
    // The error itself has been shown already.
    virtual ScxChoice AskAbortIgnore(const Text& question) = 0;
    // The script waits meanwhile.
    virtual void ShowQueryResults(const OdbResultSet& results) = 0;
};

// What a run of statements does after one failed.
enum class ScxErrorStep { GoOn, Stop, Lost };

struct ScxErrorPolicy {
    std::function<void(std::string_view)> log;  // Each line of the log; null for none.
    std::function<ScxChoice()> ask;             // The error has been shown.
    bool stops = false;                         // Stop at once, without a question.
    bool ignoreAll = false;                     // Set by the answer Ignore All: later errors are only logged.
};

// Logs the connection's error; then, unless Ignore All was answered, shows it and asks. A lost connection is shown and
// ends the run without a question, since nothing more could be done.
[[nodiscard]] ScxErrorStep ScxAskOnError(OdbConnection& connection, ScxErrorPolicy& policy);

// True when every command succeeded and the work was committed. Failures have been shown.
[[nodiscard]] bool ScxExecuteScript(OdbConnection& connection, std::string_view script, const ScxSyntax& syntax,
                                    ScxPrompter& prompter, ScxLog log = ScxLog::On,
                                    ScxOnError onError = ScxOnError::Ask);
// Here an empty terminator is guessed from the script.
[[nodiscard]] bool ScxRunScriptFile(OdbConnection& connection, std::string_view path, ScxSyntax syntax,
                                    ScxPrompter& prompter, ScxLog log = ScxLog::On,
                                    ScxOnError onError = ScxOnError::Ask);

}  // namespace qv
