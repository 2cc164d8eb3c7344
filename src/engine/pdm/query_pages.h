// What the pages of the query builder decide: the rows that a query gives each page, the choices beside them, which
// choice a row stands for, and the query that the rows give back. The dialog only binds its controls to these rows.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/table.h"
#include "engine/pdm/objects.h"
#include "engine/query/query.h"

namespace qv {

struct DbmDefinition;

// In the order of the builder's tabs.
enum class QryPage : int { Tables, Columns, Where, GroupBy, Having, OrderBy };
inline constexpr std::array kQryPages{QryPage::Tables,  QryPage::Columns, QryPage::Where,
                                      QryPage::GroupBy, QryPage::Having,  QryPage::OrderBy};
inline constexpr int kQryPageCount = 6;

// A column of a page's rows that the user sees and edits. Rows hold any text that the query has; `typedLength` limits
// only what is typed into the column's control.
struct QryRowColumn {
    std::string_view name;
    int32_t typedLength = 0;
    int32_t width = 0;  // In the row list, in dialog units.
};

// The visible columns of the page's rows, in the order of their texts in the query's items.
std::span<const QryRowColumn> QryPageColumns(QryPage page);
// The row table's columns, without controls; a hidden last column keeps what the rows do not show.
std::vector<TblColumnDef> QryRowTableColumns(QryPage page);

// The rows replace the table's rows.
void QryFillRows(QryPage page, const QryStream& query, TblTable& rows);
// The rows replace the query's items of the page.
void QryCollectRows(QryPage page, const TblTable& rows, QryStream& query);

// ---- Choices

// The codes of all tables of the model, sorted.
std::vector<std::string> QryTableChoices(const MdlModel& model);
// Each listed table's columns, qualified by the table's alias or code. The Columns page adds "*" and each table's ".*".
std::vector<std::string> QryColumnChoices(QryPage page, const ObjList<>& tables, const QryStream& query);
// The DBMS's own list of operators when it has one, else the builder's.
std::vector<std::string> QryOperatorChoices(const DbmDefinition* definition);

// Which choice stands for a text: the first that is the same text, or the same column of the listed tables through
// the query's aliases. The Tables page compares texts exactly. Built once per refresh.
class QryChoiceIndex {
public:
    QryChoiceIndex() = default;
    QryChoiceIndex(std::span<const std::string> choices, QryPage page, const ObjList<>& tables, const QryStream& query);

    int Find(std::string_view text) const;  // -1 for none.
    // One flag per choice: whether some row of the column stands for it.
    std::vector<bool> Chosen(const TblTable& rows, int column) const;

private:
    bool exact_ = false;
    std::size_t count_ = 0;
    const ObjList<>* tables_ = nullptr;
    const QryStream* query_ = nullptr;
    std::unordered_map<std::string, int> byText_;
    std::unordered_map<const PdmColumn*, int> byColumn_;
};

// The first row whose text in the column is equivalent to the text (exactly, on the Tables page); -1 for none.
int QryFindEquivalentRow(QryPage page, const TblTable& rows, int column, std::string_view text, const ObjList<>& tables,
                         const QryStream& query);
// Add and Modify refuse an empty text and one that another row already has.
bool QryMayAddRow(QryPage page, const TblTable& rows, std::string_view text, const ObjList<>& tables,
                  const QryStream& query);
bool QryMayModifyRow(QryPage page, const TblTable& rows, int row, std::string_view text, const ObjList<>& tables,
                     const QryStream& query);

// What picking or unpicking a choice does to the rows.
struct QryChoiceToggle {
    enum class Action { None, AddRow, RemoveRow } action = Action::None;
    int row = -1;  // The row to remove.
};
QryChoiceToggle QryToggleChoice(QryPage page, const TblTable& rows, std::string_view choice, bool selected,
                                const ObjList<>& tables, const QryStream& query);

// ---- The connector of a where or having row

struct QryConnectorChecks {
    bool andWord = false;
    bool orWord = false;
};

QryConnectorChecks QryConnectorWords(std::string_view connector);
// The connector with its and/or word as the boxes say, before its other words, such as opening parentheses.
std::string QryRebuildConnector(std::string_view connector, QryConnectorChecks checks);

// What the database is asked to check: the query with a WITH before it and a set operator's query after it, since
// those belong to the query; other leading or trailing text does not.
std::string QryVerifyText(const QryStream& query);

}  // namespace qv
