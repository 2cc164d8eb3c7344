#include "engine/exattr/kf_styles.h"

#include <algorithm>

#include "engine/core/strings.h"

namespace qv {
namespace {

struct KindLayout {
    KfEditStyleKind kind;
    uint32_t baseFlag;
    int order;
    int16_t codeTableFirst;
    KfCaseBits caseBits;
};

constexpr KindLayout kKindLayouts[] = {
    {KfEditStyleKind::CheckBox, 4, 3, 0, {}},
    {KfEditStyleKind::Radio, 8, 4, 2, {}},
    {KfEditStyleKind::List, 2, 1, 2, {KfBit(KfListBit::Upper), KfBit(KfListBit::Lower)}},
    {KfEditStyleKind::ViewPanel, 16, 2, 0, {KfBit(KfViewPanelBit::Upper), KfBit(KfViewPanelBit::Lower)}},
    {KfEditStyleKind::Edit, 1, 6, 3, {KfBit(KfEditBit::Upper), KfBit(KfEditBit::Lower)}},
    {KfEditStyleKind::EditMask, 32, 5, 3, {}},
};

const KindLayout& LayoutOf(KfEditStyleKind kind) {
    return *std::ranges::find(kKindLayouts, kind, &KindLayout::kind);
}

template <typename Record>
void DeleteRecord(std::list<Record>& records, Record& record) {
    if (!record.state.Has(ExaState::New)) {
        record.state.Set(ExaState::Deleted);
        return;
    }
    records.remove_if([&](const Record& each) { return &each == &record; });
}

void SetId(int32_t& last, ExaRecord& record, int32_t id) {
    if (last == record.id) --last;
    last = std::max(last, id);
    record.id = id;
}

template <typename Record>
Record* FindByName(std::list<Record>& records, std::string_view name) {
    if (name.empty()) return nullptr;
    for (Record& record : ExaLive(records)) {
        if (record.name == name) return &record;
    }
    return nullptr;
}

// The fixed rows 2, 3 and 4 that a style of this kind and these options has.
int FixedRowCount(KfEditStyleKind kind, uint32_t options) {
    switch (kind) {
        case KfEditStyleKind::CheckBox: return (options & KfBit(KfCheckBoxBit::ThreeStates)) != 0 ? 3 : 2;
        case KfEditStyleKind::ViewPanel: return 2;
        case KfEditStyleKind::Edit: return 1;
        case KfEditStyleKind::EditMask: return (options & KfBit(KfEditMaskBit::Spin)) != 0 ? 1 : 0;
        case KfEditStyleKind::Radio:
        case KfEditStyleKind::List: return 0;
    }
    return 0;
}

bool HasCodeTable(KfEditStyleKind kind, uint32_t options) {
    if (kind == KfEditStyleKind::Edit) return (options & KfBit(KfEditBit::CodeTable)) != 0;
    if (kind == KfEditStyleKind::EditMask) return (options & KfBit(KfEditMaskBit::Spin)) != 0;
    return KfCodeTableFirstSequence(kind) != 0;
}

KfEditStyle& AddRow(KfStyleLibraries& libraries, const KfEditStyle& like, int16_t sequence) {
    KfEditStyle& row = KfCreateEditStyle(libraries);
    row.name = like.name;
    row.type = like.type;
    row.sequence = sequence;
    return row;
}

}  // namespace

KfFormat& KfCreateFormat(KfStyleLibraries& libraries) {
    KfFormat& format = libraries.formats.emplace_back();
    format.id = ++libraries.lastFormatId;
    return format;
}

KfValidRule& KfCreateValidRule(KfStyleLibraries& libraries) {
    KfValidRule& rule = libraries.validRules.emplace_back();
    rule.id = ++libraries.lastValidRuleId;
    return rule;
}

KfEditStyle& KfCreateEditStyle(KfStyleLibraries& libraries) {
    KfEditStyle& row = libraries.editRows.emplace_back();
    row.id = ++libraries.lastEditStyleId;
    return row;
}

void KfDeleteFormat(KfStyleLibraries& libraries, KfFormat& format) {
    DeleteRecord(libraries.formats, format);
}

void KfDeleteValidRule(KfStyleLibraries& libraries, KfValidRule& rule) {
    DeleteRecord(libraries.validRules, rule);
}

void KfDeleteEditStyleRow(KfStyleLibraries& libraries, KfEditStyle& row) {
    DeleteRecord(libraries.editRows, row);
}

void KfDeleteEditStyle(KfStyleLibraries& libraries, std::string_view name) {
    std::vector<KfEditStyle*> rows;
    for (KfEditStyle& row : ExaLive(libraries.editRows)) {
        if (row.name == name) rows.push_back(&row);
    }
    for (KfEditStyle* row : rows) KfDeleteEditStyleRow(libraries, *row);
}

void KfSetModified(ExaRecord& record, bool on) {
    record.state.Set(ExaState::Modified, on);
}

void KfSetFormatId(KfStyleLibraries& libraries, KfFormat& format, int32_t id) {
    SetId(libraries.lastFormatId, format, id);
}

void KfSetValidRuleId(KfStyleLibraries& libraries, KfValidRule& rule, int32_t id) {
    SetId(libraries.lastValidRuleId, rule, id);
}

void KfSetEditStyleId(KfStyleLibraries& libraries, KfEditStyle& row, int32_t id) {
    SetId(libraries.lastEditStyleId, row, id);
}

KfFormat* KfFindFormat(KfStyleLibraries& libraries, std::string_view name) {
    return FindByName(libraries.formats, name);
}

KfValidRule* KfFindValidRule(KfStyleLibraries& libraries, std::string_view name) {
    return FindByName(libraries.validRules, name);
}

KfEditStyle* KfFindEditStyle(KfStyleLibraries& libraries, std::string_view name) {
    return FindByName(libraries.editRows, name);
}

KfEditStyle* KfFindEditStyleRow(KfStyleLibraries& libraries, std::string_view name, int16_t sequence) {
    if (name.empty() || sequence == 0) return nullptr;
    for (KfEditStyle& row : ExaLive(libraries.editRows)) {
        if (row.name == name && row.sequence == sequence) return &row;
    }
    return nullptr;
}

std::optional<NameText> KfFindFormatNameByText(KfStyleLibraries& libraries, std::string_view text) {
    for (const KfFormat& format : ExaLive(libraries.formats)) {
        if (format.text == text) return format.name;
    }
    return std::nullopt;
}

std::optional<KfStyleText> KfGetFormatText(KfStyleLibraries& libraries, std::string_view name) {
    if (name.size() > kMaxNameLength) return std::nullopt;
    const KfFormat* format = KfFindFormat(libraries, name);
    return format ? std::optional(format->text) : std::nullopt;
}

std::optional<KfEditStyleKind> KfEditStyleKindOf(int32_t code) {
    const auto found = std::ranges::find(kKindLayouts, code,
                                         [](const KindLayout& layout) { return static_cast<int32_t>(layout.kind); });
    return found == std::end(kKindLayouts) ? std::nullopt : std::optional(found->kind);
}

uint32_t KfEditStyleBaseFlag(KfEditStyleKind kind) {
    return LayoutOf(kind).baseFlag;
}

int KfEditStyleKindOrder(KfEditStyleKind kind) {
    return LayoutOf(kind).order;
}

int16_t KfCodeTableFirstSequence(KfEditStyleKind kind) {
    return LayoutOf(kind).codeTableFirst;
}

KfCaseBits KfEditStyleCaseBits(KfEditStyleKind kind) {
    return LayoutOf(kind).caseBits;
}

KfCase KfReadCase(KfEditStyleKind kind, uint32_t flag) {
    const KfCaseBits bits = KfEditStyleCaseBits(kind);
    if (bits.upper != 0 && (flag & bits.upper) != 0) return KfCase::Upper;
    if (bits.lower != 0 && (flag & bits.lower) != 0) return KfCase::Lower;
    return KfCase::Any;
}

uint32_t KfWithCase(KfEditStyleKind kind, uint32_t flag, KfCase textCase) {
    const KfCaseBits bits = KfEditStyleCaseBits(kind);
    flag &= ~(bits.upper | bits.lower);
    if (textCase == KfCase::Upper) flag |= bits.upper;
    if (textCase == KfCase::Lower) flag |= bits.lower;
    return flag;
}

void KfWriteEditStyle(KfStyleLibraries& libraries, const KfEditStyleLayout& layout) {
    KfDeleteEditStyle(libraries, layout.name);
    KfEditStyle& head = KfCreateEditStyle(libraries);
    head.name = layout.name;
    head.type = static_cast<int16_t>(layout.kind);
    head.sequence = 1;
    head.flag = KfEditStyleBaseFlag(layout.kind) | layout.options;
    head.text = layout.text;
    head.reserved = layout.reserved;
    const KfEditStyle* last = &head;
    const int fixedRows = FixedRowCount(layout.kind, layout.options);
    for (int index = 0; index < fixedRows; ++index) {
        KfEditStyle& row = AddRow(libraries, head, static_cast<int16_t>(index + 2));
        row.text = layout.fixedText[index];
        row.reserved = layout.fixedReserved[index];
        last = &row;
    }
    if (HasCodeTable(layout.kind, layout.options)) KfAddCodeTableRows(libraries, *last, layout.codeTable);
}

std::optional<KfEditStyleLayout> KfReadEditStyle(KfStyleLibraries& libraries, std::string_view name) {
    const KfEditStyle* head = KfFindEditStyleRow(libraries, name, 1);
    const std::optional<KfEditStyleKind> kind = head ? KfEditStyleKindOf(head->type) : std::nullopt;
    if (!kind) return std::nullopt;
    KfEditStyleLayout layout{.name = head->name,
                             .kind = *kind,
                             .options = head->flag & ~KfEditStyleBaseFlag(*kind),
                             .text = head->text,
                             .reserved = head->reserved};
    const int fixedRows = FixedRowCount(*kind, layout.options);
    for (int index = 0; index < fixedRows; ++index) {
        const KfEditStyle* row = KfFindEditStyleRow(libraries, name, static_cast<int16_t>(index + 2));
        if (!row) break;
        layout.fixedText[index] = row->text;
        layout.fixedReserved[index] = row->reserved;
    }
    if (HasCodeTable(*kind, layout.options)) layout.codeTable = KfGetCodeTableText(libraries, name).value_or("");
    return layout;
}

KfEditMaskReserved KfReadEditMaskReserved(std::string_view reserved) {
    KfEditMaskReserved parts;
    if (!reserved.empty() && reserved[0] >= '0' && reserved[0] <= '4') parts.typeDigit = reserved[0] - '0';
    parts.focusRectangle = reserved.size() > 1 && reserved[1] == '1';
    if (reserved.size() > 2) parts.accelerator = reserved.substr(2);
    return parts;
}

KfReservedText KfMakeEditMaskReserved(const KfEditMaskReserved& parts) {
    const char type = static_cast<char>('0' + parts.typeDigit.value_or(0));
    return KfReservedText(StrCat(std::string_view(&type, 1), parts.focusRectangle ? "1" : "0", parts.accelerator));
}

std::pair<std::string, std::string> KfSplitSpinRange(std::string_view range) {
    const std::size_t tilde = range.find('~');
    if (tilde == std::string_view::npos) return {"0", "0"};
    return {std::string(range.substr(0, tilde)), std::string(range.substr(tilde + 1))};
}

std::optional<std::string> KfGetCodeTableText(KfStyleLibraries& libraries, std::string_view name) {
    const KfEditStyle* head = KfFindEditStyle(libraries, name);
    const std::optional<KfEditStyleKind> kind = head ? KfEditStyleKindOf(head->type) : std::nullopt;
    if (!kind || KfCodeTableFirstSequence(*kind) == 0) return std::nullopt;
    std::string text;
    for (int sequence = KfCodeTableFirstSequence(*kind);; sequence += 2) {
        const KfEditStyle* display = KfFindEditStyleRow(libraries, name, static_cast<int16_t>(sequence));
        if (!display) break;
        if (sequence != KfCodeTableFirstSequence(*kind)) text += "\r\n";
        const KfEditStyle* stored = KfFindEditStyleRow(libraries, name, static_cast<int16_t>(sequence + 1));
        if (!stored) {
            text += display->text;
            break;
        }
        text += StrCat(stored->text, "\t", display->text);
    }
    return text;
}

void KfAddCodeTableRows(KfStyleLibraries& libraries, const KfEditStyle& firstRow, std::string_view text) {
    int16_t sequence = firstRow.sequence;
    for (const std::string_view line : StrSplit(text, "\r\n")) {
        const std::size_t tab = line.find('\t');
        KfEditStyle& display = AddRow(libraries, firstRow, ++sequence);
        if (tab != std::string_view::npos) display.text = line.substr(tab + 1);
        KfEditStyle& stored = AddRow(libraries, firstRow, ++sequence);
        stored.text = line.substr(0, tab);
    }
}

}  // namespace qv
