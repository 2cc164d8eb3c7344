/*
 * Starts the development tool on an application, or raises its window when it is open and runs
 * none. AgnStartTool looks for the windows by class, then takes the command line from
 * AgnToolCommandLine, which quotes both arguments and fills them into a format. A failed start is
 * reported in a box and returned as false.
 */
#include "windows/appgen/tool.h"

#include <algorithm>

#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "engine/core/system_texts.h"
#include "windows/appgen/generator_texts.h"
#include "windows/shell/launch.h"

namespace qv {
namespace {

// Replaces each "%s" or "%d" of the format in turn.
std::string Fill(std::string_view format, std::initializer_list<std::string_view> values) {
    std::string filled;
    auto value = values.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        // Values are not searched for placeholders themselves: "%s %s" with "a%s" and "b" gives
        // "a%s b". Once the values run out, further placeholders are copied as they stand.
        if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == 'd') &&
            value != values.end()) {
            filled += *value++;
            ++i;
        } else {
            filled += format[i];
        }
    }
    return filled;
}

HWND FindToolWindow(std::string_view windowClass) {
    // The copy supplies the terminating null that a string_view may lack; the null title matches
    // any window title.
    return FindWindowA(std::string(windowClass).c_str(), nullptr);
}

}  // namespace

// The rules by which programs split their command line: a quote inside is written \", and the backslashes before a
// quote, the closing one included, are doubled.
std::string AgnQuoteArgument(std::string_view argument) {
    // Backslashes alone need no quotes, so C:\lib\app passes unchanged. An empty argument goes on
    // and becomes a pair of quotes.
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string_view::npos) return std::string(argument);
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char character : argument) {
        if (character == '\\') {
            ++backslashes;
            continue;
        }
        // One backslash before a quote becomes 2 * 1 + 1 = 3; before any other character the count
        // stays the same.
        quoted.append(character == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += character;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

std::string AgnToolCommandLine(std::string_view library, std::string_view application) {
    return Fill(text::kAgnToolCommandFormat,
                {text::kAgnToolProgram, AgnQuoteArgument(library), AgnQuoteArgument(application)});
}

bool AgnStartTool(std::string_view library, std::string_view application) {
    const HWND open = FindToolWindow(text::kAgnToolWindowClass);
    const bool runsApplication = std::ranges::any_of(text::kAgnToolRunClasses, FindToolWindow);
    if (open && !runsApplication) {
        WndRaiseWindow(open);
        return true;
    }
    const std::string line = AgnToolCommandLine(library, application);
    const UINT started = WinExec(line.c_str(), SW_SHOWMAXIMIZED);
    // WinExec reports success with a value above 31; a smaller one is an error code, which the
    // message shows.
    if (started >= 32) return true;
    MsgErrorText(Fill(text::kAgnToolStartFailed, {text::kAgnToolProgram, StrFromLong(started)}),
                 ResLoadExpandedString(text::kCaptionError));
    return false;
}

}  // namespace qv
