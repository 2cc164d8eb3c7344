#include "engine/core/variables.h"

#include <algorithm>
#include <array>

#include "engine/core/host.h"
#include "engine/core/strings.h"

namespace qv {
namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr std::size_t kMaxVarNameLength = 20;
constexpr std::size_t kMaxReferenceLength = 20;
constexpr std::size_t kMaxWidth = 30;

// The variables found lately, by the bytes of the name as it was asked for, so that a name found again is neither
// hashed nor compared without regard to case. The map keeps each value where it was made while others are added, so
// an entry holds until the variables are cleared. A name without a variable is never kept: setting it adds no entry
// that could go stale.
class FoundVariables {
public:
    static std::size_t SlotOf(std::string_view name) {
        std::size_t hash = name.size();
        for (const char character : name) hash = hash * 31 + static_cast<unsigned char>(character);
        return (hash ^ (hash >> 6)) % kSlots;
    }

    VarValue* Find(std::size_t slot, std::string_view name) const {
        const Entry& entry = entries_[slot];
        return std::string_view(entry.name.data(), entry.size) == name ? entry.value : nullptr;
    }

    void Keep(std::size_t slot, std::string_view name, VarValue& value) {
        Entry& entry = entries_[slot];
        std::ranges::copy(name, entry.name.begin());
        entry.size = name.size();
        entry.value = &value;
    }

    void Clear() { entries_.fill(Entry()); }

private:
    static constexpr std::size_t kSlots = 128;
    struct Entry {
        VarValue* value = nullptr;
        std::size_t size = 0;
        std::array<char, kMaxVarNameLength> name{};
    };
    std::array<Entry, kSlots> entries_;
};

struct VariableStore {
    std::unordered_map<std::string, VarValue, StrTextHash, StrTextEqual> variables;
    FoundVariables found;

    // The name is already cut to kMaxVarNameLength.
    VarValue* Find(std::string_view name) {
        const std::size_t slot = FoundVariables::SlotOf(name);
        if (VarValue* value = found.Find(slot, name)) return value;
        const auto at = variables.find(name);
        if (at == variables.end()) return nullptr;
        found.Keep(slot, name, at->second);
        return &at->second;
    }

    VarValue& Add(std::string_view name, VarValue value) {
        VarValue& added = variables.try_emplace(std::string(name), std::move(value)).first->second;
        found.Keep(FoundVariables::SlotOf(name), name, added);
        return added;
    }

    void Clear() {
        found.Clear();
        variables.clear();
    }
};

VariableStore& Variables() {
    static VariableStore store;
    return store;
}

bool lastExpansionKept = true;

enum class LetterCase { AsItIs, Upper, Lower };
enum class Quoting { Plain, Sql };

struct Reference {
    std::string_view name;
    bool optional = false;
    bool fill = false;
    bool trim = false;
    char quote = 0;
    std::size_t width = 0;
    LetterCase letterCase = LetterCase::AsItIs;
};

void ReadModifiers(std::string_view modifiers, Reference& reference) {
    bool inNumber = false;
    const CharMap& upper = SysCodePage().upper;
    for (const char character : modifiers) {
        const char modifier = upper[static_cast<unsigned char>(character)];
        const bool isDigit = modifier >= '0' && modifier <= '9';
        if (isDigit) reference.width = std::min((inNumber ? reference.width * 10 : 0) + (modifier - '0'), kMaxWidth);
        inNumber = isDigit;
        switch (modifier) {
            case '"':
            case '\'': reference.quote = modifier; break;
            case '?': reference.optional = true; break;
            case 'J': reference.fill = true; break;
            case 'T': reference.trim = true; break;
            case 'U': reference.letterCase = LetterCase::Upper; break;
            case 'L': reference.letterCase = LetterCase::Lower; break;
            default: break;
        }
    }
}

Reference ParseReference(std::string_view text) {
    Reference reference;
    reference.optional = text.starts_with('?');
    if (reference.optional) text.remove_prefix(1);
    if (text.starts_with('.')) {
        const std::size_t colon = text.find(':');
        ReadModifiers(text.substr(0, colon), reference);
        text = colon == npos ? std::string_view() : text.substr(colon + 1);
    }
    reference.name = text;
    return reference;
}

std::string Formatted(std::string_view value, const Reference& reference, Quoting quoting) {
    if (reference.width || reference.quote || reference.fill || reference.trim) value = StrTrim(value);
    if (reference.width) value = value.substr(0, reference.width);

    std::string text(value);
    if (reference.letterCase == LetterCase::Upper) text = StrToUpper(text);
    if (reference.letterCase == LetterCase::Lower) text = StrToLower(text);
    if (const char quote = reference.quote)
        text = quoting == Quoting::Sql ? StrQuote(text, quote) : quote + text + quote;
    if (reference.fill && value.size() < reference.width) text.append(reference.width - value.size(), ' ');
    return text;
}

void AppendFormatted(std::string& result, std::string_view value, const Reference& reference, Quoting quoting) {
    const bool asItIs = !reference.width && !reference.quote && !reference.fill && !reference.trim &&
                        reference.letterCase == LetterCase::AsItIs;
    if (asItIs) {
        result += value;
    } else {
        result += Formatted(value, reference, quoting);
    }
}

// A text is read where it is kept, so that most references copy nothing on their way into the result; any other
// value is formatted into `formatted`.
std::string_view ValueText(const VarValue& value, std::string& formatted) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<int64_t>(&value)) return formatted = StrFromLong(*number);
    if (const auto* number = std::get_if<double>(&value)) return formatted = StrFromFloat(*number);
    const char character = std::get<char>(value);
    return formatted = std::string(character ? 1 : 0, character);
}

