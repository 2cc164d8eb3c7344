#include "windows/shell/tab_control.h"

#include <commctrl.h>
#include <windowsx.h>

#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "windows/shell/app_state.h"
#include "windows/shell/list_ids.h"
#include "windows/shell/tab_state.h"

namespace qv {
namespace {

constexpr char kFocusClassName[] = "VxtTCBK";
constexpr int kPageBorder = 3;
constexpr int kLabelPadding = 5;
constexpr int kMaxPage = 0xFFF;
constexpr WORD kChanging = static_cast<WORD>(TCN_SELCHANGING);
constexpr WORD kChanged = static_cast<WORD>(TCN_SELCHANGE);

TabCtrlState* StateOf(HWND window) {
    return reinterpret_cast<TabCtrlState*>(GetWindowLongPtrA(window, 0));
}

TabItem* FindTab(HWND control, int page) {
    TabCtrlState* state = StateOf(control);
    if (!state) return nullptr;
    const auto found = std::ranges::find(state->items, page, &TabItem::page);
    return found == state->items.end() ? nullptr : &*found;
}

OwnedFont MakeLabelFont(HWND dialog, int weight) {
    const HFONT font = GetWindowFont(dialog);
    LOGFONTA description{};
    GetObjectA(font ? font : GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
    description.lfWeight = weight;
    return OwnedFont(CreateFontIndirectA(&description));
}

void TabLayout(TabCtrlState& state) {
    RECT client;
    GetClientRect(state.window, &client);
    TEXTMETRICA metrics{};
    GetTextMetricsA(WindowDC(state.window).Get(), &metrics);
    state.tab = {(client.right - (state.rows - 1) * TabCtrlState::kStagger) / state.columns,
                 metrics.tmHeight + kLabelPadding};
    state.page = {kPageBorder, kPageBorder, (state.tab.cx - 1) * state.columns - 2, client.bottom - kPageBorder};
    if (state.abovePage) {
        state.page.top += state.rows * state.tab.cy;
        state.tabsTop = (state.rows - 1) * state.tab.cy;
    } else {
        state.page.bottom -= state.rows * state.tab.cy + 1;
        state.tabsTop = state.page.bottom + kPageBorder + 1;
    }
    InvalidateRect(state.window, nullptr, TRUE);
}

bool TabSelect(TabCtrlState& state, int index) {
    if (index >= state.Count()) index -= state.Count();
    if (index < 0) index += state.Count();
    if (index < 0 || index >= state.Count()) return false;
    if (index != state.selected) {
        const int page = state.items[index].page;
        const auto notify = [&](WORD code) {
            return SendMessageA(GetParent(state.window), WM_NOTIFY, MAKEWPARAM(page, code),
                                reinterpret_cast<LPARAM>(state.window));
        };
        if (!state.items[index].enabled || notify(kChanging) != 0) return false;
        state.selected = index;
        InvalidateRect(state.window, nullptr, FALSE);
        notify(kChanged);
    }
    SetFocus(state.focusWindow);
    return true;
}

std::optional<int> TabAt(const TabCtrlState& state, POINT point) {
    for (int row = 0; row < state.rows; ++row) {
        for (int column = 0; column < state.columns; ++column) {
            const RECT cell = state.CellRect(row, column);
            const int index = state.TabInCell(row, column);
            if (PtInRect(&cell, point) && index < state.Count()) return index;
        }
    }
    return std::nullopt;
}

void TabOnKey(TabCtrlState& state, WPARAM key) {
    const int up = state.abovePage ? state.columns : -state.columns;
    switch (key) {
        case VK_LEFT: TabSelect(state, state.selected - 1); break;
        case VK_RIGHT: TabSelect(state, state.selected + 1); break;
        case VK_UP: TabSelect(state, state.selected + up); break;
        case VK_DOWN: TabSelect(state, state.selected - up); break;
    }
}

LRESULT TabOnMenuChar(TabCtrlState& state, char key) {
    const auto hasKey = [key](const TabItem& item) {
        const std::size_t mark = item.label.view().find('&');
        return mark != std::string_view::npos && StrSameText(item.label.view().substr(mark + 1, 1), {&key, 1});
    };
    const auto found = std::ranges::find_if(state.items, hasKey);
    if (found != state.items.end()) TabSelect(state, static_cast<int>(found - state.items.begin()));
    return state.items.empty() ? 0 : MAKELRESULT(0, MNC_CLOSE);
}

bool TabOnCreate(HWND window) {
    auto state = std::make_unique<TabCtrlState>();
    state->window = window;
    state->focusWindow = CreateWindowExA(0, kFocusClassName, "", WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP, 0, 0, 0,
                                         0, GetParent(window), nullptr, AppGetInstanceHandle(), nullptr);
    if (!state->focusWindow) return false;
    SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
    SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) & ~WS_TABSTOP);
    SetWindowLongPtrA(state->focusWindow, 0, reinterpret_cast<LONG_PTR>(window));
    SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(state.release()));
    return true;
}

std::optional<LRESULT> TabOnMessage(TabCtrlState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_SIZE: TabLayout(state); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_MENUCHAR: return TabOnMenuChar(state, static_cast<char>(LOWORD(wParam)));
        case TCM_GETCURSEL: return TabGetCurSel(state.window);
        case TCM_SETCURSEL: TabSelect(state, static_cast<int>(wParam)); return 0;
        case WM_NCHITTEST:  // The page's controls lie beneath, and must get the mouse.
            ScreenToClient(state.window, &point);
            return TabAt(state, point) ? HTCLIENT : HTTRANSPARENT;
        case WM_LBUTTONDOWN:
            if (const std::optional<int> index = TabAt(state, point)) TabSelect(state, *index);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            TabPaint(state, BeginPaint(state.window, &paint));
            EndPaint(state.window, &paint);
            return 0;
        }
        case WM_DESTROY: {
            const std::unique_ptr<TabCtrlState> ended(&state);
            SetWindowLongPtrA(state.window, 0, 0);
            return 0;
        }
    }
    return std::nullopt;
}

