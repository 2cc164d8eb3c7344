/*
 * Turns the clauses of a query into rows of text cells that a list can show, and turns edited rows
 * back into the clauses. The page picks the column layout, the item list and the reader, so the
 * order of cells must agree between the layout, the Texts overloads and the functions that read a
 * record. On top of the rows it builds the choice lists and decides which row or choice a text
 * stands for: by exact text for tables, and by resolved columns and aliases elsewhere. The last
 * functions work on plain text: the connector of a condition and the query to verify.
 */
#include "engine/pdm/query_pages.h"

#include "engine/core/model.h"
#include "engine/core/strings.h"
#include "engine/dbms/definition.h"
#include "engine/pdm/view_query.h"

namespace qv {
namespace {

// A row holds the query's whole text, however long.
constexpr int32_t kWholeText = std::numeric_limits<int32_t>::max();
constexpr int32_t kExpressionLength = 1024;
constexpr int32_t kWordLength = 30;

constexpr QryRowColumn kTablesColumns[] = {{"TABLE", kExpressionLength, 138}, {"ALIAS", kWordLength, 32}};
constexpr QryRowColumn kSelectColumns[] = {{"EXPRESSION", kExpressionLength, 138}, {"ALIAS", kWordLength, 32}};
constexpr QryRowColumn kConditionColumns[] = {{"CONNECTOR", kWordLength, 34},
                                              {"EXPRESSION1", kExpressionLength, 82},
                                              {"OPERATOR", kWordLength, 54},
                                              {"EXPRESSION2", kExpressionLength, 82},
                                              {"CLOSING", kWordLength, 12}};
constexpr QryRowColumn kGroupByColumns[] = {{"COLUMN", kExpressionLength, 160}};
constexpr QryRowColumn kOrderByColumns[] = {{"EXPRESSION", kExpressionLength, 140}, {"DIRECTION", 8, 32}};

constexpr std::string_view kSetOperators[] = {"union", "intersect", "except", "minus"};

// The pages whose items carry flags. QryRowTableColumns adds the hidden column and Fill writes it
// by this answer, while SelectItem and ConditionRow read it without asking, so they fit just these
// pages.
bool HasFlags(QryPage page) {
    return page == QryPage::Columns || page == QryPage::Where || page == QryPage::Having;
}

// The flags sit right after the visible columns: index 2 on the Columns page, 5 on Where and
// Having. A new visible column therefore moves them without a change here.
int FlagsColumn(QryPage page) {
    return static_cast<int>(QryPageColumns(page).size());
}

// Fill writes these texts by position, so their order is that of the page's columns, and the
// reader of the same item type must take them back in that order.
std::vector<std::string> Texts(const QryFromItem& item) {
    return {item.table, item.alias};
}
std::vector<std::string> Texts(const QrySelectItem& item) {
    return {item.expression, item.alias};
}
std::vector<std::string> Texts(const QryWhereItem& row) {
    return {row.connector, row.expression1, row.comparison, row.expression2, row.closing};
}
std::vector<std::string> Texts(const std::string& item) {
    return {item};
}
std::vector<std::string> Texts(const QryOrderByItem& item) {
    return {item.column, item.direction};
}

template <typename Item>
int32_t FlagsOf(const Item& item) {
    // For an item type without flags this branch is not compiled at all, which lets one Fill
    // template serve every item type, plain strings included.
    if constexpr (requires { item.flags; }) {
        return item.flags;
    } else {
        return 0;
    }
}

template <typename Item>
void Fill(QryPage page, const std::vector<Item>& items, TblTable& rows) {
    // The old records go first, so a second fill does not double the rows and an empty clause
    // leaves an empty table.
    TblFreeAllRecords(rows);
    for (const Item& item : items) {
        TblRecord& record = TblAppendRecord(rows);
        const std::vector<std::string> texts = Texts(item);
        for (std::size_t column = 0; column < texts.size(); ++column) {
            TblSetText(record, static_cast<int>(column), texts[column]);
        }
        // Without the test, a page that has no hidden column would be written past its last one:
        // on the Tables page the index would be 2, with only cells 0 and 1 there.
        if (HasFlags(page)) TblSetInt(record, FlagsColumn(page), FlagsOf(item));
    }
}

std::string TextAt(const TblRecord& record, int column) {
    return std::string(TblGetText(record, column));
}

// The page is not needed here, but the parameter keeps the signature that Collect takes as a
// function pointer.
QryFromItem FromItem(QryPage, const TblRecord& record) {
    return {TextAt(record, 0), TextAt(record, 1)};
}
QrySelectItem SelectItem(QryPage page, const TblRecord& record) {
    return {TextAt(record, 0), TextAt(record, 1), TblGetInt(record, FlagsColumn(page))};
}
QryWhereItem ConditionRow(QryPage page, const TblRecord& record) {
    return {TextAt(record, 0), TextAt(record, 1), TextAt(record, 2),
            TextAt(record, 3), TextAt(record, 4), TblGetInt(record, FlagsColumn(page))};
}
std::string GroupByItem(QryPage, const TblRecord& record) {
    return TextAt(record, 0);
}
QryOrderByItem OrderByItem(QryPage, const TblRecord& record) {
    return {TextAt(record, 0), TextAt(record, 1)};
}

template <typename Item>
void Collect(QryPage page, const TblTable& rows, Item (*read)(QryPage, const TblRecord&), std::vector<Item>& items) {
    // The clause is built anew from the rows: their order becomes the order of the items, and an
    // empty table empties the clause.
    items.clear();
    items.reserve(rows.records.size());
    for (const auto& record : rows.records) items.push_back(read(page, *record));
}

// Case counts on the Tables page: "Orders" and "ORDERS" are two texts there, while QryChoiceIndex
// lower-cases the texts of the other pages.
bool IsExact(QryPage page) {
    return page == QryPage::Tables;
}

// Uses the same lookup options as Equivalent. If the two differed, the choice marked for a row and
// the row found for a choice could disagree.
PdmColumn* ColumnOf(const ObjList<>& tables, const QryStream& query, std::string_view text) {
    return QryResolveColumn(tables, query, text, {.tables = true, .selectItems = true});
}

bool Equivalent(QryPage page, std::string_view a, std::string_view b, const ObjList<>& tables, const QryStream& query) {
    return IsExact(page) ? a == b : QryNamesEquivalent(tables, query, a, b, {.tables = true, .selectItems = true});
}

// Words as the connector is cut into them: each with the delimiter that ends it.
std::vector<std::string_view> Words(std::string_view text) {
    // These are views, not copies, so the connector text must outlive the result.
    std::vector<std::string_view> words;
    while (const std::optional<TxtWord> word = TxtIterNextWord(text)) {
        if (!word->text.empty()) words.push_back(word->text);
    }
    return words;
}

// A word still carries its delimiter, as in "AND ", so the test is for a prefix and not for
// equality.
bool IsAndWord(std::string_view word) {
    return word.size() > 2 && StrStartsWithNoCase(word, "and");
}
bool IsOrWord(std::string_view word) {
    return word.size() > 1 && StrStartsWithNoCase(word, "or");
}

bool StartsWithWord(std::string_view text, std::string_view word) {
    if (!StrStartsWithNoCase(text, word)) return false;
    // A text that ends with the word counts as followed by a space. So "union" and "UNION ALL"
    // start with the word "union", but "unions" and "union_x" do not.
    const char after = text.size() > word.size() ? text[word.size()] : ' ';
    // The cast matters: std::isalnum is undefined for a negative char, which a non-ASCII byte can
    // be.
    return !std::isalnum(static_cast<unsigned char>(after)) && after != '_';
}

}  // namespace

std::span<const QryRowColumn> QryPageColumns(QryPage page) {
    switch (page) {
        case QryPage::Tables: return kTablesColumns;
        case QryPage::Columns: return kSelectColumns;
        case QryPage::Where:
        case QryPage::Having: return kConditionColumns;
        case QryPage::GroupBy: return kGroupByColumns;
        case QryPage::OrderBy: return kOrderByColumns;
    }
    return {};
}

std::vector<TblColumnDef> QryRowTableColumns(QryPage page) {
    std::vector<TblColumnDef> columns;
    for (const QryRowColumn& column : QryPageColumns(page)) {
        columns.push_back({.name = std::string(column.name), .length = kWholeText, .width = column.width});
    }
    // Must stay last, because FlagsColumn takes the number of visible columns as its index.
    if (HasFlags(page)) columns.push_back({.name = "FLAGS", .type = TblColumnType::Int});
    return columns;
}

void QryFillRows(QryPage page, const QryStream& query, TblTable& rows) {
    switch (page) {
        case QryPage::Tables: return Fill(page, query.fromItems, rows);
        case QryPage::Columns: return Fill(page, query.selectItems, rows);
        case QryPage::Where: return Fill(page, query.whereItems, rows);
        case QryPage::GroupBy: return Fill(page, query.groupByItems, rows);
        case QryPage::Having: return Fill(page, query.havingItems, rows);
        case QryPage::OrderBy: return Fill(page, query.orderByItems, rows);
    }
}

void QryCollectRows(QryPage page, const TblTable& rows, QryStream& query) {
    switch (page) {
        case QryPage::Tables: return Collect(page, rows, FromItem, query.fromItems);
        case QryPage::Columns: return Collect(page, rows, SelectItem, query.selectItems);
        case QryPage::Where: return Collect(page, rows, ConditionRow, query.whereItems);
        case QryPage::GroupBy: return Collect(page, rows, GroupByItem, query.groupByItems);
        case QryPage::Having: return Collect(page, rows, ConditionRow, query.havingItems);
        case QryPage::OrderBy: return Collect(page, rows, OrderByItem, query.orderByItems);
    }
}

std::vector<std::string> QryTableChoices(const MdlModel& model) {
    std::vector<std::string> codes;
    for (const PdmTable& table : MdlListOfClass<PdmTable>(model)) codes.push_back(table.Code().str());
    // Case is ignored, so "account" comes before "Zone", which a plain comparison of bytes would
    // turn round.
    std::ranges::sort(codes, [](const std::string& a, const std::string& b) { return StrCompareNoCase(a, b) < 0; });
    return codes;
}

std::vector<std::string> QryColumnChoices(QryPage page, const ObjList<>& tables, const QryStream& query) {
    const bool withStars = page == QryPage::Columns;
    std::vector<std::string> choices;
    if (withStars) choices.emplace_back("*");
    for (const PdmTable& table : ObjListOfClass<PdmTable>(tables)) {
        const std::string_view alias = QryGetTableAlias(query, table.Code());
        // Once a table has an alias, its columns are named through it: ORDERS with the alias O
        // gives "O.ID", and without one "ORDERS.ID".
        const std::string qualifier(alias.empty() ? table.Code().view() : alias);
        if (withStars) choices.push_back(qualifier + ".*");
        for (const PdmColumn& column : table.Columns()) choices.push_back(StrCat(qualifier, ".", column.Code()));
    }
    return choices;
}

std::vector<std::string> QryOperatorChoices(const DbmDefinition* definition) {
    std::vector<std::string> choices;
    if (definition) {
        for (std::string_view line : TxtLines(definition->operators)) {
            if (const std::string_view item = StrTrim(line); !item.empty()) choices.emplace_back(item);
        }
    }
    // A definition whose operator list is empty or has only blank lines is treated like no
    // definition.
    if (choices.empty()) {
        for (std::string_view item : QryOperators()) choices.emplace_back(item);
    }
    return choices;
}

// Keeps pointers to the tables and the query, so both must outlive the index. Choices are resolved
// to columns here and texts later in Find, so the index must be built again after either has
// changed.
QryChoiceIndex::QryChoiceIndex(std::span<const std::string> choices, QryPage page, const ObjList<>& tables,
                               const QryStream& query)
    : exact_(IsExact(page)), count_(choices.size()), tables_(&tables), query_(&query) {
    for (int index = 0; index < static_cast<int>(choices.size()); ++index) {
        const std::string& choice = choices[index];
        // try_emplace keeps the entry that is already there, so of two choices with the same text,
        // or the same column below, the first one stands.
        byText_.try_emplace(exact_ ? choice : StrToLower(choice), index);
        if (exact_) continue;
        if (const PdmColumn* column = ColumnOf(tables, query, choice)) byColumn_.try_emplace(column, index);
    }
}

int QryChoiceIndex::Find(std::string_view text) const {
    // An empty cell stands for no choice, so it marks nothing in Chosen.
    if (text.empty()) return -1;
    const auto byText = byText_.find(exact_ ? std::string(text) : StrToLower(text));
    int found = byText == byText_.end() ? -1 : byText->second;
    // A default-constructed index has no tables and stops here, before the pointers are used.
    if (exact_ || !tables_) return found;
    if (const PdmColumn* column = ColumnOf(*tables_, *query_, text)) {
        const auto byColumn = byColumn_.find(column);
        // The text and the column may lead to different choices, and the lower index wins: a text
        // match at 7 and a column match at 4 give 4, and so does a column match at 4 alone.
        if (byColumn != byColumn_.end() && (found < 0 || byColumn->second < found)) found = byColumn->second;
    }
    return found;
}

std::vector<bool> QryChoiceIndex::Chosen(const TblTable& rows, int column) const {
    std::vector<bool> chosen(count_);
    for (const auto& record : rows.records) {
        const int index = Find(TblGetText(*record, column));
        // Rows that match no choice are skipped. A found index is always below the size of the
        // vector, since both come from the same list of choices.
        if (index >= 0) chosen[static_cast<std::size_t>(index)] = true;
    }
    return chosen;
}

int QryFindEquivalentRow(QryPage page, const TblTable& rows, int column, std::string_view text, const ObjList<>& tables,
                         const QryStream& query) {
    for (int row = 0; row < TblRecordCount(rows); ++row) {
        if (Equivalent(page, TblGetText(*rows.records[row], column), text, tables, query)) return row;
    }
    return -1;
}

bool QryMayAddRow(QryPage page, const TblTable& rows, std::string_view text, const ObjList<>& tables,
                  const QryStream& query) {
    // Only column 0 is compared, which is the table on the Tables page and the expression on the
    // Columns page; the alias plays no part.
    return !text.empty() && QryFindEquivalentRow(page, rows, 0, text, tables, query) < 0;
}

bool QryMayModifyRow(QryPage page, const TblTable& rows, int row, std::string_view text, const ObjList<>& tables,
                     const QryStream& query) {
    if (!TblGetRecord(rows, row) || text.empty()) return false;
    // A row may keep its own text. If the text is found in row 2, modifying row 2 is allowed and
    // modifying row 1 is refused.
    const int same = QryFindEquivalentRow(page, rows, 0, text, tables, query);
    return same < 0 || same == row;
}

QryChoiceToggle QryToggleChoice(QryPage page, const TblTable& rows, std::string_view choice, bool selected,
                                const ObjList<>& tables, const QryStream& query) {
    // When the rows already agree with the selection, the result is no action, so the same
    // notification arriving twice neither adds a second row nor removes another.
    const int row = QryFindEquivalentRow(page, rows, 0, choice, tables, query);
    if (selected && row < 0 && !choice.empty()) return {QryChoiceToggle::Action::AddRow};
    if (!selected && row >= 0) return {QryChoiceToggle::Action::RemoveRow, row};
    return {};
}

QryConnectorChecks QryConnectorWords(std::string_view connector) {
    QryConnectorChecks checks;
    const std::vector<std::string_view> words = Words(connector);
    checks.andWord = std::ranges::any_of(words, IsAndWord);
    // "and" wins when both words occur, so at most one of the two boxes is ever set.
    checks.orWord = !checks.andWord && std::ranges::any_of(words, IsOrWord);
    return checks;
}

std::string QryRebuildConnector(std::string_view connector, QryConnectorChecks checks) {
    // The chosen word goes to the front, and the loop drops the old and/or words wherever they
    // stand. "or (" with the and box set becomes "and (", and with neither box set "(".
    std::string rebuilt = checks.andWord ? "and " : checks.orWord ? "or " : "";
    for (std::string_view word : Words(connector)) {
        if (!IsAndWord(word) && !IsOrWord(word)) rebuilt += word;
    }
    return rebuilt;
}

std::string QryVerifyText(const QryStream& query) {
    // A query that is kept whole is built with the default options; its leading and trailing texts
    // are not examined.
    if (QryIsKeptWhole(query)) return QryBuildSelectText(query);
    const bool withClause = StartsWithWord(query.leadingText, "with");
    // Only the first word of the trailing text decides: "union all select ..." is included, while
    // a text that starts with any other word is left out.
    const bool setOperation = std::ranges::any_of(
        kSetOperators, [&](std::string_view word) { return StartsWithWord(query.trailingText, word); });
    return QryBuildSelectText(query, {.leadingText = withClause, .trailingText = setOperation});
}

}  // namespace qv
