// Dialog 1000, the generator's main window: the windows of the selection, which the user renames, retitles and
// switches on or off, the switches of the application and the menus, and the buttons that generate, edit the menu,
// change the options, add objects and start the tool.
#include "windows/appgen/main_dialog.h"

#include <array>

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/context.h"
#include "engine/appgen/generation_pass.h"
#include "engine/appgen/menu_items.h"
#include "engine/appgen/object_variables.h"
#include "engine/core/strings.h"
#include "engine/devtool/attributes.h"
#include "engine/devtool/texts.h"
#include "engine/exattr/attribute_set.h"
#include "engine/pdm/objects.h"
#include "windows/appgen/generator_ids.h"
#include "windows/appgen/generator_texts.h"
#include "windows/appgen/menu_items_dialog.h"
#include "windows/appgen/progress.h"
#include "windows/appgen/tool.h"
#include "windows/appgen/window_items.h"
#include "windows/devtool/attribute_dialogs.h"
#include "windows/diagram/select_objects.h"
#include "windows/shell/dialog.h"
#include "windows/shell/grid_binding.h"
#include "windows/shell/list_binding.h"

namespace qv {
namespace {

constexpr std::size_t kWindowNameLength = 40;
constexpr std::size_t kTitleLength = 50;
constexpr std::size_t kObjectNameLength = 30;

enum Column { kNumber, kWindowName, kTitle, kClassName, kObjectName, kGenerate };

// What a row showed when the rows were last loaded or stored in the model; the generate checks do not count as a
// change.
struct RowSnapshot {
    std::string name;
    std::string title;
};

struct Checks {
    bool application = false;
    bool firstMenu = false;
    bool secondMenu = false;
    friend bool operator==(const Checks&, const Checks&) = default;
};

class MainDialog : public Dialog, LbxGridClient {
public:
    explicit MainDialog(AgnContext& context)
        : Dialog(IDD_AGN_MAIN, IDH_AGN_MAIN),
          context_(context),
          menuMode_(static_cast<AgnMenuMode>(
              KfGetAttrInt(*context.model->attributes, *context.model, text::kAgnAttrMenuMode.wording, 0))) {
        Bind(IDC_AGN_MAIN_GENERATE_APPLICATION, checks_.application);
        Bind(IDC_AGN_MAIN_FIRST_MENU, checks_.firstMenu);
        Bind(IDC_AGN_MAIN_SECOND_MENU, checks_.secondMenu);
        BindText(IDC_AGN_MAIN_APPLICATION_NAME, [this] { return std::string(context_.application.entry.name); });
        BindText(IDC_AGN_MAIN_APPLICATION_TITLE, [this] { return std::string(context_.application.title); });
        BindText(IDC_AGN_MAIN_FIRST_MENU_NAME, [this] { return std::string(context_.FirstMenu().entry.name); });
        BindText(IDC_AGN_MAIN_SECOND_MENU_NAME, [this] { return std::string(context_.SecondMenu().entry.name); });
        const bool menus = menuMode_ == AgnMenuMode::FromTemplates || menuMode_ == AgnMenuMode::FromLibrary;
        EnableWhen({IDC_AGN_MAIN_FIRST_MENU, IDC_AGN_MAIN_SECOND_MENU, IDC_AGN_MAIN_FIRST_MENU_NAME,
                    IDC_AGN_MAIN_SECOND_MENU_NAME},
                   [menus] { return menus; });
        EnableWhen({IDC_AGN_MAIN_MENU_ITEMS}, [this, menus] { return menus && checks_.firstMenu; });
        EnableWhen({IDC_AGN_MAIN_GENERATE_WINDOW, IDC_AGN_MAIN_ALL_ON, IDC_AGN_MAIN_ALL_OFF},
                   [this] { return !windows_.table.records.empty(); });
        OnClick(IDC_AGN_MAIN_MENU_ITEMS, [this] {
            if (StoreChanges()) std::ignore = AgnRunMenuItemsDialog(Window(), context_);
        });
        OnClick(IDC_AGN_MAIN_OPTIONS, [this] { ToOptions(); });
        OnClick(IDC_AGN_MAIN_ALL_ON, [this] { SetAllGenerated(true); });
        OnClick(IDC_AGN_MAIN_ALL_OFF, [this] { SetAllGenerated(false); });
        OnClick(IDC_NEW, [this] { AddObjects(); });
        OnClick(IDC_AGN_MAIN_START_TOOL, [this] {
            const std::string* library = context_.libraries.Get(context_.application.library);
            std::ignore = AgnStartTool(library ? *library : "", context_.application.entry.name);
        });
    }

