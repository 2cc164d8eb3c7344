/*
 * Fills run.ops, the set of functions through which a run writes its script, to suit the target
 * named by the definition's alias. Defaults come first, with the key, check and default-value
 * writers chosen by the definition's flags. The matching dialect then replaces or clears single
 * slots, and may change the definition and the options as well. Some dialects start by calling a
 * simpler one, and their later assignments win.
 */
#include "engine/sqlgen/gen_ops.h"

#include "engine/sqlgen/constraint_writers.h"
#include "engine/sqlgen/default_writers.h"
#include "engine/sqlgen/desktop_writers.h"
#include "engine/sqlgen/file_writers.h"
#include "engine/sqlgen/sybase_writers.h"

namespace qv {
namespace {

void UsePrimaryKeys(SqlGenOps& ops) {
    ops.afterTable = SqlWriteAfterTable;
    ops.primaryKeyClause = SqlWritePrimaryKeyClause;
    ops.primaryKeyStatement = SqlWritePrimaryKeyStatement;
}

void UseForeignKeys(SqlGenOps& ops) {
    ops.writeForeignKeys = SqlWriteForeignKeys;
    ops.foreignKeysInTable = SqlWriteForeignKeysInTable;
    ops.foreignKeyClause = SqlWriteForeignKeyClause;
    ops.foreignKeyStatement = SqlWriteForeignKeyStatement;
}

SqlGenOps DefaultOps(const DbmDefinition& definition) {
    SqlGenOps ops;
    ops.beginScript = SqlBeginScript;
    ops.endScript = SqlEndScript;
    ops.createTable = SqlCreateTable;
    ops.createTableHead = SqlCreateTableHead;
    ops.columnDefinition = SqlColumnDefinition;
    ops.tableOptions = SqlTableOptions;
    ops.createIndex = SqlCreateIndex;
    ops.createIndexHead = SqlCreateIndexHead;
    ops.indexColumn = SqlIndexColumn;
    ops.indexOptions = SqlIndexOptions;
    ops.createView = SqlCreateView;
    // These slots are filled only when the definition enables them, so code that calls through
    // run.ops has to allow for one that is not set.
    if (definition.enablePrimaryKey) UsePrimaryKeys(ops);
    if (definition.enableForeignKey) UseForeignKeys(ops);
    if (definition.enableDefault) ops.columnDefault = SqlWriteColumnDefault;
    if (definition.enableCheck) ops.columnCheck = SqlWriteColumnCheck;
    return ops;
}

// Puts in the key writers whatever the definition's enable flags say, overriding the choice made
// in DefaultOps.
void Ansi(SqlRun& run) {
    UsePrimaryKeys(run.ops);
    UseForeignKeys(run.ops);
}

void Oracle6(SqlRun& run) {
    // Has to come first: Ansi assigns whole groups of slots, and a dialect's own writers must
    // replace them afterwards, as Oracle7 does with foreignKeyClause.
    Ansi(run);
    run.ops.createTableHead = SqlOracleCreateTableHead;
    run.ops.tableOptions = SqlOracleTableOptions;
    run.ops.createIndex = SqlOracleCreateIndex;
}

void Oracle7(SqlRun& run) {
    Oracle6(run);
    run.ops.foreignKeyClause = SqlOracle7ForeignKeyClause;
}

void System10(SqlRun& run) {
    Ansi(run);
    run.ops.writeUserTypes = SqlSybaseWriteUserTypes;
    run.ops.columnDefinition = SqlSybaseColumnDefinition;
}

void Sybase(SqlRun& run) {
    // This changes the definition itself, so writers that read the two flags later in the run see
    // them off. Ansi is not called here, so writeForeignKeys is present only if the definition
    // enables foreign keys.
    run.definition.pkInTable = run.definition.fkInTable = false;
    run.ops.writeUserTypes = SqlSybaseWriteUserTypes;
    run.ops.columnDefinition = SqlSybaseColumnDefinition;
    run.ops.columnCheck = run.ops.columnDefault = nullptr;
    run.ops.afterTable = SqlSybaseAfterTable;
    run.ops.foreignKeyStatement = SqlSybaseForeignKeyStatement;
}

void Db2(SqlRun& run) {
    Ansi(run);
    run.ops.foreignKeyClause = SqlDb2ForeignKeyClause;
}

void Xdb(SqlRun& run) {
    // Only the in-table slots are set; those for separate foreign key statements still depend on
    // the enable flag.
    run.ops.foreignKeysInTable = SqlWriteForeignKeysInTable;
    run.ops.foreignKeyClause = SqlXdbForeignKeyClause;
}

void Paradox(SqlRun& run) {
    run.ops.columnDefinition = SqlParadoxColumnDefinition;
    // The key is marked by a star in the column's type instead.
    run.ops.createIndex = nullptr;
}

void Magic(SqlRun& run) {
    run.ops.closesStatements = false;
    run.ops.writeUserTypes = SqlMagicWriteTypes;
    run.ops.createTable = SqlMagicCreateTable;
    run.ops.columnDefinition = SqlMagicColumnDefinition;
    run.ops.columnCheck = nullptr;  // A field states its own ranges.
    // SqlMagicCreateTable writes the indexes itself, inside the table, by calling SqlCreateIndex
    // directly.
    run.ops.createIndex = nullptr;
    run.ops.indexColumn = SqlMagicIndexColumn;
}

void As400(SqlRun& run) {
    // Both sets of options are changed, so code reading either one finds the same values.
    for (SqlGenOptions* options : {&run.options, &run.model.genOptions}) {
        options->oneFileOnly = false;
        options->addTitles = true;
    }
    run.ops.createTable = SqlDdsCreateTable;
}

void Clipper(SqlRun& run) {
    run.ops.columnDefinition = SqlClipperColumnDefinition;
    run.ops.createIndexHead = SqlClipperCreateIndexHead;
    // The index head already holds the complete key expression, so the columns need no writer of
    // their own.
    run.ops.indexColumn = nullptr;
}

void VisualBasic(SqlRun& run) {
    run.ops.beginScript = SqlVbBeginScript;
    run.ops.endScript = SqlAccessEndScript;
    run.ops.afterTable = nullptr;
    run.ops.writeForeignKeys = SqlAccess1WriteForeignKeys;
    run.ops.createIndexHead = SqlAccessCreateIndexHead;
    run.ops.indexColumn = nullptr;
}

void Access1(SqlRun& run) {
    VisualBasic(run);
    // Replaces the Visual Basic start, which would also write project files.
    run.ops.beginScript = SqlAccessBeginScript;
    run.ops.foreignKeysInTable = run.ops.primaryKeyClause = nullptr;
    run.ops.columnCheck = run.ops.columnDefault = nullptr;
}

void Access2(SqlRun& run) {
    // Must run before the assignments below, since it clears afterTable by way of VisualBasic.
    Access1(run);
    run.ops.afterTable = SqlAccess2AfterTable;
    run.ops.writeForeignKeys = SqlAccess2WriteForeignKeys;
    run.ops.createView = SqlAccess2CreateView;
}

void Foxpro(SqlRun& run) {
    run.ops.createTableHead = SqlFoxproCreateTableHead;
    run.ops.indexColumn = SqlFoxproIndexColumn;
}

// Own has a single effect: sqlSupport is turned off before the dialect adapts the run.
enum class Language { Sql, Own };

struct Dialect {
    std::string_view alias;
    Language language;
    void (*adapt)(SqlRun&);
};

// Aliases are compared whole, so SYBASE does not catch SYBASE SYSTEM10 and the order of these rows
// does not matter. Targets may share an adapter, as SQLBASE does with DB2.
constexpr Dialect kDialects[] = {
    {"ANSI 2", Language::Sql, Ansi},
    {"ORACLE V6", Language::Sql, Oracle6},
    {"ORACLE V7", Language::Sql, Oracle7},
    {"SYBASE SYSTEM10", Language::Sql, System10},
    {"SYBASE", Language::Sql, Sybase},
    {"SQL SERVER", Language::Sql, System10},
    {"DB2", Language::Sql, Db2},
    {"SQLBASE", Language::Sql, Db2},
    {"XDB", Language::Sql, Xdb},
    {"TERADATA", Language::Sql,
     [](SqlRun& run) { run.options.primaryKeyIndex = run.model.genOptions.primaryKeyIndex = false; }},
    {"PARADOX", Language::Own, Paradox},
    {"PDOXWIN", Language::Own, [](SqlRun& run) { run.ops.indexOptions = SqlPdoxwinIndexOptions; }},
    {"SUPERBASE", Language::Own, [](SqlRun& run) { run.ops.columnDefinition = SqlSuperbaseColumnDefinition; }},
    {"MAGIC", Language::Own, Magic},
    {"AS/400", Language::Own, As400},
    {"CLIPPER", Language::Own, Clipper},
    {"ACCESS10", Language::Own, Access1},
    {"ACCESS20", Language::Own, Access2},
    {"VBPRO30", Language::Own, VisualBasic},
    {"FOXPRO", Language::Own, Foxpro},
};

}  // namespace

void SqlSelectGenOps(SqlRun& run) {
    // Replaces every slot, so anything set earlier is lost. The enable flags are read here, before
    // a dialect can change the definition.
    run.ops = DefaultOps(run.definition);
    const auto* dialect = std::ranges::find(kDialects, run.definition.dbmsAlias, &Dialect::alias);
    // An alias that is not in the table is no error; the defaults stand.
    if (dialect == std::end(kDialects)) return;
    // SQL's quotes round an odd name would mean something else there.
    if (dialect->language == Language::Own) run.definition.sqlSupport = false;
    dialect->adapt(run);
}

}  // namespace qv
