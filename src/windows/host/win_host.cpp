/*
 * Supplies message boxes, locale rules and the clock from Windows, and installs them together with
 * the file and settings hosts for the rest of the program. Each host here is a static object made
 * at first use, so the addresses that WinInstallHost passes on stay valid while the program runs.
 * Showing a box picks an owner window, hooks F1 for as long as the box is up if its text has a
 * topic, and returns the pressed button. The help functions come from WinSetBoxHelp.
 */
#include "windows/host/win_host.h"

#include <windows.h>

#include <ctime>

#include "engine/core/owned.h"
#include "engine/core/plain_sort_keys.h"

namespace qv {
namespace {

// Either function may be unset: without show no hook is set, and without topicOf no box has a
// topic.
WinBoxHelp boxHelp;

// While a box whose text has a topic is up, F1 in it shows that topic. The box's own loop offers its keys to the
// thread's message filters first.
class BoxHelpKey {
public:
    explicit BoxHelpKey(int context) {
        if (context == 0 || !boxHelp.show) return;
        // A box with a topic can come up over another one; the outer topic is put back when the
        // inner box closes.
        previous_ = context_;
        context_ = context;
        // Limited to this thread, so the same thread has to show the box.
        hook_.Reset(SetWindowsHookExA(WH_MSGFILTER, Filter, nullptr, GetCurrentThreadId()));
    }
    ~BoxHelpKey() {
        if (hook_) context_ = previous_;
    }
    BoxHelpKey(const BoxHelpKey&) = delete;
    BoxHelpKey& operator=(const BoxHelpKey&) = delete;

private:
    static LRESULT CALLBACK Filter(int code, WPARAM wParam, LPARAM lParam) {
        const MSG& message = *reinterpret_cast<const MSG*>(lParam);
        if (code == MSGF_DIALOGBOX && message.message == WM_KEYDOWN && message.wParam == VK_F1 && context_) {
            // The key is sent to the control with the focus, such as a button, so the box is found
            // as its root window. Returning 1 keeps the box's loop from handling the key as well.
            boxHelp.show(GetAncestor(message.hwnd, GA_ROOT), context_);
            return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline int context_ = 0;
    int previous_ = 0;
    Owned<HHOOK, UnhookWindowsHookEx> hook_;
};

class Messages final : public MessageHost {
public:
    MsgAnswer Show(const MsgBox& box) override {
        const HWND owner = Owner();
        const UINT icon = Icon(box.kind);
        const UINT modality = box.kind == MsgKind::Fatal ? MB_SYSTEMMODAL : owner ? MB_APPLMODAL : MB_TASKMODAL;
        // The buttons go in unchanged, so the enumerators must equal the system's MB_ flags, as
        // those of MsgAnswer must equal its ID values.
        const UINT style = icon | modality | static_cast<UINT>(box.buttons) | static_cast<UINT>(box.defaultButton);
        if (box.beep) MessageBeep(icon);
        // A named object, as the hook has to last until MessageBoxA returns.
        const BoxHelpKey help(box.id && boxHelp.topicOf ? boxHelp.topicOf(box.id) : 0);
        const int pressed = MessageBoxA(owner, box.text.c_str(), box.caption.c_str(), style);
        // Repaints what the box covered at once, before the caller goes on working.
        if (owner) UpdateWindow(owner);
        // The system returns 0 when it could not show the box.
        return pressed ? static_cast<MsgAnswer>(pressed) : MsgAnswer::Cancel;
    }

private:
    static UINT Icon(MsgKind kind) {
        switch (kind) {
            case MsgKind::Question: return MB_ICONQUESTION;
            case MsgKind::Information: return MB_ICONINFORMATION;
            case MsgKind::Error: return MB_ICONEXCLAMATION;
            default: return MB_ICONHAND;
        }
    }

    static BOOL CALLBACK TakeFirstUsable(HWND window, LPARAM result) {
        if (!IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
    }

    // A box disables only its owner. Over a modeless window it therefore takes that window's owner, or the user could
    // go on working in the frame while the code that asked is waiting.
    static HWND Owner() {
        HWND owner = GetActiveWindow();
        // No window of this thread is active, for instance while another program is in front.
        if (!owner) EnumThreadWindows(GetCurrentThreadId(), TakeFirstUsable, reinterpret_cast<LPARAM>(&owner));
        while (owner && IsWindowEnabled(GetWindow(owner, GW_OWNER))) owner = GetWindow(owner, GW_OWNER);
        return owner;
    }
};

class Locale final : public LocaleHost {
public:
    CodePage GetCodePage() override {
        CodePage page;
        page.number = static_cast<int32_t>(GetACP());
        std::iota(page.upper.begin(), page.upper.end(), uint8_t{0});
        page.lower = page.upper;
        // One at a time, so that no byte is taken for the first of a pair.
        for (std::size_t code = 1; code < page.upper.size(); ++code) {
            // Copied before upper[code] is changed in place below, so that both conversions start
            // from the plain byte.
            const char character = page.upper[code];
            CharToOemBuffA(&character, &page.toOem[code], 1);
            OemToCharBuffA(&character, &page.toAnsi[code], 1);
            CharUpperBuffA(&page.upper[code], 1);
            CharLowerBuffA(&page.lower[code], 1);
        }
        // The system draws control characters as symbols; tabs and line breaks must come back as they went.
        for (char control = 1; control < ' '; ++control) {
            // Needs the whole of toOem. If byte 20 and the paragraph sign both become 20, the
            // count is 2 and toAnsi[20] stays the sign; with a count of 1 it goes back to 20.
            const bool standsForSymbol = std::ranges::count(page.toOem, control) > 1;
            if (!standsForSymbol || kBlanks.find(control) != std::string_view::npos) page.toAnsi[control] = control;
        }
        return page;
    }

    int Collate(std::string_view a, std::string_view b, bool ignoreCase) override {
        if (a.empty() || b.empty()) return a.compare(b);
        const int order = CompareStringA(LOCALE_USER_DEFAULT, LOCALE_USE_CP_ACP | (ignoreCase ? NORM_IGNORECASE : 0),
                                         a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()));
        // The system answers 1, 2 or 3, which becomes -1, 0 or 1; its 0 is a failure, and the
        // bytes are compared instead.
        return order ? order - CSTR_EQUAL : a.compare(b);
    }

    std::string SortKey(std::string_view text) override { return plainKeys_.Key(text); }
    bool AppendOrderKey(std::string_view text, std::string& keys) override {
        return plainKeys_.AppendOrderKey(text, keys);
    }

private:
    static std::string SystemSortKey(std::string_view text) {
        if (text.empty()) return {};
        const auto map = [text](std::span<char> key) {
            return static_cast<std::size_t>(
                LCMapStringA(LOCALE_USER_DEFAULT, LOCALE_USE_CP_ACP | LCMAP_SORTKEY | NORM_IGNORECASE, text.data(),
                             static_cast<int>(text.size()), key.data(), static_cast<int>(key.size())));
        };
        std::array<char, 512> usualKey;
        // A key that does not fit makes the call return 0. The call with an empty buffer then asks
        // for the length, and a second one fills the key.
        if (const std::size_t size = map(usualKey)) return {usualKey.data(), size};
        std::string longKey(map({}), '\0');
        map(longKey);
        return longKey;
    }

    PlainSortKeys plainKeys_{SystemSortKey};
};

class System final : public SystemHost {
public:
    // Every change to a model asks for the time, and the C library's own call looks up the time zone each time.
    DatTime Now() override {
        constexpr int64_t kTicksInSecond = 10'000'000;
        constexpr int64_t kSecondsFrom1601To1970 = 11'644'473'600;
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        // Ticks of 100 ns, with the part of a second dropped: 116444736000000000 ticks make
        // 11644473600 seconds, and so 0, the start of 1970.
        return (int64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime) / kTicksInSecond - kSecondsFrom1601To1970;
    }

    std::optional<DatLocalTime> ToLocalTime(DatTime time) override {
        const __time64_t value = time;
        const std::tm* local = _localtime64(&value);
        if (!local) return std::nullopt;
        // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
        return DatLocalTime{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday,
                            local->tm_hour,        local->tm_min,     local->tm_sec};
    }

    // The major version is in the lowest byte and the minor in the next, so 6.1 has 0x0106 in its
    // low word.
    uint32_t WindowsVersion() override { return GetVersion(); }
};

}  // namespace

MessageHost& WinMessageHost() {
    static Messages host;
    return host;
}

LocaleHost& WinLocaleHost() {
    static Locale host;
    return host;
}

SystemHost& WinSystemHost() {
    static System host;
    return host;
}

// Filter calls show without testing it again, so it must stay set while a box with a topic is up.
void WinSetBoxHelp(WinBoxHelp help) {
    boxHelp = help;
}

void WinInstallHost() {
    // The log is taken from the host installed so far, so it survives the change.
    SysInstallHost({.messages = &WinMessageHost(),
                    .log = SysHost().log,
                    .settings = &WinSettingsHost(),
                    .files = &WinFileHost(),
                    .locale = &WinLocaleHost(),
                    .system = &WinSystemHost()});
}

}  // namespace qv