    bool toOptions = false;

private:
    void OnInit() override {
        if (menuMode_ == AgnMenuMode::FromLibrary) {
            Item(IDC_AGN_MAIN_FIRST_MENU).SetText(text::kAgnInsertFirstMenuItems);
            Item(IDC_AGN_MAIN_SECOND_MENU).SetText(text::kAgnInsertSecondMenuItems);
        }
        LbxGridSetup(
            windows_, Window(), IDC_AGN_MAIN_WINDOWS,
            std::array<LbxGridColumn, 5>{{{"Window"}, {"Title"}, {"Class", true}, {"Object", true}, {"Generate"}}},
            {.userAddsRows = false, .fitColumns = true});
        for (const auto& entry : context_.generation.entries) FillRow(TblAppendRecord(windows_.table), *entry);
        TblRenumber(windows_.table);
        LbxGridLoadRows(windows_);
        checks_.application = context_.application.generate;
        checks_.firstMenu = MenuFlag(context_.FirstMenu());
        checks_.secondMenu = MenuFlag(context_.SecondMenu());
        TakeSnapshot();
        Item(IDC_AGN_MAIN_WINDOWS).Focus();
    }

    bool MenuFlag(const AgnMenuRecord& menu) const {
        if (menuMode_ == AgnMenuMode::FromTemplates) return menu.generate;
        if (menuMode_ == AgnMenuMode::FromLibrary) return menu.merge;
        return false;
    }

    void SetMenuFlag(AgnMenuRecord& menu, bool on) const {
        menu.generate = on && menuMode_ == AgnMenuMode::FromTemplates;
        menu.merge = on && menuMode_ == AgnMenuMode::FromLibrary;
    }

    static void FillRow(TblRecord& row, const AgnObjectEntry& entry) {
        const ObjHeader* object = entry.object.Get();
        row.bound = const_cast<ObjHeader*>(object);
        TblSetText(row, kWindowName, entry.entry.name);
        TblSetText(row, kTitle, entry.title);
        TblSetText(row, kClassName, object ? object->Class().name.wording : "");
        TblSetText(row, kObjectName, object ? StrTruncate(object->Name(), kObjectNameLength) : "");
        TblSetCheck(row, kGenerate, entry.generate);
    }

    AgnObjectEntry* EntryOf(const TblRecord& row) const {
        const auto* object = row.Bound<ObjHeader>();
        return object ? AgnFindEntryOfObject(context_.generation, *object) : nullptr;
    }

    void TakeSnapshot() {
        rows_.clear();
        for (const auto& row : windows_.table.records)
            rows_.push_back({std::string(TblGetText(*row, kWindowName)), std::string(TblGetText(*row, kTitle))});
        shownChecks_ = checks_;
    }

    bool Changed() const {
        if (checks_ != shownChecks_) return true;
        const auto& records = windows_.table.records;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (i >= rows_.size() || TblGetText(*records[i], kWindowName) != rows_[i].name ||
                TblGetText(*records[i], kTitle) != rows_[i].title)
                return true;
        }
        return false;
    }

