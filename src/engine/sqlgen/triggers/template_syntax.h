// The two kinds of line that mean something in a trigger template. The views point into the line.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace qv {

// where .JOIN('%PK% = %FK%', 'and ', '', ';')
struct TrgCallLine {
    std::string_view prefix;
    std::string_view name;
    std::array<std::string_view, 4> arguments{};
};

// .DEFINE "NAME" "value", or the name of a template item.
struct TrgCommandLine {
    std::size_t indent = 0;
    std::string_view name;
    std::array<std::string_view, 3> arguments{};
};

// A line may fit both forms; it is then a call.
std::optional<TrgCallLine> TrgParseCallLine(std::string_view line);
std::optional<TrgCommandLine> TrgParseCommandLine(std::string_view line);

}  // namespace qv
