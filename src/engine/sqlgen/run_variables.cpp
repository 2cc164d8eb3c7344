// The variables that describe a script, a table and a column to the templates.
#include <functional>
#include <type_traits>

#include "engine/core/dates.h"
#include "engine/core/variables.h"
#include "engine/dbms/sql_fragment.h"
#include "engine/sqlgen/run.h"
#include "engine/sqlgen/source_types.h"

namespace qv {
namespace {

// What the value functions below may read. It only refers to the run and the column, so it must
// not outlive the call that made it.
struct ColumnFacts {
    const SqlRun& run;
    const PdmColumn& column;
    // Handed in by the caller, because SqlColumnNumber walks the table's dependants to find it.
    int32_t number;
    SqlPadding padding;
};
using Facts = const ColumnFacts&;

// The padded values are longer than a text keeps in itself: they are written into the text that keeps the variable,
// which keeps its room from one column to the next.
void Name(Facts facts, std::string& text) {
    // Four blanks of indent and one after the longest name. With a maximum of 30 and quotes added,
    // the text is 37 characters wide.
    constexpr int32_t kIndentAndGap = 5;
    constexpr int32_t kQuotes = 2;
    const DbmDefinition& definition = facts.run.definition;
    if (facts.padding == SqlPadding::None) {
        text = SqlColumnName(facts.run.target, facts.column);
        return;
    }
    const int32_t width = std::max(definition.maxColumnLength, 0) + kIndentAndGap + (definition.addQuote ? kQuotes : 0);
    text.assign("    ").append(SqlColumnName(facts.run.target, facts.column));
    // Widens but never cuts: a name beyond the expected width stays whole.
    text.resize(std::max(static_cast<std::size_t>(width), text.size()), ' ');
}

void DataType(Facts facts, std::string& text) {
    // From the model's definition and not the run's, which may be the ODBC definition that
    // SqlStartRun put in its place.
    const TypPatternMap& ownTypes = facts.run.model.definition.physicalToConceptual;
    text = TypMapTypeForDataSource(facts.run.sourceTypes, ownTypes, facts.column);
    text.resize(std::max(kSqlTypeWidth, text.size()), ' ');
}

bool IsNotNull(Facts facts) {
    return facts.column.mandatory && facts.run.definition.enableNotNull;
}

// Each answer is eight characters wide, so what follows it lines up. A mandatory column whose
// definition has no "not null" gets blanks, not "null".
std::string NullClause(Facts facts) {
    if (IsNotNull(facts)) return "not null";
    return !facts.column.mandatory && facts.run.definition.enableNull ? "null    " : "        ";
}

// A member of the column, or of its check parameters.
template <auto Member>
const auto& ValueOf(const PdmColumn& column) {
    // Tells the two kinds apart by whether the member can be read from a column directly, so the
    // table below can name either in the same way. Use data members only: the result is a
    // reference, and a function's temporary would be gone.
    if constexpr (std::is_invocable_v<decltype(Member), const PdmColumn&>) {
        return std::invoke(Member, column);
    } else {
        return std::invoke(Member, column.Checks());
    }
}

template <auto Member>
std::string Stored(Facts facts) {
    return ValueOf<Member>(facts.column).str();
}

// An empty value stays empty instead of turning into a pair of quotes, so a column without a
// minimum leaves MINVAL empty.
template <auto Member>
std::string Quoted(Facts facts) {
    const std::string_view value = ValueOf<Member>(facts.column);
    return value.empty() ? "" : SqlQuoteValue(facts.run.definition, value);
}

template <auto Member>
std::string Yes(Facts facts) {
    return ValueOf<Member>(facts.column) ? "YES" : "";
}

// An entry needs one of the two functions. WriteValue looks at `writeInto` first and calls `value`
// without testing it.
struct ColumnVariable {
    std::string_view name;
    std::string (*value)(Facts);
    void (*writeInto)(Facts, std::string&) = nullptr;  // In place of `value`.
};

// SqlColumnTemplateVariable::index is a position in this table. The positions are looked up anew
// for each run, so entries may be added or moved. LVAL, HVAL and DVAL give the stored text of what
// MINVAL, MAXVAL and DEFAULT give in the form for a statement.
constexpr ColumnVariable kColumnVariables[] = {
    {"COLUMN", nullptr, Name},
    {"CNAME", [](Facts facts) { return facts.column.Name().str(); }},
    {"CCODE", [](Facts facts) { return facts.column.Code().str(); }},
    {"CLABL", Stored<&PdmColumn::label>},
    {"COLNNO", [](Facts facts) { return StrFromLong(facts.number); }},
    {"DATATYPE", nullptr, DataType},
    {"LENGTH", [](Facts facts) { return StrFromLong(facts.column.length); }},
    {"PREC", [](Facts facts) { return StrFromLong(facts.column.precision); }},
    {"MINVAL", Quoted<&CheckParameters::minimum>},
    {"LVAL", Stored<&CheckParameters::minimum>},
    {"MAXVAL", Quoted<&CheckParameters::maximum>},
    {"HVAL", Stored<&CheckParameters::maximum>},
    {"DEFAULT", [](Facts facts) { return SqlDefaultValue(facts.run.definition, facts.column.Checks()); }},
    {"DVAL", Stored<&CheckParameters::defaultValue>},
    {"FORMAT", Stored<&CheckParameters::format>},
    {"UNIT", Stored<&CheckParameters::unit>},
    {"ISPKEY", Yes<&PdmColumn::primary>},
    {"ISMAND", Yes<&PdmColumn::mandatory>},
    {"ISUPPER", Yes<&CheckParameters::upperCase>},
    {"ISLOWER", Yes<&CheckParameters::lowerCase>},
    {"ISRDONLY", Yes<&CheckParameters::cannotModify>},
    {"NOTNULL", NullClause},
    {"WITHDEFAULT", [](Facts facts) { return std::string(IsNotNull(facts) ? "with default" : ""); }},
};

void WriteValue(const ColumnVariable& variable, Facts facts, std::string& text) {
    if (variable.writeInto) return variable.writeInto(facts, text);
    text = variable.value(facts);
}

std::string TextOf(const ColumnVariable& variable, Facts facts) {
    std::string text;
    WriteValue(variable, facts, text);
    return text;
}

// The database as its statements name it. Where one of them holds the name inside a literal, as a file name is, the
// literal holds the code as it stands, quoted by the expander; elsewhere it is written as a name.
std::string DatabaseName(const SqlRun& run) {
    const DbmDefinition& definition = run.definition;
    const DbmDialect& dialect = DbmDialectOf(definition);
    const std::string_view code = run.scope.Code();
    // DATABASE is one variable for all three statements, so a single literal use settles the form
    // for the others too.
    for (const std::string* statement :
         {&definition.createDatabase, &definition.openDatabase, &definition.dropDatabase}) {
        if (DbmRefersInLiteral(dialect, *statement, "DATABASE")) return std::string(code);
    }
    return SqlWrittenName(run.target, code);
}

}  // namespace

void SqlSetScriptVariables(const SqlRun& run, std::string_view scriptName) {
    VarSet("DATE", DatFormatNowStamp());
    // With the ODBC definition in use this is that definition's name, not the one of the model's
    // target.
    VarSet("DBMSNAME", run.definition.dbmsName);
    VarSet("DATABASE", DatabaseName(run));
    VarSetWhole("NAMESCRIPT", std::string(scriptName));
    VarSetWhole("PATHSCRIPT", run.options.scriptDirectory);
    VarSetWhole("STARTCMD", run.definition.startCommand);
}

void SqlSetTableVariables(const SqlRun& run, const PdmTable& table) {
    VarSet("TABLE", SqlTableName(run.target, table));
    VarSet("TNAME", table.Name());
    VarSet("TCODE", table.Code());
    VarSet("TLABL", table.label);
    // Goes through SqlPartsOf, so a reference to another table's parts that a caller still holds
    // is no longer good after this.
    VarSetWhole("PKEYLIST", SqlColumnList(run.target, SqlPartsOf(run, table).primaryKey));
}

// Sets every column variable, finding each by its name and counting the column's number anew. For
// the columns of a whole table SqlSetColumnTemplateVariables does less work.
void SqlSetColumnVariables(const SqlRun& run, const PdmColumn& column, SqlPadding padding) {
    const ColumnFacts facts{run, column, SqlColumnNumber(column), padding};
    for (const ColumnVariable& variable : kColumnVariables) VarSetWhole(variable.name, TextOf(variable, facts));
}

void SqlSetColumnTemplateVariables(SqlRun& run, const PdmColumn& column, int32_t number) {
    const ColumnFacts facts{run, column, number, SqlPadding::Padded};
    for (SqlColumnTemplateVariable& variable : run.columnTemplateVariables) {
        // From here on `column` is the entry in the table of variables; the model's column is
        // reached through `facts`.
        const ColumnVariable& column = kColumnVariables[variable.index];
        // The first column sets the variable by name and keeps its address. Later columns write
        // into the same string and reuse its room. Clearing the variables during a run would leave
        // these addresses dangling.
        if (!variable.value) {
            variable.value = &VarSetWhole(column.name, TextOf(column, facts));
        } else if (auto* text = std::get_if<std::string>(variable.value)) {
            WriteValue(column, facts, *text);
        } else {
            *variable.value = TextOf(column, facts);
        }
    }
}

std::vector<SqlColumnTemplateVariable> SqlColumnVariablesIn(std::string_view text) {
    std::vector<SqlColumnTemplateVariable> variables;
    for (std::size_t index = 0; index < std::size(kColumnVariables); ++index) {
        // A plain search that also hits inside other words: "precision" in a template brings in
        // PREC. One variable too many costs only time, whereas a missed one would not be set for
        // the column.
        if (StrFindNoCase(text, kColumnVariables[index].name) != std::string_view::npos) variables.push_back({index});
    }
    return variables;
}

// Counts the visible columns that come before this one: with A, a hidden B and C, the number of C
// is 2. The walk gets longer with each column, so a caller that goes through them all should keep
// its own count.
int32_t SqlColumnNumber(const PdmColumn& column) {
    int32_t number = 1;
    for (const ObjLink* link : column.Table()->AllDependants()) {
        if (link == &column) break;
        if (ObjIsVisible(ObjCast<PdmColumn>(link))) ++number;
    }
    return number;
}

std::string SqlDefaultValue(const DbmDefinition& definition, const CheckParameters& values) {
    return SqlDefaultText(definition, values.defaultValue);
}

}  // namespace qv
