/*
 * Opens ODBC sessions, shares them among connections with the same login, and reads from each new
 * one what the server says of itself and which encoding it sends. An OdbConnection holds a share
 * of an OdbPoolEntry, and the session ends when its last share goes. OdbInit must have made the
 * environment before a session can be allocated; the connect functions see to that themselves.
 * Failures pass through OdbCaptureError, which stores the driver's message in the connection and
 * notices a dead session, and the reporting functions take it from there. The conversions between
 * UTF-8 and code page 1252 serve servers that send UTF-8.
 */
#include "engine/dbaccess/connection.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/host.h"
#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "engine/dbaccess/odbc_api.h"
#include "engine/dbaccess/statement.h"
#include "engine/dbaccess/texts.h"

namespace qv {
namespace {

constexpr SQLSMALLINT kMaxInfoLength = 128;
// Also the room for a driver's description in OdbListDataSources.
constexpr SQLSMALLINT kMaxErrorLength = 560;
constexpr SQLSMALLINT kMaxCompletedStringLength = 1024;

using Environment = Owned<SQLHENV, SQLFreeEnv>;

struct Layer {
    std::shared_ptr<Environment> environment;  // Shared with the sessions, which must end before it does.
    // Weak, so that the pool keeps no session open by itself: one that no connection holds any
    // more has already closed, and FindSession drops its entry.
    std::vector<std::weak_ptr<OdbPoolEntry>> pool;
    // Keyed by the root model, so a model and its submodels use one connection.
    std::unordered_map<Handle<MdlModel>, OdbConnection> modelConnections;
};

// Never destroyed: by the time statics are, the drivers may be unloaded.
Layer& TheLayer() {
    static auto& layer = *new Layer;
    return layer;
}

}  // namespace

// One driver connection, held by every OdbConnection that shares it. The order of the members
// matters: they are destroyed from last to first, so the connection handle is freed before this
// share of the environment goes.
class OdbPoolEntry {
public:
    // The environment is dereferenced here, so OdbInit must have succeeded. If the allocation
    // fails the handle stays empty, which OpenSession checks.
    OdbPoolEntry() {
        SQLHDBC allocated = nullptr;
        if (SQL_SUCCEEDED(SQLAllocConnect(environment->Get(), &allocated))) handle.Reset(allocated);
    }
    ~OdbPoolEntry() { Close(); }
    OdbPoolEntry(const OdbPoolEntry&) = delete;
    OdbPoolEntry& operator=(const OdbPoolEntry&) = delete;

    // True when there was nothing to close. The flag falls before the disconnect is tried, so a
    // failed close is not tried again by the destructor.
    bool Close() { return !std::exchange(open, false) || SQL_SUCCEEDED(SQLDisconnect(handle.Get())); }