    // Into the records; with save, also into the model, once the window names are accepted.
    bool Store(bool save) {
        if (save && !AgnCheckWindowNames(context_, MsgButtons::YesNo)) return false;
        for (const auto& row : windows_.table.records) {
            AgnObjectEntry* entry = EntryOf(*row);
            if (!entry) continue;
            entry->entry.name = TblGetText(*row, kWindowName);
            entry->title = TblGetText(*row, kTitle);
            entry->generate = TblGetCheck(*row, kGenerate);
            if (save) {
                AgnStoreObjectEntry(*entry);
                row->flags = {};
            }
        }
        // Until the model has them, the changes count as changes.
        if (save) {
            StoreChecks();
            TakeSnapshot();
        }
        return true;
    }

    void StoreChecks() {
        PdmModel& model = *context_.model;
        ExaAttributeSet& set = *model.attributes;
        SetMenuFlag(context_.FirstMenu(), checks_.firstMenu);
        SetMenuFlag(context_.SecondMenu(), checks_.secondMenu);
        context_.application.generate = checks_.application;
        context_.mainWindow->generate = checks_.application;
        std::ignore = KfSetAttrBool(set, model, text::kAgnAttrGenerateApplication.wording, checks_.application);
        std::ignore =
            KfSetAttrBool(set, model, text::kAgnAttrGenerateFirstMenu.wording, context_.FirstMenu().HasWork());
        std::ignore =
            KfSetAttrBool(set, model, text::kAgnAttrGenerateSecondMenu.wording, context_.SecondMenu().HasWork());
        ExaSetModelModified(set);
    }

    // With the changes stored in the model first; false when they were refused.
    bool StoreChanges() {
        if (!LbxGridValidateCurrentRow(windows_)) return false;
        const bool changed = Changed();
        Store(false);
        return !changed || Store(true);
    }

    void ToOptions() {
        if (!LbxGridValidateCurrentRow(windows_)) return;
        const bool changed = Changed();
        Store(false);
        if (changed) {
            const MsgAnswer answer = MsgAsk(text::kAgnAskSaveBeforeOptions, MsgButtons::YesNoCancel);
            if (answer == MsgAnswer::Cancel || (answer == MsgAnswer::Yes && !Store(true))) return;
        }
        toOptions = true;
        End(IDOK);
    }

    // Generate, also on Enter: the pass runs with this dialog hidden behind its progress window, and the dialog stays.
    bool OnOk() override {
        if (!StoreChanges()) return false;
        AgnProgressWindow progress(Window());
        std::ignore = AgnRunGeneration(context_, progress);
        return false;
    }

    bool OnCancel() override {
        LbxGridEndEdit(windows_);
        return !Changed() || MsgAsk(text::kAskCancelChanges) == MsgAnswer::Yes;
    }

    void SetGenerated(TblRecord& row, bool on) {
        TblSetCheck(row, kGenerate, on);
        row.flags.Set(TblRowFlag::Modified);
        if (AgnObjectEntry* entry = EntryOf(row)) entry->generate = on;
    }

    void SetAllGenerated(bool on) {
        for (const auto& row : windows_.table.records) {
            if (TblGetCheck(*row, kGenerate) != on) SetGenerated(*row, on);
        }
        AgnMenuRecord& menu = context_.FirstMenu();
        if (on) {
            InsertWindowItems();
        } else {
            for (const auto& entry : context_.generation.entries)
                if (!entry->generate) AgnRemoveWindowItems(menu.items, entry->entry.name);
        }
        LbxGridRedraw(windows_);
        Refresh();
    }

    void InsertWindowItems(const AgnObjectEntry* only = nullptr) {
        std::vector<AgnMenuItem> items;
        for (const auto& entry : context_.generation.entries) {
            if (entry->generate && (!only || entry.get() == only)) items.push_back(AgnWindowItem(*entry));
        }
        AgnMenuRecord& menu = context_.FirstMenu();
        std::ignore = AgnInsertWindowItems(menu.items, items, menu.windowPosition);
    }

