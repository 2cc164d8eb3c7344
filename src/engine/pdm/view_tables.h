// A view says twice what it reads: in its query, and in its list of tables and references. This keeps the two in step.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/pdm/document.h"

namespace qv {

// The tables that a FROM item names: the one it is, or, where it joins tables (a x join b y on ...), the first and
// the one after each JOIN, with or without the parentheses that servers put around joins.
std::vector<QryFromItem> PdmVwTablesOf(const QryFromItem& item);

// Makes the list follow the FROM items; a table that joins it brings its references to the listed ones. Both are true
// when the list changed.
bool PdmVwSyncTableList(const QryStream& query, const MdlModel& model, ObjList<>& objects);
bool PdmVwSyncTables(PdmView& view);

// The names, in capitals, of the tables and views that a query reads from, as far as its text says.
std::vector<std::string> PdmVwNamesRead(const QryStream& query);
// The views in an order in which each comes after the views that its query reads, and otherwise in their own order:
// a server refuses a view over one that it does not have yet, and the drop of a view that another reads. Views that
// read each other stay in their own order.
std::vector<const PdmView*> PdmVwInReadingOrder(const ObjList<PdmView>& views);

// These three mark the view modified and redraw it.

// Only the FROM items of the query follow.
void PdmVwSetTables(PdmView& view, ObjList<> objects);
void PdmVwBuildDefaultQuery(PdmView& view);
void PdmVwSetSql(PdmView& view, std::string_view selectText);

// The selected tables and references, with the ends of the references and the references between the tables.
ObjList<> PdmVwSelectedObjects(const PdmDocument& document);
// With its default query. Its symbol takes the place of the selection.
PdmView& PdmVwCreateInDiagram(PdmDocument& document, const ObjList<>& objects);

}  // namespace qv
