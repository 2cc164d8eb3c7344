// The progress window of a generation pass, dialog 10500: the application and its library, the number of windows
// made, the share of the steps done, and the pass's lines. While it is open it is the Messages window, and the dialog
// that started the pass is hidden. Cancel stops the pass after the step that is running.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "engine/appgen/generation_pass.h"

namespace qv {

class AgnProgressWindow final : public AgnProgress {
public:
    // The window opens over the owner, which it hides while the pass runs.
    explicit AgnProgressWindow(HWND owner) : owner_(owner) {}
    // A pass that did not end ends here; the window stays with its lines.
    ~AgnProgressWindow() override;
    AgnProgressWindow(const AgnProgressWindow&) = delete;
    AgnProgressWindow& operator=(const AgnProgressWindow&) = delete;

    // With the context's application and its library.
    void Begin(const AgnContext& context, int32_t total) override;
    void Open(std::string_view application, std::string_view library);
    // Shows the windows made so far and the share of the steps done, then takes the input that waits.
    void Update(int32_t done, int32_t total, int32_t shown) override;
    // True once the user confirmed Cancel.
    bool Cancelled() override;
    // The bar fills unless the pass was cancelled; the window stays open with its lines, and the owner comes back.
    void End(bool cancelled, int32_t shown) override;

    bool IsOpen() const;
    HWND Window() const;

private:
    void ShowCount(int32_t shown);

    HWND owner_;
    bool running_ = false;
    int32_t shown_ = 0;
};

}  // namespace qv
