#include "engine/appgen/templates.h"

#include <algorithm>

#include "engine/appgen/texts.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"

namespace qv {
namespace {

constexpr std::size_t kMarkedNameLength = 24;

constexpr const Text* kGeneratorVariables[] = {
    &text::kAgnTableLabel,      &text::kAgnTableCode,        &text::kAgnTableName,       &text::kAgnViewLabel,
    &text::kAgnViewCode,        &text::kAgnViewName,         &text::kAgnReferenceCode,   &text::kAgnReferenceName,
    &text::kAgnModelCode,       &text::kAgnModelName,        &text::kAgnWindowLibrary,   &text::kAgnViewPanelLibrary,
    &text::kAgnViewPanel,       &text::kAgnMasterViewPanel,  &text::kAgnDetailViewPanel, &text::kAgnWindowTitle,
    &text::kAgnDatabaseProfile, &text::kAgnApplicationTitle, &text::kAgnFirstMenu,       &text::kAgnGetItems,
    &text::kAgnKeyNames,        &text::kAgnDetailKeyNames,   &text::kAgnKeyTypes,        &text::kAgnApplicationName,
    &text::kAgnProfileFile,     &text::kAgnMainWindow,
};

// A reference as written: the opening marker, the name and the closing marker.
struct Reference {
    std::size_t begin = 0;
    std::size_t end = 0;  // Past the closing marker; npos when the text ends first.
    std::string_view name;
};

// The first reference at or after `from`. The opening marker is the first place the two marker characters meet, so
// that a doubled first character stands for itself; the name runs to the first place they meet reversed.
std::optional<Reference> NextReference(std::string_view text, std::string_view marker, std::size_t from) {
    const std::size_t begin = text.find(marker, from);
    if (begin == std::string_view::npos) return std::nullopt;
    const char closing[] = {marker[1], marker[0]};
    const std::size_t nameBegin = begin + marker.size();
    const std::size_t close = text.find(std::string_view(closing, 2), nameBegin);
    if (close == std::string_view::npos) return Reference{begin, std::string_view::npos, text.substr(nameBegin)};
    return Reference{begin, close + marker.size(), text.substr(nameBegin, close - nameBegin)};
}

// Calls `visit` with the text between references and each reference, in order.
template <typename Visit>
void ReadReferences(std::string_view text, std::string_view marker, Visit&& visit) {
    std::size_t at = 0;
    while (const auto reference = NextReference(text, marker, at)) {
        visit(text.substr(at, reference->begin - at), &*reference);
        if (reference->end == std::string_view::npos) return;
        at = reference->end;
    }
    visit(text.substr(at), nullptr);
}

bool NamesReference(const Reference& reference) {
    return reference.end != std::string_view::npos && !reference.name.empty() &&
           reference.name.size() <= kAgnMaxReferenceName;
}

}  // namespace

AgnTemplate AgnInitTemplate(AgnTemplateKind kind, std::string_view name) {
    return {std::string(name.substr(0, kAgnMaxTemplateName)), kind, {}, {}};
}

AgnTemplate* AgnFindTemplate(std::span<AgnTemplate> templates, std::string_view name, AgnTemplateKind kind) {
    const auto found = std::ranges::find_if(templates, [&](const AgnTemplate& candidate) {
        return candidate.kind == kind && StrEqualNoCase(candidate.name, name);
    });
    return found == templates.end() ? nullptr : &*found;
}

std::string_view AgnStripMarkers(std::string_view text, std::string_view marker) {
    if (!text.starts_with(marker)) return text;
    text.remove_prefix(marker.size());
    text.remove_suffix(std::min(marker.size(), text.size()));
    return text;
}

void AgnSetMarkedNameVariable(std::string_view markedName, std::string_view value, std::string_view marker) {
    VarSetWhole(AgnStripMarkers(markedName.substr(0, kMarkedNameLength), marker), std::string(value));
}

bool AgnIsKnownVariable(const AgnTemplate& owner, std::span<const AgnTemplate> templates, std::string_view name) {
    const auto equal = [name](std::string_view known) { return StrEqualNoCase(known, name); };
    return std::ranges::any_of(kGeneratorVariables, [&](const Text* known) { return equal(known->wording); }) ||
           std::ranges::any_of(
               templates,
               [&](const AgnTemplate& other) {
                   return equal(AgnStripMarkers(std::string_view(other.name).substr(0, kMarkedNameLength)));
               }) ||
           std::ranges::any_of(owner.variables, equal);
}

void AgnScanTemplate(AgnTemplate& owner, std::span<const AgnTemplate> templates, std::string_view marker) {
    if (marker.size() != 2) return;
    ReadReferences(owner.text, marker, [&](std::string_view, const Reference* reference) {
        if (reference && NamesReference(*reference) && !AgnIsKnownVariable(owner, templates, reference->name)) {
            owner.variables.emplace_back(reference->name);
        }
    });
}

std::optional<std::string> AgnVariableValue(std::string_view name) {
    return VarFormatValue(name);
}

std::optional<std::string> AgnExpandTemplate(std::string_view text, std::string_view marker,
                                             const AgnValueSource& value) {
    if (marker.size() != 2) return std::nullopt;
    std::string result;
    result.reserve(text.size());
    ReadReferences(text, marker, [&](std::string_view before, const Reference* reference) {
        result += before;
        if (!reference) return;
        const std::string_view written = reference->end == std::string_view::npos
                                             ? text.substr(reference->begin)
                                             : text.substr(reference->begin, reference->end - reference->begin);
        if (reference->end == std::string_view::npos) {
            result += written;
        } else if (reference->name.size() > kAgnMaxReferenceName) {
            result += StrCat("##", reference->name, "##");
        } else if (auto filled = value(reference->name)) {
            result += *filled;
        } else {
            result += written;
        }
    });
    return result;
}

}  // namespace qv
