#include "engine/reverse/catalog/prefetch.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <system_error>

#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/reverse/catalog/encodings.h"
#include "engine/reverse/catalog/odbc_run.h"
#include "engine/reverse/catalog/odbc_texts.h"

namespace qv {
namespace {

constexpr std::size_t kCellCapacity = 128;
// Between two looks at the progress and Cancel while a table's rows are awaited.
constexpr std::chrono::milliseconds kWaitStep{50};

// Bound texts for the first columns of a result.
class RowBuffer {
public:
    RowBuffer(const OdbStatement& statement, int width)
        : texts_(static_cast<std::size_t>(std::clamp(OdbNumResultCols(statement), 0, width)), OdbText(kCellCapacity)) {
        bindings_.reserve(texts_.size());
        for (std::size_t index = 0; index < texts_.size(); ++index) {
            bindings_.emplace_back(static_cast<int>(index + 1), texts_[index]);
        }
    }

    // On the run's thread, with its error handling; elsewhere without a word.
    [[nodiscard]] bool Bind(RevOdbcRun& run, const OdbStatement& statement, const RevReader& reader) const {
        return RevBindColumns(run, statement, reader, bindings_);
    }
    [[nodiscard]] bool Bind(const OdbStatement& statement) const {
        return std::ranges::all_of(bindings_, [&](const RevBinding& binding) { return binding.Bind(statement); });
    }

    int Width() const { return static_cast<int>(texts_.size()); }
    RevRow Row() const {
        RevRow row;
        row.cells.reserve(texts_.size());
        for (const OdbText& text : texts_) {
            row.cells.push_back(text.IsNull() ? std::nullopt : std::optional<std::string>(text.View()));
        }
        return row;
    }

private:
    std::vector<OdbText> texts_;
    std::vector<RevBinding> bindings_;
};

// Why a thread stopped early, with the driver's message where its session holds one. Memory may be short here: a text
// that cannot be made is left empty rather than thrown out of the thread.
std::string FailureOf(const std::exception_ptr& failure, const OdbConnection& session) noexcept {
    try {
        std::string message = "unknown error";
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            message = error.what();
        } catch (...) {
        }
        if (!session.error.text.empty()) message = StrCat(message, ": ", session.error.text);
        return message;
    } catch (...) {
        return {};
    }
}

std::optional<RevRows> FetchAll(OdbConnection& session, const OdbTableFilter& table, RevCatalogCall call) {
    const OdbStatement statement = RevMakeCatalogCall(session, table, call);
    if (!statement) return std::nullopt;
    const RowBuffer buffer(statement, RevWidthOf(call));
    if (!buffer.Bind(statement)) return std::nullopt;
    RevRows rows{.width = buffer.Width()};
    for (;;) {
        switch (OdbFetch(statement)) {
            case OdbFetched::Row: rows.rows.push_back(buffer.Row()); break;
            case OdbFetched::End: return rows;
            case OdbFetched::Failed: return std::nullopt;
        }
    }
}

}  // namespace

OdbStatement RevMakeCatalogCall(OdbConnection& session, const OdbTableFilter& table, RevCatalogCall call) {
    switch (call) {
        case RevCatalogCall::PrimaryKeys: return OdbPrimaryKeys(session, table);
        case RevCatalogCall::Statistics: return OdbStatistics(session, table);
        case RevCatalogCall::ForeignKeys: break;
    }
    return OdbForeignKeys(session, table);
}

std::optional<RevRows> RevFetchAhead(OdbConnection& session, const OdbTableFilter& table, RevCatalogCall call) {
    std::optional<RevRows> rows = FetchAll(session, table, call);
    if (rows && rows->rows.empty()) {
        if (std::optional<OdbTableFilter> again = RevAskAgainInUtf8(session, table)) {
            return FetchAll(session, *again, call);
        }
    }
    return rows;
}

