// What the encodings between a server, its driver and the program's code page cost a reverse engineering, and how the
// run gets around it: names asked for again in UTF-8, the columns of each table asked for alone where the driver
// cannot send those of the whole owner, texts that a query sends as the digits of their UTF-8 bytes, and the lines
// that say at each table what was changed or could not be read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/reverse/catalog/odbc_run.h"
#include "engine/reverse/catalog/prefetch.h"

namespace qv {

// MariaDB's driver finds a table in the per-table calls by the bytes of its names (database and table) as the server
// keeps them, in UTF-8, whatever the session's character set: in latin1, a name beyond ASCII finds no row. The table
// to ask for again, by its names in UTF-8, where a call found no row for that reason; none where asking again would
// find nothing more.
std::optional<OdbTableFilter> RevAskAgainInUtf8(const OdbConnection& session, const OdbTableFilter& table);
// Whether these calls can find no row for the table, whose names go beyond ASCII in a character set that the program
// cannot turn into UTF-8.
bool RevKeysOutOfReach(const OdbConnection& session, const OdbTableFilter& table);

// A text that a query sends as the hexadecimal digits of its UTF-8 bytes, in the program's code page; and the letters
// of it that the code page cannot hold.
std::string RevFromUtf8Digits(std::string_view digits);
std::string RevLettersOfUtf8Digits(std::string_view digits);

// The letters of a name or text from the catalog that the program's code page cannot hold, where the driver sends
// UTF-8 (RevModelText then gives each as a question mark); empty otherwise.
std::string RevLettersBeyondCodePage(const RevOdbcRun& run, std::string_view text);

// The default that the driver gives a column, as RevTakeCatalogDefault takes it; but one whose letters the program's
// code page cannot hold is left out and said, for its question marks would go into the rows.
void RevTakeDriverDefault(RevOdbcRun& run, PdmColumn& column, const RevTableEntry& entry, std::string_view text);

// Each selected table of the owner by itself, after the call for the whole owner failed. Where PostgreSQL's driver
// cannot send one table's columns, they come from the server's own catalog, and so do that table's keys, indexes and
// references (RevServerCatalogRows). False when a table's columns could not be read; the log says so at that table.
[[nodiscard]] bool RevReadEachTablesColumns(RevOdbcRun& run, const OdbTableFilter& owner);
// PostgreSQL's driver cannot list the tables where one name goes beyond the session's encoding: the list from the
// server's own catalog, with the names that the program's code page changed in the model and such a table's parts
// read from that catalog too (RevServerCatalogRows).
[[nodiscard]] bool RevLoadServerTableList(RevOdbcRun& run, bool ctrlDown);
// The rows of a per-table call for a table whose columns came from the server's own catalog, as the driver gives them,
// in the program's code page; none when the query failed, which has been reported.
std::optional<RevRows> RevServerCatalogRows(RevOdbcRun& run, const RevTableEntry& entry, RevCatalogCall call);

// At the table's heading: its name and its columns' where the program's code page changed them, and the parts of it
// that the driver cannot find in the session's character set.
void RevSayNameChanged(RevOdbcRun& run, const RevTableEntry& entry);
void RevSayKeysOutOfReach(RevOdbcRun& run, const RevTableEntry& entry);

}  // namespace qv
