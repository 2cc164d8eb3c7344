// What the generator needs of the development tool's generation server, which turns a SELECT statement into a
// ViewPanel through one of the tool's database profiles. The front end speaks to the server; tests supply their own.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class AgnServer {
public:
    virtual ~AgnServer() = default;
    // Connects, starting the server when none answers; with a profile, makes it the connected one. False, with the
    // reason in the Messages window.
    [[nodiscard]] virtual bool Begin(std::optional<std::string_view> profile) = 0;
    [[nodiscard]] virtual bool ConnectProfile(std::string_view profile) = 0;
    virtual void DisconnectProfile() = 0;
    virtual bool HasProfile() const = 0;
    virtual const std::string& ProfileName() const = 0;
    // Asks the server to replace the request file's statement by the ViewPanel's syntax.
    [[nodiscard]] virtual bool SendRequest(std::string_view requestFile) = 0;
    virtual void Close() = 0;
    // A wait for the server ends when this says so.
    virtual void SetCancelCheck(std::function<bool()> cancelled) = 0;
};

// How the program makes a session; a context asks when it first needs one.
void AgnInstallServer(std::function<std::unique_ptr<AgnServer>()> make);
std::unique_ptr<AgnServer> AgnMakeServer();

}  // namespace qv
