// One document on its way to the printer, with the dialog that shows its progress and can cancel it:
//
//     PrnJob job(owner, *printer);
//     if (!job.Start(title)) return false;
//     for (const Page& page : pages) {
//         if (!job.PrintPage([&] { Draw(*printer, page); })) break;
//     }
//     return job.End();
//
// Meanwhile the program's other windows are disabled but keep painting. A failure is reported here, once.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "windows/gdi/printer.h"
#include "windows/shell/dialog.h"

namespace qv {

namespace text {
inline constexpr Text kPrnFailed{22227, "The document could not be printed."};
}  // namespace text

// Without a total, only the page number is shown.
struct PrnProgress {
    int32_t totalPages = 0;
    int32_t pagesRemaining = 0;
    int32_t pagesPerCopy = 0;
    int32_t page = 0;
    int32_t copies = 0;
    int32_t copy = 0;
};

class PrnJob : private Dialog {
public:
    PrnJob(HWND owner, PrnContext& printer);
    ~PrnJob() override;  // Abandons a document that was not ended.

    using Dialog::Window;

    [[nodiscard]] bool Start(std::string_view documentName);
    void ShowProgress(const PrnProgress& progress);
    // These two are false once the job has failed or was cancelled. A long drawing polls between its steps.
    [[nodiscard]] bool PrintPage(const std::function<void()>& draw);
    bool PollAbort();
    bool End();  // True when the whole document went out.

    bool HasFailed() const { return failed_; }
    bool IsCancelled() const { return cancelled_; }

private:
    static BOOL CALLBACK AbortProcedure(HDC, int);

    bool OnOk() override { return false; }
    bool OnCancel() override;
    bool IsGoingOn() const { return !failed_ && !cancelled_; }
    bool Check(bool succeeded);
    void Close();

    HWND owner_;
    PrnContext& printer_;
    std::vector<HWND> disabled_;
    bool documentOpen_ = false;
    bool failed_ = false;
    bool cancelled_ = false;
};

}  // namespace qv
