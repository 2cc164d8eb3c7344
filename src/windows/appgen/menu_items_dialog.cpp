// Dialog 1003: the item tree of the first menu, one level at a time. On the left the generated windows, with a mark
// where an item opens one; on the right the items of the current level, which the user types, inserts and deletes,
// going down into an item's sub-menu and back up. Only the items the user or the generator made can be edited or
// deleted: those of the menu's scripts stay as the scripts have them.
#include "windows/appgen/menu_items_dialog.h"

#include <algorithm>
#include <array>
#include <ranges>

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/context.h"
#include "engine/appgen/menu_items.h"
#include "engine/core/strings.h"
#include "engine/exattr/attribute_set.h"
#include "windows/appgen/generator_ids.h"
#include "windows/appgen/generator_texts.h"
#include "windows/appgen/window_items.h"
#include "windows/shell/dialog.h"
#include "windows/shell/grid_binding.h"
#include "windows/shell/list_binding.h"

namespace qv {
namespace {

constexpr std::size_t kTextLength = 40;
constexpr std::string_view kPathSeparator = "->";

enum WindowColumn { kWindowNumber, kWindowName, kWindowHasItem };
enum LevelColumn { kLevelNumber, kLevelText, kLevelWindow };

// A text as the menu shows it: "&" marks the access key, "&&" stands for itself.
std::string WithoutAccessMarks(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') ++i;
        if (i < text.size()) shown += text[i];
    }
    return shown;
}

// The path of a level: the texts of the items above it, each up to its first "~", which starts a shortcut.
std::string LevelPath(const AgnMenuItems& items, std::size_t parent) {
    std::vector<std::size_t> chain;
    for (std::size_t at = parent; at != 0 && at < items.size(); at = static_cast<std::size_t>(items[at].parent))
        chain.push_back(at);
    std::string path;
    for (const std::size_t at : std::views::reverse(chain)) {
        const std::string_view text = items[at].text;
        path += WithoutAccessMarks(text.substr(0, text.find('~')));
        path += kPathSeparator;
    }
    return path;
}

class MenuItemsDialog : public Dialog {
public:
    MenuItemsDialog(AgnContext& context, AgnMenuItems& items)
        : Dialog(IDD_AGN_MENU_ITEMS, IDH_AGN_MENU_ITEMS), context_(context), items_(items) {
        BindText(IDC_AGN_MENU_PATH, [this] { return LevelPath(items_, parent_); });
        OnClick(IDC_AGN_MENU_INSERT_WINDOWS, [this] { InsertWindows(); });
        OnClick(IDC_AGN_MENU_INSERT_EMPTY, [this] { InsertEmpty(); });
        OnClick(IDC_AGN_MENU_DELETE, [this] { Delete(); });
        OnClick(IDC_MOVE_UP, [this] { GoUp(); });
        EnableWhen({IDC_MOVE_UP}, [this] { return parent_ != 0; });
        EnableWhen({IDC_AGN_MENU_DELETE}, [this] { return CurrentIsNew(); });
    }

private:
    // The windows are only looked at; a double click, or Enter, inserts their items.
    struct Windows : LbxGridClient {
        explicit Windows(MenuItemsDialog& dialog) : dialog(dialog) {}
        void OnPickRequest() override { dialog.InsertWindows(); }
        MenuItemsDialog& dialog;
    };

    // A double click on an item's window, or its "..." button, goes down into its sub-menu.
    struct Level : LbxGridClient {
        explicit Level(MenuItemsDialog& dialog) : dialog(dialog) {}
        void OnPickRequest() override { dialog.GoDown(); }
        void OnRowCommitted(TblRecord& row) override { dialog.KeepScriptItem(row); }
        void OnRowsChanged() override { dialog.Refresh(); }
        MenuItemsDialog& dialog;
    };

