// The grid, its binding and the list dialog together, worked by mouse and keyboard. The template is borrowed.
#include "windows/shell/list_dialog.h"

#include "engine/core/messages.h"
#include "windows/diagram/sub_model_list_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;
constexpr int kGrid = IDC_SUB_MODELS_GRID;
constexpr int kLabelField = IDC_SUB_MODELS_LABEL;
constexpr int kCountField = IDC_SUB_MODELS_VERSION;
constexpr int kKeyBox = IDC_SUB_MODELS_PRIVATE;
// The column index that stands for the row-number cells at the left, where a click selects the
// whole row.
constexpr int kRowNumber = -1;
// Positions of the grid's columns, which must follow the order of the first five entries in
// kColumns. The last two entries are reached through their side fields and have no number here.
enum { kName, kCode, kKey, kShown, kAnnotated };

struct Plan : MdlModel {
    static constexpr ObjClassDesc kClass{.id = 900};
};

struct Thing : ObjHeader {
    static constexpr ObjClassDesc kClass{.id = 901, .name{1, "Item"}, .shortName{2, "Itm"}, .inSubModels = true};
    LabelText label;
    int32_t count = 0;
    bool isKey = false;
    bool shown = false;
};

// A new row starts with D checked, while rows for existing objects show what the object holds. The
// count field takes at most 999, which a test below exceeds by one.
constexpr ListColumn kColumns[] = {
    NameColumn(100),
    CodeColumn(100),
    MemberColumn<&Thing::isKey>({.title = "K", .control = kKeyBox}),
    MemberColumn<&Thing::shown>({.title = "D", .initiallyChecked = true}),
    AnnotationColumn(),
    MemberColumn<&Thing::label>({.control = kLabelField}),
    MemberColumn<&Thing::count>({.control = kCountField, .length = 8, .maximum = 999}),
};

class ThingList : public ListDialog {
public:
    explicit ThingList(MdlModel& model)
        : ListDialog({.templateId = IDD_SUB_MODEL_LIST,
                      .gridId = kGrid,
                      .columns = kColumns,
                      .objectClass = &Thing::kClass,
                      .ofSubModel = true},
                     model) {}

private:
    // Creates in the root even when the dialog edits a sub-model, so a new object belongs to the
    // whole model as well as to the part.
    ObjHeader* CreateObject(TblRecord&) override { return &Created(ObjCreate<Thing>(MdlGetRoot(Model()))); }
    // Checking K also checks D. Clearing K leaves D alone, as does a change in another column.
    void OnCheckChanged(TblRecord& row, int column) override {
        if (column == kKey && TblGetCheck(row, kKey)) LbxGridSetCellCheck(Grid(), kShown, true);
    }
};

class ListDialogTest : public DialogTest {
protected:
    // Added out of alphabetical order on purpose: the grid shows Apple, Banana, Cherry, Damson as
    // rows 0 to 3, while Codes returns them as they stand in the model.
    ListDialogTest() {
        for (const char* name : {"Cherry", "Apple", "Banana", "Damson"}) Add(name);
    }

    Thing& Add(std::string_view name) {
        Thing& thing = ObjCreate<Thing>(*root);
        ObjSetName(thing, name);
        ObjSetCode(thing, StrToUpper(name));
        return thing;
    }
    // The code must exist in the root, since the result is dereferenced at once.
    Thing& Find(std::string_view code) const { return *MdlFindObjectByCode<Thing>(*root, code); }
    static Texts Codes(const MdlModel& model) {
        Texts codes;
        for (const Thing& thing : MdlListOfClass<Thing>(model)) codes.push_back(thing.Code().str());
        return codes;
    }
    // The script is queued first because Run opens the dialog and comes back only when it closes:
    // true after OK, false after Cancel.
    bool Run(Script script, MdlModel* model = nullptr) {
        OnDialog(std::move(script));
        return ThingList(model ? *model : *root).Run(nullptr);
    }

    std::unique_ptr<Plan> root = MdlCreate<Plan>();
};

