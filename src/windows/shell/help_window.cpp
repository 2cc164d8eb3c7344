/*
 * Shows help pages in a single window built around a rich edit control. Both public functions go
 * through Filled, which loads the page, makes the window or reuses it, and has HelpWindow write
 * the blocks into the control. While writing, it notes the character range of each link and of
 * each block with an id; these ranges later serve to scroll to a topic and to follow a click. A
 * followed link comes back through HlpShowPage and refills the same window.
 */
#include "windows/shell/help_window.h"

#include <richedit.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "windows/shell/app_state.h"
#include "windows/shell/frame.h"
#include "windows/shell/help_page.h"
#include "windows/shell/help_texts.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

// Loading this library registers the window class of the control, so it has to come before the
// control is created.
constexpr char kRichEditLibrary[] = "RICHED20.DLL";
constexpr char kTextFace[] = "Tahoma";
constexpr char kFixedFace[] = "Courier New";
constexpr COLORREF kAccent = RGB(0x1F, 0x5A, 0xA6);
// Wine's rich edit control draws neither its own bullets nor the code page's bullet character.
constexpr char kItemMark[] = "-\t";

// In twips.
constexpr LONG kTextHeight = 200;
// A point is 20 twips: plain text is 10 points high, a title 15 and a heading 12.
constexpr LONG kTitleHeight = 300;
constexpr LONG kHeadingHeight = 240;
constexpr LONG kItemIndent = 360;
constexpr LONG kBulletWidth = 240;
constexpr LONG kSmallSpace = 80;
constexpr LONG kLargeSpace = 280;

// In pixels.
constexpr int kMargin = 8;  // Around the text.
constexpr int kWidth = 640;
constexpr int kGap = 8;                // Between a dialog and the help beside it.
constexpr int kNarrowestBeside = 280;  // Less room than this beside a dialog, and the help stays where it was.

// A link and its target, or a block with an id and its text.
struct Span {
    CHARRANGE range{};
    std::string text;
};

// Goes from UTF-8 through UTF-16 to the system's code page, for the ANSI calls used here.
// Characters the code page lacks come out as its default character or a near match.
std::string AnsiOf(std::string_view utf8) {
    if (utf8.empty()) return {};
    std::wstring wide(utf8.size(), L'\0');
    // One UTF-16 unit for each UTF-8 byte is always enough room: "é" has two bytes and needs one
    // unit. The returned count then cuts the string to length.
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    std::string text(wide.size() * 2, '\0');
    text.resize(WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                                    static_cast<int>(text.size()), nullptr, nullptr));
    return text;
}

CHARFORMAT2A FormatOf(HlpBlockKind kind, HlpRunStyle style) {
    CHARFORMAT2A format{};
    format.cbSize = sizeof format;
    // A bit in the mask whose effect is not set switches that effect off. Without the full mask,
    // text after a link would stay underlined and clickable.
    format.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_COLOR | CFM_UNDERLINE | CFM_LINK;
    const bool fixed = style == HlpRunStyle::Key || style == HlpRunStyle::Code;
    lstrcpynA(format.szFaceName, fixed ? kFixedFace : kTextFace, LF_FACESIZE);
    format.yHeight = kind == HlpBlockKind::Title     ? kTitleHeight
                     : kind == HlpBlockKind::Heading ? kHeadingHeight
                                                     : kTextHeight;
    const bool heading = kind == HlpBlockKind::Title || kind == HlpBlockKind::Heading;
    const bool link = style == HlpRunStyle::Link;
    if (heading) format.dwEffects |= CFE_BOLD;
    if (link) format.dwEffects |= CFE_UNDERLINE | CFE_LINK;
    if (heading || link) {
        format.crTextColor = kAccent;
    } else {
        // Takes the system's text colour, which goes with the window background set in OnCreate.
        format.dwEffects |= CFE_AUTOCOLOR;
    }
    return format;
}