    std::shared_ptr<Environment> environment = TheLayer().environment;
    Owned<SQLHDBC, SQLFreeConnect> handle;
    bool open = false;
    bool lost = false;  // The server or the network ended it; a connect makes a new one.
    OdbLogin login;
    OdbServerInfo server;
};

namespace {

// Gives 0 when there is no live session or the driver does not answer, and callers read that as
// "not supported" or "not known".
SQLUSMALLINT ShortInfo(const OdbConnection& connection, SQLUSMALLINT what) {
    SQLUINTEGER value = 0;  // Some drivers write four bytes where two are due.
    if (OdbIsConnected(connection)) SQLGetInfo(OdbConnectionHandle(connection), what, &value, sizeof(value), nullptr);
    return static_cast<SQLUSMALLINT>(value);
}

// The buffer starts as zeros, so a call that fails and writes nothing yields an empty text. Unlike
// ShortInfo it does not look whether the session is live.
std::string TextInfo(const OdbConnection& connection, SQLUSMALLINT what) {
    std::string buffer(kMaxInfoLength + 1, '\0');
    SQLSMALLINT length = 0;
    SQLGetInfo(OdbConnectionHandle(connection), what, buffer.data(), kMaxInfoLength, &length);
    return UpToZero(buffer);
}

OdbServerInfo ReadServerInfo(const OdbConnection& connection) {
    // A server that reports no length for owner names has no owners, and the user is then left
    // empty. Otherwise the name is put in the case in which the server keeps identifiers, to be
    // comparable with owner names.
    const bool hasOwners = ShortInfo(connection, SQL_MAX_OWNER_NAME_LEN) > 0;
    return {.reportedUser = hasOwners ? OdbApplyIdentifierCase(connection, TextInfo(connection, SQL_USER_NAME)) : "",
            .dbmsName = TextInfo(connection, SQL_DBMS_NAME),
            .dbmsVersion = TextInfo(connection, SQL_DBMS_VER),
            .serverName = TextInfo(connection, SQL_SERVER_NAME),
            .databaseName = TextInfo(connection, SQL_DATABASE_NAME),
            .transactionalDdl = ShortInfo(connection, SQL_TXN_CAPABLE) == SQL_TC_ALL};
}

// The password is compared exactly, so a login with another password never gets a session that was
// opened with the right one.
bool IsSameLogin(const OdbLogin& a, const OdbLogin& b) {
    return StrSameText(a.source.name, b.source.name) && StrSameText(a.source.driver, b.source.driver) &&
           StrSameText(a.user, b.user) && a.password == b.password;
}

std::shared_ptr<OdbPoolEntry> FindSession(const OdbLogin& login) {
    // Expired entries go first, which is why the result of lock() below is used without a null
    // test.
    std::erase_if(TheLayer().pool, [](const auto& entry) { return entry.expired(); });
    for (const std::weak_ptr<OdbPoolEntry>& entry : TheLayer().pool) {
        // A lost session is passed over even while other connections still hold it, so connecting
        // again with the same login opens a new one.
        if (auto session = entry.lock(); !session->lost && IsSameLogin(session->login, login)) return session;
    }
    return nullptr;
}

// The driver manager's trace would write the password to its log, so tracing pauses meanwhile.
bool DriverConnect(OdbConnection& connection, OdbWindow window) {
    // Comes from the connection's session, so OpenSession has to store the session before it calls
    // this.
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
    // Without a window the driver may not ask for anything: a login that lacks something fails
    // instead of opening a dialog.
    const bool connected = SQL_SUCCEEDED(SQLDriverConnect(
        handle, static_cast<SQLHWND>(window), AsSqlText(OdbConnectionString(connection.login)), SQL_NTS,
        AsSqlText(completed), kMaxCompletedStringLength, &length, window ? SQL_DRIVER_COMPLETE : SQL_DRIVER_NOPROMPT));
    // Taken at once, before the calls below use the same handle and replace its diagnostics.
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

// Braces a value that the connection string would otherwise break at, or whose outer blanks would
// be lost, and doubles closing braces inside it. For example, a;b} becomes {a;b}}}, while a plain
// name stays as it is.
std::string AttributeValue(std::string_view value) {
    const bool plain = value.find_first_of(";{}") == std::string_view::npos && StrTrim(value) == value;
    return plain ? std::string(value) : StrCat("{", StrReplaceAll(value, "}", "}}"), "}");
}

bool EndTransaction(OdbConnection& connection, SQLUSMALLINT how) {
    // Nothing to end counts as success. That includes a connection without a live session, for
    // which ShortInfo gives 0.
    if (!OdbSupportsTransactions(connection)) return true;
    if (SQL_SUCCEEDED(SQLTransact(OdbGetEnvironment(), OdbConnectionHandle(connection), how))) return true;
    OdbCaptureError(connection);
    return false;
}

}  // namespace

// May be called any number of times: an existing environment is kept, and a failed allocation is
// tried again at the next call.
bool OdbInit() {
    SQLHENV allocated = nullptr;
    if (!TheLayer().environment && SQL_SUCCEEDED(SQLAllocEnv(&allocated))) {
        TheLayer().environment = std::make_shared<Environment>(allocated);
    }
    return TheLayer().environment != nullptr;
}

void OdbTerm() {
    // Drops the layer's share of the environment, the pool and the model connections. Sessions
    // that other connections still hold keep their own share, so the environment is freed after
    // the last of them.
    TheLayer() = {};
}

OdbHandle OdbGetEnvironment() {
    return TheLayer().environment ? TheLayer().environment->Get() : nullptr;
}

namespace {

// PostgreSQL's name of a Windows code page; empty for one that it lacks.
std::string PostgresEncodingOf(int32_t codePage) {
    // Pages in the ranges below get their number after WIN, so 1252 gives WIN1252 and 866 gives
    // WIN866. Page 65001 is in neither list and gives an empty name.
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
std::string AgreeOnPostgresEncoding(OdbConnection& connection) {
    const std::string wanted = PostgresEncodingOf(SysCodePage().number);
    // An empty result means that the session now sends the program's code page. The statement's
    // failure is no failure of the connect, so its error is cleared and the encoding in force is
    // asked for instead.
    if (!wanted.empty() && OdbExecDirect(connection, StrCat("set client_encoding to '", wanted, "'"))) return {};
    connection.error = {};
    const OdbStatement shown = OdbExecDirect(connection, "show client_encoding");
    std::optional<std::string> encoding;
    if (shown && OdbFetch(shown) == OdbFetched::Row) encoding = OdbGetLongText(connection, shown, 1);
    connection.error = {};
    // A question mark stands for an encoding that the session would not tell, so that the caller
    // still sees that it was not agreed on.
    return encoding.value_or("?");
}

// MariaDB's driver sends the results in the character set of its data source, which SET NAMES may not change. Empty
// for another server, or where the session does not say.
std::string MariaDbCharset(OdbConnection& connection) {
    const std::string& dbms = connection.session->server.dbmsName;
    if (!StrEqualNoCase(dbms, "MariaDB") && !StrEqualNoCase(dbms, "MySQL")) return {};
    const OdbStatement shown = OdbExecDirect(connection, "select @@character_set_results");
    std::optional<std::string> results;
    if (shown && OdbFetch(shown) == OdbFetched::Row) results = OdbGetLongText(connection, shown, 1);
    connection.error = {};
    return results.value_or("");
}

void TakeUtf8(OdbServerInfo& server) {
    // Where the program's code page is one that the session can turn UTF-8 into, it does.
    server.sendsUtf8 = OdbFromUtf8("", SysCodePage().number).has_value();
    if (!server.sendsUtf8) server.otherEncoding = "UTF-8";
}

// Fills the session's record, not the connection's copy, which is made afterwards. The field
// otherEncoding stays empty unless the texts arrive in an encoding that the program does not
// convert. Needs dbmsName, so ReadServerInfo must come first.
void AgreeOnEncoding(OdbConnection& connection) {
    OdbServerInfo& server = connection.session->server;
    if (StrEqualNoCase(server.dbmsName, "PostgreSQL")) {
        server.otherEncoding = AgreeOnPostgresEncoding(connection);
        return;
    }
    // SQLite keeps every text in UTF-8.
    if (StrEqualNoCase(server.dbmsName, "SQLite")) return TakeUtf8(server);
    const std::string charset = MariaDbCharset(connection);
    if (charset.empty() || StrEqualNoCase(charset, "binary")) return;
    // Covers the variants too: utf8mb3 and utf8mb4 both begin with utf8.
    if (StrStartsWithNoCase(charset, "utf8")) return TakeUtf8(server);
    server.sessionCharset = charset;
    // MariaDB's latin1 is code page 1252.
    if (!StrEqualNoCase(charset, "latin1") || SysCodePage().number != 1252) server.otherEncoding = charset;
}

bool OpenSession(OdbConnection& connection, OdbWindow window) {
    // Stored before it is open, because DriverConnect and the functions after it reach the handle
    // through the connection. On failure it is taken out again, while the error stays in the
    // connection for the caller to show.
    connection.session = std::make_shared<OdbPoolEntry>();
    OdbPoolEntry& session = *connection.session;
    session.open = session.handle && DriverConnect(connection, window);
    if (!session.open) {
        connection.session.reset();
        return false;
    }
    // Kept with the session so that FindSession can match later logins against it.
    session.login = connection.login;
    // The order is fixed: the encoding is chosen by the server name that this reads.
    session.server = ReadServerInfo(connection);
    AgreeOnEncoding(connection);
    return true;
}

}  // namespace

bool OdbConnect(OdbConnection& connection, const OdbLogin& login, OdbWindow window) {
    // Starts afresh, without the old error, and gives up the old session before the pool is
    // searched. A connection that was the only holder therefore closes its session and opens a new
    // one, even for the same login.
    connection = {.login = login};
    if (!OdbInit()) return false;

    connection.session = FindSession(connection.login);
    if (!connection.session) {
        if (!OpenSession(connection, window)) return false;
        TheLayer().pool.push_back(connection.session);
    }
    // Copied only now, when the encoding is settled, for a found session as for a new one.
    connection.server = connection.session->server;
    return true;
}

// Neither searches the pool nor enters it, so no other login is given this session, and a setting
// such as autocommit touches nobody else. There is no window, so the driver cannot prompt.
bool OdbConnectApart(OdbConnection& connection, const OdbLogin& login) {
    connection = {.login = login};
    if (!OdbInit() || !OpenSession(connection, nullptr)) return false;
    connection.server = connection.session->server;
    return true;
}

namespace {

// The letters of code page 1252 at 0x80 to 0x9F; the rest of its upper half is Latin-1's. Zero where it has none.
constexpr char32_t kWindows1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                           0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The zeros in the table are never matched, since a letter 0 returns at the first test. U+20AC is
// the first entry and gives 0x80; a letter that the page lacks gives a question mark.
char Windows1252Of(char32_t letter) {
    if (letter < 0x80 || (letter >= 0xA0 && letter <= 0xFF)) return static_cast<char>(letter);
    for (std::size_t at = 0; at < std::size(kWindows1252High); ++at) {
        if (kWindows1252High[at] == letter) return static_cast<char>(0x80 + at);
    }
    return '?';
}

// The letter that begins at `at` and the bytes that it takes; none for bytes that are no UTF-8.
std::optional<std::pair<char32_t, std::size_t>> Utf8LetterAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char first = byte(at);
    if (first < 0x80) return std::pair{char32_t{first}, std::size_t{1}};
    // The first byte tells the length. Continuation bytes, and 0xC0 and 0xC1, which could only
    // begin an overlong form, give 0. Bytes from 0xF5 on fall into the case of 3 here and are
    // turned away on the next line.
    const std::size_t size = first >= 0xF0 && first < 0xF5 ? 4 : first >= 0xE0 ? 3 : first >= 0xC2 ? 2 : 0;
    if (size == 0 || first >= 0xF5 || at + size > text.size()) return std::nullopt;
    // Keeps the payload bits of the first byte: five for two bytes, four for three, three for
    // four. For E2 82 AC that leaves 2; the loop then adds six bits at a time, making 0x82 and
    // then 0x20AC.
    char32_t letter = first & (0x7F >> size);
    for (std::size_t next = 1; next < size; ++next) {
        if ((byte(at + next) & 0xC0) != 0x80) return std::nullopt;
        letter = (letter << 6) | (byte(at + next) & 0x3F);
    }
    // The shortest form only.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (letter < kLeast[size] || letter > 0x10FFFF) return std::nullopt;
    return std::pair{letter, size};
}

// As Unicode names a letter: U+0394.
std::string CodePointText(char32_t letter) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string text = "U+";
    // Four digits up to U+FFFF, and six beyond, so U+1F600 is written U+01F600.
    for (int shift = letter > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) text += kDigits[(letter >> shift) & 0xF];
    return text;
}

}  // namespace

// No result means that the code page is not supported. Text that is not valid UTF-8 anywhere comes
// back whole and unchanged, not half converted, and a letter that the page lacks becomes a
// question mark.
std::optional<std::string> OdbFromUtf8(std::string_view text, int32_t codePage) {
    if (codePage != 1252) return std::nullopt;
    std::string converted;
    converted.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto letter = Utf8LetterAt(text, at);
        if (!letter) return std::string(text);
        converted += Windows1252Of(letter->first);
        at += letter->second;
    }
    return converted;
}

