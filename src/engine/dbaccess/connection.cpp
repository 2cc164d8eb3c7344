#include "engine/dbaccess/connection.h"

#include "engine/core/host.h"
#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "engine/dbaccess/odbc_api.h"
#include "engine/dbaccess/statement.h"
#include "engine/dbaccess/texts.h"

namespace qv {
namespace {

constexpr SQLSMALLINT kMaxInfoLength = 128;
constexpr SQLSMALLINT kMaxErrorLength = 560;
constexpr SQLSMALLINT kMaxCompletedStringLength = 1024;

using Environment = Owned<SQLHENV, SQLFreeEnv>;

struct Layer {
    std::shared_ptr<Environment> environment;  // Shared with the sessions, which must end before it does.
    std::vector<std::weak_ptr<OdbPoolEntry>> pool;
    std::unordered_map<Handle<MdlModel>, OdbConnection> modelConnections;
};

// Never destroyed: by the time statics are, the drivers may be unloaded.
Layer& TheLayer() {
    static auto& layer = *new Layer;
    return layer;
}

}  // namespace

class OdbPoolEntry {
public:
    OdbPoolEntry() {
        SQLHDBC allocated = nullptr;
        if (SQL_SUCCEEDED(SQLAllocConnect(environment->Get(), &allocated))) handle.Reset(allocated);
    }
    ~OdbPoolEntry() { Close(); }
    OdbPoolEntry(const OdbPoolEntry&) = delete;
    OdbPoolEntry& operator=(const OdbPoolEntry&) = delete;

    bool Close() { return !std::exchange(open, false) || SQL_SUCCEEDED(SQLDisconnect(handle.Get())); }

    std::shared_ptr<Environment> environment = TheLayer().environment;
    Owned<SQLHDBC, SQLFreeConnect> handle;
    bool open = false;
    bool lost = false;  // The server or the network ended it; a connect makes a new one.
    OdbLogin login;
    OdbServerInfo server;
};

namespace {

SQLUSMALLINT ShortInfo(const OdbConnection& connection, SQLUSMALLINT what) {
    SQLUINTEGER value = 0;  // Some drivers write four bytes where two are due.
    if (OdbIsConnected(connection)) SQLGetInfo(OdbConnectionHandle(connection), what, &value, sizeof(value), nullptr);
    return static_cast<SQLUSMALLINT>(value);
}

std::string TextInfo(const OdbConnection& connection, SQLUSMALLINT what) {
    std::string buffer(kMaxInfoLength + 1, '\0');
    SQLSMALLINT length = 0;
    SQLGetInfo(OdbConnectionHandle(connection), what, buffer.data(), kMaxInfoLength, &length);
    return UpToZero(buffer);
}

OdbServerInfo ReadServerInfo(const OdbConnection& connection) {
    const bool hasOwners = ShortInfo(connection, SQL_MAX_OWNER_NAME_LEN) > 0;
    return {.reportedUser = hasOwners ? OdbApplyIdentifierCase(connection, TextInfo(connection, SQL_USER_NAME)) : "",
            .dbmsName = TextInfo(connection, SQL_DBMS_NAME),
            .dbmsVersion = TextInfo(connection, SQL_DBMS_VER),
            .serverName = TextInfo(connection, SQL_SERVER_NAME),
            .databaseName = TextInfo(connection, SQL_DATABASE_NAME),
            .transactionalDdl = ShortInfo(connection, SQL_TXN_CAPABLE) == SQL_TC_ALL};
}

bool IsSameLogin(const OdbLogin& a, const OdbLogin& b) {
    return StrSameText(a.source.name, b.source.name) && StrSameText(a.source.driver, b.source.driver) &&
           StrSameText(a.user, b.user) && a.password == b.password;
}

std::shared_ptr<OdbPoolEntry> FindSession(const OdbLogin& login) {
    std::erase_if(TheLayer().pool, [](const auto& entry) { return entry.expired(); });
    for (const std::weak_ptr<OdbPoolEntry>& entry : TheLayer().pool) {
        if (auto session = entry.lock(); !session->lost && IsSameLogin(session->login, login)) return session;
    }
    return nullptr;
}

// The driver manager's trace would write the password to its log, so tracing pauses meanwhile.
bool DriverConnect(OdbConnection& connection, OdbWindow window) {
    const SQLHDBC handle = OdbConnectionHandle(connection);
    // The attribute form: a driver manager answers the older option call with "on" while its trace is off, and
    // switching it "back on" then logged every later statement and value.
    SQLUINTEGER trace = SQL_OPT_TRACE_OFF;
    const bool tracing =
        SQL_SUCCEEDED(SQLGetConnectAttr(handle, SQL_ATTR_TRACE, &trace, 0, nullptr)) && trace == SQL_OPT_TRACE_ON;
    const auto setTrace = [handle](SQLUINTEGER value) {
        SQLSetConnectAttr(handle, SQL_ATTR_TRACE, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(value)), 0);
    };
    if (tracing) setTrace(SQL_OPT_TRACE_OFF);

