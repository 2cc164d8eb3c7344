// What has changed between an archived model and the current one, and which of the changes the DBMS can make in place.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/pdm/sql_names.h"

namespace qv {

// Each current object's archived self, and the reverse. No object has two.
template <typename T>
class AltMatches {
public:
    void Add(T& current, T& archived) {
        others_[&current] = &archived;
        others_[&archived] = &current;
    }
    // Null for an object that only one of the models has.
    T* Other(const T& object) const {
        const auto found = others_.find(&object);
        return found == others_.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<const T*, T*> others_;
};

// By the code that an object was archived under, else by its present code.
AltMatches<PdmTable> AltMatchTables(const PdmModel& current, const PdmModel& archive);
AltMatches<PdmColumn> AltMatchColumns(const PdmTable& current, const PdmTable& archived);

struct AltColumnChange {
    PdmColumn* current = nullptr;   // Null for a column that has gone.
    PdmColumn* archived = nullptr;  // Null for a new one.
    bool renamed = false;
    bool modified = false;  // Any of the four below.
    bool typeChanged = false;
    bool mandatoryChanged = false;
    bool checksChanged = false;
    bool defaultChanged = false;
};

// Whether the definition changes the column in place, as the change asks, without a new table.
bool AltModifiesInPlace(const DbmDefinition& definition, const AltColumnChange& change);

AltColumnChange AltCompareColumns(const SqlTarget& target, PdmColumn& current, PdmColumn& archived);

struct AltTableChange {
    PdmTable* current = nullptr;
    PdmTable* archived = nullptr;
    bool renamed = false;
    bool rebuilt = false;                  // Its rows go through a temporary copy.
    std::vector<AltColumnChange> columns;  // Those that have gone, then those that are new or changed.
};

AltTableChange AltCompareTables(const SqlTarget& target, const AltMatches<PdmTable>& tables, PdmTable& current);

// Whether the two differ.
bool AltCompareIndexes(const PdmIndex& current, const PdmIndex& archived);

// What the rows that exist get in a new column. Nothing for a mandatory column without a default whose type has no
// obvious empty value. `types` is the model's own map from physical to conceptual types.
std::optional<std::string> AltFillValue(const DbmDefinition& definition, const TypPatternMap& types,
                                        const PdmColumn& column);

}  // namespace qv