TEST_F(ListDialogTest, KeysEditCellsAndReachTheSideFields) {
    EXPECT_TRUE(Run([](DialogDriver& list) {
        list.Type("dropped");
        // Escape takes back "dropped", and F2 then edits the old text, so " pie" is appended to
        // give "Apple pie".
        list.Press(VK_ESCAPE);
        list.Press(VK_F2);
        list.Type(" pie\t");
        // On the code cell, F4 makes the code from the name: APPLE_PIE.
        list.Press(VK_F4);
        // Tab to K, space to check it, then on past D into the label field. D was never touched,
        // so its check comes from OnCheckChanged.
        list.Type("\t \t\t");
        EXPECT_TRUE(list.IsChecked(kKeyBox));
        EXPECT_EQ(list.FocusedId(), kLabelField);
        list.Type("Baked");
        list.Press(VK_F6);
        list.Press(VK_END, {VK_CONTROL});
        EXPECT_EQ(list.Text(kLabelField), "");
        EXPECT_FALSE(list.IsEnabled(IDC_NEXT_ROW));
        list.Press(VK_RETURN);
    }));
    const Thing& pie = Find("APPLE_PIE");
    EXPECT_EQ(StrCat(pie.Name(), "/", pie.label), "Apple pie/Baked");
    EXPECT_TRUE(pie.isKey && pie.shown);
    // Damson was only visited, which must not mark it as modified.
    EXPECT_FALSE(Find("DAMSON").flags.Has(ObjFlag::Modified));
}

TEST_F(ListDialogTest, ARefusedRowIsNotLeftAndKeepsWhatWasTyped) {
    EXPECT_FALSE(Run([&](DialogDriver& list) {
        list.SetText(kLabelField, "Typed");
        // The code clashes with BANANA despite the different case. The click on row 2 is therefore
        // refused, and it must not toggle the check it landed on either.
        list.TypeInCell(kGrid, kCode, 0, "banana");
        list.ClickCell(kGrid, kKey, 2);
        EXPECT_EQ(TakeBoxes(), BoxIds{26505});
        EXPECT_EQ(list.Column(kGrid, kKey), Texts(4));
        // The refused cell still has the focus, so typing replaces its code.
        list.Type("A");
        // One above the maximum, so the row is held again, this time with the focus in the field
        // at fault.
        list.SetText(kCountField, "1000");
        list.Click(IDC_LAST_ROW);
        EXPECT_EQ(TakeBoxes(), BoxIds{20503});
        EXPECT_EQ(list.CurrentRow(kGrid), 0);
        EXPECT_EQ(list.FocusedId(), kCountField);
        EXPECT_EQ(StrCat(list.Cell(kGrid, kCode, 0), "/", list.Text(kLabelField)), "A/Typed");
        // No keeps the dialog open after the first Cancel; Yes at the second one discards
        // everything typed.
        Answer({MsgAnswer::No, MsgAnswer::Yes});
        list.Click(IDCANCEL);
        list.Click(IDCANCEL);
    }));
    EXPECT_EQ(Find("APPLE").label, "");
}

TEST_F(ListDialogTest, DownAddsRowsAndAnUntouchedOneGoesAgain) {
    EXPECT_TRUE(Run([](DialogDriver& list) {
        list.Click(IDC_LAST_ROW);
        list.Press(VK_F6);
        list.Press(VK_DOWN);
        list.Type("Elder");
        // Leaves Elder and opens a sixth row. Going up again without typing removes that row, so
        // five remain.
        list.Press(VK_DOWN);
        list.Press(VK_UP);
        EXPECT_EQ(list.Column(kGrid, kShown), (Texts{"", "", "", "", "x"}));
        // Changes only the name. Once the row is left it sorts to the end by name, yet its code is
        // still APPLE.
        list.TypeInCell(kGrid, kName, 0, "Zucchini");
        list.Press(VK_DOWN);
        EXPECT_EQ(list.Column(kGrid, kName), (Texts{"Banana", "Cherry", "Damson", "Elder", "Zucchini"}));
        list.Click(IDC_SORT_BY_CODE);
        // The current row follows its object: Banana is row 0 by name and row 1 by code, after
        // APPLE.
        EXPECT_EQ(list.CurrentRow(kGrid), 1);
        list.Click(IDOK);
    }));
    EXPECT_EQ(Codes(*root), (Texts{"CHERRY", "APPLE", "BANANA", "DAMSON", "ELDER"}));
    EXPECT_FALSE(DlgGetSortByName());
    // The sort order is kept outside the dialog, so it is put back for the tests that count on
    // rows in name order.
    DlgSetSortByName(true);
}

