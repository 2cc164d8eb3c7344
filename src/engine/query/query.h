// The query of a view, clause by clause, and its SELECT text. Names are plain text here; the physical model binds them
// to its tables and columns.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dbms/sql_dialect.h"

namespace qv {

struct QrySelectItem {
    std::string expression{};
    std::string alias{};
    int32_t flags = 0;

    bool operator==(const QrySelectItem&) const = default;
};

struct QryFromItem {
    std::string table{};
    std::string alias{};

    bool operator==(const QryFromItem&) const = default;
};

// A row of the where or the having clause.
struct QryWhereItem {
    std::string connector{};  // "and" or "or", and opening parentheses.
    std::string expression1{};
    std::string comparison{};
    std::string expression2{};
    std::string closing{};  // Closing parentheses and "(+)".
    int32_t flags = 0;

    bool operator==(const QryWhereItem&) const = default;
};

// The flags of a where row that was made from a reference.
inline constexpr int32_t kQryJoinRow = 1;

struct QryOrderByItem {
    std::string column{};
    std::string direction{};  // "asc", "desc" or empty.

    bool operator==(const QryOrderByItem&) const = default;
};

struct QryStream {
    std::string leadingText;  // Whatever precedes SELECT.
    std::vector<QrySelectItem> selectItems;
    std::vector<QryFromItem> fromItems;
    std::vector<QryWhereItem> whereItems;
    std::vector<std::string> groupByItems;
    std::vector<QryWhereItem> havingItems;
    std::vector<QryOrderByItem> orderByItems;
    std::string trailingText;  // Whatever follows the clauses, such as a UNION.

    bool operator==(const QryStream&) const = default;
};

// Which optional parts go into the text.
struct QryTextParts {
    bool leadingText = true;
    bool orderBy = true;
    bool trailingText = true;
};

// Lines are joined by CR LF.
std::string QryBuildSelectText(const QryStream& query, QryTextParts parts = {});

// Never fails and never loses a token: what it does not understand stays, as written, in an item or in the leading or
// trailing text. Literals, quoted names and comments are the dialect's, and stay as they are written; a text whose
// target is not known reads every dialect's quotes.
QryStream QryParseSelectText(std::string_view text, const DbmDialect& dialect = DbmAnyDialect());

// Whether the parser kept the text whole because its clauses did not build back to it. Such a query is edited as
// text only: new clauses would go in front of it.
bool QryIsKeptWhole(const QryStream& query);

// What a server asks of the query of a view before it updates through the view, and so before it takes the view's
// check option.
struct QryUpdateRules {
    std::vector<std::string> aggregates;  // The names of the aggregate functions, in lower case.
    bool oneTable = false;                // Nor a join, nor a view without a plain column.
};

// Whether the query has none of what keeps a server from updating through it: grouping, DISTINCT, an aggregate or a
// window function, a set operator, LIMIT, OFFSET or FETCH, an outer join, text before SELECT or text the parser kept
// whole.
bool QryIsUpdatable(const QryStream& query, const QryUpdateRules& rules);

// Whether the text begins with the keyword, in any case, followed by its end, a blank or "(".
bool QryMatchKeyword(std::string_view text, std::string_view keyword);

// The comparisons that the query builder offers, in its order.
std::span<const std::string_view> QryOperators();

// A where row's connector less its "and" or "or": the parentheses that it opens.
std::string_view QryWithoutJoiningWord(std::string_view connector);

// What follows the last "." of a name.
std::string_view QrySplitLastName(std::string_view name);

struct QryQualifiedName {
    std::string_view qualifier;
    std::string_view name;
};

// owner.table.column gives table and column.
QryQualifiedName QrySplitQualifiedName(std::string_view text);

// In these look-ups the first item that matches, ignoring case, decides; the result is empty without one.
std::string_view QryGetTableAlias(const QryStream& query, std::string_view tableName);
std::string_view QryGetSelectAlias(const QryStream& query, std::string_view expression);
std::string_view QryGetSelectExpression(const QryStream& query, std::string_view alias);

// Whether a select item ends in the same column, whatever the qualifiers.
bool QryIsColumnNameSelected(const QryStream& query, std::string_view columnName);

// Every text of the query that may name a column.
std::vector<std::string*> QryColumnTexts(QryStream& query);

// Gives a qualified name another qualifier.
void QryRequalifyName(std::string& name, std::string_view qualifier);

// Renames a table in the FROM items and wherever it qualifies a column.
void QryRenameTableInQuery(QryStream& query, std::string_view oldTable, std::string_view newTable);

struct QryTableRenaming {
    std::string oldTable;
    std::string newTable;
};
// All at once, so that two tables may swap their names.
void QryRenameTablesInQuery(QryStream& query, std::span<const QryTableRenaming> renamings);

}  // namespace qv