int RevWidthOf(RevCatalogCall call) {
    switch (call) {
        case RevCatalogCall::PrimaryKeys: return 6;
        case RevCatalogCall::Statistics: return 10;
        case RevCatalogCall::ForeignKeys: break;
    }
    // Up to whether the key's check may wait for the commit.
    return 14;
}

std::string_view RevRow::Text(int column) const {
    const auto index = static_cast<std::size_t>(column - 1);
    return index < cells.size() && cells[index] ? std::string_view(*cells[index]) : std::string_view();
}

bool RevRow::IsNull(int column) const {
    const auto index = static_cast<std::size_t>(column - 1);
    return index >= cells.size() || !cells[index];
}

int16_t RevRow::Short(int column) const {
    return static_cast<int16_t>(StrToInt(Text(column)));
}

RevRows RevFetchRows(RevOdbcRun& run, const OdbStatement& statement, const RevReader& reader, int width,
                     bool wholeLast) {
    // A column read whole is read after the bound ones, which it must follow.
    const int columns = std::clamp(OdbNumResultCols(statement), 0, width);
    const RowBuffer buffer(statement, wholeLast ? std::max(columns - 1, 0) : width);
    RevRows rows{.width = wholeLast ? columns : buffer.Width()};
    if (!buffer.Bind(run, statement, reader)) return {.width = rows.width, .complete = false};
    bool cut = false;
    rows.complete = RevEachRow(run, statement, reader,
                               [&] {
                                   RevRow row = buffer.Row();
                                   if (rows.width > buffer.Width()) {
                                       std::optional<std::string> whole =
                                           OdbGetLongText(run.connection, statement, rows.width);
                                       if (!whole) {
                                           std::ignore = RevReportSqlError(run, reader.fetch);
                                           cut = true;
                                           return false;
                                       }
                                       row.cells.emplace_back(std::move(*whole));
                                   }
                                   rows.rows.push_back(std::move(row));
                                   return true;
                               }) &&
                    !cut;
    return rows;
}

std::vector<RevCatalogCall> RevCallsToFetchAhead(const RevOdbcRun& run) {
    // Oracle's keys and indexes come from its own dictionary, on the run's session.
    if (run.family == RevFamily::Oracle) return {};
    std::vector<RevCatalogCall> calls;
    if (run.options.primaryKeys) calls.push_back(RevCatalogCall::PrimaryKeys);
    if (run.options.indexes) calls.push_back(RevCatalogCall::Statistics);
    if (run.options.foreignKeys) calls.push_back(RevCatalogCall::ForeignKeys);
    return calls;
}

int RevFetchSessionsSetting() {
    return std::clamp(IniReadAppInt(kRevFetchSessionsKey, kRevFetchSessions), 0, kRevMostFetchSessions);
}

