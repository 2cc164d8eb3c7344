// The current printer, reached through the spooler: finding and measuring it, its set-up, and drawing on its pages.
// The job with its progress dialog is in windows/shell/print_job.h.
#pragma once

#include <windows.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/diagram/drawing/page.h"
#include "windows/gdi/gdi_context.h"

namespace qv {

// Takes the printer of the settings file, else the system's default, and measures it.
void PrnInitSettings();
[[nodiscard]] bool PrnRefreshMetrics();

std::vector<PrnPrinter> PrnListPrinters();  // Once for each port.
std::vector<PrnPaper> PrnReadPaperSizes(const PrnPrinter& printer);

// Shows the driver's own dialog. What the user confirms becomes that user's default for the printer.
bool PrnRunDriverSetup(HWND owner);

// A context on the current printer. It starts in black and white, with fonts scaled to the printer's resolution.
class PrnContext : public GdiContext {
public:
    explicit PrnContext(OwnedDC dc);

    // A page is begun before anything is drawn on it.
    [[nodiscard]] bool BeginDocument(std::string_view name);
    [[nodiscard]] bool BeginPage();
    [[nodiscard]] bool EndPage();
    [[nodiscard]] bool EndDocument();
    void AbortDocument();

    // Asks for copies of each page, and tells how many the driver will make itself. Only before the document begins is
    // the driver asked; after that, it makes what it was asked for then.
    int32_t SetCopyCount(int32_t copies);

private:
    OwnedDC ownedDc_;
    GdcAttachment attachment_;
    int32_t copies_ = 1;
    bool documentBegun_ = false;
};

enum class PrnUse { Measuring, Output };

std::unique_ptr<PrnContext> PrnCreateDC(PrnUse use);  // Null without a printer that can be reached.

}  // namespace qv
