// Dialogs 435 and 437: a run's progress and log. While one is open it is the Messages window, so that the run's lines,
// and any the program writes meanwhile, go to its text, and the text's buttons work as they do there.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "engine/reverse/run.h"

namespace qv {

class RevProgressDialog final : public RevPrompter {
public:
    // Opens the template (IDD_REV_SCRIPT_PROGRESS or IDD_REV_ODBC_PROGRESS) in the Messages window's place, showing
    // the DBMS and the script or data source, and makes it busy. A null owner is the frame.
    RevProgressDialog(HWND owner, int templateId, std::string_view dbmsName, std::string_view source);
    // Idle again: the dialog stays open with its log until the user closes it.
    ~RevProgressDialog() override;
    RevProgressDialog(const RevProgressDialog&) = delete;
    RevProgressDialog& operator=(const RevProgressDialog&) = delete;

    bool IsOpen() const;
    HWND Window() const;
    // While busy, Cancel stays enabled and asks this question; Yes cancels the run.
    void AllowCancel(const Text& question);

    void SetProgress(int32_t percent) override;
    void SetLineNumber(int32_t line) override;
    void Log(std::string_view line) override;
    bool IsCancelled() override;
    RevChoice AskAbortIgnore(const Text& question) override;
};

}  // namespace qv