// Lists the letters that OdbFromUtf8 would replace, each once, in the order in which they appear:
// a text with U+0394 twice and then U+4E2D gives "U+0394, U+4E2D". Empty also for another code
// page and for text that is not UTF-8.
std::string OdbLettersBeyondCodePage(std::string_view text, int32_t codePage) {
    if (codePage != 1252) return {};
    std::vector<char32_t> beyond;
    for (std::size_t at = 0; at < text.size();) {
        const auto letter = Utf8LetterAt(text, at);
        if (!letter) return {};
        // A question mark that the text really holds converts to itself and is not a lost letter.
        if (Windows1252Of(letter->first) == '?' && letter->first != U'?' &&
            std::ranges::find(beyond, letter->first) == beyond.end()) {
            beyond.push_back(letter->first);
        }
        at += letter->second;
    }
    std::string said;
    for (const char32_t letter : beyond) said += StrCat(said.empty() ? "" : ", ", CodePointText(letter));
    return said;
}

std::optional<std::string> OdbToUtf8(std::string_view text, int32_t codePage) {
    if (codePage != 1252) return std::nullopt;
    std::string converted;
    converted.reserve(text.size());
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        char32_t letter = code;
        // A byte without an entry, such as 0x81, keeps its own number as its letter.
        if (code >= 0x80 && code < 0xA0 && kWindows1252High[code - 0x80] != 0) letter = kWindows1252High[code - 0x80];
        if (letter < 0x80) {
            converted += static_cast<char>(letter);
        } else if (letter < 0x800) {
            converted += static_cast<char>(0xC0 | (letter >> 6));
            converted += static_cast<char>(0x80 | (letter & 0x3F));
        } else {
            // Three bytes are enough, as the highest letter in the table is U+2122. Byte 0x80
            // becomes U+20AC and goes out as E2 82 AC; 0xE9 takes the branch above and goes out as
            // C3 A9.
            converted += static_cast<char>(0xE0 | (letter >> 12));
            converted += static_cast<char>(0x80 | ((letter >> 6) & 0x3F));
            converted += static_cast<char>(0x80 | (letter & 0x3F));
        }
    }
    return converted;
}

