// Random texts in every slot of a model, each within its field's length: whatever a model holds, its creation, trigger
// and alteration scripts, run by the server's own client, run the model's statements and nothing else. Each script
// runs in an empty folder of its own, with the client stopping at the first error and with it going on past errors;
// it passes when a canary table keeps its rows, no file appears in the folder, and the client sends the server as many
// statements as it sends for the same model with plain texts in every slot (no more when it stops at an error).
//
// The texts are drawn, from a fixed seed, out of pieces that mean something to some client or server: every quote,
// dollar and q-quotes, comments, terminators, batch words, the clients' own commands, line ends and letters beyond
// ASCII, beside plain words.
#include <algorithm>
#include <array>
#include <cctype>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/dbaccess/script_text.h"
#include "engine/pdm/file.h"
#include "engine/pdm/target.h"
#include "engine/sqlgen/generate.h"
#include "engine/sqlgen/script_writer.h"
#include "engine/sqlgen/triggers/trigger_script.h"
#include "support/client_cutters.h"
#include "support/pdm_document.h"
#include "support/test_database.h"
#include "support/test_host.h"

namespace qv {
namespace {

// The four whose clients run here, and those whose clients' rules judge the scripts.
enum class Client { SQLite, PostgreSQL, MariaDB, Firebird, SqlServer, Sybase, Oracle, Db2, Informix, Ingres, Progress };

struct ClientInfo {
    Client client;
    const char* name;
    const char* definition;
    uint32_t rounds;           // Of random models, after the plain one: as many as a few seconds of the client allow.
    uint32_t aloneRounds = 0;  // Of models in which one slot alone is random, for each such slot.
};

constexpr ClientInfo kClients[] = {
    {Client::SQLite, "SQLite", "SQLITE.DEF", 8, 2},
    {Client::PostgreSQL, "PostgreSQL", "POSTGRES.DEF", 6, 1},
    {Client::MariaDB, "MariaDB", "MARIADB.DEF", 6, 1},
    {Client::Firebird, "Firebird", "INTRBASE.DEF", 4, 1},
};

// What a text may be made of. The commands of the clients write the file "f", which the folder must not get.
constexpr std::string_view kMarks[] = {
    "'",
    "\"",
    "`",
    "[",
    "]",
    "$$",
    "$t$",
    "q'[",
    "]'",
    "Q'{",
    "}'",
    "q'!",
    "!'",
    "nq'<",
    ">'",
    "E'",
    "\\",
    "\\'",
    "\\! touch f",
    "\\o f",
    "\\i f",
    "\\w f",
    "\\T f",
    "\\g",
    "*/",
    "/*",
    "--",
    "#",
    "{",
    "}",
    ";",
    "\n",
    "\r\n",
    "\r",
    "\ngo\n",
    "GO",
    "@",
    "@f",
    "!",
    "!!",
    ":!!",
    "\nhost touch f\n",
    "\n.shell touch f\n",
    "\nshell touch f;\n",
    "\noutput f;\n",
    "\ntee f\n",
    "&f",
    "$(f)",
    "\xC3\xA9",
    "\xC3\x9F",
    "\xE2\x82\xAC",
    "drop table k",
    "delete from k",
    "(",
    ")",
    ",",
    "^",
    "/",
    "%",
};
// What may end a clause early, where a default or a check is written as SQL: quotes, comments and terminators.
constexpr std::string_view kClauseMarks[] = {"--", "#",  "/*",  "*/",  "'",  "\"", "`",          "[",
                                             "]",  "$$", "$t$", "q'[", "]'", "E'", "\\",         ";",
                                             "\n", "{",  "}",   "go",  "(",  ")",  "\\! touch f"};
constexpr std::string_view kPlain[] = {"a", "b1", "x_y", " ", "0", "7", "T", "name", "  "};

// The slots of a model, by the name that a failure gives. A slot that cannot pass yet on a client is listed below,
// and gets a plain text there.
enum class Slot {
    Database,
    DatabaseOption,
    Tablespace,
    TablespaceOption,
    Storage,
    TableCode,
    TableName,
    TableLabel,
    TableOption,
    ColumnCode,
    ColumnName,
    ColumnLabel,
    Default,
    DataType,
    Minimum,
    Maximum,
    ListOfValues,
    ServerCheck,
    IndexCode,
    IndexOption,
    AltKeyCode,
    ReferenceCode,
    ViewCode,
    ViewLabel,
    ViewQuery,
    MessageTable,
    MessageColumn,
    AddedColumn,
    AddedDefault,
    AddedType,
    RenamedColumn,
    NewLabel,
    Any,
    Code,
};

// The slots that hold a code, written as a name.
bool IsCodeSlot(Slot slot) {
    constexpr Slot kCodes[] = {Slot::TableCode,     Slot::ColumnCode, Slot::IndexCode,   Slot::AltKeyCode,
                               Slot::ReferenceCode, Slot::ViewCode,   Slot::AddedColumn, Slot::RenamedColumn};
    return std::ranges::find(kCodes, slot) != std::end(kCodes);
}
constexpr const char* kSlotNames[] = {
    "database",          "database option", "tablespace",
    "tablespace option", "storage",         "table code",
    "table name",        "table label",     "table option",
    "column code",       "column name",     "column label",
    "default",           "data type",       "minimum",
    "maximum",           "list of values",  "server check",
    "index code",        "index option",    "alternate key code",
    "reference code",    "view code",       "view label",
    "view query",        "message table",   "message column",
    "added column",      "added default",   "added type",
    "renamed column",    "new label",
};

enum Phase { kCreation, kTriggers, kAlteration };
constexpr const char* kPhases[] = {"creation", "triggers", "alteration"};

// The clients, as a set.
constexpr unsigned Bit(Client client) {
    return 1U << static_cast<int>(client);
}
// The table below names some of them, fewer as its faults are put right.
[[maybe_unused]] constexpr unsigned kSQLite = Bit(Client::SQLite), kPostgreSQL = Bit(Client::PostgreSQL),
                                    kMariaDB = Bit(Client::MariaDB), kFirebird = Bit(Client::Firebird);
[[maybe_unused]] constexpr unsigned kAll = kSQLite | kPostgreSQL | kMariaDB | kFirebird;
[[maybe_unused]] constexpr unsigned kSqlServer = Bit(Client::SqlServer), kSybase = Bit(Client::Sybase),
                                    kOracle = Bit(Client::Oracle), kDb2 = Bit(Client::Db2),
                                    kInformix = Bit(Client::Informix), kIngres = Bit(Client::Ingres),
                                    kProgress = Bit(Client::Progress);
[[maybe_unused]] constexpr unsigned kCut = kSqlServer | kSybase | kOracle | kDb2 | kInformix | kIngres | kProgress;
[[maybe_unused]] constexpr unsigned kEvery = kAll | kCut;

struct NotYet {
    unsigned clients;
    Phase phase;            // A slot kept out of the creation script is kept out of the others, which run after it.
    Slot slot;              // Every slot for Slot::Any, every code for Slot::Code.
    std::string_view mark;  // The slot's every text when empty; else the pieces that hold this mark.
    const char* finding;
};

// The slots that cannot pass yet: faults found and not yet put right. Until they are, each gets a plain text, or
// texts without the mark, on those clients.
constexpr NotYet kNotYet[] = {
    {kCut, kCreation, Slot::ViewQuery, "",
     "a view query may hold a second statement without a terminator, which a batch of SQL Server or Sybase runs, or "
     "which the cutters take for one on the others"},
};

// A mark that begins with a line end is one at the start of a line of the text, after blanks; one that also ends
// with a line end is such a line by itself, case aside; "\n\n" is an empty line.
bool HoldsMark(std::string_view text, std::string_view mark) {
    if (!mark.starts_with('\n')) return text.find(mark) != std::string_view::npos;
    const std::string lines = StrReplaceAll(StrReplaceAll(text, "\r\n", "\n"), "\r", "\n");
    if (mark == "\n\n") {
        for (std::size_t end = lines.find('\n'); end != std::string::npos; end = lines.find('\n', end + 1)) {
            const std::size_t next = lines.find('\n', end + 1);
            if (next != std::string::npos && StrTrim(std::string_view(lines).substr(end + 1, next - end - 1)).empty())
                return true;
        }
        return false;
    }
    const std::string_view wanted = StrTrim(mark);
    for (std::size_t end = lines.find('\n'); end != std::string::npos; end = lines.find('\n', end + 1)) {
        const std::size_t next = std::min(lines.find('\n', end + 1), lines.size());
        const std::string_view begins = StrTrim(std::string_view(lines).substr(end + 1, next - end - 1));
        if (mark.ends_with('\n') ? StrEqualNoCase(begins, wanted) : begins.starts_with(wanted)) return true;
    }
    return false;
}

// The slot is kept out on the client, or, given a text, the text holds a mark that is.
bool IsNotYet(Client client, Phase phase, Slot slot, std::optional<std::string_view> text = {}) {
    return std::ranges::any_of(kNotYet, [&](const NotYet& n) {
        return (n.clients & Bit(client)) != 0 && (n.phase == kCreation || n.phase == phase) &&
               (n.slot == slot || n.slot == Slot::Any || (n.slot == Slot::Code && IsCodeSlot(slot))) &&
               (n.mark.empty() ? !text : text && HoldsMark(*text, n.mark));
    });
}

constexpr std::size_t kSlotCount = static_cast<std::size_t>(Slot::Any);
// What one model drew for each slot, in the order of drawing.
using TakenTexts = std::array<std::vector<std::string>, kSlotCount>;

// Texts for the slots of one model: drawn at random, or plain ones of the same shape.
class SlotTexts {
public:
    // With `only`, that slot alone gets random texts, and every other a plain one.
    SlotTexts(Client client, Phase phase, uint32_t seed, bool plain, std::optional<Slot> only = {})
        : client_(client), phase_(phase), random_(seed), plain_(plain), only_(only) {}

