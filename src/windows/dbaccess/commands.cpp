/*
 * Ties a physical editor window to one database connection and registers the commands that open,
 * use and end it. Connect and Execute SQL go through OdbConnectModel, which decides whether the
 * present session will do, asks the user when it does not suit the model's target, and otherwise
 * runs the login dialog. A part kept with each window remembers the model, so that its connection
 * is freed with the window, and the target at the last successful login. Later targets are
 * compared with that one.
 */
#include "windows/dbaccess/commands.h"

#include "engine/core/messages.h"
#include "engine/core/variables.h"
#include "engine/dbaccess/source_dbms.h"
#include "engine/dbaccess/texts.h"
#include "windows/dbaccess/connection_dialogs.h"
#include "windows/dbaccess/query_dialogs.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/status_bar.h"

namespace qv {
namespace {

struct ConnectionPart : PdmEditorPart {
    ~ConnectionPart() override {
        // Null until OdbConnectModel first runs for the window, so a window that never asked for a
        // connection frees nothing.
        if (model) OdbFreeModelConnection(*model);
    }

    Handle<MdlModel> model;
    std::string connectedFor;  // The model's target when the window connected, as the definition names it.
};

bool IsConnected(const PdmEditorState& editor) {
    return OdbIsModelConnected(editor.Root());
}

void Configure(PdmEditorState& editor) {
    // The top-level window becomes the owner, and not the editor's window inside it.
    OdbManageDataSources(GetAncestor(editor.Window(), GA_ROOT));
}

void Connect(PdmEditorState& editor) {
    // The pointer can be dropped, because the connection stays with the model.
    std::ignore = OdbConnectModel(editor.Window(), editor, OdbAsk::Always);
}

void OdbDisconnectModel(PdmEditorState& editor) {
    OdbConnection& connection = OdbGetModelConnection(editor.Root());
    if (!OdbConfirmDisconnect(editor.Window(), connection)) return;
    SbrSetText(text::kOdbDisconnecting.wording);
    OdbDisconnect(connection);
    SbrSetText("");
}

void OdbShowModelInfo(PdmEditorState& editor) {
    OdbShowInfoDialog(editor.Window(), OdbGetModelConnection(editor.Root()));
}

// On the model's connection, as its scripts run; Connect changes the login.
void ScxOpenQueryDialog(const PdmEditorState& editor) {
    if (OdbConnection* connection = OdbConnectModel(editor.Window(), editor, OdbAsk::IfNotConnectedToTarget)) {
        ScxRunQueryDialog(editor.Window(), *connection);
    }
}

void ScxExecuteSqlCommand(PdmEditorState& editor) {
    MwnClear();
    ScxOpenQueryDialog(editor);
}

constexpr Command<PdmEditorState> kCommands[] = {
    {IDM_CONFIGURE_DATABASE, Configure},
    {IDM_CONNECT, Connect},
    {IDM_DISCONNECT, OdbDisconnectModel, IsConnected},
    {IDM_DATABASE_INFORMATION, OdbShowModelInfo, IsConnected},
    {IDM_EXECUTE_SQL, ScxExecuteSqlCommand},
};

enum class Fit { Serves, Reconnect, GiveUp };

// Asked before the login. The run itself asks again of the source then chosen.
Fit FitOfConnection(const OdbConnection& connection, const ConnectionPart& part, const PdmModel& root) {
    const std::string& target = root.definition.dbmsName;
    const std::string& server = connection.server.dbmsName;
    // With a session opened for target A and the target since changed to B, a source that also
    // serves B leaves otherDbms false and targetChanged true, so the second question is asked. A
    // source that does not serve B gets the first question, whether or not the target changed.
    const bool otherDbms = !OdbConnectionServesDbms(connection, target);
    const bool targetChanged = !part.connectedFor.empty() && part.connectedFor != target;
    if (!otherDbms && !targetChanged) return Fit::Serves;
    VarSet("DATASOURCE", connection.login.source.name);
    // When the server gave no DBMS name, the driver's name takes its place in the question.
    VarSet("SRVDBMS", server.empty() ? connection.login.source.driver : server);
    VarSet("OLDDBMS", part.connectedFor);
    VarSet("DBMSNAME", target);
    const Text& question = otherDbms ? text::kOdbAskConnectToTarget : text::kOdbAskConnectAfterTargetChange;
    return MsgAsk(question) == MsgAnswer::Yes ? Fit::Reconnect : Fit::GiveUp;
}

}  // namespace

OdbConnection* OdbConnectModel(HWND owner, const PdmEditorState& editor, OdbAsk ask) {
    ConnectionPart& part = editor.PartOf<ConnectionPart>();
    // Set before any return, so that the part frees the connection even when the login is given
    // up.
    part.model = &editor.Root();
    OdbConnection& connection = OdbGetModelConnection(editor.Root());
    if (ask != OdbAsk::Always && OdbIsConnected(connection)) {
        // IfNotConnected takes a live session as it is; only IfNotConnectedToTarget may ask the
        // user.
        const Fit fit = ask == OdbAsk::IfNotConnected ? Fit::Serves : FitOfConnection(connection, part, editor.Root());
        if (fit != Fit::Reconnect) return fit == Fit::Serves ? &connection : nullptr;
    }
    const std::string& target = editor.Root().definition.dbmsName;
    if (!OdbConnectDialog(owner, connection, target)) return nullptr;
    // Reached only after a login; a cancelled dialog keeps the former target for the next
    // comparison.
    part.connectedFor = target;
    return &connection;
}

// The driver manager itself is started by the first connection: often none is made.
bool OdbStartup() {
    PdmAddCommands(kCommands);
    return true;
}

}  // namespace qv
