// The message variables, and the expander that fills texts and templates with them: "%@FILENAME%", "%.30JU:CODE%".
// Names ignore case and count up to 20 characters. A variable keeps its value until it is set again.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace qv {

using VarValue = std::variant<int64_t, double, char, std::string>;

inline constexpr std::size_t kMaxVarTextLength = 160;

// Stores the value as it is. For values that go into SQL or a file, which must not be cut. Returns where the value is
// kept, which holds until VarClearAll.
VarValue& VarSetWhole(std::string_view name, VarValue value);

// A text is cut to kMaxVarTextLength.
void VarSet(std::string_view name, std::string_view text);
void VarSet(std::string_view name, std::floating_point auto number) {
    VarSetWhole(name, static_cast<double>(number));
}
template <std::integral Number>
void VarSet(std::string_view name, Number number) {
    if constexpr (std::same_as<Number, char>) {
        VarSetWhole(name, number);
    } else {
        VarSetWhole(name, static_cast<int64_t>(number));
    }
}

const VarValue* VarFind(std::string_view name);
std::optional<std::string> VarFormatValue(std::string_view name);
void VarClearAll();

// A reference is %name% or %.modifiers:name%; "%%" is a percent sign. The modifiers are a quote character, a width,
// J (fill to the width), T (trim), U and L (case). A "?" makes it optional: without a value, the whole result is empty.
std::string VarExpandText(std::string_view pattern);
// The same for SQL: a quote modifier doubles that quote inside the value.
std::string VarExpandSql(std::string_view pattern);
// The same into a text that keeps its room from one expansion to the next, as a writer that expands many lines does.
void VarExpandSqlInto(std::string& result, std::string_view pattern);
// Appends a reference's value, formatted by its modifiers, in place of the reference that begins at `at` in the
// pattern.
using VarValueWriter = std::function<void(std::string& result, std::string_view value, std::size_t at)>;
// The same, each value written by the writer, which knows what the pattern holds around it.
void VarExpandSqlInto(std::string& result, std::string_view pattern, const VarValueWriter& writer);
// The pattern with each reference, its percent signs and modifiers included, as that many `mask` characters: what
// the rest of the pattern holds can then be read without the quotes of a reference's modifiers.
std::string VarMaskReferences(std::string_view pattern, char mask);
// False when an optional reference emptied the last expansion.
bool VarLastExpandKept();

}  // namespace qv
