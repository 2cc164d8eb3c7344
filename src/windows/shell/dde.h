// The client side of DDE conversations with companion programs.
#pragma once

#include <windows.h>

#include <ddeml.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/owned.h"

namespace qv {

using DdeConversation = Owned<HCONV, DdeDisconnect>;

// Ignores every transaction.
HDDEDATA CALLBACK DdeNullCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR);

// True also when DDE is initialised already.
[[nodiscard]] bool DdeInit(PFNCALLBACK callback = DdeNullCallback, DWORD flags = APPCMD_CLIENTONLY);
// Conversations must have ended by now.
void DdeUninit();
// 0 while not initialised.
DWORD DdeGetInstance();

// Empty when no server answers to the names.
DdeConversation DdeConnectTopic(std::string_view service, std::string_view topic);

// Transactions in text format. Each fails when the server refuses it or does not answer in time.
[[nodiscard]] bool DdeExecuteCommand(HCONV conversation, std::string_view command, uint32_t timeoutMs);
[[nodiscard]] bool DdePokeText(HCONV conversation, std::string_view item, std::string_view data, uint32_t timeoutMs);
std::optional<std::string> DdeRequestText(HCONV conversation, std::string_view item, uint32_t timeoutMs);

}  // namespace qv
