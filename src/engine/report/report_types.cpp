/*
 * Keeps named sets of report settings, called types, in one INI file per report kind: one section
 * lists the names and the current type, and each type has a section of its own. Tables of keys and
 * member pointers drive loading, storing and deleting of the shared settings, and the RptKind
 * object then handles its own keys in the same section. RptReadTypeList comes first, then
 * RptLoadCurrentType, which brings the current name in line with the list; RptChooseType and
 * RptSaveType go on from there.
 */
#include "engine/report/report_types.h"

#include <algorithm>

#include "engine/core/messages.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/diagram/drawing/font.h"
#include "engine/report/texts.h"

namespace qv {
namespace {

constexpr std::string_view kTypesSection = "Report Types";
constexpr std::string_view kNumberKey = "Number";
constexpr std::string_view kDefaultKey = "Default";

// The rows serve RptLoadType, RptStoreType and DeleteType alike, so a font added here is loaded,
// stored and removed without further code.
struct FontKey {
    std::string_view key;
    RptFont RptSettings::* font;
};
constexpr FontKey kFontKeys[] = {{"RptFont", &RptSettings::bodyFont},
                                 {"RptHeadFont", &RptSettings::headerFont},
                                 {"RptFootFont", &RptSettings::footerFont}};

// The fallback stands in for a missing margin, and for all four when the stored ones leave no room
// for text.
struct MarginKey {
    std::string_view key;
    int32_t RptPageLayout::* margin;
    int32_t fallback;
};
constexpr MarginKey kMarginKeys[] = {{"RptLeft", &RptPageLayout::leftMargin, 510},
                                     {"RptRight", &RptPageLayout::rightMargin, 680},
                                     {"RptTop", &RptPageLayout::topMargin, 566},
                                     {"RptBottom", &RptPageLayout::bottomMargin, 566}};

// There is no fallback here: a switch whose key is missing keeps the value it had before the load.
struct SwitchKey {
    std::string_view key;
    bool RptSettings::* flag;
};
constexpr SwitchKey kSwitchKeys[] = {{"RptPageBreak", &RptSettings::pageBreak},
                                     {"RptWithHeader", &RptSettings::withHeader},
                                     {"RptWithFooter", &RptSettings::withFooter},
                                     {"RptSortByName", &RptSettings::sortByName}};
constexpr std::string_view kListModeKey = "RptListMode";

// "Yes" in any case is on; anything else that is there is off.
void ReadFlag(std::string_view file, std::string_view type, std::string_view key, bool& flag) {
    const std::string value = IniReadString(file, type, key);
    // Three characters decide: "YES" is on, "y" and "1" are off.
    if (!value.empty()) flag = StrCompareNoCase(std::string_view(value).substr(0, 3), "yes") == 0;
}

// An empty value leaves the font as it was, while text that does not parse or names no face resets
// it to RptFont(). Sizes are stored doubled, so 10 points stand in the file as 20.
void ReadFont(std::string_view file, std::string_view type, std::string_view key, RptFont& font) {
    const std::string value = IniReadString(file, type, key);
    if (value.empty()) return;
    const std::optional<FntSpec> spec = FntParseSpec(value, FntSizeForm::Doubled);
    if (spec && !spec->face.empty()) {
        font = {spec->face.str(), spec->size};
    } else {
        font = RptFont();
    }
}

void SortNames(std::vector<std::string>& names) {
    // Stable, so names that differ only in case keep their order.
    std::ranges::stable_sort(names,
                             [](const std::string& a, const std::string& b) { return StrCompareNoCase(a, b) < 0; });
}

void DeleteType(const RptKind& kind, std::string_view type) {
    const std::string file = RptSettingsFile(kind);
    for (const FontKey& font : kFontKeys) IniDeleteKey(file, type, font.key);
    for (const MarginKey& margin : kMarginKeys) IniDeleteKey(file, type, margin.key);
    for (const SwitchKey& flag : kSwitchKeys) IniDeleteKey(file, type, flag.key);
    IniDeleteKey(file, type, kListModeKey);
    kind.DeleteType(file, type);
}

std::string TypeKey(int32_t index) {
    return "Type" + std::to_string(index);
}

// The count that the file states, but never more than the section has keys, so that a damaged count costs nothing.
int32_t StoredTypeCount(std::string_view file, bool report) {
    const std::string text = IniReadString(file, kTypesSection, kNumberKey);
    const int32_t stated = StrToInt(text);
    const std::size_t keys = IniCountKeys(file, kTypesSection);
    // The keys counted include Number itself, so the cap is loose: a count of 500 with 6 keys
    // becomes 6, while 3 with 5 keys stays 3. Negative counts give 0.
    if (stated <= 0 || static_cast<std::size_t>(stated) <= keys) return std::max(stated, 0);
    if (report) {
        VarSet("@FILENAME", file);
        VarSet("@COUNT", text);
        VarSet("@KEYS", std::to_string(keys));
        MwnAppendStringId(text::kRptTypeCountCapped);
    }
    return static_cast<int32_t>(keys);
}

// A name longer than the dialog's field would otherwise name a section that no dialog can show or save.
std::string ReadTypeName(std::string_view file, std::string_view key) {
    std::string name = IniReadString(file, kTypesSection, key);
    if (name.size() <= kRptMaxTypeName) return name;
    // Trimmed after the cut, which can end on a blank.
    name = std::string(StrTrim(StrTruncate(name, kRptMaxTypeName)));
    VarSet("@FILENAME", file);
    VarSet("@KEY", key);
    VarSet("@LENGTH", std::to_string(kRptMaxTypeName));
    VarSet("@NAME", name);
    MwnAppendStringId(text::kRptTypeNameCut);
    return name;
}

void WriteTypeList(const RptKind& kind, const RptTypeList& list) {
    const std::string file = RptSettingsFile(kind);
    // The old count must be read before Number is overwritten. Going from 5 types to 3, it lets
    // Type1 to Type5 be deleted before Type1 to Type3 are written; otherwise Type4 and Type5 would
    // stay behind.
    const int32_t stored = StoredTypeCount(file, false);
    for (int32_t index = 1; index <= stored; ++index) IniDeleteKey(file, kTypesSection, TypeKey(index));
    IniWriteInt(file, kTypesSection, kNumberKey, static_cast<int32_t>(list.names.size()));
    for (std::size_t index = 0; index < list.names.size(); ++index) {
        IniWriteString(file, kTypesSection, TypeKey(static_cast<int32_t>(index + 1)), list.names[index]);
    }
    if (list.current.empty()) {
        IniDeleteKey(file, kTypesSection, kDefaultKey);
    } else {
        IniWriteString(file, kTypesSection, kDefaultKey, list.current);
    }
}

}  // namespace

std::string RptSettingsFile(const RptKind& kind) {
    return StrCat(kind.Name(), "rpt.ini");
}

// Margins are not touched here, nor are the settings that belong to the kind.
void RptResetTypeSettings(RptSettings& settings) {
    settings.pageBreak = settings.withHeader = settings.withFooter = settings.sortByName = true;
    settings.listMode = 1;
    settings.listWidths = kRptDefaultListWidths;
    settings.wordWrap = true;
    settings.bodyFont = settings.headerFont = settings.footerFont = RptFont();
}

void RptLoadType(RptSettings& settings, RptKind& kind, std::string_view type) {
    const std::string file = RptSettingsFile(kind);
    for (const FontKey& font : kFontKeys) ReadFont(file, type, font.key, settings.*font.font);
    RptPageLayout& layout = settings.layout;
    for (const MarginKey& margin : kMarginKeys)
        layout.*margin.margin = IniReadInt(file, type, margin.key, margin.fallback);
    // Margins are judged together, so one bad value replaces all four, not just itself.
    if (!RptLeavesTextRoom(layout)) {
        for (const MarginKey& margin : kMarginKeys) layout.*margin.margin = margin.fallback;
    }
    for (const SwitchKey& flag : kSwitchKeys) ReadFlag(file, type, flag.key, settings.*flag.flag);
    const int32_t listMode = IniReadInt(file, type, kListModeKey, settings.listMode);
    // Modes outside 1 to 3 are ignored and the earlier one stays.
    if (listMode >= 1 && listMode <= 3) settings.listMode = listMode;
    kind.ReadType(file, type);
}

void RptStoreType(const RptSettings& settings, const RptKind& kind, std::string_view type) {
    const std::string file = RptSettingsFile(kind);
    for (const FontKey& font : kFontKeys) {
        const RptFont& value = settings.*font.font;
        // Doubled to match FntSizeForm::Doubled in ReadFont.
        IniWriteString(file, type, font.key, StrCat(value.face, ",", std::to_string(2 * value.points)));
    }
    for (const MarginKey& margin : kMarginKeys) IniWriteInt(file, type, margin.key, settings.layout.*margin.margin);
    for (const SwitchKey& flag : kSwitchKeys) IniWriteBool(file, type, flag.key, settings.*flag.flag);
    IniWriteInt(file, type, kListModeKey, settings.listMode);
    kind.WriteType(file, type);
}

RptTypeList RptReadTypeList(const RptKind& kind) {
    const std::string file = RptSettingsFile(kind);
    RptTypeList list;
    const int32_t count = StoredTypeCount(file, true);
    for (int32_t index = 1; index <= count; ++index) {
        std::string name = ReadTypeName(file, TypeKey(index));
        // Empty entries are skipped, so the list can be shorter than the count.
        if (!name.empty()) list.names.push_back(std::move(name));
    }
    SortNames(list.names);
    // Read through the same cut as the listed names, so an overlong current name still matches its
    // entry.
    list.current = ReadTypeName(file, kDefaultKey);
    return list;
}

void RptLoadCurrentType(RptTypeList& list, RptSettings& settings, RptKind& kind) {
    if (std::ranges::find(list.names, list.current) == list.names.end()) {
        list.current = list.names.empty() ? std::string() : list.names.front();
    }
    // With no types at all, the settings stay as they are.
    if (!list.current.empty()) RptLoadType(settings, kind, list.current);
}

void RptChooseType(RptTypeList& list, RptSettings& settings, RptKind& kind, std::string_view type) {
    if (type.empty()) return;
    list.current = type;
    RptLoadType(settings, kind, type);
}

// Three outcomes: the current name stores over that type, a new name adds a type, and an empty
// name deletes the current one. False means that nothing was changed or written.
bool RptSaveType(RptTypeList& list, RptSettings& settings, RptKind& kind, std::string_view typed) {
    const std::string name = StrSqueezeBlanks(typed.substr(0, kRptMaxTypeName));
    bool add = false;
    bool remove = false;
    if (!name.empty() && name != list.current) {
        VarSet("RPTTYPE", name);
        const MsgAnswer answer = MsgAsk(text::kRptAskAddType, MsgButtons::YesNoCancel);
        if (answer == MsgAnswer::Cancel) return false;
        add = true;
        // Answering No renames: the new type is added and the current one removed. Yes keeps both.
        remove = answer == MsgAnswer::No && !list.current.empty();
    } else if (name.empty()) {
        if (list.current.empty()) return false;
        VarSet("RPTTYPE", list.current);
        if (MsgAsk(text::kRptAskDeleteType) != MsgAnswer::Yes) return false;
        remove = true;
    }
    // Must run while list.current still names the old type, since the next step replaces it.
    if (remove) {
        std::erase(list.names, list.current);
        DeleteType(kind, list.current);
    }
    if (add) {
        // The name of another listed type gives no second entry; its stored settings are replaced
        // below.
        if (std::ranges::find(list.names, name) == list.names.end()) list.names.push_back(name);
        SortNames(list.names);
        list.current = name;
    } else if (remove) {
        list.current = list.names.empty() ? std::string() : list.names.front();
        if (!list.current.empty()) RptLoadType(settings, kind, list.current);
    }
    // Skipped after a plain deletion, where add is false and remove true: the settings now shown
    // were just loaded from the file.
    if (!list.current.empty() && (add || !remove)) RptStoreType(settings, kind, list.current);
    WriteTypeList(kind, list);
    return true;
}

}  // namespace qv
