// The start of the development tool from the generator, on the application just generated.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace qv {

// One argument of a command line: as it stands unless it is empty or holds a blank or a quote, which the program
// started would otherwise read as several arguments or none.
std::string AgnQuoteArgument(std::string_view argument);
// The tool's command line, which opens the application of the library.
std::string AgnToolCommandLine(std::string_view library, std::string_view application);
// Brings the tool to the front when it is open and runs no application; otherwise starts it. False, after a box,
// when it could not be started.
[[nodiscard]] bool AgnStartTool(std::string_view library, std::string_view application);

}  // namespace qv
