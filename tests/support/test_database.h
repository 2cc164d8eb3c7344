// The real databases that scripts/test starts, and a prompter for scripts that run on them.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dbaccess/script_run.h"

namespace qv {

enum class Dbms { SQLite, PostgreSQL, MariaDB };
inline constexpr Dbms kEveryDbms[] = {Dbms::SQLite, Dbms::PostgreSQL, Dbms::MariaDB};

std::string DbmsName(Dbms dbms);
OdbLogin TestLogin(Dbms dbms);

// A connection to a database that has just been emptied.
class TestDatabase {
public:
    explicit TestDatabase(Dbms dbms);

    [[nodiscard]] bool Execute(std::string_view sql);
    // The rows joined by ";" and their cells by ","; or "ERROR: " and the driver's message.
    std::string Query(std::string_view sql);
#ifndef _WIN32
    // Runs a script through the database's own command-line client. Empty on success, else what the client printed.
    std::string RunClient(std::string_view script, std::string_view options = {});
    // What the client prints for a query: a line for each row, its cells joined by "|", a null as nothing.
    std::string ClientRows(std::string_view query);
    // The creation script of the database as the server's own dump tool writes it; empty, and a failure, when it fails.
    std::string Dump();
#endif

    OdbConnection connection;

private:
    void DropEverything();

    Dbms dbms_;
};

class ScriptedScxPrompter : public ScxPrompter {
public:
    ScxChoice AskAbortIgnore(const Text& question) override;
    void ShowQueryResults(const OdbResultSet& shown) override { results.push_back(shown); }

    std::deque<ScxChoice> choices;  // Abort, when there is none left.
    int questions = 0;
    std::vector<OdbResultSet> results;
};

}  // namespace qv
