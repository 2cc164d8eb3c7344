#include "engine/pdm/sql_names.h"

#include "engine/core/strings.h"
#include "engine/dbms/sql_dialect.h"
#include "engine/dbms/sql_fragment.h"
#include "engine/dbms/sql_writers.h"

namespace qv {
namespace {

std::string_view CodeOrName(const ObjHeader& object, bool useCode, int32_t limit) {
    return StrTruncate(useCode ? object.Code() : object.Name(), static_cast<std::size_t>(std::max(limit, 1)));
}

}  // namespace

bool SqlHasBothCases(std::string_view name) {
    const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    return std::ranges::any_of(name, upper) && std::ranges::any_of(name, lower);
}

std::string_view SqlBareTableName(const SqlTarget& target, const ObjHeader& tableOrView) {
    return CodeOrName(tableOrView, target.definition.useTableCode, target.definition.maxTableLength);
}

std::string_view SqlBareColumnName(const SqlTarget& target, const PdmColumn& column) {
    return CodeOrName(column, target.definition.useColumnCode, target.definition.maxColumnLength);
}

std::string_view SqlBareUserTypeName(const SqlTarget& target, const PdmDomain& domain) {
    return CodeOrName(domain, target.definition.useColumnCode, target.definition.maxUserTypeLength);
}

const DbmDialect& SqlTargetDialect(const SqlTarget& target) {
    return target.dialect ? *target.dialect : DbmDialectOf(target.definition);
}

std::string SqlWrittenName(const SqlTarget& target, std::string_view bareName) {
    return SqlWrittenName(target, SqlTargetDialect(target), bareName);
}

std::string SqlWrittenName(const SqlTarget& target, const DbmDialect& dialect, std::string_view bareName,
                           SqlOwnCase keep) {
    const DbmDefinition& definition = target.definition;
    const SqlGenOptions& options = target.options;
    // Its case is the name itself there, which the case chosen for the script's names leaves alone.
    const bool ownCase = keep == SqlOwnCase::Kept && definition.foldsUnquotedNames && SqlHasBothCases(bareName);
    // A target without SQL takes its names as they are, unless its definition asks for quotes.
    const bool asked = ownCase || definition.addQuote;
    std::string name = !definition.sqlSupport && !asked ? std::string(bareName)
                       : target.reservedWords           ? DbmWriteName(*target.reservedWords, dialect, bareName, asked)
                                                        : DbmWriteName(definition, dialect, bareName, asked);
    if (ownCase) return name;
    if (options.lowercase) return StrToLower(name);
    return options.uppercase ? StrToUpper(name) : name;
}

std::string SqlTableName(const SqlTarget& target, const ObjHeader& tableOrView) {
    return SqlWrittenName(target, SqlBareTableName(target, tableOrView));
}

std::string SqlColumnName(const SqlTarget& target, const PdmColumn& column) {
    return SqlWrittenName(target, SqlBareColumnName(target, column));
}

std::string SqlIndexName(const SqlTarget& target, const PdmIndex& index) {
    return SqlWrittenName(target, CodeOrName(index, true, target.definition.maxIndexLength));
}

std::string SqlUserTypeName(const SqlTarget& target, const PdmDomain& domain) {
    return SqlWrittenName(target, SqlBareUserTypeName(target, domain));
}

std::string SqlQuoteValue(const DbmDefinition& definition, std::string_view value) {
    // The blanks inside a value are part of it: only its ends are trimmed.
    std::string text(StrTrim(value));
    if (StrIsNumeric(text)) return text;
    const char quote = definition.quote;
    if (text.size() > 1 && text.front() == text.back() && (DbmIsLiteralQuote(text.front()) || text.front() == quote)) {
        text = text.substr(1, text.size() - 2);
    }
    // Where the server takes a backslash as an escape, one of the value's is written twice, so that it stays a
    // backslash and cannot take the closing quote into the literal.
    if (DbmIsLiteralQuote(quote)) return DbmWriteLiteral(DbmDialectOf(definition), quote, text);
    if (DbmDialectOf(definition).backslashEscapes) text = StrReplaceAll(text, "\\", "\\\\");
    return quote == 0 ? text : quote + text + quote;
}

namespace {

// A function's name and its arguments, the parenthesis that opens them closed by the last character.
bool IsCall(const DbmDefinition& definition, std::string_view value) {
    const std::size_t open = value.find('(');
    if (open == 0 || open == std::string_view::npos || !value.ends_with(')')) return false;
    const std::string_view name = value.substr(0, open);
    // The name is one plain word of the target, or words joined by dots, as pg_catalog.now.
    if (!DbmIsPlainName(DbmDialectOf(definition), name)) return false;
    return DbmShapeOfFragment(definition, DbmFragment::Default, value).pastGroup == value.size();
}

// An expression in parentheses, such as (1 + 2) or (localtimestamp).
bool IsParenthesised(const DbmDefinition& definition, std::string_view value) {
    return value.starts_with('(') &&
           DbmShapeOfFragment(definition, DbmFragment::Default, value).pastGroup == value.size() &&
           !TxtIsBlank(value.substr(1, value.size() - 2));
}

}  // namespace

bool SqlIsReservedDefault(const DbmDefinition& definition, std::string_view value) {
    return std::ranges::any_of(TxtLines(definition.reservedDefaults), [value](std::string_view word) {
        return !word.empty() && StrEqualNoCase(StrTruncate(word, kMaxNameLength), value);
    });
}

bool SqlIsExpressionDefault(const DbmDefinition& definition, std::string_view value) {
    if (SqlIsReservedDefault(definition, value)) return true;
    if (definition.reservedDefaults.empty()) return false;
    if (!IsCall(definition, value) && !IsParenthesised(definition, value)) return false;
    return DbmJudgeFragment(definition, DbmFragment::Default, value) == DbmFragmentFault::None;
}

std::string SqlDefaultText(const DbmDefinition& definition, std::string_view value) {
    if (value.empty()) return {};
    if (!SqlIsExpressionDefault(definition, value)) return SqlQuoteValue(definition, value);
    // SQLite takes a call as a default only in parentheses: datetime('now') is written (datetime('now')).
    if (definition.dbmsAlias == "SQLITE" && IsCall(definition, value)) return StrCat("(", value, ")");
    return std::string(value);
}

}  // namespace qv
