#include "engine/dbaccess/source_dbms.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// By the names that drivers and servers give themselves: a model's scripts go to a source of its own DBMS only, and a
// definition that names no server this knows takes any source.
TEST(SourceDbms, ASourceServesTheDbmsThatItsDriverOrServerNames) {
    const struct {
        const char* source;
        const char* dbms;
        bool serves;
    } cases[] = {
        {"SQLite", "SQLite", true},
        {"SQLite3", "SQLite", true},
        {"PostgreSQL", "SQLite", false},
        {"SQLite", "PostgreSQL", false},
        {"PostgreSQL ANSI", "PostgreSQL", true},
        {"MariaDB Unicode", "MariaDB", true},
        {"MySQL", "MariaDB", true},
        {"MariaDB", "PostgreSQL", false},
        {"Microsoft SQL Server", "Microsoft SQL Server", true},
        {"ODBC Driver 17 for SQL Server", "Microsoft SQL Server", true},
        {"SQL Server", "Sybase System 10", true},
        {"Oracle", "ORACLE Version 7", true},
        {"Firebird", "InterBase", true},
        {"PostgreSQL", "InterBase", false},
        {"SQL Anywhere", "Watcom SQL 4", true},
        {"ACCESS", "Microsoft Access 2", true},
        {"PostgreSQL", "ODBC", true},
        {"SQLite", "ANSI Level 2", true},
        {"", "SQLite", false},
    };
    for (const auto& [source, dbms, serves] : cases) {
        EXPECT_EQ(OdbSourceServesDbms(source, dbms), serves) << source << " for " << dbms;
    }
}

}  // namespace
}  // namespace qv