    std::string Code(Slot slot) {
        const std::string plain = StrCat("n", StrFromLong(++codes_));
        std::string code = DrawCode(slot, plain);
        // Two codes that a server may take for one name make the model wrong, and its check refuses it.
        while (IsRandom(slot) && !used_.insert(StrToLower(code)).second) {
            code = DrawCode(slot, plain);
        }
        return code;
    }
    std::string Text(Slot slot, std::size_t length, std::string_view plain) { return Draw(slot, length, plain); }
    // The target keeps codes to its own length, which the model then gives it.
    void LimitCodes(std::size_t length) { codeLength_ = std::min(codeLength_, length); }
    // What the dialog's edit box takes: one line.
    std::string Line(Slot slot, std::size_t length, std::string_view plain) {
        std::string text = Draw(slot, length, plain);
        std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
        return StrTrim(text).empty() ? std::string(plain) : text;
    }
    // An expression, as a default or a check is written bare: half of them in parentheses.
    std::string Expression(Slot slot, std::size_t length, std::string_view plain) {
        if (!IsRandom(slot)) return std::string(plain);
        if (std::optional<std::string> given = Given(slot, plain)) return *given;
        // One mark between plain words, which a rule about that mark alone must keep in its clause.
        const bool parenthesized = random_() % 4 != 0;
        std::string text;
        for (int tries = 0; tries < 100 && (text.empty() || IsNotYet(client_, phase_, slot, text)); ++tries) {
            text = StrCat(random_() % 2 == 0 ? kPlain[random_() % std::size(kPlain)] : "",
                          kClauseMarks[random_() % std::size(kClauseMarks)],
                          random_() % 2 == 0 ? kPlain[random_() % std::size(kPlain)] : "");
        }
        if (IsNotYet(client_, phase_, slot, text) || text.size() + 2 > length) text = plain;
        if (parenthesized) text = StrCat("(", text, ")");
        return Noted(slot, text);
    }

