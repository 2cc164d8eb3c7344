// Printing diagrams, pasting from other programs, and the text dialogs.
#include "engine/core/settings.h"
#include "windows/diagram/clipboard.h"
#include "windows/diagram/external_editor.h"
#include "windows/diagram/output_ids.h"
#include "windows/diagram/preferences_dialogs.h"
#include "windows/diagram/print.h"
#include "windows/diagram/text_dialogs.h"
#include "windows/gdi/bitmaps.h"
#include "windows/gdi/printer.h"
#include "windows/support/dialog_driver.h"
#include "windows/support/plain_editor.h"
#include "windows/support/test_printer.h"

namespace qv {
namespace {

using Inches = std::vector<int>;

class DiagramOutputTest : public DialogTest {
protected:
    DiagramOutputTest() { PrnInitSettings(); }
    ~DiagramOutputTest() override { editor.Close(); }

    // In the middle of each of two by two pages, a bar of 1, 2, 3 and 4 inches.
    void DrawFourPages() {
        const GeoRect page = GedPageRect(document);
        for (int index = 0; index < 4; ++index) {
            const GeoPoint centre{index % 2 * GeoRectWidth(page), -(index / 2) * GeoRectHeight(page)};
            auto bar =
                std::make_unique<SymRectangle>(GeoRectCenterOn({0, 0, (index + 1) * kUnitsPerInch, 3600}, centre));
            SymSetPenColor(GrpAppendChild(document.graph, std::move(bar)), kBlack);
        }
    }

    // The width of what each printed page shows, which must be in its middle.
    Inches Print(const Script& choose, GrpScope scope = GrpScope::All) {
        OnDialog([&](DialogDriver& dialog) {
            EXPECT_TRUE(dialog.IsChecked(IDC_PRINT_CORNERS));
            dialog.Click(IDC_PRINT_CORNERS);
            choose(dialog);
            IgnoreDialogs();
            dialog.Click(IDOK);
        });
        EXPECT_TRUE(GprPrintGraph(editor.Window(), "Bars", document, scope));
        Inches widths;
        for (const PrintedPage& page : printer.Render()) {
            const GeoRect ink = page.InkBounds();
            EXPECT_NEAR(GeoRectCenter(ink).x, page.size.width / 2, 15);
            EXPECT_NEAR(GeoRectCenter(ink).y, page.size.height / 2, 15);
            widths.push_back(GeoRoundFloat(GeoRectWidth(ink) / 72.0 / document.printScale));
        }
        return widths;
    }

