/*
 * Extends the shared editor table with clipboard and printing commands and connects the text
 * editors for symbols and object descriptions. GedStartEditorServices does all the registering;
 * from then on the rows run like any other editor command. Cut and copy here pass no private data,
 * so they put only a picture on the clipboard.
 */
#include "windows/diagram/editor_services.h"

#include "engine/core/strings.h"
#include "engine/diagram/drawing/page.h"
#include "windows/diagram/clipboard.h"
#include "windows/diagram/editor_ids.h"
#include "windows/diagram/preferences_dialogs.h"
#include "windows/diagram/print.h"
#include "windows/diagram/text_dialogs.h"
#include "windows/shell/frame.h"
#include "windows/shell/object_texts.h"
#include "windows/shell/printer_dialog.h"

namespace qv {
namespace {

constexpr std::size_t kMaxJobTitle = 29;

template <bool Cut>
void Copy(GedWindow& window) {
    GedUndoClearAll(window.Document());
    ClpCopySelection(window, std::nullopt, Cut);
}

template <GrpScope Scope>
void Print(GedWindow& window) {
    // The window title serves as the job name, cut to 29 characters before its blanks are
    // squeezed.
    const std::string title = StrSqueezeBlanks(StrTruncate(WndGetText(window.Window()), kMaxJobTitle));
    GprPrintGraph(window.Window(), title, window.Document(), Scope);
}

// Without a printer, the printing commands are grey.
bool HasPrinter(const GedWindow&) {
    return !PrnIsMissing();
}

// All models have the one printer.
void SetUpPrinter(GedWindow& window) {
    if (!PrnSetupCommand(window.Window())) return;
    // This window is updated by itself, as it need not be a child of the frame. The loop then
    // passes over children that are not graph editors.
    window.PagesChanged();
    for (const HWND child : FrmGetChildren()) {
        if (GedWindow* other = WndGetInstance<GedWindow>(child)) other->PagesChanged();
    }
}

void SetPrintScale(GedWindow& window) {
    // The view changes only when the dialog was confirmed.
    if (GrvPrintScaleDialog(window.Window(), window.Document())) GrvShowUsedPages(window.Viewport());
}

constexpr Command<GedWindow> kCommands[] = {
    {IDM_CUT, Copy<true>, GedHasSelection},
    {IDM_COPY, Copy<false>, GedHasSelection},
    {IDM_PASTE, [](GedWindow& window) { ClpPastePicture(window); }, [](const GedWindow&) { return ClpHasPicture(); }},
    {IDM_PRINT_GRAPHICS, Print<GrpScope::All>, HasPrinter},
    {IDM_PRINT_SELECTION, Print<GrpScope::Selected>,
     [](const GedWindow& window) { return HasPrinter(window) && GedHasSelection(window); }},
    {IDM_PRINTER_SETUP, SetUpPrinter, HasPrinter},
    {IDM_PRINT_SCALE, SetPrintScale},
};

}  // namespace

bool GedStartEditorServices() {
    GedAddCommands(kCommands);
    GedSetSymbolTextEditor(TseEditShortText);
    ObjSetTextEditor(TseEditDescription);
    // Only the registration of the print dialog's page can make start-up fail here.
    return GprRegisterSelPage();
}

}  // namespace qv
