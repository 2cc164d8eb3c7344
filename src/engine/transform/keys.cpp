/*
 * Carries primary keys from parent tables into the tables that depend on them, then removes the
 * tables that are not to be generated once their columns and references have been handed on.
 * GenMigrateKeys runs its passes over one dependency list in which parents come first, so a key
 * that a table has just received travels on to its own children. The roll-up into parents walks
 * the same list backwards, and ungenerated tables stay in the model until the last pass deletes
 * them.
 */
#include <ranges>

#include "engine/cdm/dependency_graph.h"
#include "engine/pdm/codes.h"
#include "engine/pdm/duplicate.h"
#include "engine/pdm/references.h"
#include "engine/pdm/symbols.h"
#include "engine/pdm/target.h"
#include "engine/transform/run.h"

namespace qv {
namespace {

struct Dependency {
    PdmTable& parent;
    PdmTable& child;
    const CdmInheritance* inheritance;  // Null for a dependent relationship.
};

// Those of each parent table, which comes before the tables that depend on it.
using Dependencies = std::vector<std::vector<Dependency>>;

// A node without a table still gets an entry, which stays empty. An edge is kept only when both
// ends have tables, as a Dependency cannot hold a null one.
Dependencies ListDependencies(const GenRun& run) {
    CheckReport report(false);
    const CdmDependencyGraph graph = CdmBuildDependencyGraph(run.scope, report, false);
    Dependencies all;
    for (const CdmDepNode& node : graph.nodes) {
        PdmTable* parent = run.TableOf(node.entity);
        std::vector<Dependency>& own = all.emplace_back();
        for (const CdmDepEdge& edge : node.edges) {
            PdmTable* child = run.TableOf(edge.child);
            if (parent && child) own.push_back({*parent, *child, edge.inheritance});
        }
    }
    return all;
}

// A parent may have thousands of children, so the search starts from the child.
ObjList<PdmReference> LinkingReferences(const Dependency& dependency) {
    ObjList<PdmReference> references = dependency.child.ReferencesAsChild();
    references.RemoveIf([&](const PdmReference& reference) {
        const bool marked = dependency.inheritance ? reference.inheritanceMark : reference.dependentMark;
        return !marked || reference.visited || reference.Parent() != &dependency.parent;
    });
    return references;
}

PdmColumn& CopyDown(const GenRun& run, const Dependency& dependency, const PdmColumn& source, std::size_t position) {
    PdmColumn& column = PdmCreateColumn(dependency.child);
    PdmCopyColumn(column, source, {.withSource = true});
    // A key copied from a surviving parent repeats that parent's value, so it must not number
    // itself. Below an ungenerated parent in an inheritance, the copy takes the original's place
    // and may stay serial.
    if (!dependency.inheritance || dependency.parent.generate) PdmDropSerialType(column);
    column.originTable = &dependency.parent;
    PdmMoveColumn(column, position);
    PdmRenameMigratedColumn(column, run.options.showWarning);
    return column;
}

void MigrateKey(const GenRun& run, const Dependency& dependency) {
    if (dependency.inheritance && !dependency.parent.generate) {
        for (PdmReference& copy : PdmCopyTableReferences(dependency.parent, dependency.child)) {
            PdmConnectReference(run.target, run.target.graph, copy);
        }
    }
    for (PdmReference& reference : LinkingReferences(dependency)) {
        // Existing joins mean that the key is already there; copying it again would double the
        // columns.
        if (!reference.Joins().empty()) continue;
        // Restarts for each reference, so a parent key (A, B) lands at 0 and 1, ahead of the
        // child's other columns.
        std::size_t position = 0;
        for (PdmColumn& key : dependency.parent.PrimaryKey()) {
            PdmJoinColumns(reference, key, CopyDown(run, dependency, key, position++));
        }
        // An inheritance reference stays unvisited, because InheritOtherColumns looks for it again
        // through LinkingReferences.
        reference.visited = !dependency.inheritance;
    }
}

void InheritOtherColumns(const GenRun& run, const Dependency& dependency) {
    if (!dependency.inheritance || !dependency.inheritance->inheritAll || LinkingReferences(dependency).empty()) return;
    const ObjList<PdmColumn> own = dependency.child.Columns();
    const auto isKey = [](const PdmColumn& column) { return column.primary || column.foreign; };
    // The first column that is neither primary nor foreign marks the spot. With K, F, X in the
    // child it is 2, so the parent's P and Q go to 2 and 3, and X ends at 4.
    std::size_t position = std::distance(own.begin(), std::ranges::find_if_not(own, isKey));
    for (const PdmColumn& column : dependency.parent.Columns()) {
        if (!column.primary) CopyDown(run, dependency, column, position++);
    }
}

bool Touches(const PdmReference& reference, const PdmTable& table) {
    return reference.Parent() == &table || reference.Child() == &table;
}

PdmReference* CopyReference(const GenRun& run, const PdmReference& reference, PdmTable& from, PdmTable& to) {
    PdmReference* copy = PdmCopyReference(reference, from, to);
    if (copy) PdmConnectReference(run.target, run.target.graph, *copy);
    return copy;
}

void GenCopyParentReferences(const GenRun& run, const Dependency& dependency) {
    const auto& [parent, child, inheritance] = dependency;
    if (!inheritance || parent.generate) return;
    for (const PdmReference& reference : parent.References()) {
        const bool handedDown = reference.dependentMark || (reference.inheritanceMark && reference.Child() == &parent);
        // A reference that already touches the child is left out, since its copy would have the
        // child at both ends.
        if (handedDown && !Touches(reference, child)) CopyReference(run, reference, parent, child);
    }
}

void GenRollUpChildTables(const GenRun& run, const std::vector<Dependency>& ofOneParent) {
    const CdmInheritance* specified = nullptr;
    for (const auto& [parent, child, inheritance] : ofOneParent) {
        if (!inheritance || child.generate) continue;
        // Compares with the previous inheritance only, so three neighbouring children of one
        // inheritance share a single specifying column.
        if (std::exchange(specified, inheritance) != inheritance) GenCreateSpecifyingColumn(parent, *inheritance);
        PdmCopyMissingColumns(parent, child, true);
        for (const PdmReference& reference : child.References()) {
            if (Touches(reference, parent) || (reference.inheritanceMark && reference.Child() == &child)) continue;
            const PdmReference* copy = CopyReference(run, reference, child, parent);
            // A copy replaces one end, and the table that is going must be at neither.
            if (copy && reference.IsReflexive()) CopyReference(run, *copy, child, parent);
        }
    }
}

// References go first, while their joins still tell which columns cease to be foreign keys. The columns stay.
void GenDeleteUngeneratedTables(const GenRun& run) {
    const auto keepColumns = PdmSuspendAutoMigr();
    for (PdmTable& table : MdlListOfClass<PdmTable>(run.model)) {
        if (table.generate) continue;
        for (PdmReference& reference : table.References()) ObjDelete(reference);
        ObjDelete(table);
    }
}

}  // namespace

void GenMigrateKeys(GenRun& run) {
    const Dependencies dependencies = ListDependencies(run);
    for (const Dependency& each : dependencies | std::views::join) MigrateKey(run, each);
    PdmMigrateAllReferences(run.model, run.options.showWarning);
    // Waits until the keys are in place, because it positions columns by their primary and foreign
    // flags.
    for (const Dependency& each : dependencies | std::views::join) InheritOtherColumns(run, each);
    for (const Dependency& each : dependencies | std::views::join) GenCopyParentReferences(run, each);
    // In a chain A, B, C with B and C ungenerated, C folds into B before B folds into A, so C's
    // columns reach A too.
    for (const auto& ofOneParent : dependencies | std::views::reverse) GenRollUpChildTables(run, ofOneParent);
    GenDeleteUngeneratedTables(run);
}

}  // namespace qv
