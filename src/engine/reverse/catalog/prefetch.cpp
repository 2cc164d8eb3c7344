#include "engine/reverse/catalog/prefetch.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/reverse/catalog/odbc_run.h"

namespace qv {
namespace {

constexpr std::size_t kCellCapacity = 128;
// Between two looks at the progress and Cancel while a table's rows are awaited.
constexpr std::chrono::milliseconds kWaitStep{50};

OdbStatement MakeCall(OdbConnection& connection, const OdbTableFilter& table, RevCatalogCall call) {
    switch (call) {
        case RevCatalogCall::PrimaryKeys: return OdbPrimaryKeys(connection, table);
        case RevCatalogCall::Statistics: return OdbStatistics(connection, table);
        case RevCatalogCall::ForeignKeys: break;
    }
    return OdbForeignKeys(connection, table);
}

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

// On a thread of its own: every row, or nothing at the first failure, which the run then meets itself.
std::optional<RevRows> FetchAhead(OdbConnection& connection, const OdbTableFilter& table, RevCatalogCall call) {
    const OdbStatement statement = MakeCall(connection, table, call);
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

int RevWidthOf(RevCatalogCall call) {
    switch (call) {
        case RevCatalogCall::PrimaryKeys: return 4;
        case RevCatalogCall::Statistics: return 10;
        case RevCatalogCall::ForeignKeys: break;
    }
    return 12;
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

RevRows RevFetchRows(RevOdbcRun& run, const OdbStatement& statement, const RevReader& reader, int width) {
    const RowBuffer buffer(statement, width);
    RevRows rows{.width = buffer.Width()};
    if (!buffer.Bind(run, statement, reader)) return {.width = rows.width, .complete = false};
    rows.complete = RevEachRow(run, statement, reader, [&] {
        rows.rows.push_back(buffer.Row());
        return true;
    });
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
    // The one place where the standard library reports by throwing: a thread that the system will not give.
    try {
        return std::thread(std::move(body));
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

RevCatalogPrefetch::RevCatalogPrefetch(RevOdbcRun& run, std::vector<RevCatalogCall> calls, int sessions,
                                       const RevThreadStarter& start)
    : calls_(std::move(calls)) {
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
        std::optional<std::thread> thread = start([this, &session] { Fetch(session); });
        if (!thread) break;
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

void RevCatalogPrefetch::Fetch(OdbConnection& connection) {
    while (!stopping_) {
        const std::size_t index = next_++;
        if (index >= tables_.size()) return;
        Slot slot{.done = true};
        for (const RevCatalogCall call : calls_) {
            slot.rows[static_cast<std::size_t>(call)] = FetchAhead(connection, tables_[index], call);
        }
        {
            const std::lock_guard lock(mutex_);
            slots_[index] = std::move(slot);
        }
        fetched_.notify_all();
    }
}

std::optional<RevRows> RevCatalogPrefetch::Take(RevOdbcRun& run, const RevTableEntry& entry, RevCatalogCall call) {
    const auto found = indexOf_.find(&entry);
    if (threads_.empty() || found == indexOf_.end() || std::ranges::find(calls_, call) == calls_.end()) {
        return std::nullopt;
    }
    Slot& slot = slots_[found->second];
    std::unique_lock lock(mutex_);
    while (!slot.done) {
        if (fetched_.wait_for(lock, kWaitStep, [&] { return slot.done; })) break;
        lock.unlock();
        RevProgressStep(run);
        if (RevIsStopped(run)) return std::nullopt;
        lock.lock();
    }
    return std::exchange(slot.rows[static_cast<std::size_t>(call)], std::nullopt);
}

void RevCatalogPrefetch::WaitForAll() {
    std::unique_lock lock(mutex_);
    fetched_.wait(lock, [&] { return threads_.empty() || std::ranges::all_of(slots_, &Slot::done); });
}

}  // namespace qv
