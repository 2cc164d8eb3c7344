// The types that a PostgreSQL or Firebird script makes of its own, enumerations and domains. A model holds them only in
// the columns of those types: an enumeration as a text type wide enough for its values, with them as the column's list
// of values; a domain as its type, with what it says of its values.
#include "engine/core/messages.h"
#include "engine/reverse/script/reader.h"
#include "engine/reverse/sql/check_text.h"
#include "engine/reverse/sql/clauses.h"
#include "engine/reverse/sql/lexer.h"
#include "engine/reverse/texts.h"

namespace qv {

RevUserType& RevScriptReader::NewUserType(std::string_view name) {
    RevUserType& type = userTypeList_.emplace_back();
    type.line = line_;
    type.statement = DdlKindOfStatement(statement_);
    userTypes_.insert_or_assign(std::string(name), &type);
    return type;
}

namespace {

// The types that PostgreSQL's extensions make, by the extension.
struct ExtensionTypes {
    std::string_view extension;
    std::initializer_list<std::string_view> types;
};
const ExtensionTypes kExtensionTypes[] = {
    {"citext", {"citext"}},
    {"hstore", {"hstore"}},
    {"ltree", {"ltree", "lquery", "ltxtquery"}},
    {"cube", {"cube"}},
    {"seg", {"seg"}},
    {"isn", {"ean13", "isbn", "isbn13", "ismn", "ismn13", "issn", "issn13", "upc"}},
    {"earthdistance", {"earth"}},
    {"postgis", {"geometry", "geography", "box2d", "box3d"}},
    {"vector", {"vector", "halfvec", "sparsevec"}},
};

}  // namespace

void RevScriptReader::CreateExtension(DdlCursor rest, const Row&) {
    (void)rest.TakeWords("if not exists");
    const std::string name = StrToLower(rest.TakeName());
    if (!name.empty()) extensions_.insert(name);
    PassOver();
}

// A column of a type that an extension of the script makes: a script of the model makes no extension, and its table
// cannot be made where the database lacks it.
void RevScriptReader::SayExtensionType(const RevScriptTable& entry, std::string_view column, std::string_view type) {
    if (extensions_.empty()) return;
    const std::string base = StrToLower(DdlLastPart(type.substr(0, type.find('('))));
    for (const ExtensionTypes& each : kExtensionTypes) {
        if (!extensions_.contains(std::string(each.extension)) ||
            std::ranges::find(each.types, base) == each.types.end())
            continue;
        VarSet("COLUMN", column);
        VarSet("TABLE", entry.table->Name());
        VarSet("TYPE", type);
        VarSet("EXTENSION", each.extension);
        return LeaveOut(text::kRevExtensionType);
    }
}

// CREATE TYPE name AS ENUM ('a', 'b'); a type of any other kind is passed over.
void RevScriptReader::CreateType(DdlCursor rest, const Row&) {
    const std::string name = rest.TakeOwnedName().second;
    std::optional<std::string_view> list;
    if (name.empty() || !rest.TakeWords("as enum") || !(list = rest.TakeGroup())) return PassOver();
    RevUserType& type = NewUserType(name);
    type.enumeration = true;
    std::size_t width = 1;
    for (const std::string_view item : DdlSplitList(*list)) {
        type.values.push_back(DdlUnquote(StrTrim(item)));
        width = std::max(width, type.values.back().size());
    }
    type.words = {StrCat("varchar(", StrFromLong(static_cast<int64_t>(width)), ")")};
}

// CREATE DOMAIN name [AS] type [COLLATE c] [DEFAULT value] [[CONSTRAINT c] NOT NULL | NULL | CHECK (condition)] ...
void RevScriptReader::CreateDomain(DdlCursor rest, const Row&) {
    const std::string name = rest.TakeOwnedName().second;
    if (name.empty()) return PassOver();
    (void)rest.TakeKeyword("as");
    std::vector<std::string> words;
    while (!StrTrim(rest).empty() && !DdlIsOneOf(rest.PeekToken(), kDdlColumnWords)) {
        std::string word = DdlTakeTypeWord(rest);
        if (word.empty()) break;
        words.push_back(std::move(word));
    }
    if (words.empty()) return PassOver();
    TakeZone(words, rest);
    RevUserType& type = NewUserType(name);
    type.words = std::move(words);
    while (!StrTrim(rest).empty()) {
        if (rest.TakeWords("not null")) {
            type.notNull = true;
        } else if (rest.TakeKeyword("default")) {
            // Kept as written, for each column to take as its own default.
            const std::string_view value = rest;
            if (rest.PeekToken() == "(") {
                (void)rest.TakeGroup();
            } else {
                (void)rest.TakeWordWithGroup();
            }
            type.defaultValue = std::string(value.substr(0, value.size() - rest.size()));
        } else if (rest.TakeKeyword("check")) {
            if (const std::optional<std::string_view> condition = rest.TakeGroup()) {
                type.checks.emplace_back(*condition);
            }
        } else if (rest.TakeKeyword("constraint") || rest.TakeKeyword("collate")) {
            (void)rest.TakeName();
        } else if (!rest.TakeKeyword("null") && rest.TakeWordWithGroup().empty()) {
            break;
        }
    }
}

// ALTER DOMAIN name ADD [CONSTRAINT [c]] CHECK (condition), as Firebird's client extracts a domain's check after the
// tables: the columns that took the domain take the check too. Any other change is passed over.
void RevScriptReader::AlterDomain(DdlCursor rest, const Row&) {
    const std::string name = rest.TakeOwnedName().second;
    const auto found = userTypes_.find(name);
    if (found == userTypes_.end() || found->second->enumeration || !rest.TakeKeyword("add")) return PassOver();
    if (rest.TakeKeyword("constraint") && !StrEqualNoCase(rest.PeekToken(), "check")) (void)rest.TakeName();
    const std::optional<std::string_view> condition = rest.TakeKeyword("check") ? rest.TakeGroup() : std::nullopt;
    if (!condition) return PassOver();
    RevUserType& type = *found->second;
    type.checks.emplace_back(*condition);
    for (const auto& [tableName, columnName] : type.columns) {
        RevScriptTable* entry = FindTable(tableName);
        if (PdmColumn* column = entry ? FindColumn(*entry, columnName) : nullptr) {
            TakeDomainCheck(*entry, *column, name, *condition);
        }
    }
}

// A domain's check names its value VALUE. One that says more than a model holds is said at each of its columns.
void RevScriptReader::TakeDomainCheck(RevScriptTable& entry, PdmColumn& column, std::string_view domain,
                                      std::string_view condition) {
    RevCheckValues values;
    RevParseCheckText(condition, values, "value");
    RevApplyCheckValues(values, column.EditChecks());
    if (RevCheckTextIsWhole(condition)) return;
    VarSet("CHECK", StrSqueezeBlanks(condition));
    VarSet("TYPE", domain);
    VarSet("COLUMN", column.Name());
    VarSet("TABLE", entry.table->Name());
    LeaveOut(text::kRevDomainCheckLeftOut);
}

RevUserType* RevScriptReader::FindUserType(std::span<const std::string> words) {
    if (userTypes_.empty() || words.size() != 1) return nullptr;
    const auto found = userTypes_.find(DdlLastPart(words.front()));
    return found == userTypes_.end() ? nullptr : found->second;
}

// The column takes what its type says, before what it says itself; the change of its type is said.
void RevScriptReader::TakeUserType(RevScriptTable& entry, PdmColumn& column, RevUserType& type,
                                   std::string_view written) {
    type.used = true;
    VarSet("COLUMN", column.Name());
    VarSet("TABLE", entry.table->Name());
    VarSet("TYPE", written);
    VarSet("KEPT", column.dataType);
    if (type.enumeration) {
        constexpr std::size_t kLongest = decltype(ListedValue::value)::kCapacity;
        if (std::ranges::any_of(type.values, [](const std::string& value) { return value.size() > kLongest; })) {
            VarSet("LENGTH", static_cast<int32_t>(kLongest));
            return LeaveOut(text::kRevEnumerationValuesTooLong);
        }
        RevApplyCheckValues({.values = type.values}, column.EditChecks());
        return LeaveOut(text::kRevEnumerationKept);
    }
    LeaveOut(text::kRevDomainKept);
    column.mandatory = type.notNull;
    if (!type.defaultValue.empty()) {
        DdlCursor value = type.defaultValue;
        TakeDefault(entry, column, value);
    }
    for (const std::string& condition : type.checks) TakeDomainCheck(entry, column, written, condition);
    type.columns.emplace_back(entry.table->Name(), column.Name());
}

// A type that no column took is lost with its statement, which is said as passed over.
void RevScriptReader::ReportUnusedUserTypes() {
    ownTable_.reset();
    for (const RevUserType& type : userTypeList_) {
        if (type.used) continue;
        line_ = type.line;
        CountPassedOver(type.statement);
    }
}

}  // namespace qv
