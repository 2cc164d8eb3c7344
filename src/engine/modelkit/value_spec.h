// What a domain, a data item and a column say about their values: a data type and the check parameters.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bounded_text.h"
#include "engine/core/mem_block.h"
#include "engine/core/sparse_text.h"

namespace qv {

inline constexpr int32_t kMaxTypeLength = 99'999'999;
inline constexpr int32_t kMaxTypePrecision = 99;

// The part that the Check Parameters dialogs edit.
struct CheckParameters {
    SparseText<8> unit;
    SparseText<20> format;
    SparseText<20> minimum;
    SparseText<20> maximum;
    SparseText<30> defaultValue;
    bool upperCase = false;
    bool lowerCase = false;
    bool cannotModify = false;
    MemBlock listOfValues;  // See ValParseList.
    MemBlock clientRule;    // The additional validation rules.
    MemBlock serverRule;

    // What a deletion mark gives up.
    void ReleaseTexts() { listOfValues = clientRule = serverRule = MemBlock(); }

    friend bool operator==(const CheckParameters&, const CheckParameters&) = default;
};

// Objects inherit this, so that `column.length` is a member like any other. `a.Values() = b.Values()` copies it.
//
// Most values set no check parameters, so they cost a pointer until one is set: read them through Checks(), which
// gives those of a value without any, and change them through EditChecks() or SetChecks().
class ValueSpec {
public:
    ValueSpec() = default;
    ValueSpec(const CheckParameters& checks, std::string_view dataType, int32_t length = 0, int32_t precision = 0);
    ValueSpec(const ValueSpec& other);
    ValueSpec(ValueSpec&& other) noexcept = default;
    ValueSpec& operator=(const ValueSpec& other);
    ValueSpec& operator=(ValueSpec&& other) noexcept = default;
    ~ValueSpec();

    const CheckParameters& Checks() const { return checks_ ? *checks_ : kNoChecks; }
    // Once made, they stay in place, so that a dialog may bind to them.
    CheckParameters& EditChecks();
    void SetChecks(const CheckParameters& checks);
    // For the readers of files, which set every parameter of every value, most of them to nothing.
    template <typename Value, typename Given>
    void SetCheck(Value CheckParameters::* parameter, Given&& given) {
        Value value(std::forward<Given>(given));
        if (checks_ || !(value == Value())) EditChecks().*parameter = std::move(value);
    }
    // What a deletion mark gives up.
    void ReleaseTexts() {
        if (checks_) checks_->ReleaseTexts();
    }

    NameText dataType;
    int32_t length = 0;
    int32_t precision = 0;

    ValueSpec& Values() { return *this; }
    const ValueSpec& Values() const { return *this; }
    friend bool operator==(const ValueSpec& a, const ValueSpec& b) {
        return a.dataType == b.dataType && a.length == b.length && a.precision == b.precision &&
               a.Checks() == b.Checks();
    }

private:
    static const CheckParameters kNoChecks;

    std::unique_ptr<CheckParameters> checks_;
};

// One line of a list of values.
struct ListedValue {
    NameText value;
    LabelText label;

    friend bool operator==(const ListedValue&, const ListedValue&) = default;
};

// A list of values is stored as lines of a value, a tab and a label. Empty lines hold no value.
std::vector<ListedValue> ValParseList(std::string_view listOfValues);
std::string ValFormatList(std::span<const ListedValue> values);

}  // namespace qv
