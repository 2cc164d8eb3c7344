/*
 * Runs a hidden window on its own thread and plays the server side of DDE conversations through
 * it. The constructor returns only once that window exists and points back to its object, so a
 * client can look for it at once. Messages reach Procedure on the server's thread, which notes
 * commands, pokes and requests before it replies. The notes are read from other threads, hence the
 * mutex. The destructor ends the message loop and joins.
 */
#include "windows/support/dde_server.h"

#include <dde.h>

#include <future>

namespace qv {
namespace {

constexpr UINT_PTR kAccepted = 0x8000;

// The buffer starts zeroed, so an atom that cannot be looked up gives an empty string.
std::string NameOf(ATOM atom) {
    std::array<char, 256> name{};
    GlobalGetAtomNameA(atom, name.data(), name.size());
    return name.data();
}

std::string TextIn(UINT_PTR block, std::size_t offset) {
    const auto memory = reinterpret_cast<HGLOBAL>(block);
    const std::string text = static_cast<const char*>(GlobalLock(memory)) + offset;
    GlobalUnlock(memory);
    return text;
}

// GHND zeroes the block, which supplies the terminator that copy leaves out: "abc" takes the
// header plus 4 bytes, and the last stays 0. With fRelease set, the client frees the block.
HGLOBAL MakeResponse(const std::string& text) {
    const HGLOBAL block = GlobalAlloc(GHND | GMEM_DDESHARE, offsetof(DDEDATA, Value) + text.size() + 1);
    auto* data = static_cast<DDEDATA*>(GlobalLock(block));
    data->fResponse = data->fRelease = 1;
    data->cfFormat = CF_TEXT;
    text.copy(reinterpret_cast<char*>(data) + offsetof(DDEDATA, Value), text.size());
    GlobalUnlock(block);
    return block;
}

}  // namespace

TestDdeServer::TestDdeServer(std::string service, std::string topic, Responder responder, std::string windowClass)
    : service_(std::move(service)), topic_(std::move(topic)), responder_(std::move(responder)) {
    std::promise<void> promise;
    const std::future<void> ready = promise.get_future();
    thread_ = std::thread([this, windowClass, promise = std::move(promise)]() mutable {
        const WNDCLASSA description{.lpfnWndProc = Procedure, .lpszClassName = windowClass.c_str()};
        RegisterClassA(&description);
        window_ = CreateWindowA(windowClass.c_str(), "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        // Messages sent during CreateWindowA come before this line, so Procedure finds no server
        // and leaves them to DefWindowProcA.
        SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        promise.set_value();
        for (MSG message; GetMessageA(&message, nullptr, 0, 0) > 0;) DispatchMessageA(&message);
    });
    ready.wait();
}

TestDdeServer::~TestDdeServer() {
    PostMessageA(window_, WM_QUIT, 0, 0);
    thread_.join();
}

std::vector<std::string> TestDdeServer::Received() const {
    const std::scoped_lock lock(mutex_);
    return received_;
}

void TestDdeServer::Note(std::string line) {
    const std::scoped_lock lock(mutex_);
    received_.push_back(std::move(line));
}

LRESULT CALLBACK TestDdeServer::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* server = reinterpret_cast<TestDdeServer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    const auto client = reinterpret_cast<HWND>(wParam);
    switch (server ? message : WM_NULL) {
        case WM_DDE_INITIATE: server->Initiate(client, lParam); return 0;
        case WM_DDE_EXECUTE: server->Execute(client, lParam); return 0;
        case WM_DDE_POKE: server->Poke(client, lParam); return 0;
        case WM_DDE_REQUEST: server->Request(client, HIWORD(lParam)); return 0;
        case WM_DDE_TERMINATE: return PostMessageA(client, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(window), 0);
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

void TestDdeServer::Initiate(HWND client, LPARAM names) const {
    if (lstrcmpiA(NameOf(LOWORD(names)).c_str(), service_.c_str()) != 0) return;
    if (lstrcmpiA(NameOf(HIWORD(names)).c_str(), topic_.c_str()) != 0) return;
    // The reply to an initiate is sent, not posted, and holds its two atoms unpacked. Later
    // replies are posted and go through PackDDElParam.
    SendMessageA(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(window_),
                 MAKELPARAM(GlobalAddAtomA(service_.c_str()), GlobalAddAtomA(topic_.c_str())));
}

// The subject is whatever the client sent: the command's memory block for an execute, the item's
// atom for a poke or a request.
void TestDdeServer::Acknowledge(HWND client, bool accepted, UINT_PTR subject) const {
    if (!responder_) return;
    PostMessageA(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(window_),
                 PackDDElParam(WM_DDE_ACK, accepted ? kAccepted : 0, subject));
}

void TestDdeServer::Execute(HWND client, LPARAM command) {
    // Read the command before acknowledging it, because the client may free the block once it has
    // the reply.
    Note("execute " + TextIn(command, 0));
    Acknowledge(client, true, command);
}

void TestDdeServer::Poke(HWND client, LPARAM packed) {
    UINT_PTR block = 0;
    UINT_PTR item = 0;
    UnpackDDElParam(WM_DDE_POKE, packed, &block, &item);
    // Unpack first: freeing the packed parameter makes its two values unreadable.
    FreeDDElParam(WM_DDE_POKE, packed);
    Note("poke " + NameOf(static_cast<ATOM>(item)) + "=" + TextIn(block, offsetof(DDEPOKE, Value)));
    Acknowledge(client, true, item);
}

void TestDdeServer::Request(HWND client, ATOM item) {
    Note("request " + NameOf(item));
    // Note has released the mutex by now, so a responder may itself call Received.
    const std::optional<std::string> answer = responder_ ? responder_(NameOf(item)) : std::nullopt;
    if (!answer) return Acknowledge(client, false, item);
    PostMessageA(client, WM_DDE_DATA, reinterpret_cast<WPARAM>(window_),
                 PackDDElParam(WM_DDE_DATA, reinterpret_cast<UINT_PTR>(MakeResponse(*answer)), item));
}

}  // namespace qv