    TestPrinter printer;
    GedWindow& editor = PlainEditor::Open();
    GedDocument& document = editor.Document();
};

TEST_F(DiagramOutputTest, FourPagesPrintAsFourWithTheRightPartOnEach) {
    DrawFourPages();
    EXPECT_EQ(Print([](DialogDriver& dialog) { EXPECT_EQ(dialog.Text(IDC_PRINT_PAGE_COUNT), "4"); }),
              (Inches{1, 2, 3, 4}));
}

TEST_F(DiagramOutputTest, PrintsTheChosenPagesReducedSortedAndReversed) {
    GedSetPrintScale(document, 0.5F);
    DrawFourPages();
    const auto choose = [&](DialogDriver& dialog) {
        const RECT client = WndGetClientRect(dialog.Item(IDC_PRINT_PAGES).Window());
        dialog.ClickAt(IDC_PRINT_PAGES, {client.right / 2 + 20, client.bottom / 4});
        EXPECT_TRUE(dialog.IsChecked(IDC_PRINT_SELECTED));
        dialog.SetText(IDC_PRINT_COPIES, "0");
        dialog.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{20503});
        dialog.SetText(IDC_PRINT_COPIES, "2");
        dialog.Click(IDC_PRINT_SORTED);
        dialog.Click(IDC_PRINT_REVERSED);
        dialog.Screenshot("print_graphics");
    };
    EXPECT_EQ(Print(choose), (Inches{4, 3, 1, 4, 3, 1}));
}

TEST_F(DiagramOutputTest, PrintSelectionPrintsTheSelectedSymbolsOnTheirPagesOnly) {
    DrawFourPages();
    SymList lowerBars;
    for (SymSymbol& bar : document.graph.Children()) lowerBars.emplace_back(&bar);
    lowerBars.erase(lowerBars.begin(), lowerBars.begin() + 2);
    GrpSelect(lowerBars);
    EXPECT_EQ(
        Print([](DialogDriver& dialog) { EXPECT_EQ(dialog.Text(IDC_PRINT_PAGE_COUNT), "2"); }, GrpScope::Selected),
        (Inches{3, 4}));
}

TEST_F(DiagramOutputTest, OnePageReducesAndCentresButNotBelowAFifth) {
    DrawFourPages();
    OnDialog([](DialogDriver& scale) {
        scale.Screenshot("print_scale");
        scale.Click(IDC_SCALE_ONE_PAGE);
        scale.Click(IDOK);
    });
    EXPECT_TRUE(GrvPrintScaleDialog(editor.Window(), document));
    EXPECT_TRUE(GeoRectContainsRect(GedPageRect(document), document.graph.GetBounds()));
    GrpAppendChild(document.graph, std::make_unique<SymRectangle>(GeoRect{0, 0, 100 * kUnitsPerInch, 100}));
    EXPECT_TRUE(GrvFitPrintScale(document));
    EXPECT_EQ(TakeBoxes(), BoxIds{24004});
    EXPECT_FLOAT_EQ(document.printScale, 0.2F);
}

// Fitting never gives an enlarging scale: a drawing shown at 200 % that would fit at 150 % stays at 200 %, centred.
TEST_F(DiagramOutputTest, OnePageSetsOnlyAReducingScale) {
    const GeoRect page = GedPageRect(document);
    const auto draw = [&](int32_t tenths) {
        const GeoRect rect{0, 0, GeoRectWidth(page) * tenths / 10, GeoRectHeight(page) * tenths / 10};
        GrpAppendChild(document.graph, std::make_unique<SymRectangle>(GeoRectCenterOn(rect, {})));
    };
    draw(6);
    GedSetPrintScale(document, 2.0F);
    EXPECT_TRUE(GrvFitPrintScale(document));
    EXPECT_FLOAT_EQ(document.printScale, 2.0F);
    draw(19);
    EXPECT_TRUE(GrvFitPrintScale(document));
    EXPECT_NEAR(document.printScale, 0.5F, 0.01F);
}

// OK takes the percentage typed, also when it only rounds the scale shown.
TEST_F(DiagramOutputTest, TheScaleTypedIsTheScaleTaken) {
    GedSetPrintScale(document, 0.333F);
    OnDialog([](DialogDriver& scale) {
        EXPECT_EQ(scale.Text(IDC_SCALE_PERCENT), "33");
        scale.Click(IDOK);
    });
    EXPECT_TRUE(GrvPrintScaleDialog(editor.Window(), document));
    EXPECT_FLOAT_EQ(document.printScale, 0.33F);
    OnDialog([](DialogDriver& scale) { scale.Click(IDOK); });
    EXPECT_FALSE(GrvPrintScaleDialog(editor.Window(), document));
}

TEST_F(DiagramOutputTest, BitmapsAndTextsTravelThroughTheClipboard) {
    const OwnedBitmap bitmap(CreateCompatibleBitmap(WindowDC().Get(), 12, 7));
    const BmpDib dib = *BmpBitmapToDib(bitmap.Get());
    SymSelect(GrpAppendChild(document.graph, std::make_unique<SymBitmap>(GeoRect{0, 0, 900, 900}, dib)));
    ASSERT_TRUE(ClpCopySelection(editor, std::nullopt, false) && ClpPastePicture(editor));
    const auto* pasted = SymCast<SymBitmap>(GrpGetSingleSelected(document.graph));
    EXPECT_TRUE(pasted && pasted->bitmap.Size() == (GeoSize{12, 7}));

    const Owned<HWND, DestroyWindow> edit(
        CreateWindowA("Edit", "Note", 0, 0, 0, 90, 20, nullptr, nullptr, nullptr, nullptr));
    SendMessageA(edit.Get(), EM_SETSEL, 0, -1);
    SendMessageA(edit.Get(), WM_COPY, 0, 0);
    ASSERT_TRUE(ClpPastePicture(editor));
    const auto* text = SymCast<SymText>(GrpGetSingleSelected(document.graph));
    EXPECT_TRUE(text && text->text == "Note");
}

using TextDialogTest = DialogTest;

constexpr Text kCaption{1, " Notes "};

TEST_F(TextDialogTest, EnterBreaksTheLineAndTheTextFillsTheDialog) {
    OnDialog([](DialogDriver& dialog) {
        dialog.Type("First\r");
        EXPECT_FALSE(dialog.IsEnabled(IDC_TEXT_PRINT));
        MoveWindow(dialog.Window(), 50, 50, 700, 300, TRUE);
        EXPECT_GT(WndGetClientRect(dialog.Item(IDC_TEXT_EDIT).Window()).right, 640);
        dialog.Screenshot("script_text");
        dialog.Click(IDC_TEXT_OK);
    });
    EXPECT_EQ(TseEditScriptText(nullptr, kCaption, "a\nb"), "First\r\na\r\nb");
    OnDialog([](DialogDriver& dialog) {
        dialog.Screenshot("short_text");
        dialog.Press(VK_ESCAPE);
    });
    EXPECT_EQ(TseEditShortText(nullptr, "kept"), std::nullopt);
}

TEST_F(TextDialogTest, TheExternalEditorGetsWholeLinesAndMustKeepTheFirst) {
    OnDialog([&](DialogDriver& settings) {
        settings.Click(IDC_EDITOR_EXTERNAL);
        settings.Item(IDC_EDITOR_TEXT_COMMAND).SetText("");
        settings.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{20510});
        settings.SetText(IDC_EDITOR_TEXT_COMMAND, "cmd.exe /c rem");
        settings.Screenshot("editor_settings");
        settings.Click(IDOK);
    });
    ASSERT_TRUE(TseEditorSettings(nullptr));
    IgnoreDialogs();
    const std::string text = std::string(1000, 'x') + "\r\n\r\nlast\r\n";
    EXPECT_EQ(TseEditDescription(nullptr, kCaption, text), text);

    host.files.failWhen = [&](FileOperation operation, const std::string& path) {
        if (operation == FileOperation::Open && path.ends_with(".txt")) host.files.Put(path, "no first line");
        return false;
    };
    EXPECT_EQ(TseEditDescription(nullptr, kCaption, text), std::nullopt);
    EXPECT_EQ(TakeBoxes(), BoxIds{22156});
    EXPECT_EQ(host.files.Paths(), std::vector<std::string>{});
}

}  // namespace
}  // namespace qv
