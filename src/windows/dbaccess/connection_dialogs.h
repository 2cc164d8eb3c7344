// Connecting to an ODBC data source, and the login that is remembered for next time.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/dbaccess/connection.h"

namespace qv {

// True when it ended connected. Until Connect is pressed, the present session is left alone. It offers the data source
// used last, unless that serves another DBMS than the one named and one of that DBMS is there.
[[nodiscard]] bool OdbConnectDialog(HWND owner, OdbConnection& connection, std::string_view dbmsName = {});
[[nodiscard]] bool OdbConfirmDisconnect(HWND owner, const OdbConnection& connection);
void OdbShowInfoDialog(HWND owner, const OdbConnection& connection);
void OdbManageDataSources(HWND owner);

// Only this Windows user can read it back. Both heed the setting Save Password.
void OdbStoreSavedPassword(std::string_view password);
std::optional<std::string> OdbLoadSavedPassword();

}  // namespace qv