TEST_F(ListDialogTest, SelectedRowsAreDeletedTogether) {
    EXPECT_TRUE(Run([](DialogDriver& list) {
        list.ClickCell(kGrid, kRowNumber, 0);
        list.ClickCell(kGrid, kName, 2, {VK_SHIFT});
        // Shift had selected rows 0 to 2; Ctrl takes row 1 out again, so Apple and Cherry go and
        // Banana stays.
        list.ClickCell(kGrid, kName, 1, {VK_CONTROL});
        list.Screenshot("grid_selection");
        list.Press(VK_DELETE);
        EXPECT_EQ(list.Column(kGrid, kName), (Texts{"Banana", "Damson"}));
        EXPECT_EQ(list.CurrentRow(kGrid), 0);
        // Drags upwards across the two remaining rows, selecting both.
        list.Drag(kGrid, {80, 46}, {80, 28});
        list.Click(IDC_DELETE);
        EXPECT_FALSE(list.IsEnabled(IDC_DELETE) || list.IsEnabled(kLabelField));
        list.Click(IDOK);
    }));
    EXPECT_EQ(Codes(*root), Texts{});
}

TEST_F(ListDialogTest, InASubModelRowsJoinAndLeave) {
    MdlModel& part = MdlAttachSubModel(*root, MdlCreate<Plan>());
    for (const char* code : {"APPLE", "BANANA"}) SubAddObject(part, Find(code));
    const auto edit = [&](DialogDriver& list) {
        list.Press('A', {VK_CONTROL});
        list.Click(IDC_DELETE);
        // Queued ahead for the questions that entering names already present in the root may
        // raise.
        Answer({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes});
        for (const char* name : {"Apple\r", "Cherry\r", "Fig\r"}) {
            list.Click(IDC_NEW);
            list.Type(name);
        }
    };
    EXPECT_FALSE(Run(
        [&](DialogDriver& list) {
            edit(list);
            Answer(MsgAnswer::Yes);
            list.Click(IDCANCEL);
        },
        &part));
    EXPECT_EQ(Codes(part), (Texts{"APPLE", "BANANA"}));
    // Fig was created in the root while editing, so Cancel has to remove it there too.
    EXPECT_EQ(Codes(*root).size(), 4u);

    EXPECT_TRUE(Run(
        [&](DialogDriver& list) {
            edit(list);
            list.Click(IDOK);
        },
        &part));
    EXPECT_EQ(Codes(part), (Texts{"APPLE", "CHERRY", "FIG"}));
    // Banana left the part but not the root, and Apple and Cherry were joined rather than made
    // anew, so only FIG is added to the four.
    EXPECT_EQ(Codes(*root).size(), 5u);
}

TEST_F(ListDialogTest, AnAnnotationIsKeptAtOnce) {
    // Stands in for the editor window by returning its expanded caption as the text. The former
    // editor is kept so that it can be put back at the end.
    const TextEditor before = ObjSetTextEditor(
        [](HWND, const Text& caption, std::string_view) { return std::optional(ResLoadExpandedString(caption)); });
    EXPECT_FALSE(Run([](DialogDriver& list) {
        list.Click(IDC_ANNOTATE);
        EXPECT_EQ(list.Cell(kGrid, kAnnotated, 0), "x");
        list.Click(IDCANCEL);
    }));
    // The dialog was cancelled, yet the annotation is there: it goes to the object at once and not
    // with OK.
    EXPECT_TRUE(Find("APPLE").annotation.view().ends_with("Item : Apple "));
    ObjSetTextEditor(before);
}

TEST_F(ListDialogTest, RowsBeyondSixteenBitsScrollAndEdit) {
    // With the four fixture objects this makes 70004 rows, past the 65536 that 16 bits can number.
    for (int index = 0; index < 70000; ++index) Add(StrCat("Item_", StrFromLong(100000 + index)));
    EXPECT_TRUE(Run([](DialogDriver& list) {
        const GridControl grid(list.Item(kGrid).Window());
        list.ClickCell(kGrid, kCode, 1);
        mouse_event(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(-WHEEL_DELTA), 0);
        // The wheel event goes through the system's input queue, so it has to be handled before
        // the top row is read. One notch moves three rows.
        list.Settle();
        EXPECT_EQ(grid.Send(GridMessage::GetTopRow), 3);
        list.Press(VK_END, {VK_CONTROL});
        list.Press(VK_UP);
        list.Type("LAST_BUT_ONE");
        list.Screenshot("grid_editing");
        list.Click(IDOK);
    }));
    // The last row is Item_169999 (100000 + 69999), so one up from the end is Item_169998.
    EXPECT_EQ(Find("LAST_BUT_ONE").Name(), "Item_169998");
}

// Checked while compiling, so a wrong result stops the build.
static_assert(GridRequestedRow(GridRequest::Percent, 50, 99) == 49);

}  // namespace
}  // namespace qv