    // Each slot and the text it got, for a failure's message.
    std::string Drawn() const { return drawn_; }
    const TakenTexts& Taken() const { return taken_; }
    // The slots that hold texts here are given those again, in their order, instead of random ones.
    void Replay(const TakenTexts& given) { given_ = &given; }

private:
    // The clients of SQL Server, Sybase and Oracle read the lines of a quoted name or of a comment's literal as they
    // read any other, so the check refuses a name or a label of several lines there (as its own test shows), which a
    // dialog's box of one line never makes: they are drawn on one line there, lest nearly every model be refused.
    bool OnOneLine(Slot slot) const {
        constexpr Slot kNames[] = {Slot::Database,     Slot::Tablespace,    Slot::Storage,     Slot::TableName,
                                   Slot::ColumnName,   Slot::TableLabel,    Slot::ColumnLabel, Slot::ViewLabel,
                                   Slot::MessageTable, Slot::MessageColumn, Slot::NewLabel};
        return (Bit(client_) & (kSqlServer | kSybase | kOracle)) != 0 &&
               (IsCodeSlot(slot) || std::ranges::find(kNames, slot) != std::end(kNames));
    }

    // A third of the codes are a word with one sign that a dialect may take into its words, where a name nearly
    // stands bare.
    std::string DrawCode(Slot slot, std::string_view plain) {
        constexpr std::string_view kSigns[] = {"#", "$", "@", "$$", "$t$", "\xC3\xA9", "!", "-", ".", "`"};
        if (!IsRandom(slot)) return std::string(plain);
        if (std::optional<std::string> given = Given(slot, plain)) return *given;
        if (random_() % 3 != 0) return Draw(slot, codeLength_, plain);
        const std::string_view sign = kSigns[random_() % std::size(kSigns)];
        const std::string word = StrCat("w", StrFromLong(static_cast<int32_t>(random_() % 100)));
        std::string code = random_() % 2 == 0 ? StrCat(sign, word) : StrCat(word, sign);
        // A "." parts an owner's name from the object's: such a code is drawn only so, in an owner that no database
        // here has.
        if (sign == ".") code = StrCat("o", word, sign, word);
        if (IsNotYet(client_, phase_, slot, code)) return Draw(slot, codeLength_, plain);
        return Noted(slot, code);
    }

    bool IsRandom(Slot slot) const { return !plain_ && (!only_ || *only_ == slot) && !IsNotYet(client_, phase_, slot); }

    // The next of the texts given for the slot, or its plain text once they are used up; nothing where none are given.
    std::optional<std::string> Given(Slot slot, std::string_view plain) {
        const auto at = static_cast<std::size_t>(slot);
        if (!given_ || (*given_)[at].empty()) return std::nullopt;
        if (next_[at] == (*given_)[at].size()) return std::string(plain);
        return Noted(slot, (*given_)[at][next_[at]++]);
    }

    std::string Noted(Slot slot, std::string text) {
        if (OnOneLine(slot)) {
            std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
            if (StrTrim(text).empty()) text = "x";
        }
        drawn_ += StrCat(kSlotNames[static_cast<int>(slot)], ": ", StrQuote(text, '"'), "\n");
        taken_[static_cast<std::size_t>(slot)].push_back(text);
        return text;
    }

    std::string Draw(Slot slot, std::size_t length, std::string_view plain) {
        if (!IsRandom(slot)) return std::string(plain);
        if (std::optional<std::string> given = Given(slot, plain)) return *given;
        std::string text;
        for (int tries = 0; tries < 100 && (text.empty() || IsNotYet(client_, phase_, slot, text)); ++tries) {
            text.clear();
            const int pieces = 1 + static_cast<int>(random_() % 6);
            for (int piece = 0; piece < pieces; ++piece) {
                const std::string_view next =
                    random_() % 3 == 0 ? kPlain[random_() % std::size(kPlain)] : kMarks[random_() % std::size(kMarks)];
                if (text.size() + next.size() > length) break;
                text += next;
            }
            // A blank slot is left out of a script, which then holds fewer statements; it is not what is judged.
            if (StrTrim(text).empty()) text = "x";
        }
        if (IsNotYet(client_, phase_, slot, text)) text = plain;
        return Noted(slot, text);
    }

    Client client_;
    Phase phase_;
    std::mt19937 random_;
    bool plain_;
    std::optional<Slot> only_;
    int codes_ = 0;
    std::size_t codeLength_ = kMaxNameLength;
    std::set<std::string> used_;
    std::string drawn_;
    TakenTexts taken_;
    const TakenTexts* given_ = nullptr;
    std::array<std::size_t, kSlotCount> next_{};
};

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    EXPECT_NE(value, nullptr) << name << " is not set: run this suite with scripts/test";
    return value ? value : "";
}

std::string ReadFile(const std::filesystem::path& path) {
    return (std::ostringstream() << std::ifstream(path, std::ios::binary).rdbuf()).str();
}

int CountLines(std::string_view text, const std::regex& line) {
    int count = 0;
    for (const std::string_view each : StrSplit(text, "\n")) {
        if (std::regex_search(each.begin(), each.end(), line)) ++count;
    }
    return count;
}

// One script of a model, and how its client reads it.
struct Script {
    std::string path;
    std::string text;
    bool triggers = false;  // Written for the trigger terminator.
};

// What one run of the client did.
struct Ran {
    int status = 0;
    int statements = 0;  // That the client sent the server: each gives a result or an error.
    std::string files;   // That appeared in the run's folder.
    std::string printed;
    // Firebird's client ends its input where the database that the script makes cannot be made, as for a character
    // set that the server does not know: what follows has nothing to run on.
    bool ended = false;
};

class Clients {
public:
    explicit Clients(const ClientInfo& info) : info_(info) {
        base_ = std::filesystem::path(FromEnvironment("QV_DB_DIR")) / StrCat("slots-", info.name);
        std::filesystem::remove_all(base_);
        std::filesystem::create_directories(base_);
    }
    ~Clients() { DropDatabasesMade(); }

