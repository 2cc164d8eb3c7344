/*
 * Writes the general form of a script: its frame, database, tablespaces, storages, tables,
 * indexes, views and comments. Most writers set named variables and then expand a template of the
 * DBMS definition that reads them, so the setting must come first and a later writer may overwrite
 * it. Control passes from SqlWriteTableAndIndexes through SqlWriteTable to SqlCreateTable and
 * SqlWriteColumn, with calls through run.ops at the steps that a target may replace. Text gathers
 * in run.out.pending until a flush writes it as a line or a close ends the statement.
 */
#include "engine/sqlgen/default_writers.h"

#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/dbms/options.h"
#include "engine/sqlgen/constraint_writers.h"
#include "engine/sqlgen/texts.h"

namespace qv {
namespace {

// The options join the statement before it is closed. If both the template and the options come to
// nothing, nothing is pending and no empty statement is closed.
void CreateWithOptions(SqlRun& run, std::string_view statement, std::string_view optionText) {
    SqlExpandIntoBuffer(run.out, statement);
    SqlWriteOptions(run, optionText);
    if (!run.out.pending.empty()) SqlCloseBuffer(run.out);
}

// What differs between the kinds of spaces that WriteSpaces handles. The views only refer to their
// texts, so the definition must outlive the value.
struct SpaceStatements {
    std::string_view variable;
    Text title;
    bool drops;
    std::string_view drop;
    bool creates;
    std::string_view create;
};

// Treats the spaces one after another, each with its drop before its creation. The variable is set
// anew for each, as both templates read the name from it, and the title appears only if at least
// one of the two statements is asked for.
template <typename Space>
void WriteSpaces(SqlRun& run, const SpaceStatements& statements) {
    for (const Space& space : MdlListOfClass<Space>(run.model)) {
        VarSet(statements.variable, SqlWrittenName(run.target, space.Code()));
        if (statements.drops || statements.creates) SqlWriteTitle(run.out, statements.title);
        if (statements.drops) SqlWriteTemplateStatement(run.out, statements.drop);
        if (statements.creates) CreateWithOptions(run, statements.create, space.options);
    }
}

// The template puts the text in its literal, whose quotes the expander doubles inside it.
void WriteComment(SqlRun& run, std::string_view statement, const ObjHeader& object, std::string_view label) {
    // An object without a label is described by its name, so the statement is written in either
    // case.
    const std::string_view comment = label.empty() ? object.Name().view() : label;
    VarSetWhole("COMMENT", std::string(comment));
    SqlWriteTemplateStatement(run.out, statement);
}

void WriteColumnComments(SqlRun& run, const PdmTable& table) {
    // COLNNO counts from 1 in the order in which the columns are written, not by their place in
    // the model.
    int32_t number = 0;
    for (const PdmColumn& column : SqlPartsOf(run, table).columns) {
        VarSet("COLUMN", SqlColumnName(run.target, column));
        VarSet("COLNNO", ++number);
        WriteComment(run, run.definition.columnComment, column, column.label);
    }
    if (number > 0) SqlWriteEmptyLine(run.out);
}

// A key goes into the table only if the definition both supports it and places it there. The
// alternateKey option is tested here because SqlWriteAlternateKeysInTable does not look at it.
void WriteTableConstraints(SqlRun& run, const PdmTable& table) {
    const DbmDefinition& definition = run.target.definition;
    const SqlGenOptions& options = run.target.options;
    if (definition.enablePrimaryKey && definition.pkInTable) run.ops.primaryKeyClause(run, table);
    if (definition.enableForeignKey && definition.fkInTable) run.ops.foreignKeysInTable(run, table);
    if (definition.enableUniqueConstraint && options.alternateKey) SqlWriteAlternateKeysInTable(run, table);
}

void EndDefinition(SqlRun& run) {
    if (run.ops.closesStatements) return SqlCloseBuffer(run.out);
    // For a target that does not close its statements the text goes out as a plain line. The
    // exchange also empties the buffer, so that nothing runs on into the next statement.
    SqlWriteLine(run.out, std::exchange(run.out.pending, {}));
}

void SetOrderVariables(const DbmDefinition& definition, bool ascending) {
    VarSet("ASC", !definition.enableAscDesc ? "" : ascending ? "asc" : "desc");
    // ISASC tells the order even where the definition has no words for it and ASC stays empty.
    VarSet("ISASC", ascending ? "YES" : "");
}

void SetIndexVariables(const SqlRun& run, const SqlIndex& index) {
    const DbmDefinition& definition = run.definition;
    const std::string_view cluster = definition.cluster.empty() ? std::string_view("cluster") : definition.cluster;
    VarSet("TABLE", SqlTableName(run.target, *index.table));
    VarSet("INDEX", SqlIndexName(run.target, index));
    VarSet("UNIQUE", definition.enableUnique && index.unique ? "unique" : "");
    VarSet("PKEYINDX", index.primary ? "primary" : "");
    VarSet("CLUSTER", definition.enableCluster && index.cluster ? cluster : "");
    // For the index as a whole, one descending column is enough to make the order descending.
    // WriteIndexColumns then sets the order of each column in turn, so templates expanded after
    // the columns see that of the last one.
    SetOrderVariables(definition, std::ranges::all_of(index.columns, &SqlIndex::Column::ascending));
}

void WriteIndexColumns(SqlRun& run, const SqlIndex& index) {
    for (const SqlIndex::Column& entry : index.columns) {
        VarSet("COLUMN", SqlColumnName(run.target, *entry.column));
        VarSet("COLNNO", SqlColumnNumber(*entry.column));
        SetOrderVariables(run.definition, entry.ascending);
        // Compares addresses, not values, to find the first column. Columns A and B give "A, B"
        // with a comma as delimiter, and "A B" when the delimiter is 0. With nothing pending, no
        // separator is added.
        if (&entry != &index.columns.front() && !run.out.pending.empty()) {
            if (run.definition.indexDelimiter != 0) run.out.pending += run.definition.indexDelimiter;
            run.out.pending += ' ';
        }
        run.ops.indexColumn(run, entry);
    }
}

// A server that cannot keep a view's check option refuses the view, and a run stops there: such a view goes without.
bool ServerKeepsCheckOption(const DbmDefinition& definition, const QryStream& query) {
    if (!definition.viewCheckUpdatable) return true;
    QryUpdateRules rules{.oneTable = !definition.viewCheckJoin};
    for (const std::string_view line : TxtLines(definition.groupFunctions)) {
        // Only the name in front of the parenthesis counts, in lower case: a line "AVG(x)" gives
        // "avg". A line without a parenthesis is taken whole.
        const std::string_view name = StrTrim(line.substr(0, line.find('(')));
        if (!name.empty()) rules.aggregates.push_back(StrToLower(name));
    }
    return QryIsUpdatable(query, rules);
}

}  // namespace

void SqlBeginScript(SqlRun& run) {
    SqlWriteScriptTitle(run.out);
    if (run.definition.header.empty()) return;
    SqlWriteTemplateText(run.out, run.definition.header);
    SqlWriteEmptyLine(run.out);
}

void SqlEndScript(SqlRun& run) {
    if (run.definition.footer.empty()) return;
    SqlWriteEmptyLine(run.out);
    SqlWriteTemplateText(run.out, run.definition.footer);
}

void SqlWriteTablespaces(SqlRun& run) {
    const DbmDefinition& definition = run.target.definition;
    const SqlGenOptions& options = run.target.options;
    WriteSpaces<PdmTablespace>(run, {"TABLESPACE", text::kSqlTitleTablespace, options.dropTablespace,
                                     definition.dropTablespace, options.createTablespace, definition.createTablespace});
}

void SqlWriteStorages(SqlRun& run) {
    const DbmDefinition& definition = run.target.definition;
    const SqlGenOptions& options = run.target.options;
    WriteSpaces<PdmStorage>(run, {"STORAGE", text::kSqlTitleStorage, options.dropStorage, definition.dropStorage,
                                  options.createStorage, definition.createStorage});
}

void SqlWriteDatabase(SqlRun& run) {
    const DbmDefinition& definition = run.target.definition;
    const SqlGenOptions& options = run.target.options;
    // One title covers up to three statements, which follow in the order that a server needs:
    // drop, create, open.
    if (options.dropDatabase || options.createDatabase || options.openDatabase) {
        SqlWriteTitle(run.out, text::kSqlTitleDatabase);
    }
    if (options.dropDatabase) SqlWriteTemplateStatement(run.out, definition.dropDatabase);
    if (options.createDatabase) CreateWithOptions(run, definition.createDatabase, run.model.options);
    if (options.openDatabase) SqlWriteTemplateStatement(run.out, definition.openDatabase);
}

// Keys, tables, indexes and spaces all write their options through here, so this one test of
// physicalOptions turns them off together. The text is added to the pending statement, not written
// as one of its own.
void SqlWriteOptions(SqlRun& run, std::string_view optionText) {
    if (!run.options.physicalOptions || optionText.empty()) return;
    SqlExpandIntoBuffer(run.out, OptStripTemplateMarkers(optionText));
}

void SqlWriteTableAndIndexes(SqlRun& run, const PdmTable& table) {
    // The header's template may read the table's variables, so they are set here, although
    // SqlWriteTable sets them again for callers that use it alone.
    SqlSetTableVariables(run, table);
    SqlWriteTemplateText(run.out, run.definition.tableAndIndexesHeader);
    SqlWriteTable(run, table);
    if (run.definition.enableIndex) {
        for (const SqlIndex& index : SqlIndexesOf(run, table)) SqlWriteIndex(run, index);
    }
    SqlWriteTemplateText(run.out, run.definition.tableAndIndexesFooter);
}

void SqlWriteTable(SqlRun& run, const PdmTable& table) {
    const DbmDefinition& definition = run.target.definition;
    const SqlGenOptions& options = run.target.options;
    SqlSetTableVariables(run, table);
    if (options.createTable) {
        SqlWriteTitle(run.out, text::kSqlTitleTable);
        run.ops.createTable(run, table);
    }
    // Keys that stand outside the table, and the comments below, do not depend on createTable: a
    // run can write them for a table that it does not create.
    if (definition.enablePrimaryKey || definition.enableIntegrity) run.ops.afterTable(run, table);
    if (options.commentOnTable) WriteComment(run, definition.tableComment, table, table.label);
    if (options.commentOnColumn) WriteColumnComments(run, table);
}

void SqlDropTable(SqlRun& run, const PdmTable& table) {
    SqlSetTableVariables(run, table);
    SqlWriteTemplateStatement(run.out, run.definition.dropTable);
}

// Builds the statement in the order of its text: head, columns, constraints, options, footer. Each
// column or constraint flushes the one before it, so the last item is still pending when the loop
// and the constraints are done.
void SqlCreateTable(SqlRun& run, const PdmTable& table) {
    const DbmDefinition& definition = run.definition;
    SqlWriteTemplateText(run.out, definition.tableHeader);
    run.ops.createTableHead(run, table);
    SqlFlushBuffer(run.out);
    if (definition.enableTableParentheses) SqlWriteContinuedLine(run.out, "(");
    int32_t number = 0;
    for (const PdmColumn& column : SqlPartsOf(run, table).columns) SqlWriteColumn(run, column, ++number);
    WriteTableConstraints(run, table);
    // The last item is flushed without a separator, and the parenthesis starts a new line that the
    // table's options and footer can join.
    if (run.ops.closesStatements && definition.enableTableParentheses) {
        SqlFlushBuffer(run.out);
        run.out.pending = ")";
    }
    run.ops.tableOptions(run, table);
    SqlExpandIntoBuffer(run.out, definition.tableFooter);
    EndDefinition(run);
}

void SqlCreateTableHead(SqlRun& run, const PdmTable&) {
    SqlExpandIntoBuffer(run.out, run.definition.createTable);
}

void SqlWriteColumn(SqlRun& run, const PdmColumn& column, int32_t number) {
    SqlSetColumnTemplateVariables(run, column, number);
    // Standard SQL, and several systems with it, refuse a default that follows "not null".
    const bool defaultFirst = !run.definition.defaultAtEnd && run.definition.enableDefault &&
                              run.options.defaultValue && !column.Checks().defaultValue.empty();
    if (defaultFirst)
        VarSetWhole("NOTNULL", StrCat("default ", SqlDefaultValue(run.definition, column.Checks()), " ",
                                      VarExpandText("%NOTNULL%")));
    run.ops.columnDefinition(run, column);
    // Skipped when the default is already part of the definition, which would otherwise state it
    // twice.
    if (!defaultFirst) run.ops.columnDefault(run, column);
    run.ops.columnCheck(run, column);
}

void SqlColumnDefinition(SqlRun& run, const PdmColumn&) {
    if (run.definition.tableColumn.empty()) return;
    // Sends out the previous column as a list item, then leaves this one pending for its default
    // and check.
    SqlFlushListItem(run.out);
    SqlExpandIntoBuffer(run.out, run.definition.tableColumn);
}

void SqlTableOptions(SqlRun& run, const PdmTable& table) {
    SqlWriteOptions(run, table.options);
}

// Brings an index of the model into the form that alternate keys share, so that the writers below
// need only one. The table and the columns are pointers into the model, which must outlive the
// result.
SqlIndex SqlIndexOf(const PdmIndex& index) {
    SqlIndex written{.table = index.Table(),
                     .code = index.Code(),
                     .options = index.options,
                     .primary = index.primary,
                     .foreign = index.foreign,
                     .unique = index.unique,
                     .cluster = index.cluster};
    for (const PdmIndexColumn& entry : index.IndexColumns())
        written.columns.push_back({entry.Column(), entry.ascending});
    return written;
}

std::vector<SqlIndex> SqlIndexesOf(const SqlRun& run, const PdmTable& table) {
    const SqlTableParts& parts = SqlPartsOf(run, table);
    std::vector<SqlIndex> indexes;
    for (const PdmIndex& index : parts.indexes) indexes.push_back(SqlIndexOf(index));
    // With the option on, each alternate key is added as a unique index under its own code, after
    // the table's real indexes.
    if (!run.options.alternateKeyIndex) return indexes;
    for (const PdmAltKey& key : parts.altKeys) {
        SqlIndex index{.table = &table, .code = key.Code(), .options = key.options, .unique = true, .forAltKey = true};
        for (const PdmColumn& column : key.Columns()) index.columns.push_back({&column});
        // A key without columns would give an index on nothing, so it is left out.
        if (!index.columns.empty()) indexes.push_back(std::move(index));
    }
    return indexes;
}

// The first kind that fits decides: an index that is both primary and foreign follows
// primaryKeyIndex alone, whatever foreignKeyIndex says.
bool SqlIsIndexWanted(const SqlGenOptions& options, const SqlIndex& index) {
    if (index.primary) return options.primaryKeyIndex;
    if (index.foreign) return options.foreignKeyIndex;
    return index.forAltKey ? options.alternateKeyIndex : options.otherIndexes;
}

std::string SqlIndexName(const SqlTarget& target, const SqlIndex& index) {
    // A limit of zero or less counts as 1, as a negative one would become a huge size in the cast.
    // The code is cut before it is written as a name, so that the cut cannot take off a closing
    // quote.
    const auto limit = static_cast<std::size_t>(std::max(target.definition.maxIndexLength, 1));
    return SqlWrittenName(target, StrTruncate(index.code, limit));
}

void SqlWriteIndex(SqlRun& run, const SqlIndex& index) {
    if (!SqlIsIndexWanted(run.options, index)) return;
    SetIndexVariables(run, index);
    SqlWriteTitle(run.out, text::kSqlTitleIndex);
    run.ops.createIndex(run, index);
}

// Does not ask whether the index is wanted, unlike SqlWriteIndex; that is up to the caller.
void SqlDropIndex(SqlRun& run, const SqlIndex& index) {
    SetIndexVariables(run, index);
    SqlWriteTemplateStatement(run.out, run.definition.dropIndex);
}

void SqlCreateIndex(SqlRun& run, const SqlIndex& index) {
    const bool parentheses = run.definition.enableIndexParentheses;
    // A reference to the run's buffer, so it also shows what the writers called through run.ops
    // add in between.
    std::string& pending = run.out.pending;
    SqlWriteTemplateText(run.out, run.definition.indexHeader);
    run.ops.createIndexHead(run, index);
    pending += parentheses ? " (" : " ";
    // A target may have no writer for index columns, in which case none are listed.
    if (run.ops.indexColumn) WriteIndexColumns(run, index);
    if (parentheses) pending += ')';
    run.ops.indexOptions(run, index);
    // Variables that are empty, such as UNIQUE or CLUSTER, leave extra blanks in the text. They
    // are closed up before the footer is added, while quoted text keeps its own.
    pending = SqlSqueezeOutsideQuotes(run.definition, pending);
    SqlExpandIntoBuffer(run.out, run.definition.indexFooter);
    EndDefinition(run);
}

void SqlCreateIndexHead(SqlRun& run, const SqlIndex&) {
    SqlExpandIntoBuffer(run.out, run.definition.createIndex);
    run.out.pending = SqlSqueezeOutsideQuotes(run.definition, run.out.pending);
}

void SqlIndexColumn(SqlRun& run, const SqlIndex::Column&) {
    // Takes the earlier text out of the buffer, so that only this column is squeezed and what
    // stands before it, such as the blank after a delimiter, is put back unchanged.
    const std::string before = std::exchange(run.out.pending, {});
    SqlExpandIntoBuffer(run.out, run.definition.indexColumn);
    run.out.pending = before + SqlSqueezeOutsideQuotes(run.definition, run.out.pending);
}

void SqlIndexOptions(SqlRun& run, const SqlIndex& index) {
    SqlWriteOptions(run, index.options);
}

void SqlCreateView(SqlRun& run, const PdmView& view) {
    const DbmDefinition& definition = run.definition;
    // The order is left out for aliases that start with WATCOM SQL, whatever their case.
    const bool orderBy = !StrStartsWithNoCase(definition.dbmsAlias, "WATCOM SQL");
    const std::string query = QryBuildSelectText(view.query, {.orderBy = orderBy});
    // Tested before the title, so that a view without a query, or a definition without a template,
    // leaves no trace in the script.
    if (definition.createView.empty() || TxtIsBlank(query)) return;
    SqlWriteTitle(run.out, text::kSqlTitleView);
    SqlExpandIntoBuffer(run.out, definition.createView);
    SqlWriteLine(run.out, std::exchange(run.out.pending, {}) + " as");
    for (const std::string_view line : TxtLines(StrTrimRight(query))) {
        // On the first pass there is nothing to send out, as the head has been written already.
        // The query's last line stays pending after the loop, for either the close or the check
        // option to follow.
        SqlFlushBuffer(run.out);
        run.out.pending = line;
    }
    // The option needs the view to ask for it, the definition to have words for it and the server
    // to accept it on this query. If one of these fails, the view ends with its query.
    if (!view.withCheckOption || definition.viewCheck.empty() || !ServerKeepsCheckOption(definition, view.query)) {
        return SqlCloseBuffer(run.out);
    }
    // The query's last line goes out unclosed, so that the check option continues the same
    // statement and ends it.
    SqlFlushBuffer(run.out);
    SqlWriteTemplateStatement(run.out, definition.viewCheck);
}

void SqlViewComment(SqlRun& run, const PdmView& view) {
    WriteComment(run, run.definition.viewComment, view, view.label);
}

}  // namespace qv
