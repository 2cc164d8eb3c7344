// The text format of every structured file: named sections, each with its column lines and then one value for each
// column of each record.
//
//     while (const auto name = TblReadNextTableName(stream)) {
//         TblTable table({{"OID", TblColumnType::Int}, {"NAME", TblColumnType::Text, 30}});
//         if (!TblReadColumnDefs(stream, table)) break;
//         TblRecord record(table);
//         while (TblReadRecord(stream, *name, record)) Use(record);
//     }
//     return !stream.Failed();
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/stream.h"
#include "engine/core/table.h"

namespace qv {

inline constexpr std::string_view kTblHeaderSection = "VXTHEAD";

// ---- Writing. Each returns false once the stream has failed.

bool TblWriteBeginTable(FilStream& stream, std::string_view name);
bool TblWriteColumnDefs(FilStream& stream, const TblTable& table);
bool TblWriteBeginData(FilStream& stream, std::string_view name);
bool TblWriteSectionStart(FilStream& stream, std::string_view name, const TblTable& table);  // The three above.
bool TblWriteRecord(FilStream& stream, const TblRecord& record);
bool TblWriteEndTable(FilStream& stream, std::string_view name);
bool TblWriteHeader(FilStream& stream, std::string_view kind, std::string_view version, std::string_view user);

// One column line or one value, for writers that hold no record. An empty bitmap, picture or block is "none".
bool TblWriteColumnDef(FilStream& stream, std::string_view name, TblColumnType type, int32_t length = 0);
bool TblWriteTextValue(FilStream& stream, std::string_view text);
bool TblWriteNumberValue(FilStream& stream, int64_t number);
bool TblWriteTextBlockValue(FilStream& stream, std::string_view text);
bool TblWriteBytesValue(FilStream& stream, TblColumnType type, ByteSpan bytes);

// ---- Reading. A section without columns or without its end line fails the stream; the caller reports that.

// The name of the next section, in upper case; nothing at the end of the file. The rest of a section is skipped.
[[nodiscard]] std::optional<std::string> TblReadNextTableName(FilStream& stream);
// Hands the section just named back, so that the next reader meets it again.
void TblRewindToTable(FilStream& stream);
[[nodiscard]] bool TblSeekTable(FilStream& stream, std::string_view name);

// Matches the file's columns to the table's by name, and adds those it lacks. The number of file columns; 0 on failure.
[[nodiscard]] int TblReadColumnDefs(FilStream& stream, TblTable& table);
bool TblColumnInFile(const TblTable& table, int column);

// Clears the record and fills it, reusing its memory. False at the section's end line and when the stream has failed.
[[nodiscard]] bool TblReadRecord(FilStream& stream, std::string_view name, TblRecord& record);
bool TblIsEndTable(std::string_view line);
// Reads past a section that was just named and that nobody wants, noticing when it is cut short.
bool TblSkipTable(FilStream& stream, std::string_view name);

// A bitmap, picture or byte block. A bitmap or picture with a bad header is skipped and comes back empty.
Bytes TblReadBytesValue(FilStream& stream, TblColumnType type);

struct TblHeader {
    std::string kind;
    std::string version;
    std::string user;
};
// Reads the header section, whose name was just read.
[[nodiscard]] std::optional<TblHeader> TblReadHeader(FilStream& stream);

// By the object flags in that column: whether a reader leaves the record out.
bool TblSkipIfNewDeleted(const TblRecord& record, int column);
bool TblSkipIfDeleted(const TblRecord& record, int column);

}  // namespace qv
