// What the journey driver and its probe say to each other. The probe is a message hook that the system loads into the
// program under test, since menus, grid cells and the focus can be reached only from inside a process.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

namespace qv {

inline constexpr char kProbeLibraryName[] = "journey_probe.dll";
inline constexpr char kProbeHookName[] = "ProbeHook";
inline constexpr char kProbeMessageName[] = "QvProbeMessage";
inline constexpr char kProbeMemoryName[] = "QvProbeMemory";
inline constexpr char kProbeAnsweredName[] = "QvProbeAnswered";

enum class ProbeRequest : uint32_t {
    IsBusy,        // Answers "busy" while input, posted messages or painting wait.
    ListMenuBar,   // A line "id state asks File|Open" for each command, as it is when its popup opens; `asks` is 1
                   // where the label ends in dots, which promise a dialog.
    ListOpenMenu,  // The same for the popup menu that is the window.
    ListChoices,   // Of a list box or a combo box, one to a line.
    ReadGridCell,
    Focus,
    CountHandles,  // "gdi windows": the GDI objects and the windows that the process holds.
    KeyState,      // "down" while the key whose code is the column is down, as the program sees it.
};

struct ProbeExchange {
    ProbeRequest request;
    HWND window;
    int32_t column;
    int32_t row;
    std::array<char, 65536> answer;
};

}  // namespace qv
