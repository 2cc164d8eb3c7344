/*
 * Resolves the names in a query to the model's tables and columns, and writes default items from
 * those objects. A qualifier leads through the FROM items to a table, in which the column is then
 * sought; a bare name is sought in the listed tables. Rewriting resolves each name against the
 * query before and after an edit to learn what it must become. The add functions append to one
 * query and take aliases from another, which may be empty.
 */
#include "engine/pdm/view_query.h"

#include "engine/core/model.h"
#include "engine/core/strings.h"

namespace qv {
namespace {

using NameSet = std::unordered_set<std::string, StrTextHash, StrTextEqual>;

template <typename T>
T* FindByCode(const ObjList<T>& list, std::string_view code) {
    const auto found = std::ranges::find_if(list, [&](const T& object) { return StrEqualNoCase(object.Code(), code); });
    return found == list.end() ? nullptr : &*found;
}

ObjList<PdmTable> TablesOf(const ObjList<>& objects) {
    return ObjListOfClass<PdmTable>(objects);
}

// How a query qualifies the table's columns.
std::string_view Qualifier(const QryStream& query, const PdmTable& table) {
    // The result points into the query or the table, so it must be used before either changes.
    const std::string_view alias = QryGetTableAlias(query, table.Code());
    return alias.empty() ? table.Code().view() : alias;
}

std::string QualifiedCode(const QryStream& query, const PdmColumn& column) {
    return StrCat(Qualifier(query, *column.Table()), ".", column.Code());
}

// The qualifier that a qualified name must have now; empty when the name is none of our business.
std::string_view NewQualifier(const ObjList<>& objects, const QryStream& oldQuery, const QryStream& newQuery,
                              std::string_view name) {
    const std::string_view qualifier = QrySplitQualifiedName(name).qualifier;
    // The name still binds, but perhaps by the table's code: once T has the alias a, T.x must
    // become a.x. A qualifier that is only an alias matches no item's table, gives an empty result
    // and stays.
    if (QryResolveColumn(objects, newQuery, name)) return QryGetTableAlias(newQuery, qualifier);
    if (!QryResolveColumn(objects, oldQuery, name)) return {};
    // Only the old query binds the name. With "T x" before and "T y" now, x.id becomes y.id, or
    // T.id when no alias is left. The table cannot be null, because QryResolveColumn has just
    // found it by the same qualifier.
    return Qualifier(newQuery, *QryResolveTable(objects, oldQuery, qualifier, true));
}

void QryRewriteName(const ObjList<>& objects, const QryStream& oldQuery, const QryStream& newQuery, std::string& name) {
    if (const std::string_view qualifier = QrySplitQualifiedName(name).qualifier; !qualifier.empty()) {
        const std::string_view wanted = NewQualifier(objects, oldQuery, newQuery, name);
        if (!wanted.empty() && !StrEqualNoCase(wanted, qualifier)) QryRequalifyName(name, wanted);
    } else if (!QryResolveColumn(objects, newQuery, name) && QryResolveColumn(objects, oldQuery, name)) {
        // The old query tells which expression the bare name stood for, and the new one the alias
        // of that same text. When "t.amount total" becomes "t.amount sum", an ORDER BY on total
        // follows to sum; without a new alias the name stays.
        const std::string_view alias = QryGetSelectAlias(newQuery, QryGetSelectExpression(oldQuery, name));
        if (!alias.empty()) name = alias;
    }
}

}  // namespace

PdmTable* QryResolveTable(const ObjList<>& objects, const QryStream& query, std::string_view name, bool matchAlias) {
    const std::string_view wanted = QrySplitLastName(name);
    if (wanted.empty()) return nullptr;
    // A table that the query qualifies by its owner, as a dump writes it (public.t), is the model's table t.
    for (const QryFromItem& item : query.fromItems) {
        const std::string_view table = QrySplitLastName(item.table);
        if (!StrEqualNoCase(table, wanted) && !(matchAlias && StrEqualNoCase(item.alias, wanted))) continue;
        if (PdmTable* found = FindByCode(TablesOf(objects), table)) return found;
    }
    return nullptr;
}

PdmColumn* QryFindColumn(const PdmTable* table, const ObjList<>& objects, const QryStream& query,
                         std::string_view name) {
    const auto [qualifier, code] = QrySplitQualifiedName(name);
    if (code.empty()) return nullptr;
    // A given table makes the qualifier irrelevant. A qualifier that leads to no table ends in
    // null here, since the search below could return a like-named column of another table.
    if (table || !qualifier.empty()) {
        if (!table) table = QryResolveTable(objects, query, qualifier, true);
        return table ? FindByCode(table->Columns(), code) : nullptr;
    }
    for (const PdmTable& candidate : TablesOf(objects)) {
        if (PdmColumn* column = FindByCode(candidate.Columns(), code)) return column;
    }
    return nullptr;
}

PdmColumn* QryResolveColumn(const ObjList<>& objects, const QryStream& query, std::string_view name,
                            QryAliases aliases) {
    const auto [qualifier, code] = QrySplitQualifiedName(name);
    const PdmTable* table = QryResolveTable(objects, query, qualifier, aliases.tables);
    // This must precede QryFindColumn, which gets the bare code and would search all listed tables
    // if the qualifier had found none. Passing the code alone also keeps aliases.tables in force,
    // as QryFindColumn accepts table aliases by itself.
    if (code.empty() || (!qualifier.empty() && !table)) return nullptr;
    PdmColumn* column = QryFindColumn(table, objects, query, code);
    if (!aliases.selectItems) return column;
    // A real column beats a select alias of the same name. The alias is followed one step only, so
    // one that refers to itself cannot recurse. With "t.price p" selected, p binds to the column
    // price of t.
    for (auto item = query.selectItems.begin(); !column && item != query.selectItems.end(); ++item) {
        if (StrEqualNoCase(item->alias, code)) column = QryFindColumn(table, objects, query, item->expression);
    }
    return column;
}

bool QryNamesEquivalent(const ObjList<>& objects, const QryStream& query, std::string_view a, std::string_view b,
                        QryAliases aliases) {
    if (StrEqualNoCase(a, b)) return true;
    const PdmColumn* column = QryResolveColumn(objects, query, a, aliases);
    return column && column == QryResolveColumn(objects, query, b, aliases);
}

bool QryIsJoinCondition(const ObjList<>& objects, const QryStream& query, const QryWhereItem& row) {
    if (row.comparison != "=") return false;
    const PdmColumn* first = QryResolveColumn(objects, query, row.expression1);
    const PdmColumn* second = QryResolveColumn(objects, query, row.expression2);
    for (const PdmReference& reference : ObjListOfClass<PdmReference>(objects)) {
        for (const auto& [parent, child, pair, join] : reference.JoinedColumns()) {
            // Either side may hold the parent. An expression that binds to no column is null and
            // so equals neither address.
            if ((&parent == first && &child == second) || (&parent == second && &child == first)) return true;
        }
    }
    return false;
}

void QryRewriteNames(const ObjList<>& objects, const QryStream& oldQuery, QryStream& newQuery) {
    // Every name is judged against the query as the user left it.
    QryStream rewritten = newQuery;
    // The pointers lead into the copy. Writing into newQuery itself would change the select
    // expressions that later names are looked up by.
    for (std::string* name : QryColumnTexts(rewritten)) QryRewriteName(objects, oldQuery, newQuery, *name);
    newQuery = std::move(rewritten);
}

void QryAddDefaultSelectItems(QryStream& query, const ObjList<>& objects, const QryStream& aliasSource) {
    NameSet selected;
    for (const QrySelectItem& item : query.selectItems) selected.emplace(QrySplitLastName(item.expression));
    for (const PdmTable& table : TablesOf(objects)) {
        for (const PdmColumn& column : table.Columns()) {
            // The set starts with the names already selected, and a code enters it once: A(id,
            // name) and B(id, qty) give A.id, A.name and B.qty.
            if (!selected.emplace(column.Code().view()).second) continue;
            const std::string expression = QualifiedCode(aliasSource, column);
            query.selectItems.push_back({expression, std::string(QryGetSelectAlias(aliasSource, expression))});
        }
    }
}

void QryAddFromItems(QryStream& query, const ObjList<>& objects, const QryStream& aliasSource) {
    for (const PdmTable& table : TablesOf(objects)) {
        query.fromItems.push_back({table.Code().str(), std::string(QryGetTableAlias(aliasSource, table.Code()))});
    }
}

void QryAddJoinConditions(QryStream& query, const ObjList<>& objects, const QryStream& aliasSource) {
    for (const PdmReference& reference : ObjListOfClass<PdmReference>(objects)) {
        for (const auto& [parent, child, pair, join] : reference.JoinedColumns()) {
            query.whereItems.push_back({.connector = query.whereItems.empty() ? "" : "and",
                                        .expression1 = QualifiedCode(aliasSource, parent),
                                        .comparison = "=",
                                        .expression2 = QualifiedCode(aliasSource, child),
                                        .flags = kQryJoinRow});
        }
    }
}

QryStream QryDefaultQuery(const ObjList<>& objects) {
    QryStream query;
    QryAddDefaultSelectItems(query, objects);
    QryAddFromItems(query, objects);
    QryAddJoinConditions(query, objects);
    return query;
}

bool QryRebuildFromItems(QryStream& query, const ObjList<>& objects) {
    const ObjList<PdmTable> tables = TablesOf(objects);
    if (tables.empty()) return false;
    std::vector<QryFromItem> items;
    for (const PdmTable& table : tables) {
        const std::size_t count = items.size();
        for (const QryFromItem& item : query.fromItems) {
            // A table that occurs under several aliases, as in a self-join, keeps all these items.
            if (StrEqualNoCase(item.table, table.Code())) items.push_back({table.Code().str(), item.alias});
        }
        if (items.size() == count) items.push_back({table.Code().str()});
    }
    const MdlModel& model = tables.First()->Model();
    for (const QryFromItem& item : query.fromItems) {
        if (FindByCode(tables, item.table)) continue;
        // An item whose table is in the model but not in the list is dropped; one that the model
        // does not know, such as a function call, is kept after the listed tables.
        const bool inModel = MdlFindObjectByCode<PdmTable>(model, item.table) ||
                             MdlFindObjectByCode<PdmTable>(model, StrToUpper(item.table));
        if (!inModel) items.push_back(item);
    }
    query.fromItems = std::move(items);
    return true;
}

}  // namespace qv
