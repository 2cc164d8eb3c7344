// What all model windows share, on a small editor of conceptual models.
#include "windows/modelkit/model_window.h"

#include <dlgs.h>

#include "engine/cdm/clipboard.h"
#include "engine/cdm/file.h"
#include "engine/cdm/placement.h"
#include "engine/cdm/symbols.h"
#include "engine/core/scope.h"
#include "engine/core/settings.h"
#include "engine/diagram/drawing/page.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "support/cdm_builder.h"
#include "windows/diagram/clipboard.h"
#include "windows/diagram/output_ids.h"
#include "windows/diagram/preferences_dialogs.h"
#include "windows/diagram/select_objects_ids.h"
#include "windows/gdi/system_fonts.h"
#include "windows/modelkit/dictionary.h"
#include "windows/shell/list_ids.h"
#include "windows/shell/recent_files.h"
#include "windows/support/dde_server.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

const std::string kFile = R"(C:\shop.cdm)";

// The smallest complete editor: each override hands the work of the base class to the matching
// function for conceptual models, so the tests exercise the shared window code with real documents
// and files.
class SmallEditor : public ModelWindow {
public:
    static constexpr GedDocOps kDocOps{ModelKind::Conceptual, "SmallEditor",         kCdmFileKind, "MCD",
                                       kCdmClipboardFormat,   kCdmClipboardFormatAlt};
    // The windows that exist now, oldest first, without owning them. A window that a command opens
    // by itself registers here too, which is how the tests count windows and reach the newest one
    // through back().
    static inline std::vector<SmallEditor*> open;

    SmallEditor() : ModelWindow(kDocOps) { open.push_back(this); }

    // The cast holds because MakeDocument creates nothing but CdmDocument objects.
    CdmDocument& Cdm() const { return static_cast<CdmDocument&>(Document()); }
    // SendMessage returns only when the command has been handled, including any modal dialog it
    // opens. Scripts and answers must therefore be queued before this call.
    void Run(int command) const { SendMessageA(Window(), WM_COMMAND, command, 0); }
    // Reads the window's own model, so for a sub-model's window the result holds just the entities
    // that belong to that sub-model.
    Texts Entities() const {
        Texts names;
        for (const CdmEntity& entity : MdlListOfClass<CdmEntity>(Document().model))
            names.push_back(entity.Name().str());
        return names;
    }

    bool LoadFile(std::string_view path) override { return CdmLoadFile(Cdm(), path); }
    bool SaveFile() override { return CdmSaveFile(Cdm()); }
    bool MergeFile(std::string_view path, MergePrompter& ask) override { return CdmMergeFile(Cdm(), path, ask); }
    std::optional<std::string> CopySelection() override { return CdmCopySelection(Cdm()); }
    bool PasteSelection(std::string data) override { return CdmPasteSelection(Cdm(), std::move(data)); }
    void SetShowNames(bool names) override { CdmSetShowNames(Cdm(), names); }
    bool PlaceMissingSymbols(bool placeNodes) override {
        CdmPlaceMissingSymbols(Cdm(), placeNodes);
        return true;
    }
    // Works on a copy of the fonts, which reaches the document only through the callback. The
    // callback refers to that local copy and so must not be kept after this method returns.
    void EditPreferences() override {
        CdmFonts fonts = Cdm().fonts;
        GedEditPreferences(Window(), Cdm(),
                           {{257, {1, "Entity"}, {{{2, "Entity Name"}, fonts.entityName}}}, {261, {3, "Inheritance"}}},
                           [&] { CdmSetFonts(Cdm(), fonts); });
    }

private:
    // Leaves the list before the base class goes on with the destruction, so the list never holds
    // a window that is gone. The loop in the fixture's destructor ends only because of this.
    void OnDestroy() override {
        std::erase(open, this);
        ModelWindow::OnDestroy();
    }
    GedWindowSetup Setup() const override { return {}; }
    // Without a sub-model the document starts with a model of its own. With one it is built on the
    // document that GedDocumentOf finds for the sub-model; that document must already exist, since
    // the result is dereferenced.
    std::unique_ptr<GedDocument> MakeDocument(const GedSurface& surface, MdlModel* subModel) override {
        if (!subModel) return std::make_unique<CdmDocument>(surface);
        return std::make_unique<CdmDocument>(static_cast<CdmDocument&>(*GedDocumentOf(*subModel)), *subModel, surface);
    }
};

