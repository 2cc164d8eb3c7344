#include "engine/reverse/script/reader.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include "engine/core/messages.h"
#include "engine/core/naming.h"
#include "engine/dbms/options.h"
#include "engine/dbms/sql_fragment.h"
#include "engine/dbms/sql_rewrite.h"
#include "engine/dbms/type_pattern.h"
#include "engine/pdm/key_indexes.h"
#include "engine/pdm/sql_names.h"
#include "engine/pdm/view_tables.h"
#include "engine/query/query.h"
#include "engine/reverse/script/statements.h"
#include "engine/reverse/sql/clauses.h"
#include "engine/reverse/sql/lexer.h"
#include "engine/reverse/texts.h"

namespace qv {

struct RevScriptReader::Row {
    std::string_view words;
    void (RevScriptReader::*read)(DdlCursor rest, const Row& row);
    bool unique = false;
    bool cluster = false;
    bool descending = false;  // InterBase orders a whole index.
    std::string_view clause;  // What the words say of a table that a model holds no place for.
};

namespace {

using Reader = RevScriptReader;

}  // namespace

bool RevNameIsQuoted(std::string_view before, std::string_view after) {
    const std::string_view taken = StrTrimRight(before.substr(0, before.size() - after.size()));
    return !taken.empty() && DbmClosesQuotedName(taken.back());
}

RevScriptReader::RevScriptReader(RevRun& run)
    : run_(run),
      model_(run.model),
      definition_(run.definition),
      sybase_(DdlIsOneOf(run.definition.dbmsAlias,
                         std::array<std::string_view, 3>{"SYBASE", "SQL SERVER", "SYBASE SYSTEM10"})),
      paradox_(run.definition.dbmsAlias == "PARADOX") {}

void RevScriptReader::Report(const Text& text) {
    VarSet("LINENO", line_);
    run_.prompter.Log(ResLoadExpandedString(text));
}

void RevScriptReader::LeaveOut(const Text& text) {
    Report(text);
    ++run_.leftOut;
}

void RevScriptReader::SayNotEnded(int32_t line) {
    line_ = line;
    Report(text::kRevNotEnded);
}

void RevScriptReader::SaySentTogether(int32_t line, std::string_view delimiter) {
    line_ = line;
    VarSet("DELIMITER", delimiter);
    Report(text::kRevSentTogether);
}

void RevScriptReader::CountPassedOver(std::string_view text) {
    std::string words = DdlKindOfStatement(text);
    if (words.empty()) return;
    // What the server makes for itself is no definition of the script's.
    if (ownTable_) words.append(" ").append(StrToUpperKeepAccents(ownTable_.value()));
    const auto [found, added] = passedIndex_.try_emplace(words, passedKinds_.size());
    if (added) passedKinds_.push_back({words, line_, 0, !ownTable_ && DdlKindDefines(words)});
    ++passedKinds_[found->second].count;
}

void RevScriptReader::ReportPassedOver() {
    for (const PassedKind& kind : passedKinds_) {
        VarSet("LINENO", kind.line);
        VarSet("COUNT", kind.count);
        VarSet("WORDS", kind.words);
        run_.prompter.Log(ResLoadExpandedString(text::kRevPassedOver));
        run_.passedOver += kind.count;
        if (kind.defines) run_.definitionsPassedOver += kind.count;
    }
}

std::string RevScriptReader::TableCode(std::string_view name) const {
    return definition_.caseSensitiveTables ? NamFixCodeKeepingCase(name) : NamFixCode(name);
}

std::string RevScriptReader::FreeCode(std::unordered_set<std::string>& taken, std::string_view name) {
    return FreeCode(taken, name, NamFixCode(name));
}

std::string RevScriptReader::FreeCode(std::unordered_set<std::string>& taken, std::string_view name, std::string code) {
    if (taken.insert(code).second) return code;
    for (int32_t number = 2;; ++number) {
        const std::string suffix = StrFromLong(number);
        const std::string candidate =
            StrCat(StrTruncate(code, kMaxNameLength - std::min(kMaxNameLength, suffix.size())), suffix);
        if (!taken.insert(candidate).second) continue;
        VarSet("NAME", name);
        VarSet("CODE", candidate);
        Report(text::kRevCodeRenamed);
        return candidate;
    }
}

// The physical options that end a statement, in their stored form; none where the definition has no options.
std::string RevScriptReader::Options(const DbmOptions& options, std::string_view rest) const {
    const std::string text = DbmSqueezeBlanks(DdlReadingDialect(), rest);
    if (!definition_.enableOption || text.empty()) return {};
    return OptParseOptionText(options.optionTemplate, text, false);
}

// A name that its code would change in more than its case, as "reply-to" or "Order Details", is its own code where the
// scripts that the model writes can quote it; elsewhere the code stands for it in them, which is said where they
// write codes. A quoted name of both cases, as "createdAt", keeps its case where the server folds the others, for only
// that case finds it there.
std::string RevScriptReader::NameAsCode(std::string_view name, std::string derived, bool quoted) const {
    if (StrEqualNoCase(derived, name)) {
        const bool ownCase = quoted && definition_.foldsUnquotedNames && SqlHasBothCases(name);
        return ownCase ? std::string(name) : derived;
    }
    const bool quotable = definition_.sqlSupport || definition_.addQuote;
    return quotable && name.size() <= kMaxNameLength ? std::string(name) : derived;
}

// Where an index may not have the name of a table or view, their codes are taken from the indexes' too.
void RevScriptReader::TakeRelationName(std::string_view code) {
    if (definition_.indexesShareTableNames) indexCodes_.emplace(code);
}

RevScriptTable& RevScriptReader::NewTable(std::string_view name, std::string_view owner, bool quoted) {
    PdmTable& table = PdmCreateTable(model_);
    ObjSetName(table, name);
    const std::string wanted = NameAsCode(name, TableCode(name), quoted);
    ObjSetCode(table, FreeCode(tableCodes_, name, wanted));
    TakeRelationName(table.Code().view());
    RevScriptTable& entry = entries_.emplace_back();
    entry.table = &table;
    tables_.try_emplace(std::string(name), &entry);
    if (definition_.caseSensitiveTables) exactTables_.try_emplace(std::string(name), &entry);
    if (!owner.empty()) ownedTables_.try_emplace(StrCat(owner, ".", name), &entry);
    VarSet("TABLE", name);
    Report(text::kRevScriptTable);
    if (definition_.useTableCode && !StrEqualNoCase(wanted, name)) {
        VarSet("CODE", table.Code());
        LeaveOut(text::kRevTableNameNotKept);
    }
    return entry;
}

PdmColumn& RevScriptReader::NewColumn(RevScriptTable& entry, std::string_view name, std::string_view type,
                                      bool quoted) {
    PdmColumn& column = PdmCreateColumn(*entry.table);
    const std::string wanted = NameAsCode(name, NamFixCode(name), quoted);
    // A name that keeps its case as its code keeps it as a name too.
    ObjSetName(column, wanted == name && SqlHasBothCases(name) && quoted ? std::string(name) : StrToLower(name));
    ObjSetCode(column, FreeCode(entry.columnCodes, name, wanted));
    // A script that names columns, as MAGIC's names its fields, keeps the name whatever the code.
    const bool writesCode = definition_.useColumnCode && definition_.dbmsAlias != "MAGIC";
    if (writesCode && !StrEqualNoCase(wanted, name)) {
        VarSet("COLUMN", name);
        VarSet("TABLE", entry.table->Name());
        VarSet("CODE", column.Code());
        LeaveOut(text::kRevColumnNameNotKept);
    }
    entry.columns.try_emplace(std::string(name), &column);
    column.dataType = type;
    const TypParts parts = TypParseTypeText(column.dataType);
    column.length = parts.length;
    column.precision = parts.precision;
    return column;
}

PdmDomain& RevScriptReader::NewDomain(std::string_view name) {
    PdmDomain& domain = PdmCreateDomain(model_);
    ObjSetName(domain, name);
    ObjSetCode(domain, FreeCode(otherCodes_, name));
    domains_.try_emplace(std::string(name), &domain);
    return domain;
}

RevScriptTable* RevScriptReader::FindTable(std::string_view name, std::string_view owner) {
    if (!owner.empty() && !ownedTables_.empty()) {
        const auto owned = ownedTables_.find(StrCat(owner, ".", name));
        if (owned != ownedTables_.end()) return owned->second;
    }
    if (!exactTables_.empty()) {
        if (const auto exact = exactTables_.find(std::string(name)); exact != exactTables_.end()) return exact->second;
    }
    const auto found = tables_.find(name);
    return found == tables_.end() ? nullptr : found->second;
}

PdmColumn* RevScriptReader::FindColumn(RevScriptTable& entry, std::string_view name) {
    const auto found = entry.columns.find(name);
    return found == entry.columns.end() ? nullptr : found->second;
}

std::string RevScriptReader::StripTypePrefix(std::string_view name) {
    return std::string(StrStartsWithNoCase(name, "T_") ? name.substr(2) : name);
}

PdmDomain* RevScriptReader::FindDomain(std::string_view typeName) {
    if (domains_.empty()) return nullptr;
    const auto found = domains_.find(StripTypePrefix(typeName));
    return found == domains_.end() ? nullptr : found->second;
}

void RevScriptReader::Read(std::string_view text, int32_t line) {
    line_ = line;
    passed_ = false;
    ownTable_.reset();
    statement_ = text;
    DdlCursor rest = text;
    if (paradox_) {
        if (rest.TakeKeyword("create")) {
            CreateTable(rest, {});
        } else {
            PassOver();
        }
    } else {
        if (sybase_ && !rest.TakeKeyword("exec")) (void)rest.TakeKeyword("execute");
        if (sybase_ && ReadExecuted(rest)) return;
        if (sybase_ && ReadDescription(rest)) return;
        if (const Row* row = FindRow(rest, sybase_)) {
            (this->*row->read)(rest, *row);
        } else {
            PassOver();
        }
    }
    if (passed_) CountPassedOver(text);
}

// ---- Tables

void RevScriptReader::CreateTable(DdlCursor rest, const Row& row) {
    (void)rest.TakeWords("if not exists");
    const std::string_view before = rest;
    const auto [owner, name] = rest.TakeOwnedName();
    const bool quoted = RevNameIsQuoted(before, rest);
    if (name.empty()) return PassOver();
    // SQLite makes the tables of these names for itself, and refuses them in a script: its dump lists them all the
    // same.
    if (definition_.dbmsAlias == "SQLITE" && StrStartsWithNoCase(name, "sqlite_")) {
        ownTable_ = std::string(name);
        return PassOver();
    }
    RevScriptTable& entry = NewTable(name, owner, quoted);
    // A model's table has its own columns, and no parent or partitions: the table is kept, the tie to others is said.
    const auto tableClause = [&](std::string_view clause) {
        VarSet("CLAUSE", clause);
        VarSet("TABLE", entry.table->Name());
        LeaveOut(text::kRevTableClauseLeftOut);
    };
    // PostgreSQL writes no journal of an unlogged table, which a crash empties; a model's table is an ordinary one.
    if (!row.clause.empty()) tableClause(row.clause);
    const bool partition = rest.TakeWords("partition of");
    if (partition) {
        InheritColumns(entry, rest);
        tableClause("PARTITION OF");
    }
    const std::optional<std::string_view> list = rest.TakeGroup();
    if (list && rest.TakeKeyword("inherits")) {
        InheritParents(entry, rest);
        tableClause("INHERITS");
    }
    if (partition) DdlSkipPartitionBound(rest);
    // PostgreSQL says it after the list, MariaDB among the table's options.
    if (list && StrFindNoCase(rest, "partition by") != std::string_view::npos) tableClause("PARTITION BY");
    std::vector<std::pair<std::string_view, std::string>> constraints;
    deferred_ = &constraints;
    DdlCursor like = rest;
    if (!list && !partition && like.TakeKeyword("like")) {
        LikeTable(entry, like, true);
        rest = like;
    }
    for (const std::string_view item : DdlSplitList(list ? *list : partition ? std::string_view() : rest))
        TableItem(entry, item);
    deferred_ = nullptr;
    for (auto& [text, constraintName] : constraints) {
        DdlCursor constraint = text;
        Constraint(entry, constraint, std::move(constraintName));
    }
    if (!list) return;
    entry.table->options = Options(definition_.tableOptions, rest);
    // What follows the list: the options of MariaDB say the table's comment there.
    for (DdlCursor options = rest; !StrTrim(options).empty();) {
        if (options.TakeKeyword("comment")) {
            (void)options.TakeSymbol("=");
            entry.table->label = CheckedLabel(entry, entry.table->Name(), DdlUnquote(options.TakeToken()));
        } else if (options.TakeToken().empty()) {
            break;
        }
    }
}

void RevScriptReader::AlterTable(DdlCursor rest, const Row&) {
    (void)rest.TakeWords("if exists");
    (void)rest.TakeKeyword("only");
    const auto [owner, name] = rest.TakeOwnedName();
    RevScriptTable* entry = FindTable(name, owner);
    if (!entry) return PassOver();
    // Whether the server checks the rows that are there already changes nothing in the model.
    if (!rest.TakeWords("with check")) (void)rest.TakeWords("with nocheck");
    bool read = false;
    for (const std::string_view item : DdlSplitList(rest)) {
        DdlCursor text = item;
        // CHECK CONSTRAINT c or NOCHECK CONSTRAINT c only turns the checking of a constraint on or off.
        if (AlterColumn(*entry, text) || text.TakeWords("check constraint") || text.TakeWords("nocheck constraint")) {
            read = true;
            continue;
        }
        const bool adding = text.TakeKeyword("add");
        // Oracle adds a list: add (constraint a ..., constraint b ...), or add (a number, b date).
        const std::optional<std::string_view> list = text.TakeGroup();
        for (const std::string_view added : list ? DdlSplitList(*list) : std::vector<std::string_view>{text}) {
            // Not "check constraint c", which only turns the checking of a constraint on.
            const std::string_view first = DdlCursor(added).PeekToken();
            if (StrEqualNoCase(first, "constraint") || BeginsConstraint(added)) {
                TableItem(*entry, added);
                read = true;
            } else if (StrEqualNoCase(first, "default") && definition_.enableDefault) {
                ConstraintItem(*entry, added, {});
                read = true;
            } else if (adding && AddColumn(*entry, added)) {
                read = true;
            }
        }
    }
    if (!read) PassOver();
}

// A table that the script makes and then drops is not in the database: the dumps of MariaDB and MySQL make one of a
// view's name to stand in for it, and drop it before they make the view.
void RevScriptReader::DropTable(DdlCursor rest, const Row&) {
    (void)rest.TakeWords("if exists");
    bool read = false;
    for (const std::string_view item : DdlSplitList(rest)) {
        DdlCursor text = item;
        const auto [owner, name] = text.TakeOwnedName();
        RevScriptTable* entry = name.empty() ? nullptr : FindTable(name, owner);
        // Where case tells tables apart, only the table of that very name is meant.
        if (!entry || (definition_.caseSensitiveTables && entry->table->Name() != name)) continue;
        VarSet("TABLE", entry->table->Name());
        Report(text::kRevScriptTableDropped);
        Forget(*entry);
        read = true;
    }
    if (!read) PassOver();
}

void RevScriptReader::Forget(RevScriptTable& entry) {
    const auto isEntry = [&](const auto& pair) { return pair.second == &entry; };
    std::erase_if(tables_, isEntry);
    std::erase_if(exactTables_, isEntry);
    std::erase_if(ownedTables_, isEntry);
    std::erase_if(foreignKeys_, [&](const RevForeignKey& key) { return key.child == &entry; });
    tableCodes_.erase(std::string(entry.table->Code()));
    ObjDelete(*entry.table);
    entry.table = nullptr;
    entry.columns.clear();
}

// ALTER COLUMN ... SET DEFAULT, where the definition has defaults.
bool RevScriptReader::AlterColumn(RevScriptTable& entry, std::string_view item) {
    DdlCursor rest = item;
    if (!definition_.enableDefault || !rest.TakeKeyword("alter")) return false;
    (void)rest.TakeKeyword("column");
    PdmColumn* column = FindColumn(entry, rest.TakeName());
    if (!column || !rest.TakeWords("set default")) return false;
    TakeDefault(entry, *column, rest);
    return true;
}

void RevScriptReader::CreateIndex(DdlCursor rest, const Row& row) {
    // PostgreSQL builds it without locking the table, which changes nothing in what it is.
    (void)rest.TakeKeyword("concurrently");
    (void)rest.TakeWords("if not exists");
    std::string name;
    if (!StrEqualNoCase(rest.PeekToken(), "on") && !StrEqualNoCase(rest.PeekToken(), "using")) name = rest.TakeName();
    // MySQL may say the method before ON, PostgreSQL says it after the table.
    std::string method;
    if (rest.TakeKeyword("using")) method = rest.TakeName();
    if (!rest.TakeKeyword("on")) return PassOver();
    (void)rest.TakeKeyword("only");
    const auto [owner, tableName] = rest.TakeOwnedName();
    RevScriptTable* entry = FindTable(tableName, owner);
    if (!entry) return PassOver();
    while (!StrTrim(rest).empty() && rest.PeekToken() != "(") {
        if (rest.TakeKeyword("using")) {
            method = rest.TakeName();
        } else {
            (void)rest.TakeToken();
        }
    }
    const std::optional<std::string_view> list = rest.TakeGroup();
    // PostgreSQL's other methods index what a btree cannot hold or serve, as a gist index of words does: a model's
    // index, written as a btree, would refuse the rows or leave the searches without it.
    if (!method.empty() && !StrEqualNoCase(method, "btree") && definition_.dbmsAlias == "POSTGRESQL") {
        VarSet("TABLE", entry->table->Name());
        VarSet("INDEX", name);
        VarSet("KIND", StrToLower(method));
        return LeaveOut(text::kRevIndexMethodLeftOut);
    }
    // Every column first: an index with a column that cannot be tied, or none, is left out.
    std::vector<std::pair<PdmColumn*, bool>> columns;
    std::vector<std::pair<std::string, std::string>> lost;  // What a column of it says that the model cannot hold.
    for (const std::string_view item : DdlSplitList(list ? *list : rest, list ? "," : ",+")) {
        DdlCursor text = item;
        const std::string columnName = text.TakeName();
        PdmColumn* column = FindColumn(*entry, columnName);
        if (!column || text.PeekToken() == "(") return LeaveOutIndex(*entry, name, StrSqueezeBlanks(item));
        const bool ascending = IndexColumnOrder(
            text, row.descending, [&](std::string clause) { lost.emplace_back(columnName, std::move(clause)); });
        columns.emplace_back(column, ascending);
    }
    if (columns.empty()) return LeaveOutIndex(*entry, name, {});
    PdmIndex& index = NewIndex(*entry, name, row.unique, row.cluster);
    if (list) index.options = IndexOptions(rest);
    for (const auto& [column, ascending] : columns) PdmCreateIndexColumn(index, *column).ascending = ascending;
    for (const auto& [column, clause] : lost) {
        VarSet("TABLE", entry->table->Name());
        VarSet("INDEX", index.Code().view());
        VarSet("COLUMN", column);
        VarSet("CLAUSE", clause);
        LeaveOut(text::kRevIndexColumnClauseLeftOut);
    }
}

// The options after an index's columns. SQL Server's filtered index says its condition first, before ON and WITH,
// as it must be written again: the condition is no option, and stays in front of them.
std::string RevScriptReader::IndexOptions(std::string_view rest) const {
    DdlCursor text = rest;
    if (definition_.dbmsAlias != "SQL SERVER" || !text.TakeKeyword("where"))
        return Options(definition_.indexOptions, rest);
    DdlCursor after = text;
    while (!StrTrim(after).empty() && !StrEqualNoCase(after.PeekToken(), "on") &&
           !StrEqualNoCase(after.PeekToken(), "with")) {
        if (after.PeekToken() == "(") {
            (void)after.TakeGroup();
        } else {
            (void)after.TakeToken();
        }
    }
    const std::string condition = StrCat("where ", StrSqueezeBlanks(text.substr(0, text.size() - after.size())));
    const std::string options = Options(definition_.indexOptions, after);
    return options.empty() ? condition : StrCat(condition, "\r\n", options);
}

// What follows a column of an index: its order, and what the model cannot hold, which is given to `lost`: an operator
// class, a collation, or where NULL goes when that is not where the order puts it anyway (last going up, first going
// down).
bool RevScriptReader::IndexColumnOrder(DdlCursor& text, bool descending, const std::function<void(std::string)>& lost) {
    bool ascending = !descending;
    std::optional<bool> nullsFirst;
    for (std::string_view word = text.TakeToken(); !word.empty(); word = text.TakeToken()) {
        if (StrEqualNoCase(word, "desc")) {
            ascending = false;
        } else if (StrEqualNoCase(word, "asc")) {
            ascending = true;
        } else if (StrEqualNoCase(word, "nulls")) {
            const std::string_view where = text.TakeToken();
            nullsFirst = StrEqualNoCase(where, "first");
        } else if (StrEqualNoCase(word, "collate")) {
            lost(StrCat("COLLATE ", text.TakeToken()));
        } else {
            lost(StrCat("the operator class ", word));
        }
    }
    if (nullsFirst && *nullsFirst == ascending) lost(*nullsFirst ? "NULLS FIRST" : "NULLS LAST");
    return ascending;
}

void RevScriptReader::LeaveOutIndex(const RevScriptTable& entry, std::string_view name, std::string_view column) {
    VarSet("TABLE", entry.table->Name());
    VarSet("INDEX", name);
    VarSet("COLUMN", column);
    LeaveOut(text::kRevIndexLeftOut);
}

void RevScriptReader::CreateView(DdlCursor rest, const Row&) {
    (void)rest.TakeWords("if not exists");
    const std::string_view before = rest;
    const std::string name = rest.TakeName();
    const bool quoted = RevNameIsQuoted(before, rest);
    if (name.empty()) return PassOver();
    const std::optional<std::string_view> columns = rest.TakeGroup();
    if (!rest.TakeKeyword("as")) return PassOver();
    std::string query = std::string(StrTrim(rest));
    // The last words, as "with check option", taken off the query.
    const auto cutEnding = [&query](std::string_view ending) {
        const std::string squeezed = StrSqueezeBlanks(query);
        if (squeezed.size() <= ending.size() ||
            !StrEqualNoCase(std::string_view(squeezed).substr(squeezed.size() - ending.size()), ending)) {
            return false;
        }
        const std::size_t with = StrFindNoCase(query, "with", query.size() - std::min(query.size(), squeezed.size()));
        std::size_t last = with;
        for (std::size_t at = with; at != std::string::npos; at = StrFindNoCase(query, "with", at + 1)) last = at;
        query = std::string(StrTrimRight(std::string_view(query).substr(0, last)));
        return true;
    };
    const bool checked = cutEnding("with check option");
    // Oracle's read-only view: the words stay with the query, after its clauses.
    const bool readOnly = !checked && cutEnding("with read only");
    if (TxtIsBlank(query)) return PassOver();
    // A dump makes a view of constants first, which its later definition of the same name replaces.
    const auto [found, added] = views_.try_emplace(name, nullptr);
    if (added) {
        found->second = &PdmCreateView(model_);
        ObjSetName(*found->second, name);
        ObjSetCode(*found->second, FreeCode(otherCodes_, name, NameAsCode(name, TableCode(name), quoted)));
        TakeRelationName(found->second->Code().view());
    }
    PdmView& view = *found->second;
    view.withCheckOption = checked;
    // A model keeps its queries as the server reads them with a backslash as a character: a dump's 'it\'s' is kept as
    // 'it''s', which every mode reads alike.
    const DbmDialect& standard = DbmStandardDialect(rest.Dialect());
    view.query =
        QryParseSelectText(DdlWithoutBackticks(DbmFragmentInDialect(query, rest.Dialect(), standard)), standard);
    if (columns) NameViewColumns(view, *columns);
    if (readOnly) {
        const std::string trailing = StrCat(view.query.trailingText, " with read only");
        view.query.trailingText = StrTrim(trailing);
    }
    (void)PdmVwSyncTables(view);
}

// The names that a view gives its columns, which a model keeps as the aliases of its query's items; where the query is
// not one list of items, one for each name, they are said.
void RevScriptReader::NameViewColumns(PdmView& view, std::string_view names) {
    const std::vector<std::string_view> listed = DdlSplitList(names);
    std::vector<QrySelectItem>& items = view.query.selectItems;
    const bool named =
        !QryIsKeptWhole(view.query) && TxtIsBlank(view.query.trailingText) && listed.size() == items.size() &&
        std::ranges::none_of(items, [](const QrySelectItem& item) { return item.expression.ends_with('*'); });
    if (!named) {
        VarSet("VIEW", view.Code().view());
        LeaveOut(text::kRevViewColumnsLeftOut);
        return;
    }
    for (std::size_t at = 0; at < items.size(); ++at) items[at].alias = StrTrim(listed[at]);
}

void RevScriptReader::CommentOnTable(DdlCursor rest, const Row&) {
    const auto [owner, name] = rest.TakeOwnedName();
    RevScriptTable* entry = FindTable(name, owner);
    if (!entry || !rest.TakeKeyword("is")) return PassOver();
    entry->table->label = CheckedLabel(*entry, entry->table->Name(), DdlUnquote(rest.TakeToken()));
}

void RevScriptReader::CommentOnColumn(DdlCursor rest, const Row&) {
    const auto [tableName, columnName] = DdlSplitQualified(rest.TakeToken());
    RevScriptTable* entry = FindTable(tableName);
    PdmColumn* column = entry ? FindColumn(*entry, columnName) : nullptr;
    if (!column || !rest.TakeKeyword("is")) return PassOver();
    column->label = CheckedLabel(*entry, column->Name(), DdlUnquote(rest.TakeToken()));
}

// A comment longer than a label is cut to it, and that is said.
std::string_view RevScriptReader::CheckedLabel(const RevScriptTable& entry, std::string_view object,
                                               std::string_view text) {
    if (text.size() > kMaxLabelLength) {
        VarSet("TABLE", entry.table->Name());
        VarSet("NAME", object);
        VarSet("LENGTH", static_cast<int32_t>(kMaxLabelLength));
        LeaveOut(text::kRevLabelCut);
    }
    return text;
}

void RevScriptReader::CreateTablespace(DdlCursor rest, const Row&) {
    const std::string name = rest.TakeName();
    if (name.empty()) return;
    PdmTablespace& tablespace = PdmCreateTablespace(model_);
    ObjSetName(tablespace, name);
    ObjSetCode(tablespace, FreeCode(otherCodes_, name));
    tablespace.options = Options(definition_.tablespaceOptions, rest);
}

void RevScriptReader::CreateStorage(DdlCursor rest, const Row&) {
    const std::string name = rest.TakeName();
    if (name.empty()) return;
    PdmStorage& storage = PdmCreateStorage(model_);
    ObjSetName(storage, name);
    ObjSetCode(storage, FreeCode(otherCodes_, name));
    storage.options = Options(definition_.storageOptions, rest);
}

void RevScriptReader::CreateDatabase(DdlCursor rest, const Row&) {
    const std::string name = rest.TakeName();
    if (name.empty()) return;
    ObjSetName(model_, name);
    ObjSetCode(model_, NamFixCode(name));
    model_.options = Options(definition_.databaseOptions, rest);
}

// ---- Statements

// The first row whose words begin the statement decides.
const RevScriptReader::Row* RevScriptReader::FindRow(DdlCursor& text, bool sybase) {
    static constexpr Row kGenericRows[] = {
        {"create tablespace", &Reader::CreateTablespace},
        {"create dbefileset", &Reader::CreateTablespace},
        {"create catalog", &Reader::CreateTablespace},
        {"create dbspace", &Reader::CreateTablespace},
        {"create space", &Reader::CreateTablespace},
        {"acquire public dbspace named", &Reader::CreateTablespace},
        {"create storage area", &Reader::CreateStorage},
        {"create stogroup", &Reader::CreateStorage},
        {"create dbefile", &Reader::CreateStorage},
        {"create file", &Reader::CreateStorage},
        {"create dataspace", &Reader::CreateStorage},
        {"create storage", &Reader::CreateStorage},
        {"sp_addsegment", &Reader::CreateStorage},
        {"create database alias", &Reader::CreateDatabase},
        {"create database", &Reader::CreateDatabase},
        {"create extension", &Reader::CreateExtension},
        {"create type", &Reader::CreateType},
        {"create domain", &Reader::CreateDomain},
        {"alter domain", &Reader::AlterDomain},
        {"create table", &Reader::CreateTable},
        {"create unlogged table", &Reader::CreateTable, false, false, false, "UNLOGGED"},
        {"alter table", &Reader::AlterTable},
        {"drop table", &Reader::DropTable},
        {"create index", &Reader::CreateIndex},
        {"create unique index", &Reader::CreateIndex, true},
        {"create unique cluster index", &Reader::CreateIndex, true, true},
        {"create unique clustered index", &Reader::CreateIndex, true, true},
        {"create unique clustered hash index", &Reader::CreateIndex, true, true},
        {"create unique clustering index", &Reader::CreateIndex, true, true},
        {"create unique nonclustered index", &Reader::CreateIndex, true},
        {"create cluster index", &Reader::CreateIndex, false, true},
        {"create clustered index", &Reader::CreateIndex, false, true},
        {"create clustered hash index", &Reader::CreateIndex, false, true},
        {"create clustering index", &Reader::CreateIndex, false, true},
        {"create nonclustered index", &Reader::CreateIndex},
        {"create desc index", &Reader::CreateIndex, false, false, true},
        {"create descending index", &Reader::CreateIndex, false, false, true},
        {"create unique desc index", &Reader::CreateIndex, true, false, true},
        {"create unique descending index", &Reader::CreateIndex, true, false, true},
        {"create asc index", &Reader::CreateIndex},
        {"create ascending index", &Reader::CreateIndex},
        {"create unique asc index", &Reader::CreateIndex, true},
        {"create unique ascending index", &Reader::CreateIndex, true},
        {"create view", &Reader::CreateView},
        {"create or replace view", &Reader::CreateView},
        {"comment on table", &Reader::CommentOnTable},
        {"label on table", &Reader::CommentOnTable},
        {"comment on column", &Reader::CommentOnColumn},
        {"label on column", &Reader::CommentOnColumn},
    };

    static constexpr Row kSybaseRows[] = {
        {"sp_primarykey", &Reader::SpPrimaryKey},  {"sp_foreignkey", &Reader::SpForeignKey},
        {"sp_addtype", &Reader::SpAddType},        {"create rule", &Reader::CreateRule},
        {"sp_bindrule", &Reader::SpBindRule},      {"create default", &Reader::CreateDefault},
        {"sp_bindefault", &Reader::SpBindDefault},
    };

    // Between CREATE and VIEW, MariaDB may say how a view runs, and Oracle whether it is made before its tables and
    // for which editions.
    static constexpr Row kViewRow{"create view", &Reader::CreateView};
    // The splitter asks at the start of nearly every line: a text that begins with a letter that begins no row's words
    // is no row's.
    static constexpr std::array<bool, 256> kFirstLetters = [] {
        std::array<bool, 256> letters{};
        const auto add = [&](std::string_view words) {
            const auto first = static_cast<unsigned char>(words.front());
            letters[first] = true;
            // The words are taken ignoring the case of their ASCII letters.
            if ((first | 0x20) >= 'a' && (first | 0x20) <= 'z') letters[first | 0x20] = letters[first & ~0x20] = true;
        };
        for (const Row& row : kGenericRows) add(row.words);
        for (const Row& row : kSybaseRows) add(row.words);
        add(kViewRow.words);
        return letters;
    }();
    if (const std::string_view start = StrTrimLeft(text);
        start.empty() || !kFirstLetters[static_cast<unsigned char>(start.front())]) {
        return nullptr;
    }
    DdlCursor view = text;
    if (view.TakeKeyword("create")) {
        (void)view.TakeWords("or replace");
        bool said = false;
        for (bool more = true; more; said = said || more) {
            if (view.TakeKeyword("algorithm")) {
                more = view.TakeSymbol("=") && !view.TakeToken().empty();
            } else if (view.TakeKeyword("definer")) {
                more = view.TakeSymbol("=") && !view.TakeToken().empty();
                if (view.PeekToken().starts_with('@')) (void)view.TakeToken();
                if (view.PeekToken() == "(") (void)view.TakeGroup();
            } else if (view.TakeKeyword("force") || view.TakeKeyword("noforce") || view.TakeKeyword("editionable") ||
                       view.TakeKeyword("noneditionable") || view.TakeKeyword("editioning")) {
                more = true;
            } else {
                more = view.TakeWords("sql security") && !view.TakeToken().empty();
            }
        }
        if (said && view.TakeKeyword("view")) {
            text = view;
            return &kViewRow;
        }
    }
    if (sybase) {
        for (const Row& row : kSybaseRows) {
            if (text.TakeWords(row.words)) return &row;
        }
    }
    for (const Row& row : kGenericRows) {
        if (text.TakeWords(row.words)) return &row;
    }
    return nullptr;
}

bool RevStartsStatement(std::string_view text, const DbmDefinition& definition) {
    DdlCursor rest = text;
    if (definition.dbmsAlias == "PARADOX") return rest.TakeKeyword("create");
    if (!rest.TakeKeyword("exec")) (void)rest.TakeKeyword("execute");
    return RevScriptReader::FindRow(rest, true) != nullptr;
}

bool RevReadStatements(RevRun& run, std::span<const RevStatement> statements, int32_t lineCount) {
    RevScriptReader reader(run);
    for (const RevStatement& statement : statements) {
        if (run.prompter.IsCancelled()) return false;
        const DdlDialectScope dialect(statement.dialect ? *statement.dialect : DdlReadingDialect());
        if (statement.followsUnended) reader.SayNotEnded(statement.line);
        if (!statement.sentWith.empty()) reader.SaySentTogether(statement.line, statement.sentWith);
        reader.Read(statement.text, statement.line);
        run.lineNumber = statement.line;
        run.prompter.SetLineNumber(statement.line);
        const int64_t percent = lineCount > 0 ? int64_t{statement.line} * 100 / lineCount : 100;
        run.prompter.SetProgress(static_cast<int32_t>(std::min<int64_t>(percent, 100)));
    }
    reader.Finish();
    run.lineNumber = lineCount;
    run.prompter.SetLineNumber(lineCount);
    run.prompter.SetProgress(100);
    return true;
}

}  // namespace qv
