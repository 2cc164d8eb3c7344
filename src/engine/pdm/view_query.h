// Binds the names in a view's query to tables and columns, and builds the query that a list of tables implies.
// `objects` is normally the view's own list of tables and references. Names are codes, compared without case.
#pragma once

#include <string_view>

#include "engine/pdm/objects.h"
#include "engine/query/query.h"

namespace qv {

// Which aliases a name may use.
struct QryAliases {
    bool tables = true;
    bool selectItems = true;
};

// The table that the name's last component stands for among the FROM items; null without one.
PdmTable* QryResolveTable(const ObjList<>& objects, const QryStream& query, std::string_view name, bool matchAlias);

// In the given table, else in the one that qualifies the name, else in the first table that has such a column.
PdmColumn* QryFindColumn(const PdmTable* table, const ObjList<>& objects, const QryStream& query,
                         std::string_view name);

// Null for an expression, a literal, or a column of a table that is not listed.
PdmColumn* QryResolveColumn(const ObjList<>& objects, const QryStream& query, std::string_view name,
                            QryAliases aliases = {});

// The same text, or the same column.
bool QryNamesEquivalent(const ObjList<>& objects, const QryStream& query, std::string_view a, std::string_view b,
                        QryAliases aliases = {});

// Whether the row equates two columns that a listed reference joins.
bool QryIsJoinCondition(const ObjList<>& objects, const QryStream& query, const QryWhereItem& row);

// After aliases were given, changed or removed: makes the names of the new query follow.
void QryRewriteNames(const ObjList<>& objects, const QryStream& oldQuery, QryStream& newQuery);

// These append to the query, with the aliases that another query has for the same tables and expressions.
void QryAddDefaultSelectItems(QryStream& query, const ObjList<>& objects, const QryStream& aliasSource = {});
void QryAddFromItems(QryStream& query, const ObjList<>& objects, const QryStream& aliasSource = {});
void QryAddJoinConditions(QryStream& query, const ObjList<>& objects, const QryStream& aliasSource = {});

// All three: the query of a new view.
QryStream QryDefaultQuery(const ObjList<>& objects);

// Makes the FROM items those of the listed tables, with every alias they had. Items that name no table of the model
// stay. False, and nothing changes, when no table is listed.
bool QryRebuildFromItems(QryStream& query, const ObjList<>& objects);

}  // namespace qv
