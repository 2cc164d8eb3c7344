// The SELECT statements from which the generation server makes a window's ViewPanels, and their key columns: the
// columns through which a master ViewPanel hands its current row to the detail, whose statement takes them as
// numbered retrieval arguments (":arg1", ":arg2" ...).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/bounded_text.h"
#include "engine/devtool/attributes.h"
#include "engine/pdm/objects.h"

namespace qv {

struct AgnKeyColumn {
    BoundedText<50> syntaxName;  // The ViewPanel syntax's name of the column, once the syntax has been read.
    KfTypeClass type = KfTypeClass::Number;
};

// Every column of the table; none for a table without columns.
std::optional<std::string> AgnTableSelect(const PdmTable& table);
// The view's query on one line.
std::string AgnViewSelect(const PdmView& view);
// The view's query with a condition on each join's child column that the view shows, against the arguments.
std::string AgnViewSelectWithArguments(const PdmReference& reference, const PdmView& view);

// The table of the first FROM item that names one, and whether that item has an alias.
struct AgnMasterTable {
    PdmTable* table = nullptr;
    bool hasAlias = false;
};
AgnMasterTable AgnViewMasterTable(const PdmView& view);

// A select item of a view, and the key column of the view's master table that it shows.
struct AgnViewKey {
    const QrySelectItem* item;
    PdmColumn* column;
};
std::vector<AgnViewKey> AgnViewKeys(const PdmView& view);

// The primary key, in column order; none, reported, without one.
std::optional<std::vector<AgnKeyColumn>> AgnTableKeyColumns(const PdmTable& table);
// The select items that show the master table's key; none, reported, without one.
std::optional<std::vector<AgnKeyColumn>> AgnViewKeyColumns(const PdmView& view);
// The parent column of each join, in join order: what a master hands on and a detail receives.
std::vector<AgnKeyColumn> AgnJoinKeyColumns(const PdmReference& reference);

// The detail's statement over its data object: a table's statement with a condition on each join's child column,
// or the view's with its arguments. None when the reference's joins do not allow one.
std::optional<std::string> AgnDetailSelect(const PdmReference& reference, const ObjHeader& dataObject);

KfTypeClass AgnTypeClassOf(const PdmColumn& column);

}  // namespace qv
