/*
 * Works out bytes per row from column lengths, multiplies them by a table's row count and reports
 * kilobytes in the Messages log. The database total clears the log, then adds up the tables, which
 * write their own lines on the way. Message texts take their figures from shared variables, so a
 * value has to be set before the message that shows it is appended.
 */
#include "engine/pdm/size_estimate.h"

#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "engine/dbms/type_pattern.h"

namespace qv {
namespace {

// For a type without a length, by its initial: dates, integers, numbers and times; graphics and varying texts; others.
constexpr std::string_view kScalarInitials = "DINT";
constexpr std::string_view kVaryingInitials = "GV";
constexpr int64_t kScalarSize = 8;
constexpr int64_t kVaryingSize = 255;
constexpr int64_t kOtherSize = 10;

constexpr std::size_t kRuleLength = 44;

// A length in the type wins. Without one the first letter decides, in either case: INT gives 8,
// VARCHAR 255 and CHAR 10. An empty name has no letter and gives 10 too.
int64_t SizeOfType(std::string_view dataType) {
    const TypParts type = TypParseTypeText(dataType);
    if (type.length != 0) return type.length;
    const std::string initial = StrToUpper(StrTruncate(type.name, 1));
    if (initial.find_first_of(kScalarInitials) == 0) return kScalarSize;
    return initial.find_first_of(kVaryingInitials) == 0 ? kVaryingSize : kOtherSize;
}

int64_t SizeOf(const ObjList<PdmColumn>& columns) {
    int64_t size = 0;
    for (const PdmColumn& column : columns) size += PdmColumnByteSize(column);
    return size;
}

// Rounded up. The limit keeps the sums of an absurd model from overflowing.
int64_t Kilobytes(int32_t rows, int64_t bytesPerRow) {
    constexpr double kLimit = 1e14;
    // 1500 bytes give 1.5 + 0.999 = 2.499, which the cast cuts to 2, while 1000 bytes stay at 1.
    const double kilobytes = static_cast<double>(rows) * static_cast<double>(bytesPerRow) / 1000 + 0.999;
    return static_cast<int64_t>(std::clamp(kilobytes, 0.0, kLimit));
}

}  // namespace

int64_t PdmColumnByteSize(const PdmColumn& column) {
    return column.length != 0 ? column.length : SizeOfType(column.dataType);
}

int64_t PdmIndexByteSize(const PdmIndex& index) {
    return SizeOf(index.Columns());
}

int64_t PdmComputeTableSize(const PdmTable& table) {
    if (table.AllDependants().empty()) return 0;
    ObjSetNameCodeVars(table);
    if (table.rowCount == 0) {
        MwnAppendStringId(text::kPdmRowCountUndefined);
        return 0;
    }
    int64_t indexBytes = 0;
    for (const PdmIndex& index : table.Indexes()) indexBytes += PdmIndexByteSize(index);
    // Data and indexes are rounded apart: 1200 bytes of each give 2 + 2 = 4, where 2400 bytes
    // together would give 3.
    const int64_t data = Kilobytes(table.rowCount, SizeOf(table.Columns()));
    const int64_t indexes = Kilobytes(table.rowCount, indexBytes);
    VarSet("SIZE", data + indexes);
    VarSet("TSIZE", data);
    VarSet("ISIZE", indexes);
    MwnAppendStringId(text::kPdmTableSize);
    return data + indexes;
}

int64_t PdmComputeDatabaseSize(const MdlModel& model) {
    MwnClear();
    VarSet("@MODLNAME", model.Name());
    MwnAppendStringId(text::kPdmComputingSize);
    MwnAppendText("");
    int64_t total = 0;
    for (const PdmTable& table : MdlListObjectsOfClass<PdmTable>(model)) total += PdmComputeTableSize(table);
    MwnAppendText("");
    MwnAppendText(std::string(kRuleLength, '-'));
    // The tables overwrite SIZE with their own figures, so the total is set after the loop.
    VarSet("SIZE", total);
    MwnAppendStringId(text::kPdmTotalSize);
    return total;
}

}  // namespace qv
