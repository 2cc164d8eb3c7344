/*
 * Builds the SQL for primary, alternate and foreign keys, column defaults and checks, inside a
 * table's creation or in alter statements of their own. A writer flushes what stands in
 * run.out.pending and leaves its own last line there, so that options, a rule or a closing text
 * can still join it. The same clause writer serves both places and tells them apart by
 * run.inAlterStatement, which WriteAlterStatement sets. Calls go through run.ops where a target
 * may have its own form, and the Oracle, DB2 and XDB forms reuse or replace the general ones.
 */
#include "engine/sqlgen/constraint_writers.h"

#include "engine/core/variables.h"
#include "engine/pdm/check_expression.h"
#include "engine/sqlgen/default_writers.h"

namespace qv {
namespace {

using enum PdmIntegrityRule;

// Three blanks only, because what follows brings its own: " primary key" as well as " constraint
// X" then starts at the fifth position.
constexpr std::string_view kClauseStart = "   ";
constexpr std::string_view kReferences = "       references ";

std::string ConstraintName(const SqlRun& run, const ObjHeader& constraint) {
    return SqlWrittenName(run.target, run.constraintNames.Of(constraint));
}

// At most one of NameInFront and NameAtEnd gives text for a definition, so a clause can add both
// without naming its constraint twice.
bool NamesInFront(const DbmDefinition& definition) {
    return definition.enableConstraintName && !definition.constraintNameAtEnd;
}

std::string NameInFront(const SqlRun& run, const ObjHeader& constraint) {
    return NamesInFront(run.definition) ? " constraint " + ConstraintName(run, constraint) : "";
}

std::string NameAtEnd(const SqlRun& run, const ObjHeader& constraint) {
    const bool named = run.definition.enableConstraintName && run.definition.constraintNameAtEnd;
    return named ? " constraint " + ConstraintName(run, constraint) : "";
}

// Goes by the writer that the target has for the table head, not by its alias. A target given
// another head writer loses the cluster statements and gets the general foreign key rules.
bool IsOracle(const SqlRun& run) {
    return run.ops.createTableHead.writer == SqlOracleCreateTableHead;
}

// Outside an alteration saysConstraint has no effect, since the clause is then just an indented
// item of the table's list.
std::string_view ClauseStart(const SqlRun& run, bool saysConstraint) {
    if (!run.inAlterStatement) return kClauseStart;
    return saysConstraint ? "    add constraint" : "    add";
}

// The clause goes out first, so that the options start on a line of their own. The wider indent
// ends with this function, while the last line of the options is still pending; lastIndent blanks
// are therefore put into that line itself.
void WriteKeyOptions(SqlRun& run, std::string_view optionText, std::size_t lastIndent) {
    constexpr std::size_t kOptionIndent = 8;
    if (!run.options.physicalOptions || TxtIsBlank(optionText)) return;
    SqlFlushBuffer(run.out);
    const ScopedValue indented(run.out.indent, run.out.indent + kOptionIndent);
    SqlWriteOptions(run, optionText);
    run.out.pending.insert(0, lastIndent, ' ');
}

// Writes one clause as a statement of its own. TABLE must be set before the head's templates are
// expanded, and the head must be flushed before the clause starts its own line. The flag makes the
// clause begin with "add", and goes back to its former value on return.
template <typename Object>
void WriteAlterStatement(SqlRun& run, const PdmTable& table, SqlOp<Object> clause, const Object& object) {
    const ScopedValue altering(run.inAlterStatement, true);
    VarSet("TABLE", SqlTableName(run.target, table));
    SqlBeginAlterTable(run);
    SqlFlushBuffer(run.out);
    clause(run, object);
    SqlEndAlterTable(run);
}

// A reference that joins no columns would give an empty column list, so it gets no key at all.
bool WantsForeignKey(const SqlRun& run, const PdmReference& reference) {
    return run.options.foreignKey && !reference.JoinedColumns().empty();
}

// Whatever is neither cascade nor set null comes out as "restrict".
std::string_view RuleWords(PdmIntegrityRule rule) {
    return rule == Cascade ? "cascade" : rule == SetNull ? "set null" : "restrict";
}

// States only the rules that have words here and leaves the others to the server's default. An
// update rule of Cascade with a delete rule of SetNull gives " on update cascade on delete set
// null". Oracle gets nothing, since SqlOracle7ForeignKeyClause adds its delete rule afterwards.
std::string ReferenceRules(const SqlRun& run, const PdmReference& reference) {
    if (!run.definition.enableReferenceRules || IsOracle(run)) return {};
    std::string rules = reference.updateRule == Cascade ? " on update cascade" : "";
    if (reference.deleteRule == Cascade || reference.deleteRule == SetNull) {
        rules += StrCat(" on delete ", RuleWords(reference.deleteRule));
    }
    return rules;
}

// After the rules, where the definition can put a key's check off to the end of the transaction.
std::string_view DeferralWords(const SqlRun& run, const PdmReference& reference) {
    if (!run.definition.enableDeferral) return {};
    switch (reference.deferral) {
        case PdmDeferral::Immediate: break;
        case PdmDeferral::Deferrable: return " deferrable";
        case PdmDeferral::InitiallyDeferred: return " deferrable initially deferred";
    }
    return {};
}

// The form that names no parent columns, and always states its rules.
void WriteRuledForeignKey(SqlRun& run, const PdmReference& reference, std::string_view updateRule) {
    if (!WantsForeignKey(run, reference)) return;
    const std::string columns = SqlColumnList(run.target, SqlReferenceKeyLists(reference).child);
    SqlFlushListItem(run.out);
    // The key's name is written here whatever enableConstraintName and enableForeignKeyName say.
    SqlWriteContinuedLine(run.out, StrCat("    foreign key ", ConstraintName(run, reference), " (", columns, ")"));
    run.out.pending = StrCat(kReferences, SqlTableName(run.target, *reference.Parent()), updateRule, " on delete ",
                             RuleWords(reference.deleteRule));
}

bool IsClustered(const PdmTable& table) {
    return std::ranges::any_of(table.Indexes(), &PdmIndex::cluster);
}

// The prefix joins the bare name before the whole is written as one name. The statements that
// create, drop, use and index the cluster all take the name from here, so they agree.
std::string ClusterName(const SqlRun& run, const PdmTable& table) {
    return SqlWrittenName(run.target, StrCat("C_", SqlBareTableName(run.target, table)));
}

// Lines up names and types in columns. With a maxColumnLength of 30, the name and its four leading
// blanks are padded to 36 positions, and the whole line to 58. A negative length counts as 0, as
// the cast would otherwise turn it into a huge width.
void CreateCluster(SqlRun& run, const PdmTable& table) {
    constexpr std::size_t kTypeAt = 6;
    constexpr std::size_t kLineEndAt = 28;
    const auto nameWidth = static_cast<std::size_t>(std::max(run.definition.maxColumnLength, 0));
    SqlWriteContinuedLine(run.out, "create cluster " + ClusterName(run, table));
    SqlWriteContinuedLine(run.out, "(");
    for (const PdmColumn& column : table.PrimaryKey()) {
        SqlFlushListItem(run.out);
        const std::string name = StrPadWith(StrCat("    ", column.Code()), ' ', nameWidth + kTypeAt);
        run.out.pending = StrPadWith(StrCat(name, column.dataType), ' ', nameWidth + kLineEndAt);
    }
    // The last column is flushed plainly, not as a list item, because no other item follows it.
    SqlFlushBuffer(run.out);
    SqlWriteStatement(run.out, ")");
}

}  // namespace

// The column's definition is still pending at this point, so it is flushed and the default gets
// the next line.
void SqlWriteColumnDefault(SqlRun& run, const PdmColumn& column) {
    if (!run.options.defaultValue || column.Checks().defaultValue.empty()) return;
    SqlFlushBuffer(run.out);
    run.out.pending = "        default " + SqlDefaultValue(run.definition, column.Checks());
}

void SqlWriteColumnCheck(SqlRun& run, const PdmColumn& column) {
    // Only a column that has a check was given a name for it.
    if (!run.options.check || !run.constraintNames.ofChecks.contains(&column)) return;
    SqlFlushBuffer(run.out);
    run.out.pending = StrCat("       ", NameInFront(run, column), " check (");
    SqlSetColumnVariables(run, column, SqlPadding::None);
    // The expression continues the line that ends in the open parenthesis, and its own last line
    // stays pending to take the closing one.
    SqlWriteCheckExpression(run, column, false);
    run.out.pending += ")" + NameAtEnd(run, column);
}

// The first line of the expression joins the pending text, and each later line flushes it and
// starts with twelve blanks. An expression of two lines, A and B, after "check (" gives "check (A"
// and then an indented B.
void SqlWriteCheckExpression(SqlRun& run, const ObjHeader& domainOrColumn, bool asRuleParameter) {
    const std::string expression = SqlExpandUserText(
        run.definition,
        SqlBuildCheckExpression(run.target, domainOrColumn, {.asRuleParameter = asRuleParameter, .forTemplate = true}));
    bool first = true;
    for (const std::string_view line : StrSplit(expression, kLineBreak)) {
        if (!std::exchange(first, false)) {
            SqlFlushBuffer(run.out);
            run.out.pending = "            ";
        }
        run.out.pending += line;
    }
}

void SqlWritePrimaryKeyClause(SqlRun& run, const PdmTable& table) {
    constexpr std::size_t kLastOptionIndent = 5;
    // With the option off the list is empty too, so the one test below covers both that case and a
    // table without a key.
    const std::string columns =
        run.options.primaryKey ? SqlColumnList(run.target, SqlPartsOf(run, table).primaryKey) : "";
    if (columns.empty()) return;
    SqlFlushListItem(run.out);
    run.out.pending =
        StrCat(ClauseStart(run, false), NameInFront(run, table), " primary key (", columns, ")", NameAtEnd(run, table));
    WriteKeyOptions(run, table.primaryKeyOptions, kLastOptionIndent);
}

// The caller has to look at the primaryKey option, as SqlWriteAfterTable does: the head of the
// alteration is out before the clause checks it.
void SqlWritePrimaryKeyStatement(SqlRun& run, const PdmTable& table) {
    if (!SqlPartsOf(run, table).primaryKey.empty()) WriteAlterStatement(run, table, run.ops.primaryKeyClause, table);
}

// The counterpart of the clause inside the table: pkInTable decides which of the two places gets
// the key.
void SqlWriteAfterTable(SqlRun& run, const PdmTable& table) {
    if (run.options.primaryKey && !run.definition.pkInTable) run.ops.primaryKeyStatement(run, table);
}

void SqlWriteAlternateKeysInTable(SqlRun& run, const PdmTable& table) {
    constexpr std::size_t kLastOptionIndent = 8;
    for (const PdmAltKey& key : SqlPartsOf(run, table).altKeys) {
        const std::string columns = SqlColumnList(run.target, key.Columns());
        if (columns.empty()) continue;
        SqlFlushListItem(run.out);
        run.out.pending = StrCat(kClauseStart, NameInFront(run, key), " unique (", columns, ")", NameAtEnd(run, key));
        // Unlike the primary key's options, these are written only where the definition sets
        // pkAutoIndex.
        if (run.definition.pkAutoIndex) WriteKeyOptions(run, key.options, kLastOptionIndent);
    }
}

// Works on a copy, so that the removal leaves the run's own list of the table's parts whole.
ObjList<PdmReference> SqlForeignKeysOf(const SqlRun& run, const PdmTable& table) {
    ObjList<PdmReference> references = SqlPartsOf(run, table).foreignKeys;
    references.RemoveIf([&](const PdmReference& reference) { return !MdlHasOwnObject(run.scope, reference); });
    return references;
}

void SqlWriteForeignKeyClause(SqlRun& run, const PdmReference& reference) {
    if (!WantsForeignKey(run, reference)) return;
    const DbmDefinition& definition = run.definition;
    const SqlKeyColumns columns = SqlReferenceKeyLists(reference);
    // A name in front says "constraint" itself.
    const bool saysConstraint = definition.alterAddConstraint && !NamesInFront(definition);
    const std::string keyName = definition.enableForeignKeyName ? " " + ConstraintName(run, reference) : "";
    SqlFlushListItem(run.out);
    SqlWriteContinuedLine(run.out, StrCat(ClauseStart(run, saysConstraint), NameInFront(run, reference), " foreign key",
                                          keyName, " (", SqlColumnList(run.target, columns.child), ")"));
    const std::string parentColumns =
        definition.dbmsAlias == "INTERBASE" ? "" : StrCat(" (", SqlColumnList(run.target, columns.parent), ")");
    // Oracle's clause ends with its rule, which its writer adds, and the deferral follows it there.
    const std::string_view deferral = IsOracle(run) ? std::string_view() : DeferralWords(run, reference);
    // Stays pending, which lets SqlOracle7ForeignKeyClause append to it.
    run.out.pending = StrCat(kReferences, SqlTableName(run.target, *reference.Parent()), parentColumns,
                             ReferenceRules(run, reference), deferral, NameAtEnd(run, reference));
}

void SqlWriteForeignKeysInTable(SqlRun& run, const PdmTable& table) {
    for (const PdmReference& reference : SqlForeignKeysOf(run, table)) run.ops.foreignKeyClause(run, reference);
}

// Looks at the reference before the head is written, as a clause that wrote nothing would leave an
// alteration without content. The table altered is the child, which holds the key.
void SqlWriteForeignKeyStatement(SqlRun& run, const PdmReference& reference) {
    if (!WantsForeignKey(run, reference) || run.definition.fkInTable) return;
    WriteAlterStatement(run, *reference.Child(), run.ops.foreignKeyClause, reference);
}

void SqlWriteForeignKeys(SqlRun& run, const PdmTable& table) {
    // The statement would write nothing for any reference: the table's dependants are not walked again to list them.
    const bool writesNone = !run.options.foreignKey || run.definition.fkInTable;
    // The shortcut holds for the general writer alone; a target's own writer is still called for
    // each reference, as it may decide otherwise.
    if (writesNone && run.ops.foreignKeyStatement.writer == &SqlWriteForeignKeyStatement) return;
    for (const PdmReference& reference : SqlForeignKeysOf(run, table)) run.ops.foreignKeyStatement(run, reference);
}

void SqlBeginAlterTable(SqlRun& run) {
    SqlExpandIntoBuffer(run.out, run.definition.alterTableHeader);
    SqlExpandIntoBuffer(run.out, run.definition.alterTable);
}

// The footer is expanded while the clause's last line is still pending, so that it belongs to the
// same statement.
void SqlEndAlterTable(SqlRun& run) {
    SqlExpandIntoBuffer(run.out, run.definition.alterTableFooter);
    SqlCloseBuffer(run.out);
}

// The order matters: the old cluster goes first, and the new one must exist before the table that
// names it is created.
void SqlOracleCreateTableHead(SqlRun& run, const PdmTable& table) {
    if (run.options.dropTable) SqlOracleDropCluster(run, table);
    if (IsClustered(table) && !table.PrimaryKey().empty()) CreateCluster(run, table);
    SqlCreateTableHead(run, table);
}

void SqlOracleTableOptions(SqlRun& run, const PdmTable& table) {
    SqlTableOptions(run, table);
    // The same test as in SqlOracleCreateTableHead. The two must stay alike, or a table would name
    // a cluster that was not created.
    if (!IsClustered(table) || table.PrimaryKey().empty()) return;
    SqlFlushBuffer(run.out);
    run.out.pending = StrCat("cluster ", ClusterName(run, table), " (", SqlPrimaryKeyList(run.target, table), ")");
}

// An index on a cluster lists no columns, since Oracle builds it on the cluster's key. An index
// that is not clustered, or whose table has no primary key, takes the general form.
void SqlOracleCreateIndex(SqlRun& run, const SqlIndex& index) {
    if (!index.cluster || index.table->PrimaryKey().empty()) return SqlCreateIndex(run, index);
    run.out.pending =
        StrCat("create index ", SqlIndexName(run.target, index), " on cluster ", ClusterName(run, *index.table));
    SqlIndexOptions(run, index);
    SqlCloseBuffer(run.out);
}

void SqlOracleDropCluster(SqlRun& run, const PdmTable& table) {
    if (!IsOracle(run) || !IsClustered(table)) return;
    // Oracle refuses to drop a cluster that still holds tables unless the statement includes them,
    // so this drops the clustered tables too.
    SqlWriteStatement(run.out, StrCat("drop cluster ", ClusterName(run, table), " including tables"));
}

void SqlOracle7ForeignKeyClause(SqlRun& run, const PdmReference& reference) {
    SqlWriteForeignKeyClause(run, reference);
    // The general clause writes nothing for an unwanted reference, and without this second test
    // the words below would land on whatever line is pending.
    if (!WantsForeignKey(run, reference)) return;
    if (reference.deleteRule == Cascade) run.out.pending += " on delete cascade";
    run.out.pending += DeferralWords(run, reference);
}

void SqlDb2ForeignKeyClause(SqlRun& run, const PdmReference& reference) {
    WriteRuledForeignKey(run, reference, "");
}

// XDB's form states an update rule in every case: each rule other than cascade is written as
// restrict.
void SqlXdbForeignKeyClause(SqlRun& run, const PdmReference& reference) {
    WriteRuledForeignKey(run, reference,
                         reference.updateRule == Cascade ? " on update cascade" : " on update restrict");
}

}  // namespace qv
