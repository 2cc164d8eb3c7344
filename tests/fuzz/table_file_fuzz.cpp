// Reads any bytes as a table file. Whatever was read must be written in a form that reads back with every record.
#include <cstdlib>

#include "engine/core/table_file.h"
#include "support/memory_host.h"

namespace qv {
namespace {

using enum TblColumnType;

const std::vector<TblColumnDef> kKnownColumns = {
    {"OID", Int},    {"NAME", Text, 30},  {"SIZE", Short},  {"RATE", Float},   {"KIND", Char},
    {"MAND", Check}, {"DESC", TextBlock}, {"BMAP", Bitmap}, {"PICT", Picture}, {"DATA", Binary}};

// The number of records in the section whose name was just read.
int CopySection(FilStream& from, std::string_view name, FilStream& to) {
    TblTable table(kKnownColumns);
    if (!TblReadColumnDefs(from, table)) return 0;
    // Only the names of the program's own columns are sure to be writable.
    for (std::size_t column = kKnownColumns.size(); column < table.columns.size(); ++column) {
        table.columns[column].name = "X" + StrFromLong(static_cast<int64_t>(column));
    }
    TblWriteSectionStart(to, "COPY", table);
    int count = 0;
    for (TblRecord record(table); TblReadRecord(from, name, record); ++count) TblWriteRecord(to, record);
    TblWriteEndTable(to, "COPY");
    return count;
}

int CopyFile(FilStream& from, FilStream& to) {
    int count = 0;
    while (const auto name = TblReadNextTableName(from)) count += CopySection(from, *name, to);
    return count;
}

}  // namespace
}  // namespace qv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const qv::TestHost host;
    qv::FilStream input{std::string(qv::StrFromBytes({data, size}))};
    qv::FilStream copy;
    qv::FilStream secondCopy;
    const int count = qv::CopyFile(input, copy);
    copy.Seek(0);
    if (qv::CopyFile(copy, secondCopy) != count || copy.Failed()) std::abort();
    return 0;
}