std::optional<std::thread> RevStartThread(std::function<void()> body) {
    // A thread that the system will not give is no fault; what else a start throws (memory) the caller reports.
    try {
        return std::thread(std::move(body));
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

RevCatalogPrefetch::RevCatalogPrefetch(RevOdbcRun& run, std::vector<RevCatalogCall> calls, int sessions,
                                       const RevThreadStarter& start, RevFetchCall fetch)
    : calls_(std::move(calls)), fetch_(std::move(fetch)) {
    if (calls_.empty() || run.selected.empty()) return;
    for (const RevTableEntry* entry : run.selected) {
        indexOf_.try_emplace(entry, tables_.size());
        tables_.push_back({.qualifier = entry->qualifier, .owner = entry->owner, .table = entry->name});
    }
    slots_.resize(tables_.size());
    // Never more sessions than tables, and all of them opened here, for the pool of sessions is not the threads'.
    const std::size_t wanted = std::min<std::size_t>(static_cast<std::size_t>(std::max(sessions, 0)), tables_.size());
    sessions_.reserve(wanted);
    for (std::size_t count = 0; count < wanted; ++count) {
        OdbConnection session;
        if (!OdbConnectApart(session, run.connection.login)) break;
        sessions_.push_back(std::move(session));
    }
    threads_.reserve(sessions_.size());
    for (OdbConnection& session : sessions_) {
        {
            const std::lock_guard lock(mutex_);
            ++running_;
        }
        std::optional<std::thread> thread;
        try {
            thread = start([this, &session] { Run(session); });
        } catch (...) {
            VarSet("MESSAGE", FailureOf(std::current_exception(), session));
            RevLog(run.run, text::kRevOdbcFetchThreadNotStarted);
        }
        if (!thread) {
            const std::lock_guard lock(mutex_);
            --running_;
            break;
        }
        threads_.push_back(std::move(*thread));
    }
    // The sessions of the threads that did not start go; those before them stay where their threads know them.
    while (sessions_.size() > threads_.size()) {
        OdbDisconnect(sessions_.back());
        sessions_.pop_back();
    }
}

RevCatalogPrefetch::~RevCatalogPrefetch() {
    stopping_ = true;
    for (std::thread& thread : threads_) thread.join();
    for (OdbConnection& session : sessions_) OdbDisconnect(session);
}

void RevCatalogPrefetch::Fetch(OdbConnection& connection, std::size_t& index) {
    while (!stopping_) {
        index = next_++;
        if (index >= tables_.size()) return;
        Slot slot{.done = true};
        for (const RevCatalogCall call : calls_) {
            slot.rows[static_cast<std::size_t>(call)] = fetch_(connection, tables_[index], call);
        }
        {
            const std::lock_guard lock(mutex_);
            slots_[index] = std::move(slot);
        }
        fetched_.notify_all();
    }
}

// The body of a thread. Nothing that its calls throw may leave it: the table that it was at is marked as not fetched,
// for the run to read itself, and the thread ends.
void RevCatalogPrefetch::Run(OdbConnection& connection) {
    std::exception_ptr failure;
    std::size_t at = tables_.size();
    try {
        Fetch(connection, at);
    } catch (...) {
        failure = std::current_exception();
    }
    std::string why = failure ? FailureOf(failure, connection) : std::string();
    {
        const std::lock_guard lock(mutex_);
        --running_;
        if (failure) {
            if (at < slots_.size()) slots_[at] = Slot{.done = true};
            try {
                failures_.push_back(std::move(why));
            } catch (...) {
                ++untold_;
            }
        }
    }
    fetched_.notify_all();
}

void RevCatalogPrefetch::TellFailures(RevOdbcRun& run) {
    std::vector<std::string> failures;
    {
        const std::lock_guard lock(mutex_);
        failures.swap(failures_);
        if (untold_ > 0) failures.resize(failures.size() + std::exchange(untold_, 0));
    }
    for (const std::string& failure : failures) {
        VarSet("MESSAGE", failure.empty() ? std::string_view("out of memory") : std::string_view(failure));
        RevLog(run.run, text::kRevOdbcFetchThreadStopped);
    }
}

std::optional<RevRows> RevCatalogPrefetch::Take(RevOdbcRun& run, const RevTableEntry& entry, RevCatalogCall call) {
    const auto found = indexOf_.find(&entry);
    if (threads_.empty() || found == indexOf_.end() || std::ranges::find(calls_, call) == calls_.end()) {
        return std::nullopt;
    }
    Slot& slot = slots_[found->second];
    std::unique_lock lock(mutex_);
    // Once every thread has ended, a table that none fetched is the run's to read.
    const auto ready = [&] { return slot.done || running_ == 0; };
    while (!ready()) {
        if (fetched_.wait_for(lock, kWaitStep, ready)) break;
        lock.unlock();
        RevProgressStep(run);
        if (RevIsStopped(run)) return std::nullopt;
        lock.lock();
    }
    std::optional<RevRows> rows = std::exchange(slot.rows[static_cast<std::size_t>(call)], std::nullopt);
    lock.unlock();
    TellFailures(run);
    return rows;
}

void RevCatalogPrefetch::WaitForAll() {
    std::unique_lock lock(mutex_);
    fetched_.wait(lock, [&] { return running_ == 0 || std::ranges::all_of(slots_, &Slot::done); });
}

}  // namespace qv
