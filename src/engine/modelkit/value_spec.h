// What a domain, a data item and a column say about their values: a data type and the check parameters.
#pragma once

#include <cstdint>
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

// The part that the Check Parameters dialogs edit. `a.Checks() = b.Checks()` copies it as a whole.
struct CheckParameters {
    // Most values set none of these, so each costs a pointer until it is set.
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

    CheckParameters& Checks() { return *this; }
    const CheckParameters& Checks() const { return *this; }
    friend bool operator==(const CheckParameters&, const CheckParameters&) = default;
};

// Objects inherit this, so that `column.length` is a member like any other. `a.Values() = b.Values()` copies it.
struct ValueSpec : CheckParameters {
    NameText dataType;
    int32_t length = 0;
    int32_t precision = 0;

    ValueSpec& Values() { return *this; }
    const ValueSpec& Values() const { return *this; }
    friend bool operator==(const ValueSpec&, const ValueSpec&) = default;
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
