#include "engine/core/table.h"

#include <ranges>

#include "engine/core/bounded_text.h"

namespace qv {
namespace {

using enum TblColumnType;

bool InRange(const auto& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

TblCell EmptyCell(TblColumnType type) {
    switch (type) {
        case Text:
        case TextBlock: return std::string();
        case Float: return 0.0F;
        case Char:
        case Check: return kTblFalseMark;
        case Bitmap:
        case Picture:
        case Binary: return Bytes();
        default: return int64_t{0};
    }
}

// A text keeps its memory for the next value.
struct ClearCell {
    void operator()(int64_t& number) const { number = 0; }
    void operator()(float& number) const { number = 0; }
    void operator()(char& character) const { character = kTblFalseMark; }
    void operator()(auto& sequence) const { sequence.clear(); }
};

void AddCells(TblRecord& record, std::size_t count) {
    const std::vector<TblColumnDef>& columns = record.table->columns;
    record.cells.reserve(count);
    while (record.cells.size() < count) record.cells.push_back(EmptyCell(columns[record.cells.size()].type));
}

void AddMissingCells(TblRecord& record) {
    AddCells(record, record.table->columns.size());
}

// Up to the last column that is not filled later.
std::size_t CellsBeforeFiller(const TblTable& table) {
    const auto last = std::ranges::find_if(table.columns | std::views::reverse,
                                           [](const TblColumnDef& column) { return !column.filledLater; });
    return static_cast<std::size_t>(std::ranges::distance(last, table.columns.rend()));
}

// Filling a record only gives its cells the values that they stood for from the start, so a reader of a constant
// record may have it done. Only the table's owner marks a record as awaiting, and only one that it can change.
void Fill(const TblRecord& record) {
    if (!record.awaitsFiller) return;
    auto& filled = const_cast<TblRecord&>(record);
    filled.awaitsFiller = false;
    AddMissingCells(filled);
    if (record.table->filler) record.table->filler(filled);
}

void FillIfAwaited(const TblRecord& record, int column) {
    if (record.awaitsFiller && InRange(record.table->columns, column) && record.table->columns[column].filledLater)
        Fill(record);
}

template <typename Value>
const Value* CellOf(const TblRecord& record, int column) {
    FillIfAwaited(record, column);
    return InRange(record.cells, column) ? std::get_if<Value>(&record.cells[column]) : nullptr;
}

// A record made before a column was added gets that cell when it is first set.
template <typename Value>
Value* CellToSet(TblRecord& record, int column) {
    FillIfAwaited(record, column);
    if (!InRange(record.cells, column)) AddMissingCells(record);
    return InRange(record.cells, column) ? std::get_if<Value>(&record.cells[column]) : nullptr;
}

template <typename Value>
Value ValueOf(const TblRecord& record, int column) {
    const Value* cell = CellOf<Value>(record, column);
    return cell ? *cell : Value{};
}

float ToFloat(std::string_view text) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(StrToFloat(text), -kLargest, kLargest));
}

std::string WholeFieldText(const TblRecord& record, int column, TblColumnType type) {
    switch (type) {
        case Text: return std::string(TblGetText(record, column));
        case Short:
        case Int:
        case Long:
        case RowNumber: return StrFromLong(TblGetLong(record, column));
        case Float: return StrFromFloat(TblGetFloat(record, column));
        case Char:
        case Check: return std::string(TblGetChar(record, column) ? 1 : 0, TblGetChar(record, column));
        default: return {};
    }
}

}  // namespace

int32_t TblDefaultLength(TblColumnType type) {
    switch (type) {
        case Text: return 0;
        case Short: return 6;
        case Long: return 12;
        case Float: return 20;
        case Char:
        case Check: return 1;
        default: return 8;
    }
}

TblRecord::TblRecord(const TblTable& owner) : table(&owner) {
    AddMissingCells(*this);
}

TblRecord::TblRecord(const TblTable& owner, AwaitingFiller) : table(&owner), awaitsFiller(true) {
    AddCells(*this, CellsBeforeFiller(owner));
}

TblRecord::TblRecord(const TblRecord& other) : table(other.table) {
    *this = other;
}

// The filler may set more than the cells, so the other record is filled before anything is taken from it.
TblRecord& TblRecord::operator=(const TblRecord& other) {
    cells = TblGetCells(other);
    table = other.table;
    bound = other.bound;
    tag = other.tag;
    flags = other.flags;
    awaitsFiller = false;
    return *this;
}

TblTable::TblTable(std::vector<TblColumnDef> definitions) {
    for (TblColumnDef& column : definitions) TblAddColumn(*this, std::move(column));
}

