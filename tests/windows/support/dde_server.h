// A stand-in for a companion program: a DDE server on a thread of its own, which notes what it is sent.
//
//     TestDdeServer server("Dictionary", "System", [](const std::string& item) { return "answer to " + item; });
#pragma once

#include <windows.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qv {

class TestDdeServer {
public:
    // Runs on the server's thread. No value refuses the request.
    using Responder = std::function<std::optional<std::string>(const std::string& item)>;

    // Without a responder the server accepts conversations and then never answers. Its window can be found by class.
    TestDdeServer(std::string service, std::string topic, Responder responder = {},
                  std::string windowClass = "TestDdeServer");
    ~TestDdeServer();

    // "execute COMMAND", "poke ITEM=DATA" and "request ITEM", in order.
    std::vector<std::string> Received() const;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Initiate(HWND client, LPARAM names) const;
    void Execute(HWND client, LPARAM command);
    void Poke(HWND client, LPARAM packed);
    void Request(HWND client, ATOM item);
    void Acknowledge(HWND client, bool accepted, UINT_PTR subject) const;
    void Note(std::string line);

    std::string service_;
    std::string topic_;
    Responder responder_;
    HWND window_ = nullptr;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> received_;
};

}  // namespace qv