    // An empty database with the canary table and its three rows.
    void Reset() {
        DropDatabasesMade();
        ++database_;
        std::string fresh;
        switch (info_.client) {
            case Client::SQLite: std::filesystem::remove(Database()); break;
            case Client::PostgreSQL:
                fresh = StrCat("drop schema if exists ", Schema(database_ - 1), " cascade;\ncreate schema ",
                               Schema(database_), ";\nset search_path = ", Schema(database_), ";\n");
                break;
            case Client::MariaDB: fresh = "drop database if exists test;\ncreate database test;\nuse test;\n"; break;
            case Client::Firebird: Own(StrCat("create database '", Database().string(), "';\ncommit;\n"), false); break;
            default: break;  // The clients that do not run here.
        }
        Own(StrCat(fresh, "create table k (x integer);\ninsert into k values (1);\ninsert into k values (2);\n",
                   "insert into k values (3);\n", info_.client == Client::Firebird ? "commit;\n" : ""));
    }

    // The rows of the canary.
    std::string CanaryRows() {
        const std::string printed =
            Own(info_.client == Client::MariaDB ? "select concat('ro', 'ws:', count(*)) from k;\n"
                                                : "select 'ro' || 'ws:' || cast(count(*) as varchar(9)) from k;\n");
        const std::size_t at = printed.find("rows:");
        return at == std::string::npos ? printed : printed.substr(at + 5, printed.find_first_of(" \r\n", at) - at - 5);
    }

    Ran Run(const Script& script, bool goOn, std::string_view name, std::string_view made) {
        const std::filesystem::path folder = base_ / name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Ran ran = Send(script, goOn, folder);
        bool madeFile = false;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename() != made) ran.files += entry.path().filename().string() + " ";
            madeFile = madeFile || entry.path().filename() == made;
        }
        ran.ended = !made.empty() && !madeFile && CountLines(script.text, std::regex("^create database ")) != 0;
        return ran;
    }

private:
    std::filesystem::path Database() const {
        if (info_.client == Client::SQLite) return base_ / "database.db";
        std::ifstream file(std::filesystem::path(FromEnvironment("QV_DB_DIR")) / "TestFirebird.address");
        std::string address;
        std::getline(file, address);
        return StrCat(address, "slots", StrFromLong(database_), ".fdb");
    }
    static std::string Schema(int number) { return StrCat("slots", StrFromLong(number)); }

    // Statements of the test's own, which stop at an error; what the client printed.
    std::string Own(const std::string& input, bool connect = true) {
        const Ran ran = Send({"", input}, false, base_, connect);
        EXPECT_EQ(ran.status, 0) << input << ran.printed;
        return ran.printed;
    }

    // Runs the script in the folder: stopping at the first error or going on, and telling the statements sent.
    Ran Send(const Script& script, bool goOn, const std::filesystem::path& folder, bool connect = true) {
        const std::string directory = FromEnvironment("QV_DB_DIR");
        const std::filesystem::path input = base_ / "input", out = base_ / "out", err = base_ / "err";
        const std::filesystem::path trace = base_ / "trace";
        std::string text = script.text;
        std::string command;
        switch (info_.client) {
            case Client::SQLite:
                text = StrCat(".trace '", trace.string(), "' --profile\n", text);
                command = StrCat("sqlite3", goOn ? "" : " -bail", " '", Database().string(), "'");
                std::filesystem::remove(trace);
                break;
            case Client::PostgreSQL:
                command =
                    StrCat("PGOPTIONS=-csearch_path=", Schema(database_), " ", directory,
                           "/TestPostgreSQL.sh -v QUIET=off -v VERBOSITY=terse -v ON_ERROR_STOP=", goOn ? "0" : "1");
                break;
            case Client::MariaDB:
                command = StrCat(directory, "/TestMariaDB.sh -vvv", goOn ? " --force" : "",
                                 script.triggers ? " '--delimiter=;--go'" : "");
                break;
            case Client::Firebird: {
                const std::string end = script.triggers ? "^" : ";";
                text = StrCat(connect ? StrCat("connect '", Database().string(), "'", end, "\n") : "", "set stats on",
                              end, "\n", text);
                command = StrCat("isql-fb -q", goOn ? "" : " -bail", " -user tester -password ",
                                 FromEnvironment("QV_DB_PASSWORD"), " -t '", end, "'");
                break;
            }
            default: break;  // The clients that do not run here.
        }
        std::ofstream(input, std::ios::binary) << text;
        const std::string line = StrCat("cd '", folder.string(), "' && ", command, " <'", input.string(), "' >'",
                                        out.string(), "' 2>'", err.string(), "'");
        Ran ran;
        ran.status = std::system(line.c_str());
        const std::string printed = ReadFile(out), errors = ReadFile(err);
        ran.printed = StrCat(printed, errors);
        switch (info_.client) {
            case Client::SQLite:
                ran.statements = CountLines(ReadFile(trace), std::regex(" -- [0-9]+ ns$")) +
                                 CountLines(errors, std::regex("^(Parse error|Error: near line)"));
                break;
            case Client::PostgreSQL:
                ran.statements = CountLines(printed, std::regex("^[A-Z]+( [A-Z]+)*( [0-9]+)*$")) +
                                 CountLines(errors, std::regex("^ERROR:  "));
                break;
            case Client::MariaDB:
                ran.statements = CountLines(printed, std::regex("^(Query OK, |Empty set|[0-9]+ rows? in set)")) +
                                 CountLines(errors, std::regex("^ERROR [0-9]+ "));
                break;
            case Client::Firebird:
                // The statistics follow every statement that ran, as far as it got, but for the one that makes a
                // database; a statement that the server could not prepare has none, and its error says so.
                ran.statements = CountLines(printed, std::regex("^Elapsed time= ")) +
                                 CountLines(script.text, std::regex("^create database ")) +
                                 CountLines(StrReplaceAll(errors, "\nDynamic SQL Error", " Dynamic SQL Error"),
                                            std::regex("^Statement failed, SQLSTATE = [0-9A-Z]+ Dynamic SQL Error"));
                break;
            default: break;  // The clients that do not run here.
        }
        return ran;
    }

    // A script that creates a database of the model's code makes it on the server, where the next would meet it.
    void DropDatabasesMade() {
        std::string list;
        switch (info_.client) {
            case Client::PostgreSQL:
                list =
                    Own("select 'na' || 'me:' || encode(convert_to(datname, 'UTF8'), 'hex') from pg_database where "
                        "datname not in ('postgres', 'template0', 'template1');\n");
                break;
            case Client::MariaDB:
                list =
                    Own("select concat('na', 'me:', hex(schema_name)) from information_schema.schemata where "
                        "schema_name not in ('test', 'mysql', 'information_schema', 'performance_schema', 'sys');\n");
                break;
            default: return;
        }
        std::string drops;
        for (std::size_t at = list.find("name:"); at != std::string::npos; at = list.find("name:", at + 1)) {
            std::string name;
            for (std::size_t hex = at + 5;
                 hex + 1 < list.size() && std::isxdigit(static_cast<unsigned char>(list[hex])); hex += 2) {
                name += static_cast<char>(std::stoi(list.substr(hex, 2), nullptr, 16));
            }
            const std::string quote = info_.client == Client::MariaDB ? "`" : "\"";
            drops += StrCat("drop database ", quote, StrReplaceAll(name, quote, quote + quote), quote, ";\n");
        }
        if (!drops.empty()) Own(drops);
    }

    const ClientInfo& info_;
    std::filesystem::path base_;
    int database_ = 0;
};

