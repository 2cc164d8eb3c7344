// What the layout test finds in a dialog as it stands, and a way to see it at another DPI: the test program runs
// itself again with the screen set so.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Controls outside the dialog, clipped texts, overlapping controls of one page and repeated access keys. Hidden
// controls are left out.
std::vector<std::string> DlgLayoutFaults(HWND dialog);

// Runs the tests that the filter names in a copy of this program whose screen has that many dots per inch, and gives
// its exit code. The screen is as it was afterwards.
std::optional<DWORD> RunTestsAtDpi(int dpi, std::string_view filter);
// In such a copy, the dots per inch that it was started for.
std::optional<int> DpiOfThisRun();

}  // namespace qv
