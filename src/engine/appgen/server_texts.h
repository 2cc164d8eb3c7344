// The conversation with the generation server: its names, its commands and what the generator says of it. The
// server speaks the same words.
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

inline constexpr Text kAgnServerService{6351, "KFSRV040"};
inline constexpr Text kAgnServerTopic{6352, "KFGEN"};
inline constexpr Text kAgnServerItem{6353, "STATUS"};

// The two that take a variable are expanded before they are sent.
inline constexpr Text kAgnServerDisconnect{6355, "[DisconnectProfile]"};
inline constexpr Text kAgnServerConnect{6357, "[ConnectProfile(%GenProfile%)]"};
inline constexpr Text kAgnServerExit{6362, "[Exit]"};
inline constexpr Text kAgnServerProcess{6371, "[Process(%GenRequest%)]"};
inline constexpr Text kAgnRequestVariable{6398, "GenRequest"};
inline constexpr Text kAgnProfileVariable{6399, "GenProfile"};

inline constexpr Text kAgnServerNoCallback{6364,
                                           "The generation server cannot be spoken to: no answer would be heard."};
inline constexpr Text kAgnServerNoDde{6365, "DDE cannot be started: the generation server cannot be reached."};
inline constexpr Text kAgnServerNoConversation{6366, "The generation server does not answer."};
inline constexpr Text kAgnServerNoAdvise{6367, "The generation server does not report on its work."};

}  // namespace qv::text
