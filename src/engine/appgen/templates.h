// Templates of the application generator: entries of the template library whose source text holds references,
// "_%name%_", that generation fills from text variables. One reading of the references serves both the scanner, which
// lists the names a template uses that the generator does not set (the user fills those per object), and the
// expander, which puts values in their place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The kinds of library entry a template is made from; the values are the library's own.
enum class AgnTemplateKind : int32_t { Application = 1, Menu = 8, Window = 128 };

inline constexpr std::size_t kAgnMaxTemplateName = 40;
inline constexpr std::size_t kAgnMaxReferenceName = 21;
// Template variables are written "_%" name "%_"; a window's second expansion uses "\"%" name "%\"".
inline constexpr std::string_view kAgnVariableMarker = "_%";

// A template always comes from the template library, the first of the generator's libraries.
struct AgnTemplate {
    std::string name;
    AgnTemplateKind kind = AgnTemplateKind::Window;
    std::string text;                    // The entry's source, read from the library while it is needed.
    std::vector<std::string> variables;  // The names the text uses that the generator does not set, in order of use.
};

// The name is cut to what the library holds.
AgnTemplate AgnInitTemplate(AgnTemplateKind kind, std::string_view name);
// The first template of that kind whose name is `name`, ignoring case.
AgnTemplate* AgnFindTemplate(std::span<AgnTemplate> templates, std::string_view name, AgnTemplateKind kind);

// Without the marker at the start and as many characters at the end, when the text starts with the marker.
std::string_view AgnStripMarkers(std::string_view text, std::string_view marker = kAgnVariableMarker);
// Sets the text variable that the marked name names (its first 24 characters, markers removed).
void AgnSetMarkedNameVariable(std::string_view markedName, std::string_view value,
                              std::string_view marker = kAgnVariableMarker);

// True for the generator's own variables, the names of `templates` without their markers, and the names `owner`
// already lists.
bool AgnIsKnownVariable(const AgnTemplate& owner, std::span<const AgnTemplate> templates, std::string_view name);
// Adds to `owner.variables` each name of a complete reference in its text that is not known. A name longer than
// kAgnMaxReferenceName makes no reference.
void AgnScanTemplate(AgnTemplate& owner, std::span<const AgnTemplate> templates,
                     std::string_view marker = kAgnVariableMarker);

// The value of a reference's name, or none to leave the reference as written.
using AgnValueSource = std::function<std::optional<std::string>(std::string_view name)>;
// The formatted value of the text variable of that name.
std::optional<std::string> AgnVariableValue(std::string_view name);
// Each complete reference is replaced by its value. A doubled first marker character before a reference stands for
// itself ("__%x%_" gives "_" and the value); a name that is too long is written between "##" and "##"; a reference
// the text ends in is kept as written. None when the marker is not two characters.
std::optional<std::string> AgnExpandTemplate(std::string_view text, std::string_view marker,
                                             const AgnValueSource& value = AgnVariableValue);

}  // namespace qv
