/*
 * Stores the check parameters of a value on demand and converts its list of values between text
 * and entries. A value without parameters holds a null pointer and reads the shared kNoChecks.
 * Copies get a block of their own, so editing one value leaves the other as it was.
 */
#include "engine/modelkit/value_spec.h"

#include "engine/core/strings.h"

namespace qv {
namespace {

constexpr std::size_t kMaxValueLineLength = kMaxNameLength + 1 + kMaxLabelLength;

std::string_view UpToTab(std::string_view text) {
    return text.substr(0, text.find('\t'));
}

// "M", tab, "Male" gives value M and label Male; a line without a tab is all value. The left trim
// removes the separating tab, and anything after a further tab is dropped.
ListedValue SplitValueLabel(std::string_view line) {
    const std::string_view value = UpToTab(line);
    const std::string_view label = UpToTab(StrTrimLeft(line.substr(value.size())));
    return {StrTrim(StrTruncate(value, kMaxNameLength)), StrTrim(StrTruncate(label, kMaxLabelLength))};
}

}  // namespace

const CheckParameters ValueSpec::kNoChecks;

ValueSpec::ValueSpec(const CheckParameters& checks, std::string_view dataType, int32_t length, int32_t precision)
    : dataType(dataType), length(length), precision(precision) {
    SetChecks(checks);
}

ValueSpec::ValueSpec(const ValueSpec& other)
    : dataType(other.dataType),
      length(other.length),
      precision(other.precision),
      checks_(other.checks_ ? std::make_unique<CheckParameters>(*other.checks_) : nullptr) {}

ValueSpec& ValueSpec::operator=(const ValueSpec& other) {
    dataType = other.dataType;
    length = other.length;
    precision = other.precision;
    // Going through SetChecks assigns into a block that already exists, so a reference from
    // EditChecks stays valid.
    SetChecks(other.Checks());
    return *this;
}

ValueSpec::~ValueSpec() = default;

CheckParameters& ValueSpec::EditChecks() {
    if (!checks_) checks_ = std::make_unique<CheckParameters>();
    return *checks_;
}

void ValueSpec::SetChecks(const CheckParameters& checks) {
    // An existing block is overwritten even by empty parameters, not freed.
    if (checks_) {
        *checks_ = checks;
    } else if (!(checks == kNoChecks)) {
        checks_ = std::make_unique<CheckParameters>(checks);
    }
}

std::vector<ListedValue> ValParseList(std::string_view listOfValues) {
    std::vector<ListedValue> values;
    for (const std::string_view line : TxtLines(listOfValues)) {
        if (!line.empty()) values.push_back(SplitValueLabel(StrTruncate(line, kMaxValueLineLength)));
    }
    return values;
}

std::string ValFormatList(std::span<const ListedValue> values) {
    std::string text;
    for (const ListedValue& entry : values) {
        if (!text.empty()) text += kLineBreak;
        // The tab is written even for an empty label, so the text is no longer empty after the
        // first entry and each later one gets its line break.
        text += StrCat(entry.value, "\t", entry.label);
    }
    return text;
}

}  // namespace qv
