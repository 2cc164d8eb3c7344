// The query editor's texts.
#pragma once

#include "engine/core/text_id.h"
#include "windows/query/query_ids.h"

namespace qv::text {

inline constexpr Text kQryEditorTitle{5101, " Query Editor "};
inline constexpr Text kQryViewQueryTitle{5111, " Query Definition of the View '%@OBJTNAME%' "};
inline constexpr Text kQryKeptWhole{5152,
                                    "This query is kept as it was written, since it is not in the usual form of a "
                                    "SELECT. Edit it with Show SQL."};

// The status bar's lines for its commands.
inline constexpr Text kQryCommandLines[] = {
    {IDM_QRY_ADD_TABLES, "Add/Remove Tables and References"},
    {IDM_QRY_PAGE_TABLES, "List of Tables"},
    {IDM_QRY_PAGE_COLUMNS, "Columns of the query"},
    {IDM_QRY_PAGE_WHERE, "Criteria of the query"},
    {IDM_QRY_PAGE_GROUP_BY, "Group By of the query"},
    {IDM_QRY_PAGE_HAVING, "Having of the query"},
    {IDM_QRY_PAGE_ORDER_BY, "Sort order of the query"},
    {IDM_QRY_SHOW_SQL, "Show the SQL order of the query"},
    {IDM_QRY_VERIFY_SQL, "Verify the SQL order via an ODBC driver"},
    {IDM_QRY_OPTIONS, "Modify the query options"},
};

}  // namespace qv::text
