/*
 * Talks to the generation server, a separate program, over a DDE conversation. Begin opens the
 * conversation, starting the server if none answers, and connects a profile; SendRequest then has
 * a request file processed. Commands go out as execute transactions, while their answers come back
 * as advise data through a static callback that finds the session in a global pointer. Execute
 * therefore pumps messages until the callback clears the waiting flag. Close undoes everything in
 * order and leaves the session ready to be opened again.
 */
#include "windows/appgen/generation_server.h"

#include <cstring>
#include <memory>

#include "engine/appgen/libraries.h"
#include "engine/appgen/server_texts.h"
#include "engine/appgen/texts.h"
#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"

namespace qv {
namespace {

constexpr DWORD kTimeoutMs = 50000;
constexpr std::size_t kMaxAdvise = 200;
constexpr std::size_t kMaxName = 20;
// A program just started cannot answer at once.
constexpr int kConnectTries = 100;
// With 100 tries this gives a starting server at least ten seconds.
constexpr DWORD kTryIntervalMs = 100;
// The server closes the conversation when it has ended; one that does not is not waited for longer.
constexpr DWORD kExitWaitMs = 10000;

// The one conversation that the callback serves.
AgnServerSession* current = nullptr;

// Owns a DDE string handle for one scope. The instance must still be initialised when it ends, so
// these are locals that are gone before Close releases the instance.
class Name {
public:
    Name(DWORD instance, std::string_view text)
        : instance_(instance), handle_(DdeCreateStringHandleA(instance, std::string(text).c_str(), CP_WINANSI)) {}
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;
    ~Name() {
        if (handle_) DdeFreeStringHandle(instance_, handle_);
    }
    HSZ Get() const { return handle_; }

private:
    DWORD instance_;
    HSZ handle_;
};

std::string QueryName(DWORD instance, HSZ name) {
    char text[kMaxName + 1] = {};
    // The size includes the closing zero, so at most 20 characters are read.
    DdeQueryStringA(instance, name, text, sizeof text, CP_WINANSI);
    return text;
}

bool IsInput(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

// Gives the program its quit back, for its own loop to end on.
bool Dispatch(const MSG& message) {
    if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        return false;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
    return true;
}

// Keeps the program alive, without its input, for a while.
bool WaitWithoutInput(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 32
    // milliseconds.
    for (DWORD passed = 0; passed < milliseconds; passed = GetTickCount() - start) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - passed, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            PeekMessageA(&message, nullptr, message.message, message.message, PM_REMOVE);
            // Input is taken out and dropped; left in the queue, it would be acted on after the
            // wait.
            if (IsInput(message.message)) continue;
            if (!Dispatch(message)) return false;
        }
    }
    return true;
}

}  // namespace

bool AgnServerSession::Begin(std::optional<std::string_view> profile) {
    const std::string commandLine = AgnReadSetting(text::kAgnServerCommandKey.wording);
    // An empty command setting fails here, even if a server is running.
    if (commandLine.empty() || !Open(commandLine)) return false;
    if (!profile) return true;
    // The open profile is kept if the name matches in any case; for another one it is disconnected
    // first.
    if (profileOpen_ && StrEqualNoCase(profileName_, *profile)) return true;
    if (profileOpen_) DisconnectProfile();
    return ConnectProfile(*profile);
}

bool AgnServerSession::Open(std::string_view commandLine) {
    if (conversation_) return true;
    status_ = Connect(commandLine);
    // Answers come solely as advise data, so a conversation without the advise loop is of no use
    // and is closed again.
    if (status_ && !Advise(XTYP_ADVSTART)) {
        MwnAppendStringId(text::kAgnServerNoAdvise);
        status_ = false;
    }
    if (!status_) Close();
    return status_;
}

