/*
 * Reaches one database by two routes: SQL over the open connection, and shell scripts that run its
 * command-line tools. Connecting comes first and emptying second, because the drop commands are
 * themselves read from the database's catalogue through Query. The shell route builds its file
 * names from QV_DB_DIR, "/Test" and the DbmsName, and a later call overwrites the files of an
 * earlier one. Most failures come back as text in place of the result, so a comparison in a test
 * shows the message.
 */
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/strings.h"

namespace qv {
namespace {

// An unset variable fails the test but does not stop it: the caller goes on with an empty string,
// since a std::string cannot be built from null.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    EXPECT_NE(value, nullptr) << name << " is not set: run this suite with scripts/test";
    return value ? value : "";
}

}  // namespace

// The array follows the order of Dbms, so a new enumerator needs its name at the same index here
// and in TestLogin. The names also become part of file names in RunClient and Dump.
std::string DbmsName(Dbms dbms) {
    constexpr const char* kNames[] = {"SQLite", "PostgreSQL", "MariaDB"};
    return kNames[static_cast<int>(dbms)];
}

OdbLogin TestLogin(Dbms dbms) {
    constexpr const char* kDrivers[] = {"SQLite3", "PostgreSQL ANSI", "MariaDB Unicode"};
    return {{"Test" + DbmsName(dbms), kDrivers[static_cast<int>(dbms)]}, "tester", Environment("QV_DB_PASSWORD")};
}

TestDatabase::TestDatabase(Dbms dbms) : dbms_(dbms) {
    EXPECT_TRUE(OdbConnect(connection, TestLogin(dbms))) << connection.error.text;
    DropEverything();
}

// The server writes its own drop commands: two schemas a and b come back from Query as one text,
// drop schema "a" cascade;drop schema "b" cascade, which is split at the ";" again. Doubling the
// quotes inside a name keeps it one quoted identifier.
void TestDatabase::DropEverything() {
    std::vector<std::string> commands;
    switch (dbms_) {
        case Dbms::PostgreSQL: {
            // Tests make schemas of their own, which later tests would see as owners.
            const std::string drops = Query(
                "select 'drop schema \"' || replace(nspname, '\"', '\"\"') || '\" cascade' from pg_namespace "
                "where nspname not like 'pg\\_%' and nspname <> 'information_schema'");
            for (const std::string_view drop : StrSplit(drops, ";")) commands.emplace_back(drop);
            // The query lists public too, so it has just been dropped with the others.
            commands.emplace_back("create schema public");
            break;
        }
        // Dropping the current database leaves the connection without one, hence the use at the
        // end.
        case Dbms::MariaDB: commands = {"drop database test", "create database test", "use test"}; break;
        case Dbms::SQLite:
            const std::string drops = Query(
                "select 'drop ' || type || ' \"' || replace(name, '\"', '\"\"') || '\"' from sqlite_master "
                "where type in ('table', 'view') and name not like 'sqlite%'");
            // With foreign keys enforced, dropping a table that others refer to could fail, and
            // the list comes in no order that respects them.
            commands = {"pragma foreign_keys = off"};
            for (const std::string_view drop : StrSplit(drops, ";")) commands.emplace_back(drop);
            commands.emplace_back("pragma foreign_keys = on");
            // The counters of AUTOINCREMENT tables stay in a table that cannot be dropped: a database that had one
            // is emptied of it too, as a new file is, so that later tests see what the server makes alone.
            if (Query("select count(*) from sqlite_master where name = 'sqlite_sequence'") == "1") {
                // SQLite accepts the delete from sqlite_master only while writable_schema is on,
                // and the vacuum then rebuilds the file from what the schema still lists.
                for (const char* command :
                     {"pragma writable_schema = 1", "delete from sqlite_master where name = 'sqlite_sequence'",
                      "pragma writable_schema = 0", "vacuum"})
                    commands.emplace_back(command);
            }
    }
    // A command that fails is reported with its message, and the ones after it still run.
    for (const std::string& command : commands) EXPECT_TRUE(Execute(command)) << connection.error.text;
}

bool TestDatabase::Execute(std::string_view sql) {
    return static_cast<bool>(OdbExecDirect(connection, sql));
}

std::string TestDatabase::Query(std::string_view sql) {
    const OdbStatement statement = OdbExecDirect(connection, sql);
    const std::optional<OdbResultSet> results = statement ? OdbOpenResultSet(connection, statement) : std::nullopt;
    // A result set that was not read to its end counts as an error, so a test cannot mistake part
    // of the rows for all of them.
    if (!results || !results->complete) return "ERROR: " + connection.error.text;

    std::string text;
    for (const std::vector<std::string>& row : results->rows) {
        for (const std::string& cell : row) text += cell + ',';
        // The comma after the row's last cell becomes the row's end: rows (a, b) and (c) build
        // "a,b;c;", and the return cuts the last ";".
        text.back() = ';';
    }
    // Without rows the size is 0 and the subtraction wraps to the largest size_t, which substr
    // takes as "to the end", so the result is empty.
    return text.substr(0, text.size() - 1);
}

#ifndef _WIN32
std::string TestDatabase::RunClient(std::string_view script, std::string_view options) {
    const std::string base = Environment("QV_DB_DIR") + "/Test" + DbmsName(dbms_);
    // The temporary stream is closed at the end of this statement, so the script is wholly on disk
    // before the client reads it. Binary mode leaves its line ends alone.
    std::ofstream(base + ".in", std::ios::binary) << script;
    const std::string command = StrCat(base, ".sh ", options, " <", base, ".in >", base, ".out 2>&1");
    if (std::system(command.c_str()) == 0) return {};
    return (std::ostringstream() << "The client failed: " << std::ifstream(base + ".out").rdbuf()).str();
}

std::string TestDatabase::ClientRows(std::string_view query) {
    // sqlite3 prints rows so by itself, and would take options after the database as statements.
    const std::string failure = RunClient(query, dbms_ == Dbms::PostgreSQL ? "-A -t" : "");
    if (!failure.empty()) return failure;
    const std::string base = Environment("QV_DB_DIR") + "/Test" + DbmsName(dbms_);
    std::string rows = (std::ostringstream() << std::ifstream(base + ".out").rdbuf()).str();
    while (rows.ends_with('\n')) rows.pop_back();
    return rows;
}

std::string TestDatabase::Dump() {
    const std::string base = Environment("QV_DB_DIR") + "/Test" + DbmsName(dbms_);
    // Errors go to a file of their own, so that a warning of the tool does not end up inside the
    // script that the test compares.
    const std::string command = StrCat(base, ".dump.sh >", base, ".dump 2>", base, ".dump.err");
    const bool dumped = std::system(command.c_str()) == 0;
    EXPECT_TRUE(dumped) << "The dump failed: " << std::ifstream(base + ".dump.err").rdbuf();
    if (!dumped) return {};
    return (std::ostringstream() << std::ifstream(base + ".dump").rdbuf()).str();
}
#endif

ScxChoice ScriptedScxPrompter::AskAbortIgnore(const Text&) {
    // Counted before the choices are looked at, so a question answered by the default Abort counts
    // too.
    ++questions;
    if (choices.empty()) return ScxChoice::Abort;
    const ScxChoice choice = choices.front();
    choices.pop_front();
    return choice;
}

}  // namespace qv