class ModelWindowTest : public DialogTest {
protected:
    ModelWindowTest() {
        CdmBuilder(shop.Document().model).Relationship("places", "Client", "Order");
        shop.PlaceMissingSymbols(true);
        // Comes last, so that each test starts with unsaved changes. A test that needs an
        // unmodified model calls SaveShop first.
        MdlSetModified(shop.Document().model);
    }
    // Closes from the newest window back, so sub-model windows go before the window they were
    // opened from.
    ~ModelWindowTest() override {
        while (!windows.empty()) windows.back()->Close();
    }

    // Start-up and registration run again for each further window of a test, so these calls have
    // to succeed when repeated. The function is static because it also initializes the member
    // shop.
    static SmallEditor& NewWindow() {
        EXPECT_TRUE(DspInit() && FntStartup() && KitRegisterEditor<SmallEditor>(0));
        return static_cast<SmallEditor&>(*KitNewModelWindow(SmallEditor::kDocOps));
    }
    // Only queues the script; the command that opens the chooser comes afterwards. Path and button
    // are captured by value because the script runs when this function has already returned.
    void ChooseFile(std::string path, int button = IDOK) {
        OnDialog([=](DialogDriver& chooser) {
            chooser.SetText(edt1, path);
            if (button == IDC_CONSOLIDATE) chooser.Screenshot("save_as");
            chooser.Click(button);
        });
    }
    // A new model has no file yet, so Save asks for one and the chooser's script has to be
    // waiting.
    void SaveShop() {
        ChooseFile(kFile);
        shop.Run(IDM_SAVE);
    }
    // The entity must exist and have a symbol in the shop's model, as neither result is tested for
    // null.
    SymSymbol& SymbolOf(std::string_view name) const {
        const MdlModel& model = shop.Document().model;
        return *ObjFindSymbol(*MdlFindObjectByName<CdmEntity>(model, name), model);
    }

    std::vector<SmallEditor*>& windows = SmallEditor::open;
    SmallEditor& shop = NewWindow();
};