int TblAddColumn(TblTable& table, TblColumnDef column) {
    column.name.resize(std::min(column.name.size(), kMaxNameLength));
    if (column.length <= 0) column.length = TblDefaultLength(column.type);
    column.x = table.columns.empty() ? 0 : table.columns.back().x + table.columns.back().width;
    table.columns.push_back(std::move(column));
    return TblColumnCount(table) - 1;
}

int TblColumnCount(const TblTable& table) {
    return static_cast<int>(table.columns.size());
}

const TblColumnDef* TblGetColumn(const TblTable& table, int column) {
    return InRange(table.columns, column) ? &table.columns[column] : nullptr;
}

int TblFindColumn(const TblTable& table, std::string_view name) {
    const auto found = std::ranges::find(table.columns, name, &TblColumnDef::name);
    return found == table.columns.end() ? -1 : static_cast<int>(found - table.columns.begin());
}

std::unique_ptr<TblRecord> TblNewRecord(const TblTable& table) {
    return std::make_unique<TblRecord>(table);
}

void TblClearRecord(TblRecord& record) {
    TblClearRecordCells(record, {});
    for (TblCell& cell : record.cells) std::visit(ClearCell(), cell);
}

void TblClearRecordCells(TblRecord& record, std::span<const int> columns) {
    record.bound = nullptr;
    record.tag = 0;
    record.flags = {};
    record.awaitsFiller = false;
    AddMissingCells(record);
    for (const int column : columns) TblClearCell(record, column);
}

void TblClearCell(TblRecord& record, int column) {
    if (InRange(record.cells, column)) std::visit(ClearCell(), record.cells[column]);
}

TblRecord& TblAppendRecord(TblTable& table) {
    return TblAppendRecord(table, TblNewRecord(table));
}

TblRecord& TblAppendRecordAwaitingFiller(TblTable& table) {
    return TblAppendRecord(table, std::make_unique<TblRecord>(table, TblRecord::AwaitingFiller()));
}

TblRecord& TblAppendRecord(TblTable& table, std::unique_ptr<TblRecord> record) {
    return *table.records.emplace_back(std::move(record));
}

TblRecord& TblInsertRecord(TblTable& table, int index, std::unique_ptr<TblRecord> record) {
    if (!InRange(table.records, index)) return TblAppendRecord(table, std::move(record));
    return **table.records.insert(table.records.begin() + index, std::move(record));
}

bool TblRemoveRecord(TblTable& table, int index) {
    if (!InRange(table.records, index)) return false;
    table.removed.push_back(std::move(table.records[index]));
    table.records.erase(table.records.begin() + index);
    return true;
}

bool TblSwapRecords(TblTable& table, int a, int b) {
    if (a == b || !InRange(table.records, a) || !InRange(table.records, b)) return false;
    std::swap(table.records[a], table.records[b]);
    return true;
}

bool TblMoveRecord(TblTable& table, int from, int to) {
    if (!InRange(table.records, from)) return false;
    std::unique_ptr<TblRecord> record = std::move(table.records[from]);
    table.records.erase(table.records.begin() + from);
    TblInsertRecord(table, to, std::move(record));
    return true;
}

int TblRecordCount(const TblTable& table) {
    return static_cast<int>(table.records.size());
}

int TblRemovedCount(const TblTable& table) {
    return static_cast<int>(table.removed.size());
}

TblRecord* TblGetRecord(const TblTable& table, int index) {
    return InRange(table.records, index) ? table.records[index].get() : nullptr;
}

TblRecord* TblGetRemovedRecord(const TblTable& table, int index) {
    return InRange(table.removed, index) ? table.removed[index].get() : nullptr;
}

void TblFreeRemovedRecords(TblTable& table) {
    table.removed.clear();
}

void TblFreeAllRecords(TblTable& table) {
    table.records.clear();
    table.removed.clear();
    table.scratch.reset();
}

void TblRenumber(TblTable& table, int from) {
    const auto numbers = std::ranges::find(table.columns, RowNumber, &TblColumnDef::type);
    if (numbers == table.columns.end()) return;
    const int column = static_cast<int>(numbers - table.columns.begin());
    for (int index = std::max(from, 0); index < TblRecordCount(table); ++index) {
        TblRecord& record = *table.records[index];
        if (TblGetInt(record, column) == index + 1) continue;
        TblSetInt(record, column, index + 1);
        if (numbers->control != 0) record.flags.Set(TblRowFlag::Modified);
    }
}

