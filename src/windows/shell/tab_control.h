// Dialogs with pages, and VxtTabCtrl, the program's own tab control. In the template, DIALOG_PAGE lines (list_ids.h)
// say which controls belong to which page:
//
//     CONTROL "", IDC_CHECK_TABS, "VxtTabCtrl", 0, 7, 7, 300, 160
//     DIALOG_PAGE(PAGE_STANDARD) ... DIALOG_PAGE(PAGE_RULES) ... DIALOG_PAGE(0)
//
//     constexpr TabItem kTabs[] = {{"Standard &Parameters", PAGE_STANDARD}, {"&Validation Rules", PAGE_RULES}};
//     tabs_.Attach(Window(), IDC_CHECK_TABS, {kTabs});
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/bounded_text.h"
#include "windows/shell/message_hook.h"

namespace qv {

// The page that a control starts, when it is a DIALOG_PAGE line.
std::optional<int> DlgPageMarkOf(HWND control);
// Shows the controls of one page and hides those of the others.
void DlgShowPage(HWND dialog, int page);

inline constexpr char kTabClassName[] = "VxtTabCtrl";
inline constexpr std::size_t kMaxTabLabelLength = 41;

struct TabItem {
    BoundedText<kMaxTabLabelLength> label;  // "&" marks its access key.
    int page = 0;
    bool enabled = true;
};

struct TabCtrlInfo {
    std::span<const TabItem> tabs;
    int selected = 0;
    int rows = 1;
    bool abovePage = true;
};

// A dialog's tab control. It shows the chosen page, and gives the tabs their access keys.
class TabPages {
public:
    void Attach(HWND dialog, int id, const TabCtrlInfo& info);
    int Page() const;
    bool Select(int page);  // As a click would. False when the change was refused.

    std::function<bool(int newPage)> mayChange;  // Page() is still the old one. False keeps it.
    std::function<void(int newPage)> changed;

private:
    std::optional<LRESULT> OnDialogMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HWND control_ = nullptr;
    MessageHook hook_;
};

// The control itself. It also answers TCM_GETCURSEL and TCM_SETCURSEL, and sends its parent WM_NOTIFY in a form of its
// own: wParam holds the new tab's page and TCN_SELCHANGING (not 0 refuses) or TCN_SELCHANGE; lParam is the control.
[[nodiscard]] bool TabRegisterClasses();
HWND TabCreate(HWND parent, const TabCtrlInfo& info, int id, const RECT& place);
void TabLoadInfo(HWND control, const TabCtrlInfo& info);
int TabGetCurSel(HWND control);  // -1 without tabs.
bool TabSetCurSel(HWND control, int index);
bool TabSetLabel(HWND control, int page, std::string_view label);
std::optional<std::string> TabGetLabel(HWND control, int page);
bool TabEnablePage(HWND control, int page, bool enabled);
bool TabIsPageEnabled(HWND control, int page);

}  // namespace qv
