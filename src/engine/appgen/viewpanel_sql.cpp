/*
 * Builds SELECT texts for tables and views and derives the key columns that go with them.
 * AgnDetailSelect chooses by the kind of data object: a table's plain select gets its conditions
 * appended, a view's query is put together again with the conditions inside. The number in each
 * ":arg" is the place of its join, and AgnJoinKeyColumns lists its columns in that same join
 * order, so statement and keys match only while both follow it. For a view's own key,
 * AgnViewMasterTable settles the table first and AgnViewKeys then looks for its key columns among
 * the select items.
 */
#include "engine/appgen/viewpanel_sql.h"

#include "engine/appgen/texts.h"
#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/devtool/view_checks.h"
#include "engine/pdm/model.h"
#include "engine/pdm/view_query.h"

namespace qv {
namespace {

// Items joined by ", ", whichever of them are written.
class ItemList {
public:
    // The comma depends on what has been written, not on an item's position, so callers can pass
    // over empty items: "a", an empty one and "b" give "a, b". The list writes straight into the
    // caller's string, which must outlive it.
    explicit ItemList(std::string& out) : out_(out) {}
    void Add(std::string_view first, std::string_view second = {}) {
        if (written_) out_ += ", ";
        written_ = true;
        out_ += first;
        if (!second.empty()) out_ += StrCat(" ", second);
    }

private:
    std::string& out_;
    bool written_ = false;
};

void AppendPart(std::string& out, std::string_view part) {
    if (!part.empty()) out += StrCat(" ", part);
}

void AppendWhereRows(std::string& out, const QryStream& query) {
    for (const QryWhereItem& row : query.whereItems) {
        for (const std::string* part :
             {&row.connector, &row.expression1, &row.comparison, &row.expression2, &row.closing}) {
            AppendPart(out, *part);
        }
    }
}

void AppendHavingRows(std::string& out, const QryStream& query) {
    for (const QryWhereItem& row : query.havingItems) {
        if (!row.connector.empty()) out += StrCat(row.connector, " ");
        out += row.expression1;
        for (const std::string* part : {&row.comparison, &row.expression2, &row.closing}) AppendPart(out, *part);
    }
}

AgnKeyColumn KeyOf(const PdmColumn& column) {
    return {.type = AgnTypeClassOf(column)};
}

}  // namespace

KfTypeClass AgnTypeClassOf(const PdmColumn& column) {
    // A column without a data type counts as a number and is not classified at all.
    if (column.dataType.empty()) return KfTypeClass::Number;
    return KfClassifyDataType(PdmDefinitionOf(column), column.dataType);
}

std::optional<std::string> AgnTableSelect(const PdmTable& table) {
    const ObjList<PdmColumn> columns = table.Columns();
    if (columns.empty()) return std::nullopt;
    std::string statement = "select ";
    ItemList items(statement);
    for (const PdmColumn& column : columns) items.Add(StrCat(table.Code(), ".", column.Code()));
    return statement += StrCat(" from ", table.Code());
}

std::string AgnViewSelect(const PdmView& view) {
    return StrReplaceCharSet(QryBuildSelectText(view.query, {.leadingText = false, .trailingText = false}), "\r\n",
                             ' ');
}

std::string AgnViewSelectWithArguments(const PdmReference& reference, const PdmView& view) {
    const QryStream& query = view.query;
    std::string statement = "select ";
    ItemList selected(statement);
    for (const QrySelectItem& item : query.selectItems) {
        if (!item.expression.empty()) selected.Add(item.expression, item.alias);
    }
    statement += " from ";
    ItemList tables(statement);
    for (const QryFromItem& item : query.fromItems) {
        if (!item.table.empty()) tables.Add(item.table, item.alias);
    }
    // The view's own conditions get parentheses of their own, so that an "or" among them cannot
    // let rows past the arguments. With the row "status = 1" and one shown join column c, the text
    // becomes " where ( status = 1) and (c = :arg1)"; without rows it is " where (c = :arg1)".
    const bool hasRows = !query.whereItems.empty();
    if (hasRows) statement += " where (";
    AppendWhereRows(statement, query);
    // An argument keeps the number of its join, which is its key column's place.
    bool hasArguments = false;
    int32_t number = 0;
    for (const PdmJoinedColumns& joined : reference.JoinedColumns()) {
        // Counted before the test below, so a join whose column the view does not show still uses
        // up its number. If the first of two is not shown, the only condition reads ":arg2", which
        // is still the second key column.
        ++number;
        const QrySelectItem* shown = KfViewSelectsColumn(joined.child, view);
        if (!shown) continue;
        statement += hasArguments ? " and " : hasRows ? ") and (" : " where (";
        statement += StrCat(shown->expression, " = :arg", StrFromLong(number));
        hasArguments = true;
    }
    // Closes the one parenthesis still open, be it that of the rows or that of the arguments.
    if (hasRows || hasArguments) statement += ")";
    if (!query.groupByItems.empty()) {
        statement += " group by ";
        ItemList grouped(statement);
        for (const std::string& column : query.groupByItems) {
            if (!column.empty()) grouped.Add(column);
        }
    }
    if (!query.havingItems.empty()) statement += " having ";
    AppendHavingRows(statement, query);
    if (!query.orderByItems.empty()) {
        statement += " order by ";
        ItemList ordered(statement);
        for (const QryOrderByItem& item : query.orderByItems) {
            if (!item.column.empty()) ordered.Add(item.column, item.direction);
        }
    }
    return statement;
}

AgnMasterTable AgnViewMasterTable(const PdmView& view) {
    for (const QryFromItem& item : view.query.fromItems) {
        // Items that resolve to no table are passed over. If none resolves, the null table leaves
        // AgnViewKeys empty, and AgnViewKeyColumns then reports the view.
        if (PdmTable* table = QryResolveTable(view.objects, view.query, item.table, true)) {
            return {table, !item.alias.empty()};
        }
    }
    return {};
}

std::vector<AgnViewKey> AgnViewKeys(const PdmView& view) {
    const AgnMasterTable master = AgnViewMasterTable(view);
    // The entries point into the view's query and are good only while that stays unchanged. They
    // follow the select list, so a key column shown twice appears twice, and a key shown only in
    // part is accepted.
    std::vector<AgnViewKey> keys;
    if (!master.table) return keys;
    for (const QrySelectItem& item : view.query.selectItems) {
        if (item.expression.empty()) continue;
        PdmColumn* column = QryResolveColumn(view.objects, view.query, item.expression,
                                             {.tables = master.hasAlias, .selectItems = false});
        // The key of another joined table does not count, only that of the master table.
        if (column && column->primary && column->Table() == master.table) keys.push_back({&item, column});
    }
    return keys;
}

std::optional<std::vector<AgnKeyColumn>> AgnTableKeyColumns(const PdmTable& table) {
    std::vector<AgnKeyColumn> keys;
    for (const PdmColumn& column : table.PrimaryKey()) keys.push_back(KeyOf(column));
    if (keys.empty()) {
        VarSet(text::kAgnTableCode.wording, table.Code());
        MwnAppendStringId(text::kAgnTableWithoutKey);
        return std::nullopt;
    }
    return keys;
}

std::optional<std::vector<AgnKeyColumn>> AgnViewKeyColumns(const PdmView& view) {
    std::vector<AgnKeyColumn> keys;
    for (const AgnViewKey& key : AgnViewKeys(view)) keys.push_back(KeyOf(*key.column));
    if (keys.empty()) {
        VarSet(text::kAgnViewCode.wording, view.Code());
        MwnAppendStringId(text::kAgnViewWithoutKey);
        return std::nullopt;
    }
    return keys;
}

std::vector<AgnKeyColumn> AgnJoinKeyColumns(const PdmReference& reference) {
    std::vector<AgnKeyColumn> keys;
    if (!reference.Child()) return keys;
    // The type is the parent column's for both sides, so a master and its detail agree on the
    // class of each value.
    for (const PdmJoinedColumns& joined : reference.JoinedColumns()) keys.push_back(KeyOf(joined.parent));
    return keys;
}

std::optional<std::string> AgnDetailSelect(const PdmReference& reference, const ObjHeader& dataObject) {
    if (const auto* view = ObjCast<PdmView>(&dataObject)) {
        // A view needs at least one join here, while a table without joins gets its plain select
        // with no condition.
        if (reference.Joins().empty()) return std::nullopt;
        return AgnViewSelectWithArguments(reference, *view);
    }
    const auto* table = ObjCast<PdmTable>(&dataObject);
    const PdmTable* child = reference.Child();
    if (!table || !child) return std::nullopt;
    std::optional<std::string> statement = AgnTableSelect(*table);
    if (!statement) return std::nullopt;
    int32_t number = 0;
    for (const PdmJoin& join : reference.Joins()) {
        const PdmColumnPair* pair = join.Pair();
        // One incomplete join gives up the whole statement rather than being left out, since a
        // missing condition would let in rows that belong to other parents. For a child o with one
        // join the end reads " where o.cust=:arg1".
        if (!pair || !pair->ParentColumn() || !pair->ChildColumn()) return std::nullopt;
        ++number;
        *statement += StrCat(number == 1 ? " where " : " and ", child->Code(), ".", pair->ChildColumn()->Code(),
                             "=:arg", StrFromLong(number));
    }
    return statement;
}

}  // namespace qv
