// Default references: those that the codes of the columns suggest.
#include "engine/core/messages.h"
#include "engine/pdm/references.h"

namespace qv {
namespace {

// Finds the tables that hold a key, without trying every table for every key.
class ChildFinder {
public:
    explicit ChildFinder(const ObjList<PdmTable>& tables) {
        for (PdmTable& table : tables) {
            for (const PdmColumn& column : table.Columns()) {
                std::vector<PdmTable*>& holders = holders_[column.Code().str()];
                if (holders.empty() || holders.back() != &table) holders.push_back(&table);
            }
        }
    }

    // In model order. Thousands of tables may have the same key, so each key is searched for once.
    const std::vector<PdmTable*>& ChildrenOf(const PdmTable& parent) {
        Key key;
        for (const PdmColumn& column : parent.PrimaryKey()) key.push_back(column.Code().str());
        const auto [entry, isNew] = children_.try_emplace(key);
        if (isNew && !key.empty()) {
            const auto rarest = std::ranges::min_element(key, {}, [&](auto& code) { return holders_[code].size(); });
            std::ranges::copy_if(holders_[*rarest], std::back_inserter(entry->second),
                                 [&](const PdmTable* table) { return RefersTo(*table, key); });
        }
        return entry->second;
    }

private:
    using Key = std::vector<std::string>;

    // Two tables with the same key are namesakes rather than parent and child.
    static bool RefersTo(const PdmTable& table, const Key& key) {
        bool inOwnKey = false;
        for (const std::string& code : key) {
            const PdmColumn* column = table.FindColumn(code);
            if (!column) return false;
            inOwnKey |= column->primary;
        }
        return !inOwnKey || table.PrimaryKey().Count() > key.size();
    }

    std::unordered_map<std::string, std::vector<PdmTable*>> holders_;  // By the code of a column.
    std::map<Key, std::vector<PdmTable*>> children_;
};

}  // namespace

bool PdmLacksReferences(const MdlModel& model) {
    return MdlListObjectsOfClass<PdmReference>(model).empty() && MdlListObjectsOfClass<PdmTable>(model).Count() > 1;
}

ObjList<PdmReference> PdmCreateDefaultReferences(MdlModel& model, const PdmStatusLine& status) {
    if (!PdmLacksReferences(model)) return {};
    const ObjList<PdmTable> tables = MdlListObjectsOfClass<PdmTable>(model);
    ChildFinder finder(tables);
    for (PdmTable& parent : tables) {
        ObjSetNameCodeVars(parent);
        if (status) status(ResLoadExpandedString(text::kPdmGeneratingDefaultReferences));
        for (PdmTable* child : finder.ChildrenOf(parent)) {
            if (child != &parent) PdmMigrateReferenceKeys(PdmCreateReference(parent, *child), true);
        }
        PdmRemoveRedundantReferences(parent);
    }
    return MdlListObjectsOfClass<PdmReference>(model);
}

}  // namespace qv
