// The physical editor's connection to a database, and its commands.
#pragma once

#include "engine/dbaccess/connection.h"
#include "windows/pdm/editor.h"

namespace qv {

enum class OdbAsk {
    IfNotConnected,
    // The model's scripts are to run there: a window connected to a data source of another DBMS than the model's
    // target, or connected before the target changed, asks to connect first.
    IfNotConnectedToTarget,
    Always,
};

// The model's connection, which lasts until its window closes. Null when the user gives up. The dialog offers a data
// source of the model's DBMS.
[[nodiscard]] OdbConnection* OdbConnectModel(HWND owner, const PdmEditorState& editor,
                                             OdbAsk ask = OdbAsk::IfNotConnected);

// Once, at start-up. OdbTerm is its counterpart.
[[nodiscard]] bool OdbStartup();

}  // namespace qv