int TblSort(TblTable& table) {
    if (!InRange(table.columns, table.sortColumn)) return -1;
    std::vector<int> order(table.records.size());
    std::iota(order.begin(), order.end(), 0);
    const int column = table.sortColumn;
    if (table.columns[column].type == Text) {
        // A text is kept cut to its column's length, so it is already the field as the list shows it.
        StrSortByText(order, [&](int index) { return TblGetText(*table.records[index], column); });
    } else {
        StrSortByText(order, [&](int index) { return TblGetTextAt(table, index, column); });
    }

    int firstChanged = -1;
    const int current = table.current;
    TblRecordList unsorted = std::exchange(table.records, {});
    for (const int from : order) {
        if (from == current) table.current = TblRecordCount(table);
        if (from != TblRecordCount(table) && firstChanged < 0) firstChanged = TblRecordCount(table);
        table.records.push_back(std::move(unsorted[from]));
    }
    if (firstChanged >= 0) TblRenumber(table, firstChanged);
    return firstChanged;
}

int64_t TblGetLongFilled(const TblRecord& record, int column) {
    return ValueOf<int64_t>(record, column);
}

float TblGetFloat(const TblRecord& record, int column) {
    return ValueOf<float>(record, column);
}

char TblGetChar(const TblRecord& record, int column) {
    return ValueOf<char>(record, column);
}

bool TblGetCheck(const TblRecord& record, int column) {
    return TblGetChar(record, column) == kTblTrueMark;
}

std::string_view TblGetTextFilled(const TblRecord& record, int column) {
    const auto* text = CellOf<std::string>(record, column);
    return text ? std::string_view(*text) : std::string_view("");
}

const std::vector<TblCell>& TblGetCells(const TblRecord& record) {
    Fill(record);
    return record.cells;
}

ByteSpan TblGetBytes(const TblRecord& record, int column) {
    const auto* bytes = CellOf<Bytes>(record, column);
    return bytes ? ByteSpan(*bytes) : ByteSpan();
}

void TblSetInt(TblRecord& record, int column, int32_t value) {
    TblSetLong(record, column, value);
}

void TblSetLong(TblRecord& record, int column, int64_t value) {
    auto* cell = CellToSet<int64_t>(record, column);
    if (!cell) return;
    *cell = TblWholeNumber(record.table->columns[column].type, value);
}

void TblSetFloat(TblRecord& record, int column, float value) {
    if (auto* cell = CellToSet<float>(record, column)) *cell = value;
}

void TblSetChar(TblRecord& record, int column, char value) {
    if (auto* cell = CellToSet<char>(record, column)) *cell = value;
}

void TblSetCheck(TblRecord& record, int column, bool value) {
    TblSetChar(record, column, value ? kTblTrueMark : kTblFalseMark);
}

void TblSetText(TblRecord& record, int column, std::string_view text) {
    auto* cell = CellToSet<std::string>(record, column);
    if (!cell) return;
    const TblColumnDef& definition = record.table->columns[column];
    cell->assign(definition.type == Text ? text.substr(0, definition.length) : text);
}

void TblSetBytes(TblRecord& record, int column, Bytes bytes) {
    if (auto* cell = CellToSet<Bytes>(record, column)) *cell = std::move(bytes);
}

std::string TblGetFieldText(const TblRecord& record, int column) {
    const TblColumnDef* definition = TblGetColumn(*record.table, column);
    return definition ? WholeFieldText(record, column, definition->type).substr(0, definition->length) : "";
}

bool TblSetFieldText(TblRecord& record, int column, std::string_view text) {
    const TblColumnDef* definition = TblGetColumn(*record.table, column);
    if (!definition) return false;
    switch (definition->type) {
        case Text: TblSetText(record, column, text); break;
        case Short:
        case Int:
        case Long:
        case RowNumber: TblSetLong(record, column, StrToLong(text)); break;
        case Float: TblSetFloat(record, column, ToFloat(text)); break;
        case Char: TblSetChar(record, column, text.empty() ? '\0' : text.front()); break;
        case Check: TblSetCheck(record, column, text.starts_with(kTblTrueMark)); break;
        default: break;
    }
    return true;
}

std::string TblGetTextAt(const TblTable& table, int index, int column) {
    const TblRecord* record = TblGetRecord(table, index);
    return record ? TblGetFieldText(*record, column) : "";
}

bool TblSetTextAt(TblTable& table, int index, int column, std::string_view text) {
    TblRecord* record = TblGetRecord(table, index);
    return record && TblSetFieldText(*record, column, text);
}

}  // namespace qv
