#include "engine/reverse/script_reader.h"

#include <optional>

#include "engine/core/messages.h"
#include "engine/core/naming.h"
#include "engine/dbms/options.h"
#include "engine/dbms/type_pattern.h"
#include "engine/pdm/view_tables.h"
#include "engine/query/query.h"
#include "engine/reverse/check_text.h"
#include "engine/reverse/statement_split.h"
#include "engine/reverse/statements.h"
#include "engine/reverse/texts.h"
#include "engine/reverse/tokens.h"

namespace qv {
namespace {

// The words that end a column's type and begin what is said about it.
constexpr std::string_view kColumnWords[] = {
    "not",     "null", "primary",        "default",  "constraint", "references", "check", "unique", "comment",
    "collate", "with", "auto_increment", "identity", "generated",  "key",        "on",    "as",     "autoincrement"};

bool IsOneOf(std::string_view word, std::span<const std::string_view> words) {
    return std::ranges::any_of(words, [&](std::string_view each) { return StrEqualNoCase(word, each); });
}

PdmIntegrityRule TakeRule(std::string_view& rest, bool deleting) {
    if (DdlTakeKeyword(rest, "cascade")) return PdmIntegrityRule::Cascade;
    if (DdlTakeWords(rest, "set null")) return deleting ? PdmIntegrityRule::SetNull : PdmIntegrityRule::Restrict;
    if (!DdlTakeWords(rest, "set default") && !DdlTakeWords(rest, "no action")) (void)DdlTakeKeyword(rest, "restrict");
    return PdmIntegrityRule::Restrict;
}

// The first words of a type as one text, with no blank at its parentheses: nvarchar (20) is nvarchar(20).
std::string JoinTypeWords(std::span<const std::string> words) {
    std::string text;
    for (const std::string& word : words) {
        const bool glued = text.empty() || text.ends_with('(') || text.ends_with(',') || word.starts_with('(') ||
                           word.starts_with(')') || word.starts_with(',');
        text.append(glued ? "" : " ").append(word);
    }
    return text;
}

// A type as the definition spells it: the longest run of the words that one of its patterns matches.
std::string FitType(const DbmDefinition& definition, const std::vector<std::string>& words) {
    for (std::size_t count = words.size(); count > 0; --count) {
        const std::string text = JoinTypeWords(std::span(words).first(count));
        if (const std::optional<TypMatch> match = TypMapFindPattern(definition.physicalToConceptual, text)) {
            return TypMapExpand(match->pair.pattern, match->captures);
        }
    }
    return JoinTypeWords(words);
}

// A word of a type, its name unquoted: [nvarchar](160) is nvarchar(160).
std::string TakeTypeWord(std::string_view& rest) {
    const std::string_view token = DdlPeekToken(rest);
    const std::string word = DdlTakeWordWithGroup(rest);
    if (token.empty() || !DdlIsQuote(token.front()) || word.size() <= token.size()) return DdlUnquote(word);
    return StrCat(DdlUnquote(token), std::string_view(word).substr(token.size()));
}

PdmIndex* OnlyUniqueIndex(const PdmTable& table) {
    PdmIndex* found = nullptr;
    for (PdmIndex& index : table.Indexes()) {
        if (!index.unique) continue;
        if (found) return nullptr;
        found = &index;
    }
    return found;
}

}  // namespace

struct RevScriptReader::Row {
    std::string_view words;
    void (RevScriptReader::*read)(std::string_view rest, const Row& row);
    bool unique = false;
    bool cluster = false;
    bool descending = false;  // InterBase orders a whole index.
};

namespace {

using Reader = RevScriptReader;

}  // namespace

RevScriptReader::RevScriptReader(RevRun& run)
    : run_(run),
      model_(run.model),
      definition_(run.definition),
      sybase_(IsOneOf(run.definition.dbmsAlias,
                      std::array<std::string_view, 3>{"SYBASE", "SQL SERVER", "SYBASE SYSTEM10"})),
      paradox_(run.definition.dbmsAlias == "PARADOX") {}

void RevScriptReader::Report(const Text& text) {
    VarSet("LINENO", line_);
    run_.prompter.Log(ResLoadExpandedString(text));
}

std::string RevScriptReader::FreeCode(std::unordered_set<std::string>& taken, std::string_view name) {
    const std::string code = NamFixCode(name);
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
    const std::string text = StrSqueezeBlanks(rest);
    if (!definition_.enableOption || text.empty()) return {};
    return OptParseOptionText(options.optionTemplate, text, false);
}

RevScriptTable& RevScriptReader::NewTable(std::string_view name) {
    PdmTable& table = PdmCreateTable(model_);
    ObjSetName(table, name);
    ObjSetCode(table, FreeCode(tableCodes_, name));
    RevScriptTable& entry = entries_.emplace_back();
    entry.table = &table;
    tables_.try_emplace(std::string(name), &entry);
    VarSet("TABLE", name);
    Report(text::kRevScriptTable);
    return entry;
}

PdmColumn& RevScriptReader::NewColumn(RevScriptTable& entry, std::string_view name, std::string_view type) {
    PdmColumn& column = PdmCreateColumn(*entry.table);
    ObjSetName(column, StrToLower(name));
    ObjSetCode(column, FreeCode(entry.columnCodes, name));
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

RevScriptTable* RevScriptReader::FindTable(std::string_view name) {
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
    std::string_view rest = text;
    if (paradox_) {
        if (DdlTakeKeyword(rest, "create")) CreateTable(rest, {});
        return;
    }
    if (sybase_ && !DdlTakeKeyword(rest, "exec")) (void)DdlTakeKeyword(rest, "execute");
    if (const Row* row = FindRow(rest, sybase_)) (this->*row->read)(rest, *row);
}

// ---- Tables

void RevScriptReader::CreateTable(std::string_view rest, const Row&) {
    (void)DdlTakeWords(rest, "if not exists");
    const std::string name = DdlTakeName(rest);
    if (name.empty()) return;
    RevScriptTable& entry = NewTable(name);
    const std::optional<std::string_view> list = DdlTakeGroup(rest);
    for (const std::string_view item : DdlSplitList(list ? *list : rest)) TableItem(entry, item);
    if (!list) return;
    entry.table->options = Options(definition_.tableOptions, rest);
    // What follows the list: the options of MariaDB say the table's comment there.
    for (std::string_view options = rest; !StrTrim(options).empty();) {
        if (DdlTakeKeyword(options, "comment")) {
            (void)DdlTakeSymbol(options, "=");
            entry.table->label = DdlUnquote(DdlTakeToken(options));
        } else if (DdlTakeToken(options).empty()) {
            break;
        }
    }
}

// Whether what follows the word that may begin an index names one, as a name and its columns, or its columns alone:
// in "key varchar(10)" a column of that type is meant.
bool RevScriptReader::NamesIndexColumns(std::string_view rest) const {
    if (DdlPeekToken(rest) == "(") return true;
    const std::string name = DdlTakeName(rest);
    if (name.empty()) return false;
    if (DdlTakeKeyword(rest, "using")) return true;
    const std::optional<std::string_view> columns = DdlTakeGroup(rest);
    if (!columns) return false;
    const std::string asType = StrCat(name, "(", StrSqueezeBlanks(*columns), ")");
    return !TypMapFindPattern(definition_.physicalToConceptual, asType);
}

// An item of a table's list that is a key, an index or a check; the words that begin one may also name a column.
bool RevScriptReader::BeginsConstraint(std::string_view item) const {
    std::string_view rest = item;
    const std::string_view first = DdlTakeToken(rest);
    const std::string_view next = DdlPeekToken(rest);
    if (StrEqualNoCase(first, "primary") || StrEqualNoCase(first, "foreign")) return StrEqualNoCase(next, "key");
    if (StrEqualNoCase(first, "check")) return next == "(";
    const bool indexWord = StrEqualNoCase(next, "key") || StrEqualNoCase(next, "index");
    if (StrEqualNoCase(first, "unique") || StrEqualNoCase(first, "fulltext") || StrEqualNoCase(first, "spatial")) {
        if (indexWord) return true;
    } else if (!StrEqualNoCase(first, "key") && !StrEqualNoCase(first, "index")) {
        return false;
    }
    return NamesIndexColumns(rest);
}

void RevScriptReader::TableItem(RevScriptTable& entry, std::string_view item) {
    std::string_view rest = item;
    std::string name;
    if (DdlTakeKeyword(rest, "constraint")) {
        const std::string_view next = DdlPeekToken(rest);
        if (!IsOneOf(next, std::array<std::string_view, 4>{"primary", "foreign", "unique", "check"})) {
            name = DdlTakeName(rest);
        }
        Constraint(entry, rest, std::move(name));
    } else if (BeginsConstraint(rest)) {
        Constraint(entry, rest, std::move(name));
    } else {
        Column(entry, rest);
    }
}

void RevScriptReader::KeyColumns(RevScriptTable& entry, std::string_view& rest, std::vector<PdmColumn*>& columns) {
    const std::optional<std::string_view> list = DdlTakeGroup(rest);
    if (!list) return;
    for (const std::string_view item : DdlSplitList(*list)) {
        std::string_view text = item;
        if (PdmColumn* column = FindColumn(entry, DdlTakeName(text))) columns.push_back(column);
    }
}

void RevScriptReader::Constraint(RevScriptTable& entry, std::string_view& rest, std::string name) {
    std::vector<PdmColumn*> columns;
    if (DdlTakeWords(rest, "primary key")) {
        if (!DdlTakeWords(rest, "clustered")) (void)DdlTakeWords(rest, "nonclustered");
        KeyColumns(entry, rest, columns);
        for (PdmColumn* column : columns) column->primary = true;
    } else if (DdlTakeWords(rest, "foreign key")) {
        if (!DdlPeekToken(rest).starts_with('(')) (void)DdlTakeName(rest);
        RevForeignKey key{.child = &entry, .name = std::move(name), .line = line_};
        const std::optional<std::string_view> list = DdlTakeGroup(rest);
        if (!list) return;
        for (const std::string_view item : DdlSplitList(*list)) key.columns.push_back(DdlLastPart(StrTrim(item)));
        if (DdlTakeKeyword(rest, "references")) ForeignKeyTail(std::move(key), rest);
    } else if (DdlTakeKeyword(rest, "unique")) {
        // "unique (a)" is an alternate key; MariaDB's "unique key u (a)" is an index.
        const bool index = DdlTakeKeyword(rest, "key") || DdlTakeKeyword(rest, "index");
        if (DdlPeekToken(rest) != "(") name = DdlTakeName(rest);
        KeyColumns(entry, rest, columns);
        if (index) {
            IndexOn(entry, NewIndex(entry, name, true, false), columns);
        } else {
            AltKeyOn(entry, name, columns);
        }
    } else if (DdlTakeKeyword(rest, "key") || DdlTakeKeyword(rest, "index")) {
        if (DdlPeekToken(rest) != "(") name = DdlTakeName(rest);
        KeyColumns(entry, rest, columns);
        IndexOn(entry, NewIndex(entry, name, false, false), columns);
    } else if (DdlTakeKeyword(rest, "check")) {
        if (const std::optional<std::string_view> condition = DdlTakeGroup(rest)) {
            for (auto& [columnName, column] : entry.columns) {
                RevCheckValues values;
                RevParseCheckText(*condition, values, columnName);
                RevApplyCheckValues(values, column->EditChecks());
            }
        }
    }
}

void RevScriptReader::Column(RevScriptTable& entry, std::string_view item) {
    std::string_view rest = item;
    const std::string name = DdlTakeName(rest);
    if (name.empty()) return;
    if (paradox_) (void)DdlTakeSymbol(rest, ":");
    std::vector<std::string> words;
    while (!StrTrim(rest).empty() && !IsOneOf(DdlPeekToken(rest), kColumnWords)) {
        std::string word = TakeTypeWord(rest);
        if (word.empty()) break;
        words.push_back(std::move(word));
    }
    std::string type = FitType(definition_, words);
    const bool starred = type.ends_with('*');
    if (starred) type.pop_back();
    PdmColumn& column = NewColumn(entry, name, type);
    column.primary = starred;
    if (PdmDomain* domain = FindDomain(type)) {
        column.domain = domain;
        column.dataType = domain->dataType;
        column.length = domain->length;
        column.precision = domain->precision;
    }
    // What is said about the column, in any order.
    while (!StrTrim(rest).empty()) {
        if (DdlTakeWords(rest, "not null")) {
            column.mandatory = true;
        } else if (DdlTakeKeyword(rest, "null")) {
            column.mandatory = false;
        } else if (DdlTakeWords(rest, "primary key")) {
            column.primary = true;
        } else if (DdlTakeKeyword(rest, "references")) {
            ForeignKeyTail({.child = &entry, .columns = {name}, .line = line_}, rest);
        } else if (DdlTakeKeyword(rest, "check")) {
            if (const std::optional<std::string_view> condition = DdlTakeGroup(rest)) {
                RevCheckValues values;
                RevParseCheckText(*condition, values, name);
                RevApplyCheckValues(values, column.EditChecks());
            }
        } else if (DdlTakeKeyword(rest, "default")) {
            const std::string value = DdlTakeWordWithGroup(rest);
            if (!StrEqualNoCase(value, "null")) column.EditChecks().defaultValue = DdlUnquote(value);
        } else if (DdlTakeKeyword(rest, "unique")) {
            (void)DdlTakeKeyword(rest, "key");
            AltKeyOn(entry, {}, {&column});
        } else if (DdlTakeKeyword(rest, "comment")) {
            column.label = DdlUnquote(DdlTakeToken(rest));
        } else if (DdlTakeKeyword(rest, "constraint")) {
            (void)DdlTakeName(rest);
        } else if (DdlTakeWordWithGroup(rest).empty()) {
            break;
        }
    }
}

void RevScriptReader::ForeignKeyTail(RevForeignKey key, std::string_view& rest) {
    key.parent = DdlTakeName(rest);
    if (const std::optional<std::string_view> list = DdlTakeGroup(rest)) {
        for (const std::string_view item : DdlSplitList(*list)) key.parentColumns.push_back(DdlLastPart(StrTrim(item)));
    }
    // The rules come in either order, also after "match" or "deferrable".
    for (bool more = true; more;) {
        if (DdlTakeWords(rest, "on delete")) {
            key.deleteRule = TakeRule(rest, true);
        } else if (DdlTakeWords(rest, "on update")) {
            key.updateRule = TakeRule(rest, false) == PdmIntegrityRule::Cascade ? PdmIntegrityRule::Cascade
                                                                                : PdmIntegrityRule::Restrict;
        } else {
            more = DdlTakeWords(rest, "match full") || DdlTakeWords(rest, "match simple") ||
                   DdlTakeWords(rest, "match partial") || DdlTakeWords(rest, "not deferrable") ||
                   DdlTakeKeyword(rest, "deferrable") || DdlTakeWords(rest, "initially deferred") ||
                   DdlTakeWords(rest, "initially immediate");
        }
    }
    if (!key.parent.empty() && !key.columns.empty()) foreignKeys_.push_back(std::move(key));
}

PdmIndex& RevScriptReader::NewIndex(RevScriptTable& entry, std::string_view name, bool unique, bool cluster) {
    const std::string written = name.empty() ? StrCat(entry.table->Code(), "_AK") : std::string(name);
    PdmIndex& index = PdmCreateIndex(*entry.table);
    const std::string code = FreeCode(indexCodes_, written);
    ObjSetName(index, code);
    ObjSetCode(index, code);
    index.unique = unique;
    index.cluster = cluster;
    VarSet("TABLE", entry.table->Name());
    VarSet("INDEX", code);
    Report(text::kRevScriptIndex);
    return index;
}

void RevScriptReader::IndexOn(RevScriptTable&, PdmIndex& index, const std::vector<PdmColumn*>& columns) {
    for (PdmColumn* column : columns) PdmCreateIndexColumn(index, *column);
}

void RevScriptReader::AltKeyOn(RevScriptTable& entry, std::string_view name, const std::vector<PdmColumn*>& columns) {
    if (columns.empty()) return;
    PdmAltKey& key = PdmCreateAltKey(*entry.table);
    const std::string written = name.empty() ? StrCat("AK_", columns.front()->Code()) : std::string(name);
    ObjSetName(key, written);
    ObjSetCode(key, FreeCode(keyCodes_, written));
    for (PdmColumn* column : columns) PdmCreateAltKeyColumn(key, *column);
}

void RevScriptReader::AlterTable(std::string_view rest, const Row&) {
    (void)DdlTakeKeyword(rest, "only");
    RevScriptTable* entry = FindTable(DdlTakeName(rest));
    if (!entry) return;
    // Whether the server checks the rows that are there already changes nothing in the model.
    if (!DdlTakeWords(rest, "with check")) (void)DdlTakeWords(rest, "with nocheck");
    for (const std::string_view item : DdlSplitList(rest)) {
        std::string_view text = item;
        (void)DdlTakeKeyword(text, "add");
        // Oracle adds a list: add (constraint a ..., constraint b ...).
        const std::optional<std::string_view> list = DdlTakeGroup(text);
        for (const std::string_view added : list ? DdlSplitList(*list) : std::vector<std::string_view>{text}) {
            // Not "check constraint c", which only turns the checking of a constraint on.
            const std::string_view first = DdlPeekToken(added);
            const bool adds = IsOneOf(first, std::array<std::string_view, 4>{"primary", "foreign", "unique", "check"});
            if (StrEqualNoCase(first, "constraint") || (adds && BeginsConstraint(added))) TableItem(*entry, added);
        }
    }
}

void RevScriptReader::CreateIndex(std::string_view rest, const Row& row) {
    (void)DdlTakeWords(rest, "if not exists");
    std::string name;
    if (!StrEqualNoCase(DdlPeekToken(rest), "on")) name = DdlTakeName(rest);
    if (!DdlTakeKeyword(rest, "on")) return;
    RevScriptTable* entry = FindTable(DdlTakeName(rest));
    if (!entry) return;
    // "using btree" and the like may come before the list.
    while (!StrTrim(rest).empty() && DdlPeekToken(rest) != "(") (void)DdlTakeToken(rest);
    const std::optional<std::string_view> list = DdlTakeGroup(rest);
    PdmIndex& index = NewIndex(*entry, name, row.unique, row.cluster);
    if (list) index.options = Options(definition_.indexOptions, rest);
    for (const std::string_view item : DdlSplitList(list ? *list : rest, list ? "," : ",+")) {
        std::string_view text = item;
        PdmColumn* column = FindColumn(*entry, DdlTakeName(text));
        if (!column) continue;
        PdmIndexColumn& indexColumn = PdmCreateIndexColumn(index, *column);
        indexColumn.ascending = !row.descending;
        for (std::string_view word = DdlTakeToken(text); !word.empty(); word = DdlTakeToken(text)) {
            if (StrEqualNoCase(word, "desc")) indexColumn.ascending = false;
        }
    }
}

void RevScriptReader::CreateView(std::string_view rest, const Row&) {
    const std::string name = DdlTakeName(rest);
    if (name.empty()) return;
    (void)DdlTakeGroup(rest);  // The names of its columns.
    if (!DdlTakeKeyword(rest, "as")) return;
    std::string query = std::string(StrTrim(rest));
    constexpr std::string_view kCheckOption = "with check option";
    const std::string squeezed = StrSqueezeBlanks(query);
    bool checked = false;
    if (squeezed.size() > kCheckOption.size() &&
        StrEqualNoCase(std::string_view(squeezed).substr(squeezed.size() - kCheckOption.size()), kCheckOption)) {
        const std::size_t with = StrFindNoCase(query, "with", query.size() - std::min(query.size(), squeezed.size()));
        std::size_t last = with;
        for (std::size_t at = with; at != std::string::npos; at = StrFindNoCase(query, "with", at + 1)) last = at;
        query = std::string(StrTrimRight(std::string_view(query).substr(0, last)));
        checked = true;
    }
    if (TxtIsBlank(query)) return;
    PdmView& view = PdmCreateView(model_);
    ObjSetName(view, name);
    ObjSetCode(view, FreeCode(otherCodes_, name));
    view.withCheckOption = checked;
    view.query = QryParseSelectText(DdlWithoutBackticks(query));
    (void)PdmVwSyncTables(view);
}

void RevScriptReader::CommentOnTable(std::string_view rest, const Row&) {
    RevScriptTable* entry = FindTable(DdlTakeName(rest));
    if (entry && DdlTakeKeyword(rest, "is")) entry->table->label = DdlUnquote(DdlTakeToken(rest));
}

void RevScriptReader::CommentOnColumn(std::string_view rest, const Row&) {
    const auto [tableName, columnName] = DdlSplitQualified(DdlTakeToken(rest));
    RevScriptTable* entry = FindTable(tableName);
    PdmColumn* column = entry ? FindColumn(*entry, columnName) : nullptr;
    if (column && DdlTakeKeyword(rest, "is")) column->label = DdlUnquote(DdlTakeToken(rest));
}

void RevScriptReader::CreateTablespace(std::string_view rest, const Row&) {
    const std::string name = DdlTakeName(rest);
    if (name.empty()) return;
    PdmTablespace& tablespace = PdmCreateTablespace(model_);
    ObjSetName(tablespace, name);
    ObjSetCode(tablespace, FreeCode(otherCodes_, name));
    tablespace.options = Options(definition_.tablespaceOptions, rest);
}

void RevScriptReader::CreateStorage(std::string_view rest, const Row&) {
    const std::string name = DdlTakeName(rest);
    if (name.empty()) return;
    PdmStorage& storage = PdmCreateStorage(model_);
    ObjSetName(storage, name);
    ObjSetCode(storage, FreeCode(otherCodes_, name));
    storage.options = Options(definition_.storageOptions, rest);
}

void RevScriptReader::CreateDatabase(std::string_view rest, const Row&) {
    const std::string name = DdlTakeName(rest);
    if (name.empty()) return;
    ObjSetName(model_, name);
    ObjSetCode(model_, NamFixCode(name));
    model_.options = Options(definition_.databaseOptions, rest);
}

// ---- The end of the script

void RevScriptReader::Join(const RevForeignKey& key) {
    line_ = key.line;
    RevScriptTable* parent = FindTable(key.parent);
    if (!parent) return;
    std::vector<PdmColumn*> parentColumns;
    const ObjList<PdmColumn> primaryKey = parent->table->PrimaryKey();
    const bool listed = key.parentColumns.size() == key.columns.size();
    if (listed) {
        for (const std::string& name : key.parentColumns) parentColumns.push_back(FindColumn(*parent, name));
    } else {
        for (PdmColumn& column : primaryKey) parentColumns.push_back(&column);
        if (parentColumns.size() < key.columns.size()) return;
    }
    PdmReference& reference = PdmCreateReference(*parent->table, *key.child->table);
    const std::string written =
        key.name.empty() ? StrCat("FK_", key.child->table->Code(), "_", parent->table->Code()) : key.name;
    ObjSetName(reference, written);
    ObjSetCode(reference, FreeCode(referenceCodes_, written));
    reference.deleteRule = key.deleteRule;
    reference.updateRule = key.updateRule;
    // A parent that has a primary key keeps it; a reference to a unique key joins the columns that it names.
    const bool givesKey = primaryKey.empty();
    for (std::size_t at = 0; at < key.columns.size(); ++at) {
        PdmColumn* parentColumn = parentColumns[at];
        PdmColumn* childColumn = FindColumn(*key.child, key.columns[at]);
        if (!parentColumn || !childColumn) continue;
        if (givesKey) parentColumn->primary = true;
        childColumn->foreign = true;
        PdmJoinColumns(reference, *parentColumn, *childColumn);
    }
}

void RevScriptReader::Finish() {
    for (const RevForeignKey& key : foreignKeys_) Join(key);
    for (const RevScriptTable& entry : entries_) {
        for (PdmColumn& column : entry.table->Columns()) column.mandatory = column.mandatory || column.primary;
    }
}

// ---- Statements

// The first row whose words begin the statement decides.
const RevScriptReader::Row* RevScriptReader::FindRow(std::string_view& text, bool sybase) {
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
        {"create table", &Reader::CreateTable},
        {"alter table", &Reader::AlterTable},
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

    if (sybase) {
        for (const Row& row : kSybaseRows) {
            if (DdlTakeWords(text, row.words)) return &row;
        }
    }
    for (const Row& row : kGenericRows) {
        if (DdlTakeWords(text, row.words)) return &row;
    }
    return nullptr;
}

bool RevStartsStatement(std::string_view text, const DbmDefinition& definition) {
    std::string_view rest = text;
    if (definition.dbmsAlias == "PARADOX") return DdlTakeKeyword(rest, "create");
    if (!DdlTakeKeyword(rest, "exec")) (void)DdlTakeKeyword(rest, "execute");
    return RevScriptReader::FindRow(rest, true) != nullptr;
}

bool RevReadStatements(RevRun& run, std::span<const RevStatement> statements, int32_t lineCount) {
    RevScriptReader reader(run);
    for (const RevStatement& statement : statements) {
        if (run.prompter.IsCancelled()) return false;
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

void RevPromoteUniqueIndexes(PdmModel& model) {
    for (PdmTable& table : MdlListOfClass<PdmTable>(model)) {
        if (!table.PrimaryKey().empty()) continue;
        PdmIndex* index = OnlyUniqueIndex(table);
        if (!index) continue;
        index->primary = true;
        for (PdmColumn& column : index->Columns()) column.primary = column.mandatory = true;
    }
}

}  // namespace qv
