// One generation of scripts: its own copies of the definition and the options, its files, and its variables.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/stream.h"
#include "engine/core/variables.h"
#include "engine/dbaccess/script_run.h"
#include "engine/dbms/sql_dialect.h"
#include "engine/dbms/sql_writers.h"
#include "engine/sqlgen/gen_ops.h"
#include "engine/sqlgen/names.h"
#include "engine/sqlgen/script_writer.h"
#include "engine/sqlgen/table_parts.h"

namespace qv {

// A column variable that the column template names. Set once, it is then set again in place, without finding it by
// its name for each column.
struct SqlColumnTemplateVariable {
    std::size_t index;          // Among the column variables.
    VarValue* value = nullptr;  // Where it is kept, which holds while the variables are not cleared.
};

struct SqlRun {
    SqlRun(MdlModel& generated, DbmDefinition runDefinition, SqlGenOptions runOptions);
    SqlRun(const SqlRun&) = delete;
    SqlRun& operator=(const SqlRun&) = delete;

    MdlModel& scope;  // The root, or the sub-model whose objects alone are generated.
    PdmModel& model;
    DbmDefinition definition;
    SqlGenOptions options;
    DbmReservedWords reservedWords{definition.reservedWords};
    SqlTarget target{definition, options, &DbmDialectOf(definition), &reservedWords};

    SqlGenOps ops;
    SqlScript out{target};
    SqlScriptFileList files{options.scriptDirectory};
    TypTypeList sourceTypes;  // Empty unless types are converted for a data source.
    SqlConstraintNames constraintNames;
    std::unordered_map<const PdmDomain*, int32_t> typeNumbers;
    std::vector<SqlColumnTemplateVariable> columnTemplateVariables;
    bool inAlterStatement = false;
    mutable SqlTableParts tableParts;  // Of the table last asked for: see SqlPartsOf.
};

// The lists of the table, listed again only when another table was asked for since: the statements of one table ask
// for them many times. Nothing that a run writes adds a dependant to a table, and one deleted since is skipped where a
// list is walked. A reference holds until another table is asked for.
const SqlTableParts& SqlPartsOf(const SqlRun& run, const PdmTable& table);

// With the model's options, and the ODBC definition where they call for it. Null, after a message, when that is
// missing. Check the model first: the check may change its codes.
std::unique_ptr<SqlRun> SqlStartRun(MdlModel& scope);
// A script that the program runs goes to the driver as it is: in the ANSI character set, or in UTF-8 where the
// target's scripts are and the session takes that.
void SqlPrepareDirectEncoding(SqlRun& run);

// Sends what `write` writes to that file: Create, or Write to add to its end. A failure has been reported, and also
// fails the file that was being written before.
bool SqlWriteFile(SqlRun& run, std::string_view path, FilOpenMode mode, const std::function<void()>& write);

// A script that is to run at once runs on a database of the model's target, or where the user lets it: asked before
// anything is read from the connection or run on it. True for a script that is only written.
[[nodiscard]] bool SqlMayRunOnModelConnection(const PdmModel& model);
// Runs the first of the run's files through the model's connection.
[[nodiscard]] bool SqlExecuteScript(const SqlRun& run, ScxPrompter& prompter, ScxOnError onError = ScxOnError::Ask);
void SqlShowUsage(std::string_view usage);

// The variables that templates read.

void SqlSetScriptVariables(const SqlRun& run, std::string_view scriptName);
void SqlSetTableVariables(const SqlRun& run, const PdmTable& table);

// A padded COLUMN is indented and filled with blanks, so that the types of a table line up.
enum class SqlPadding { None, Padded };
void SqlSetColumnVariables(const SqlRun& run, const PdmColumn& column, SqlPadding padding);
// The same, padded, but only those that the column template reads: most of a script's time would go into the others.
void SqlSetColumnTemplateVariables(SqlRun& run, const PdmColumn& column, int32_t number);
std::vector<SqlColumnTemplateVariable> SqlColumnVariablesIn(std::string_view text);

inline constexpr std::size_t kSqlTypeWidth = 21;

// Counted from 1.
int32_t SqlColumnNumber(const PdmColumn& column);
// Empty when there is none.
std::string SqlDefaultValue(const DbmDefinition& definition, const CheckParameters& values);

}  // namespace qv