// Text that already reads as UTF-8 throughout, plain ASCII included, goes out as it is; the first
// byte that does not fit has the whole text converted from the code page. So C3 A9 stays, while E9
// alone becomes C3 A9.
std::string OdbToServerText(const OdbConnection& connection, std::string_view text) {
    if (!connection.server.sendsUtf8) return std::string(text);
    for (std::size_t at = 0; at < text.size();) {
        const auto letter = Utf8LetterAt(text, at);
        if (!letter) return OdbToUtf8(text, SysCodePage().number).value_or(std::string(text));
        at += letter->second;
    }
    return std::string(text);
}

std::string OdbFromServerText(const OdbConnection& connection, std::string_view text) {
    if (!connection.server.sendsUtf8) return std::string(text);
    return OdbFromUtf8(text, SysCodePage().number).value_or(std::string(text));
}

bool OdbDisconnect(OdbConnection& connection) {
    connection.error = {};
    // Only the last holder really disconnects; the pool's weak entries do not count. Without a
    // session the count is 0, which passes as closed.
    const bool closed = connection.session.use_count() != 1 || connection.session->Close();
    // Must come before the reset, since the driver's message is read through the session's handle.
    if (!closed) OdbCaptureError(connection);
    connection.session.reset();
    return closed;
}

// Asks no server: a broken link shows only after a failed call has gone through OdbCaptureError.
bool OdbIsConnected(const OdbConnection& connection) {
    return connection.session != nullptr && !connection.session->lost;
}

