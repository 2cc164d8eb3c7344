// A stand-in for the development tool's generation server: a DDE server that connects profiles and turns the
// statement of a request file into a ViewPanel syntax of the generator's notation, one column entry per select item,
// with the presentation given by the request's first line. Profiles whose name starts with "BAD" are refused, and so
// is a statement that selects nothing. To try the client's waits, the connection of a profile whose name starts with
// "SLOW" is answered only after 1.5 seconds, that of an "ECHO" one with a reply, and one whose name starts with "NACK"
// is not even taken. With "/late=N"
// on its command line it answers only N milliseconds after its start, and with "/slow=N" it answers every command N
// milliseconds late. It ends when told to, or when its client goes.
#include <windows.h>

#include <ddeml.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/appgen/server_texts.h"
#include "engine/appgen/texts.h"

namespace {

using namespace qv;

constexpr UINT kPostAdvise = WM_APP + 1;
constexpr UINT_PTR kStartTimer = 1;
constexpr UINT_PTR kFirstAnswerTimer = 100;
constexpr UINT kSlowProfileMs = 1500;

DWORD instance = 0;
HSZ service = nullptr;
HSZ topic = nullptr;
HSZ item = nullptr;
HWND window = nullptr;
std::deque<std::string> replies;
UINT answerDelay = 0;
UINT_PTR nextAnswerTimer = kFirstAnswerTimer;

std::string Trim(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::vector<std::string> SplitItems(const std::string& list) {
    std::vector<std::string> items;
    std::stringstream stream(list);
    for (std::string piece; std::getline(stream, piece, ',');) items.push_back(Trim(piece));
    return items;
}

std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const char character : text) escaped += character == '"' ? std::string("~\"") : std::string(1, character);
    return escaped;
}

std::string Lower(std::string text) {
    for (char& character : text) character = static_cast<char>(tolower(static_cast<unsigned char>(character)));
    return text;
}

// "T.C" with the table's own name where the query gives it an alias.
std::string DatabaseName(std::string expression, const std::map<std::string, std::string>& tables) {
    const auto blank = expression.find(' ');
    if (blank != std::string::npos) expression.resize(blank);
    const auto dot = expression.find('.');
    if (dot == std::string::npos) return expression;
    const auto table = tables.find(Lower(expression.substr(0, dot)));
    return (table == tables.end() ? expression.substr(0, dot) : table->second) + expression.substr(dot);
}

std::string Syntax(const std::string& style, const std::string& statement) {
    const std::string lowered = Lower(statement);
    const auto select = lowered.find("select ");
    const auto from = lowered.find(" from ");
    if (select == std::string::npos || from == std::string::npos || from <= select + 7) return {};
    auto end = lowered.find(" where ", from);
    for (const char* clause : {" group by ", " order by "}) end = std::min(end, lowered.find(clause, from));
    std::map<std::string, std::string> tables;
    for (const std::string& table :
         SplitItems(statement.substr(from + 6, end == std::string::npos ? end : end - from - 6))) {
        const auto blank = table.find(' ');
        tables[Lower(table.substr(blank == std::string::npos ? 0 : blank + 1))] = table.substr(0, blank);
    }
    const auto name = [](const Text& word) { return std::string(word.wording); };
    std::string syntax = "release 4;\r\n";
    syntax += name(text::kAgnSyntaxMain) + "(" + name(text::kAgnSyntaxStatement) + "=\"" + Escaped(statement) + "\" " +
              name(text::kAgnSyntaxPresentation) + "=(style=" + style + ")\r\n";
    syntax +=
        " " + name(text::kAgnSyntaxBounds) + "=(0 0 400 200) " + name(text::kAgnSyntaxNested) + "=(\"1\" (asc))\r\n";
    for (const std::string& column : SplitItems(statement.substr(select + 7, from - select - 7))) {
        const std::string database = DatabaseName(column, tables);
        std::string name = Lower(database);
        for (char& character : name) {
            if (character == '.') character = '_';
        }
        syntax += " " + std::string(text::kAgnSyntaxColumn.wording) + "=(" +
                  std::string(text::kAgnSyntaxColumnName.wording) + "=" + name + " " +
                  std::string(text::kAgnSyntaxDatabaseName.wording) + "=\"" + database + "\")\r\n";
    }
    return syntax + ")\r\n";
}

// The request's first line, the style, then the statement.
std::string Process(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "S0The request file " + path + " cannot be read.";
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    const auto lineEnd = text.find("\r\n");
    if (lineEnd == std::string::npos) return "S0The request has no statement.";
    const std::string syntax = Syntax(text.substr(0, lineEnd), text.substr(lineEnd + 2));
    if (syntax.empty()) return "S0The statement selects nothing.";
    in.close();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << syntax;
    return "S1";
}

// The argument of a command "[Name(argument)]".
std::string Argument(const std::string& command) {
    const auto open = command.find('(');
    const auto close = command.rfind(')');
    return open == std::string::npos || close == std::string::npos ? std::string()
                                                                   : command.substr(open + 1, close - open - 1);
}

