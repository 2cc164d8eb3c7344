// The conversation with the development tool's generation server, which turns a SELECT statement into a ViewPanel
// through one of the tool's database profiles. Commands go as DDE executes; the server tells how each ended through
// advise data on one item, which arrives while the command waits in a message loop of its own.
#pragma once

#include <windows.h>

#include <ddeml.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/appgen/server.h"

namespace qv {

class AgnServerSession final : public AgnServer {
public:
    AgnServerSession() = default;
    AgnServerSession(const AgnServerSession&) = delete;
    AgnServerSession& operator=(const AgnServerSession&) = delete;
    ~AgnServerSession() override { Close(); }

    // Connects, starting the server of the settings when none answers, and makes the profile the connected one.
    // False, with the reason in the Messages window.
    [[nodiscard]] bool Begin(std::optional<std::string_view> profile) override;
    [[nodiscard]] bool ConnectProfile(std::string_view profile) override;
    void DisconnectProfile() override;
    // Asks the server to replace the request file's statement by the ViewPanel's syntax.
    [[nodiscard]] bool SendRequest(std::string_view requestFile) override;
    void Close() override;

    bool IsConnected() const { return conversation_ != nullptr; }
    bool HasProfile() const override { return profileOpen_; }
    const std::string& ProfileName() const override { return profileName_; }
    // A wait for the server ends when this says so, as Cancel in the progress window does.
    void SetCancelCheck(std::function<bool()> cancelled) override { cancelled_ = std::move(cancelled); }

private:
    bool Open(std::string_view commandLine);
    bool Connect(std::string_view commandLine);
    bool Advise(UINT transaction);
    bool Execute(std::string_view command);
    void WaitForAnswer();
    int32_t PopResult();
    HDDEDATA OnTransaction(UINT type, HCONV conversation, HSZ topic, HSZ item, HDDEDATA data);
    void OnReport(std::string_view report);
    static HDDEDATA CALLBACK Callback(UINT type, UINT format, HCONV conversation, HSZ topic, HSZ item, HDDEDATA data,
                                      ULONG_PTR, ULONG_PTR);

    DWORD instance_ = 0;
    HCONV conversation_ = nullptr;
    std::vector<int32_t> results_;  // Last in, first out.
    bool profileOpen_ = false;
    std::string profileName_;
    bool status_ = false;  // How the last step ended.
    bool waiting_ = false;
    int32_t owedAnswers_ = 0;  // Of the commands whose wait ended without their answer.
    bool closing_ = false;
    std::function<bool()> cancelled_;
};

// Makes the generator speak to the server through these sessions; a start-up step of the program.
bool AgnInstallServerSession();

}  // namespace qv
