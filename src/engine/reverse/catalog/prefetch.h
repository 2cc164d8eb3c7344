// The catalog calls that ODBC answers one table at a time (primary keys, indexes, foreign keys), made ahead of the run
// on a few sessions of the same login, one thread each, while the run builds the model. A psqlODBC call costs a few
// milliseconds of the server's time, so 5,000 tables cost a minute one after another. Only rows cross between the
// threads: the model, the log and every question stay with the run, which takes the rows in table order and makes
// the call itself wherever they could not be fetched ahead, so that its errors are asked about as before.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/dbaccess/statement.h"

namespace qv {

class RevOdbcRun;
struct RevReader;
struct RevTableEntry;

// One fetched row, as texts; a null is missing. Columns count from 1.
struct RevRow {
    std::vector<std::optional<std::string>> cells;

    std::string_view Text(int column) const;  // Empty for a null and beyond the row.
    bool IsNull(int column) const;
    int16_t Short(int column) const;  // 0 for a null.
};

// The rows of one call, as far as they could be fetched.
struct RevRows {
    int width = 0;  // The columns fetched: those asked for, or fewer when the result has fewer.
    std::vector<RevRow> rows;
    bool complete = true;  // False when the reader ended early; its error has been reported.
};

// Every row of the statement with the run's error handling (RevEachRow), up to `width` columns. Each cell is cut to 128
// characters, but for the last with `wholeLast`, which is read whole however long it is.
RevRows RevFetchRows(RevOdbcRun& run, const OdbStatement& statement, const RevReader& reader, int width,
                     bool wholeLast = false);

// Sessions beside the run's own for the calls made ahead: a few, which a server gives without trouble. The setting
// takes from none, for a driver that is not safe on several connections at once, to the most that are of use.
inline constexpr int kRevFetchSessions = 4;
inline constexpr int kRevMostFetchSessions = 16;
inline constexpr std::string_view kRevFetchSessionsKey = "RevFetchSessions";
int RevFetchSessionsSetting();

// Starts a thread for the body; nothing when the system gives no more threads, or the memory to start one.
using RevThreadStarter = std::function<std::optional<std::thread>(std::function<void()>)>;
std::optional<std::thread> RevStartThread(std::function<void()> body);

enum class RevCatalogCall { PrimaryKeys, Statistics, ForeignKeys };

// One call made ahead on a session: every row, or none at the first failure, which the run then meets itself.
using RevFetchCall = std::function<std::optional<RevRows>(OdbConnection&, const OdbTableFilter&, RevCatalogCall)>;
std::optional<RevRows> RevFetchAhead(OdbConnection& session, const OdbTableFilter& table, RevCatalogCall call);
inline constexpr std::size_t kRevCatalogCalls = 3;
// The columns that the readers take of each: up to the key's name, the index column's order, the key's name.
int RevWidthOf(RevCatalogCall call);
OdbStatement RevMakeCatalogCall(OdbConnection& session, const OdbTableFilter& table, RevCatalogCall call);

class RevCatalogPrefetch {
public:
    // Opens up to `sessions` sessions of the run's login and starts the calls asked for, for each selected table in
    // order. A session that cannot be opened, or whose thread cannot be started, is done without; with none, the run
    // makes every call on its own session. A thread that fails in its calls (out of memory) stops there: the log says
    // why, and the run makes that table's calls itself and the others' on the threads that remain.
    RevCatalogPrefetch(RevOdbcRun& run, std::vector<RevCatalogCall> calls, int sessions,
                       const RevThreadStarter& start = RevStartThread, RevFetchCall fetch = RevFetchAhead);
    // Stops the threads after their present call and ends their sessions.
    ~RevCatalogPrefetch();
    RevCatalogPrefetch(const RevCatalogPrefetch&) = delete;
    RevCatalogPrefetch& operator=(const RevCatalogPrefetch&) = delete;

    int Sessions() const { return static_cast<int>(sessions_.size()); }
    // The rows of that call for the entry, waited for while the progress is shown and Cancel is taken; none when they
    // were not fetched ahead (the call failed there, or was not asked for) and when the run stopped meanwhile.
    std::optional<RevRows> Take(RevOdbcRun& run, const RevTableEntry& entry, RevCatalogCall call);
    // Waits until every table's calls are made, for a caller that times the building alone.
    void WaitForAll();

private:
    struct Slot {
        bool done = false;
        std::optional<RevRows> rows[kRevCatalogCalls];
    };

    void Fetch(OdbConnection& connection, std::size_t& index);
    void Run(OdbConnection& connection);
    void TellFailures(RevOdbcRun& run);

    std::vector<RevCatalogCall> calls_;
    RevFetchCall fetch_;
    std::vector<OdbTableFilter> tables_;
    std::unordered_map<const RevTableEntry*, std::size_t> indexOf_;
    std::vector<OdbConnection> sessions_;
    std::vector<Slot> slots_;
    std::mutex mutex_;
    std::condition_variable fetched_;
    std::atomic<std::size_t> next_ = 0;
    std::atomic<bool> stopping_ = false;
    std::vector<std::thread> threads_;
    // Under the mutex: the threads still making calls, and why those that stopped early did.
    std::size_t running_ = 0;
    std::vector<std::string> failures_;
    std::size_t untold_ = 0;  // Failures whose texts could not be kept.
};

// The calls that the run's readers will make per table through the standard catalog functions.
std::vector<RevCatalogCall> RevCallsToFetchAhead(const RevOdbcRun& run);

}  // namespace qv