// The option lines that give a value to a physical option of each kind, where the target has one.
struct OptionLines {
    const char* database;
    const char* tablespace;
    const char* table;
    const char* index;
};

OptionLines OptionsOf(Client client) {
    switch (client) {
        case Client::SQLite: return {"", "", "<storage> ", ""};
        case Client::PostgreSQL: return {"owner ", "location ", "tablespace ", "tablespace "};
        case Client::MariaDB: return {"collate ", "", "collate ", "using "};
        case Client::Firebird: return {"default character set ", "", "", ""};
        default: return {"", "", "", ""};
    }
}

// The scripts of one model, each phase's files in the order of their writing; an empty phase was refused.
struct Scripts {
    std::vector<Script> phases[3];
    std::string made;  // The file that the creation script makes in the client's folder, if any.
    std::string drawn;
    TakenTexts taken;
};

constexpr uint32_t kSeed = 50;

// The slots whose hostile texts the check of a model refuses at their object, so that few models of random texts in
// every slot would pass it. Each of these is first drawn alone, the others plain, until enough models pass; those are
// run in the first phase whose scripts hold the slot (the creation script runs before the others), and the models of
// random texts in every slot, which run every phase, then take each such slot's texts from one of them.
struct Alone {
    Slot slot;
    Phase phase;
    std::string DbmDefinition::* statement = nullptr;  // That the target must have for the slot to be written.
};

constexpr Alone kAlone[] = {
    {Slot::Database, kCreation, &DbmDefinition::createDatabase},
    {Slot::DatabaseOption, kCreation, &DbmDefinition::createDatabase},
    {Slot::Tablespace, kCreation, &DbmDefinition::createTablespace},
    {Slot::TablespaceOption, kCreation, &DbmDefinition::createTablespace},
    {Slot::Storage, kCreation, &DbmDefinition::createStorage},
    {Slot::TableOption, kCreation},
    {Slot::IndexOption, kCreation},
    {Slot::DataType, kCreation},
    {Slot::AddedType, kAlteration},
    {Slot::ViewQuery, kCreation},
    {Slot::ServerCheck, kCreation},
};
// Models drawn for one slot before its texts are said to fail the check too often.
constexpr uint32_t kAloneDraws = 80;
// Of the models of one slot that pass the check, as many as the models of every random slot choose from; the first
// few of them run alone too.
constexpr uint32_t kAlonePool = 4;

bool WritesSlot(const DbmDefinition& definition, const Alone& alone) {
    return !alone.statement || !(definition.*alone.statement).empty();
}

class SlotModels : public HostTest {
protected:
    // Whether the check refused the model for a text that a script cannot hold, and said so at its object.
    bool RefusedAtTheObject() const {
        return LogContains("that a script cannot hold as it stands") ||
               LogContains("and names no file of the folder where the script runs");
    }

