// The program's record set: named, typed columns and a list of records. List dialogs edit one, and every structured
// file is written and read as a sequence of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/flags.h"
#include "engine/core/pool.h"
#include "engine/core/strings.h"

namespace qv {

enum class TblColumnType : int16_t {
    Text = 1,
    Short = 2,
    Int = 3,
    Long = 4,  // 64 bits, so that it holds a time.
    Float = 5,
    Char = 6,
    Check = 7,
    RowNumber = 8,
    TextBlock = 9,
    Bitmap = 10,   // The bytes of a .BMP file: the 14-byte file header, then the packed DIB.
    Picture = 11,  // The bytes of a placeable metafile: the 22-byte header, then the bits.
    Binary = 12,
};

struct TblColumnDef {
    std::string name;
    TblColumnType type = TblColumnType::Text;
    int32_t length = 0;  // The most characters of a text; for other types the characters shown, 0 for the usual number.
    int32_t control = 0;       // The dialog control bound to the column.
    int32_t width = 0;         // In a list, in dialog units; 0 is not drawn.
    int32_t x = 0;             // The widths of the columns before it. The table sets it.
    bool filledLater = false;  // By the table's filler (TblTable::filler).
};

// The length that a column of this type has when it is given none.
int32_t TblDefaultLength(TblColumnType type);

inline constexpr char kTblTrueMark = '*';
inline constexpr char kTblFalseMark = ' ';

// Numbers are int64_t; a character or check mark is char; a text or text block is a string; the rest are Bytes.
using TblCell = std::variant<int64_t, float, char, std::string, Bytes>;

enum class TblRowFlag : uint16_t { New = 1, Modified = 2, Snapshot = 0x10 };

class TblTable;

// A record has its table's columns, whether or not it is in the table's list. It must not outlive the table.
struct TblRecord {
    explicit TblRecord(const TblTable& owner);
    struct AwaitingFiller {};
    // Without the cells of the columns filled later after the last that is not, which come with the filler.
    TblRecord(const TblTable& owner, AwaitingFiller);
    // A copy has every cell: a record that awaits its filler is filled first, so the copy and the record never differ
    // by what was still to come.
    TblRecord(const TblRecord& other);
    TblRecord& operator=(const TblRecord& other);
    TblRecord(TblRecord&&) = default;
    TblRecord& operator=(TblRecord&&) = default;

    // The bound object, or null when there is none, it is gone, or it is not a T.
    template <typename T>
    T* Bound() const {
        return dynamic_cast<T*>(bound.Get());
    }

    const TblTable* table;
    Handle<MemPoolItem> bound;  // The object that the row stands for.
    int64_t tag = 0;            // For rows that stand for something else: the owner's index or id.
    Flags<TblRowFlag> flags;
    // Its cells of the columns filled later are still to come from the table's filler; until then the record may lack
    // those after the last column that is not filled later. Setting it makes the cells come once one is asked for.
    bool awaitsFiller = false;
    // What compares or copies a whole record takes them from TblGetCells, which fills them first.
    std::vector<TblCell> cells;
};

using TblRecordList = std::vector<std::unique_ptr<TblRecord>>;

// Its records point to it, so a table does not move.
class TblTable {
public:
    TblTable() = default;
    explicit TblTable(std::vector<TblColumnDef> definitions);
    TblTable(const TblTable&) = delete;
    TblTable& operator=(const TblTable&) = delete;

    // A column of the section being read: its type there, and the table's column that takes its values, or -1.
    struct FileColumn {
        TblColumnType type = TblColumnType::Text;
        int column = -1;
    };