// False when the command is not taken.
bool Execute(const std::string& command) {
    UINT delay = answerDelay;
    const std::string connect(text::kAgnServerConnect.wording.substr(0, text::kAgnServerConnect.wording.find('(')));
    const std::string process(text::kAgnServerProcess.wording.substr(0, text::kAgnServerProcess.wording.find('(')));
    if (command == text::kAgnServerExit.wording) {
        DdeNameService(instance, service, nullptr, DNS_UNREGISTER);
        PostQuitMessage(0);
        return true;
    }
    if (command.rfind(connect, 0) == 0) {
        const std::string profile = Argument(command);
        if (profile.rfind("NACK", 0) == 0) return false;
        if (profile.rfind("ECHO", 0) == 0) {
            replies.push_back("P1The profile " + profile + " is known.");
            PostMessageA(window, kPostAdvise, 0, 0);
            return true;
        }
        if (profile.rfind("SLOW", 0) == 0) delay = std::max<UINT>(delay, kSlowProfileMs);
        replies.push_back(profile.rfind("BAD", 0) == 0 ? "C0The profile " + profile + " cannot be connected." : "C1");
    } else if (command == text::kAgnServerDisconnect.wording) {
        replies.push_back("D1");
    } else if (command.rfind(process, 0) == 0) {
        replies.push_back(Process(Argument(command)));
    } else {
        replies.push_back("P0Unknown command " + command);
    }
    if (delay > 0) {
        SetTimer(window, nextAnswerTimer++, delay, nullptr);  // One for each answer, sent in order.
    } else {
        PostMessageA(window, kPostAdvise, 0, 0);
    }
    return true;
}

HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ first, HSZ second, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
    switch (type) {
        case XTYP_CONNECT: return reinterpret_cast<HDDEDATA>(DdeCmpStringHandles(first, topic) == 0);
        case XTYP_ADVSTART: return reinterpret_cast<HDDEDATA>(DdeCmpStringHandles(second, item) == 0);
        case XTYP_ADVREQ: {
            const std::string reply = replies.empty() ? std::string("P1") : replies.front();
            if (!replies.empty()) replies.pop_front();
            return DdeCreateDataHandle(instance, reinterpret_cast<LPBYTE>(const_cast<char*>(reply.c_str())),
                                       static_cast<DWORD>(reply.size() + 1), 0, item, CF_TEXT, 0);
        }
        case XTYP_EXECUTE: {
            std::string command(DdeGetData(data, nullptr, 0, 0), '\0');
            DdeGetData(data, reinterpret_cast<LPBYTE>(command.data()), static_cast<DWORD>(command.size()), 0);
            return reinterpret_cast<HDDEDATA>(Execute(command.substr(0, command.find('\0'))) ? DDE_FACK
                                                                                             : DDE_FNOTPROCESSED);
        }
        case XTYP_DISCONNECT: PostQuitMessage(0); return nullptr;
        default: return nullptr;
    }
}

bool StartService() {
    if (DdeInitializeA(&instance, Callback, APPCLASS_STANDARD | CBF_SKIP_REGISTRATIONS | CBF_SKIP_UNREGISTRATIONS, 0) !=
        DMLERR_NO_ERROR) {
        instance = 0;
        return false;
    }
    service = DdeCreateStringHandleA(instance, std::string(text::kAgnServerService.wording).c_str(), CP_WINANSI);
    topic = DdeCreateStringHandleA(instance, std::string(text::kAgnServerTopic.wording).c_str(), CP_WINANSI);
    item = DdeCreateStringHandleA(instance, std::string(text::kAgnServerItem.wording).c_str(), CP_WINANSI);
    DdeNameService(instance, service, nullptr, DNS_REGISTER);
    return true;
}

LRESULT CALLBACK Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kStartTimer) {
        KillTimer(handle, kStartTimer);
        if (!StartService()) PostQuitMessage(1);
        return 0;
    }
    if (message == WM_TIMER && wParam >= kFirstAnswerTimer) {
        KillTimer(handle, wParam);
        DdePostAdvise(instance, topic, item);
        return 0;
    }
    if (message == kPostAdvise) {
        DdePostAdvise(instance, topic, item);
        return 0;
    }
    return DefWindowProcA(handle, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE program, HINSTANCE, LPSTR arguments, int) {
    WNDCLASSA windowClass{.lpfnWndProc = Procedure, .hInstance = program, .lpszClassName = "KfGenerationServer"};
    RegisterClassA(&windowClass);
    window = CreateWindowA("KfGenerationServer", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, program, nullptr);
    // Late, the server waits for messages, as the program that started it expects, before DDE knows it.
    const std::string late = "/late=";
    const std::string slow = "/slow=";
    if (const char* found = strstr(arguments, slow.c_str())) answerDelay = static_cast<UINT>(atoi(found + slow.size()));
    const char* delay = strstr(arguments, late.c_str());
    if (delay) {
        SetTimer(window, kStartTimer, static_cast<UINT>(atoi(delay + late.size())), nullptr);
    } else if (!StartService()) {
        return 1;
    }
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    if (instance) DdeUninitialize(instance);
    return 0;
}
