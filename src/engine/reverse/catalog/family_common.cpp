/*
 * Runs catalog queries by the run's user and turns the names and event letters in their rows into
 * selected tables, columns and template items; a failed lookup gives null or an empty item.
 */
#include "engine/reverse/catalog/family_common.h"

#include <cctype>

namespace qv {

OdbStatement RevUserQuery(RevOdbcRun& run, const Text& query, const RevReader& reader, int count) {
    // With a count of 3, three pointers share this one buffer.
    OdbText user = RevParameter(run.User(), 128);
    return RevRunQuery(run, query, std::vector<OdbText*>(static_cast<std::size_t>(count), &user), reader.select);
}

RevTableEntry* RevEntryByName(const RevOdbcRun& run, std::string_view name) {
    // An own entry without a model table does not end the search.
    if (RevTableEntry* own = run.FindEntry(run.User(), name); own && own->table) return own;
    for (RevTableEntry* entry : run.selected) {
        if (entry->name == name && entry->table) return entry;
    }
    return nullptr;
}

PdmColumn* RevColumnByName(const RevTableEntry& entry, std::string_view name) {
    const auto found = entry.columns.find(name);
    return found == entry.columns.end() ? nullptr : found->second.Get();
}

std::string_view RevTriggerItem(char event) {
    // The cast matters: toupper is undefined for a negative char.
    switch (std::toupper(static_cast<unsigned char>(event))) {
        case 'I': return "InsertTrigger";
        case 'U': return "UpdateTrigger";
        case 'D': return "DeleteTrigger";
        default: return {};
    }
}

}  // namespace qv
