/*
 * Rewrites a ViewPanel's syntax file in place by way of a tree that is read from it.
 * AgnPatchViewPanelSyntax drives the steps: KeyColumns picks the source of the keys by the panel's
 * side and, for a detail, also puts the new statement into the tree. FindSyntaxNames then walks
 * the same columns again and fills in the names by position, so both helpers must go through keys
 * and joins in the same order. A failing step ends the run before the file is written.
 */
#include "engine/appgen/viewpanel_patch.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/appgen/object_variables.h"
#include "engine/appgen/viewpanel_sql.h"
#include "engine/appgen/viewpanel_syntax.h"
#include "engine/core/files.h"
#include "engine/core/strings.h"

namespace qv {
namespace {

std::string DatabaseName(const ObjHeader& table, const ObjHeader& column) {
    return StrCat(table.Code(), ".", column.Code());
}

// The key columns of the ViewPanel, or the failing step's code.
std::optional<std::vector<AgnKeyColumn>> KeyColumns(AgnViewPanelEntry& panel, AgnSyntaxTree& tree, int32_t& code) {
    // The caller has already checked dataObject for null. The code is set ahead of each step that
    // can fail, so it is nonzero after a success too and counts only when the result is empty.
    const ObjHeader& data = *panel.dataObject.Get();
    if (panel.side == AgnViewPanelSide::Own) {
        code = -3;
        if (const auto* table = ObjCast<PdmTable>(&data)) return AgnTableKeyColumns(*table);
        if (const auto* view = ObjCast<PdmView>(&data)) return AgnViewKeyColumns(*view);
        return std::nullopt;
    }
    const PdmReference* reference = panel.reference.Get();
    code = panel.side == AgnViewPanelSide::Master ? -6 : -4;
    if (!reference) return std::nullopt;
    if (panel.side == AgnViewPanelSide::Detail) {
        const std::optional<std::string> statement = AgnDetailSelect(*reference, data);
        if (!statement) return std::nullopt;
        // The panel keeps this statement even when the tree has no place for it and the run ends
        // with -5.
        panel.entry.text = *statement;
        code = -5;
        if (!AgnReplaceStatement(tree, *statement)) return std::nullopt;
    }
    return AgnJoinKeyColumns(*reference);
}

// The syntax names of the key columns, in the order of the columns that gave them; false when one is missing.
bool FindSyntaxNames(const AgnViewPanelEntry& panel, const AgnSyntaxTree& tree, std::vector<AgnKeyColumn>& keys) {
    std::vector<std::vector<std::string>> candidates;  // For each key column, the names to look for in turn.
    const ObjHeader& data = *panel.dataObject.Get();
    if (panel.side != AgnViewPanelSide::Own) {
        const PdmReference& reference = *panel.reference.Get();
        if (!reference.Parent() || !reference.Child()) return true;
        // The parent's name is tried first. If a detail selects only from orders, its syntax has
        // no customer.id, and the child's orders.customer_id is found instead.
        for (const auto& [parent, child, pair, join] : reference.JoinedColumns()) {
            candidates.push_back({DatabaseName(*reference.Parent(), parent), DatabaseName(*reference.Child(), child)});
        }
    } else if (const auto* table = ObjCast<PdmTable>(&data)) {
        for (const PdmColumn& column : table->PrimaryKey()) candidates.push_back({DatabaseName(*table, column)});
    } else if (const auto* view = ObjCast<PdmView>(&data)) {
        const AgnMasterTable master = AgnViewMasterTable(*view);
        for (const AgnViewKey& key : AgnViewKeys(*view)) {
            if (master.table) candidates.push_back({DatabaseName(*master.table, *key.column)});
        }
    }
    // Names are stored into the keys by position, so with fewer keys than candidates the loop
    // below would run past their end.
    if (keys.size() < candidates.size()) return false;
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        std::optional<std::string> name;
        for (const std::string& databaseName : candidates[index]) {
            if ((name = AgnFindSyntaxColumn(tree, databaseName))) break;
        }
        if (!name) return false;
        keys[index].syntaxName = *name;
    }
    return true;
}

}  // namespace

int32_t AgnPatchViewPanelSyntax(AgnViewPanelEntry& panel, std::string_view path) {
    const ObjHeader* data = panel.dataObject.Get();
    if (!data) return -1;
    AgnSetObjectVariables(*data);
    const std::optional<std::string> text = FilLoadFile(path);
    if (!text) return -1;
    std::optional<AgnSyntaxTree> tree = AgnReadSyntax(*text);
    if (!tree) return -1;
    if (!panel.keep && !AgnDropKeptAttribute(*tree)) return -2;
    int32_t code = 0;
    std::optional<std::vector<AgnKeyColumn>> keys = KeyColumns(panel, *tree, code);
    if (!keys) return code;
    if (!FindSyntaxNames(panel, *tree, *keys)) return panel.side == AgnViewPanelSide::Own ? -7 : -8;
    panel.keyColumns = std::move(*keys);
    if (panel.side == AgnViewPanelSide::Detail) {
        std::vector<KfTypeClass> classes;
        // The first class belongs to arg1, the second to arg2, as the statement numbers its
        // conditions.
        for (const AgnKeyColumn& key : panel.keyColumns) classes.push_back(key.type);
        if (!AgnAddArguments(*tree, classes)) return -9;
    } else if (panel.keep) {
        // Nothing in the tree has changed on this path, so the file stays as it is. A detail that
        // keeps its presentation is still written, because its statement is new.
        return 0;
    }
    return FilSaveFile(path, AgnWriteSyntax(*tree)) ? 0 : -10;
}

}  // namespace qv