TEST_F(ModelWindowTest, AFileGoesIntoAnEmptyWindowOrElseANewOne) {
    SaveShop();
    EXPECT_EQ(GedMruLoad(ModelKind::Conceptual), Texts{kFile});
    SmallEditor& empty = NewWindow();
    ChooseFile(kFile);
    empty.Run(IDM_OPEN);
    EXPECT_EQ(empty.Entities(), (Texts{"Client", "Order"}));
    ASSERT_EQ(windows.size(), 2U);
    // The window was empty at the first opening and took the file in. Now it has contents, so the
    // same file goes to a third window.
    empty.OpenFile(kFile);
    ASSERT_EQ(windows.size(), 3U);
    SendMessageA(windows.back()->Window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(windows.size(), 2U);
    EXPECT_EQ(TakeBoxes(), BoxIds{});
}

TEST_F(ModelWindowTest, ClosesOnlyOnceTheChangesAreSaved) {
    const HWND window = shop.Window();
    // One answer for each time box 26010 asks about the changes. Cancel stops the first attempt;
    // the second says Yes but cancels the chooser; the third fails while writing and adds box
    // 22155; the fourth saves and closes. The window has to survive the first three.
    Answer({MsgAnswer::Cancel, MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes});
    SendMessageA(window, WM_CLOSE, 0, 0);
    ChooseFile(kFile, IDCANCEL);
    SendMessageA(window, WM_CLOSE, 0, 0);
    ChooseFile(kFile);
    host.files.FailOnce(FileOperation::Flush);
    SendMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(IsWindow(window));
    // The chooser comes up again, so the name from the failed save was not kept as the model's
    // file.
    ChooseFile(kFile);
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(TakeBoxes(), (BoxIds{26010, 26010, 26010, 22155, 26010}));
    EXPECT_TRUE(host.files.Get(kFile));
}

TEST_F(ModelWindowTest, RenameAsksBeforeItReplacesAnotherFile) {
    SaveShop();
    host.files.Put(R"(C:\other.cdm)", "theirs");
    OnDialog([&](DialogDriver& rename) {
        rename.SetText(IDC_CDM_RENAME_NAME, "Store");
        rename.SetText(IDC_CDM_RENAME_FILE, R"(C:\other)");
        rename.Screenshot("rename");
        // No refuses to replace C:\other.cdm and leaves the dialog open, so the same script can go
        // on with another name. The typed path has no extension; .cdm is added before the check
        // for an existing file.
        Answer(MsgAnswer::No);
        rename.Click(IDOK);
        rename.SetText(IDC_CDM_RENAME_FILE, R"(C:\store)");
        rename.Click(IDOK);
    });
    shop.Run(IDM_RENAME_MODEL);
    EXPECT_EQ(host.files.Get(R"(C:\other.cdm)"), "theirs");
    EXPECT_TRUE(host.files.Get(R"(C:\store.cdm)") && !host.files.Get(kFile));
    EXPECT_EQ(WndGetText(shop.Window()), " CDM Store ");
}

TEST_F(ModelWindowTest, WithoutAPrinterThePrintCommandsAreGrey) {
    constexpr int kPrintCommands[] = {IDM_PRINT_GRAPHICS, IDM_PRINT_SELECTION, IDM_PRINTER_SETUP};
    // Printing a selection needs one. Without it that command could be grey for a reason other
    // than the missing printer.
    SymSelect(SymbolOf("Client"));
    std::optional<PrnPrinter>& printer = PrnGetSettings().printer;
    // The settings outlive the test. The scoped value puts the old printer back at the end, which
    // also undoes the assignment made through the same reference below.
    const ScopedValue kept(printer, std::optional<PrnPrinter>());
    for (const int id : kPrintCommands) EXPECT_FALSE(shop.StateOf(id)->enabled) << id;
    printer = PrnPrinter{"Test", "wineps.drv", "FILE:"};
    for (const int id : kPrintCommands) EXPECT_TRUE(shop.StateOf(id)->enabled) << id;
}

TEST_F(ModelWindowTest, WritesNothingForADictionaryThatCannotBeStarted) {
    SaveShop();
    const std::optional<std::string> saved = host.files.Get(kFile);
    // Saving cleared the mark. It is set again so that the end of the test can show that a failed
    // consolidation leaves the changes pending.
    MdlSetModified(shop.Document().model);
    shop.Run(IDM_CONSOLIDATE);
    ChooseFile(R"(C:\copy.cdm)", IDC_CONSOLIDATE);
    shop.Run(IDM_SAVE_AS);
    EXPECT_EQ(TakeBoxes(), (BoxIds{26520, 26520}));
    EXPECT_EQ(host.files.Get(kFile), saved);
    EXPECT_FALSE(host.files.Get(R"(C:\shop.old)") || host.files.Get(R"(C:\copy.cdm)"));
    EXPECT_TRUE(MdlIsModified(shop.Document().model));
}

TEST_F(ModelWindowTest, ExtractsAndConsolidatesThroughTheDictionary) {
    shop.Run(IDM_EXTRACT);
    // The two failures differ: with no dictionary set up the box is 26520, with a home directory
    // that does not exist it is 20516.
    IniWriteString("QVMOD.INI", "Q-Vantelor Dictionary", "Home", R"(C:\No such)");
    shop.Run(IDM_EXTRACT);
    EXPECT_EQ(TakeBoxes(), (BoxIds{26520, 20516}));

    // Stands in for the dictionary and answers each request with the path of the shop's file,
    // which the editor then opens.
    const TestDdeServer dictionary("VXTDIC", "Dictionary", [](const std::string&) { return kFile; }, "VxtDic");
    const HWND before = shop.Window();
    ChooseFile(kFile, IDC_CONSOLIDATE);
    shop.Run(IDM_SAVE_AS);
    // Consolidating destroys the window and leaves one other in its place, so the test goes on
    // with windows[0] instead of shop.
    EXPECT_FALSE(IsWindow(before));
    ASSERT_EQ(windows.size(), 1U);
    ChooseFile("*.cdm", IDC_EXTRACT);
    windows[0]->Run(IDM_OPEN);
    ASSERT_EQ(windows.size(), 2U);
    for (const SmallEditor* window : windows) EXPECT_EQ(window->Entities(), (Texts{"Client", "Order"}));
    EXPECT_EQ(dictionary.Received(),
              (Texts{"poke CONSOLIDATE=" + kFile, R"(request EXTRACT /t=CDM /f=C:\DEFAULT.CDM)"}));
}

TEST_F(ModelWindowTest, CopiesObjectsWithAPictureAndCutsOnlyWhatWasCopied) {
    shop.Run(IDM_SELECT_ALL);
    shop.Run(IDM_COPY);
    SmallEditor& other = NewWindow();
    other.Run(IDM_PASTE);
    EXPECT_EQ(other.Entities(), (Texts{"Client", "Order"}));
    // The same clipboard contents serve twice: Paste took the objects, and this call takes the
    // picture, which arrives as a single selected metafile symbol.
    ASSERT_TRUE(ClpPastePicture(other));
    EXPECT_TRUE(SymCast<SymMetafile>(GrpGetSingleSelected(other.Document().graph)));

    // While another window holds the clipboard open, the copying half of Cut fails. Box 24090
    // appears and both entities must stay, since deleting them would lose them.
    ASSERT_TRUE(OpenClipboard(other.Window()));
    shop.Run(IDM_CUT);
    CloseClipboard();
    EXPECT_EQ(TakeBoxes(), BoxIds{24090});
    EXPECT_EQ(shop.Entities().size(), 2U);
    OnDialog([](DialogDriver& confirm) { confirm.Click(IDOK); });
    shop.Run(IDM_CUT);
    EXPECT_EQ(shop.Entities(), Texts{});
}

// Runs what was posted, such as the first choice of a new sub-model's members.
void DrainMessages() {
    // Peeks until the queue is empty, so messages posted by a handler during the loop are
    // dispatched as well.
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&message);
}