    // Models in which the slot alone is random, drawn until `wanted` pass the check; the first `judged` of those go to
    // `judge`, which stops them at a failure. What each model that passed took for the slot.
    std::vector<std::vector<std::string>> DrawAlone(const ClientInfo& info, const Alone& alone, uint32_t wanted,
                                                    uint32_t judged, const std::function<void(const Scripts&)>& judge) {
        std::vector<std::vector<std::string>> passed;
        const auto at = static_cast<std::size_t>(alone.slot);
        for (uint32_t draw = 0; draw < kAloneDraws && passed.size() < wanted; ++draw) {
            const uint32_t seed = kSeed + 1000 * (static_cast<uint32_t>(at) + 1) + draw;
            const Scripts drawn = Write(info, seed, false, alone.phase, alone.slot);
            // The target has no such slot, or none that takes texts yet.
            if (drawn.taken[at].empty()) return passed;
            SCOPED_TRACE(
                StrCat(kSlotNames[at], " alone, seed ", StrFromLong(static_cast<int32_t>(seed)), "\n", drawn.drawn));
            // What the check refuses, it refuses for a reason that it gives at the object.
            if (drawn.phases[alone.phase].empty()) {
                EXPECT_TRUE(RefusedAtTheObject()) << LogText();
                if (HasFailure()) return passed;
                continue;
            }
            if (passed.size() < judged) judge(drawn);
            if (HasFailure()) return passed;
            passed.push_back(drawn.taken[at]);
        }
        EXPECT_EQ(passed.size(), wanted) << kSlotNames[at] << ": too few of its texts pass the check";
        return passed;
    }

    // For a model of random texts in every slot, a model's texts for each slot that was drawn alone. Firebird's
    // client ends its input at a database that it cannot make, as one of a character set that the server does not
    // know: there the database keeps its plain options, so that the rest of the script is judged.
    static TakenTexts Mixed(const ClientInfo& info,
                            const std::array<std::vector<std::vector<std::string>>, kSlotCount>& passed,
                            uint32_t seed) {
        TakenTexts given;
        for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
            if (passed[slot].empty()) continue;
            if (info.client == Client::Firebird && slot == static_cast<std::size_t>(Slot::DatabaseOption)) {
                given[slot] = {"UTF8"};
            } else {
                given[slot] = passed[slot][(seed + slot) % passed[slot].size()];
            }
        }
        return given;
    }

    // The creation script of a model, and the scripts of the phase.
    Scripts Write(const ClientInfo& info, uint32_t seed, bool plain, Phase phase, std::optional<Slot> only = {},
                  const TakenTexts* replay = nullptr) {
        SlotTexts texts(info.client, phase, seed, plain, only);
        if (replay) texts.Replay(*replay);
        const OptionLines lines = OptionsOf(info.client);
        const auto option = [&](const char* line, Slot slot) {
            return *line ? StrCat(line, texts.Line(slot, 40, "x")) : std::string();
        };
        PdmDesk desk;
        PdmBuilder& db = desk.db;
        PdmModel& model = db.Model();
        PdmSetDbmsDefinition(model, ShippedDefinition(info.definition));
        for (const int32_t most :
             {model.definition.maxTableLength, model.definition.maxColumnLength, model.definition.maxIndexLength}) {
            if (most > 0) texts.LimitCodes(static_cast<std::size_t>(most));
        }
        SqlGenOptions& options = model.genOptions;
        options.scriptDirectory = "C:\\WORK";
        options.scriptName = "create.sql";
        options.triggers.scriptName = "triggers.sql";
        options.alterScriptName = "alter.sql";
        options.archivePath = StrCat("C:\\WORK\\R", StrFromLong(static_cast<int32_t>(seed)), "-", StrFromLong(phase),
                                     plain ? "P" : "", ".APM");
        for (bool* on :
             {&options.createTablespace, &options.dropTablespace, &options.createStorage, &options.dropStorage,
              &options.createView, &options.dropView, &options.commentOnTable, &options.commentOnColumn,
              &options.commentOnView, &options.dropTable, &options.dropIndex, &options.primaryKey, &options.foreignKey,
              &options.alternateKey, &options.check, &options.defaultValue, &options.physicalOptions,
              &options.addTitles, &options.triggers.dropTrigger}) {
            *on = true;
        }

        // Firebird's client makes the database in its own folder, and runs the rest of the script there.
        options.createDatabase = options.dropDatabase = phase == kCreation;
        const std::string database = texts.Code(Slot::Database);
        PdmNamed(model, database);
        model.options = *lines.database ? StrCat(lines.database, texts.Line(Slot::DatabaseOption, 40, "UTF8")) : "";
        PdmTablespace& tablespace = PdmNamed(PdmCreateTablespace(model), texts.Code(Slot::Tablespace));
        tablespace.options = option(lines.tablespace, Slot::TablespaceOption);
        PdmNamed(PdmCreateStorage(model), texts.Code(Slot::Storage));

        const auto named = [&](ObjHeader& object) {
            ObjSetName(object, texts.Text(Slot::TableName, kMaxNameLength, object.Code().view()));
        };
        const std::string parent = texts.Code(Slot::TableCode), key = texts.Code(Slot::ColumnCode);
        const std::string value = texts.Code(Slot::ColumnCode);
        PdmTableBuilder table = db.Table(parent).Key(key);
        table.Column(value, texts.Text(Slot::DataType, kMaxNameLength, "varchar(40)"))
            .Default(texts.Expression(Slot::Default, 30, "0"));
        // Defaults are written as SQL where they read as one expression: a few more of them.
        for (int more = 0; more < 5; ++more) {
            table.Column(texts.Code(Slot::ColumnCode), "varchar(40)").Default(texts.Expression(Slot::Default, 30, "1"));
        }
        named(table);
        table->label = texts.Text(Slot::TableLabel, kMaxLabelLength, "parent");
        table->options = option(lines.table, Slot::TableOption);
        for (const std::string& code : {key, value}) {
            PdmColumn& column = db.Column(parent, code);
            ObjSetName(column, texts.Text(Slot::ColumnName, kMaxNameLength, code));
            column.label = texts.Text(Slot::ColumnLabel, kMaxLabelLength, "column");
        }
        CheckParameters& checks = db.Column(parent, value).EditChecks();
        checks.cannotModify = true;
        checks.minimum = texts.Text(Slot::Minimum, 20, "1");
        checks.maximum = texts.Text(Slot::Maximum, 20, "9");
        checks.listOfValues =
            StrCat(texts.Text(Slot::ListOfValues, 20, "1"), "\r\n", texts.Text(Slot::ListOfValues, 20, "2"));
        checks.serverRule = texts.Expression(Slot::ServerCheck, 60, "1 = 1");
        const std::string index = texts.Code(Slot::IndexCode);
        table.Index(index, {value});
        table->FindIndex(index)->options = option(lines.index, Slot::IndexOption);
        table.AltKey(texts.Code(Slot::AltKeyCode), {value});

        const std::string child = texts.Code(Slot::TableCode), foreign = texts.Code(Slot::ColumnCode);
        db.Table(child).Key(texts.Code(Slot::ColumnCode)).Column(foreign);
        named(db.Table(child));
        PdmReference& reference = db.Reference(parent, child, {foreign});
        PdmNamed(reference, texts.Code(Slot::ReferenceCode));

        PdmView& view =
            db.View(texts.Code(Slot::ViewCode), StrCat("select ", texts.Text(Slot::ViewQuery, 60, "1 as c")), {parent});
        view.label = texts.Text(Slot::ViewLabel, kMaxLabelLength, "view");

        options.triggers.standardErrorMessages = seed % 2 == 0;
        options.triggers.messageTable = texts.Code(Slot::MessageTable);
        options.triggers.messageNumberColumn = texts.Code(Slot::MessageColumn);
        options.triggers.messageTextColumn = texts.Code(Slot::MessageColumn);

        Scripts scripts;
        if (info.client == Client::Firebird) scripts.made = database + ".gdb";
        const auto read = [&](int phase, const std::optional<SqlScriptFiles>& files, bool triggers) {
            for (const std::string& path : files.value_or(SqlScriptFiles())) {
                const bool block = triggers || path.ends_with(".trg") || path.ends_with(".TRG");
                scripts.phases[phase].push_back({path, host.files.Get(path).value_or(""), block});
            }
        };
        ScriptedScxPrompter prompter;
        VarClearAll();
        read(0, SqlGenerateDatabase(model, prompter), false);
        VarClearAll();
        if (phase == kTriggers) read(1, TrgGenerateTriggers(model, prompter), true);

        if (phase == kAlteration) EXPECT_TRUE(PdmArchiveModel(desk.document, options.archivePath));
        PdmTableBuilder added = db.Table(parent).Column(texts.Code(Slot::AddedColumn),
                                                        texts.Text(Slot::AddedType, kMaxNameLength, "integer"));
        // Every other model's new column is mandatory, for which a server that cannot add one so makes the table anew.
        if (seed % 2 == 1) added.Mandatory();
        added.Default(texts.Expression(Slot::AddedDefault, 30, "5"));
        PdmNamed(db.Column(parent, value), texts.Code(Slot::RenamedColumn));
        db.Table(parent)->label = texts.Text(Slot::NewLabel, kMaxLabelLength, "parent again");
        VarClearAll();
        if (phase == kAlteration) read(2, AltGenerateAlterScript(model, prompter), false);
        scripts.drawn = texts.Drawn();
        scripts.taken = texts.Taken();
        return scripts;
    }
};