OdbHandle OdbConnectionHandle(const OdbConnection& connection) {
    return OdbIsConnected(connection) ? connection.session->handle.Get() : nullptr;
}

// An attribute given, even empty, takes the place of the data source's own: an empty field leaves that.
std::string OdbConnectionString(const OdbLogin& login) {
    std::string text = StrCat("DSN=", AttributeValue(login.source.name));
    if (!login.user.empty()) text += StrCat(";UID=", AttributeValue(login.user));
    if (!login.password.empty()) text += StrCat(";PWD=", AttributeValue(login.password));
    return text;
}

bool OdbCommit(OdbConnection& connection) {
    return EndTransaction(connection, SQL_COMMIT);
}

// The setting belongs to the session, so it holds for every connection that shares it. Without a
// live session the result is false and the stored error is left alone.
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
        // Such a server keeps names as written but ignores case when it matches them, so upper
        // case still finds them. Case-sensitive servers, and those that do not answer, get the
        // name unchanged.
        case SQL_IC_MIXED: return StrToUpper(name);
        case SQL_IC_LOWER: return StrToLower(name);
        default: return std::string(name);
    }
}

char OdbIdentifierQuote(const OdbConnection& connection) {
    // ODBC itself uses a blank to say that identifiers cannot be quoted, so callers have one value
    // to test for.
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
    // The first call starts the list and later ones go on with it, until the driver manager has no
    // more. Without an environment the list is empty.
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

// Undoes OdbDataSourceText. It counts brackets from the end, so a driver name may hold pairs of
// its own: "Shop (Text (*.txt))" gives "Shop" and "Text (*.txt)". The character before the opening
// bracket is taken to be the blank and dropped. Since the scan stops before index 0, that cut
// cannot go below zero.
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

// Reads one diagnostic record, from the statement if one is given and otherwise from the
// connection. Call it right after the failure, as the next ODBC call on the same handle discards
// the record.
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
    // A driver may repeat parts of the connection string in its message, so the password is masked
    // before the text is shown.
    const std::string reason =
        password.empty() ? connection.error.text : StrReplaceAll(connection.error.text, password, "********");
    return StrCat(text::kOdbCannotConnect.wording, " \"", connection.login.source.name, "\".\r\n", reason);
}