    void OnInit() override {
        LbxGridSetup(windows_, Window(), IDC_AGN_MENU_WINDOWS,
                     std::array<LbxGridColumn, 2>{{{"Window", true}, {"Item", true}}}, {.fitColumns = true});
        LbxGridSetup(level_, Window(), IDC_AGN_MENU_LEVEL,
                     std::array<LbxGridColumn, 2>{{{"Item"}, {"Window", true, GridCellButton::Pick}}},
                     {.fitColumns = true});
        FillWindows();
        FillLevel();
        Item(IDC_AGN_MENU_LEVEL).Focus();
    }

    void FillWindows() {
        TblFreeAllRecords(windows_.table);
        for (std::size_t i = 0; i < context_.generation.entries.size(); ++i) {
            const AgnObjectEntry& entry = *context_.generation.entries[i];
            if (!entry.generate) continue;
            TblRecord& row = TblAppendRecord(windows_.table);
            row.tag = static_cast<int64_t>(i);
            TblSetText(row, kWindowName, entry.entry.name);
            TblSetCheck(row, kWindowHasItem, AgnWindowHasItem(items_, entry.entry.name));
        }
        TblRenumber(windows_.table);
        LbxGridLoadRows(windows_);
    }

    // The children of the current parent; `current` is the row to make current.
    void FillLevel(int current = 0) {
        levelItems_ = AgnChildrenOf(items_, parent_);
        TblFreeAllRecords(level_.table);
        for (const std::size_t index : levelItems_) {
            TblRecord& row = TblAppendRecord(level_.table);
            row.tag = static_cast<int64_t>(index);
            TblSetText(row, kLevelText, items_[index].text);
            TblSetText(row, kLevelWindow, items_[index].window);
        }
        TblRenumber(level_.table);
        LbxGridLoadRows(level_, std::clamp(current, 0, std::max(0, static_cast<int>(levelItems_.size()) - 1)));
        Refresh();
    }

    std::optional<std::size_t> CurrentItem() const {
        const TblRecord* row = LbxGetCurrentRow(level_);
        return row ? std::optional(static_cast<std::size_t>(row->tag)) : std::nullopt;
    }

    bool CurrentIsNew() const {
        const auto index = CurrentItem();
        return index && items_[*index].origin == AgnMenuOrigin::New;
    }

    // What the scripts hold is not typed over.
    void KeepScriptItem(TblRecord& row) {
        const AgnMenuItem& item = items_[static_cast<std::size_t>(row.tag)];
        if (item.origin == AgnMenuOrigin::New) return;
        if (TblGetText(row, kLevelText) != std::string_view(item.text)) TblSetText(row, kLevelText, item.text);
    }

    // Every item of the level needs a text; the first without one becomes current.
    bool CheckTexts() {
        if (!LbxGridValidateCurrentRow(level_)) return false;
        const auto& rows = level_.table.records;
        const auto empty =
            std::ranges::find_if(rows, [](const auto& row) { return TblGetText(*row, kLevelText).empty(); });
        if (empty == rows.end()) return true;
        MsgError(text::kAgnMenuItemWithoutText);
        std::ignore = LbxGridGoToRow(level_, static_cast<int>(empty - rows.begin()));
        LbxGridFocusColumn(level_, kLevelText);
        return false;
    }

    void StoreTexts() {
        for (const auto& row : level_.table.records) {
            AgnMenuItem& item = items_[static_cast<std::size_t>(row->tag)];
            if (item.origin == AgnMenuOrigin::New) item.text = TblGetText(*row, kLevelText);
        }
    }

    // Checked and stored; false leaves the user at the row without a text.
    bool StoreLevel() {
        if (!CheckTexts()) return false;
        StoreTexts();
        return true;
    }

    int CurrentRow() const { return level_.table.current; }

    std::vector<AgnMenuItem> PickedWindowItems() {
        std::vector<AgnMenuItem> picked;
        for (const int rowIndex : LbxGridChosenRows(windows_)) {
            const TblRecord& row = *windows_.table.records[static_cast<std::size_t>(rowIndex)];
            picked.push_back(AgnWindowItem(*context_.generation.entries[static_cast<std::size_t>(row.tag)]));
        }
        return picked;
    }

