// What every record of an attribute set has: its number and its state since the model was last saved.
#pragma once

#include <cstdint>
#include <ranges>

#include "engine/core/flags.h"

namespace qv {

// What a file stores in its "@" column. Deleting a new record removes it; any other is only flagged, and saved so.
enum class ExaState : int32_t { New = 1, Modified = 2, Deleted = 4 };

struct ExaRecord {
    int32_t id = 0;
    Flags<ExaState> state = ExaState::New;

    bool IsDeleted() const { return state.Has(ExaState::Deleted); }
};

template <typename Records>
auto ExaLive(Records& records) {
    return records | std::views::filter([](const ExaRecord& record) { return !record.IsDeleted(); });
}

}  // namespace qv
