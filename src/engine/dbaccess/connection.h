// The ODBC environment and connections. Connections with the same login share one session with the database, which ends
// with the last of them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/model.h"
#include "engine/core/owned.h"
#include "engine/core/text_id.h"

namespace qv {

using OdbHandle = void*;
using OdbWindow = void*;  // The front end's window, to own a driver's dialogs; null for no dialogs.

struct OdbDataSource {
    std::string name;
    std::string driver;

    friend bool operator==(const OdbDataSource&, const OdbDataSource&) = default;
};

struct OdbLogin {
    OdbDataSource source;
    std::string user;
    std::string password;

    friend bool operator==(const OdbLogin&, const OdbLogin&) = default;
};

struct OdbServerInfo {
    std::string reportedUser;  // In the data source's identifier case; empty when it has no owners.
    std::string dbmsName;
    std::string dbmsVersion;
    std::string serverName;
    std::string databaseName;
    bool transactionalDdl = false;  // Tables are created and dropped within transactions, which can undo them.
    // The encoding in which the server sends names and texts, where it is not the program's code page and the session
    // could not make it so; empty otherwise.
    std::string otherEncoding;
    // The server sends UTF-8, whatever the program's code page, and OdbFromServerText turns it into the code page.
    bool sendsUtf8 = false;
    // The character set of MariaDB's session where it is not UTF-8, in which the server keeps its names (its latin1
    // is code page 1252); empty otherwise. The driver's key, index and reference calls may then miss a table whose
    // name goes beyond ASCII.
    std::string sessionCharset;
};

struct OdbError {
    int32_t native = 0;
    std::string text;
    std::string sqlState;
};

class OdbPoolEntry;

struct OdbConnection {
    OdbLogin login;  // That of the session; after a disconnect, the last one tried.
    OdbServerInfo server;
    OdbError error;  // The last one captured.
    std::shared_ptr<OdbPoolEntry> session;
};

// Connecting starts the environment if need be. OdbTerm also ends the models' connections.
[[nodiscard]] bool OdbInit();
void OdbTerm();
OdbHandle OdbGetEnvironment();

// Ends the connection's present session first. A failure is captured in the connection, not shown.
[[nodiscard]] bool OdbConnect(OdbConnection& connection, const OdbLogin& login, OdbWindow window = nullptr);
// A session that no other connection shares, made without dialogs: another thread may use it, for a session serves
// one caller at a time.
[[nodiscard]] bool OdbConnectApart(OdbConnection& connection, const OdbLogin& login);

// A text that the server sent, such as a name from its catalog, in the program's code page. SQLite and the Unicode
// driver of MariaDB send UTF-8 through the ANSI calls: a letter that the code page lacks becomes "?". A text that is
// no UTF-8 stays as it came.
std::string OdbFromServerText(const OdbConnection& connection, std::string_view text);
// A text for the server, such as a command of a script. Where the session takes UTF-8, a text in the program's code
// page goes in UTF-8; one that is UTF-8 already, as the scripts for such servers are written, goes as it is.
std::string OdbToServerText(const OdbConnection& connection, std::string_view text);
// The program's code page from UTF-8, for the code pages that this knows (1252); none for another code page.
std::optional<std::string> OdbFromUtf8(std::string_view text, int32_t codePage);
// The letters of a UTF-8 text that the code page cannot hold, each once and in their order, as "U+0394" joined by
// ", "; empty where it holds them all, for a text that is no UTF-8, and for a code page that this does not know.
std::string OdbLettersBeyondCodePage(std::string_view text, int32_t codePage);
// UTF-8 from a code page that this knows (1252, which is also MariaDB's latin1); none for another code page. The
// five bytes that 1252 leaves free stand for the control characters of their numbers, as MariaDB takes them.
std::optional<std::string> OdbToUtf8(std::string_view text, int32_t codePage);
bool OdbDisconnect(OdbConnection& connection);
// False once the server or the network has ended the session; connecting again then makes a new one.
bool OdbIsConnected(const OdbConnection& connection);
OdbHandle OdbConnectionHandle(const OdbConnection& connection);  // Null when not connected.
std::string OdbConnectionString(const OdbLogin& login);
// Names the data source and gives the driver's reason, without the password.
std::string OdbConnectFailureText(const OdbConnection& connection);

// Each command is committed as it completes, so these end only a transaction that a script opened itself. True without
// a call when the data source has no transactions. A failure is captured.
[[nodiscard]] bool OdbCommit(OdbConnection& connection);
// Off, the commands that follow form one transaction, until a commit or a rollback. A failure is captured.
[[nodiscard]] bool OdbSetAutoCommit(OdbConnection& connection, bool on);
bool OdbRollback(OdbConnection& connection);

std::string OdbApplyIdentifierCase(const OdbConnection& connection, std::string_view name);
// The character that encloses a quoted identifier; a blank when the data source quotes nothing.
char OdbIdentifierQuote(const OdbConnection& connection);
bool OdbQuotedIdentifiersAreCaseSensitive(const OdbConnection& connection);
// Whether the data source can roll back what a transaction changed in its tables' rows.
bool OdbSupportsTransactions(const OdbConnection& connection);

std::vector<OdbDataSource> OdbListDataSources();
// "name (driver)", and back. The driver is the last balanced pair of parentheses.
std::string OdbDataSourceText(const OdbDataSource& source);
std::optional<OdbDataSource> OdbSplitDataSourceText(std::string_view text);

// Takes the first pending error of the statement, or of the connection when there is no statement.
void OdbCaptureError(OdbConnection& connection, OdbHandle statement = nullptr);
void OdbShowErrorBox(std::string_view text);
// Shows the captured error and then the follow-up, which may use SQLERR and SQLSTAT; and forgets the error.
void OdbReportError(OdbConnection& connection, const Text* followUp = nullptr);
void OdbReportStatementError(OdbConnection& connection, OdbHandle statement, const Text* followUp = nullptr);

// The connection of a root model, which its sub-models share. It is made, unconnected, when first asked for.
OdbConnection& OdbGetModelConnection(const MdlModel& model);
bool OdbIsModelConnected(const MdlModel& model);
void OdbFreeModelConnection(const MdlModel& model);

}  // namespace qv