PARAFORMAT2 ParagraphOf(HlpBlockKind kind) {
    PARAFORMAT2 format{};
    format.cbSize = sizeof format;
    // A new paragraph inherits the format of the one before it, so the zero values are sent too;
    // they take the indent and tab stop off a paragraph that follows a list item.
    format.dwMask = PFM_STARTINDENT | PFM_OFFSET | PFM_SPACEBEFORE | PFM_TABSTOPS;
    const bool item = kind == HlpBlockKind::Item;
    // The mark of an item starts at 360 - 240 = 120, and its further lines are set in by 240 more,
    // to 360. The tab stop is there too, so the text after the mark lines up with them.
    format.dxStartIndent = item ? kItemIndent - kBulletWidth : 0;
    format.dxOffset = item ? kBulletWidth : 0;
    format.cTabCount = item ? 1 : 0;
    format.rgxTabs[0] = kItemIndent;
    format.dySpaceBefore = kind == HlpBlockKind::Heading ? kLargeSpace : kSmallSpace;
    return format;
}

// The part of a link before "#", and its anchor.
std::pair<std::string, std::string> SplitTarget(const std::string& target) {
    const std::size_t mark = target.find('#');
    if (mark == std::string::npos) return {target, ""};
    return {target.substr(0, mark), target.substr(mark + 1)};
}

class HelpWindow : public WndClassOps {
public:
    bool OnCreate(const WndCreation&) override {
        // Made without a size, which OnSize gives it. ES_NOHIDESEL keeps the selected topic
        // visible while a dialog has the keyboard.
        text_ = CreateWindowExA(
            0, RICHEDIT_CLASSA, "",
            WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_NOHIDESEL | ES_AUTOVSCROLL, 0, 0, 0, 0,
            Window(), nullptr, AppGetInstanceHandle(), nullptr);
        if (!text_) return false;
        // The control sends EN_LINK only when asked to by this mask.
        SendMessageA(text_, EM_SETEVENTMASK, 0, ENM_LINK);
        SendMessageA(text_, EM_SETBKGNDCOLOR, FALSE, GetSysColor(COLOR_WINDOW));
        SendMessageA(text_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(kMargin, kMargin));
        return true;
    }

    bool OnSize(const RECT& client) override {
        MoveWindow(text_, 0, 0, client.right, client.bottom, TRUE);
        return true;
    }

    std::optional<LRESULT> OnOtherMessage(const WndMsg& msg) override {
        if (msg.message == WM_SETFOCUS) {
            SetFocus(text_);
            return 0;
        }
        if (msg.message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(msg.lParam)->code == EN_LINK) {
            const auto& link = *reinterpret_cast<const ENLINK*>(msg.lParam);
            // EN_LINK also reports mouse moves and the button going down; only its release follows
            // the link.
            if (link.msg == WM_LBUTTONUP) Follow(link.chrg.cpMin);
            return 0;
        }
        return std::nullopt;
    }

