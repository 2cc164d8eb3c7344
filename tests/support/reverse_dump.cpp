/*
 * Appends to one string in three passes: tables, each followed by its own indexes, then
 * references, then views by code alone. Nothing is sorted, so a test that pins the text pins the
 * order of the objects and columns too.
 */
#include "support/reverse_dump.h"

#include "engine/core/strings.h"
#include "engine/pdm/objects.h"

namespace qv {
namespace {

// The marks keep the order P, F, M, and the space before them goes when there are none. A
// mandatory key column with a default reads "id int4 PM = 0".
std::string ColumnText(const PdmColumn& column) {
    std::string flags = StrCat(column.primary ? "P" : "", column.foreign ? "F" : "", column.mandatory ? "M" : "");
    std::string text = StrCat(column.Code().view(), " ", column.dataType.view());
    if (!flags.empty()) text += " " + flags;
    if (!column.defaultValue.empty()) text += StrCat(" = ", column.defaultValue.view());
    return text;
}

}  // namespace

std::string RevDumpModel(const MdlModel& model) {
    std::string dump;
    for (const PdmTable& table : MdlListOfClass<PdmTable>(model)) {
        dump += StrCat("table ", table.Code().view());
        if (!table.label.empty()) dump += StrCat(" \"", table.label.view(), "\"");
        dump += ":";
        // The first exchange hands out the space and leaves the comma for the columns that follow.
        const char* separator = " ";
        for (const PdmColumn& column : table.Columns()) dump += std::exchange(separator, ", ") + ColumnText(column);
        if (!table.options.view().empty()) dump += StrCat(" options ", table.options.view());
        dump += "\n";
        for (const PdmIndex& index : table.Indexes()) {
            dump += StrCat("index ", index.Code().view(), index.unique ? " unique" : "", index.primary ? " pk" : "",
                           index.foreign ? " fk" : "", ":");
            // The columns above, or the previous index, have left the comma in it; without the
            // reset an index would start with one.
            separator = " ";
            for (const PdmIndexColumn& column : index.IndexColumns()) {
                dump += StrCat(std::exchange(separator, ", "), column.Column()->Code().view(),
                               column.ascending ? "" : " desc");
            }
            dump += "\n";
        }
    }
    for (const PdmReference& reference : MdlListOfClass<PdmReference>(model)) {
        // Both ends of the reference must be set, as they are dereferenced here. The rules are
        // printed as the numbers of their enumerators, so renumbering the enumeration changes the
        // pinned texts.
        dump +=
            StrCat("reference ", reference.Code().view(), " ", reference.Parent()->Code().view(), " -> ",
                   reference.Child()->Code().view(), " delete ", StrFromLong(static_cast<int>(reference.deleteRule)),
                   " update ", StrFromLong(static_cast<int>(reference.updateRule)), ":");
        const char* separator = " ";
        for (const auto& [parent, child, pair, join] : reference.JoinedColumns()) {
            dump += StrCat(std::exchange(separator, ", "), parent.Code().view(), " = ", child.Code().view());
        }
        dump += "\n";
    }
    for (const PdmView& view : MdlListOfClass<PdmView>(model)) dump += StrCat("view ", view.Code().view(), "\n");
    return dump;
}

}  // namespace qv
