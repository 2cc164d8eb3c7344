// Message boxes and the Messages log. Texts are expanded with the message variables, so set those first:
//
//     VarSet("@FILENAME", path);
//     if (MsgAsk(text::kFilAskReplace) != MsgAnswer::Yes) return false;
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/text_id.h"
#include "engine/core/variables.h"

namespace qv {

// The values of these three are the system's.
enum class MsgButtons { Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class MsgDefault { First = 0, Second = 0x100, Third = 0x200 };
enum class MsgAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

std::string ResLoadExpandedString(const Text& text);

// A box belongs to the program's active window.
[[nodiscard]] MsgAnswer MsgAsk(const Text& question, MsgButtons buttons = MsgButtons::YesNo,
                               MsgDefault defaultButton = MsgDefault::First);
[[nodiscard]] bool MsgConfirm(const Text& question);  // Yes or No; true for Yes.
void MsgInfo(const Text& message);
void MsgError(const Text& message);
void MsgOutOfMemory();

// For a text made at run time, such as a driver's. It is not expanded. An empty caption means the usual one.
void MsgInfoText(std::string_view message, std::string_view caption = {});
void MsgErrorText(std::string_view message, std::string_view caption = {});
[[nodiscard]] MsgAnswer MsgAskText(std::string_view question, MsgButtons buttons, std::string_view caption = {});

void MsgEnableBeep();
void MsgDisableBeep();
bool MsgIsBeepEnabled();

// The Messages log. "Append" opens the window when it is closed; "Add" writes only to an open one.
bool MwnShow();
bool MwnAppendText(std::string_view line);
bool MwnAppendStringId(const Text& line);
bool MwnAddLine(std::string_view line);
bool MwnAddStringIdLine(const Text& line);
void MwnClear();
bool MwnClose(bool keepText);

// Call it as often as you like during long work. False when the user has asked to stop.
[[nodiscard]] bool MwnProgress(std::size_t done, std::size_t total);

}  // namespace qv