TEST_F(ModelWindowTest, CancelInTheFirstChoiceOfMembersCreatesNoSubModel) {
    SaveShop();
    OnDialog([](DialogDriver& select) { select.Click(IDCANCEL); });
    shop.Run(IDM_SUB_MODEL_NEW);
    // The window already exists at this point, as the choice of members is only posted. Cancel
    // then has to take back both window and sub-model and leave the saved model unmodified.
    ASSERT_EQ(windows.size(), 2U);
    DrainMessages();
    EXPECT_EQ(windows.size(), 1U);
    EXPECT_TRUE(MdlSubModels(shop.Document().model).empty());
    EXPECT_FALSE(MdlIsModified(shop.Document().model));

    OnDialog([](DialogDriver& select) { select.Click(IDOK); });
    shop.Run(IDM_SUB_MODEL_NEW);
    DrainMessages();
    ASSERT_EQ(windows.size(), 2U);
    OnDialog([](DialogDriver& select) { select.Click(IDCANCEL); });
    windows.back()->Run(IDM_SUB_MODEL_OBJECTS);
    EXPECT_EQ(windows.size(), 2U) << "a later Cancel keeps the sub-model";
}

TEST_F(ModelWindowTest, ASubModelTakesTheSelectionAndLinksFollowTheirEnds) {
    SymSelect(SymbolOf("Client"));
    shop.Run(IDM_SUB_MODEL_NEW);
    ASSERT_EQ(windows.size(), 2U);
    SmallEditor& part = *windows.back();
    EXPECT_EQ(part.Entities(), Texts{"Client"});
    EXPECT_FALSE(shop.StateOf(IDM_SUB_MODEL_OBJECTS)->enabled);

    OnDialog([](DialogDriver& select) {
        const auto selected = [&] { return select.Item(IDC_OBJSEL_SELECTED).Send(LB_GETCOUNT); };
        select.Choose(IDC_OBJSEL_CLASS, "Entity");
        select.Click(IDC_OBJSEL_ADD);
        // Client was there alone. Adding the other entity brings in the relationship too, because
        // both of its ends are now present, which makes 3; removing takes the link away again and
        // leaves 1.
        EXPECT_EQ(selected(), 3);
        select.Click(IDC_OBJSEL_REMOVE);
        EXPECT_EQ(selected(), 1);
        select.Screenshot("select_objects");
        select.Click(IDC_OBJSEL_ADD_ALL);
        select.Click(IDOK);
    });
    part.Run(IDM_SUB_MODEL_OBJECTS);
    EXPECT_EQ(part.Document().graph.ChildCount(), 3U);

    // Closing the window of a sub-model asks nothing and keeps the sub-model, which is opened
    // again from the list below with both entities in it.
    SendMessageA(part.Window(), WM_CLOSE, 0, 0);
    OnDialog([](DialogDriver& list) {
        list.ClickItem(IDC_PICK_LIST, 0);
        list.Click(IDOK);
    });
    shop.Run(IDM_SUB_MODEL_OPEN);
    ASSERT_EQ(windows.size(), 2U);
    EXPECT_EQ(windows.back()->Entities(), (Texts{"Client", "Order"}));
    EXPECT_EQ(TakeBoxes(), BoxIds{});
}