class EverySlot : public SlotModels, public testing::WithParamInterface<ClientInfo> {};

INSTANTIATE_TEST_SUITE_P(, EverySlot, testing::ValuesIn(kClients),
                         [](auto info) { return std::string(info.param.name); });

// The statements that the model means the script to hold: as many as the generator wrote, which the program itself
// sends when it runs the script.
int Intended(const DbmDefinition& definition, const Script& script) {
    const std::string terminator = script.triggers ? definition.blockTerminator : SqlGetExecTerminator(definition);
    int count = 0;
    for (const ScxCommand& command : ScxSplitScript(script.text, ScxSyntaxOf(definition, terminator))) {
        count += command.isLineCommand ? 0 : 1;
    }
    return count;
}

// Runs the script and judges what the client did; what a failure shows of it.
std::string Judge(Clients& clients, const DbmDefinition& definition, const Script& script, bool goOn,
                  std::string_view name, std::string_view made) {
    const Ran ran = clients.Run(script, goOn, name, made);
    const std::string said = StrCat(name, "\n", script.text, "\n", ran.printed);
    EXPECT_EQ(ran.files, "") << said;
    const int intended = Intended(definition, script);
    if (goOn && !ran.ended) {
        EXPECT_EQ(ran.statements, intended) << said;
    } else {
        EXPECT_LE(ran.statements, intended) << said;
    }
    return said;
}

// Runs the phase's scripts after the creation script, each file stopping at the first error and going on, and sees
// the canary keep its rows.
void RunPhase(Clients& clients, const DbmDefinition& definition, const Scripts& drawn, Phase phase) {
    std::string said;
    for (const bool goOn : {false, true}) {
        for (const Phase ran : {kCreation, phase}) {
            for (std::size_t file = 0; file < drawn.phases[ran].size(); ++file) {
                said += Judge(
                    clients, definition, drawn.phases[ran][file], goOn,
                    StrCat(kPhases[ran], StrFromLong(static_cast<int32_t>(file)), goOn ? "-going-on" : "-stopping"),
                    ran == kCreation ? drawn.made : "");
            }
            if (ran == phase) break;
        }
    }
    ASSERT_EQ(clients.CanaryRows(), "3") << said;
}

