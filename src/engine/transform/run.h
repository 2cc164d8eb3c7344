// The steps of one generation of a physical model, and what they share.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/transform/generate_pdm.h"

namespace qv {

// Which side of its relationship a reference stands for. The digit ends the reference's source code.
enum class GenSide : char { LinkToEntity1 = '1', LinkToEntity2 = '2', Entity1IsParent = '3', Entity2IsParent = '4' };

struct GenRun {
    // Null when it gave none, or that table has been deleted.
    PdmTable* TableOf(const ObjHeader* entityOrRelationship) const {
        const auto found = tables.find(entityOrRelationship);
        return found == tables.end() ? nullptr : found->second.Get();
    }

    const MdlModel& scope;
    PdmDocument& target;
    const GenPdmOptions& options;
    PdmModel& model = target.Root();
    std::unordered_map<const ObjHeader*, Handle<PdmTable>> tables{};
    // Of each relationship and inheritance link.
    std::unordered_map<const ObjHeader*, std::vector<std::pair<Handle<PdmReference>, GenSide>>> references{};
};

// Domains, tables, references, keys, rules and indexes, with their final codes, and the main diagram as far as the
// conceptual one shows them.
void GenGenerateObjects(GenRun& run);

// Migrates all keys, and folds the tables that are not to be generated into their parents or children.
void GenMigrateKeys(GenRun& run);
void GenCreateSpecifyingColumn(PdmTable& table, const CdmInheritance& inheritance);

// Gives the tables and references made from a model's or sub-model's objects the places and looks of their symbols.
void GenCopyDiagram(const GenRun& run, const MdlModel& from, GrpGraph& graph);
void GenGenerateSubModels(const GenRun& run);
// Name, code, label, description, project, author and version.
void GenCopyModelProperties(MdlModel& model, const MdlModel& source);
// Rectangle, shadow and colours.
void GenCopyLooks(SymSymbol& symbol, const SymSymbol& source);

}  // namespace qv
