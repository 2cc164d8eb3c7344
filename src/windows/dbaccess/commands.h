// The physical editor's connection to a database, and its commands.
#pragma once

#include "engine/dbaccess/connection.h"
#include "windows/pdm/editor.h"

namespace qv {

enum class OdbAsk { IfNotConnected, Always };

// The model's connection, which lasts until its window closes. Null when the user gives up.
[[nodiscard]] OdbConnection* OdbConnectModel(HWND owner, const PdmEditorState& editor,
                                             OdbAsk ask = OdbAsk::IfNotConnected);

// Once, at start-up. OdbTerm is its counterpart.
[[nodiscard]] bool OdbStartup();

}  // namespace qv