// False when the reference is optional and has no value.
bool AppendReference(std::string& result, std::string_view text, Quoting quoting) {
    const Reference reference = ParseReference(text);
    const VarValue* value = VarFind(reference.name);
    std::string formatted;
    const std::string_view valueText = value ? ValueText(*value, formatted) : std::string_view();
    if (reference.optional && valueText.empty()) return false;
    if (value) AppendFormatted(result, valueText, reference, quoting);
    return true;
}

// Appends to the result; an optional reference without a value takes back what this expansion appended.
void Expand(std::string& result, std::string_view pattern, Quoting quoting) {
    lastExpansionKept = true;
    const std::size_t start = result.size();
    for (std::size_t open = pattern.find('%'); open != npos; open = pattern.find('%')) {
        result += pattern.substr(0, open);
        pattern.remove_prefix(open + 1);
        const std::size_t close = pattern.substr(0, kMaxReferenceLength + 1).find('%');
        const std::string_view text = pattern.substr(0, close);
        // A percent sign that opens no reference is ordinary text, and the next one may open one.
        if (close == npos || text.find(' ') != npos) {
            result += '%';
            continue;
        }
        pattern.remove_prefix(close + 1);
        if (text.empty()) {
            result += '%';
        } else if (!AppendReference(result, text, quoting)) {
            lastExpansionKept = false;
            result.resize(start);
            return;
        }
    }
    result += pattern;
}

}  // namespace

// A variable that is set again is assigned where it is kept: its name is not made into a key again, and a text keeps
// its room.
VarValue& VarSetWhole(std::string_view name, VarValue value) {
    name = name.substr(0, kMaxVarNameLength);
    if (VarValue* kept = Variables().Find(name)) return *kept = std::move(value);
    return Variables().Add(name, std::move(value));
}

void VarSet(std::string_view name, std::string_view text) {
    name = name.substr(0, kMaxVarNameLength);
    text = text.substr(0, kMaxVarTextLength);
    VarValue* kept = Variables().Find(name);
    if (!kept) {
        Variables().Add(name, std::string(text));
    } else if (auto* keptText = std::get_if<std::string>(kept)) {
        keptText->assign(text);
    } else {
        *kept = std::string(text);
    }
}

const VarValue* VarFind(std::string_view name) {
    return Variables().Find(name.substr(0, kMaxVarNameLength));
}

std::optional<std::string> VarFormatValue(std::string_view name) {
    const VarValue* value = VarFind(name);
    if (!value) return std::nullopt;
    std::string formatted;
    return std::string(ValueText(*value, formatted));
}

void VarClearAll() {
    Variables().Clear();
}

std::string VarExpandText(std::string_view pattern) {
    std::string result;
    Expand(result, pattern, Quoting::Plain);
    return result;
}

std::string VarExpandSql(std::string_view pattern) {
    std::string result;
    Expand(result, pattern, Quoting::Sql);
    return result;
}

void VarExpandSqlInto(std::string& result, std::string_view pattern) {
    result.clear();
    Expand(result, pattern, Quoting::Sql);
}

bool VarLastExpandKept() {
    return lastExpansionKept;
}

}  // namespace qv