void OdbShowErrorBox(std::string_view text) {
    if (!text.empty()) MsgErrorText(text, text::kOdbSqlError.wording);
}

void OdbReportError(OdbConnection& connection, const Text* followUp) {
    // Taken out of the connection, so that the same error is not reported twice.
    const OdbError error = std::exchange(connection.error, {});
    // Set before any message appears, since the wording of a text may refer to these variables.
    VarSet("SQLERR", error.native);
    VarSet("SQLSTAT", error.sqlState);
    OdbShowErrorBox(error.text);
    if (followUp && !error.text.empty()) MsgError(*followUp);
}

void OdbReportStatementError(OdbConnection& connection, OdbHandle statement, const Text* followUp) {
    // The failure that reveals a lost session is still reported, because it is marked lost only in
    // the next line; later ones on that session stay silent.
    if (!OdbIsConnected(connection)) return;
    OdbCaptureError(connection, statement);
    OdbReportError(connection, followUp);
}

OdbConnection& OdbGetModelConnection(const MdlModel& model) {
    // Makes an unconnected entry at the first request. The reference stays valid while other
    // models are added, until OdbFreeModelConnection or OdbTerm removes the entry.
    return TheLayer().modelConnections[&MdlGetRoot(model)];
}

bool OdbIsModelConnected(const MdlModel& model) {
    // Looks the entry up with find, so that asking does not create one.
    const auto found = TheLayer().modelConnections.find(&MdlGetRoot(model));
    return found != TheLayer().modelConnections.end() && OdbIsConnected(found->second);
}

void OdbFreeModelConnection(const MdlModel& model) {
    // Dropping the entry releases its share of the session, which disconnects if no other
    // connection holds it. No error is reported in that case, unlike with OdbDisconnect.
    TheLayer().modelConnections.erase(&MdlGetRoot(model));
}

}  // namespace qv
