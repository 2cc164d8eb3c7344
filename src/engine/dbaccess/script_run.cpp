/*
 * Sends a script to the database command by command, logging each if asked and deciding after a
 * failure whether to go on. ScxRunScriptFile loads the text and settles the terminator,
 * ScxExecuteScript converts and splits it, and a ScriptRun, which serves one run, executes the
 * commands. The run reads the foreign key checks and the SQL mode before the first command, and
 * puts them back only after the commit or rollback. Failed commands pass through ScxAskOnError,
 * whose policy carries the user's choice from one failure to the next.
 */
#include "engine/dbaccess/script_run.h"

#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/settings.h"
#include "engine/dbaccess/foreign_key_checks.h"
#include "engine/dbaccess/sql_mode.h"
#include "engine/dbaccess/texts.h"

namespace qv {
namespace {

constexpr std::size_t kSeparatorLength = 100;
constexpr std::size_t kMaxLoggedLineLength = 560;

void LogText(std::string_view text, const std::function<void(std::string_view)>& log) {
    for (const std::string_view line : TxtLines(text)) {
        if (!line.empty()) log(line.substr(0, kMaxLoggedLineLength));
    }
}

void LogError(const OdbConnection& connection, const std::function<void(std::string_view)>& log) {
    // The log function is empty when logging is off.
    if (!log || connection.error.text.empty()) return;
    log("");
    LogText(StrCat(text::kOdbSqlError.wording, ": ", connection.error.text), log);
}

class ScriptRun {
public:
    ScriptRun(OdbConnection& connection, ScxPrompter& prompter, ScxLog log, ScxOnError onError)
        : connection_(connection), prompter_(prompter), logging_(log == ScxLog::On) {
        if (logging_) policy_.log = [](std::string_view line) { MwnAppendText(line); };
        // The lambda holds this object's address, so a ScriptRun must not be copied or moved.
        policy_.ask = [this] { return prompter_.AskAbortIgnore(text::kScxAbortOrIgnore); };
        policy_.stops = onError == ScxOnError::Stop;
    }

    bool Run(const std::vector<ScxCommand>& commands) {
        // Both settings are read before any command runs, because the script may change them.
        const std::optional<bool> checks = OdbReadForeignKeyChecks(connection_);
        const std::optional<std::string> mode = OdbReadSqlMode(connection_);
        const bool aborted = !ExecuteAll(commands);
        // The commands that ran before are committed already; this ends a transaction that the script began.
        if (aborted && OdbIsConnected(connection_)) std::ignore = OdbRollback(connection_);
        const bool committed = !aborted && Commit();
        // Ignored failures do not prevent the commit but do prevent success: with five commands
        // and one ignored failure, four are executed, the run counts as not completed and the
        // checks are put back.
        const bool succeeded = committed && executed_ == commands.size();
        // At its end the script would have put them back itself. If that fails, the connection is gone.
        if (!succeeded && checks && OdbIsConnected(connection_)) {
            std::ignore = OdbSetForeignKeyChecks(connection_, *checks);
        }
        // The scripts never switch the mode back: they cannot know what it was.
        if (mode && OdbIsConnected(connection_)) std::ignore = OdbSetSqlMode(connection_, *mode);
        Summarize(succeeded, commands.size());
        return succeeded;
    }

private:
    // False when the user aborts.
    bool ExecuteAll(const std::vector<ScxCommand>& commands) {
        std::size_t order = 0;
        for (const ScxCommand& command : commands) {
            LogCommand(command, ++order);
            // A failure that is passed over leaves the count as it was, which is how Run later
            // tells that something is missing.
            if (Execute(command.text)) {
                ++executed_;
            } else if (!ScxAskOnError()) {
                return false;
            }
        }
        return true;
    }

    bool Execute(std::string_view command) {
        const OdbStatement statement = OdbExecDirect(connection_, command);
        // Rows are fetched only for a select with interactive SQL; for any other command the
        // statement's own success decides.
        if (!statement || !SysHasInteractiveSql() || !ScxIsSelect(command)) return static_cast<bool>(statement);

        // A part of the rows would pass for all of them; the error is shown instead.
        const std::optional<OdbResultSet> results = OdbOpenResultSet(connection_, statement);
        const bool complete = results && results->complete;
        if (complete && !results->columns.empty()) prompter_.ShowQueryResults(*results);
        return complete;
    }