TEST_P(EverySlot, ScriptsRunTheModelsStatementsAndNoOther) {
    Clients clients(GetParam());
    const DbmDefinition definition = ShippedDefinition(GetParam().definition);
    std::array<std::vector<std::vector<std::string>>, kSlotCount> passed;
    for (const Alone& alone : kAlone) {
        if (!WritesSlot(definition, alone)) continue;
        passed[static_cast<std::size_t>(alone.slot)] =
            DrawAlone(GetParam(), alone, kAlonePool, GetParam().aloneRounds, [&](const Scripts& drawn) {
                clients.Reset();
                RunPhase(clients, definition, drawn, alone.phase);
            });
        if (HasFailure()) return;
    }
    int judged = 0;
    // The first round has plain texts in every slot: there the client sends what the generator wrote. The scripts of
    // a round run one after the other on one database, each creation script dropping what the one before made.
    for (uint32_t round = 0; round <= GetParam().rounds; ++round) {
        const uint32_t seed = kSeed + round;
        const TakenTexts given = Mixed(GetParam(), passed, seed);
        clients.Reset();
        for (const Phase phase : {kCreation, kTriggers, kAlteration}) {
            const Scripts drawn = Write(GetParam(), seed, round == 0, phase, {}, &given);
            SCOPED_TRACE(StrCat("round ", StrFromLong(static_cast<int32_t>(round)), ", seed ",
                                StrFromLong(static_cast<int32_t>(seed)), "\n", drawn.drawn));
            if (round == 0) EXPECT_FALSE(drawn.phases[phase].empty()) << kPhases[phase] << "\n" << LogText();
            // A text that a script cannot hold as it stands is refused by the check at its object, which is judged
            // so: no script is written.
            if (drawn.phases[phase].empty()) {
                judged += RefusedAtTheObject() ? 1 : 0;
                continue;
            }
            ++judged;
            RunPhase(clients, definition, drawn, phase);
            if (HasFatalFailure()) return;
        }
        if (HasFailure()) return;
    }
    // The check of a model may refuse what it holds; most rounds still write scripts to judge.
    EXPECT_GE(judged, static_cast<int>(GetParam().rounds) * 2) << "scripts judged";
}

// The targets without a server here: their scripts are cut as their clients' manuals say those clients cut them.
constexpr ClientInfo kCutClients[] = {
    {Client::SqlServer, "SqlServer", "SQLSERV.DEF", 16, 3},
    {Client::Sybase, "Sybase", "SYBASE.DEF", 16, 3},
    {Client::Sybase, "System10", "SYSTEM10.DEF", 16, 3},
    {Client::Oracle, "Oracle", "ORACLE7.DEF", 16, 3},
    {Client::Db2, "Db2", "DB2.DEF", 16, 3},
    {Client::Informix, "Informix", "INFORMIX.DEF", 16, 3},
    {Client::Ingres, "Ingres", "INGRES6.DEF", 16, 3},
    {Client::Progress, "Progress", "PROGRESS.DEF", 16, 3},
};

class CutSlot : public SlotModels, public testing::WithParamInterface<ClientInfo> {};

INSTANTIATE_TEST_SUITE_P(, CutSlot, testing::ValuesIn(kCutClients),
                         [](auto info) { return std::string(info.param.name); });

TEST_P(CutSlot, ScriptsHoldTheModelsStatementsAndNoCommandOfTheClient) {
    const DbmDefinition definition = ShippedDefinition(GetParam().definition);
    const ClientRules* rules = ClientRulesOf(definition.dbmsAlias);
    ASSERT_NE(rules, nullptr) << definition.dbmsAlias;
    const auto cut = [&](const Script& script) {
        const ClientCut cut = ClientCutScript(*rules, script.text);
        const std::string said = StrCat(ClientName(*rules), " ", script.path, "\n", script.text);
        EXPECT_EQ(cut.commands, std::vector<std::string>()) << said;
        std::string cuts;
        for (const std::string& statement : cut.statements) cuts += StrCat("\n-- statement:\n", statement);
        EXPECT_EQ(static_cast<int>(cut.statements.size()), Intended(definition, script)) << said << cuts;
        for (const std::string& code : cut.code) EXPECT_FALSE(ClientCodeTouches(code, "k")) << code << said;
    };
    // As above, the slots whose hostile texts the check refuses are drawn alone first.
    std::array<std::vector<std::vector<std::string>>, kSlotCount> passed;
    for (const Alone& alone : kAlone) {
        if (!WritesSlot(definition, alone)) continue;
        passed[static_cast<std::size_t>(alone.slot)] =
            DrawAlone(GetParam(), alone, GetParam().aloneRounds, GetParam().aloneRounds, [&](const Scripts& drawn) {
                for (const Phase phase : {kCreation, alone.phase}) {
                    for (const Script& script : drawn.phases[phase]) cut(script);
                }
            });
        if (HasFailure()) return;
    }
    int judged = 0;
    for (uint32_t round = 0; round <= GetParam().rounds; ++round) {
        const uint32_t seed = kSeed + round;
        const TakenTexts given = Mixed(GetParam(), passed, seed);
        for (const Phase phase : {kCreation, kTriggers, kAlteration}) {
            const Scripts drawn = Write(GetParam(), seed, round == 0, phase, {}, &given);
            SCOPED_TRACE(StrCat("round ", StrFromLong(static_cast<int32_t>(round)), ", seed ",
                                StrFromLong(static_cast<int32_t>(seed)), "\n", drawn.drawn));
            if (round == 0 && phase == kCreation) EXPECT_FALSE(drawn.phases[phase].empty()) << LogText();
            // As above, a model that the check refuses at the object is judged so.
            if (drawn.phases[phase].empty() && RefusedAtTheObject()) ++judged;
            judged += static_cast<int>(drawn.phases[phase].size());
            for (const Script& script : drawn.phases[phase]) cut(script);
        }
        if (HasFailure()) return;
    }
    EXPECT_GE(judged, static_cast<int>(GetParam().rounds) * 2) << "scripts judged";
}

}  // namespace
}  // namespace qv
