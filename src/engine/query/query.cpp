/*
 * Treats a query as pieces of text: it joins the lists of a QryStream into a SELECT statement, and
 * finds or replaces names in them by comparison, without a model. QryBuildSelectText writes the
 * clauses in SQL order, unless the query consists of its trailing text alone. Renaming takes the
 * texts from QryColumnTexts and changes their qualifiers through QryRequalifyName. The split and
 * lookup functions return views into their arguments, which must outlive the results.
 */
#include "engine/query/query.h"

#include <cctype>

#include "engine/core/strings.h"

namespace qv {
namespace {

constexpr std::size_t kWrapWidth = 80;

constexpr std::string_view kOperators[] = {
    "=",           "!=",     "<>",         ">",     "<",        ">=",      "<=",          "in",     "not in", "between",
    "not between", "exists", "not exists", "like",  "not like", "is null", "is not null", "= any",  "!= any", "> any",
    "< any",       ">= any", "<= any",     "= all", "!= all",   "> all",   "< all",       ">= all", "<= all"};

void AppendWord(std::string& text, std::string_view word) {
    if (!word.empty()) text.append(" ").append(word);
}

// An alias or a sort direction without its expression gives an empty text, which AddList then
// skips.
std::string ItemText(std::string text, std::string_view lastWord) {
    if (!text.empty()) AppendWord(text, lastWord);
    return text;
}
std::string ItemText(const QrySelectItem& item) {
    return ItemText(item.expression, item.alias);
}
std::string ItemText(const QryFromItem& item) {
    return ItemText(item.table, item.alias);
}
std::string ItemText(const QryOrderByItem& item) {
    return ItemText(item.column, item.direction);
}
std::string ItemText(const std::string& groupByItem) {
    return groupByItem;
}

std::string RowText(const QryWhereItem& row, bool first) {
    const std::string_view connector = first ? QryWithoutJoiningWord(row.connector) : std::string_view(row.connector);
    std::string text = connector.empty() ? row.expression1 : StrCat(connector, " ", row.expression1);
    AppendWord(text, row.comparison);
    AppendWord(text, row.expression2);
    AppendWord(text, row.closing);
    return text;
}

// An item that ends in a "--" remark has ended its line already.
void AddLine(std::string& text, std::string_view line) {
    if (line.empty()) return;
    if (!text.empty() && !text.ends_with('\n')) text += "\r\n";
    text += line;
}

template <typename Item>
void AddList(std::string& text, std::string_view keyword, const std::vector<Item>& items) {
    AddLine(text, keyword);
    std::size_t width = 0;
    for (const Item& item : items) {
        const std::string itemText = ItemText(item);
        if (itemText.empty()) continue;
        // The width is zero only before the first item written, so skipped items leave no stray
        // comma.
        const std::string_view separator = width == 0 ? " " : ", ";
        text += separator;
        width += separator.size() + itemText.size();
        // The break comes before the item that would pass the limit. After an item of 50
        // characters the width is 51; one of 40 makes it 51 + 2 + 40 = 93, so it starts a new line
        // and the width is 40 again. An item longer than the limit gets a line of its own.
        if (width > kWrapWidth) {
            text += "\r\n";
            width = itemText.size();
        }
        text += itemText;
    }
}

// A row without text would leave the keyword alone, or put it before the next row's connector.
void AddConditions(std::string& text, std::string keyword, const std::vector<QryWhereItem>& rows) {
    for (const QryWhereItem& row : rows) {
        // The keyword doubles as the mark of the first row: it is emptied when a row is written,
        // so later rows keep their connectors. Rows without text do not use it up.
        if (const std::string rowText = RowText(row, !keyword.empty()); !rowText.empty()) {
            AddLine(text, std::exchange(keyword, {}) + rowText);
        }
    }
}

template <typename Item>
std::string_view LookUp(const std::vector<Item>& items, std::string Item::* key, std::string_view wanted,
                        std::string Item::* result) {
    // Items without an alias have an empty key, so an empty search would return the first of them.
    // No match and a match with an empty result look the same to the caller.
    if (wanted.empty()) return {};
    const auto found = std::ranges::find_if(items, [&](const Item& item) { return StrEqualNoCase(item.*key, wanted); });
    return found == items.end() ? std::string_view() : (*found).*result;
}

}  // namespace

// The first condition joins nothing: an "and" or "or" before it, which a first row loses when the rows above it go,
// would make a text that no database takes. Its parentheses stay.
std::string_view QryWithoutJoiningWord(std::string_view connector) {
    const std::string_view text = StrTrim(connector);
    for (const std::string_view word : {"and", "or"}) {
        if (!StrStartsWithNoCase(text, word)) continue;
        // The next character shows whether the word ends there: "and (" becomes "(", while a
        // connector that begins with "order" is returned unchanged. The cast below is needed
        // because isalnum is undefined for negative values.
        const char after = text.size() > word.size() ? text[word.size()] : ' ';
        if (!std::isalnum(static_cast<unsigned char>(after)) && after != '_') return StrTrim(text.substr(word.size()));
    }
    return connector;
}

std::string QryBuildSelectText(const QryStream& query, QryTextParts parts) {
    // Without this return, bare "select" and "from" keywords would precede the text. The choice of
    // parts has no effect here.
    if (QryIsKeptWhole(query)) return query.trailingText;
    std::string text = parts.leadingText ? query.leadingText : std::string();
    AddList(text, "select", query.selectItems);
    AddList(text, "from", query.fromItems);
    AddConditions(text, "where ", query.whereItems);
    // AddList writes its keyword even for an empty list, so the optional clauses are tested first.
    if (!query.groupByItems.empty()) AddList(text, "group by", query.groupByItems);
    AddConditions(text, "having ", query.havingItems);
    if (parts.orderBy && !query.orderByItems.empty()) AddList(text, "order by", query.orderByItems);
    if (parts.trailingText) AddLine(text, query.trailingText);
    return text;
}

bool QryIsKeptWhole(const QryStream& query) {
    // Comparison with a query that has nothing but this trailing text makes content in any
    // compared field count against it.
    QryStream bare;
    bare.trailingText = query.trailingText;
    return !query.trailingText.empty() && query == bare;
}

bool QryMatchKeyword(std::string_view text, std::string_view keyword) {
    if (!StrStartsWithNoCase(text, keyword)) return false;
    // A keyword must end where it matches, so "in (1)" matches "in" but "inner" does not, and ">=
    // 5" does not match ">".
    return text.size() == keyword.size() || text[keyword.size()] == ' ' || text[keyword.size()] == '(';
}

std::span<const std::string_view> QryOperators() {
    return kOperators;
}

std::string_view QrySplitLastName(std::string_view name) {
    // Without a point, rfind gives npos, which wraps to 0 when 1 is added, and the whole name is
    // returned.
    return name.substr(name.rfind('.') + 1);
}

QryQualifiedName QrySplitQualifiedName(std::string_view text) {
    const std::size_t point = text.rfind('.');
    if (point == std::string_view::npos) return {{}, text};
    // Only the part next to the column counts as qualifier: "public.t.x" gives t and x.
    return {QrySplitLastName(text.substr(0, point)), text.substr(point + 1)};
}

std::string_view QryGetTableAlias(const QryStream& query, std::string_view tableName) {
    return LookUp(query.fromItems, &QryFromItem::table, QrySplitLastName(tableName), &QryFromItem::alias);
}

std::string_view QryGetSelectAlias(const QryStream& query, std::string_view expression) {
    return LookUp(query.selectItems, &QrySelectItem::expression, expression, &QrySelectItem::alias);
}

std::string_view QryGetSelectExpression(const QryStream& query, std::string_view alias) {
    return LookUp(query.selectItems, &QrySelectItem::alias, alias, &QrySelectItem::expression);
}

bool QryIsColumnNameSelected(const QryStream& query, std::string_view columnName) {
    const std::string_view column = QrySplitLastName(columnName);
    return !column.empty() && std::ranges::any_of(query.selectItems, [&](const QrySelectItem& item) {
        return StrEqualNoCase(QrySplitLastName(item.expression), column);
    });
}

// The pointers lead into the query's own lists, so they hold only until one of these grows,
// shrinks or is replaced. FROM items are left out, as they name tables.
std::vector<std::string*> QryColumnTexts(QryStream& query) {
    std::vector<std::string*> texts;
    texts.reserve(query.selectItems.size() + 2 * (query.whereItems.size() + query.havingItems.size()));
    for (QrySelectItem& item : query.selectItems) texts.push_back(&item.expression);
    for (auto* rows : {&query.whereItems, &query.havingItems}) {
        for (QryWhereItem& row : *rows) texts.insert(texts.end(), {&row.expression1, &row.expression2});
    }
    for (std::string& item : query.groupByItems) texts.push_back(&item);
    for (QryOrderByItem& item : query.orderByItems) texts.push_back(&item.column);
    return texts;
}

void QryRequalifyName(std::string& name, std::string_view qualifier) {
    const auto [oldQualifier, column] = QrySplitQualifiedName(name);
    // The name must contain a point, or the subtraction would wrap below zero. For "public.t.x" it
    // gives 10 - 1 - 1 - 1 = 7, which leaves "public." before the qualifier.
    const std::size_t start = name.size() - column.size() - 1 - oldQualifier.size();
    // An owner goes with the old qualifier. Anything else before it belongs to an expression, and stays.
    const std::string_view before = std::string_view(name).substr(0, start);
    const bool isOwner = before.find_first_of(" ()+-*/|,'") == std::string_view::npos;
    // With the new qualifier n, "public.t.x" becomes "n.x", but "a+s.t.x" becomes "a+s.n.x". The
    // result is built apart from the name, because two of its pieces are views into it.
    name = std::string(isOwner ? "" : before).append(qualifier).append(".").append(column);
}

void QryRenameTablesInQuery(QryStream& query, std::span<const QryTableRenaming> renamings) {
    const auto newName = [&](std::string_view name) -> const std::string* {
        if (name.empty()) return nullptr;
        const auto found = std::ranges::find_if(
            renamings, [&](const QryTableRenaming& renaming) { return StrEqualNoCase(renaming.oldTable, name); });
        return found == renamings.end() ? nullptr : &found->newTable;
    };
    // Each text is looked up once against all renamings, so two tables can swap names: A.x becomes
    // B.x and is not turned back. Column texts qualified by some other alias match no old name and
    // stay.
    for (std::string* text : QryColumnTexts(query)) {
        if (const std::string* table = newName(QrySplitQualifiedName(*text).qualifier)) QryRequalifyName(*text, *table);
    }
    for (QryFromItem& item : query.fromItems) {
        if (const std::string* table = newName(item.table)) item.table = *table;
    }
}

void QryRenameTableInQuery(QryStream& query, std::string_view oldTable, std::string_view newTable) {
    const QryTableRenaming renaming{std::string(oldTable), std::string(newTable)};
    QryRenameTablesInQuery(query, {&renaming, 1});
}

}  // namespace qv