    // After the current item, or as the first of an empty level; false when the current item takes none after it.
    bool Insert(std::span<const AgnMenuItem> added) {
        const int row = CurrentRow();
        if (const auto index = CurrentItem()) {
            if (!AgnMayInsertAfter(items_, *index)) return false;
            AgnInsertItemsAfter(items_, *index, added);
            FillLevel(row + 1);
        } else {
            AgnInsertFirstChildren(items_, parent_, added);
            FillLevel(0);
        }
        FillWindows();
        return true;
    }

    void InsertWindows() {
        if (!StoreLevel()) return;
        const std::vector<AgnMenuItem> picked = PickedWindowItems();
        if (!picked.empty()) std::ignore = Insert(picked);
    }

    void InsertEmpty() {
        if (!StoreLevel()) return;
        const AgnMenuItem empty;
        if (Insert({&empty, 1})) LbxGridFocusColumn(level_, kLevelText);
    }

    // The new items among the chosen rows; the others stay.
    void Delete() {
        if (!LbxGridValidateCurrentRow(level_)) return;
        StoreTexts();
        std::vector<std::size_t> doomed;
        for (const int row : LbxGridChosenRows(level_)) {
            const auto index = static_cast<std::size_t>(level_.table.records[static_cast<std::size_t>(row)]->tag);
            if (items_[index].origin == AgnMenuOrigin::New) doomed.push_back(index);
        }
        if (doomed.empty()) return;
        const int row = CurrentRow();
        std::ranges::sort(doomed, std::greater{});
        for (const std::size_t index : doomed) AgnRemoveMenuItem(items_, index);
        FillLevel(row);
        FillWindows();
    }

    void GoDown() {
        const auto index = CurrentItem();
        if (!index || !StoreLevel() || std::string_view(items_[*index].text).empty()) return;
        parent_ = *index;
        FillLevel();
    }

    void GoUp() {
        if (parent_ == 0 || !StoreLevel()) return;
        const std::size_t former = parent_;
        parent_ = static_cast<std::size_t>(items_[former].parent);
        const std::vector<std::size_t> siblings = AgnChildrenOf(items_, parent_);
        FillLevel(static_cast<int>(std::ranges::find(siblings, former) - siblings.begin()));
    }

    bool OnOk() override {
        if (!LbxGridValidateCurrentRow(windows_) || !StoreLevel()) return false;
        return true;
    }

    bool OnCancel() override {
        LbxGridEndEdit(windows_);
        LbxGridEndEdit(level_);
        return CheckTexts();
    }

    AgnContext& context_;
    AgnMenuItems& items_;
    std::size_t parent_ = 0;
    std::vector<std::size_t> levelItems_;
    Windows windowsClient_{*this};
    Level levelClient_{*this};
    LbxGrid windows_{windowsClient_,
                     {{.type = TblColumnType::RowNumber, .width = 18},
                      {.length = kTextLength, .width = 100},
                      {.type = TblColumnType::Check, .width = 24}}};
    LbxGrid level_{levelClient_,
                   {{.type = TblColumnType::RowNumber, .width = 18},
                    {.length = kTextLength, .width = 70},
                    {.length = kTextLength, .width = 70}}};
};

}  // namespace

bool AgnRunMenuItemsDialog(HWND owner, AgnContext& context) {
    AgnMenuRecord& menu = context.FirstMenu();
    AgnMenuItems working = menu.items;
    for (AgnMenuItem& item : working) {
        if (item.windowRecord) item.window = item.windowRecord->entry.name;
    }
    if (working.empty()) return false;
    if (!MenuItemsDialog(context, working).Run(owner)) return false;
    AgnStoreMenuItemTexts(working, context);
    menu.items = AgnLinkWindowRecords(std::move(working), context.generation);
    return true;
}

}  // namespace qv
