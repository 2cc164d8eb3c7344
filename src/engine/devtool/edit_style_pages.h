// The rows that the edit-styles dialog edits: one table for each kind of edit style, a row for each style, and the
// code tables of the rows as tables of display texts and stored values. The dialog's pages show these tables; what
// reaches the model goes through KfEsSavePages, which renames and clears the references of columns and domains and
// writes the styles' records.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/table.h"
#include "engine/core/text_id.h"
#include "engine/exattr/kf_styles.h"
#include "engine/pdm/model.h"

namespace qv {

// Pages count from 1, in the order of the tool's lists.
inline constexpr int kKfEsPageCount = 6;
KfEditStyleKind KfEsPageKind(int page);
int KfEsPageOf(KfEditStyleKind kind);
// The page that a dialog opened for this kind shows first: the first page for no kind or another value.
int KfEsFirstPage(int32_t kind);

// What a column of a page's table holds of the style.
enum class KfEsRole {
    Name,
    HeadText,
    HeadNumber,  // The head's text, as a number.
    HeadReserved,
    HeadReservedNumber,
    FixedText,            // Of the fixed record `record`.
    FixedReserved,        // Of the fixed record `record`.
    FixedReservedNumber,  // Of the fixed record `record`, as a number.
    FixedReservedFlag,    // Of the fixed record `record`: "1" or "0".
    Bit,                  // Of the head's flag word.
    Case,                 // "Any", "lower" or "UPPER".
    MaskType,             // An edit mask's data type: "String", "Number", "Date", "Time" or "Datetime".
    MaskFocus,
    MaskAccelerator,
    SpinMinimum,
    SpinMaximum,
    CodeTable,  // Lines of stored value, TAB, display text; empty for none.
    Used,       // Whether columns or domains name the style.
};

struct KfEsColumn {
    const char* title = "";
    TblColumnType type = TblColumnType::Text;
    int32_t length = 0;
    int32_t width = 0;  // Only the columns with a width are in the grid.
    KfEsRole role = KfEsRole::Name;
    int bit = 0;     // Of KfEsRole::Bit.
    int record = 0;  // Of the fixed roles: 2, 3 or 4.
};

std::span<const KfEsColumn> KfEsColumns(KfEditStyleKind kind);
// The table's columns; the dialog gives them their controls.
std::vector<TblColumnDef> KfEsTableColumns(KfEditStyleKind kind);
// The first column of the role, or -1.
int KfEsColumnOf(KfEditStyleKind kind, KfEsRole role, int bit = 0);

inline constexpr std::string_view kKfCaseNames[] = {"Any", "lower", "UPPER"};
inline constexpr std::string_view kKfMaskTypeNames[] = {"String", "Number", "Date", "Time", "Datetime"};

// ---- Rows and styles

void KfEsLoadRow(TblRecord& row, const KfEditStyleLayout& style);
// The style that the row says. An edit mask of type "String" whose spin has no code table spins nothing, and the
// row is told so.
KfEditStyleLayout KfEsLayoutOfRow(TblRecord& row, KfEditStyleKind kind);
// A row for each style of the kind, in name order; each row's tag is the id of its style's head record.
void KfEsFillPage(PdmModel& model, TblTable& table, KfEditStyleKind kind);
// The source is the column or domain that the dialog was opened for: its list of values starts a code table.
void KfEsInitNewRow(TblRecord& row, KfEditStyleKind kind, const ObjHeader* source);
bool KfEditStyleIsUsed(PdmModel& model, std::string_view name);
inline constexpr std::string_view kKfEditCodeAttribute = "KF_EditCode";
// The name that the references to the row's style hold: the stored one until the pages are saved. Nothing for a
// style that is not stored yet.
std::optional<std::string> KfEsStoredName(PdmModel& model, const TblRecord& row);

// ---- Checks. A fault names the column to go to; its message's variables are set.

struct KfEsFault {
    Text message;
    int column = 0;
};
using KfEsVerdict = std::optional<KfEsFault>;

// Names are unique over the styles of every kind, and compared exactly.
KfEsVerdict KfEsCheckStyleName(const TblRecord& row, std::span<const TblTable* const> pages);
// The texts that a ViewPanel style cannot do without.
KfEsVerdict KfEsCheckRequiredCells(const TblRecord& row, KfEditStyleKind kind);

// ---- Code tables

enum { kKfCodeDisplay, kKfCodeValue };
std::vector<TblColumnDef> KfEsCodeTableColumns();
// The stored value and the display text of a line; either takes the other when it is empty.
std::pair<std::string, std::string> KfEsSplitCodeLine(std::string_view line);
void KfEsCodeTableToRows(TblTable& codeTable, std::string_view text);
// Nothing for a table without rows.
std::optional<std::string> KfEsCodeTableFromRows(const TblTable& codeTable);
// A row with only one of its two texts gets the other, and is marked modified.
KfEsVerdict KfEsCheckCodeRow(TblRecord& row, const TblTable& codeTable);

// ---- Saving

// The six tables in page order. The references follow the renamed and deleted styles, worked out from the names
// stored before any of them changes, so that styles may exchange names or take a deleted style's name. After it the
// rows are unchanged and stand for the records just written; the removed rows are gone. False without a table.
[[nodiscard]] bool KfEsSavePages(PdmModel& model, std::span<TblTable* const, kKfEsPageCount> pages);

}  // namespace qv