    void Show(const std::string& path, const HlpPage& page, std::string_view anchor) {
        path_ = path;
        page_ = page;
        // Comes before the lookup, because it rebuilds anchors_ for the new page. An empty or
        // unknown anchor leaves the page at its start, under its own title.
        Fill();
        const auto topic = anchors_.find(std::string(anchor));
        std::string heading = page_.title;
        CHARRANGE at{0, 0};
        if (topic != anchors_.end()) {
            at = topic->second.range;
            heading = topic->second.text;
        }
        const std::string name(text::kHelpCaption.wording);
        heading = AnsiOf(heading);
        WndSetText(Window(), heading.empty() || heading == name ? name : StrCat(heading, " - ", name));
        ScrollTo(at);
    }

private:
    void Fill() {
        anchors_.clear();
        links_.clear();
        // Drawing is off while the blocks go in, so the control does not repaint for each one.
        // Switching it on again does not repaint by itself, hence the InvalidateRect.
        SendMessageA(text_, WM_SETREDRAW, FALSE, 0);
        SetWindowTextA(text_, "");
        for (const HlpBlock& block : page_.blocks) AddBlock(block);
        SendMessageA(text_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(text_, nullptr, TRUE);
    }

    // The selection's end is the end of the text only during Fill, where each Add leaves the caret
    // behind what it wrote. Asking the control gives positions in its own count, which byte
    // lengths would not.
    LONG End() const {
        CHARRANGE selection{};
        SendMessageA(text_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
        return selection.cpMax;
    }

    void Add(std::string_view utf8, const CHARFORMAT2A& format) {
        CHARFORMAT2A copy = format;
        // Set on an empty selection, the format applies to the text inserted next, so it has to
        // precede EM_REPLACESEL.
        SendMessageA(text_, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&copy));
        const std::string text = AnsiOf(utf8);
        SendMessageA(text_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    }

    void AddBlock(const HlpBlock& block) {
        const LONG start = End();
        // The break goes before each block but the first, so no empty paragraph is left at the
        // end.
        if (start != 0) Add("\r", FormatOf(block.kind, HlpRunStyle::Plain));
        PARAFORMAT2 paragraph = ParagraphOf(block.kind);
        SendMessageA(text_, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&paragraph));
        // Taken after the break, so a topic's range begins on its own line. It covers the item
        // mark, while the text kept for the caption does not.
        const LONG first = End();
        if (block.kind == HlpBlockKind::Item) Add(kItemMark, FormatOf(block.kind, HlpRunStyle::Plain));
        for (const HlpRun& run : block.runs) {
            const LONG from = End();
            Add(run.text, FormatOf(block.kind, run.style));
            if (run.style == HlpRunStyle::Link) links_.push_back({{from, End()}, run.target});
        }
        // With a repeated id, emplace keeps the first block.
        if (!block.id.empty()) anchors_.emplace(block.id, Span{{first, End()}, HlpBlockText(block)});
    }

    // With the range's line at the top, and the range selected.
    void ScrollTo(const CHARRANGE& range) {
        CHARRANGE selection = range;
        SendMessageA(text_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
        const auto line = SendMessageA(text_, EM_EXLINEFROMCHAR, 0, range.cpMin);
        const auto first = SendMessageA(text_, EM_GETFIRSTVISIBLELINE, 0, 0);
        SendMessageA(text_, EM_LINESCROLL, 0, line - first);
    }

    void Follow(LONG position) {
        for (const Span& link : links_) {
            // The end is not part of the range: a link from 10 to 15 is hit at 10 to 14.
            if (position < link.range.cpMin || position >= link.range.cpMax) continue;
            const auto [file, anchor] = SplitTarget(link.text);
            // Relative to the page shown: "#topic-12" has no file part and stays on it, while
            // "page.html" is sought in its folder. Path and anchor are copies, as HlpShowPage
            // changes path_ and clears links_; for the same reason the loop is left right after
            // the call.
            const std::string path = file.empty() ? path_ : FilJoinPath(FilGetDriveDir(path_), file);
            (void)HlpShowPage(path, anchor);
            return;
        }
    }

    HWND text_ = nullptr;
    std::string path_;
    HlpPage page_;
    std::map<std::string, Span, std::less<>> anchors_;  // By id.
    std::vector<Span> links_;
};

// The one help window. Filled reuses it as long as WndGetInstance finds its object, and otherwise
// calls MakeWindow, which stores a new handle here.
HWND shownWindow = nullptr;

// Beside the frame, at the right of the screen. Reports a failure.
HelpWindow* MakeWindow() {
    // Tried once per run, and a failure is remembered. The library is not freed, since the
    // control's class lives in it.
    static const bool loaded = LoadLibraryA(kRichEditLibrary) != nullptr;
    const int width = std::min(GetSystemMetrics(SM_CXFULLSCREEN) / 2, kWidth);
    // Four fifths of the height, with an eighth of that above: of 1000 pixels the window takes 800
    // and starts at 100, which leaves 100 below.
    const int height = GetSystemMetrics(SM_CYFULLSCREEN) * 4 / 5;
    if (loaded && WndRegisterClass<HelpWindow>(kHelpWindowClassName)) {
        shownWindow =
            CreateWindowExA(0, kHelpWindowClassName, std::string(text::kHelpCaption.wording).c_str(),
                            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, GetSystemMetrics(SM_CXFULLSCREEN) - width,
                            height / 8, width, height, FrmGetFrameWindow(), nullptr, AppGetInstanceHandle(), nullptr);
    }
    HelpWindow* const help = shownWindow ? WndGetInstance<HelpWindow>(shownWindow) : nullptr;
    if (!help) MsgError(text::kHelpViewerMissing);
    return help;
}

// On the side of the dialog where the screen has more room, narrowed to that room if need be; as tall as it was.
void PlaceBeside(HWND dialog) {
    RECT beside{};
    RECT help{};
    if (!GetWindowRect(dialog, &beside) || !GetWindowRect(shownWindow, &help)) return;
    MONITORINFO screen{.cbSize = sizeof(MONITORINFO)};
    if (!GetMonitorInfoA(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &screen)) return;
    const RECT& work = screen.rcWork;
    // With a work area from 0 to 1920 and a dialog from 600 to 1000, there is room for 912 at the
    // right and 592 at the left; help 640 wide keeps its width and starts at 1008.
    const int roomRight = work.right - beside.right - kGap;
    const int roomLeft = beside.left - kGap - work.left;
    const int room = std::max(roomRight, roomLeft);
    if (room < kNarrowestBeside) return;
    const int width = std::min<int>(help.right - help.left, room);
    const int height = help.bottom - help.top;
    const int left = roomRight >= roomLeft ? beside.right + kGap : beside.left - kGap - width;
    // Level with the dialog's top, moved up where the bottom would leave the work area. The inner
    // max keeps the upper bound from falling below the lower one, which std::clamp does not allow;
    // help taller than the area starts at its top.
    const int top = std::clamp<int>(beside.top, work.top, std::max<int>(work.top, work.bottom - height));
    SetWindowPos(shownWindow, HWND_TOP, left, top, width, height, SWP_NOACTIVATE);
}

// The help window with the page, made if need be, and placed beside the dialog before the page is scrolled to its
// topic; null after a failure, which has been reported.
HWND Filled(const std::string& path, std::string_view anchor, HWND dialog) {
    // Loaded before the window is touched, so a missing page makes no window and leaves the page
    // already shown in place.
    const std::optional<std::string> html = FilExists(path) ? FilLoadFile(path) : std::nullopt;
    if (!html) {
        VarSet("@FILENAME", path);
        MsgError(text::kHelpPageMissing);
        return nullptr;
    }
    HelpWindow* help = WndGetInstance<HelpWindow>(shownWindow);
    if (!help) help = MakeWindow();
    if (!help) return nullptr;
    if (dialog) {
        // A minimized window does not report its normal rectangle, which PlaceBeside measures, so
        // it is restored first, without being activated.
        if (IsIconic(shownWindow)) ShowWindow(shownWindow, SW_SHOWNOACTIVATE);
        PlaceBeside(dialog);
    }
    // Comes after the placing because the width decides how lines wrap, and the scrolling counts
    // lines.
    help->Show(path, HlpParsePage(*html), anchor);
    return shownWindow;
}

}  // namespace

bool HlpShowPage(const std::string& path, std::string_view anchor) {
    const HWND window = Filled(path, anchor, nullptr);
    if (!window) return false;
    // SW_RESTORE is kept for a minimized window, because it would also bring a maximized one back
    // to normal size.
    ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window);
    return true;
}

bool HlpShowPageBeside(HWND dialog, const std::string& path, std::string_view anchor) {
    const HWND window = Filled(path, anchor, dialog);
    if (!window) return false;
    // Shows the window without activating it, so the dialog keeps the keyboard.
    ShowWindow(window, SW_SHOWNA);
    return true;
}

}  // namespace qv
