/*
 * Turns edit styles into the rows of table pages, one page for each kind of style, and back.
 * Constant column lists give each cell a role, and LoadCell and StoreCell switch on that role, so
 * a page's layout, its loading and its saving follow from the same list. A row's tag holds the id
 * of the stored style's head: KfEsFillPage sets it, and KfEsSavePages uses it to find the name a
 * style had before it was edited. A save first moves the references to new names, then deletes the
 * old records, then writes the changed rows. A code table is edited apart, as rows split from and
 * joined into tab-separated lines.
 */
#include "engine/devtool/edit_style_pages.h"

#include <algorithm>
#include <map>

#include "engine/core/refusal.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/devtool/styles.h"
#include "engine/modelkit/value_spec.h"
#include "engine/pdm/attributes.h"

namespace qv {
namespace {

using enum KfEsRole;
constexpr auto kText = TblColumnType::Text;
constexpr auto kInt = TblColumnType::Int;
constexpr auto kCheck = TblColumnType::Check;
constexpr auto kBlock = TblColumnType::TextBlock;

constexpr std::string_view kEditCode = kKfEditCodeAttribute;
constexpr int32_t kLongText = 254;

// Must stay the first column of every page, since sorting, the check for repeated names and saving
// all read the name from column 0.
constexpr KfEsColumn NameColumn(int32_t width) {
    return {"Name", kText, kMaxNameLength, width, Name};
}
// One check box for one bit of the style's option word, counted from the lowest bit as 0.
constexpr KfEsColumn BitColumn(int bit) {
    return {"", kCheck, 0, 0, Bit, bit};
}
constexpr KfEsColumn kCodeTable{"", kBlock, 0, 0, CodeTable};
// Shows whether a column or domain names the style. It is worked out when the page is filled and
// is not written back.
constexpr KfEsColumn kUsed{"U", kCheck, 0, 8, Used};
constexpr KfEsColumn kCase{"", kText, 5, 0, Case};

constexpr KfEsColumn kListColumns[] = {
    NameColumn(120),
    {"", kInt, 12, 0, HeadNumber},
    {"", kText, 1, 0, HeadReserved},
    kCase,
    BitColumn(31),
    BitColumn(22),
    BitColumn(30),
    BitColumn(27),
    BitColumn(26),
    BitColumn(23),
    BitColumn(29),
    BitColumn(28),
    kCodeTable,
    kUsed,
};

// The last number of a fixed column is the record that it belongs to, counted from 1 with the head
// as the first. Display is in record 3 and Data in record 2, though Display is shown first.
// KfEsCheckRequiredCells counts on ViewPanel, Display and Data being columns 1 to 3.
constexpr KfEsColumn kViewPanelColumns[] = {
    NameColumn(60),
    {"ViewPanel", kText, kMaxNameLength, 60, HeadText},
    {"Display", kText, kMaxNameLength, 60, FixedText, 0, 3},
    {"Data", kText, kMaxNameLength, 60, FixedText, 0, 2},
    {"", kText, 1, 0, FixedReserved, 0, 2},
    BitColumn(28),
    BitColumn(21),
    {"", kInt, 12, 0, HeadReservedNumber},
    kCase,
    BitColumn(22),
    BitColumn(31),
    BitColumn(30),
    BitColumn(23),
    BitColumn(29),
    BitColumn(25),
    BitColumn(24),
    {"", kInt, 4, 0, FixedReservedNumber, 0, 3},
    kUsed,
};

// This page has neither a case nor a code table, so KfEsColumnOf gives -1 for those roles.
constexpr KfEsColumn kCheckBoxColumns[] = {
    NameColumn(100),
    {"Text", kText, kLongText, 140, HeadText},
    BitColumn(31),
    BitColumn(28),
    BitColumn(30),
    BitColumn(29),
    {"", kText, kLongText, 0, FixedText, 0, 2},
    {"", kText, kLongText, 0, FixedText, 0, 3},
    {"", kText, kLongText, 0, FixedText, 0, 4},
    kUsed,
};

constexpr KfEsColumn kRadioColumns[] = {
    NameColumn(120), {"", kInt, 2, 0, HeadNumber}, BitColumn(31), BitColumn(29), BitColumn(30), kCodeTable, kUsed,
};

// Type, accelerator and focus are parts of the head's reserved text, and the two spin limits are
// parts of the text of record 2. StoreCell therefore gathers them in MaskParts instead of writing
// them to the style.
constexpr KfEsColumn kEditMaskColumns[] = {
    NameColumn(90),
    {"Type", kText, 20, 36, MaskType},
    {"Mask", kText, kLongText, 140, HeadText},
    {"", kText, 1, 0, MaskAccelerator},
    BitColumn(31),
    {"", kCheck, 0, 0, MaskFocus},
    BitColumn(30),
    BitColumn(29),
    {"", kInt, 12, 0, FixedReservedNumber, 0, 2},
    {"", kInt, 12, 0, SpinMinimum},
    {"", kInt, 12, 0, SpinMaximum},
    BitColumn(27),
    BitColumn(28),
    kCodeTable,
    kUsed,
};

// The head's text is a text cell here, although a new row starts it with the digit 0. The flag of
// record 2 is kept as "1" or "0".
constexpr KfEsColumn kEditColumns[] = {
    NameColumn(120),
    {"", kText, 12, 0, HeadText},
    kCase,
    {"", kText, 1, 0, HeadReserved},
    {"", kText, kLongText, 0, FixedText, 0, 2},
    BitColumn(23),
    BitColumn(21),
    BitColumn(29),
    BitColumn(22),
    BitColumn(20),
    {"", kCheck, 0, 0, FixedReservedFlag, 0, 2},
    BitColumn(28),
    BitColumn(19),
    BitColumn(27),
    BitColumn(26),
    BitColumn(25),
    BitColumn(24),
    kCodeTable,
    kUsed,
};

// The order is that of the pages: page 1 is List and page 6 is Edit. KfEsPageKind and KfEsPageOf
// both count on it.
constexpr KfEditStyleKind kPageKinds[] = {KfEditStyleKind::List,  KfEditStyleKind::ViewPanel, KfEditStyleKind::CheckBox,
                                          KfEditStyleKind::Radio, KfEditStyleKind::EditMask,  KfEditStyleKind::Edit};

// The shift is done unsigned because bit 31 is in use; it gives 2147483648, which a signed 32-bit
// number cannot hold.
uint32_t BitValue(int bit) {
    return uint32_t{1} << bit;
}

KfCase CaseOfText(std::string_view text) {
    if (StrEqualNoCase(text, "UPPER")) return KfCase::Upper;
    if (StrEqualNoCase(text, "lower")) return KfCase::Lower;
    return KfCase::Any;
}

// Any name but the four others is a string.
int MaskTypeDigit(std::string_view type) {
    // Starts at 1 because digit 0 is the answer when nothing matches, so an empty type is stored
    // as a string too.
    for (int digit = 1; digit < static_cast<int>(std::size(kKfMaskTypeNames)); ++digit) {
        if (StrEqualNoCase(type, kKfMaskTypeNames[digit])) return digit;
    }
    return 0;
}

std::string Number(int32_t value) {
    return StrFromLong(value);
}

// Fills one cell from the part of the style that the column's role names. StoreCell is its
// counterpart, so a new role needs a case in both.
void LoadCell(TblRecord& row, int index, const KfEsColumn& column, const KfEditStyleLayout& style) {
    // Record 2 is element 0 of the fixed arrays and record 4 is element 2. The index has a meaning
    // only for the roles that begin with Fixed.
    const int fixed = column.record - 2;
    switch (column.role) {
        case Name: TblSetText(row, index, style.name); break;
        case HeadText: TblSetText(row, index, style.text); break;
        case HeadNumber: TblSetInt(row, index, StrToInt(style.text)); break;
        case HeadReserved: TblSetText(row, index, style.reserved); break;
        case HeadReservedNumber: TblSetInt(row, index, StrToInt(style.reserved)); break;
        case FixedText: TblSetText(row, index, style.fixedText[fixed]); break;
        case FixedReserved: TblSetText(row, index, style.fixedReserved[fixed]); break;
        case FixedReservedNumber: TblSetInt(row, index, StrToInt(style.fixedReserved[fixed])); break;
        case FixedReservedFlag: TblSetCheck(row, index, style.fixedReserved[fixed].view().starts_with('1')); break;
        case Bit: TblSetCheck(row, index, (style.options & BitValue(column.bit)) != 0); break;
        // The case has no field of its own; it is read out of the option word, with the kind
        // deciding how.
        case Case: TblSetText(row, index, kKfCaseNames[static_cast<int>(KfReadCase(style.kind, style.options))]); break;
        case MaskType: {
            const std::optional<int> digit = KfReadEditMaskReserved(style.reserved).typeDigit;
            TblSetText(row, index, digit ? kKfMaskTypeNames[*digit] : "");
            break;
        }
        case MaskFocus: TblSetCheck(row, index, KfReadEditMaskReserved(style.reserved).focusRectangle); break;
        case MaskAccelerator: TblSetText(row, index, KfReadEditMaskReserved(style.reserved).accelerator); break;
        case SpinMinimum: TblSetInt(row, index, StrToInt(KfSplitSpinRange(style.fixedText[0]).first)); break;
        case SpinMaximum: TblSetInt(row, index, StrToInt(KfSplitSpinRange(style.fixedText[0]).second)); break;
        case CodeTable: TblSetText(row, index, style.codeTable); break;
        // Needs the model rather than the style, so KfEsFillPage sets this cell after the row is
        // loaded.
        case Used: break;
    }
}

// The edit mask's parts that share one text.
struct MaskParts {
    KfEditMaskReserved reserved;
    int32_t minimum = 0;
    int32_t maximum = 0;
};

void StoreCell(const TblRecord& row, int index, const KfEsColumn& column, KfEditStyleLayout& style, MaskParts& mask) {
    const int fixed = column.record - 2;
    switch (column.role) {
        case Name: style.name = TblGetText(row, index); break;
        case HeadText: style.text = TblGetText(row, index); break;
        case HeadNumber: style.text = Number(TblGetInt(row, index)); break;
        case HeadReserved: style.reserved = TblGetText(row, index); break;
        case HeadReservedNumber: style.reserved = Number(TblGetInt(row, index)); break;
        case FixedText: style.fixedText[fixed] = TblGetText(row, index); break;
        case FixedReserved: style.fixedReserved[fixed] = TblGetText(row, index); break;
        case FixedReservedNumber: style.fixedReserved[fixed] = Number(TblGetInt(row, index)); break;
        case FixedReservedFlag: style.fixedReserved[fixed] = TblGetCheck(row, index) ? "1" : "0"; break;
        case Bit:
            // Bits are only ever added here. An unchecked box leaves the word alone, so the style
            // must start without options, as the fresh one in KfEsLayoutOfRow does.
            if (TblGetCheck(row, index)) style.options |= BitValue(column.bit);
            break;
        // Works on the options gathered so far, since on some pages bit columns come before the
        // case and on others after it.
        case Case: style.options = KfWithCase(style.kind, style.options, CaseOfText(TblGetText(row, index))); break;
        case MaskType: mask.reserved.typeDigit = MaskTypeDigit(TblGetText(row, index)); break;
        case MaskFocus: mask.reserved.focusRectangle = TblGetCheck(row, index); break;
        case MaskAccelerator: mask.reserved.accelerator = TblGetText(row, index); break;
        case SpinMinimum: mask.minimum = TblGetInt(row, index); break;
        case SpinMaximum: mask.maximum = TblGetInt(row, index); break;
        case CodeTable: style.codeTable = TblGetText(row, index); break;
        case Used: break;
    }
}

// A spin over strings needs a code table to spin through.
void DropEmptyStringSpin(TblRecord& row) {
    const int type = KfEsColumnOf(KfEditStyleKind::EditMask, MaskType);
    const int codeTable = KfEsColumnOf(KfEditStyleKind::EditMask, CodeTable);
    const int spin = KfEsColumnOf(KfEditStyleKind::EditMask, Bit, static_cast<int>(KfEditMaskBit::Spin));
    if (TblGetCheck(row, spin) && TblGetText(row, type) == "String" && TblGetText(row, codeTable).empty())
        TblSetCheck(row, spin, false);
}

ExaAttributeSet& SetOf(PdmModel& model) {
    return ExaCreatePdmSet(model);
}

// The name that each stored style had when the dialog last filled or saved its pages, by its head's id.
std::map<int32_t, std::string> StoredNames(KfStyleLibraries& libraries) {
    std::map<int32_t, std::string> names;
    for (const KfEditStyle& head : KfEditStyles(libraries)) names.emplace(head.id, std::string(head.name));
    return names;
}

std::optional<std::string> StoredName(const std::map<int32_t, std::string>& names, const TblRecord& row) {
    // Tag 0 marks a row that was never stored. A tag whose style is no longer in the libraries
    // gives nothing either.
    const auto found = row.tag == 0 ? names.end() : names.find(static_cast<int32_t>(row.tag));
    return found == names.end() ? std::nullopt : std::optional(found->second);
}

// Every reference to a stored name takes the name that the style has now, or none for a deleted style, in one pass
// over the values so that no reference is moved twice.
void FollowNames(PdmModel& model, const std::map<std::string, std::string, std::less<>>& renames) {
    // One pass matters when names are swapped. With A renamed to B and B to A, a value A becomes B
    // and is not looked at again; two passes, one for each rename, would turn it back into A.
    if (renames.empty()) return;
    const auto follow = [&](auto& text, ExaRecord& record) {
        // An empty text is no reference, so it is left alone and its record is not marked.
        if (text.empty()) return;
        const auto found = renames.find(std::string_view(text));
        if (found == renames.end()) return;
        text = found->second;
        record.state.Set(ExaState::Modified);
    };
    for (const int32_t objectType : {PdmDomain::kClass.id, PdmColumn::kClass.id}) {
        ExaAttribute* definition = ExaFindDef(SetOf(model), objectType, kEditCode);
        if (!definition) continue;
        // The attribute's default can name a style as well as the value of a single object can, so
        // it follows the rename too.
        follow(definition->defaultValue, *definition);
        for (ExaValue& value : ExaLive(definition->values.All())) follow(value.text, value);
    }
}

// Borrows a row of a page table, so the tables must keep their rows until the save has written
// them.
struct PageChange {
    TblRecord* row;
    KfEditStyleKind kind;
};

}  // namespace

KfEditStyleKind KfEsPageKind(int page) {
    // A page number out of range is taken to the nearest end: 0 gives List, and a number past the
    // last page gives Edit.
    return kPageKinds[std::clamp(page, 1, kKfEsPageCount) - 1];
}

int KfEsPageOf(KfEditStyleKind kind) {
    return static_cast<int>(std::ranges::find(kPageKinds, kind) - std::begin(kPageKinds)) + 1;
}

int KfEsFirstPage(int32_t kind) {
    const std::optional<KfEditStyleKind> known = KfEditStyleKindOf(kind);
    // A type number that is no known kind opens the first page.
    return known ? KfEsPageOf(*known) : 1;
}

std::span<const KfEsColumn> KfEsColumns(KfEditStyleKind kind) {
    switch (kind) {
        case KfEditStyleKind::List: return kListColumns;
        case KfEditStyleKind::ViewPanel: return kViewPanelColumns;
        case KfEditStyleKind::CheckBox: return kCheckBoxColumns;
        case KfEditStyleKind::Radio: return kRadioColumns;
        case KfEditStyleKind::EditMask: return kEditMaskColumns;
        case KfEditStyleKind::Edit: return kEditColumns;
    }
    // Reached only with a value outside the enumeration. The empty span makes the loops over
    // columns do nothing.
    return {};
}

// Keeps the order of KfEsColumns, so an index from KfEsColumnOf is also the index of the cell in
// the table.
std::vector<TblColumnDef> KfEsTableColumns(KfEditStyleKind kind) {
    std::vector<TblColumnDef> definitions;
    for (const KfEsColumn& column : KfEsColumns(kind)) {
        definitions.push_back({.type = column.type, .length = column.length, .width = column.width});
    }
    return definitions;
}

// Finds the first column with the role, or -1 when the page has none. The bit number counts only
// for the role Bit. Where a page has several columns of one role, such as the fixed texts of a
// check box, only the first can be found this way.
int KfEsColumnOf(KfEditStyleKind kind, KfEsRole role, int bit) {
    const std::span<const KfEsColumn> columns = KfEsColumns(kind);
    const auto found = std::ranges::find_if(
        columns, [&](const KfEsColumn& column) { return column.role == role && (role != Bit || column.bit == bit); });
    return found == columns.end() ? -1 : static_cast<int>(found - columns.begin());
}

void KfEsLoadRow(TblRecord& row, const KfEditStyleLayout& style) {
    const std::span<const KfEsColumn> columns = KfEsColumns(style.kind);
    for (int index = 0; index < static_cast<int>(columns.size()); ++index) LoadCell(row, index, columns[index], style);
}

KfEditStyleLayout KfEsLayoutOfRow(TblRecord& row, KfEditStyleKind kind) {
    // Has to come before the cells are read, since a spin bit once set in the options is not taken
    // out again. It also clears the box in the row itself, which is why the row is not const.
    if (kind == KfEditStyleKind::EditMask) DropEmptyStringSpin(row);
    KfEditStyleLayout style{.kind = kind};
    MaskParts mask;
    const std::span<const KfEsColumn> columns = KfEsColumns(kind);
    for (int index = 0; index < static_cast<int>(columns.size()); ++index)
        StoreCell(row, index, columns[index], style, mask);
    // Joined after the loop, when all parts are known. Limits of 1 and 10 give "1~10", which
    // KfSplitSpinRange takes apart again on loading.
    if (kind == KfEditStyleKind::EditMask) {
        style.reserved = KfMakeEditMaskReserved(mask.reserved);
        style.fixedText[0] = StrCat(Number(mask.minimum), "~", Number(mask.maximum));
    }
    return style;
}

std::optional<std::string> KfEsStoredName(PdmModel& model, const TblRecord& row) {
    return StoredName(StoredNames(KfLibrariesOf(model)), row);
}

void KfEsFillPage(PdmModel& model, TblTable& table, KfEditStyleKind kind) {
    TblFreeAllRecords(table);
    KfStyleLibraries& libraries = KfLibrariesOf(model);
    std::vector<std::pair<int32_t, std::string>> heads;
    for (const KfEditStyle& head : KfEditStyles(libraries)) {
        if (head.type == static_cast<int16_t>(kind)) heads.emplace_back(head.id, std::string(head.name));
    }
    const int used = KfEsColumnOf(kind, Used);
    for (const auto& [id, name] : heads) {
        const std::optional<KfEditStyleLayout> style = KfReadEditStyle(libraries, name);
        // A style that cannot be read gets no row; the other styles are still shown.
        if (!style) continue;
        TblRecord& row = TblAppendRecord(table);
        // Ties the row to its stored style, so that a later save can tell a renamed style from a
        // new one.
        row.tag = id;
        KfEsLoadRow(row, *style);
        TblSetCheck(row, used, KfEditStyleIsUsed(model, name));
    }
    table.sortColumn = 0;
    TblSort(table);
}

void KfEsInitNewRow(TblRecord& row, KfEditStyleKind kind, const ObjHeader* source) {
    const auto set = [&](KfEsRole role, auto value, int bit = 0) {
        const int column = KfEsColumnOf(kind, role, bit);
        // Tested before the integers, because bool is an integral type as well and would otherwise
        // be written as a number.
        if constexpr (std::is_same_v<decltype(value), bool>) {
            TblSetCheck(row, column, value);
        } else if constexpr (std::is_integral_v<decltype(value)>) {
            TblSetInt(row, column, value);
        } else {
            TblSetText(row, column, value);
        }
    };
    // Gives null for a null source and for an object that has no checks; the row then starts
    // without a code table.
    const auto* checked = dynamic_cast<const ValueSpec*>(source);
    const std::string_view values = checked ? std::string_view(checked->Checks().listOfValues) : std::string_view();
    // A page without a code table column cannot take the values. The Edit page has such a column
    // but is left out on purpose of this condition.
    const bool copiesValues = !values.empty() && kind != KfEditStyleKind::Edit && KfEsColumnOf(kind, CodeTable) >= 0;
    if (copiesValues) set(CodeTable, values);
    if (KfEsColumnOf(kind, Case) >= 0) set(Case, kKfCaseNames[0]);
    switch (kind) {
        case KfEditStyleKind::ViewPanel: set(FixedReservedNumber, 100); break;
        case KfEditStyleKind::CheckBox: set(Bit, true, static_cast<int>(KfCheckBoxBit::Look3D)); break;
        case KfEditStyleKind::Radio:
            set(HeadNumber, 1);
            set(Bit, true, static_cast<int>(KfRadioBit::Look3D));
            break;
        case KfEditStyleKind::EditMask:
            set(MaskType, kKfMaskTypeNames[0]);
            set(FixedReservedNumber, 1);
            // The new mask is of the string type, for which DropEmptyStringSpin clears a spin
            // without a code table. The spin is therefore switched on only when values were
            // copied.
            if (copiesValues) set(Bit, true, static_cast<int>(KfEditMaskBit::Spin));
            break;
        case KfEditStyleKind::Edit: set(HeadText, std::string_view("0")); break;
        case KfEditStyleKind::List: break;
    }
}

bool KfEditStyleIsUsed(PdmModel& model, std::string_view name) {
    return KfObjectHasAttrValue(model, PdmColumn::kClass.id, kEditCode, name) ||
           KfObjectHasAttrValue(model, PdmDomain::kClass.id, kEditCode, name);
}

// Names must differ across all pages and not just within one, since styles are found and deleted
// by name whatever their kind. The row itself is skipped by its address, null pages are passed
// over, and letters of different case count as different.
KfEsVerdict KfEsCheckStyleName(const TblRecord& row, std::span<const TblTable* const> pages) {
    const std::string_view name = TblGetText(row, 0);
    if (name.empty()) return KfEsFault{text::kInvalidName, 0};
    for (const TblTable* page : pages) {
        if (!page) continue;
        for (const auto& other : page->records) {
            if (other.get() == &row || TblGetText(*other, 0) != name) continue;
            VarSet("@OBJTNAME", name);
            return KfEsFault{text::kSameValueExists, 0};
        }
    }
    return std::nullopt;
}

KfEsVerdict KfEsCheckRequiredCells(const TblRecord& row, KfEditStyleKind kind) {
    if (kind != KfEditStyleKind::ViewPanel) return std::nullopt;
    for (int column = 1; column <= 3; ++column) {
        if (TblGetText(row, column).empty()) return KfEsFault{text::kValueMustBeEntered, column};
    }
    return std::nullopt;
}

std::vector<TblColumnDef> KfEsCodeTableColumns() {
    return {{.length = kLongText, .width = 60}, {.length = kLongText, .width = 60}};
}

// Gives the value first and the display text second, each cut to 254 characters and trimmed. "M",
// a tab and "Male" give M and Male. A line with only one of the two uses it for both, so "M" gives
// M and M.
std::pair<std::string, std::string> KfEsSplitCodeLine(std::string_view line) {
    const std::size_t tab = line.find('\t');
    std::string_view first = StrTrim(StrTruncate(line.substr(0, tab), kLongText));
    std::string_view second;
    if (tab != std::string_view::npos) {
        std::string_view rest = line.substr(tab + 1);
        // Several tabs or blanks in a row count as one separator. When nothing else follows, the
        // search gives npos, and the minimum removes just what is there. Anything after a further
        // tab is dropped.
        rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
        second = StrTrim(StrTruncate(rest.substr(0, rest.find('\t')), kLongText));
    }
    if (second.empty()) second = first;
    if (first.empty()) first = second;
    return {std::string(first), std::string(second)};
}

void KfEsCodeTableToRows(TblTable& codeTable, std::string_view text) {
    TblFreeAllRecords(codeTable);
    // Each call takes a line off the front of the text, which is why the view is passed by value
    // and used up.
    while (const std::optional<std::string_view> line = TxtIterNextLine(text)) {
        if (line->empty()) continue;
        const auto [value, display] = KfEsSplitCodeLine(*line);
        TblRecord& row = TblAppendRecord(codeTable);
        TblSetText(row, kKfCodeDisplay, display);
        TblSetText(row, kKfCodeValue, value);
    }
}

// The reverse of KfEsCodeTableToRows. Rows M/Male and F/Female become two lines, "M", tab, "Male"
// and "F", tab, "Female", with a line break between them but none at the end. A table without rows
// gives nothing rather than an empty text.
std::optional<std::string> KfEsCodeTableFromRows(const TblTable& codeTable) {
    if (codeTable.records.empty()) return std::nullopt;
    std::string text;
    for (const auto& row : codeTable.records) {
        std::string_view display = StrTrim(TblGetText(*row, kKfCodeDisplay));
        std::string_view value = StrTrim(TblGetText(*row, kKfCodeValue));
        if (display.empty()) display = value;
        if (value.empty()) value = display;
        if (row != codeTable.records.front()) text += "\r\n";
        text += StrCat(value, "\t", display);
    }
    return text;
}

KfEsVerdict KfEsCheckCodeRow(TblRecord& row, const TblTable& codeTable) {
    // Copies, because a cell of the same row may be written below.
    const std::string display(TblGetText(row, kKfCodeDisplay));
    const std::string value(TblGetText(row, kKfCodeValue));
    if (display.empty() && value.empty()) return KfEsFault{text::kValueMustBeEntered, kKfCodeDisplay};
    // One cell is enough to enter a code: the other takes the same text before the search for
    // repeats, so the filled-in text is checked as well.
    if (display.empty() || value.empty()) {
        TblSetText(row, display.empty() ? kKfCodeDisplay : kKfCodeValue, display.empty() ? value : display);
        row.flags.Set(TblRowFlag::Modified);
    }
    for (const int column : {kKfCodeDisplay, kKfCodeValue}) {
        const std::string_view text = TblGetText(row, column);
        const bool repeated = std::ranges::any_of(codeTable.records, [&](const auto& other) {
            return other.get() != &row && TblGetText(*other, column) == text;
        });
        if (!repeated) continue;
        VarSet("@OBJTNAME", text);
        return KfEsFault{text::kSameValueExists, column};
    }
    return std::nullopt;
}

bool KfEsSavePages(PdmModel& model, std::span<TblTable* const, kKfEsPageCount> pages) {
    // Saving needs every page. With one missing, it stops before anything is changed.
    if (std::ranges::any_of(pages, [](const TblTable* table) { return table == nullptr; })) return false;
    KfStyleLibraries& libraries = KfLibrariesOf(model);
    // Taken before any deletion, since afterwards the old names could no longer be found by their
    // ids.
    const std::map<int32_t, std::string> stored = StoredNames(libraries);
    std::map<std::string, std::string, std::less<>> renames;
    std::vector<std::string> dropped;
    std::vector<PageChange> changes;
    for (int page = 1; page <= kKfEsPageCount; ++page) {
        TblTable& table = *pages[page - 1];
        for (const auto& row : table.records) {
            // A row without flags is unchanged, so its records stay in the libraries as they are.
            if (row->flags.IsEmpty()) continue;
            changes.push_back({row.get(), KfEsPageKind(page)});
            const std::optional<std::string> name = StoredName(stored, *row);
            if (!name) continue;
            // An edited style is dropped even when it keeps its name, because all its records are
            // written anew below.
            dropped.push_back(*name);
            if (*name != TblGetText(*row, 0)) renames[*name] = TblGetText(*row, 0);
        }
        for (const auto& row : table.removed) {
            const std::optional<std::string> name = StoredName(stored, *row);
            if (!name) continue;
            dropped.push_back(*name);
            // An empty new name makes FollowNames clear the references to the removed style.
            renames[*name] = "";
        }
    }
    // Worked out now, since the row flags and the lists of removed rows are emptied further down.
    const bool handled =
        !changes.empty() || std::ranges::any_of(pages, [](const TblTable* table) { return !table->removed.empty(); });
    FollowNames(model, renames);
    // Every record under a stored name goes before any style is written, since a written style may have the name
    // that another had.
    for (const std::string& name : dropped) KfDeleteEditStyle(libraries, name);
    for (const PageChange& change : changes) {
        const KfEditStyleLayout style = KfEsLayoutOfRow(*change.row, change.kind);
        KfWriteEditStyle(libraries, style);
        // The records were written anew, so the tag takes the id of the new head, found at
        // sequence number 1. The next save can then recognise the row, even one that was new this
        // time.
        change.row->tag = KfFindEditStyleRow(libraries, style.name, 1)->id;
        change.row->flags = {};
    }
    // Otherwise the next save would again find removed rows and mark the model modified.
    for (TblTable* table : pages) TblFreeRemovedRecords(*table);
    if (handled) ExaSetModelModified(SetOf(model));
    return true;
}

}  // namespace qv