    // The check of a row, in its cell or in the box under the grid.
    void OnCheckChanged(TblRecord& row, int column) override {
        if (column != kGenerate) return;
        AgnObjectEntry* entry = EntryOf(row);
        if (!entry) return;
        if (Changed()) {
            Store(true);
        }
        entry->generate = TblGetCheck(row, kGenerate);
        if (entry->generate) {
            InsertWindowItems(entry);
        } else {
            AgnRemoveWindowItems(context_.FirstMenu().items, entry->entry.name);
        }
    }

    // A double click on the class or the object: its attributes, after which its window is read again.
    void OnPickRequest() override {
        TblRecord* row = LbxGetCurrentRow(windows_);
        if (!row || !LbxGridValidateCurrentRow(windows_)) return;
        Store(false);
        if (!Store(true)) return;
        AgnObjectEntry* entry = EntryOf(*row);
        if (!entry || !OpenAttributes(*entry)) return;
        std::ignore = AgnFillObjectEntry(context_, *entry);
        FillRow(*row, *entry);
        LbxGridRefreshCurrentRow(windows_);
        TakeSnapshot();
    }

    // The tool's attribute dialog of the row's table, view or reference; true after OK.
    bool OpenAttributes(AgnObjectEntry& entry) {
        ObjHeader* object = entry.object.Get();
        PdmModel& model = *context_.model;
        VarSet(text::kKfGeneratorModeVariable.wording, "1");
        bool confirmed = false;
        if (auto* table = ObjCast<PdmTable>(object)) {
            confirmed = KfOpenTableAttrDialog(Window(), model, table);
        } else if (auto* view = ObjCast<PdmView>(object)) {
            confirmed = KfOpenViewAttrDialog(Window(), model, view);
        } else if (auto* reference = ObjCast<PdmReference>(object)) {
            confirmed = KfOpenReferenceAttrDialog(Window(), model, reference);
        }
        VarSet(text::kKfGeneratorModeVariable.wording, "0");
        return confirmed;
    }

    void AddObjects() {
        ObjList<> listed;
        for (const auto& entry : context_.generation.entries) {
            if (ObjHeader* object = entry->object.Get()) listed.Append(*object);
        }
        const auto chosen = ObjSelectObjects(Window(), {.title = text::kAgnSelectObjectsTitle,
                                                        .classes = AgnWindowClasses(),
                                                        .source = AgnWindowObjects(*context_.model),
                                                        .excluded = listed});
        if (!chosen || chosen->empty()) return;
        ExaAttributeSet& set = *context_.model->attributes;
        for (ObjHeader& object : *chosen) {
            AgnObjectEntry* entry = AgnAddObjectEntry(context_, object);
            if (!entry) break;
            TblRecord& row = TblAppendRecord(windows_.table);
            FillRow(row, *entry);
            row.flags.Set(TblRowFlag::New);
            std::ignore = KfSetAttrBool(set, object, text::kAgnAttrGenerateWindow.wording, true);
            InsertWindowItems(entry);
        }
        ExaSetModelModified(set);
        TblRenumber(windows_.table);
        LbxGridLoadRows(windows_, static_cast<int>(windows_.table.records.size()) - 1);
        TakeSnapshot();
        Refresh();
    }

    AgnContext& context_;
    AgnMenuMode menuMode_;
    Checks checks_;
    Checks shownChecks_;
    std::vector<RowSnapshot> rows_;
    LbxGrid windows_{*this,
                     {{.type = TblColumnType::RowNumber, .width = 18},
                      {.length = kWindowNameLength, .width = 80},
                      {.length = kTitleLength, .width = 90},
                      {.length = 30, .width = 50},
                      {.length = kObjectNameLength, .width = 70},
                      {.type = TblColumnType::Check, .control = IDC_AGN_MAIN_GENERATE_WINDOW, .width = 36}}};
};

}  // namespace

bool AgnRunMainDialog(HWND owner, AgnContext& context) {
    MainDialog dialog(context);
    std::ignore = dialog.RunForButton(owner);
    return dialog.toOptions;
}

}  // namespace qv
