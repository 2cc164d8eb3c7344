#include "windows/probe/probe.h"

#include <string>
#include <string_view>

#include "engine/core/owned.h"
#include "windows/shell/grid_contract.h"

namespace qv {
namespace {

constexpr std::string_view kEllipsis = "...";

// Without access key and shortcut.
std::string LabelOf(HMENU menu, int position) {
    std::array<char, 512> text{};
    GetMenuStringA(menu, position, text.data(), text.size(), MF_BYPOSITION);
    std::string label;
    for (const char* c = text.data(); *c && *c != '\t' && *c != '\b'; ++c) {
        if (*c == '&' && !*++c) break;
        label += *c;
    }
    return label;
}

std::string WithoutDots(const std::string& label) {
    return label.substr(0, label.find_last_not_of(". ") + 1);
}

std::string ListMenu(HWND owner, HMENU menu, const std::string& path) {
    std::string lines;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        const std::string label = LabelOf(menu, position);
        const std::string item = path + WithoutDots(label);
        if (const HMENU popup = GetSubMenu(menu, position)) {
            if (owner) SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), position);
            lines += ListMenu(owner, popup, item + "|");
        } else if (const UINT id = GetMenuItemID(menu, position); id != 0 && id < SC_SIZE) {
            const UINT state = GetMenuState(menu, position, MF_BYPOSITION);
            const bool asks = label.ends_with(kEllipsis);
            lines += std::to_string(id) + " " + std::to_string(state) + " " + std::to_string(asks) + " " + item + "\n";
        }
    }
    return lines;
}

std::string ListChoices(HWND list) {
    COMBOBOXINFO combo{.cbSize = sizeof combo};
    const bool isCombo = GetComboBoxInfo(list, &combo);
    std::string lines;
    for (int index = 0; index < SendMessageA(list, isCombo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0); ++index) {
        std::string text(SendMessageA(list, isCombo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, index, 0) + sizeof(LPARAM),
                         '\0');
        SendMessageA(list, isCombo ? CB_GETLBTEXT : LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        lines.append(text.c_str()).append("\n");
    }
    return lines;
}

std::string ReadGridCell(const GridControl& grid, int column, int row) {
    std::string cell(sizeof(ProbeExchange::answer), '\0');
    grid.Address(column, row);
    grid.SendData(GridMessage::GetCell, cell.data());
    if (grid.Send(GridMessage::GetCellStyle, column) != static_cast<int>(GridCellStyle::Check)) return cell.c_str();
    return GridUnpackCheck(cell) ? "x" : "";
}

// Wine answers GetGuiResources with 0, but finds a live object by the index of its handle alone.
int CountGdiObjects() {
    constexpr ULONG_PTR kLastIndex = 0xFFFF;
    if (const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return static_cast<int>(counted);
    int count = 0;
    for (ULONG_PTR index = 1; index <= kLastIndex; ++index) {
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index))) ++count;
    }
    return count;
}

BOOL CALLBACK CountWindow(HWND, LPARAM counted) {
    ++*reinterpret_cast<int*>(counted);
    return TRUE;
}

BOOL CALLBACK CountWindowAndChildren(HWND window, LPARAM counted) {
    CountWindow(window, counted);
    EnumChildWindows(window, CountWindow, counted);
    return TRUE;
}

int CountWindows() {
    int windows = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWindowAndChildren, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::string Answer(const ProbeExchange& asked) {
    switch (asked.request) {
        case ProbeRequest::IsBusy:
            return HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_PAINT)) != 0 ? "busy" : "";
        case ProbeRequest::ListMenuBar: return ListMenu(asked.window, GetMenu(asked.window), "");
        case ProbeRequest::ListOpenMenu:
            return ListMenu(nullptr, reinterpret_cast<HMENU>(SendMessageA(asked.window, MN_GETHMENU, 0, 0)), "");
        case ProbeRequest::ListChoices: return ListChoices(asked.window);
        case ProbeRequest::ReadGridCell: return ReadGridCell(GridControl(asked.window), asked.column, asked.row);
        case ProbeRequest::Focus: SetFocus(asked.window); break;
        case ProbeRequest::KeyState: return GetKeyState(asked.column) < 0 ? "down" : "";
        case ProbeRequest::CountHandles:
            return std::to_string(CountGdiObjects()) + " " + std::to_string(CountWindows());
    }
    return "";
}

void Serve() {
    using OwnedHandle = Owned<HANDLE, CloseHandle>;
    const OwnedHandle memory(OpenFileMappingA(FILE_MAP_WRITE, FALSE, kProbeMemoryName));
    const OwnedHandle answered(OpenEventA(EVENT_MODIFY_STATE, FALSE, kProbeAnsweredName));
    const Owned<void*, UnmapViewOfFile> view(MapViewOfFile(memory.Get(), FILE_MAP_WRITE, 0, 0, 0));
    if (!view) return;
    auto& exchange = *static_cast<ProbeExchange*>(view.Get());
    GridPackText(exchange.answer, Answer(exchange));
    SetEvent(answered.Get());
}

}  // namespace
}  // namespace qv

extern "C" __declspec(dllexport) LRESULT CALLBACK ProbeHook(int code, WPARAM removal, LPARAM parameter) {
    static const UINT probeMessage = RegisterWindowMessageA(qv::kProbeMessageName);
    auto& message = *reinterpret_cast<MSG*>(parameter);
    if (code == HC_ACTION && (removal & PM_REMOVE) && message.message == probeMessage) {
        message.message = WM_NULL;
        qv::Serve();
    }
    return CallNextHookEx(nullptr, code, removal, parameter);
}