bool AgnServerSession::Connect(std::string_view commandLine) {
    results_.clear();
    if (instance_ == 0 && DdeInitializeA(&instance_, Callback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
        // Zero marks the instance as not initialised, both for the next attempt and for Close.
        instance_ = 0;
        MwnAppendStringId(text::kAgnServerNoDde);
        return false;
    }
    const Name service(instance_, text::kAgnServerService.wording);
    const Name topic(instance_, text::kAgnServerTopic.wording);
    // A server that is running already is used before a new one is started.
    conversation_ = DdeConnect(instance_, service.Get(), topic.Get(), nullptr);
    if (!conversation_ && !commandLine.empty()) {
        const UINT started = WinExec(std::string(commandLine).c_str(), SW_SHOWMINIMIZED);
        // WinExec reports success with a value above 31; smaller ones are error codes.
        if (started >= 32) {
            // The wait keeps dispatching messages and returns false on a quit, which ends the
            // tries early.
            for (int tried = 0; !conversation_ && tried < kConnectTries && WaitWithoutInput(kTryIntervalMs); ++tried) {
                conversation_ = DdeConnect(instance_, service.Get(), topic.Get(), nullptr);
            }
        } else {
            MwnAppendText(StrCat("Executing ", commandLine, " failed: error code = ", StrFromLong(started)));
        }
    }
    if (!conversation_) {
        MwnAppendStringId(text::kAgnServerNoConversation);
        return false;
    }
    // From here on the callback reaches this session; until now it answered with null.
    current = this;
    return true;
}

bool AgnServerSession::Advise(UINT transaction) {
    // XTYPF_ACKREQ makes the server wait for an acknowledgement before it sends more, which is why
    // OnTransaction returns DDE_FACK.
    const Name item(instance_, text::kAgnServerItem.wording);
    return conversation_ && DdeClientTransaction(nullptr, 0, conversation_, item.Get(), CF_TEXT,
                                                 transaction | XTYPF_ACKREQ, kTimeoutMs, nullptr);
}

// The answer comes as advise data while the command waits; a refused or timed-out transaction has none to wait for.
bool AgnServerSession::Execute(std::string_view command) {
    std::string data(command);
    // Set before sending, since the answer may arrive while the transaction is still pumping
    // messages.
    waiting_ = true;
    const bool sent = conversation_ &&
                      DdeClientTransaction(reinterpret_cast<LPBYTE>(data.data()), static_cast<DWORD>(data.size() + 1),
                                           conversation_, nullptr, CF_TEXT, XTYP_EXECUTE, kTimeoutMs, nullptr);
    if (sent) WaitForAnswer();
    // The flag is still set if the wait was cancelled or ended by a quit.
    const bool answered = sent && !waiting_;
    // The answer of a wait that was given up still comes, before those of the commands that follow.
    if (sent && !answered) ++owedAnswers_;
    waiting_ = false;
    return answered;
}

void AgnServerSession::WaitForAnswer() {
    MSG message;
    // Cancelling is looked at between messages, so it takes effect when the next one arrives.
    while (waiting_ && !(cancelled_ && cancelled_())) {
        if (GetMessageA(&message, nullptr, 0, 0) <= 0) {
            if (message.message == WM_QUIT) PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        // The run is over as it closes: what the user does meanwhile would act on a program that is not there.
        if (closing_ && IsInput(message.message)) continue;
        Dispatch(message);
    }
}

// Returns the newest result. An empty list gives 0, which ConnectProfile treats like a refusal.
int32_t AgnServerSession::PopResult() {
    if (results_.empty()) return 0;
    const int32_t result = results_.back();
    results_.pop_back();
    return result;
}

bool AgnServerSession::ConnectProfile(std::string_view profile) {
    // Set first, because the command text is expanded from the variables.
    VarSet(text::kAgnProfileVariable.wording, profile);
    if (!Execute(VarExpandText(text::kAgnServerConnect.wording)) || PopResult() == 0) return false;
    profileOpen_ = true;
    profileName_ = StrTruncate(profile, kMaxName);
    return true;
}

void AgnServerSession::DisconnectProfile() {
    std::ignore = Execute(text::kAgnServerDisconnect.wording);
    // Taken off although unused, so that it is not mistaken for the result of a later command. The
    // profile counts as closed whatever the server answered.
    std::ignore = PopResult();
    profileOpen_ = false;
}

bool AgnServerSession::SendRequest(std::string_view requestFile) {
    VarSet(text::kAgnRequestVariable.wording, requestFile);
    // Cleared before sending, so that success needs an "S" report with status 1 from this command
    // on.
    status_ = false;
    return Execute(VarExpandText(text::kAgnServerProcess.wording)) && status_;
}

void AgnServerSession::Close() {
    if (conversation_) {
        // Makes WaitForAnswer drop keyboard and mouse input during the commands below.
        closing_ = true;
        if (profileOpen_) DisconnectProfile();
        // Comes after the profile's disconnection, whose answer still needs the advise loop.
        std::ignore = Advise(XTYP_ADVSTOP);
        std::string exit(text::kAgnServerExit.wording);
        // Sent directly instead of through Execute, since no report can follow once advising has
        // stopped.
        if (DdeClientTransaction(reinterpret_cast<LPBYTE>(exit.data()), static_cast<DWORD>(exit.size() + 1),
                                 conversation_, nullptr, CF_TEXT, XTYP_EXECUTE, kTimeoutMs, nullptr)) {
            // The server's disconnect reaches OnTransaction during the wait and clears
            // conversation_, which ends the loop.
            for (DWORD waited = 0; conversation_ && waited < kExitWaitMs; waited += kTryIntervalMs) {
                if (!WaitWithoutInput(kTryIntervalMs)) break;
            }
        }
        if (conversation_) DdeDisconnect(conversation_);
        conversation_ = nullptr;
        closing_ = false;
    }
    if (current == this) current = nullptr;
    // Last, as the conversation and the string handles belong to the instance. Zero lets Connect
    // initialise it again.
    if (instance_ != 0) DdeUninitialize(std::exchange(instance_, 0));
    profileOpen_ = false;
    results_.clear();
    owedAnswers_ = 0;
}

HDDEDATA CALLBACK AgnServerSession::Callback(UINT type, UINT, HCONV conversation, HSZ topic, HSZ item, HDDEDATA data,
                                             ULONG_PTR, ULONG_PTR) {
    return current ? current->OnTransaction(type, conversation, topic, item, data) : nullptr;
}

HDDEDATA AgnServerSession::OnTransaction(UINT type, HCONV conversation, HSZ topic, HSZ item, HDDEDATA data) {
    // The server has gone, so no answer is coming and the wait must end. Execute then returns
    // true, but SendRequest still fails as long as no report has set status_.
    if (type == XTYP_DISCONNECT && conversation == conversation_) {
        conversation_ = nullptr;
        waiting_ = false;
        owedAnswers_ = 0;
        return nullptr;
    }
    if (type != XTYP_ADVDATA || conversation != conversation_) return nullptr;
    if (QueryName(instance_, topic) != text::kAgnServerTopic.wording ||
        QueryName(instance_, item) != text::kAgnServerItem.wording) {
        return nullptr;
    }
    // A late answer is acknowledged and dropped. After one cancelled command the next report is
    // skipped, and the one after it belongs to the new command.
    if (owedAnswers_ > 0) {
        --owedAnswers_;
        return reinterpret_cast<HDDEDATA>(DDE_FACK);
    }
    // One byte more than is copied, and zeroed, so that a full report of 200 bytes still has an
    // end.
    char report[kMaxAdvise + 1] = {};
    DdeGetData(data, reinterpret_cast<LPBYTE>(report), kMaxAdvise, 0);
    OnReport(std::string_view(report, strnlen(report, kMaxAdvise)));
    waiting_ = false;
    return reinterpret_cast<HDDEDATA>(DDE_FACK);
}

// A kind letter, a status digit and a text: the error on failure, the reply of a "P" report.
void AgnServerSession::OnReport(std::string_view report) {
    if (report.size() < 2) return;
    const char kind = report[0];
    // Any digit but 0 is a success here, whereas an "S" report below insists on 1. "C1" thus
    // stores the result 1, while "C0Unknown" shows Unknown and stores 0.
    const bool success = report[1] != '0';
    const std::string_view message = report.substr(2);
    const auto tell = [&] {
        if (!message.empty()) MwnAppendText(message);
    };
    if (kind == 'C' || kind == 'D') {
        if (!success) {
            tell();
            status_ = false;
            results_.push_back(0);
        } else if (kind == 'C') {
            results_.push_back(1);
        } else {
            int32_t value = 0;
            std::memcpy(&value, report.data(), sizeof value);
            results_.push_back(value);
        }
    } else if (kind == 'P') {
        if (!success) tell();  // No command waits for a reply.
    } else if (kind == 'S') {
        status_ = report[1] == '1';
        if (status_) {
            results_.push_back(0);
        } else {
            tell();
        }
    }
}

bool AgnInstallServerSession() {
    // Registers a way to make sessions, not a session, so start-up opens no conversation.
    AgnInstallServer([] { return std::make_unique<AgnServerSession>(); });
    return true;
}

}  // namespace qv
