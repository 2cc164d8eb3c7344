// The development tool's libraries of column styles, which a physical model keeps beside its extended attributes:
// display formats, validation rules and edit styles. Columns and domains name a style through their attributes. An
// edit style is several rows that share its name, numbered from 1; what each row holds depends on the style's kind.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/bounded_text.h"
#include "engine/core/object.h"
#include "engine/exattr/record.h"

namespace qv {

using KfStyleText = BoundedText<254>;
using KfReservedText = BoundedText<32>;

// Ids are numbered per kind of record. Creation gives a record New, counter 1 and everything else empty.
struct KfFormat : ExaRecord {
    NameText name;
    KfStyleText text;
    int16_t type = 0;  // A type class, 80 to 84.
    int32_t counter = 1;
    int32_t generator = 0;  // The key of the column or domain that the format was made from; 0 for the user's.
};

struct KfValidRule : ExaRecord {
    NameText name;
    KfStyleText text;  // "@column" stands for the column's value.
    int16_t type = 0;
    int32_t counter = 1;
    KfStyleText message;
    int32_t generator = 0;
};

struct KfEditStyle : ExaRecord {
    NameText name;
    KfStyleText text;
    int16_t type = 0;  // A KfEditStyleKind, the same in every row of the style.
    int32_t counter = 1;
    int16_t sequence = 0;
    uint32_t flag = 0;  // In the head row: the kind's base value and the option bits.
    KfReservedText reserved;
};

struct KfStyleLibraries {
    std::list<KfFormat> formats;
    std::list<KfValidRule> validRules;
    std::list<KfEditStyle> editRows;
    // The highest id given to each kind.
    int32_t lastFormatId = 0;
    int32_t lastValidRuleId = 0;
    int32_t lastEditStyleId = 0;
};

KfFormat& KfCreateFormat(KfStyleLibraries& libraries);
KfValidRule& KfCreateValidRule(KfStyleLibraries& libraries);
KfEditStyle& KfCreateEditStyle(KfStyleLibraries& libraries);

// A record that is new since the last save goes; any other is only flagged, so that the file and the catalog still
// see it.
void KfDeleteFormat(KfStyleLibraries& libraries, KfFormat& format);
void KfDeleteValidRule(KfStyleLibraries& libraries, KfValidRule& rule);
void KfDeleteEditStyleRow(KfStyleLibraries& libraries, KfEditStyle& row);
void KfDeleteEditStyle(KfStyleLibraries& libraries, std::string_view name);  // Every row of the style.

void KfSetModified(ExaRecord& record, bool on);

// The id that a file or the catalog stored. The kind's numbering then stays above every id in use.
void KfSetFormatId(KfStyleLibraries& libraries, KfFormat& format, int32_t id);
void KfSetValidRuleId(KfStyleLibraries& libraries, KfValidRule& rule, int32_t id);
void KfSetEditStyleId(KfStyleLibraries& libraries, KfEditStyle& row, int32_t id);

// Live records only, by exact name; nothing for an empty name.
KfFormat* KfFindFormat(KfStyleLibraries& libraries, std::string_view name);
KfValidRule* KfFindValidRule(KfStyleLibraries& libraries, std::string_view name);
KfEditStyle* KfFindEditStyle(KfStyleLibraries& libraries, std::string_view name);  // Its first row in list order.
KfEditStyle* KfFindEditStyleRow(KfStyleLibraries& libraries, std::string_view name, int16_t sequence);
std::optional<NameText> KfFindFormatNameByText(KfStyleLibraries& libraries, std::string_view text);
// A name longer than a format's finds nothing.
std::optional<KfStyleText> KfGetFormatText(KfStyleLibraries& libraries, std::string_view name);

// The head rows, which stand for their styles in lists.
inline auto KfEditStyles(KfStyleLibraries& libraries) {
    return ExaLive(libraries.editRows) | std::views::filter([](const KfEditStyle& row) { return row.sequence == 1; });
}

// ---- The layout of edit styles

enum class KfEditStyleKind : int16_t { CheckBox = 85, Radio = 86, List = 87, ViewPanel = 88, Edit = 89, EditMask = 90 };

inline constexpr std::array<KfEditStyleKind, 6> kKfEditStyleKinds = {
    KfEditStyleKind::CheckBox,  KfEditStyleKind::Radio, KfEditStyleKind::List,
    KfEditStyleKind::ViewPanel, KfEditStyleKind::Edit,  KfEditStyleKind::EditMask};

std::optional<KfEditStyleKind> KfEditStyleKindOf(int32_t code);
// The value of the head's flag word without options.
uint32_t KfEditStyleBaseFlag(KfEditStyleKind kind);
// Where the dialogs show the kind, from 1.
int KfEditStyleKindOrder(KfEditStyleKind kind);
// The sequence of a style's first code-table row; 0 for the kinds that have no code table.
int16_t KfCodeTableFirstSequence(KfEditStyleKind kind);

// The option bits of each kind, by their position in the head's flag word.
enum class KfCheckBoxBit { TextOnLeft = 31, ThreeStates = 30, Look3D = 29, Scaled = 28 };
enum class KfRadioBit { TextOnLeft = 31, Look3D = 30, Scaled = 29 };
enum class KfListBit {
    Sorted = 31,
    AllowEditing = 30,
    AutoHScroll = 29,
    VScrollBar = 28,
    AlwaysShowList = 27,
    AlwaysShowArrow = 26,
    Upper = 25,
    Lower = 24,
    EmptyIsNull = 23,
    Required = 22
};
enum class KfViewPanelBit {
    AllowEditing = 31,
    AutoHScroll = 30,
    VScrollBar = 29,
    AlwaysShowList = 28,
    Upper = 27,
    Lower = 26,
    HScrollBar = 25,
    SplitHScrollBar = 24,
    EmptyIsNull = 23,
    Required = 22,
    AlwaysShowArrow = 21
};
enum class KfEditBit {
    Upper = 31,
    Lower = 30,
    AutoSelect = 29,
    Password = 28,
    AutoHScroll = 27,
    AutoVScroll = 26,
    HScrollBar = 25,
    VScrollBar = 24,
    CodeTable = 23,
    ValidateCodeTable = 22,
    DisplayOnly = 21,
    EmptyIsNull = 20,
    Required = 19
};
enum class KfEditMaskBit { Required = 31, Autoskip = 30, Spin = 29, SpinReadOnly = 28, SpinCodeTable = 27 };

template <typename Bit>
constexpr uint32_t KfBit(Bit bit) {
    return uint32_t{1} << static_cast<int>(bit);
}

enum class KfCase { Any, Lower, Upper };

// The case bits of a kind that has them.
struct KfCaseBits {
    uint32_t upper = 0;
    uint32_t lower = 0;
};
KfCaseBits KfEditStyleCaseBits(KfEditStyleKind kind);
// UPPER wins when both bits are set.
KfCase KfReadCase(KfEditStyleKind kind, uint32_t flag);
uint32_t KfWithCase(KfEditStyleKind kind, uint32_t flag, KfCase textCase);

// One style as the dialogs edit it: the head's texts, the texts of the fixed rows 2 to 4, and the code table as
// lines of stored value, TAB, display text.
struct KfEditStyleLayout {
    NameText name;
    KfEditStyleKind kind = KfEditStyleKind::Edit;
    uint32_t options = 0;  // The flag word less the base value.
    KfStyleText text;
    KfReservedText reserved;
    std::array<KfStyleText, 3> fixedText;
    std::array<KfReservedText, 3> fixedReserved;
    std::string codeTable;
};

// Replaces every row of the style by the rows that the layout gives; rows that the kind's options do not call for
// are not made.
void KfWriteEditStyle(KfStyleLibraries& libraries, const KfEditStyleLayout& layout);
// Nothing when the style has no head row. A missing fixed row leaves it and those after it empty.
std::optional<KfEditStyleLayout> KfReadEditStyle(KfStyleLibraries& libraries, std::string_view name);

// The reserved text of an edit mask: the data type digit, the focus-rectangle digit and the accelerator.
struct KfEditMaskReserved {
    std::optional<int> typeDigit;  // 0 String, 1 Number, 2 Date, 3 Time, 4 Datetime.
    bool focusRectangle = false;
    std::string accelerator;
};
KfEditMaskReserved KfReadEditMaskReserved(std::string_view reserved);
KfReservedText KfMakeEditMaskReserved(const KfEditMaskReserved& parts);
// A spin range "min~max"; both 0 without "~".
std::pair<std::string, std::string> KfSplitSpinRange(std::string_view range);

// Lines of stored value, TAB, display text, from the rows after the fixed ones; nothing for a style without a code
// table. The table ends at a gap in the sequence; a display row without its value row ends it with its text alone.
std::optional<std::string> KfGetCodeTableText(KfStyleLibraries& libraries, std::string_view name);
// Two rows for each line, after the first row's sequence: the display text, then the stored value.
void KfAddCodeTableRows(KfStyleLibraries& libraries, const KfEditStyle& firstRow, std::string_view text);

}  // namespace qv