    std::string completed(kMaxCompletedStringLength + 1, '\0');
    SQLSMALLINT length = 0;
    const bool connected = SQL_SUCCEEDED(SQLDriverConnect(
        handle, static_cast<SQLHWND>(window), AsSqlText(OdbConnectionString(connection.login)), SQL_NTS,
        AsSqlText(completed), kMaxCompletedStringLength, &length, window ? SQL_DRIVER_COMPLETE : SQL_DRIVER_NOPROMPT));
    if (!connected) OdbCaptureError(connection);

    if (tracing) setTrace(SQL_OPT_TRACE_ON);
    // Each command is committed as it completes, whatever the data source's settings say, so that no work waits for a
    // commit that may never come. A script may still open a transaction of its own.
    if (connected) SQLSetConnectOption(handle, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_ON);
    return connected;
}

// Drivers that cannot tell keep the session.
bool IsDead(SQLHDBC handle) {
    SQLUINTEGER dead = SQL_CD_FALSE;
    return SQL_SUCCEEDED(SQLGetConnectAttr(handle, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) && dead == SQL_CD_TRUE;
}

std::string AttributeValue(std::string_view value) {
    const bool plain = value.find_first_of(";{}") == std::string_view::npos && StrTrim(value) == value;
    return plain ? std::string(value) : StrCat("{", StrReplaceAll(value, "}", "}}"), "}");
}

bool EndTransaction(OdbConnection& connection, SQLUSMALLINT how) {
    if (!OdbSupportsTransactions(connection)) return true;
    if (SQL_SUCCEEDED(SQLTransact(OdbGetEnvironment(), OdbConnectionHandle(connection), how))) return true;
    OdbCaptureError(connection);
    return false;
}

}  // namespace

bool OdbInit() {
    SQLHENV allocated = nullptr;
    if (!TheLayer().environment && SQL_SUCCEEDED(SQLAllocEnv(&allocated))) {
        TheLayer().environment = std::make_shared<Environment>(allocated);
    }
    return TheLayer().environment != nullptr;
}

void OdbTerm() {
    TheLayer() = {};
}

OdbHandle OdbGetEnvironment() {
    return TheLayer().environment ? TheLayer().environment->Get() : nullptr;
}

namespace {

// PostgreSQL's name of a Windows code page; empty for one that it lacks.
std::string PostgresEncodingOf(int32_t codePage) {
    constexpr std::pair<int32_t, std::string_view> kNamed[] = {
        {932, "SJIS"}, {936, "GBK"}, {949, "UHC"}, {950, "BIG5"}};
    constexpr std::pair<int32_t, int32_t> kWindowsPages[] = {{866, 866}, {874, 874}, {1250, 1258}};
    for (const auto& [page, name] : kNamed) {
        if (page == codePage) return std::string(name);
    }
    for (const auto& [first, last] : kWindowsPages) {
        if (codePage >= first && codePage <= last) return StrCat("WIN", StrFromLong(codePage));
    }
    return {};
}

// PostgreSQL sends text in the database's encoding unless the session asks for another, and its driver has no
// setting of its own for it: the session asks for the program's code page. The encoding that stays otherwise.
std::string AgreeOnEncoding(OdbConnection& connection) {
    if (!StrEqualNoCase(connection.session->server.dbmsName, "PostgreSQL")) return {};
    const std::string wanted = PostgresEncodingOf(SysCodePage().number);
    if (!wanted.empty() && OdbExecDirect(connection, StrCat("set client_encoding to '", wanted, "'"))) return {};
    connection.error = {};
    const OdbStatement shown = OdbExecDirect(connection, "show client_encoding");
    std::optional<std::string> encoding;
    if (shown && OdbFetch(shown) == OdbFetched::Row) encoding = OdbGetLongText(connection, shown, 1);
    connection.error = {};
    return encoding.value_or("?");
}

bool OpenSession(OdbConnection& connection, OdbWindow window) {
    connection.session = std::make_shared<OdbPoolEntry>();
    OdbPoolEntry& session = *connection.session;
    session.open = session.handle && DriverConnect(connection, window);
    if (!session.open) {
        connection.session.reset();
        return false;
    }
    session.login = connection.login;
    session.server = ReadServerInfo(connection);
    session.server.otherEncoding = AgreeOnEncoding(connection);
    return true;
}

}  // namespace

bool OdbConnect(OdbConnection& connection, const OdbLogin& login, OdbWindow window) {
    connection = {.login = login};
    if (!OdbInit()) return false;

    connection.session = FindSession(connection.login);
    if (!connection.session) {
        if (!OpenSession(connection, window)) return false;
        TheLayer().pool.push_back(connection.session);
    }
    connection.server = connection.session->server;
    return true;
}

bool OdbConnectApart(OdbConnection& connection, const OdbLogin& login) {
    connection = {.login = login};
    if (!OdbInit() || !OpenSession(connection, nullptr)) return false;
    connection.server = connection.session->server;
    return true;
}

bool OdbDisconnect(OdbConnection& connection) {
    connection.error = {};
    const bool closed = connection.session.use_count() != 1 || connection.session->Close();
    if (!closed) OdbCaptureError(connection);
    connection.session.reset();
    return closed;
}

bool OdbIsConnected(const OdbConnection& connection) {
    return connection.session != nullptr && !connection.session->lost;
}

OdbHandle OdbConnectionHandle(const OdbConnection& connection) {
    return OdbIsConnected(connection) ? connection.session->handle.Get() : nullptr;
}

std::string OdbConnectionString(const OdbLogin& login) {
    return StrCat("DSN=", AttributeValue(login.source.name), ";UID=", AttributeValue(login.user),
                  ";PWD=", AttributeValue(login.password));
}

bool OdbCommit(OdbConnection& connection) {
    return EndTransaction(connection, SQL_COMMIT);
}

bool OdbSetAutoCommit(OdbConnection& connection, bool on) {
    const SQLHDBC handle = OdbConnectionHandle(connection);
    if (handle &&
        SQL_SUCCEEDED(SQLSetConnectOption(handle, SQL_AUTOCOMMIT, on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF)))
        return true;
    if (handle) OdbCaptureError(connection);
    return false;
}

bool OdbRollback(OdbConnection& connection) {
    return EndTransaction(connection, SQL_ROLLBACK);
}

std::string OdbApplyIdentifierCase(const OdbConnection& connection, std::string_view name) {
    switch (ShortInfo(connection, SQL_IDENTIFIER_CASE)) {
        case SQL_IC_UPPER:
        case SQL_IC_MIXED: return StrToUpper(name);
        case SQL_IC_LOWER: return StrToLower(name);
        default: return std::string(name);
    }
}

char OdbIdentifierQuote(const OdbConnection& connection) {
    if (!OdbIsConnected(connection)) return ' ';
    const std::string quote = TextInfo(connection, SQL_IDENTIFIER_QUOTE_CHAR);
    return quote.empty() ? ' ' : quote.front();
}

bool OdbQuotedIdentifiersAreCaseSensitive(const OdbConnection& connection) {
    return ShortInfo(connection, SQL_QUOTED_IDENTIFIER_CASE) == SQL_IC_SENSITIVE;
}

bool OdbSupportsTransactions(const OdbConnection& connection) {
    const SQLUSMALLINT capable = ShortInfo(connection, SQL_TXN_CAPABLE);
    return capable == SQL_TC_DML || capable == SQL_TC_ALL || capable == SQL_TC_DDL_COMMIT;
}

std::vector<OdbDataSource> OdbListDataSources() {
    std::vector<OdbDataSource> sources;
    for (SQLUSMALLINT which = SQL_FETCH_FIRST; OdbInit(); which = SQL_FETCH_NEXT) {
        std::string name(kMaxInfoLength + 1, '\0');
        std::string driver(kMaxErrorLength + 1, '\0');
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT driverLength = 0;
        if (!SQL_SUCCEEDED(SQLDataSources(OdbGetEnvironment(), which, AsSqlText(name), kMaxInfoLength + 1, &nameLength,
                                          AsSqlText(driver), kMaxErrorLength + 1, &driverLength))) {
            break;
        }
        sources.push_back({UpToZero(name), UpToZero(driver)});
    }
    return sources;
}

std::string OdbDataSourceText(const OdbDataSource& source) {
    return StrCat(source.name, " (", source.driver, ")");
}

std::optional<OdbDataSource> OdbSplitDataSourceText(std::string_view text) {
    if (!text.ends_with(')')) return std::nullopt;
    int depth = 0;
    for (std::size_t i = text.size() - 1; i > 0; --i) {
        if (text[i] == ')') ++depth;
        if (text[i] == '(' && --depth == 0) {
            return OdbDataSource{std::string(text.substr(0, i - 1)),
                                 std::string(text.substr(i + 1, text.size() - i - 2))};
        }
    }
    return std::nullopt;
}

void OdbCaptureError(OdbConnection& connection, OdbHandle statement) {
    std::string state(SQL_SQLSTATE_SIZE + 1, '\0');
    std::string message(kMaxErrorLength + 1, '\0');
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLError(OdbGetEnvironment(), OdbConnectionHandle(connection), statement, AsSqlText(state), &native,
             AsSqlText(message), kMaxErrorLength + 1, &length);
    connection.error = {static_cast<int32_t>(native), UpToZero(message), UpToZero(state)};
    // Every failure comes here, and so the first one after the server has gone marks the session lost.
    if (OdbIsConnected(connection)) connection.session->lost = IsDead(OdbConnectionHandle(connection));
}

std::string OdbConnectFailureText(const OdbConnection& connection) {
    const std::string& password = connection.login.password;
    const std::string reason =
        password.empty() ? connection.error.text : StrReplaceAll(connection.error.text, password, "********");
    return StrCat(text::kOdbCannotConnect.wording, " \"", connection.login.source.name, "\".\r\n", reason);
}

void OdbShowErrorBox(std::string_view text) {
    if (!text.empty()) MsgErrorText(text, text::kOdbSqlError.wording);
}

void OdbReportError(OdbConnection& connection, const Text* followUp) {
    const OdbError error = std::exchange(connection.error, {});
    VarSet("SQLERR", error.native);
    VarSet("SQLSTAT", error.sqlState);
    OdbShowErrorBox(error.text);
    if (followUp && !error.text.empty()) MsgError(*followUp);
}

void OdbReportStatementError(OdbConnection& connection, OdbHandle statement, const Text* followUp) {
    if (!OdbIsConnected(connection)) return;
    OdbCaptureError(connection, statement);
    OdbReportError(connection, followUp);
}

OdbConnection& OdbGetModelConnection(const MdlModel& model) {
    return TheLayer().modelConnections[&MdlGetRoot(model)];
}

bool OdbIsModelConnected(const MdlModel& model) {
    const auto found = TheLayer().modelConnections.find(&MdlGetRoot(model));
    return found != TheLayer().modelConnections.end() && OdbIsConnected(found->second);
}

void OdbFreeModelConnection(const MdlModel& model) {
    TheLayer().modelConnections.erase(&MdlGetRoot(model));
}

}  // namespace qv