TEST_F(ModelWindowTest, PreferencesCheckSizesAndColourTheSymbolsInScope) {
    SymClass& entities = *SymFindClass(257);
    // Symbol classes are shared by all windows and outlast them. The copy taken here restores the
    // entity class after the dialog has changed its width.
    const ScopedValue restore(entities, entities);
    OnDialog([&](DialogDriver& preferences) {
        preferences.Screenshot("preferences");
        OnDialog([&](DialogDriver& symbols) {
            symbols.Screenshot("symbol_parameters");
            symbols.SetText(IDC_SYMBOL_WIDTH, "700");
            // Moving to another class is what checks the width. 700 is refused with box 20503,
            // while 9000 passes and the list moves on to Inheritance, whose width cannot be
            // edited.
            symbols.ClickItem(IDC_SYMBOL_CLASSES, 1);
            EXPECT_EQ(TakeBoxes(), BoxIds{20503});
            symbols.SetText(IDC_SYMBOL_WIDTH, "9000");
            symbols.ClickItem(IDC_SYMBOL_CLASSES, 1);
            EXPECT_FALSE(symbols.IsEnabled(IDC_SYMBOL_WIDTH));
            symbols.Click(IDOK);
        });
        preferences.Click(IDC_PREF_SYMBOLS);
        preferences.Click(IDOK);
    });
    shop.Run(IDM_PREFERENCES);
    EXPECT_EQ(IniReadAppInt("EntityWidth", 0), 9000);

    SymPrefList list{{257, {}}};
    list[0].edited.backColor = 0xFF0000;
    SymSelect(SymbolOf("Order"));
    OnDialog([](DialogDriver& scope) {
        scope.Click(IDC_SCOPE_SELECTED);
        scope.Screenshot("color_scope");
        scope.Click(IDOK);
    });
    // The scope is asked for while the arguments are evaluated, before any colour changes. With
    // the scope set to the selection only Order turns to the new colour and Client stays white.
    GedApplyPreferences(shop.Document(), list, GedAskColourScope(nullptr));
    EXPECT_EQ(GdiBrushColor(SymbolOf("Order").brush), 0xFF0000U);
    EXPECT_EQ(GdiBrushColor(SymbolOf("Client").brush), kWhite);
}

}  // namespace
}  // namespace qv
