#include "engine/core/table_file.h"

#include "engine/core/host.h"

namespace qv {
namespace {

using Type = TblColumnType;

constexpr std::string_view kBeginTable = "/BEGIN_TABLE";
constexpr std::string_view kBeginData = "/BEGIN_DATA";
constexpr std::string_view kEndTable = "/END_TABLE";

constexpr std::size_t kColumnNameWidth = 8;
constexpr std::size_t kMaxValueLength = 252;
constexpr int32_t kMaxTextLength = 1024;

constexpr int32_t kObjectIsNew = 1;
constexpr int32_t kObjectIsDeleted = 4;

// The types whose values take more than one line. A bitmap or picture has its file header on a line of its own.
struct BlockType {
    Type type;
    std::string_view name;
    std::size_t headerSize = 0;
    std::string_view signature;
};
constexpr BlockType kBlockTypes[] = {
    {Type::TextBlock, "TXT"},
    {Type::Bitmap, "BMP", 14, "BM"},
    {Type::Picture, "PIC", 22, "\xD7\xCD\xC6\x9A"},
    {Type::Binary, "BIN"},
};

const BlockType* FindBlockType(const auto& wanted, auto member) {
    const BlockType* found = std::ranges::find(kBlockTypes, wanted, member);
    return found == std::end(kBlockTypes) ? nullptr : found;
}

bool IsBlock(Type type) {
    return type >= Type::TextBlock;
}

std::string SectionLine(std::string_view mark, std::string_view name) {
    return name.empty() ? std::string(mark) : StrCat(mark, " ", name);
}

std::string TypeText(Type type, int32_t length) {
    if (const BlockType* block = FindBlockType(type, &BlockType::type)) return std::string(block->name);
    if (type == Type::Float) return "N20,2";
    if (type == Type::Char) return "A1";
    return (type == Type::Text ? "A" : "N") + StrFromLong(length > 0 ? length : TblDefaultLength(type));
}

// A type that is not known is taken as a line of text, which keeps the values in step.
TblColumnDef ParseColumnLine(std::string_view line) {
    const std::string_view name = line.substr(0, line.find(' '));
    const std::string type = StrToUpper(StrTrim(line.substr(name.size())));
    if (const BlockType* block = FindBlockType(type, &BlockType::name)) return {std::string(name), block->type};
    if (type.starts_with('N'))
        return {std::string(name), type.find(',') != std::string::npos ? Type::Float : Type::Long};
    const int32_t length = type.starts_with('A') ? StrToInt(type.substr(1)) : kMaxTextLength;
    return {std::string(name), Type::Text, std::clamp(length, 0, kMaxTextLength)};
}

// What a column line says of the values that follow: how many lines each takes and whether it is a number.
Type KindOf(Type type) {
    if (type == Type::TextBlock || type == Type::Char) return Type::Text;
    return type == Type::Text ? type : Type::Long;
}

// Of two file columns with one name, the later gives the value. False when a column that the table knows is of
// another type in the file, whose values would then not be what the table expects.
bool MatchColumns(TblTable& table, std::vector<TblColumnDef> inFile) {
    std::unordered_map<std::string, int> columnByName;
    for (int column = 0; column < TblColumnCount(table); ++column)
        columnByName.emplace(table.columns[column].name, column);

    std::unordered_map<int, std::size_t> positionByColumn;
    for (TblColumnDef& definition : inFile) {
        const auto [match, isUnknown] = columnByName.emplace(definition.name, TblColumnCount(table));
        if (!isUnknown && KindOf(table.columns[match->second].type) != KindOf(definition.type)) return false;
        const auto [earlier, isFirst] = positionByColumn.emplace(match->second, table.fileColumns.size());
        if (!isFirst) table.fileColumns[std::exchange(earlier->second, table.fileColumns.size())].column = -1;
        table.fileColumns.push_back({definition.type, match->second});
        if (isUnknown) TblAddColumn(table, std::move(definition));
    }
    return true;
}

bool WriteCell(FilStream& stream, const TblRecord& record, int column) {
    switch (const Type type = record.table->columns[column].type) {
        case Type::Text: return TblWriteTextValue(stream, TblGetText(record, column));
        case Type::Char:
        case Type::Check: return TblWriteTextValue(stream, TblGetFieldText(record, column));
        case Type::Float: return FilWriteLine(stream, StrFromFloat(TblGetFloat(record, column)));
        case Type::TextBlock: return TblWriteTextBlockValue(stream, TblGetText(record, column));
        case Type::Bitmap:
        case Type::Picture:
        case Type::Binary: return TblWriteBytesValue(stream, type, TblGetBytes(record, column));
        default: return TblWriteNumberValue(stream, TblGetLong(record, column));
    }
}

// Where a record would start, any end line ends the section, and one that is not the section's own, or a record cut
// short by the section's own, fails the stream: a section that lost its end line would otherwise swallow the sections
// after it. Elsewhere the line may be a value, and only the exact end line counts.
bool TakeEndLine(FilStream& stream, std::string_view name, bool startsRecord, Type type) {
    const std::size_t start = stream.Tell();
    if (stream.Peek() != kEndTable.front() || (IsBlock(type) && !startsRecord)) return false;
    const std::string_view line = stream.NextLine();
    const bool own = line == SectionLine(kEndTable, name);
    if (TblIsEndTable(line) && ((startsRecord && !IsBlock(type)) || own)) {
        if (!own || !startsRecord) stream.Fail();
        return true;
    }
    stream.Seek(start);
    return false;
}

bool IsWholeNumberType(Type type) {
    return type == Type::Short || type == Type::Int || type == Type::Long || type == Type::RowNumber;
}

// The value of a whole number as StrToLong reads it, in one pass; nothing for one that does not read whole, also one
// too long for any column.
std::optional<int64_t> ReadWholeNumber(std::string_view line) {
    const bool plus = line.starts_with('+');
    if (plus) line.remove_prefix(1);
    int64_t number = 0;
    const char* end = line.data() + line.size();
    const auto [last, error] = std::from_chars(line.data(), end, number);
    if (error != std::errc() || last != end) return std::nullopt;
    return plus && line.starts_with('-') ? 0 : number;
}

// A number that does not read as one, or a check mark that is neither, is damage: reading it as 0 would lose what
// the value linked or said without a word.
bool IsValueOf(Type type, std::string_view line) {
    switch (type) {
        case Type::Float: return StrIsNumeric(line);
        case Type::Check: return line.empty() || (line.size() == 1 && line.front() == kTblTrueMark);
        default: return true;
    }
}

void StoreLine(FilStream& stream, TblRecord& record, int column, std::string_view line) {
    if (column < 0) return;
    const Type type = record.table->columns[column].type;
    if (IsWholeNumberType(type)) {
        const std::optional<int64_t> number = ReadWholeNumber(line);
        if (!number) return stream.Fail();
        // The cell of a whole-number column holds one.
        if (auto* cell = std::get_if<int64_t>(&record.cells[column])) *cell = TblWholeNumber(type, *number);
        return;
    }
    if (!IsValueOf(type, line)) return stream.Fail();
    TblCell& cell = record.cells[column];
    if (auto* text = std::get_if<std::string>(&cell)) {
        if (line.empty()) return text->clear();
        // As TblSetText keeps it.
        text->assign(type == Type::Text ? line.substr(0, record.table->columns[column].length) : line);
        const CharMap& toAnsi = SysCodePage().toAnsi;
        for (char& character : *text) character = toAnsi[static_cast<uint8_t>(character)];
    } else if (std::holds_alternative<char>(cell)) {
        TblSetFieldText(record, column, StrFromOem(line.substr(0, 1)));
    } else if (std::holds_alternative<float>(cell)) {
        TblSetFieldText(record, column, line);
    } else {
        TblClearCell(record, column);  // Bytes are not read from one line.
    }
}

// The file's type says how many lines a value has, and the table's type what becomes of it. Every value sets its cell
// whole, so a record read again keeps nothing of the row before; a value that its cell cannot take leaves it empty.
void ReadCell(FilStream& stream, TblRecord& record, TblTable::FileColumn from) {
    if (!IsBlock(from.type)) return StoreLine(stream, record, from.column, FilReadLineView(stream));
    if (from.type == Type::TextBlock) {
        const std::string text = FilReadContinuedText(stream, FilCharset::Oem);
        if (from.column < 0) return;
        if (auto* cell = std::get_if<std::string>(&record.cells[from.column])) {
            return text.empty() ? cell->clear() : TblSetText(record, from.column, text);
        }
    } else {
        Bytes bytes = TblReadBytesValue(stream, from.type);
        if (from.column < 0) return;
        if (std::holds_alternative<Bytes>(record.cells[from.column]))
            return TblSetBytes(record, from.column, std::move(bytes));
    }
    TblClearCell(record, from.column);
}

}  // namespace

bool TblWriteBeginTable(FilStream& stream, std::string_view name) {
    return FilWriteLine(stream, SectionLine(kBeginTable, name));
}

bool TblWriteColumnDefs(FilStream& stream, const TblTable& table) {
    for (const TblColumnDef& column : table.columns) TblWriteColumnDef(stream, column.name, column.type, column.length);
    return !stream.Failed();
}

bool TblWriteBeginData(FilStream& stream, std::string_view name) {
    return FilWriteLine(stream, SectionLine(kBeginData, name));
}

bool TblWriteSectionStart(FilStream& stream, std::string_view name, const TblTable& table) {
    return TblWriteBeginTable(stream, name) && TblWriteColumnDefs(stream, table) && TblWriteBeginData(stream, name);
}

bool TblWriteRecord(FilStream& stream, const TblRecord& record) {
    const int count = TblColumnCount(*record.table);
    for (int column = 0; column < count; ++column) WriteCell(stream, record, column);
    return !stream.Failed();
}

bool TblWriteEndTable(FilStream& stream, std::string_view name) {
    return FilWriteLine(stream, SectionLine(kEndTable, name)) && stream.Write(kFileLineEnd);
}

bool TblWriteHeader(FilStream& stream, std::string_view kind, std::string_view version, std::string_view user) {
    TblWriteBeginTable(stream, kTblHeaderSection);
    for (const std::string_view column : {"NAME A30", "VERS A8", "USER A30"}) FilWriteLine(stream, column);
    TblWriteBeginData(stream, kTblHeaderSection);
    for (const std::string_view value : {kind, version, user}) {
        FilWriteLine(stream, StrReplaceCharSet(value.substr(0, kMaxValueLength), kLineBreak, ' '));
    }
    return TblWriteEndTable(stream, kTblHeaderSection);
}

bool TblWriteColumnDef(FilStream& stream, std::string_view name, TblColumnType type, int32_t length) {
    return FilWriteLine(stream, StrCat(StrPadWith(name, ' ', kColumnNameWidth - 1), " ", TypeText(type, length)));
}

bool TblWriteTextValue(FilStream& stream, std::string_view text) {
    std::array<char, kMaxValueLength + 1 + kFileLineEnd.size()> line;
    char* end = line.data();
    const CharMap& toOem = SysCodePage().toOem;
    for (const char character : text.substr(0, kMaxValueLength)) {
        const char stored = toOem[static_cast<uint8_t>(character)];
        *end++ = stored == '\r' || stored == '\n' || stored == FilStream::kEndMark ? ' ' : stored;
    }
    // A trailing blank, which readers drop, keeps the value from being the section's exact end line.
    if (TblIsEndTable(text)) *end++ = ' ';
    return stream.Write({line.data(), std::ranges::copy(kFileLineEnd, end).out});
}

bool TblWriteNumberValue(FilStream& stream, int64_t number) {
    return FilWriteLongLine(stream, number);
}

bool TblWriteTextBlockValue(FilStream& stream, std::string_view text) {
    return FilWriteWrappedText(stream, text, FilCharset::Oem, true);
}

bool TblWriteBytesValue(FilStream& stream, TblColumnType type, ByteSpan bytes) {
    const std::size_t headerSize = FindBlockType(type, &BlockType::type)->headerSize;
    if (bytes.size() <= headerSize) return stream.Write(kFileLineEnd);
    if (headerSize > 0) FilWriteLine(stream, StrBytesToHex(bytes.first(headerSize)) + '\\');
    return FilWriteHexBlob(stream, bytes.subspan(headerSize), true);
}

std::optional<std::string> TblReadNextTableName(FilStream& stream) {
    while (!stream.AtEnd() && !stream.Failed()) {
        stream.MarkPosition();
        const std::string_view line = FilReadLineView(stream);
        if (line.starts_with('/') && StrToUpper(line).starts_with(kBeginTable)) {
            return StrToUpper(StrTrim(line.substr(kBeginTable.size())));
        }
    }
    return std::nullopt;
}

void TblRewindToTable(FilStream& stream) {
    stream.ReturnToMark();
}

bool TblSeekTable(FilStream& stream, std::string_view name) {
    while (const auto found = TblReadNextTableName(stream)) {
        if (*found == name) return true;
    }
    return false;
}

int TblReadColumnDefs(FilStream& stream, TblTable& table) {
    table.fileColumns.clear();
    std::vector<TblColumnDef> inFile;
    while (!stream.AtEnd()) {
        const std::string_view line = FilReadLineView(stream);
        if (line.starts_with(kBeginData)) {
            if (!MatchColumns(table, std::move(inFile))) table.fileColumns.clear();
            break;
        }
        inFile.push_back(ParseColumnLine(line));
    }
    if (table.fileColumns.empty()) stream.Fail();
    table.columnsNotInFile.clear();
    for (int column = 0; column < TblColumnCount(table); ++column) {
        if (!TblColumnInFile(table, column)) table.columnsNotInFile.push_back(column);
    }
    return static_cast<int>(table.fileColumns.size());
}

bool TblColumnInFile(const TblTable& table, int column) {
    return column >= 0 &&
           std::ranges::find(table.fileColumns, column, &TblTable::FileColumn::column) != table.fileColumns.end();
}

bool TblReadRecord(FilStream& stream, std::string_view name, TblRecord& record) {
    // The values read set the other cells.
    TblClearRecordCells(record, record.table->columnsNotInFile);
    bool startsRecord = true;
    for (const TblTable::FileColumn& column : record.table->fileColumns) {
        if (stream.AtEnd()) stream.Fail();
        if (stream.Failed() || TakeEndLine(stream, name, startsRecord, column.type)) return false;
        ReadCell(stream, record, column);
        startsRecord = false;
    }
    // A last value that runs into the end of the file may have been cut.
    if (startsRecord || stream.AtEnd()) stream.Fail();
    return !stream.Failed();
}

bool TblIsEndTable(std::string_view line) {
    return line.starts_with(kEndTable);
}

bool TblSkipTable(FilStream& stream, std::string_view name) {
    TblTable table;
    if (!TblReadColumnDefs(stream, table)) return false;
    TblRecord record(table);
    while (TblReadRecord(stream, name, record)) continue;
    return !stream.Failed();
}

Bytes TblReadBytesValue(FilStream& stream, TblColumnType type) {
    const BlockType& block = *FindBlockType(type, &BlockType::type);
    if (block.headerSize == 0) return FilReadHexBlob(stream);

    std::string_view line = FilReadLineView(stream);
    const bool continued = line.ends_with('\\');
    if (continued) line.remove_suffix(1);
    Bytes bytes = StrHexToBytes(line.substr(0, 2 * block.headerSize));
    const bool valid = line.size() >= 2 * block.headerSize && StrFromBytes(bytes).starts_with(block.signature);
    // A good header is followed by its data even when it has lost its backslash.
    const Bytes data = valid || continued ? FilReadHexBlob(stream) : Bytes();
    if (!valid || data.empty()) return {};
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

std::optional<TblHeader> TblReadHeader(FilStream& stream) {
    TblTable table({{"NAME", Type::Text, 30}, {"VERS", Type::Text, 8}, {"USER", Type::Text, 30}});
    if (!TblReadColumnDefs(stream, table)) return std::nullopt;
    TblRecord record(table);
    std::optional<TblHeader> header;
    while (TblReadRecord(stream, kTblHeaderSection, record)) {
        if (!header) header = {TblGetFieldText(record, 0), TblGetFieldText(record, 1), TblGetFieldText(record, 2)};
    }
    return stream.Failed() ? std::nullopt : header;
}

bool TblSkipIfNewDeleted(const TblRecord& record, int column) {
    return TblSkipIfDeleted(record, column) && (TblGetInt(record, column) & kObjectIsNew) != 0;
}

bool TblSkipIfDeleted(const TblRecord& record, int column) {
    return (TblGetInt(record, column) & kObjectIsDeleted) != 0;
}

}  // namespace qv