    std::vector<TblColumnDef> columns;  // Grows only through TblAddColumn.
    TblRecordList records;
    TblRecordList removed;
    std::unique_ptr<TblRecord> scratch;  // The list binding's snapshot row.
    int sortColumn = -1;
    int current = -1;
    std::vector<FileColumn> fileColumns;
    // The table's columns that no column of the section gives a value, which a record read clears.
    std::vector<int> columnsNotInFile;
    // Fills a record's cells of the columns marked filledLater, when one of them is first read or set in a record that
    // awaits it. A long list so reads up front only what it sorts and finds duplicates by, and each other cell when it
    // is shown or otherwise asked for, with the value that it would have had from the start.
    std::function<void(TblRecord&)> filler;
};

// ---- Columns. An index out of range gives null, -1 or an empty value, and changes nothing.

int TblAddColumn(TblTable& table, TblColumnDef column);  // Its index.
int TblColumnCount(const TblTable& table);
const TblColumnDef* TblGetColumn(const TblTable& table, int column);
int TblFindColumn(const TblTable& table, std::string_view name);

// ---- Records

std::unique_ptr<TblRecord> TblNewRecord(const TblTable& table);
void TblClearRecord(TblRecord& record);
// As TblClearRecord, clearing only the cells of these columns, for a reader that sets every other cell.
void TblClearRecordCells(TblRecord& record, std::span<const int> columns);
void TblClearCell(TblRecord& record, int column);
TblRecord& TblAppendRecord(TblTable& table);  // A new, cleared one.
// A new one that awaits the filler, made without the cells still to come: a long list makes its rows so.
TblRecord& TblAppendRecordAwaitingFiller(TblTable& table);
TblRecord& TblAppendRecord(TblTable& table, std::unique_ptr<TblRecord> record);
TblRecord& TblInsertRecord(TblTable& table, int index, std::unique_ptr<TblRecord> record);  // Out of range: at the end.
bool TblRemoveRecord(TblTable& table, int index);  // Moves it to the removed list.
bool TblSwapRecords(TblTable& table, int a, int b);
bool TblMoveRecord(TblTable& table, int from, int to);
int TblRecordCount(const TblTable& table);
int TblRemovedCount(const TblTable& table);
TblRecord* TblGetRecord(const TblTable& table, int index);
TblRecord* TblGetRemovedRecord(const TblTable& table, int index);
void TblFreeRemovedRecords(TblTable& table);
void TblFreeAllRecords(TblTable& table);
void TblRenumber(TblTable& table, int from = 0);
// Sorts by the text of the sort column, keeping equal rows in order. The first index that changed, or -1.
int TblSort(TblTable& table);

// ---- Fields. A getter of another kind than the column's gives 0 or nothing; such a setter changes nothing.

// Opening a file reads every value of every row through these, so a cell that is there and needs no filling is
// taken in line; any other goes to the full getter.
template <typename Value>
const Value* TblCellInHand(const TblRecord& record, int column) {
    if (record.awaitsFiller || static_cast<std::size_t>(column) >= record.cells.size()) return nullptr;
    return std::get_if<Value>(&record.cells[static_cast<std::size_t>(column)]);
}
int64_t TblGetLongFilled(const TblRecord& record, int column);
std::string_view TblGetTextFilled(const TblRecord& record, int column);

inline int64_t TblGetLong(const TblRecord& record, int column) {
    const int64_t* cell = TblCellInHand<int64_t>(record, column);
    return cell ? *cell : TblGetLongFilled(record, column);
}
// Any whole-number column.
inline int32_t TblGetInt(const TblRecord& record, int column) {
    return static_cast<int32_t>(TblGetLong(record, column));
}
// A text or a text block.
inline std::string_view TblGetText(const TblRecord& record, int column) {
    const std::string* cell = TblCellInHand<std::string>(record, column);
    return cell ? std::string_view(*cell) : TblGetTextFilled(record, column);
}
float TblGetFloat(const TblRecord& record, int column);
char TblGetChar(const TblRecord& record, int column);
bool TblGetCheck(const TblRecord& record, int column);
// All of them, with those of the columns filled later. Filling is reading: it marks nothing modified.
const std::vector<TblCell>& TblGetCells(const TblRecord& record);
ByteSpan TblGetBytes(const TblRecord& record, int column);

// A whole number as a column of the type holds it: Short in 16 bits, Long in 64 and the others in 32.
constexpr int64_t TblWholeNumber(TblColumnType type, int64_t value) {
    if (type == TblColumnType::Long) return value;
    return type == TblColumnType::Short ? static_cast<int16_t>(value) : static_cast<int32_t>(value);
}

void TblSetInt(TblRecord& record, int column, int32_t value);
void TblSetLong(TblRecord& record, int column, int64_t value);
void TblSetFloat(TblRecord& record, int column, float value);
void TblSetChar(TblRecord& record, int column, char value);
void TblSetCheck(TblRecord& record, int column, bool value);
void TblSetText(TblRecord& record, int column, std::string_view text);  // A text is cut to its column's length.
void TblSetBytes(TblRecord& record, int column, Bytes bytes);

// Any field as a list shows it (cut to the column's length; blocks are empty), and back from what the user typed.
std::string TblGetFieldText(const TblRecord& record, int column);
bool TblSetFieldText(TblRecord& record, int column, std::string_view text);
std::string TblGetTextAt(const TblTable& table, int index, int column);
bool TblSetTextAt(TblTable& table, int index, int column, std::string_view text);

}  // namespace qv
