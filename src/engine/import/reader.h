// The reader of ERX files, the text export of another modelling tool's models. It finds a section, maps its column
// block onto the layout that the importer expects, and hands the rows over one at a time. Section ERW_TEXT holds the
// long texts that the other sections refer to by number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/import/schemas.h"

namespace qv {

// What makes a file unfit to import: a column block that runs into the next section, a row that does not fit its
// section's columns, rows that an empty line parts from their columns, a null character. The first one found is
// written to the Messages log with its line, and the import then stops: what follows it would be read wrongly.
class ErxFaults {
public:
    // `at` is an offset into the file.
    void Report(std::string_view file, std::size_t at, const Text& fault, std::string_view section = {});
    bool Any() const { return any_; }

private:
    bool any_ = false;
};

// A null character anywhere; reported.
[[nodiscard]] bool ErxFindNulCharacter(std::string_view file, ErxFaults& faults);

// The texts of ERW_TEXT by ERWIN_TEXT_ID. A second text under one id is ignored.
using ErxTextIndex = std::unordered_map<int32_t, std::string>;

// A text of ERW_TEXT keeps this much; the rest is passed over.
inline constexpr std::size_t kErxMaxText = 39'999;

// A column as a section has it: the layout's own, then those that only the file names.
struct ErxColumn {
    Text name;             // The file's own columns have id 0.
    std::string fileName;  // Theirs.
    ErxType type = ErxType::Long;
    int32_t width = 12;
    int filePosition = 0;  // 1-based; 0 when the file does not name it.
};

// Why a number column's field was not taken. An empty field would otherwise let the next value slip into its place.
enum class ErxNumberFault { None, NotANumber, Empty, Padded, OutOfRange };

// One row. A column that the row does not fill is empty or 0.
class ErxRow {
public:
    std::string_view Text(const qv::Text& column) const;
    int32_t Number(const qv::Text& column) const;

    std::vector<std::string> texts;
    std::vector<int32_t> numbers;
    const std::vector<ErxColumn>* columns = nullptr;

private:
    int IndexOf(const qv::Text& column) const;
};

// A cursor over the rows of one section. Every section is found from the start of the file, so the importers read
// them in any order, and as often as they like.
class ErxSection {
public:
    // Nothing when the file has no such section, or its column block is not closed or counts no line. With faults,
    // a block that runs into another section is reported, and so is each row of the section that does not fit.
    static std::optional<ErxSection> Open(std::string_view file, const ErxSectionDef& section,
                                          const ErxTextIndex* texts = nullptr, ErxFaults* faults = nullptr);

    // False at the end of the rows: an empty line, a comment or the end of the file; also at a reported fault.
    [[nodiscard]] bool Next(ErxRow& row);
    // Back to the first row.
    void Rewind() { position_ = firstRow_; }

    const std::vector<ErxColumn>& Columns() const { return columns_; }
    int LineCount() const { return lineCount_; }

    // ERW_TEXT's rows, read character by character. Its text column gives `text`, which the row does not hold.
    [[nodiscard]] bool NextText(ErxRow& row, std::string& text);

    // Writes a note on the row read last to the Messages log, at its line; the import goes on.
    void Say(const Text& note) const;
    // Reports a field of the row read last that the importer could not take; the import then stops.
    void Fault(const Text& column, ErxNumberFault fault);

private:
    ErxSection(std::string_view file, const ErxSectionDef& section, const ErxTextIndex* texts, ErxFaults* faults);
    bool ReadColumnBlock();
    bool Fits(std::string_view line, std::size_t at);
    void CheckForRowsAfterGap(std::size_t at);
    void Report(std::size_t at, const Text& fault);
    void Clear(ErxRow& row) const;
    [[nodiscard]] ErxNumberFault ReadField(std::string_view line, std::size_t& at, int column, ErxRow& row) const;
    [[nodiscard]] ErxNumberFault ReadTextNumber(int32_t& value);
    void ReportField(std::size_t at, int column, ErxNumberFault fault);
    void ReadTextText(std::string& text);

    std::string_view file_;
    std::string_view name_;
    const ErxTextIndex* texts_;
    ErxFaults* faults_;
    std::vector<ErxColumn> columns_;
    std::vector<int> byPosition_;  // The column of each file position, or -1.
    int lineCount_ = 0;
    std::size_t position_ = 0;
    std::size_t firstRow_ = 0;
    std::size_t rowStart_ = 0;  // Where the row read last begins.
};

// Reads ERW_TEXT. Nothing when the file has no such section.
[[nodiscard]] std::optional<ErxTextIndex> ErxReadTexts(std::string_view file, ErxFaults* faults = nullptr);

// ---- The pieces of a row's line, for the tests and the fuzzer.

// The next line, whole, without its trailing blanks and control characters; `at` moves past its end.
std::string_view ErxNextLine(std::string_view file, std::size_t& at);
// A quoted field at `at`: unescaped, with the commas and blanks after it passed over. Nothing when the line ends
// before its closing quote, or with a backslash inside it; `at` is then the end of the line.
std::optional<std::string> ErxParseQuotedField(std::string_view line, std::size_t& at);
// Blanks, a sign and digits; 0 when there are none. Nothing when the digits run past the 32 bits that ids and
// values hold, as such a number would wrap round onto another.
std::optional<int32_t> ErxLeadingInteger(std::string_view text);
// The fields of a row's line: one more than its commas outside quoted fields, which are read as the rows read them.
int ErxCountFields(std::string_view line);
// The field of a number column, from its first character to its comma: a sign and digits, nothing around them,
// within the 32 bits that the columns hold. `value` is 0 unless it is such a number.
[[nodiscard]] ErxNumberFault ErxReadNumberField(std::string_view field, int32_t& value);

}  // namespace qv
