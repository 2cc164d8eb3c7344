/*
 * Wraps the client side of the system's DDE library for exchanging text with other programs.
 * DdeInit comes first, since name handles and conversations belong to the one instance kept here,
 * and DdeUninit last. Execute and poke share SendText, while a request copies the answer out and
 * frees it.
 */
#include "windows/shell/dde.h"

#include <utility>

namespace qv {
namespace {

DWORD ddeInstance = 0;

void FreeName(HSZ name) {
    DdeFreeStringHandle(ddeInstance, name);
}

Owned<HSZ, FreeName> MakeName(std::string_view name) {
    return Owned<HSZ, FreeName>(DdeCreateStringHandleA(ddeInstance, std::string(name).c_str(), CP_WINANSI));
}

// The text travels with its terminating zero.
bool SendText(HCONV conversation, UINT transaction, HSZ item, std::string_view data, uint32_t timeoutMs) {
    std::string text(data);
    return conversation &&
           DdeClientTransaction(reinterpret_cast<LPBYTE>(text.data()), static_cast<DWORD>(text.size() + 1),
                                conversation, item, CF_TEXT, transaction, timeoutMs, nullptr);
}

}  // namespace

HDDEDATA CALLBACK DdeNullCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    return nullptr;
}

// While an instance exists, a further call changes neither callback nor flags. The id must be 0
// going in, as another value would mean reinitialising, so a failure resets it.
bool DdeInit(PFNCALLBACK callback, DWORD flags) {
    if (ddeInstance != 0 || !callback) return true;
    if (DdeInitializeA(&ddeInstance, callback, flags, 0) != DMLERR_NO_ERROR) ddeInstance = 0;
    return ddeInstance != 0;
}

void DdeUninit() {
    // The id is cleared before the library shuts down, so a second call does nothing.
    if (ddeInstance != 0) DdeUninitialize(std::exchange(ddeInstance, 0));
}

DWORD DdeGetInstance() {
    return ddeInstance;
}

DdeConversation DdeConnectTopic(std::string_view service, std::string_view topic) {
    // An empty name would be a wildcard, and reach whichever program answers first.
    if (ddeInstance == 0 || service.empty() || topic.empty()) return {};
    // Both name handles live until the end of this statement, thus through the connecting, and are
    // then freed.
    return DdeConversation(DdeConnect(ddeInstance, MakeName(service).Get(), MakeName(topic).Get(), nullptr));
}

bool DdeExecuteCommand(HCONV conversation, std::string_view command, uint32_t timeoutMs) {
    return SendText(conversation, XTYP_EXECUTE, nullptr, command, timeoutMs);
}

bool DdePokeText(HCONV conversation, std::string_view item, std::string_view data, uint32_t timeoutMs) {
    return SendText(conversation, XTYP_POKE, MakeName(item).Get(), data, timeoutMs);
}

std::optional<std::string> DdeRequestText(HCONV conversation, std::string_view item, uint32_t timeoutMs) {
    if (!conversation) return std::nullopt;
    const Owned<HDDEDATA, DdeFreeDataHandle> answer(DdeClientTransaction(nullptr, 0, conversation, MakeName(item).Get(),
                                                                         CF_TEXT, XTYP_REQUEST, timeoutMs, nullptr));
    if (!answer) return std::nullopt;
    // The first call only asks for the size, the second copies. A server may send more than the
    // text: the four bytes "12", zero, zero give "12".
    std::string text(DdeGetData(answer.Get(), nullptr, 0, 0), '\0');
    DdeGetData(answer.Get(), reinterpret_cast<LPBYTE>(text.data()), static_cast<DWORD>(text.size()), 0);
    return text.substr(0, text.find('\0'));
}

}  // namespace qv
