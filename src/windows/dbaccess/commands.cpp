#include "windows/dbaccess/commands.h"

#include "engine/core/messages.h"
#include "engine/dbaccess/texts.h"
#include "windows/dbaccess/connection_dialogs.h"
#include "windows/dbaccess/query_dialogs.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/status_bar.h"

namespace qv {
namespace {

struct ConnectionPart : PdmEditorPart {
    ~ConnectionPart() override {
        if (model) OdbFreeModelConnection(*model);
    }

    Handle<MdlModel> model;
};

bool IsConnected(const PdmEditorState& editor) {
    return OdbIsModelConnected(editor.Root());
}

void Configure(PdmEditorState& editor) {
    OdbManageDataSources(GetAncestor(editor.Window(), GA_ROOT));
}

void Connect(PdmEditorState& editor) {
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
    if (OdbConnection* connection = OdbConnectModel(editor.Window(), editor)) {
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

}  // namespace

OdbConnection* OdbConnectModel(HWND owner, const PdmEditorState& editor, OdbAsk ask) {
    editor.PartOf<ConnectionPart>().model = &editor.Root();
    OdbConnection& connection = OdbGetModelConnection(editor.Root());
    const bool ready = ask == OdbAsk::IfNotConnected && OdbIsConnected(connection);
    return ready || OdbConnectDialog(owner, connection) ? &connection : nullptr;
}

// The driver manager itself is started by the first connection: often none is made.
bool OdbStartup() {
    PdmAddCommands(kCommands);
    return true;
}

}  // namespace qv