    // The member hides the function of the same name, hence the qualifier. Stop and Lost both end
    // the run.
    bool ScxAskOnError() { return qv::ScxAskOnError(connection_, policy_) == ScxErrorStep::GoOn; }

    bool Commit() {
        if (OdbCommit(connection_)) return true;
        // Logged first, because OdbReportError forgets the error.
        ScxLogError();
        OdbReportError(connection_);
        return false;
    }

    void Summarize(bool succeeded, std::size_t commandCount) const {
        VarSet("NBORDER", commandCount);
        VarSet("NBEXEC", executed_);
        const Text& outcome = succeeded ? text::kScxExecuted : text::kScxNotCompleted;
        if (logging_) {
            MwnAppendText("");
            MwnAppendStringId(outcome);
            if (executed_ > 0) MwnAppendStringId(succeeded ? text::kScxCommandCount : text::kScxPartialCount);
            MwnAppendText("");
        }
        // A run that executed one command or none ends without this box.
        if (executed_ > 1) MsgInfo(outcome);
    }

    void LogCommand(const ScxCommand& command, std::size_t order) const {
        if (!logging_) return;
        VarSet("ORDER", order);
        VarSet("BEGIN", command.firstLine);
        VarSet("END", command.lastLine);
        MwnAppendText("");
        MwnAppendStringId(text::kScxExecutingCommand);
        MwnAppendText(std::string(kSeparatorLength, '-'));
        // The commands were converted for the server before they were split, so the log needs them
        // turned back into the code page.
        ScxLogText(OdbFromServerText(connection_, command.text));
    }

    void ScxLogError() const {
        if (logging_) LogError(connection_, policy_.log);
    }

    static void ScxLogText(std::string_view text) {
        LogText(text, [](std::string_view line) { MwnAppendText(line); });
    }

    OdbConnection& connection_;
    ScxPrompter& prompter_;
    bool logging_;
    ScxErrorPolicy policy_;
    std::size_t executed_ = 0;
};

}  // namespace

ScxErrorStep ScxAskOnError(OdbConnection& connection, ScxErrorPolicy& policy) {
    // Logging precedes every decision, so an error that ignoreAll passes over without a box still
    // reaches the log.
    LogError(connection, policy.log);
    const bool lost = !OdbIsConnected(connection);
    // A lost connection overrides ignoreAll: no later command could succeed, so the error is shown
    // and the run ends.
    if (policy.ignoreAll && !lost) return ScxErrorStep::GoOn;
    OdbReportError(connection);
    if (lost) return ScxErrorStep::Lost;
    if (policy.stops) return ScxErrorStep::Stop;
    const ScxChoice choice = policy.ask();
    // A plain ignore leaves this false, and the next failure asks again.
    policy.ignoreAll = choice == ScxChoice::IgnoreAll;
    return choice == ScxChoice::Abort ? ScxErrorStep::Stop : ScxErrorStep::GoOn;
}

bool ScxExecuteScript(OdbConnection& connection, std::string_view script, const ScxSyntax& syntax,
                      ScxPrompter& prompter, ScxLog log, ScxOnError onError) {
    if (!OdbIsConnected(connection)) return false;
    const std::string sent = OdbToServerText(connection, script);
    std::vector<ScxCommand> commands = ScxSplitScript(sent, syntax);
    // A line of the client's own, such as SQL*Plus's "set define off", is sent to no server.
    std::erase_if(commands, [](const ScxCommand& command) { return command.isLineCommand; });
    // Line commands are gone by now, so the number that success is measured against covers only
    // commands that are sent.
    return ScriptRun(connection, prompter, log, onError).Run(commands);
}

bool ScxRunScriptFile(OdbConnection& connection, std::string_view path, ScxSyntax syntax, ScxPrompter& prompter,
                      ScxLog log, ScxOnError onError) {
    const std::optional<std::string> script = FilLoadTextFile(path);
    if (!script) return false;
    VarSetWhole("NAMESCRIPT", std::string(path));
    if (log == ScxLog::On) {
        MwnAppendText("");
        MwnAppendStringId(text::kScxExecutingFile);
    }
    // A terminator that the caller sets takes precedence; only an empty one is looked for in the
    // script itself.
    if (syntax.terminator.empty()) syntax.terminator = ScxFindTerminator(*script, syntax.marker);
    return ScxExecuteScript(connection, *script, syntax, prompter, log, onError);
}

}  // namespace qv
