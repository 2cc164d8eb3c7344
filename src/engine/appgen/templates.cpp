/*
 * Finds marked references in template text with a state machine that passes plain pieces and
 * references to two callbacks. Scanning uses it to collect the names that the user must fill, and
 * expansion uses it to rebuild the text with values. A name is known when the generator sets it,
 * when it is a template's name without its markers, or when the owner already lists it. The scan
 * reads and extends that same list, so the order in which templates and names are added affects
 * what it finds.
 */
#include "engine/appgen/templates.h"

#include <algorithm>

#include "engine/appgen/texts.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"

namespace qv {
namespace {

// The cut comes before the markers are stripped, so a marked name yields at most 24 - 4 = 20
// characters. Setting a variable and testing for a known one must cut alike, or the two would
// disagree on a long name.
constexpr std::size_t kMarkedNameLength = 24;

// Names listed here are never collected as template variables. One that generation sets but that
// is missing here would be offered to the user to fill.
constexpr const Text* kGeneratorVariables[] = {
    &text::kAgnTableLabel,      &text::kAgnTableCode,        &text::kAgnTableName,       &text::kAgnViewLabel,
    &text::kAgnViewCode,        &text::kAgnViewName,         &text::kAgnReferenceCode,   &text::kAgnReferenceName,
    &text::kAgnModelCode,       &text::kAgnModelName,        &text::kAgnWindowLibrary,   &text::kAgnViewPanelLibrary,
    &text::kAgnViewPanel,       &text::kAgnMasterViewPanel,  &text::kAgnDetailViewPanel, &text::kAgnWindowTitle,
    &text::kAgnDatabaseProfile, &text::kAgnApplicationTitle, &text::kAgnFirstMenu,       &text::kAgnGetItems,
    &text::kAgnKeyNames,        &text::kAgnDetailKeyNames,   &text::kAgnKeyTypes,        &text::kAgnApplicationName,
    &text::kAgnProfileFile,     &text::kAgnMainWindow,
};

// Complete and OverLong both have their closing marker and differ in the length of the name;
// Unfinished means that the text ended first.
enum class ReferenceEnd { Complete, OverLong, Unfinished };

// A reference as written: the opening marker, the name and the closing marker, or what the text holds of it.
struct Reference {
    // Both views point into the text being read and are valid only as long as it is. For an
    // unfinished reference the name is empty and only written is filled.
    std::string_view name;
    std::string_view written;
    ReferenceEnd end = ReferenceEnd::Complete;
};

// Reads the text once, character by character, handing on the text between references and each reference, in
// order. A doubled first marker character stands for itself, so the opening marker is where the two marker
// characters meet; the name runs to the first place they meet reversed, any lone closing character included.
// The scanner and the expander both read this way, so the scanner lists exactly what the expander fills.
template <typename OnText, typename OnReference>
void ReadReferences(std::string_view text, std::string_view marker, OnText&& onText, OnReference&& onReference) {
    enum class State { Text, MaybeReference, Name, MaybeEnd, OverLong, OverLongEnd };
    // Relies on a marker of two characters, which both callers check before they read.
    const char first = marker[0];
    const char second = marker[1];
    State state = State::Text;
    std::size_t pending = 0;  // Where the text not yet handed on begins.
    std::size_t begin = 0;    // Where the reference being read begins.
    std::size_t nameLength = 0;
    // A closing character is not counted yet, since it may begin the closing marker. With the
    // limit at 21, the 22nd counted character makes the name too long.
    const auto nameCharacter = [&](char character) {
        if (character == second) return State::MaybeEnd;
        return ++nameLength > kAgnMaxReferenceName ? State::OverLong : State::Name;
    };
    // For "_%ab%_" written has 6 characters and the name is the 6 - 4 = 2 between the markers. The
    // closing "_" is used up here and cannot open another reference: in "_%a%_%b%_" the part
    // "%b%_" is plain text.
    const auto finish = [&](std::size_t end, ReferenceEnd how) {
        const std::string_view written = text.substr(begin, end - begin);
        onReference(Reference{written.substr(marker.size(), written.size() - 2 * marker.size()), written, how});
        pending = end;
        return State::Text;
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char character = text[at];
        switch (state) {
            case State::Text:
                if (character == first) state = State::MaybeReference;
                break;
            case State::MaybeReference:
                if (character == second) {
                    // A run of first characters stays in this state, so only the last one belongs
                    // to the marker. In "__%x%_" the second character is met at 2, begin becomes
                    // 1, and the "_" at 0 is handed on as text.
                    begin = at - 1;
                    onText(text.substr(pending, begin - pending));
                    pending = begin;
                    nameLength = 0;
                    state = State::Name;
                } else if (character != first) {
                    state = State::Text;
                }
                break;
            case State::Name: state = nameCharacter(character); break;
            // When the marker does not close, two characters are counted: the closing one held
            // back and the present one, which may itself begin the end. So "_%a%b%_" gives the
            // name "a%b", and "_%a%%_" gives "a%".
            case State::MaybeEnd:
                if (character == first) {
                    state = finish(at + 1, ReferenceEnd::Complete);
                } else {
                    // The closing character stays in the name.
                    state = ++nameLength > kAgnMaxReferenceName ? State::OverLong : nameCharacter(character);
                }
                break;
            // Reading goes on to the closing marker so that the long name is reported as one
            // piece, and what follows is read as text again.
            case State::OverLong:
                if (character == second) state = State::OverLongEnd;
                break;
            case State::OverLongEnd:
                if (character == first) {
                    state = finish(at + 1, ReferenceEnd::OverLong);
                } else if (character != second) {
                    state = State::OverLong;
                }
                break;
        }
    }
    // A lone first character at the end was only a possible opening and is plain text. For "a_%b"
    // the "a" has already been handed on, so the piece below is empty and "_%b" follows as
    // unfinished.
    if (state == State::Text || state == State::MaybeReference) {
        onText(text.substr(pending));
    } else {
        onText(text.substr(pending, begin - pending));
        onReference(Reference{{}, text.substr(begin), ReferenceEnd::Unfinished});
    }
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
    // The end is removed without being compared with a marker, and min keeps a short text from
    // underflowing: "_%Menu%_" gives "Menu", while "_%a" gives an empty view.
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
    ReadReferences(
        owner.text, marker, [](std::string_view) {},
        [&](const Reference& reference) {
            if (reference.end == ReferenceEnd::Complete && !reference.name.empty() &&
                !AgnIsKnownVariable(owner, templates, reference.name)) {
                // From here on the name is known, so a later use in any case is not listed again:
                // "_%Code%_ _%CODE%_" adds only "Code".
                owner.variables.emplace_back(reference.name);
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
    // Values go straight into the result, which is not read again, so a reference inside a value
    // is not expanded by this call.
    ReadReferences(
        text, marker, [&](std::string_view piece) { result += piece; },
        [&](const Reference& reference) {
            if (reference.end == ReferenceEnd::OverLong) {
                result += StrCat("##", reference.name, "##");
            } else if (auto filled = reference.end == ReferenceEnd::Complete ? value(reference.name) : std::nullopt) {
                result += *filled;
            } else {
                // Reached by an unfinished reference, for which no value is asked, and by a
                // complete one whose source gives none; both stay visible in the output.
                result += reference.written;
            }
        });
    return result;
}

}  // namespace qv
