/*
 * Turns texts into message boxes and log lines and passes them to the installed hosts. Resource
 * texts are expanded with the message variables at the moment of the call, while run-time texts go
 * through as they are. Ordinary boxes meet in one function that fills in the caption and the beep;
 * log calls do nothing when no log is installed.
 */
#include "engine/core/messages.h"

#include "engine/core/host.h"
#include "engine/core/system_texts.h"

namespace qv {
namespace {

bool beepEnabled = true;

const Text& UsualCaption(MsgKind kind) {
    if (kind == MsgKind::Question) return text::kCaptionConfirmation;
    return kind == MsgKind::Information ? text::kCaptionMessage : text::kCaptionError;
}

MsgAnswer Show(MsgBox box) {
    // Only an empty caption is replaced, so a caller's own caption stays.
    if (box.caption.empty()) box.caption = ResLoadExpandedString(UsualCaption(box.kind));
    box.beep = beepEnabled;
    // Without a message host the answer is Cancel, so MsgConfirm returns false and nothing is
    // taken as agreed.
    return SysHost().messages ? SysHost().messages->Show(box) : MsgAnswer::Cancel;
}

}  // namespace

std::string ResLoadExpandedString(const Text& text) {
    return VarExpandText(text.wording);
}

MsgAnswer MsgAsk(const Text& question, MsgButtons buttons, MsgDefault defaultButton) {
    return Show({MsgKind::Question, question.id, ResLoadExpandedString(question), {}, buttons, defaultButton});
}

bool MsgConfirm(const Text& question) {
    return MsgAsk(question) == MsgAnswer::Yes;
}

void MsgInfo(const Text& message) {
    Show({MsgKind::Information, message.id, ResLoadExpandedString(message)});
}

void MsgError(const Text& message) {
    Show({MsgKind::Error, message.id, ResLoadExpandedString(message)});
}

// Made beforehand, because there may be no memory to make it when it is needed.
static const MsgBox kOutOfMemoryBox{
    .kind = MsgKind::Fatal, .text = "Can't allocate enough memory !!!", .caption = "Fatal Error", .beep = true};

void MsgOutOfMemory() {
    // Goes to the host directly, because Show takes its box by value and copying the texts could
    // need memory. The box therefore beeps even after MsgDisableBeep.
    if (SysHost().messages) SysHost().messages->Show(kOutOfMemoryBox);
}

void MsgInfoText(std::string_view message, std::string_view caption) {
    Show({MsgKind::Information, 0, std::string(message), std::string(caption)});
}

void MsgErrorText(std::string_view message, std::string_view caption) {
    Show({MsgKind::Error, 0, std::string(message), std::string(caption)});
}

MsgAnswer MsgAskText(std::string_view question, MsgButtons buttons, std::string_view caption) {
    return Show({MsgKind::Question, 0, std::string(question), std::string(caption), buttons});
}

void MsgEnableBeep() {
    beepEnabled = true;
}

void MsgDisableBeep() {
    beepEnabled = false;
}

bool MsgIsBeepEnabled() {
    return beepEnabled;
}

bool MwnShow() {
    return SysHost().log && SysHost().log->Show();
}

bool MwnAppendText(std::string_view line) {
    // The window must be open before the line is added, since AddLine returns false on a closed
    // one.
    return MwnShow() && MwnAddLine(line);
}

bool MwnAppendStringId(const Text& line) {
    return MwnAppendText(ResLoadExpandedString(line));
}

bool MwnAddLine(std::string_view line) {
    return SysHost().log && SysHost().log->AddLine(line);
}

bool MwnAddStringIdLine(const Text& line) {
    return MwnAddLine(ResLoadExpandedString(line));
}

void MwnClear() {
    if (SysHost().log) SysHost().log->Clear();
}

bool MwnClose(bool keepText) {
    return SysHost().log && SysHost().log->Close(keepText);
}

bool MwnProgress(std::size_t done, std::size_t total) {
    // Without a log nobody can ask to stop, so the work goes on.
    return !SysHost().log || SysHost().log->Progress(done, total);
}

}  // namespace qv
