// The progress window of a generation pass, dialog 10500: the application and its library, the number of windows
// made, the share of the steps done, and the pass's lines. While it is open it is the Messages window, and the dialog
// that started the pass is hidden. Cancel stops the pass after the step that is running.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace qv {

// The steps of a pass: each menu that is generated or gets window items, the main window and the application object
// when the application is generated, and every window record, whether it is generated or not.
int32_t AgnCountProgressSteps(bool firstMenu, bool secondMenu, bool application, int32_t windowRecords);

class AgnProgressWindow {
public:
    // Opens the window over the owner, which it hides until Finish.
    AgnProgressWindow(HWND owner, std::string_view application, std::string_view library, int32_t totalSteps);
    ~AgnProgressWindow();
    AgnProgressWindow(const AgnProgressWindow&) = delete;
    AgnProgressWindow& operator=(const AgnProgressWindow&) = delete;

    bool IsOpen() const;
    HWND Window() const;
    // Shows the windows made so far and the share of the steps done, then takes the input that waits: the progress
    // window's own, and of the rest only what is not the user's.
    void Update(int32_t stepsDone, int32_t windowsMade);
    // True once the user confirmed Cancel.
    bool IsCancelled() const;
    // The bar fills unless the pass was cancelled; the window stays open with its lines, and the owner comes back.
    void Finish(int32_t windowsMade);

private:
    HWND owner_;
    bool finished_ = false;
};

}  // namespace qv
