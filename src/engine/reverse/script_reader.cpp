/*
 * Turns the statements of a script into the objects of a model. RevReadStatements gives them one
 * by one to Read, where FindRow matches the opening words against a table of rows and calls the
 * method that the row names. Tables and columns are made at once and entered in lookup maps, while
 * foreign keys wait in a list, since a parent may come later. Finish must therefore run once after
 * the last statement: it joins the keys, reports the kinds of statement passed over and settles
 * which columns are mandatory. What the model cannot hold is logged and counted.
 */
#include "engine/reverse/script_reader.h"

#include <optional>

#include "engine/core/messages.h"
#include "engine/core/naming.h"
#include "engine/dbms/options.h"
#include "engine/dbms/type_pattern.h"
#include "engine/pdm/view_tables.h"
#include "engine/query/query.h"
#include "engine/reverse/check_text.h"
#include "engine/reverse/script_clauses.h"
#include "engine/reverse/statement_split.h"
#include "engine/reverse/statements.h"
#include "engine/reverse/texts.h"
#include "engine/reverse/tokens.h"

namespace qv {
namespace {

// Where statements end with ";", one that begins a line after a table's list is another statement, whose ";" is
// missing: it is cut off the rest and given back.
std::string_view CutAtNextStatement(std::string_view& rest, const DbmDefinition& definition) {
    // With any other terminator nothing is cut, and the empty view tells the caller that nothing
    // follows.
    if (definition.terminator != ';') return {};
    // Only the beginnings of lines are tested, so a statement's word in the middle of a line stays
    // among the table's options.
    for (std::size_t at = rest.find('\n'); at != std::string_view::npos; at = rest.find('\n', at + 1)) {
        if (RevStartsStatement(StrTrimLeft(rest.substr(at + 1)), definition)) {
            // Both parts remain views into the same text, which ReadFollowing relies on when it
            // counts the lines between them.
            const std::string_view following = rest.substr(at + 1);
            rest = rest.substr(0, at + 1);
            return following;
        }
    }
    return {};
}

// Null stands for no unique index and also for two or more, so that the caller is not made to
// choose among several candidates.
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

// Ties the words that open a statement to the method that reads what follows them. One method
// serves many rows: CreateIndex learns from the three flags which kind of index the opening words
// asked for, and the other readers ignore the row.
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

// The alias is compared here once, and Read and Column branch on the two flags. Three aliases
// share the procedure calls and the EXEC forms that sybase_ turns on.
RevScriptReader::RevScriptReader(RevRun& run)
    : run_(run),
      model_(run.model),
      definition_(run.definition),
      sybase_(DdlIsOneOf(run.definition.dbmsAlias,
                         std::array<std::string_view, 3>{"SYBASE", "SQL SERVER", "SYBASE SYSTEM10"})),
      paradox_(run.definition.dbmsAlias == "PARADOX") {}

// A message's other variables must be set before this call, because the text is expanded here. The
// line is the one in line_, so code that reports on something read earlier has to put that line
// back first, as Join does.
void RevScriptReader::Report(const Text& text) {
    VarSet("LINENO", line_);
    run_.prompter.Log(ResLoadExpandedString(text));
}

// For what was read but cannot be kept in the model: besides the message, it raises the run's
// count of losses. Notices such as a renamed code go through Report and are not counted.
void RevScriptReader::LeaveOut(const Text& text) {
    Report(text);
    ++run_.leftOut;
}

void RevScriptReader::ReadFollowing(std::string_view text) {
    // The pointers are subtracted in effect, so text has to be a view into the statement that
    // statement_ still refers to. The count comes before the inner Read, which replaces
    // statement_.
    const auto breaks = std::count(statement_.data(), text.data(), '\n');
    const int32_t own = line_;
    line_ += std::max<int32_t>(static_cast<int32_t>(breaks) - 1, 0);
    Report(text::kRevNotEnded);
    Read(text, line_);
    line_ = own;
    // The inner Read has already counted its own statement if it was passed over. Left set, the
    // flag would make the outer Read count the table's statement as passed over as well.
    passed_ = false;
}

// SQL Server's script tool, asked to make each object only where it is missing, writes a view, procedure or trigger
// as the text of a literal that it runs.
bool RevScriptReader::ReadExecuted(std::string_view rest) {
    // The procedure may be written with its owner or database before it: only the part after the
    // last dot is compared, so sys.sp_executesql and sp_executesql are the same. The argument rest
    // is a copy, so a false result leaves the caller's text untouched.
    const std::string_view procedure = DdlTakeToken(rest);
    const std::size_t dot = procedure.rfind('.');
    if (!StrEqualNoCase(DdlUnquote(dot == std::string_view::npos ? procedure : procedure.substr(dot + 1)),
                        "sp_executesql")) {
        return false;
    }
    // The parameter's name may be missing, but once it is there an equals sign has to follow.
    if (DdlTakeKeyword(rest, "@statement") && !DdlTakeSymbol(rest, "=")) return false;
    rest = StrTrimLeft(rest);
    // The N of a national literal is removed so that the next token begins with its quote, which
    // the test below asks for.
    if (rest.size() > 1 && (rest.front() == 'N' || rest.front() == 'n') && rest[1] == '\'') rest.remove_prefix(1);
    const std::string_view literal = DdlTakeToken(rest);
    if (literal.empty() || literal.front() != '\'') return false;
    // The unquoted text is a new string, and statement_ will point into it, so executed_ keeps it.
    // The inner Read does its own counting of what is passed over, which is why the outer one
    // returns straight after a true result.
    Read(executed_.emplace_back(DdlUnquote(literal)), line_);
    return true;
}

// Statements are gathered by kind, so a script with 500 grants gives one entry with the count 500
// and the line of the first. passedIndex_ leads from the words to the position in passedKinds_,
// which keeps the order of first appearance.
void RevScriptReader::CountPassedOver(std::string_view text) {
    std::string words = DdlKindOfStatement(text);
    if (words.empty()) return;
    // What the server makes for itself is no definition of the script's.
    if (ownTable_) words.append(" ").append(StrToUpperKeepAccents(ownTable_.value()));
    const auto [found, added] = passedIndex_.try_emplace(words, passedKinds_.size());
    // A new entry starts at zero because the line below raises the count for new and known kinds
    // alike. A table that the server makes for itself is not marked as a definition, so it does
    // not raise definitionsPassedOver later.
    if (added) passedKinds_.push_back({words, line_, 0, !ownTable_ && DdlKindDefines(words)});
    ++passedKinds_[found->second].count;
}

// LINENO is set from the entry and not through Report, which would give the line of the last thing
// read.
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

// The code is derived from the name here; the form with three arguments is for callers that need
// another derivation, such as TableCode.
std::string RevScriptReader::FreeCode(std::unordered_set<std::string>& taken, std::string_view name) {
    return FreeCode(taken, name, NamFixCode(name));
}

std::string RevScriptReader::FreeCode(std::unordered_set<std::string>& taken, std::string_view name, std::string code) {
    // The set both answers and reserves: a code that could be inserted was free and is now taken.
    // Each kind of object brings its own set, so a table and an index may have the same code.
    if (taken.insert(code).second) return code;
    // Numbers start at 2: with ORDERS taken the next is ORDERS2, then ORDERS3. The loop ends at
    // the first candidate that the set does not have.
    for (int32_t number = 2;; ++number) {
        const std::string suffix = StrFromLong(number);
        // The code is shortened by the length of the suffix, so that the number itself is not cut
        // off. The inner minimum keeps the unsigned subtraction from wrapping below zero.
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
    // The blanks are squeezed first, so a rest made of line breaks and spaces counts as empty.
    if (!definition_.enableOption || text.empty()) return {};
    return OptParseOptionText(options.optionTemplate, text, false);
}

// Makes the table and enters it in the maps that FindTable searches. A second table of the same
// name still gets an object, with a numbered code, but try_emplace leaves the name with the first
// one.
RevScriptTable& RevScriptReader::NewTable(std::string_view name, std::string_view owner) {
    PdmTable& table = PdmCreateTable(model_);
    ObjSetName(table, name);
    ObjSetCode(table, FreeCode(tableCodes_, name, TableCode(name)));
    // The maps and the waiting foreign keys hold pointers to this entry, so entries_ must not move
    // or remove its elements. A dropped table therefore keeps its entry, with a null table.
    RevScriptTable& entry = entries_.emplace_back();
    entry.table = &table;
    tables_.try_emplace(std::string(name), &entry);
    // exactTables_ is filled only where case matters, so for other definitions FindTable skips it
    // by its being empty.
    if (definition_.caseSensitiveTables) exactTables_.try_emplace(std::string(name), &entry);
    if (!owner.empty()) ownedTables_.try_emplace(StrCat(owner, ".", name), &entry);
    VarSet("TABLE", name);
    Report(text::kRevScriptTable);
    return entry;
}

// The caller's spelling is the key for lookups and the source of the code, while the object's name
// is put in lower case. When a table lists a name twice, the lookup stays with the first column.
PdmColumn& RevScriptReader::NewColumn(RevScriptTable& entry, std::string_view name, std::string_view type) {
    PdmColumn& column = PdmCreateColumn(*entry.table);
    ObjSetName(column, StrToLower(name));
    ObjSetCode(column, FreeCode(entry.columnCodes, name));
    entry.columns.try_emplace(std::string(name), &column);
    column.dataType = type;
    // Length and precision are read back from the stored type, so they have to be set again by a
    // caller that changes dataType afterwards, as Column does for a domain.
    const TypParts parts = TypParseTypeText(column.dataType);
    column.length = parts.length;
    column.precision = parts.precision;
    return column;
}

PdmDomain& RevScriptReader::NewDomain(std::string_view name) {
    PdmDomain& domain = PdmCreateDomain(model_);
    ObjSetName(domain, name);
    // otherCodes_ is shared by domains, views, tablespaces and storages, so a domain may get a
    // numbered code because of a view.
    ObjSetCode(domain, FreeCode(otherCodes_, name));
    domains_.try_emplace(std::string(name), &domain);
    return domain;
}

// The search goes from the narrowest match to the widest: owner and name, the exact spelling, then
// the name alone. An owner that is not known does not end it, so dbo.orders finds a table that was
// created as plain orders.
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

// T_money and t_money both give money. Types are stored and looked up through this one function,
// so either spelling of a column's type meets the same domain.
std::string RevScriptReader::StripTypePrefix(std::string_view name) {
    return std::string(StrStartsWithNoCase(name, "T_") ? name.substr(2) : name);
}

PdmDomain* RevScriptReader::FindDomain(std::string_view typeName) {
    if (domains_.empty()) return nullptr;
    const auto found = domains_.find(StripTypePrefix(typeName));
    return found == domains_.end() ? nullptr : found->second;
}

void RevScriptReader::Read(std::string_view text, int32_t line) {
    // These fields describe the statement at hand and are set anew each time. Read also calls
    // itself, through ReadExecuted and ReadFollowing, so after such a call they describe the inner
    // statement.
    line_ = line;
    passed_ = false;
    ownTable_.reset();
    statement_ = text;
    std::string_view rest = text;
    if (paradox_) {
        // For PARADOX the table's name comes directly after the first word, so the statement is
        // read as a table without a search through the rows.
        if (DdlTakeKeyword(rest, "create")) {
            CreateTable(rest, {});
        } else {
            PassOver();
        }
    } else {
        // The word before a procedure call is optional, and the rows name the procedures without
        // it.
        if (sybase_ && !DdlTakeKeyword(rest, "exec")) (void)DdlTakeKeyword(rest, "execute");
        // The two special readers get copies of rest. When either says no, the next one and then
        // FindRow start from the same place.
        if (sybase_ && ReadExecuted(rest)) return;
        if (sybase_ && ReadDescription(rest)) return;
        if (const Row* row = FindRow(rest, sybase_)) {
            (this->*row->read)(rest, *row);
        } else {
            PassOver();
        }
    }
    // A reader only raises the flag; the counting is done here with the whole text, as the kind of
    // a statement is told from its first words.
    if (passed_) CountPassedOver(text);
}

// ---- Tables

void RevScriptReader::CreateTable(std::string_view rest, const Row&) {
    (void)DdlTakeWords(rest, "if not exists");
    const auto [owner, name] = DdlTakeOwnedName(rest);
    if (name.empty()) return PassOver();
    // SQLite makes the tables of these names for itself, and refuses them in a script: its dump lists them all the
    // same.
    if (definition_.dbmsAlias == "SQLITE" && StrStartsWithNoCase(name, "sqlite_")) {
        // The name tells CountPassedOver that this statement defines nothing of the script's own,
        // and it is added to the words shown in the message.
        ownTable_ = std::string(name);
        return PassOver();
    }
    // The table is made before its list is read, because items of the list add columns to it and a
    // foreign key may refer to the table itself.
    RevScriptTable& entry = NewTable(name, owner);
    // A model's table has its own columns, and no parent or partitions: the table is kept, the tie to others is said.
    const auto tableClause = [&](std::string_view clause) {
        VarSet("CLAUSE", clause);
        VarSet("TABLE", entry.table->Name());
        LeaveOut(text::kRevTableClauseLeftOut);
    };
    const bool partition = DdlTakeWords(rest, "partition of");
    if (partition) {
        // A partition takes its parent's columns first, since its own list, if it has one, may
        // only add constraints to them.
        InheritColumns(entry, rest);
        tableClause("PARTITION OF");
    }
    // The group may be missing for a partition and for a definition written without parentheses.
    // The item loop below handles both.
    const std::optional<std::string_view> list = DdlTakeGroup(rest);
    if (list && DdlTakeKeyword(rest, "inherits")) {
        InheritParents(entry, rest);
        tableClause("INHERITS");
    }
    if (partition) DdlSkipPartitionBound(rest);
    // PostgreSQL says it after the list, MariaDB among the table's options.
    if (list && StrFindNoCase(rest, "partition by") != std::string_view::npos) tableClause("PARTITION BY");
    std::vector<std::pair<std::string_view, std::string>> constraints;
    // While this pointer is set, ConstraintItem stores constraints and does not read them. It
    // refers to a local vector, so it has to be cleared before the function ends, and already
    // before the stored constraints are read.
    deferred_ = &constraints;
    // Without parentheses the rest itself is taken as the list, except for a partition, whose rest
    // is no list of columns and gives no items.
    for (const std::string_view item : DdlSplitList(list ? *list : partition ? "" : rest)) TableItem(entry, item);
    deferred_ = nullptr;
    // By now all the table's columns exist: in (primary key (id), id int) the key is read after id
    // and can be tied to it.
    for (auto& [text, constraintName] : constraints) Constraint(entry, text, std::move(constraintName));
    if (!list) return;
    // The cut comes before the options are read. Otherwise the words of the next statement would
    // be taken as options of this table.
    const std::string_view following = CutAtNextStatement(rest, definition_);
    entry.table->options = Options(definition_.tableOptions, rest);
    // What follows the list: the options of MariaDB say the table's comment there.
    for (std::string_view options = rest; !StrTrim(options).empty();) {
        if (DdlTakeKeyword(options, "comment")) {
            (void)DdlTakeSymbol(options, "=");
            Label(entry, entry.table->label, entry.table->Name(), DdlUnquote(DdlTakeToken(options)));
        } else if (DdlTakeToken(options).empty()) {
            break;
        }
    }
    // This is the last step because it starts another Read, after which the fields for the current
    // statement belong to the following one.
    if (!following.empty()) ReadFollowing(following);
}

// Whether what follows the word that may begin an index names one, as a name and its columns, or its columns alone:
// in "key varchar(10)" a column of that type is meant.
bool RevScriptReader::NamesIndexColumns(std::string_view rest) const {
    // Parentheses directly after the word hold the columns of an index without a name.
    if (DdlPeekToken(rest) == "(") return true;
    const std::string name = DdlTakeName(rest);
    if (name.empty()) return false;
    if (DdlTakeKeyword(rest, "using")) return true;
    const std::optional<std::string_view> columns = DdlTakeGroup(rest);
    if (!columns) return false;
    // The name and its group are joined and looked up as a type. From "key varchar(10)" comes
    // varchar(10), which a pattern of the definition matches, so a column is meant; from "key k
    // (a)" comes k(a), which is no type, so it is an index.
    const std::string asType = StrCat(name, "(", StrSqueezeBlanks(*columns), ")");
    return !TypMapFindPattern(definition_.physicalToConceptual, asType);
}

// An item of a table's list that is a key, an index or a check; the words that begin one may also name a column.
bool RevScriptReader::BeginsConstraint(std::string_view item) const {
    // Only the beginning is looked at, on a copy, so the caller can still read the item from its
    // first word.
    std::string_view rest = item;
    const std::string_view first = DdlTakeToken(rest);
    const std::string_view next = DdlPeekToken(rest);
    // The second word decides: "primary key (a)" is a constraint, while "primary int" is a column
    // named primary.
    if (StrEqualNoCase(first, "primary") || StrEqualNoCase(first, "foreign")) return StrEqualNoCase(next, "key");
    if (StrEqualNoCase(first, "check")) return next == "(";
    const bool indexWord = StrEqualNoCase(next, "key") || StrEqualNoCase(next, "index");
    // After these three words KEY or INDEX settles the matter. Without it, "unique (a)" and a
    // column that is named unique are told apart by what follows, as for a bare KEY or INDEX.
    if (StrEqualNoCase(first, "unique") || StrEqualNoCase(first, "fulltext") || StrEqualNoCase(first, "spatial")) {
        if (indexWord) return true;
    } else if (!StrEqualNoCase(first, "key") && !StrEqualNoCase(first, "index")) {
        return false;
    }
    return NamesIndexColumns(rest);
}

// While a table's list is read, its constraints wait for all its columns.
void RevScriptReader::ConstraintItem(RevScriptTable& entry, std::string_view rest, std::string name) {
    // ALTER TABLE comes here with no list being read, so its constraint is handled at once; the
    // columns it names should exist by then.
    if (deferred_) {
        deferred_->emplace_back(rest, std::move(name));
    } else {
        Constraint(entry, rest, std::move(name));
    }
}

void RevScriptReader::TableItem(RevScriptTable& entry, std::string_view item) {
    std::string_view rest = item;
    std::string name;
    if (DdlTakeKeyword(rest, "constraint")) {
        // Informix adds a list, each constraint named after it: add constraint (foreign key (a) references p
        // constraint fk_a, ...).
        if (DdlPeekToken(rest) == "(") {
            // Each added constraint goes back through TableItem, so it may have a name of its own
            // or none.
            for (const std::string_view added : DdlSplitList(DdlTakeGroup(rest).value_or(""))) TableItem(entry, added);
            return;
        }
        const std::string_view next = DdlPeekToken(rest);
        // One of these words directly after CONSTRAINT begins the constraint itself, so the name
        // was left out. Taking the word as a name would leave "key (a)", which means an index.
        if (!DdlIsOneOf(next, std::array<std::string_view, 4>{"primary", "foreign", "unique", "check"})) {
            name = DdlTakeName(rest);
        }
        ConstraintItem(entry, rest, std::move(name));
    } else if (BeginsConstraint(rest)) {
        ConstraintItem(entry, rest, std::move(name));
    } else {
        Column(entry, rest);
    }
}

// The parents come after the list, and their columns before its own.
void RevScriptReader::InheritParents(RevScriptTable& entry, std::string_view& rest) {
    // The group is taken off the caller's rest, so what remains afterwards is the table's options.
    const std::optional<std::string_view> parents = DdlTakeGroup(rest);
    for (const std::string_view parent : DdlSplitList(parents.value_or(""))) {
        std::string_view text = parent;
        InheritColumns(entry, text);
    }
}

void RevScriptReader::InheritColumns(RevScriptTable& entry, std::string_view& rest) {
    const auto [owner, name] = DdlTakeOwnedName(rest);
    const RevScriptTable* parent = FindTable(name, owner);
    // An unknown parent gives no columns, though the caller still reports the clause. The table
    // itself is refused because the loop would add to the very list that it walks.
    if (!parent || parent == &entry) return;
    for (const PdmColumn& column : parent->table->Columns()) {
        // NewColumn enters the copy in the table's lookup, so the table's own constraints can name
        // inherited columns. The primary mark is not carried over: the key belongs to the parent.
        PdmColumn& copy = NewColumn(entry, column.Name(), column.dataType);
        copy.Values() = column.Values();
        copy.domain = column.domain;
        copy.mandatory = column.mandatory;
    }
}

// True means that each listed column was found and there is at least one. On false the vector may
// be partly filled and must not be used; missing has the text of the item that failed, and stays
// empty when there was no list.
bool RevScriptReader::KeyColumns(RevScriptTable& entry, std::string_view& rest, std::vector<PdmColumn*>& columns,
                                 std::string& missing) {
    const std::optional<std::string_view> list = DdlTakeGroup(rest);
    if (!list) return false;
    for (const std::string_view item : DdlSplitList(*list)) {
        std::string_view text = item;
        const std::string name = DdlTakeName(text);
        PdmColumn* column = FindColumn(entry, name);
        // A parenthesis after the name means a prefix, as in a(10), or an expression, as in
        // lower(a). Neither is the plain column, even if a column of that name exists.
        if (!column || DdlPeekToken(text) == "(") {
            missing = StrSqueezeBlanks(item);
            return false;
        }
        columns.push_back(column);
    }
    return !columns.empty();
}

// Takes the constraint off rest piece by piece, with the first words choosing the branch. Columns
// are tied before a key or index is made, so a failure leaves no empty object in the model.
void RevScriptReader::Constraint(RevScriptTable& entry, std::string_view& rest, std::string name) {
    std::vector<PdmColumn*> columns;
    std::string missing;
    // A key or index that names what the table does not have would mean another; it is left out.
    const auto tied = [&](const Text& leftOut) {
        if (KeyColumns(entry, rest, columns, missing)) return true;
        VarSet("TABLE", entry.table->Name());
        // A constraint without a name is reported under its table's name, so that the message
        // still says where to look.
        VarSet("NAME", name.empty() ? std::string_view(entry.table->Name()) : std::string_view(name));
        VarSet("INDEX", name);
        VarSet("COLUMN", missing);
        LeaveOut(leftOut);
        return false;
    };
    if (DdlTakeWords(rest, "primary key")) {
        // The choice between clustered and nonclustered is read over so that the column list comes
        // next.
        if (!DdlTakeWords(rest, "clustered")) (void)DdlTakeWords(rest, "nonclustered");
        if (!tied(text::kRevKeyLeftOut)) return;
        for (PdmColumn* column : columns) column->primary = true;
    } else if (DdlTakeWords(rest, "foreign key")) {
        // Some servers allow an index name between the words and the list. It is skipped and does
        // not become the key's name.
        if (!DdlPeekToken(rest).starts_with('(')) (void)DdlTakeName(rest);
        RevForeignKey key{.child = &entry, .name = std::move(name), .line = line_};
        const std::optional<std::string_view> list = DdlTakeGroup(rest);
        if (!list) return;
        for (const std::string_view item : DdlSplitList(*list)) key.columns.push_back(DdlLastPart(StrTrim(item)));
        // Without REFERENCES there is no parent, so the key is dropped here; with it,
        // ForeignKeyTail puts the key on the waiting list.
        if (DdlTakeKeyword(rest, "references")) ForeignKeyTail(std::move(key), rest);
    } else if (DdlTakeKeyword(rest, "unique")) {
        // "unique (a)" is an alternate key; MariaDB's "unique key u (a)" is an index.
        const bool index = DdlTakeKeyword(rest, "key") || DdlTakeKeyword(rest, "index");
        // A name written here replaces the one after CONSTRAINT, as it stands closer to the key or
        // index.
        if (DdlPeekToken(rest) != "(") name = DdlTakeName(rest);
        if (!tied(index ? text::kRevIndexLeftOut : text::kRevKeyLeftOut)) return;
        if (index) {
            IndexOn(entry, NewIndex(entry, name, true, false), columns);
        } else {
            AltKeyOn(entry, name, columns);
        }
    } else if (DdlTakeKeyword(rest, "key") || DdlTakeKeyword(rest, "index")) {
        if (DdlPeekToken(rest) != "(") name = DdlTakeName(rest);
        if (!tied(text::kRevIndexLeftOut)) return;
        IndexOn(entry, NewIndex(entry, name, false, false), columns);
    } else if (const std::string_view kind = DdlPeekToken(rest);
               StrEqualNoCase(kind, "fulltext") || StrEqualNoCase(kind, "spatial")) {
        // An index of words or of shapes: the model's indexes are of values, and a plain one is what a server refuses
        // on a text column.
        VarSet("KIND", StrToUpper(kind));
        VarSet("TABLE", entry.table->Name());
        LeaveOut(text::kRevIndexKindLeftOut);
    } else if (DdlTakeKeyword(rest, "check")) {
        if (const std::optional<std::string_view> condition = DdlTakeGroup(rest)) {
            // A table's check does not say which column it belongs to. The condition is parsed
            // again for each column under that column's name, and what is found goes to that
            // column.
            for (auto& [columnName, column] : entry.columns) {
                RevCheckValues values;
                RevParseCheckText(*condition, values, columnName);
                RevApplyCheckValues(values, column->EditChecks());
            }
            CheckKept(entry, *condition);
        }
    } else if (PdmColumn* column = definition_.enableDefault ? DefaultedColumn(entry, rest) : nullptr) {
        // DefaultedColumn has already moved rest to the value, which is where TakeDefault expects
        // to begin.
        TakeDefault(entry, *column, rest);
    } else {
        // An exclusion, or what a model has no place for: said, never dropped unseen.
        VarSet("TABLE", entry.table->Name());
        VarSet("NAME", name.empty() ? DdlKindOfStatement(rest) : name);
        LeaveOut(text::kRevConstraintLeftOut);
    }
}

// A check that says more than bounds and a list of values is said, with what of it was kept.
void RevScriptReader::CheckKept(const RevScriptTable& entry, std::string_view condition) {
    if (RevCheckTextIsWhole(condition)) return;
    VarSet("TABLE", entry.table->Name());
    VarSet("CHECK", StrSqueezeBlanks(condition));
    LeaveOut(text::kRevCheckLeftOut);
}

// SQL Server gives a column its default apart from it: default ((0)) for total. The column, with the words before the
// value taken off.
PdmColumn* RevScriptReader::DefaultedColumn(RevScriptTable& entry, std::string_view& rest) {
    // The work is done on copies, and rest moves only when the column is found. After a null
    // result the caller can still name the untouched clause in its message.
    std::string_view after = rest;
    if (!DdlTakeKeyword(after, "default")) return nullptr;
    // The value is stepped over once to see the word FOR and the column behind it; after keeps the
    // place where the value starts.
    std::string_view value = after;
    if (DdlPeekToken(value) == "(") {
        (void)DdlTakeGroup(value);
    } else {
        (void)DdlTakeWordWithGroup(value);
    }
    if (!DdlTakeKeyword(value, "for")) return nullptr;
    PdmColumn* column = FindColumn(entry, DdlTakeName(value));
    if (column) rest = after;
    return column;
}

// Reads one column in two stages: the type, made of the words up to the first that says something
// about the column, and then the clauses. The column is made between the two, so the clauses have
// an object to fill.
void RevScriptReader::Column(RevScriptTable& entry, std::string_view item) {
    std::string_view rest = item;
    const std::string name = DdlTakeName(rest);
    if (name.empty()) return;
    if (paradox_) (void)DdlTakeSymbol(rest, ":");
    std::vector<std::string> words;
    // A type may have several words, such as double precision, so they are gathered until a word
    // from kDdlColumnWords or the end. An empty word stops the loop, which could not move on
    // otherwise.
    while (!StrTrim(rest).empty() && !DdlIsOneOf(DdlPeekToken(rest), kDdlColumnWords)) {
        std::string word = DdlTakeTypeWord(rest);
        if (word.empty()) break;
        words.push_back(std::move(word));
    }
    if (std::string_view computed = rest; words.empty() && DdlTakeKeyword(computed, "as")) {
        // SQL Server's column computed from others has no type of its own, and a model no place for its expression.
        VarSet("COLUMN", name);
        VarSet("TABLE", entry.table->Name());
        LeaveOut(text::kRevComputedColumnLeftOut);
        return;
    }
    // PostgreSQL's time with its zone is a type of its own: timestamp(3) with time zone is timestamptz(3).
    if (std::string_view zoned = rest; !words.empty() && DdlTakeWords(zoned, "with time zone")) {
        std::string& last = words.back();
        // Without a parenthesis open is npos, so base is the whole word and nothing is put back
        // after tz: time becomes timetz.
        const std::size_t open = last.find('(');
        const std::string base = last.substr(0, open);
        if (StrEqualNoCase(base, "timestamp") || StrEqualNoCase(base, "time")) {
            last = StrCat(base, "tz",
                          open == std::string::npos ? std::string_view() : std::string_view(last).substr(open));
            rest = zoned;
        }
    }
    std::string type = DdlFitType(definition_, words);
    // A star at the end of the type marks a key column and is not part of the type. It has to go
    // before the length is tested and the domain is looked up.
    const bool starred = type.ends_with('*');
    if (starred) type.pop_back();
    if (type.size() > kMaxNameLength) type = ShortType(entry, name, type);
    PdmColumn& column = NewColumn(entry, name, type);
    column.primary = starred;
    // The domain must have been read before the table. Its type, length and precision replace
    // those that NewColumn took from the written name, which says nothing of them.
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
            // The key has this one column on the child's side and goes to the waiting list. The
            // words after it, such as "on delete cascade not null", are divided between
            // ForeignKeyTail and this loop.
            ForeignKeyTail({.child = &entry, .columns = {name}, .line = line_}, rest);
        } else if (DdlTakeKeyword(rest, "check")) {
            if (const std::optional<std::string_view> condition = DdlTakeGroup(rest)) {
                RevCheckValues values;
                RevParseCheckText(*condition, values, name);
                RevApplyCheckValues(values, column.EditChecks());
                CheckKept(entry, *condition);
            }
        } else if (DdlTakeKeyword(rest, "default")) {
            TakeDefault(entry, column, rest);
        } else if (DdlTakeKeyword(rest, "unique")) {
            (void)DdlTakeKeyword(rest, "key");
            AltKeyOn(entry, {}, {&column});
        } else if (DdlTakeKeyword(rest, "comment")) {
            Label(entry, column.label, column.Name(), DdlUnquote(DdlTakeToken(rest)));
        } else if (DdlTakeKeyword(rest, "constraint")) {
            (void)DdlTakeName(rest);
        } else if (const std::string clause = DdlTakeValueClause(rest); !clause.empty()) {
            // A clause that would change the column's values has no place in the model, so it is
            // reported, unlike the unknown words that the last branch reads over.
            VarSet("CLAUSE", clause);
            VarSet("COLUMN", name);
            VarSet("TABLE", entry.table->Name());
            LeaveOut(text::kRevClauseLeftOut);
        } else if (DdlTakeWordWithGroup(rest).empty()) {
            break;
        }
    }
}

// A type that a model cannot hold whole: an enumeration or a set as a text type that takes its values, any other cut.
std::string RevScriptReader::ShortType(const RevScriptTable& entry, std::string_view column, std::string_view type) {
    const std::string asText = DdlValueListAsText(type);
    // The text form is empty for a type that is no list of values, and such a type is cut to the
    // longest name.
    const std::string kept = asText.empty() ? std::string(StrTruncate(type, kMaxNameLength)) : asText;
    VarSet("COLUMN", column);
    VarSet("TABLE", entry.table->Name());
    VarSet("TYPE", type);
    VarSet("KEPT", kept);
    LeaveOut(text::kRevTypeTooLong);
    return kept;
}

void RevScriptReader::TakeDefault(RevScriptTable& entry, PdmColumn& column, std::string_view& rest) {
    std::string value;
    if (DdlPeekToken(rest) == "(") {
        // DdlTakeGroup takes off the outer parentheses, so they are put back here. Pairs around
        // the whole value are removed together below, and ((0)) ends as 0.
        value = StrCat("(", StrSqueezeBlanks(DdlTakeGroup(rest).value_or("")), ")");
    } else {
        value = DdlTakeWordWithGroup(rest);
    }
    // A literal is its value; the cast that may follow it, as in 'a'::text, is read over with the rest.
    value = DdlWithoutOuterParentheses(std::move(value));
    // N'...' is SQL Server's literal of national characters, a literal all the same.
    if (value.size() > 2 && (value.front() == 'N' || value.front() == 'n') && value[1] == '\'' &&
        value.back() == '\'') {
        // Only the N goes, so that the quotes are the outermost characters when the value is
        // unquoted.
        value.erase(0, 1);
    }
    value = DdlUnquote(value);
    // A default of null says no more than having none, so the field is left as it was.
    if (StrEqualNoCase(value, "null")) return;
    constexpr std::size_t kLongest = decltype(CheckParameters::defaultValue)::kCapacity;
    // A value that fills the field exactly still fits. A longer one is left out whole, because a
    // default that was cut would be a different value.
    if (value.size() > kLongest) {
        VarSet("COLUMN", column.Name());
        VarSet("TABLE", entry.table->Name());
        VarSet("LENGTH", static_cast<int32_t>(kLongest));
        LeaveOut(text::kRevDefaultLeftOut);
        return;
    }
    column.EditChecks().defaultValue = value;
}

// Reads what follows REFERENCES, for a column and for a table's constraint alike. rest ends at the
// first word that does not belong to the key, and Column goes on from there.
void RevScriptReader::ForeignKeyTail(RevForeignKey key, std::string_view& rest) {
    std::tie(key.parentOwner, key.parent) = DdlTakeOwnedName(rest);
    // The parent's columns may be left out; Join then uses its primary key.
    if (const std::optional<std::string_view> list = DdlTakeGroup(rest)) {
        for (const std::string_view item : DdlSplitList(*list)) key.parentColumns.push_back(DdlLastPart(StrTrim(item)));
    }
    // The rules come in either order, also after "match" or "deferrable".
    for (bool more = true; more;) {
        if (DdlTakeWords(rest, "on delete")) {
            key.deleteRule = DdlTakeRule(rest, true);
        } else if (DdlTakeWords(rest, "on update")) {
            // The model gets only two outcomes here: cascade stays, and any other rule, such as
            // "on update set null", becomes restrict.
            key.updateRule = DdlTakeRule(rest, false) == PdmIntegrityRule::Cascade ? PdmIntegrityRule::Cascade
                                                                                   : PdmIntegrityRule::Restrict;
        } else if (DdlTakeKeyword(rest, "constraint")) {
            // Informix names a constraint after it.
            std::string name = DdlTakeName(rest);
            // A name given before the key goes first; the later one only fills a gap.
            if (key.name.empty()) key.name = std::move(name);
        } else {
            more = DdlTakeWords(rest, "match full") || DdlTakeWords(rest, "match simple") ||
                   DdlTakeWords(rest, "match partial") || DdlTakeWords(rest, "not deferrable") ||
                   DdlTakeKeyword(rest, "deferrable") || DdlTakeWords(rest, "initially deferred") ||
                   DdlTakeWords(rest, "initially immediate");
        }
    }
    // The parent is kept by name and not looked up yet, so a table may refer to one that is
    // created further down.
    if (!key.parent.empty() && !key.columns.empty()) foreignKeys_.push_back(std::move(key));
}

// Without a name the index is called after its table, so one on a table with the code ORDERS
// becomes ORDERS_AK. A second one keeps that name and gets the code ORDERS_AK2.
PdmIndex& RevScriptReader::NewIndex(RevScriptTable& entry, std::string_view name, bool unique, bool cluster) {
    const std::string written = name.empty() ? StrCat(entry.table->Code(), "_AK") : std::string(name);
    PdmIndex& index = PdmCreateIndex(*entry.table);
    // Index codes are unique across the whole model and not only within a table, since indexCodes_
    // is one set for all.
    const std::string code = FreeCode(indexCodes_, written);
    ObjSetName(index, written);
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
    // The name made below uses the first column, so an empty list has to leave before that.
    if (columns.empty()) return;
    PdmAltKey& key = PdmCreateAltKey(*entry.table);
    const std::string written = name.empty() ? StrCat("AK_", columns.front()->Code()) : std::string(name);
    ObjSetName(key, written);
    ObjSetCode(key, FreeCode(keyCodes_, written));
    for (PdmColumn* column : columns) PdmCreateAltKeyColumn(key, *column);
}

// Reads the constraints and defaults that are added to a table made earlier. One statement may
// have several items, and it counts as passed over only when none of them could be used.
void RevScriptReader::AlterTable(std::string_view rest, const Row&) {
    (void)DdlTakeKeyword(rest, "only");
    const auto [owner, name] = DdlTakeOwnedName(rest);
    RevScriptTable* entry = FindTable(name, owner);
    if (!entry) return PassOver();
    // Whether the server checks the rows that are there already changes nothing in the model.
    if (!DdlTakeWords(rest, "with check")) (void)DdlTakeWords(rest, "with nocheck");
    bool read = false;
    for (const std::string_view item : DdlSplitList(rest)) {
        std::string_view text = item;
        // CHECK CONSTRAINT c or NOCHECK CONSTRAINT c only turns the checking of a constraint on or off.
        if (AlterColumn(*entry, text) || DdlTakeWords(text, "check constraint") ||
            DdlTakeWords(text, "nocheck constraint")) {
            read = true;
            continue;
        }
        (void)DdlTakeKeyword(text, "add");
        // Oracle adds a list: add (constraint a ..., constraint b ...).
        const std::optional<std::string_view> list = DdlTakeGroup(text);
        // Without a list the item itself is the single addition, so both forms go through the same
        // loop.
        for (const std::string_view added : list ? DdlSplitList(*list) : std::vector<std::string_view>{text}) {
            // Not "check constraint c", which only turns the checking of a constraint on.
            const std::string_view first = DdlPeekToken(added);
            const bool adds =
                DdlIsOneOf(first, std::array<std::string_view, 4>{"primary", "foreign", "unique", "check"});
            // CONSTRAINT alone is enough, while the four words need BeginsConstraint to confirm
            // them, as each may also name a column. Any other addition, such as a new column, is
            // not read.
            if (StrEqualNoCase(first, "constraint") || (adds && BeginsConstraint(added))) {
                TableItem(*entry, added);
                read = true;
            } else if (StrEqualNoCase(first, "default") && definition_.enableDefault) {
                // No list of a table is being read here, so this goes straight on to Constraint,
                // where DefaultedColumn finds the column after FOR.
                ConstraintItem(*entry, added, {});
                read = true;
            }
        }
    }
    if (!read) PassOver();
}

// A table that the script makes and then drops is not in the database: the dumps of MariaDB and MySQL make one of a
// view's name to stand in for it, and drop it before they make the view.
void RevScriptReader::DropTable(std::string_view rest, const Row&) {
    (void)DdlTakeWords(rest, "if exists");
    bool read = false;
    for (const std::string_view item : DdlSplitList(rest)) {
        std::string_view text = item;
        const auto [owner, name] = DdlTakeOwnedName(text);
        RevScriptTable* entry = name.empty() ? nullptr : FindTable(name, owner);
        // Where case tells tables apart, only the table of that very name is meant.
        if (!entry || (definition_.caseSensitiveTables && entry->table->Name() != name)) continue;
        // The name is taken for the message before Forget, which deletes the table and sets the
        // pointer to null.
        VarSet("TABLE", entry->table->Name());
        Report(text::kRevScriptTableDropped);
        Forget(*entry);
        read = true;
    }
    if (!read) PassOver();
}

// Undoes what NewTable entered, so that a later table of the same name is found in place of this
// one. The entry itself stays in entries_, and a null table marks it as dropped.
void RevScriptReader::Forget(RevScriptTable& entry) {
    const auto isEntry = [&](const auto& pair) { return pair.second == &entry; };
    std::erase_if(tables_, isEntry);
    std::erase_if(exactTables_, isEntry);
    std::erase_if(ownedTables_, isEntry);
    // Only the keys that start from this table go. Those that point to it hold just its name, and
    // are matched in Finish with whatever table then has it.
    std::erase_if(foreignKeys_, [&](const RevForeignKey& key) { return key.child == &entry; });
    // Giving the code back lets a table that is made again have the same code and not a numbered
    // one.
    tableCodes_.erase(std::string(entry.table->Code()));
    ObjDelete(*entry.table);
    entry.table = nullptr;
    entry.columns.clear();
}

// ALTER COLUMN ... SET DEFAULT, where the definition has defaults.
bool RevScriptReader::AlterColumn(RevScriptTable& entry, std::string_view item) {
    std::string_view rest = item;
    // item is a copy, so after a false result AlterTable tries its own text with the other forms.
    // Without defaults in the definition the clause is not read at all.
    if (!definition_.enableDefault || !DdlTakeKeyword(rest, "alter")) return false;
    (void)DdlTakeKeyword(rest, "column");
    PdmColumn* column = FindColumn(entry, DdlTakeName(rest));
    if (!column || !DdlTakeWords(rest, "set default")) return false;
    TakeDefault(entry, *column, rest);
    return true;
}

void RevScriptReader::CreateIndex(std::string_view rest, const Row& row) {
    (void)DdlTakeWords(rest, "if not exists");
    std::string name;
    // An index may have no name: ON directly after the opening words means so, and NewIndex then
    // makes one up.
    if (!StrEqualNoCase(DdlPeekToken(rest), "on")) name = DdlTakeName(rest);
    if (!DdlTakeKeyword(rest, "on")) return PassOver();
    (void)DdlTakeKeyword(rest, "only");
    const auto [owner, tableName] = DdlTakeOwnedName(rest);
    RevScriptTable* entry = FindTable(tableName, owner);
    if (!entry) return PassOver();
    // "using btree" and the like may come before the list.
    while (!StrTrim(rest).empty() && DdlPeekToken(rest) != "(") (void)DdlTakeToken(rest);
    const std::optional<std::string_view> list = DdlTakeGroup(rest);
    // Every column first: an index with a column that cannot be tied, or none, is left out.
    std::vector<std::pair<PdmColumn*, bool>> columns;
    // Columns without parentheses may be parted by a plus sign as well as by commas, so a+b gives
    // two columns.
    for (const std::string_view item : DdlSplitList(list ? *list : rest, list ? "," : ",+")) {
        std::string_view text = item;
        PdmColumn* column = FindColumn(*entry, DdlTakeName(text));
        if (!column || DdlPeekToken(text) == "(") return LeaveOutIndex(*entry, name, StrSqueezeBlanks(item));
        // The row gives the starting direction and DESC turns a single column: in "create index i
        // on t (a, b desc)" a ascends and b descends.
        bool ascending = !row.descending;
        for (std::string_view word = DdlTakeToken(text); !word.empty(); word = DdlTakeToken(text)) {
            if (StrEqualNoCase(word, "desc")) ascending = false;
        }
        columns.emplace_back(column, ascending);
    }
    if (columns.empty()) return LeaveOutIndex(*entry, name, {});
    PdmIndex& index = NewIndex(*entry, name, row.unique, row.cluster);
    // Without a list the columns were read from rest itself, so what it has is no option text.
    if (list) index.options = Options(definition_.indexOptions, rest);
    // The order of the list is kept, as it is part of what the index means.
    for (const auto& [column, ascending] : columns) PdmCreateIndexColumn(index, *column).ascending = ascending;
}

void RevScriptReader::LeaveOutIndex(const RevScriptTable& entry, std::string_view name, std::string_view column) {
    VarSet("TABLE", entry.table->Name());
    VarSet("INDEX", name);
    VarSet("COLUMN", column);
    LeaveOut(text::kRevIndexLeftOut);
}

void RevScriptReader::CreateView(std::string_view rest, const Row&) {
    const std::string name = DdlTakeName(rest);
    if (name.empty()) return PassOver();
    (void)DdlTakeGroup(rest);  // The names of its columns.
    if (!DdlTakeKeyword(rest, "as")) return PassOver();
    // The query is copied because its ending may be cut off below.
    std::string query = std::string(StrTrim(rest));
    // The last words, as "with check option", taken off the query.
    const auto cutEnding = [&query](std::string_view ending) {
        // The squeezed copy is only for comparing, so line breaks between the last words do not
        // matter. The cut is made in the query itself, which keeps its layout.
        const std::string squeezed = StrSqueezeBlanks(query);
        if (squeezed.size() <= ending.size() ||
            !StrEqualNoCase(std::string_view(squeezed).substr(squeezed.size() - ending.size()), ending)) {
            return false;
        }
        const std::size_t with = StrFindNoCase(query, "with", query.size() - std::min(query.size(), squeezed.size()));
        std::size_t last = with;
        // The search runs on to the last WITH, the one that begins the ending. An earlier one, as
        // of a common table expression, stays in the query.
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
    // For a name that is known the same view is filled again. Its code stays as it was, and the
    // query and check option below are replaced.
    if (added) {
        found->second = &PdmCreateView(model_);
        ObjSetName(*found->second, name);
        ObjSetCode(*found->second, FreeCode(otherCodes_, name, TableCode(name)));
    }
    PdmView& view = *found->second;
    view.withCheckOption = checked;
    view.query = QryParseSelectText(DdlWithoutBackticks(query));
    if (readOnly) {
        // Added only after parsing, since the parser puts its own trailing text into the query
        // object. The trim drops the leading blank when there was none.
        const std::string trailing = StrCat(view.query.trailingText, " with read only");
        view.query.trailingText = StrTrim(trailing);
    }
    (void)PdmVwSyncTables(view);
}

void RevScriptReader::CommentOnTable(std::string_view rest, const Row&) {
    const auto [owner, name] = DdlTakeOwnedName(rest);
    RevScriptTable* entry = FindTable(name, owner);
    // The comment is taken only when IS follows the name; the literal after it is unquoted before
    // it becomes the label.
    if (!entry || !DdlTakeKeyword(rest, "is")) return PassOver();
    Label(*entry, entry->table->label, entry->table->Name(), DdlUnquote(DdlTakeToken(rest)));
}

void RevScriptReader::CommentOnColumn(std::string_view rest, const Row&) {
    const auto [tableName, columnName] = DdlSplitQualified(DdlTakeToken(rest));
    RevScriptTable* entry = FindTable(tableName);
    PdmColumn* column = entry ? FindColumn(*entry, columnName) : nullptr;
    if (!column || !DdlTakeKeyword(rest, "is")) return PassOver();
    Label(*entry, column->label, column->Name(), DdlUnquote(DdlTakeToken(rest)));
}

// A comment longer than a label is cut to it, and that is said.
template <typename LabelField>
void RevScriptReader::Label(const RevScriptTable& entry, LabelField& label, std::string_view object,
                            std::string_view text) {
    // The field takes as much of the text as it can hold. The length of the full text is tested
    // afterwards, and a text of exactly kMaxLabelLength gives no message.
    label = text;
    if (text.size() <= kMaxLabelLength) return;
    VarSet("TABLE", entry.table->Name());
    VarSet("NAME", object);
    VarSet("LENGTH", static_cast<int32_t>(kMaxLabelLength));
    LeaveOut(text::kRevLabelCut);
}

// SQL Server keeps the description of a table or a column as its extended property MS_Description, by name or in
// order: @name, @value, then the levels' types and names (schema, table, column).
bool RevScriptReader::ReadDescription(std::string_view rest) {
    // A false result, for another procedure or a description of something else than a table or
    // column, leaves the statement to the rows that Read tries next.
    const std::string_view procedure = DdlTakeToken(rest);
    const std::size_t dot = procedure.rfind('.');
    if (!StrEqualNoCase(DdlUnquote(dot == std::string_view::npos ? procedure : procedure.substr(dot + 1)),
                        "sp_addextendedproperty")) {
        return false;
    }
    constexpr std::string_view kParameters[] = {"@name",       "@value",      "@level0type", "@level0name",
                                                "@level1type", "@level1name", "@level2type", "@level2name"};
    // values runs parallel to kParameters: index 1 is the text, 3 the schema, 5 the table and 7
    // the column.
    std::array<std::string, std::size(kParameters)> values;
    std::size_t position = 0;
    for (const std::string_view item : DdlSplitList(rest)) {
        std::string_view argument = StrTrim(item);
        if (argument.starts_with('@')) {
            const std::string_view parameter = DdlTakeToken(argument);
            const auto* found = std::ranges::find_if(
                kParameters, [&](std::string_view known) { return StrEqualNoCase(known, parameter); });
            if (found == std::end(kParameters) || !DdlTakeSymbol(argument, "=")) return false;
            // A named argument moves the position, and an unnamed one after it goes on from there.
            // With no names the positions run from 0 upwards.
            position = static_cast<std::size_t>(found - std::begin(kParameters));
        }
        // More arguments than parameters means that this is not the expected call; the test also
        // keeps the index within the array.
        if (position >= values.size()) return false;
        argument = StrTrim(argument);
        if (argument.size() > 1 && (argument.front() == 'N' || argument.front() == 'n') && argument[1] == '\'') {
            argument.remove_prefix(1);
        }
        values[position++] = DdlUnquote(argument);
    }
    if (!StrEqualNoCase(values[0], "MS_Description") || !StrEqualNoCase(values[4], "table")) return false;
    RevScriptTable* entry = FindTable(values[5], values[3]);
    if (!entry) return false;
    // Without a third level the text describes the table: the arguments MS_Description, Customers,
    // SCHEMA, dbo, TABLE, customer fill positions 0 to 5 and leave 6 empty.
    if (values[6].empty()) {
        Label(*entry, entry->table->label, entry->table->Name(), values[1]);
        return true;
    }
    PdmColumn* column = StrEqualNoCase(values[6], "column") ? FindColumn(*entry, values[7]) : nullptr;
    if (!column) return false;
    Label(*entry, column->label, column->Name(), values[1]);
    return true;
}

// A statement without a name makes nothing and gives no message, here and in the two methods that
// follow.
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
    // The statement names the model itself, so there is no object to make and no code to keep
    // free. Of several such statements the last one decides the name, code and options.
    ObjSetName(model_, name);
    ObjSetCode(model_, NamFixCode(name));
    model_.options = Options(definition_.databaseOptions, rest);
}

// ---- The end of the script

void RevScriptReader::Join(const RevForeignKey& key) {
    // The statement was read long ago, so its line is put back for the messages that follow.
    line_ = key.line;
    RevScriptTable* parent = FindTable(key.parent, key.parentOwner);
    // A name is made from the two tables when the key has none: child ORDERS and parent CUSTOMER
    // give FK_ORDERS_CUSTOMER. For an unknown parent the code is worked out from its written name,
    // so the message can still name the reference.
    const std::string written = !key.name.empty() ? key.name
                                : parent          ? StrCat("FK_", key.child->table->Code(), "_", parent->table->Code())
                                                  : StrCat("FK_", key.child->table->Code(), "_", TableCode(key.parent));
    // A reference that cannot be tied to its parent or to each of its columns would join others; it is left out.
    const auto leaveOut = [&](std::string_view missing) {
        VarSet("REFERENCE", written);
        VarSet("TABLE", key.child->table->Name());
        VarSet("NAME", missing);
        LeaveOut(text::kRevReferenceLeftOut);
    };
    if (!parent) return leaveOut(key.parentOwner.empty() ? key.parent : StrCat(key.parentOwner, ".", key.parent));
    std::vector<PdmColumn*> parentColumns;
    const ObjList<PdmColumn> primaryKey = parent->table->PrimaryKey();
    // The parent's columns count as given only when there are as many as on the child's side. No
    // list, or one of another length, leads to the primary key.
    const bool listed = key.parentColumns.size() == key.columns.size();
    if (listed) {
        for (const std::string& name : key.parentColumns) {
            parentColumns.push_back(FindColumn(*parent, name));
            if (!parentColumns.back()) return leaveOut(StrCat(parent->table->Name(), ".", name));
        }
    } else {
        for (PdmColumn& column : primaryKey) parentColumns.push_back(&column);
        // The key must have at least as many columns as the reference. With three against two the
        // first two are joined; a parent without a key has none, so the reference is left out.
        if (parentColumns.size() < key.columns.size()) return leaveOut(StrCat(parent->table->Name(), " key"));
    }
    // All columns of the child are checked before the reference is made, so that one which fails
    // leaves nothing half joined in the model.
    for (const std::string& name : key.columns) {
        if (!FindColumn(*key.child, name)) return leaveOut(StrCat(key.child->table->Name(), ".", name));
    }
    PdmReference& reference = PdmCreateReference(*parent->table, *key.child->table);
    ObjSetName(reference, written);
    ObjSetCode(reference, FreeCode(referenceCodes_, written));
    reference.deleteRule = key.deleteRule;
    reference.updateRule = key.updateRule;
    // A parent that has a primary key keeps it; a reference to a unique key joins the columns that it names.
    const bool givesKey = primaryKey.empty();
    // givesKey was settled before this loop. Asking again for each column would mark only the
    // first of two, as the parent would then have a key.
    for (std::size_t at = 0; at < key.columns.size(); ++at) {
        PdmColumn* parentColumn = parentColumns[at];
        PdmColumn* childColumn = FindColumn(*key.child, key.columns[at]);
        if (!parentColumn || !childColumn) continue;
        if (givesKey) parentColumn->primary = true;
        childColumn->foreign = true;
        PdmJoinColumns(reference, *parentColumn, *childColumn);
    }
}

// The order matters: Join may mark columns of a parent as primary, and the last loop makes primary
// columns mandatory. Run the other way round, those columns would stay optional.
void RevScriptReader::Finish() {
    for (const RevForeignKey& key : foreignKeys_) Join(key);
    ReportPassedOver();
    for (const RevScriptTable& entry : entries_) {
        // A table that the script dropped keeps its entry without a table.
        if (!entry.table) continue;
        // A key column ends up mandatory even if the script wrote NULL for it; other columns keep
        // what was read.
        for (PdmColumn& column : entry.table->Columns()) column.mandatory = column.mandatory || column.primary;
    }
}

// ---- Statements

// The first row whose words begin the statement decides.
const RevScriptReader::Row* RevScriptReader::FindRow(std::string_view& text, bool sybase) {
    // The longer of two openings must stand first: after "create database", the row "create
    // database alias" would not be reached, and alias would be read as the name. The same holds
    // for "create storage area" and "create storage".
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

    // These are tried before the general rows, and only when the caller asks for them.
    static constexpr Row kSybaseRows[] = {
        {"sp_primarykey", &Reader::SpPrimaryKey},  {"sp_foreignkey", &Reader::SpForeignKey},
        {"sp_addtype", &Reader::SpAddType},        {"create rule", &Reader::CreateRule},
        {"sp_bindrule", &Reader::SpBindRule},      {"create default", &Reader::CreateDefault},
        {"sp_bindefault", &Reader::SpBindDefault},
    };

    // Between CREATE and VIEW, MariaDB may say how a view runs, and Oracle whether it is made before its tables and
    // for which editions.
    static constexpr Row kViewRow{"create view", &Reader::CreateView};
    // The words are taken off a copy. Where they do not lead to VIEW, text is unchanged and the
    // rows below see the whole statement.
    std::string_view view = text;
    if (DdlTakeKeyword(view, "create")) {
        (void)DdlTakeWords(view, "or replace");
        bool said = false;
        // The options may come in any order and number. said records that at least one was there;
        // a plain "create view" leaves it false and is matched by its row.
        for (bool more = true; more; said = said || more) {
            if (DdlTakeKeyword(view, "algorithm")) {
                more = DdlTakeSymbol(view, "=") && !DdlTakeToken(view).empty();
            } else if (DdlTakeKeyword(view, "definer")) {
                more = DdlTakeSymbol(view, "=") && !DdlTakeToken(view).empty();
                // The definer may be written as a user and a host, whose second part is a token of
                // its own, or as a function with parentheses.
                if (DdlPeekToken(view).starts_with('@')) (void)DdlTakeToken(view);
                if (DdlPeekToken(view) == "(") (void)DdlTakeGroup(view);
            } else if (DdlTakeKeyword(view, "force") || DdlTakeKeyword(view, "noforce") ||
                       DdlTakeKeyword(view, "editionable") || DdlTakeKeyword(view, "noneditionable") ||
                       DdlTakeKeyword(view, "editioning")) {
                more = true;
            } else {
                more = DdlTakeWords(view, "sql security") && !DdlTakeToken(view).empty();
            }
        }
        if (said && DdlTakeKeyword(view, "view")) {
            // text is moved to just after VIEW, the same place where a match of a row leaves it,
            // so CreateView begins at the name either way.
            text = view;
            return &kViewRow;
        }
    }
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

// Both sets of rows count here whatever the definition, and an optional EXEC is skipped as in
// Read. Nothing is read: FindRow moves only the local copy.
bool RevStartsStatement(std::string_view text, const DbmDefinition& definition) {
    std::string_view rest = text;
    if (definition.dbmsAlias == "PARADOX") return DdlTakeKeyword(rest, "create");
    if (!DdlTakeKeyword(rest, "exec")) (void)DdlTakeKeyword(rest, "execute");
    return RevScriptReader::FindRow(rest, true) != nullptr;
}

bool RevReadStatements(RevRun& run, std::span<const RevStatement> statements, int32_t lineCount) {
    RevScriptReader reader(run);
    for (const RevStatement& statement : statements) {
        // A cancelled run returns before Finish, so the tables read so far stay in the model
        // without their references, and the kinds passed over are not reported.
        if (run.prompter.IsCancelled()) return false;
        reader.Read(statement.text, statement.line);
        run.lineNumber = statement.line;
        run.prompter.SetLineNumber(statement.line);
        const int64_t percent = lineCount > 0 ? int64_t{statement.line} * 100 / lineCount : 100;
        run.prompter.SetProgress(static_cast<int32_t>(std::min<int64_t>(percent, 100)));
    }
    // Only now are all tables known, so the waiting keys can be tied to their parents.
    reader.Finish();
    run.lineNumber = lineCount;
    run.prompter.SetLineNumber(lineCount);
    run.prompter.SetProgress(100);
    return true;
}

// Gives a key to tables that have none, from their single unique index. A table with a primary key
// is left alone, and so is one with several unique indexes, where no one of them stands out.
void RevPromoteUniqueIndexes(PdmModel& model) {
    for (PdmTable& table : MdlListOfClass<PdmTable>(model)) {
        if (!table.PrimaryKey().empty()) continue;
        PdmIndex* index = OnlyUniqueIndex(table);
        if (!index) continue;
        index->primary = true;
        // Both marks are set together, since the pass in Finish that makes key columns mandatory
        // belongs to the reader and not to this function.
        for (PdmColumn& column : index->Columns()) column.primary = column.mandatory = true;
    }
}

}  // namespace qv
