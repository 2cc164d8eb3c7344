/*
 * Writes the statements that declare user types, keys, rules and defaults through system
 * procedures such as sp_addtype and sp_bindrule. SqlSybaseWriteUserTypes declares the types and
 * binds to them; a column of such a type then takes the type's name as its data type.
 * SqlSybaseAfterTable declares the primary key and binds what belongs to the columns, so the table
 * must exist by then. Names are expanded from patterns of the definition through shared variables,
 * so it matters in which order variables are set and names are made.
 */
#include "engine/sqlgen/sybase_writers.h"

#include "engine/core/variables.h"
#include "engine/dbms/sql_dialect.h"
#include "engine/dbms/sql_writers.h"
#include "engine/pdm/check_expression.h"
#include "engine/sqlgen/constraint_writers.h"
#include "engine/sqlgen/default_writers.h"

namespace qv {
namespace {

// The variable holds the bare name, so that quotes go round the whole result.
std::string MakeName(const SqlRun& run, std::string_view variable, std::string_view bareName, std::string_view pattern,
                     std::string_view prefix, int32_t limit) {
    VarSet(variable, bareName);
    std::string name = VarExpandText(pattern);
    // A pattern that is empty, or expands to nothing, falls back on the prefix: T_ and PRICE give
    // T_PRICE.
    if (name.empty()) name = StrCat(prefix, bareName);
    // The cut comes before the quoting, so that a closing quote is not lost: with a limit of 5,
    // T_PRICE becomes T_PRI and is quoted after that. A limit of zero or less counts as 1.
    return SqlWrittenName(run.target, StrTruncate(name, static_cast<std::size_t>(std::max(limit, 1))));
}

std::string NameFor(const SqlRun& run, const PdmDomain& domain, std::string_view pattern, std::string_view prefix,
                    int32_t limit) {
    return MakeName(run, "DOMAIN", SqlBareUserTypeName(run.target, domain), pattern, prefix, limit);
}

std::string NameFor(const SqlRun& run, const PdmColumn& column, std::string_view pattern, std::string_view prefix,
                    int32_t limit) {
    // The pattern may name the table too. TABLE holds the plain code while the name is made, and
    // the written table name afterwards, whatever it held before.
    VarSet("TABLE", column.Table()->Code());
    std::string name = MakeName(run, "COLUMN", SqlBareColumnName(run.target, column), pattern, prefix, limit);
    VarSet("TABLE", SqlTableName(run.target, *column.Table()));
    return name;
}

std::string SqlMakeUserTypeName(const SqlRun& run, const PdmDomain& domain) {
    return NameFor(run, domain, run.definition.userTypeName, "T_", run.definition.maxUserTypeLength);
}

template <typename Object>
std::string SqlMakeRuleName(const SqlRun& run, const Object& object) {
    const DbmDefinition& definition = run.definition;
    const std::string& pattern =
        std::same_as<Object, PdmDomain> ? definition.userTypeRuleName : definition.columnRuleName;
    return NameFor(run, object, pattern, "R_", definition.maxRuleLength);
}

template <typename Object>
std::string SqlMakeDefaultName(const SqlRun& run, const Object& object) {
    const DbmDefinition& definition = run.definition;
    const std::string& pattern =
        std::same_as<Object, PdmDomain> ? definition.userTypeDefaultName : definition.columnDefaultName;
    return NameFor(run, object, pattern, "D_", definition.maxDefaultLength);
}

// A fresh database has none of them yet. The catalog holds the name itself, without its quotes.
std::string IfExists(const SqlRun& run, std::string_view catalog, std::string_view name, std::string_view type) {
    // For the rule R_PRICE this gives: if exists (select 1 from sysobjects where name = 'R_PRICE'
    // and type = 'R'), and a space, so that the drop can follow. An empty type leaves out the
    // second test, as for systypes.
    const DbmDialect& dialect = DbmDialectOf(run.definition);
    const std::string bare = DbmNameOf(dialect, name);
    return StrCat("if exists (select 1 from ", catalog, " where name = ", DbmWriteLiteral(dialect, '\'', bare),
                  type.empty() ? "" : StrCat(" and type = ", StrQuote(type, '\'')), ") ");
}

// Creates before it binds, as sp_bindrule needs a rule that exists. The caller must have set
// COLUMN to a name with @ in front, since the condition of a rule refers to the value as a local
// variable.
void BindRule(SqlRun& run, const ObjHeader& object, std::string_view name, std::string_view boundTo) {
    SqlWriteStatement(run.out, StrCat(IfExists(run, "sysobjects", name, "R"), "drop rule ", name));
    SqlWriteLine(run.out, StrCat("create rule ", name));
    run.out.pending = "as ";
    SqlWriteCheckExpression(run, object, true);
    SqlCloseBuffer(run.out);
    SqlWriteStatement(run.out, StrCat("execute sp_bindrule ", name, ", ", boundTo));
}

void BindDefault(SqlRun& run, const CheckParameters& values, std::string_view name, std::string_view boundTo) {
    SqlWriteStatement(run.out, StrCat(IfExists(run, "sysobjects", name, "D"), "drop default ", name));
    SqlWriteLine(run.out, StrCat("create default ", name));
    SqlWriteStatement(run.out, "as " + SqlDefaultValue(run.definition, values));
    SqlWriteStatement(run.out, StrCat("execute sp_bindefault ", name, ", ", boundTo));
}

const PdmDomain* UserTypeOf(const SqlRun& run, const PdmColumn& column) {
    return run.options.userDefinedType ? column.LiveDomain() : nullptr;
}

// A default equal to that of the column's user type reaches the column through the type. With 0 on
// both, nothing is bound here; with 1 on the column and 0 on the type, the column gets its own.
bool SqlColumnNeedsDefault(const SqlRun& run, const PdmColumn& column) {
    const PdmDomain* type = UserTypeOf(run, column);
    return run.options.defaultValue && !column.Checks().defaultValue.empty() &&
           !(type && type->Checks().defaultValue == column.Checks().defaultValue);
}

void SqlSybaseWriteColumnBindings(SqlRun& run, const PdmTable& table) {
    const auto fullName = [&](const PdmColumn& column) {
        return StrQuote(StrCat(SqlBareTableName(run.target, table), ".", SqlBareColumnName(run.target, column)), '"');
    };
    for (const PdmColumn& column : table.Columns()) {
        if (!SqlHasCheck(run.target, column)) continue;
        SqlSetColumnVariables(run, column, SqlPadding::None);
        const std::string name = SqlMakeRuleName(run, column);
        // Set after the rule's name is made, because making it puts the bare column name into
        // COLUMN.
        VarSet("COLUMN", "@" + SqlColumnName(run.target, column));
        BindRule(run, column, name, fullName(column));
    }
    for (const PdmColumn& column : table.Columns()) {
        if (SqlColumnNeedsDefault(run, column))
            BindDefault(run, column.Checks(), SqlMakeDefaultName(run, column), fullName(column));
    }
}

}  // namespace

void SqlSybaseWriteUserTypes(SqlRun& run) {
    // Without the types there is nothing to bind to, and the columns carry their own rules and defaults.
    if (!run.options.userDefinedType) return;
    const ObjList<PdmDomain> domains = MdlListOfClass<PdmDomain>(run.model);
    // The types are all dropped and added before the first rule or default is created, as both are
    // bound to a type by its name.
    for (const PdmDomain& domain : domains) {
        const std::string type = SqlMakeUserTypeName(run, domain);
        SqlWriteStatement(run.out, StrCat(IfExists(run, "systypes", type, ""), "execute sp_droptype ", type));
        SqlWriteStatement(run.out, StrCat("execute sp_addtype ", type, ", ", StrQuote(domain.dataType, '\'')));
    }
    for (const PdmDomain& domain : domains) {
        if (!SqlHasCheck(run.target, domain)) continue;
        const std::string type = SqlMakeUserTypeName(run, domain);
        const std::string name = SqlMakeRuleName(run, domain);
        VarSet("COLUMN", "@" + SqlUserTypeName(run.target, domain));
        BindRule(run, domain, name, type);
    }
    for (const PdmDomain& domain : domains) {
        if (!run.options.defaultValue || domain.Checks().defaultValue.empty()) continue;
        BindDefault(run, domain.Checks(), SqlMakeDefaultName(run, domain), SqlMakeUserTypeName(run, domain));
    }
}

void SqlSybaseColumnDefinition(SqlRun& run, const PdmColumn& column) {
    if (const PdmDomain* type = UserTypeOf(run, column)) {
        VarSet("DATATYPE", StrPadWith(SqlMakeUserTypeName(run, *type), ' ', kSqlTypeWidth));
    }
    SqlColumnDefinition(run, column);
}

void SqlSybaseAfterTable(SqlRun& run, const PdmTable& table) {
    const std::string key = run.options.primaryKey ? SqlPrimaryKeyList(run.target, table) : "";
    if (!key.empty()) {
        SqlWriteStatement(run.out, StrCat("execute sp_primarykey ", SqlTableName(run.target, table), ", ", key));
    }
    SqlSybaseWriteColumnBindings(run, table);
}

// Passes the child table, the parent table and the child's columns, but not the parent's columns.
// An empty column list gives no statement.
void SqlSybaseForeignKeyStatement(SqlRun& run, const PdmReference& reference) {
    const std::string columns = SqlColumnList(run.target, SqlReferenceKeyLists(reference).child);
    if (!run.options.foreignKey || columns.empty()) return;
    SqlWriteStatement(run.out, StrCat("execute sp_foreignkey ", SqlTableName(run.target, *reference.Child()), ", ",
                                      SqlTableName(run.target, *reference.Parent()), ", ", columns));
}

}  // namespace qv
