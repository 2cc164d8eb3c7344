/*
 * Defines the menu commands that all graph editor windows share. Each row joins a command id to a
 * function that runs it and, optionally, to one test for being enabled and one for being checked.
 * Small templates turn functions on the document, viewport or graph into plain functions on a
 * window, so that many rows need no code of their own. The rows seed a single table, which other
 * units extend through GedAddCommands and windows consult through GedCommands.
 */
#include "windows/diagram/editor_commands.h"

#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/settings.h"
#include "engine/core/system_texts.h"
#include "engine/diagram/editing/format.h"
#include "engine/diagram/symbols/arrange.h"
#include "windows/diagram/editor_ids.h"
#include "windows/diagram/editor_texts.h"
#include "windows/diagram/style_dialogs.h"
#include "windows/shell/choosers.h"
#include "windows/shell/frame.h"
#include "windows/shell/look3d.h"

namespace qv {
namespace {

using Row = Command<GedWindow>;

// Each filter is a description and its patterns, both closed by a bar, so that ImportImage can
// simply append one filter to the other.
constexpr std::string_view kMetafileFilter = "Metafile (*.wmf)|*.wmf|";
constexpr std::string_view kBitmapFilter = "Bitmap (*.bmp;*.dib)|*.bmp;*.dib;*.rle|";

// ---- The shapes that most rows have

template <auto Run, auto... Arguments>
void OnDocument(GedWindow& window) {
    // The function and its arguments are template parameters, so each combination is a separate
    // plain function whose address fits into a constexpr row. A lambda that captured them could
    // not be converted to a function pointer.
    Run(window.Document(), Arguments...);
}

template <auto Test, auto... Arguments>
bool DocumentHas(const GedWindow& window) {
    return Test(window.Document(), Arguments...);
}

template <auto Run, auto... Arguments>
void OnViewport(GedWindow& window) {
    Run(window.Viewport(), Arguments...);
}

// The window is ignored, because the state asked for belongs to the whole program; the parameter
// is there only to match the signature of a row's test.
template <auto Get>
bool IsOn(const GedWindow&) {
    return Get();
}

// Runs on the graph, whose selection is first recorded for undo.
template <GedUndoOp Operation, auto Run, auto... Arguments>
void Arrange(GedWindow& window) {
    // The record has to be made before Run, while the symbols still have their old state.
    GedUndoBeginSelected(window.Document(), Operation);
    Run(window.Document().graph, Arguments...);
}

// None leaves an axis untouched. On X, left is Low and right is High; on Y, top is High and bottom
// is Low, since logical heights grow upwards.
template <GrpAlign X, GrpAlign Y>
constexpr auto kAlign = Arrange<GedUndoOp::Points, GrpAlignSelection, X, Y>;

// Takes the graph rather than the window so that it can serve as the Run of Arrange, which then
// makes one undo record for all the flipped symbols.
template <void (*Flip)(SymSymbol&)>
void FlipEach(const GrpContainer& graph) {
    SymEach(GrpCollectSelection(graph), Flip);
}

// Does the work of Arrange for functions that also need the document. One undo record is made
// ahead of the loop and covers every symbol in the selection.
template <void (*Fit)(GedDocument&, SymSymbol&)>
void FitEach(GedWindow& window) {
    GedDocument& document = window.Document();
    GedUndoBeginSelected(document, GedUndoOp::Resize);
    SymEach(GrpCollectSelection(document.graph), [&](SymSymbol& symbol) { Fit(document, symbol); });
}

// A row for one value of a property. The same Value goes to the setter and to the check mark test,
// so the two cannot drift apart: with Dash, the command sets Dash and is checked when
// GedHasPenStyle finds Dash. There is no enabling test.
template <auto Set, auto Has, auto Value>
constexpr Row Choice(int id) {
    return {id, OnDocument<Set, Value>, nullptr, DocumentHas<Has, Value>};
}

// ---- Edit

void Undo(GedWindow& window) {
    // The mouse is reset first, before the undo changes the symbols it may be working with.
    window.ResetCurrent();
    GedUndoApply(window.Document());
}

void ModifyText(GedWindow& window) {
    // The row has no enabling test, so the command can arrive with any selection; it does nothing
    // unless a single selected symbol yields an editable text.
    if (SymTextPart* symbol = GedEditableText(GrpGetSingleSelected(window.Document().graph))) {
        window.Mouse().EditText(*symbol);
    }
}

void ImportImage(GedWindow& window) {
    const std::string filter = std::string(kMetafileFilter).append(kBitmapFilter);
    if (const auto path = FilChooseFile(window.Window(), text::kChooseImageToImport, filter)) {
        GedImportImage(window.Document(), *path);
    }
}

void ExportImage(GedWindow& window) {
    // A single selected bitmap is offered as a bitmap file and anything else as a metafile, the
    // same distinction that ClpCopyPicture makes for the clipboard.
    const bool isBitmap = SymCast<SymBitmap>(GrpGetSingleSelected(window.Document().graph)) != nullptr;
    const auto path =
        FilChooseFile(window.Window(), text::kChooseImageToExport, isBitmap ? kBitmapFilter : kMetafileFilter);
    if (!path) return;
    // The path is stored before the question is put, so that a message text that refers to this
    // variable shows the file just chosen.
    VarSet("@FILENAME", *path);
    // The question is put only if the file exists; a refusal leaves that file as it is and ends
    // the command.
    if (!FilExists(*path) || MsgConfirm(text::kFilAskReplace))
        static_cast<void>(GedExportImage(window.Document(), *path));
}

// Enables grouping and ungrouping, which are available only while the plain pointer is the current
// tool.
bool UsesPointer(const GedWindow& window) {
    return window.Mouse().Tool() == GedTool::Pointer;
}

// ---- Format

void SetPenStyle(GedDocument& document, GdiPenStyle style) {
    GedChangeSelection(document, [&](SymSymbol& symbol) { SymSetPenStyle(symbol, style); });
}

template <GdiPenStyle Style>
constexpr auto kPenStyle = Choice<SetPenStyle, GedHasPenStyle, Style>;
template <GedArrows Arrows>
constexpr auto kArrows = Choice<GedSetArrows, GedHasArrows, Arrows>;
template <LnkLineFlag Style>
constexpr auto kRouteStyle = Choice<GedToggleRouteStyle, GedHasRouteStyle, Style>;
template <FntStyle Style>
constexpr auto kTextStyle = Choice<GedToggleTextStyle, GedHasTextStyle, Style>;

// Takes one flag or several: Center with Middle sets both directions in one command, while Left
// alone names just one. The flags are template parameters, so neither lambda captures anything and
// both convert to the function pointers that a row holds.
template <GdcText... Alignment>
constexpr Row Justification(int id) {
    const auto run = [](GedWindow& window) {
        GedChangeSelection(window.Document(), [](SymSymbol& symbol) { SymSetJustification(symbol, {Alignment...}); });
    };
    return {id, run, nullptr, [](const GedWindow& w) { return GedHasJustification(w.Document(), {Alignment...}); }};
}

// The dialog opens with the colour of the topmost selected symbol, or with the fallback when there
// is none. The chosen colour then goes to the whole selection, whatever colours its symbols had;
// cancelling changes nothing.
void ChooseSymbolColor(GedWindow& window, Color fallback, Color (*get)(const SymSymbol&),
                       void (*set)(SymSymbol&, Color)) {
    const SymSymbol* topmost = GedTopmostSelected(window.Document());
    if (const auto color = ColChooseColor(window.Window(), topmost ? get(*topmost) : fallback)) {
        GedChangeSelection(window.Document(), [&](SymSymbol& symbol) { set(symbol, *color); });
    }
}

void ChoosePenColor(GedWindow& window) {
    ChooseSymbolColor(window, kBlue, [](const SymSymbol& symbol) { return GdiPenColor(symbol.pen); }, SymSetPenColor);
}

void ChooseBrushColor(GedWindow& window) {
    ChooseSymbolColor(
        window, kWhite, [](const SymSymbol& symbol) { return GdiBrushColor(symbol.brush); },
        [](SymSymbol& symbol, Color color) { SymSetBrush(symbol, GdiGetBrush(GdiBrushStyle::Solid, color)); });
}

void ChooseTextColor(GedWindow& window) {
    ChooseSymbolColor(window, kBlack, [](const SymSymbol& symbol) { return symbol.textColor; }, SymSetTextColor);
}

void ChooseTextFont(GedWindow& window) {
    // The dialog starts from the font that GedCommonFont finds for the document, and the choice is
    // applied only if the dialog was not cancelled.
    if (const auto font = GedFontsDialog(window.Window(), GedCommonFont(window.Document()))) {
        GedSetTextFont(window.Document(), *font);
    }
}

// ---- Options

template <bool GedOptions::* Option>
void ToggleOption(GedWindow& window) {
    GedOptions& options = window.Document().options;
    options.*Option = !(options.*Option);
    // Propagation must follow the change, since it works from the document's options as they now
    // are.
    GedPropagateOptions(window.Document());
}

template <bool GedOptions::* Option>
bool HasOption(const GedWindow& window) {
    return window.Document().options.*Option;
}

void ToggleAutoAdjust(GedWindow& window) {
    // Everything below reads the option after this call has flipped it, so the refresh and the
    // saved setting both get the new value.
    ToggleOption<&GedOptions::autoAdjust>(window);
    GedDocument& document = window.Document();
    GedUndoClearAll(document);
    GedRefreshModelWindows(document, document.options.autoAdjust);
    IniWriteAppBool(kAutoAdjustKey, document.options.autoAdjust);
}

// ---- View and Window

template <int Percent>
void SetScale(GedWindow& window) {
    constexpr float kWhole = 100;
    // The scale value is inversely proportional to the percentage: 50 gives twice kScale100, and
    // 200 gives half of it. The float constant keeps values such as 33 and 66 from being cut to
    // whole numbers.
    GrvSetScale(window.Viewport(), kScale100 * kWhole / Percent);
}

void ShowCurrentPage(GedWindow& window) {
    // The page is the one under the point where the mouse was last pressed. If no page lies there,
    // the view stays as it is.
    if (const auto page = GrvPageRectAt(window.Viewport(), window.Mouse().PressPoint())) {
        GrvZoomToRect(window.Viewport(), *page);
    }
}

bool ShowsToolBox(const GedWindow& window) {
    // The style bit tells whether the tool box itself is switched on. IsWindowVisible would also
    // report false when a parent window is hidden.
    return window.ToolBox() && (GetWindowLongA(window.ToolBox(), GWL_STYLE) & WS_VISIBLE) != 0;
}

bool ShowsScrollBars(const GedWindow& window) {
    return WndHasScrollBars(window.ViewWindow());
}

void ToggleToolBar(GedWindow&) {
    FrmIsToolBarShown() ? FrmHideToolBar() : FrmShowToolBar();
    // The state is read back after the switch, so the setting records what is now shown and not
    // what was intended.
    IniWriteAppBool("ShowToolBar", FrmIsToolBarShown());
}

void ToggleStatusBar(GedWindow&) {
    FrmIsStatusBarShown() ? FrmHideStatusBar() : FrmShowStatusBar();
    IniWriteAppBool("ShowStatBar", FrmIsStatusBarShown());
}

void ToggleGrid(GedWindow& window) {
    // Negates the viewport's own flag; the line below saves the flag as the viewport holds it
    // after the call.
    GrvShowPageGrid(window.Viewport(), !window.Viewport().showGrid);
    IniWriteAppBool(kShowGridKey, window.Viewport().showGrid);
}

// For what is the same in all windows.
template <auto Set, auto Get>
void ToggleLook(GedWindow& window) {
    Set(!Get());
    // The setting applies to the whole program, so the redraw starts at the top-level window and
    // takes in all its children, not just the window that got the command.
    RedrawWindow(GetAncestor(window.Window(), GA_ROOT), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void ChooseWindowColor(GedWindow& window) {
    GdcContext& context = window.Document().view.context;
    const std::optional<Color> color = ColChooseColor(window.Window(), context.backColor);
    if (!color) return;
    // The colour is put to use in three places: in this window's context, as the default, and in
    // the settings for later sessions. Only this window is redrawn here.
    context.backColor = *color;
    GdcSetDefaultBackColor(*color);
    ColWriteSetting("Back_Color", *color);
    window.InvalidateAll();
}

using enum GrpAlign;

// The columns are id, action, enabling test and check mark test; a trailing test may be left out,
// and nullptr skips the enabling test where only a check mark is wanted. The closing commands post
// WM_CLOSE instead of sending it, so the command handler has returned before its window is
// destroyed.
constexpr Row kCommands[] = {
    {IDM_CLOSE, [](GedWindow& window) { PostMessageA(window.Window(), WM_CLOSE, 0, 0); }},
    {IDM_EXIT, [](GedWindow& window) { PostMessageA(GetAncestor(window.Window(), GA_ROOT), WM_CLOSE, 0, 0); }},

    {IDM_UNDO, Undo, [](const GedWindow& window) { return GedCanUndo(window.Document()); }},
    {IDM_DELETE, [](GedWindow& window) { window.Mouse().DeleteSelection(); }, GedHasSelection},
    {IDM_DUPLICATE, OnDocument<GedDuplicateSelection>, GedHasSelection},
    {IDM_CREATE_SYNONYM, OnDocument<GedCreateSynonyms>, GedHasSelection},
    {IDM_SELECT_ALL, OnDocument<GedSelectAll>},
    {IDM_MODIFY_TEXT, ModifyText},
    {IDM_IMPORT_IMAGE, ImportImage},
    {IDM_EXPORT_IMAGE, ExportImage, GedHasSelection},
    {IDM_EXPORT_IN_COLOR, [](GedWindow&) { GdcSetExportColour(!GdcGetExportColour()); }, nullptr,
     IsOn<GdcGetExportColour>},

    {IDM_ADJUST_TO_TEXT, FitEach<SymAdjustSize>},
    {IDM_NORMAL_SIZE, FitEach<SymNormalSize>},
    {IDM_ALIGN_LEFT, kAlign<Low, None>},
    {IDM_ALIGN_RIGHT, kAlign<High, None>},
    {IDM_ALIGN_HORZ_CENTER, kAlign<Center, None>},
    {IDM_ALIGN_WIDTH, kAlign<Stretch, None>},
    {IDM_ALIGN_TOP, kAlign<None, High>},
    {IDM_ALIGN_BOTTOM, kAlign<None, Low>},
    {IDM_ALIGN_VERT_CENTER, kAlign<None, Center>},
    {IDM_ALIGN_HEIGHT, kAlign<None, Stretch>},
    {IDM_MAKE_HORIZONTAL, Arrange<GedUndoOp::Points, GrpStraightenHorizontal>},
    {IDM_MAKE_VERTICAL, Arrange<GedUndoOp::Points, GrpStraightenVertical>},
    {IDM_ARRANGE_SYMBOLS, Arrange<GedUndoOp::Move, GrpCenterOnNeighbours>},
    {IDM_ARRANGE_CONNECTORS, Arrange<GedUndoOp::Points, GrpStraightenCenteredLinks>},
    {IDM_ARRANGE_ATTACH_POINTS, Arrange<GedUndoOp::Points, LnkReattachLinks, GrpScope::Selected, true>},
    // The menu names the line about which a symbol is mirrored, not the way in which it turns over.
    {IDM_FLIP_HORIZONTAL, Arrange<GedUndoOp::Points, FlipEach<SymFlipVertical>>},
    {IDM_FLIP_VERTICAL, Arrange<GedUndoOp::Points, FlipEach<SymFlipHorizontal>>},
    {IDM_BRING_TO_FRONT, OnDocument<GedBringToFront>},
    {IDM_SEND_TO_BACK, OnDocument<GedSendToBack>},
    {IDM_BRING_FORWARD, OnDocument<GedBringForward>},
    {IDM_SEND_BACKWARD, OnDocument<GedSendBackward>},
    {IDM_GROUP, OnDocument<GedGroupSelection>, UsesPointer},
    {IDM_UNGROUP, OnDocument<GedUngroupSelection>, UsesPointer},
    {IDM_PROTECT, OnDocument<GedProtectSelection>},
    {IDM_UNPROTECT, OnDocument<GedUnprotectAll>},
    {IDM_HIDE_SYMBOLS, OnDocument<GedHideSelection>},
    {IDM_SHOW_HIDDEN, OnDocument<GedShowHidden>},

    {IDM_SHADOW, OnDocument<GedToggleShadow>, nullptr, DocumentHas<GedHasShadow>},
    kPenStyle<GdiPenStyle::Invisible>(IDM_PEN_INVISIBLE),
    kPenStyle<GdiPenStyle::Solid>(IDM_PEN_SOLID),
    kPenStyle<GdiPenStyle::Dash>(IDM_PEN_DASH),
    kPenStyle<GdiPenStyle::Dot>(IDM_PEN_DOT),
    kPenStyle<GdiPenStyle::DashDot>(IDM_PEN_DASH_DOT),
    kPenStyle<GdiPenStyle::DashDotDot>(IDM_PEN_DASH_DOT_DOT),
    kArrows<GedArrows::None>(IDM_ARROW_NONE),
    kArrows<GedArrows::End>(IDM_ARROW_END),
    kArrows<GedArrows::Middle>(IDM_ARROW_MIDDLE),
    kArrows<GedArrows::Start>(IDM_ARROW_START),
    kArrows<GedArrows::Both>(IDM_ARROW_BOTH),
    kRouteStyle<LnkLineFlag::Routed>(IDM_ROUTE_SQUARE),
    kRouteStyle<LnkLineFlag::Rounded>(IDM_ROUTE_ROUNDED),
    {IDM_FOREGROUND_COLOR, ChoosePenColor},
    {IDM_BACKGROUND_COLOR, ChooseBrushColor},
    {IDM_TEXT_COLOR, ChooseTextColor},
    {IDM_FONTS, ChooseTextFont},
    kTextStyle<FntStyle::Normal>(IDM_TEXT_NORMAL),
    kTextStyle<FntStyle::Bold>(IDM_TEXT_BOLD),
    kTextStyle<FntStyle::Italic>(IDM_TEXT_ITALIC),
    kTextStyle<FntStyle::Underline>(IDM_TEXT_UNDERLINE),
    kTextStyle<FntStyle::Strikeout>(IDM_TEXT_STRIKEOUT),
    Justification<GdcText::Center, GdcText::Middle>(IDM_TEXT_MIDDLE),
    Justification<GdcText::Left>(IDM_TEXT_LEFT),
    Justification<GdcText::Right>(IDM_TEXT_RIGHT),
    Justification<GdcText::Center>(IDM_TEXT_HORZ_CENTER),
    Justification<GdcText::Top>(IDM_TEXT_TOP),
    Justification<GdcText::Bottom>(IDM_TEXT_BOTTOM),
    Justification<GdcText::Middle>(IDM_TEXT_VERT_CENTER),

    {IDM_AUTO_ADJUST, ToggleAutoAdjust, nullptr, HasOption<&GedOptions::autoAdjust>},
    {IDM_KEEP_CENTER, ToggleOption<&GedOptions::keepCenter>, nullptr, HasOption<&GedOptions::keepCenter>},
    {IDM_KEEP_ASPECT_RATIO, ToggleOption<&GedOptions::keepAspectRatio>, nullptr,
     HasOption<&GedOptions::keepAspectRatio>},

    {IDM_ACTUAL_SIZE, SetScale<100>},
    {IDM_ZOOM_IN, [](GedWindow& window) { GrvZoomIn(window.Viewport()); }},
    {IDM_ZOOM_OUT, [](GedWindow& window) { GrvZoomOut(window.Viewport()); }},
    {IDM_VIEW_SELECTION, OnViewport<GrvShowSelection>},
    {IDM_GLOBAL_VIEW, OnViewport<GrvShowAll>},
    {IDM_CURRENT_PAGE, ShowCurrentPage},
    {IDM_USED_PAGES, OnViewport<GrvShowUsedPages>},
    {IDM_ALL_PAGES, [](GedWindow& window) { GrvZoomToRect(window.Viewport(), GrvPageGridExtent(window.Viewport())); }},
    {IDM_PREVIOUS_VIEW, OnViewport<GrvPreviousView>},
    {IDM_REDISPLAY, [](GedWindow& window) { window.InvalidateAll(); }},
    {IDM_SCALE_25, SetScale<25>},
    {IDM_SCALE_33, SetScale<33>},
    {IDM_SCALE_50, SetScale<50>},
    {IDM_SCALE_66, SetScale<66>},
    {IDM_SCALE_75, SetScale<75>},
    {IDM_SCALE_125, SetScale<125>},
    {IDM_SCALE_150, SetScale<150>},
    {IDM_SCALE_175, SetScale<175>},
    {IDM_SCALE_200, SetScale<200>},
    {IDM_SCALE_400, SetScale<400>},

    {IDM_SHOW_TOOL_BOX, [](GedWindow& window) { TbxShow(window.ToolBox(), !ShowsToolBox(window)); },
     [](const GedWindow& window) { return window.ToolBox() != nullptr; }, ShowsToolBox},
    {IDM_SHOW_SCROLL_BARS, [](GedWindow& window) { WndShowScrollBars(window.ViewWindow(), !ShowsScrollBars(window)); },
     nullptr, ShowsScrollBars},
    {IDM_SHOW_TOOL_BAR, ToggleToolBar, nullptr, IsOn<FrmIsToolBarShown>},
    {IDM_SHOW_STATUS_BAR, ToggleStatusBar, nullptr, IsOn<FrmIsStatusBarShown>},
    {IDM_SHOW_GRID, ToggleGrid, nullptr, [](const GedWindow& window) { return window.Viewport().showGrid; }},
    {IDM_COLOR_MODE, ToggleLook<GdcSetColourDisplay, GdcGetColourDisplay>, nullptr, IsOn<GdcGetColourDisplay>},
    {IDM_WINDOW_COLOR, ChooseWindowColor},
    {IDM_GRAY_DIALOGS, ToggleLook<DlgSet3dLook, DlgIs3dLook>, nullptr, IsOn<DlgIs3dLook>},
};

// The table is built on first use, so it is ready whichever of GedCommands and GedAddCommands is
// called first. The reference that can be changed stays within this unit; others get a const one.
CommandTable<GedWindow>& Table() {
    static CommandTable<GedWindow> table(kCommands);
    return table;
}

}  // namespace

const CommandTable<GedWindow>& GedCommands() {
    return Table();
}

// There is one table for all windows, so added rows also take effect in editors that are already
// open.
void GedAddCommands(std::span<const Command<GedWindow>> rows) {
    Table().Add(rows);
}

// Has the signature of an enabling test, so that command rows can name it directly.
bool GedHasSelection(const GedWindow& window) {
    return GrpHasSelection(window.Document().graph);
}

}  // namespace qv