LRESULT CALLBACK TabWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        if (message == WM_CREATE) return TabOnCreate(window) ? 0 : -1;
        TabCtrlState* state = StateOf(window);
        if (const auto answer = state ? TabOnMessage(*state, message, wParam, lParam) : std::nullopt) return *answer;
    } catch (const std::bad_alloc&) {
        MsgOutOfMemory();
        return -1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK TabFocusWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (TabCtrlState* state = StateOf(reinterpret_cast<HWND>(GetWindowLongPtrA(window, 0)))) {
        const RECT selected = state->CellRect(0, state->selected % state->columns);
        switch (message) {
            case WM_GETDLGCODE: return DLGC_WANTARROWS;
            case WM_KEYDOWN: TabOnKey(*state, wParam); return 0;
            case WM_SETFOCUS:
            case WM_KILLFOCUS: InvalidateRect(state->window, &selected, FALSE); return 0;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterTabClass(const char* name, WNDPROC procedure) {
    const WNDCLASSA description{.lpfnWndProc = procedure,
                                .cbWndExtra = sizeof(LONG_PTR),
                                .hInstance = AppGetInstanceHandle(),
                                .hCursor = LoadCursor(nullptr, IDC_ARROW),
                                .lpszClassName = name};
    return RegisterClassA(&description) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

std::optional<int> DlgPageMarkOf(HWND control) {
    const int page = GetDlgCtrlID(control) - IDC_PAGE_MARK;
    if (page < 0 || page > kMaxPage) return std::nullopt;
    return page;
}

void DlgShowPage(HWND dialog, int page) {
    int pageOfControl = 0;
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        if (const std::optional<int> mark = DlgPageMarkOf(control)) {
            pageOfControl = *mark;
        } else if (pageOfControl != 0) {
            ShowWindow(control, pageOfControl == page ? SW_SHOWNA : SW_HIDE);
        }
    }
}

void TabPages::Attach(HWND dialog, int id, const TabCtrlInfo& info) {
    control_ = GetDlgItem(dialog, id);
    TabLoadInfo(control_, info);
    DlgShowPage(dialog, Page());
    hook_.Install(dialog, std::bind_front(&TabPages::OnDialogMessage, this));
}

int TabPages::Page() const {
    const int index = TabGetCurSel(control_);
    return index < 0 ? 0 : StateOf(control_)->items[index].page;
}

bool TabPages::Select(int page) {
    const TabItem* item = FindTab(control_, page);
    return item && TabSetCurSel(control_, static_cast<int>(item - StateOf(control_)->items.data()));
}

std::optional<LRESULT> TabPages::OnDialogMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MENUCHAR) return SendMessageA(control_, message, wParam, lParam);
    if (message != WM_NOTIFY || lParam != reinterpret_cast<LPARAM>(control_)) return std::nullopt;
    const int page = LOWORD(wParam);
    if (HIWORD(wParam) == kChanging) return mayChange && !mayChange(page);
    DlgShowPage(GetParent(control_), page);
    if (changed) changed(page);
    return 0;
}

bool TabRegisterClasses() {
    return RegisterTabClass(kTabClassName, TabWndProc) && RegisterTabClass(kFocusClassName, TabFocusWndProc);
}

HWND TabCreate(HWND parent, const TabCtrlInfo& info, int id, const RECT& place) {
    const HWND control =
        CreateWindowExA(0, kTabClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, place.left, place.top,
                        place.right - place.left, place.bottom - place.top, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), AppGetInstanceHandle(), nullptr);
    TabLoadInfo(control, info);
    return control;
}

void TabLoadInfo(HWND control, const TabCtrlInfo& info) {
    TabCtrlState* state = StateOf(control);
    if (!state) return;
    state->items.assign(info.tabs.begin(), info.tabs.end());
    state->rows = std::max(info.rows, 1);
    state->columns = std::max((state->Count() + state->rows - 1) / state->rows, 1);
    state->selected = std::clamp(info.selected, 0, std::max(state->Count() - 1, 0));
    state->abovePage = info.abovePage;
    state->normalFont = MakeLabelFont(GetParent(control), FW_NORMAL);
    state->boldFont = MakeLabelFont(GetParent(control), FW_BOLD);
    TabLayout(*state);
}

int TabGetCurSel(HWND control) {
    const TabCtrlState* state = StateOf(control);
    return state && !state->items.empty() ? state->selected : -1;
}

bool TabSetCurSel(HWND control, int index) {
    TabCtrlState* state = StateOf(control);
    return state && TabSelect(*state, index);
}

bool TabSetLabel(HWND control, int page, std::string_view label) {
    TabItem* item = FindTab(control, page);
    if (!item) return false;
    item->label = label;
    InvalidateRect(control, nullptr, FALSE);
    return true;
}

std::optional<std::string> TabGetLabel(HWND control, int page) {
    const TabItem* item = FindTab(control, page);
    return item ? std::optional(item->label.str()) : std::nullopt;
}

bool TabEnablePage(HWND control, int page, bool enabled) {
    TabItem* item = FindTab(control, page);
    if (!item) return false;
    item->enabled = enabled;
    InvalidateRect(control, nullptr, FALSE);
    return true;
}

bool TabIsPageEnabled(HWND control, int page) {
    const TabItem* item = FindTab(control, page);
    return item && item->enabled;
}

}  // namespace qv
