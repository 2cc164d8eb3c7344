#include "engine/core/variables.h"

#include <algorithm>
#include <array>
#include <cstring>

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
    // A name of up to 24 bytes read as three words that overlap where it is shorter: two names of the same length are
    // the same when their words are.
    struct Key {
        uint64_t first = 0;
        uint64_t middle = 0;
        uint64_t last = 0;
        std::size_t size = 0;

        bool operator==(const Key&) const = default;
    };

    static Key KeyOf(std::string_view name) {
        static_assert(kMaxVarNameLength <= 24);
        const char* bytes = name.data();
        const std::size_t size = name.size();
        Key key{.size = size};
        if (size >= 8) {
            key.first = Load<uint64_t>(bytes);
            key.middle = size > 16 ? Load<uint64_t>(bytes + 8) : 0;
            key.last = Load<uint64_t>(bytes + size - 8);
        } else if (size >= 4) {
            key.first = Load<uint32_t>(bytes);
            key.last = Load<uint32_t>(bytes + size - 4);
        } else if (size > 0) {
            key.first = static_cast<unsigned char>(bytes[0]);
            key.middle = static_cast<unsigned char>(bytes[size / 2]);
            key.last = static_cast<unsigned char>(bytes[size - 1]);
        }
        return key;
    }

    static std::size_t SlotOf(const Key& key) {
        constexpr uint64_t kOdd = 0x9E3779B97F4A7C15;
        const uint64_t mixed = ((key.first * kOdd) ^ key.middle ^ (key.last * 31) ^ key.size) * kOdd;
        return static_cast<std::size_t>(mixed >> 57) % kSlots;
    }

    VarValue* Find(std::size_t slot, const Key& key) const {
        const Entry& entry = entries_[slot];
        return entry.key == key ? entry.value : nullptr;
    }

    void Keep(std::size_t slot, const Key& key, VarValue& value) { entries_[slot] = {key, &value}; }

    void Clear() { entries_.fill(Entry()); }

private:
    template <typename Word>
    static uint64_t Load(const char* bytes) {
        Word word;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }

    static constexpr std::size_t kSlots = 128;
    struct Entry {
        Key key;
        VarValue* value = nullptr;
    };
    std::array<Entry, kSlots> entries_;
};

struct VariableStore {
    std::unordered_map<std::string, VarValue, StrTextHash, StrTextEqual> variables;
    FoundVariables found;

    // The name is already cut to kMaxVarNameLength.
    VarValue* Find(std::string_view name) {
        const FoundVariables::Key key = FoundVariables::KeyOf(name);
        const std::size_t slot = FoundVariables::SlotOf(key);
        if (VarValue* value = found.Find(slot, key)) return value;
        const auto at = variables.find(name);
        if (at == variables.end()) return nullptr;
        found.Keep(slot, key, at->second);
        return &at->second;
    }

    VarValue& Add(std::string_view name, VarValue value) {
        VarValue& added = variables.try_emplace(std::string(name), std::move(value)).first->second;
        const FoundVariables::Key key = FoundVariables::KeyOf(name);
        found.Keep(FoundVariables::SlotOf(key), key, added);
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

// Where a writer was given, and where its reference began.
struct Placement {
    const VarValueWriter* writer = nullptr;
    std::size_t at = 0;
};

void AppendFormatted(std::string& result, std::string_view value, const Reference& reference, Quoting quoting,
                     const Placement& placement) {
    const bool asItIs = !reference.width && !reference.quote && !reference.fill && !reference.trim &&
                        reference.letterCase == LetterCase::AsItIs;
    if (placement.writer) {
        if (asItIs) return (*placement.writer)(result, value, placement.at);
        (*placement.writer)(result, Formatted(value, reference, quoting), placement.at);
    } else if (asItIs) {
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
bool AppendReference(std::string& result, std::string_view text, Quoting quoting, const Placement& placement) {
    const Reference reference = ParseReference(text);
    const VarValue* value = VarFind(reference.name);
    std::string formatted;
    const std::string_view valueText = value ? ValueText(*value, formatted) : std::string_view();
    if (reference.optional && valueText.empty()) return false;
    if (value) AppendFormatted(result, valueText, reference, quoting, placement);
    return true;
}

// Appends to the result; an optional reference without a value takes back what this expansion appended.
void Expand(std::string& result, std::string_view pattern, Quoting quoting, const VarValueWriter* writer = nullptr) {
    lastExpansionKept = true;
    const std::size_t start = result.size();
    const std::size_t whole = pattern.size();
    for (std::size_t open = pattern.find('%'); open != npos; open = pattern.find('%')) {
        result += pattern.substr(0, open);
        const Placement placement{writer, whole - pattern.size() + open};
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
        } else if (!AppendReference(result, text, quoting, placement)) {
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

void VarExpandSqlInto(std::string& result, std::string_view pattern, const VarValueWriter& writer) {
    result.clear();
    Expand(result, pattern, Quoting::Sql, &writer);
}

std::string VarMaskReferences(std::string_view pattern, char mask) {
    std::string masked(pattern);
    for (std::size_t open = pattern.find('%'); open != npos; open = pattern.find('%', open + 1)) {
        const std::size_t close = pattern.substr(open + 1, kMaxReferenceLength + 1).find('%');
        if (close == npos || pattern.substr(open + 1, close).find(' ') != npos) continue;
        std::fill_n(masked.begin() + static_cast<std::ptrdiff_t>(open), close + 2, mask);
        open += close + 1;
    }
    return masked;
}

bool VarLastExpandKept() {
    return lastExpansionKept;
}

}  // namespace qv
