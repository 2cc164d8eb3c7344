#include "windows/shell/help.h"

#include <shellapi.h>

#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/core/system_texts.h"

namespace qv {
namespace {

constexpr std::string_view kPageExtension = "html";
constexpr std::string_view kIndexPage = "index.html";
constexpr std::string_view kHelpOnHelpPage = "using_help.html";
constexpr INT_PTR kLastShellError = 32;

std::string AnchorOf(int context) {
    return "topic-" + std::to_string(context);
}

std::string ToUtf8(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    std::string bytes(wide.size() * 3, '\0');
    bytes.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(),
                                     static_cast<int>(bytes.size()), nullptr, nullptr));
    return bytes;
}

bool StandsInUrl(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("/:._-").find(c) != std::string_view::npos;
}

bool Succeeded(HINSTANCE shellResult) {
    return reinterpret_cast<INT_PTR>(shellResult) > kLastShellError;
}

std::string FindBrowser(const std::string& page) {
    std::string path(MAX_PATH, '\0');
    return Succeeded(FindExecutableA(page.c_str(), nullptr, path.data())) ? path.c_str() : "";
}

bool Open(HWND owner, const std::string& target, const char* arguments) {
    return Succeeded(ShellExecuteA(owner, "open", target.c_str(), arguments, nullptr, SW_SHOWNORMAL));
}

// The shell drops the anchor of a file URL, so the browser is given the URL itself where it can be found.
void ShowPage(HWND owner, const std::string& page, int context) {
    if (FilExists(page)) {
        const std::string browser = FindBrowser(page);
        if (!browser.empty() && Open(owner, browser, HlpMakeUrl(page, context).c_str())) return;
        if (Open(owner, page, nullptr)) return;
    }
    VarSet("@FILENAME", page);
    MsgError(text::kFilCannotOpen);
}

}  // namespace

std::string HlpGetDirectory() {
    const std::string page = IniReadAppString("HelpFile");
    if (FilHasExtension(page, kPageExtension) && FilExists(page)) return FilGetDriveDir(page);
    return FilJoinPath(FilGetProgramDir(), "help");
}

std::optional<std::string> HlpFindTopicPage(const std::string& directory, int context) {
    const std::string mark = StrCat("id=\"", AnchorOf(context), "\"");
    for (const std::string& name : FilListFiles(directory, kPageExtension)) {
        std::string page = FilJoinPath(directory, name);
        if (FilLoadFile(page).value_or("").find(mark) != std::string::npos) return page;
    }
    return std::nullopt;
}

std::string HlpMakeUrl(const std::string& page, int context) {
    std::string url = page.starts_with("\\\\") ? "file:" : "file:///";
    for (const char c : ToUtf8(StrReplaceAll(page, "\\", "/"))) {
        url += StandsInUrl(c) ? std::string(1, c) : "%" + StrBytesToHex(StrAsBytes({&c, 1}));
    }
    return context == 0 ? url : StrCat(url, "#", AnchorOf(context));
}

void AppShowHelpContext(HWND owner, int context) {
    if (const auto page = HlpFindTopicPage(HlpGetDirectory(), context)) {
        ShowPage(owner, *page, context);
    } else {
        AppShowHelpIndex(owner);
    }
}

void AppShowHelpIndex(HWND owner) {
    ShowPage(owner, FilJoinPath(HlpGetDirectory(), kIndexPage), 0);
}

void AppShowHelpOnHelp(HWND owner) {
    ShowPage(owner, FilJoinPath(HlpGetDirectory(), kHelpOnHelpPage), 0);
}

}  // namespace qv
