// The items of a table's list as a creation script writes them: its columns with their types, defaults, checks and
// the clauses that make their values, and its keys, references, indexes and checks; and the columns that a table takes
// from its parents.
#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/messages.h"
#include "engine/dbms/type_pattern.h"
#include "engine/pdm/sql_names.h"
#include "engine/reverse/script/reader.h"
#include "engine/reverse/sql/check_text.h"
#include "engine/reverse/sql/clauses.h"
#include "engine/reverse/sql/lexer.h"
#include "engine/reverse/texts.h"

namespace qv {

// Whether what follows the word that may begin an index names one, as a name and its columns, or its columns alone:
// in "key varchar(10)" a column of that type is meant.
bool RevScriptReader::NamesIndexColumns(DdlCursor rest) const {
    if (rest.PeekToken() == "(") return true;
    const std::string name = rest.TakeName();
    if (name.empty()) return false;
    if (rest.TakeKeyword("using")) return true;
    const std::optional<std::string_view> columns = rest.TakeGroup();
    if (!columns) return false;
    const std::string asType = StrCat(name, "(", StrSqueezeBlanks(*columns), ")");
    return !TypMapFindPattern(definition_.physicalToConceptual, asType);
}

// An item of a table's list that is a key, an index or a check; the words that begin one may also name a column.
bool RevScriptReader::BeginsConstraint(std::string_view item) const {
    DdlCursor rest = item;
    const std::string_view first = rest.TakeToken();
    const std::string_view next = rest.PeekToken();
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

// While a table's list is read, its constraints wait for all its columns.
void RevScriptReader::ConstraintItem(RevScriptTable& entry, DdlCursor rest, std::string name) {
    if (deferred_) {
        deferred_->emplace_back(rest, std::move(name));
    } else {
        Constraint(entry, rest, std::move(name));
    }
}

void RevScriptReader::TableItem(RevScriptTable& entry, std::string_view item) {
    DdlCursor rest = item;
    std::string name;
    if (rest.TakeKeyword("like")) {
        LikeTable(entry, rest, definition_.dbmsAlias == "MARIADB");
    } else if (rest.TakeKeyword("constraint")) {
        // Informix adds a list, each constraint named after it: add constraint (foreign key (a) references p
        // constraint fk_a, ...).
        if (rest.PeekToken() == "(") {
            for (const std::string_view added : DdlSplitList(rest.TakeGroup().value_or(""))) TableItem(entry, added);
            return;
        }
        // H2 and PostgreSQL's migrations add a constraint only where it is missing, which a new model always is.
        (void)rest.TakeWords("if not exists");
        const std::string_view next = rest.PeekToken();
        if (!DdlIsOneOf(next, std::array<std::string_view, 4>{"primary", "foreign", "unique", "check"})) {
            name = rest.TakeName();
        }
        ConstraintItem(entry, rest, std::move(name));
    } else if (BeginsConstraint(rest)) {
        ConstraintItem(entry, rest, std::move(name));
    } else {
        Column(entry, rest);
    }
}

// The parents come after the list, and their columns before its own.
void RevScriptReader::InheritParents(RevScriptTable& entry, DdlCursor& rest) {
    const std::optional<std::string_view> parents = rest.TakeGroup();
    for (const std::string_view parent : DdlSplitList(parents.value_or(""))) {
        DdlCursor text = parent;
        InheritColumns(entry, text);
    }
}

void RevScriptReader::InheritColumns(RevScriptTable& entry, DdlCursor& rest) {
    const auto [owner, name] = rest.TakeOwnedName();
    const RevScriptTable* parent = FindTable(name, owner);
    if (!parent || parent == &entry) return;
    for (const PdmColumn& column : parent->table->Columns()) {
        PdmColumn& copy = NewColumn(entry, column.Name(), column.dataType, SqlHasBothCases(column.Code()));
        copy.Values() = column.Values();
        copy.domain = column.domain;
        copy.mandatory = column.mandatory;
    }
}

// LIKE parent in a table's list, perhaps with INCLUDING or EXCLUDING what else it takes, or MySQL's CREATE TABLE t LIKE
// parent, which takes all but the references: the table begins with the parent's columns, their types and NOT NULL.
void RevScriptReader::LikeTable(RevScriptTable& entry, DdlCursor& rest, bool whole) {
    const auto [owner, name] = rest.TakeOwnedName();
    const RevScriptTable* parent = FindTable(name, owner);
    if (!parent || parent == &entry) {
        VarSet("TABLE", entry.table->Name());
        VarSet("NAME", owner.empty() ? name : StrCat(owner, ".", name));
        return LeaveOut(text::kRevLikeTableLeftOut);
    }
    LikeParts parts{whole, whole, whole, whole};
    for (bool including = true; (including = rest.TakeKeyword("including")) || rest.TakeKeyword("excluding");) {
        const std::string_view part = rest.TakeToken();
        const bool all = StrEqualNoCase(part, "all");
        if (all || StrEqualNoCase(part, "defaults")) parts.defaults = including;
        if (all || StrEqualNoCase(part, "constraints")) parts.checks = including;
        if (all || StrEqualNoCase(part, "indexes")) parts.indexes = including;
        if (all || StrEqualNoCase(part, "comments")) parts.comments = including;
    }
    for (const PdmColumn& column : parent->table->Columns()) LikeColumn(entry, column, parts);
    if (parts.indexes) LikeIndexes(entry, *parent);
}

namespace {

// PostgreSQL's serial types are an integer whose default draws from a sequence that the column owns.
struct SerialType {
    std::string_view serial;
    std::string_view integer;
};
constexpr SerialType kSerialTypes[] = {{"serial", "integer"}, {"serial4", "integer"},      {"bigserial", "bigint"},
                                       {"serial8", "bigint"}, {"smallserial", "smallint"}, {"serial2", "smallint"}};

const SerialType* FindSerialType(std::string_view type) {
    const auto found =
        std::ranges::find_if(kSerialTypes, [&](const SerialType& each) { return StrEqualNoCase(each.serial, type); });
    return found == std::end(kSerialTypes) ? nullptr : found;
}

}  // namespace

void RevScriptReader::LikeColumn(RevScriptTable& entry, const PdmColumn& column, const LikeParts& parts) {
    // LIKE copies the integer of a serial column, and its default, the next value of the parent's sequence, only
    // where it includes the defaults: the copy then shares that sequence, where a serial column has one of its own.
    const SerialType* serial = FindSerialType(column.dataType.view());
    PdmColumn& copy = NewColumn(entry, column.Name(), column.dataType, SqlHasBothCases(column.Code()));
    copy.Values() = column.Values();
    if (serial && !parts.defaults) copy.dataType = serial->integer;
    if (serial && parts.defaults) {
        VarSet("COLUMN", column.Name());
        VarSet("TABLE", entry.table->Name());
        VarSet("PARENT", column.Table()->Name());
        LeaveOut(text::kRevLikeSerialShared);
    }
    if (!parts.defaults || !parts.checks) {
        CheckParameters checks = column.Checks();
        if (!parts.defaults) checks.defaultValue = {};
        if (!parts.checks) {
            checks.minimum = {};
            checks.maximum = {};
            checks.listOfValues = {};
        }
        copy.SetChecks(checks);
    }
    copy.domain = column.domain;
    copy.mandatory = column.mandatory || column.primary;
    if (parts.comments) copy.label = column.label;
}

// The key and the indexes over the columns taken, each named as the server names it for the new table.
void RevScriptReader::LikeIndexes(RevScriptTable& entry, const RevScriptTable& parent) {
    const auto columnOf = [&](const PdmColumn& column) { return FindColumn(entry, column.Name()); };
    for (PdmColumn& column : parent.table->PrimaryKey()) {
        PdmColumn* copy = columnOf(column);
        if (!copy) continue;
        copy->primary = true;
        entry.keyOrder.Append(*copy);
    }
    for (const PdmIndex& index : parent.table->Indexes()) {
        if (index.primary) continue;
        std::vector<PdmColumn*> columns;
        std::string name(entry.table->Name());
        const ObjList<PdmIndexColumn> members = index.IndexColumns();
        for (const PdmIndexColumn& member : members) {
            PdmColumn* copy = member.Column() ? columnOf(*member.Column()) : nullptr;
            if (!copy) break;
            columns.push_back(copy);
            name.append("_").append(copy->Name());
        }
        if (columns.size() != members.Count() || columns.empty()) continue;
        PdmIndex& copy = NewIndex(entry, StrCat(name, index.unique ? "_key" : "_idx"), index.unique, index.cluster);
        std::size_t at = 0;
        for (const PdmIndexColumn& member : members) {
            PdmCreateIndexColumn(copy, *columns[at++]).ascending = member.ascending;
        }
    }
}

bool RevScriptReader::KeyColumns(RevScriptTable& entry, DdlCursor& rest, std::vector<PdmColumn*>& columns,
                                 std::string& missing) {
    const std::optional<std::string_view> list = rest.TakeGroup();
    if (!list) return false;
    for (const std::string_view item : DdlSplitList(*list)) {
        DdlCursor text = item;
        const std::string name = text.TakeName();
        PdmColumn* column = FindColumn(entry, name);
        if (!column || text.PeekToken() == "(") {
            missing = StrSqueezeBlanks(item);
            return false;
        }
        columns.push_back(column);
    }
    return !columns.empty();
}

namespace {

// CHARACTER SET name or CHARSET name among a column's words, which are taken out of them; empty where there is none.
std::string TakeCharacterSet(std::vector<std::string>& words) {
    for (std::size_t at = 0; at < words.size(); ++at) {
        const bool spelled =
            at + 2 < words.size() && StrEqualNoCase(words[at], "character") && StrEqualNoCase(words[at + 1], "set");
        const bool abbreviated = at + 1 < words.size() && StrEqualNoCase(words[at], "charset");
        if (!spelled && !abbreviated) continue;
        const std::size_t count = spelled ? 3 : 2;
        std::string clause = StrCat("CHARACTER SET ", words[at + count - 1]);
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(at),
                    words.begin() + static_cast<std::ptrdiff_t>(at + count));
        return clause;
    }
    return {};
}

// How a key's index is stored, which SQL Server says before its columns (CLUSTERED, NONCLUSTERED) and MySQL as USING
// BTREE or HASH: no name of the key's.
void TakeIndexKind(DdlCursor& rest) {
    if (rest.TakeKeyword("clustered") || rest.TakeKeyword("nonclustered")) return;
    if (DdlCursor method = rest; method.TakeKeyword("using") && !method.TakeName().empty()) rest = method;
}

// Oracle's state of a constraint where it is not enforced, or does not check the rows that the table has: a script
// made from the model enforces and checks every constraint. Empty where the rest says neither.
std::string UncheckedState(DdlCursor rest) {
    for (DdlCursor at = rest; !at.empty(); at = rest) {
        std::string state = DdlTakeConstraintState(at);
        if (!state.empty()) return DdlStateIsChecked(state) ? std::string() : state;
        if (rest.TakeToken().empty()) break;
    }
    return {};
}

}  // namespace

void RevScriptReader::Constraint(RevScriptTable& entry, DdlCursor& rest, std::string name) {
    // A reference says its state with its rules.
    DdlCursor kind = rest;
    if (const std::string state = UncheckedState(rest); !state.empty() && !kind.TakeWords("foreign key")) {
        VarSet("CLAUSE", name.empty() ? state : StrCat(state, " of constraint ", name));
        VarSet("TABLE", entry.table->Name());
        LeaveOut(text::kRevTableClauseLeftOut);
    }
    std::vector<PdmColumn*> columns;
    std::string missing;
    // A key or index that names what the table does not have would mean another; it is left out.
    const auto tied = [&](const Text& leftOut) {
        if (KeyColumns(entry, rest, columns, missing)) return true;
        VarSet("TABLE", entry.table->Name());
        VarSet("NAME", name.empty() ? std::string_view(entry.table->Name()) : std::string_view(name));
        VarSet("INDEX", name);
        VarSet("COLUMN", missing);
        LeaveOut(leftOut);
        return false;
    };
    if (rest.TakeWords("primary key")) {
        TakeIndexKind(rest);
        // MySQL takes a name of the key's index there, and ignores it: the index of a key is PRIMARY.
        if (rest.PeekToken() != "(" && !StrEqualNoCase(rest.PeekToken(), "using")) (void)rest.TakeName();
        TakeIndexKind(rest);
        if (!tied(text::kRevKeyLeftOut)) return;
        entry.keyOrder.Clear();
        for (PdmColumn* column : columns) {
            column->primary = true;
            entry.keyOrder.Append(*column);
        }
        entry.keyName = std::move(name);
        entry.keyLine = line_;
    } else if (rest.TakeWords("foreign key")) {
        if (!rest.PeekToken().starts_with('(')) (void)rest.TakeName();
        RevForeignKey key{.child = &entry, .name = std::move(name), .line = line_};
        const std::optional<std::string_view> list = rest.TakeGroup();
        if (!list) return;
        for (const std::string_view item : DdlSplitList(*list)) key.columns.push_back(DdlLastPart(StrTrim(item)));
        if (rest.TakeKeyword("references")) ForeignKeyTail(std::move(key), rest);
    } else if (rest.TakeKeyword("unique")) {
        // "unique (a)" is an alternate key; MariaDB's "unique key u (a)" is an index. So is its "unique u (a)" and
        // any unique constraint that it names: a script made from the model writes an alternate key without a name,
        // which MariaDB then gives the name of its first column, and an index of that name no longer can be made.
        bool index = rest.TakeKeyword("key") || rest.TakeKeyword("index");
        TakeIndexKind(rest);
        if (rest.PeekToken() != "(" && !StrEqualNoCase(rest.PeekToken(), "using")) name = rest.TakeName();
        TakeIndexKind(rest);
        index = index || (definition_.dbmsAlias == "MARIADB" && !name.empty());
        if (!tied(index ? text::kRevIndexLeftOut : text::kRevKeyLeftOut)) return;
        if (index) {
            IndexOn(entry, NewIndex(entry, name, true, false), columns);
        } else {
            AltKeyOn(entry, name, columns);
        }
    } else if (rest.TakeKeyword("key") || rest.TakeKeyword("index")) {
        if (rest.PeekToken() != "(" && !StrEqualNoCase(rest.PeekToken(), "using")) name = rest.TakeName();
        TakeIndexKind(rest);
        if (!tied(text::kRevIndexLeftOut)) return;
        IndexOn(entry, NewIndex(entry, name, false, false), columns);
    } else if (const std::string_view kind = rest.PeekToken();
               StrEqualNoCase(kind, "fulltext") || StrEqualNoCase(kind, "spatial")) {
        // An index of words or of shapes: the model's indexes are of values, and a plain one is what a server refuses
        // on a text column.
        VarSet("KIND", StrToUpper(kind));
        VarSet("TABLE", entry.table->Name());
        LeaveOut(text::kRevIndexKindLeftOut);
    } else if (rest.TakeKeyword("check")) {
        if (const std::optional<std::string_view> condition = rest.TakeGroup()) {
            for (auto& [columnName, column] : entry.columns) {
                RevCheckValues values;
                RevParseCheckText(*condition, values, columnName);
                RevApplyCheckValues(values, column->EditChecks());
            }
            CheckKept(entry, *condition);
        }
    } else if (PdmColumn* column = definition_.enableDefault ? DefaultedColumn(entry, rest) : nullptr) {
        TakeDefault(entry, *column, rest, "for");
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
PdmColumn* RevScriptReader::DefaultedColumn(RevScriptTable& entry, DdlCursor& rest) {
    DdlCursor after = rest;
    if (!after.TakeKeyword("default")) return nullptr;
    DdlCursor value = after;
    (void)DdlTakeDefaultText(value, "for");
    if (!value.TakeKeyword("for")) return nullptr;
    PdmColumn* column = FindColumn(entry, value.TakeName());
    if (column) rest = after;
    return column;
}

void RevScriptReader::Column(RevScriptTable& entry, std::string_view item) {
    DdlCursor rest = item;
    const std::string_view before = rest;
    const std::string name = rest.TakeName();
    const bool quoted = RevNameIsQuoted(before, rest);
    if (name.empty()) return;
    if (paradox_) (void)rest.TakeSymbol(":");
    std::vector<std::string> words;
    while (!StrTrim(rest).empty() && !DdlIsOneOf(rest.PeekToken(), kDdlColumnWords)) {
        std::string word = DdlTakeTypeWord(rest);
        if (word.empty()) break;
        words.push_back(std::move(word));
    }
    RevUserType* userType = FindUserType(words);
    const std::string written = userType ? words.front() : std::string();
    if (userType) words = userType->words;
    if (DdlCursor computed = rest; words.empty() && computed.TakeKeyword("as")) {
        // SQL Server's column computed from others has no type of its own, and a model no place for its expression.
        VarSet("COLUMN", name);
        VarSet("TABLE", entry.table->Name());
        LeaveOut(text::kRevComputedColumnLeftOut);
        return;
    }
    TakeZone(words, rest);
    const std::string characterSet = TakeCharacterSet(words);
    std::string type = DdlFitType(definition_, words);
    const bool starred = type.ends_with('*');
    if (starred) type.pop_back();
    if (type.size() > kMaxNameLength) type = ShortType(entry, name, type);
    PdmColumn& column = NewColumn(entry, name, type, quoted);
    column.primary = starred;
    if (PdmDomain* domain = FindDomain(type)) {
        column.domain = domain;
        column.dataType = domain->dataType;
        column.length = domain->length;
        column.precision = domain->precision;
    }
    if (userType) TakeUserType(entry, column, *userType, written);
    SayExtensionType(entry, name, type);
    // A column's own character set or collation: a model holds those of its table and database alone, which the
    // column made again then takes.
    const auto sayClause = [&](std::string_view clause) {
        VarSet("CLAUSE", clause);
        VarSet("COLUMN", name);
        VarSet("TABLE", entry.table->Name());
        LeaveOut(text::kRevClauseLeftOut);
    };
    if (!characterSet.empty()) sayClause(characterSet);
    // What is said about the column, in any order.
    while (!StrTrim(rest).empty()) {
        if (rest.TakeWords("not null")) {
            column.mandatory = true;
        } else if (rest.TakeKeyword("null")) {
            column.mandatory = false;
        } else if (rest.TakeWords("primary key")) {
            column.primary = true;
        } else if (rest.TakeKeyword("references")) {
            ForeignKeyTail({.child = &entry, .columns = {name}, .line = line_}, rest);
        } else if (rest.TakeKeyword("check")) {
            if (const std::optional<std::string_view> condition = rest.TakeGroup()) {
                RevCheckValues values;
                RevParseCheckText(*condition, values, name);
                RevApplyCheckValues(values, column.EditChecks());
                CheckKept(entry, *condition);
            }
        } else if (rest.TakeKeyword("default")) {
            TakeDefault(entry, column, rest);
        } else if (rest.TakeKeyword("unique")) {
            (void)rest.TakeKeyword("key");
            AltKeyOn(entry, {}, {&column});
        } else if (rest.TakeKeyword("comment")) {
            column.label = CheckedLabel(entry, column.Name(), DdlUnquote(rest.TakeToken()));
        } else if (rest.TakeKeyword("constraint")) {
            (void)rest.TakeName();
        } else if (rest.TakeKeyword("collate")) {
            sayClause(StrCat("COLLATE ", rest.TakeToken()));
        } else if (std::string state = DdlTakeConstraintState(rest); !state.empty() && !DdlStateIsChecked(state)) {
            VarSet("CLAUSE", state);
            VarSet("COLUMN", name);
            VarSet("TABLE", entry.table->Name());
            LeaveOut(text::kRevClauseLeftOut);
        } else if (const std::string clause = DdlTakeValueClause(rest); !clause.empty()) {
            VarSet("CLAUSE", clause);
            VarSet("COLUMN", name);
            VarSet("TABLE", entry.table->Name());
            LeaveOut(text::kRevClauseLeftOut);
        } else if (rest.TakeWordWithGroup().empty()) {
            break;
        }
    }
}

// ADD [COLUMN] [IF NOT EXISTS] name type ..., which MariaDB may end with FIRST or AFTER another column.
bool RevScriptReader::AddColumn(RevScriptTable& entry, std::string_view item) {
    // Keys and indexes are told from columns before.
    static constexpr std::string_view kNoColumn[] = {"partition", "period", "system", "fulltext", "spatial"};
    DdlCursor rest = StrTrim(item);
    const bool said = rest.TakeKeyword("column");
    const bool ifMissing = rest.TakeWords("if not exists");
    if (!said && !ifMissing && DdlIsOneOf(rest.PeekToken(), kNoColumn)) return false;
    DdlCursor named = rest;
    const std::string name = named.TakeName();
    if (name.empty()) return false;
    // The server refuses a second column of a name, and IF NOT EXISTS leaves the first.
    if (FindColumn(entry, name)) return ifMissing;
    // Where it goes is said last. Each token is kept as the text from it to the end.
    std::vector<std::string_view> tokens;
    for (DdlCursor scan = StrTrimLeft(rest); !scan.empty(); scan = StrTrimLeft(scan)) {
        const std::string_view from = scan;
        if (scan.TakeToken().empty()) break;
        tokens.push_back(from);
    }
    const auto isWord = [&](std::size_t fromEnd, std::string_view word) {
        return tokens.size() > fromEnd + 2 &&
               StrEqualNoCase(DdlCursor(tokens[tokens.size() - 1 - fromEnd]).PeekToken(), word);
    };
    std::optional<std::size_t> position;
    std::string_view definition = rest;
    if (isWord(0, "first")) {
        position = 0;
        definition.remove_suffix(tokens.back().size());
    } else if (isWord(1, "after")) {
        DdlCursor afterName = tokens.back();
        if (const PdmColumn* after = FindColumn(entry, afterName.TakeName())) {
            const std::vector<PdmColumn*> columns = entry.table->Columns().Pointers();
            position = static_cast<std::size_t>(std::ranges::find(columns, after) - columns.begin()) + 1;
            definition.remove_suffix(tokens[tokens.size() - 2].size());
        }
    }
    Column(entry, definition);
    PdmColumn* column = FindColumn(entry, name);
    if (column && position) PdmMoveColumn(*column, *position);
    return true;
}

// A time with its zone is a type of its own. Where the definition knows PostgreSQL's short name, timestamp(3) with
// time zone is timestamptz(3); elsewhere, as in Oracle's TIMESTAMP(6) WITH TIME ZONE, the words stay.
void RevScriptReader::TakeZone(std::vector<std::string>& words, DdlCursor& rest) const {
    DdlCursor zoned = rest;
    if (words.empty() || !zoned.TakeKeyword("with")) return;
    std::string& last = words.back();
    const std::size_t open = last.find('(');
    const std::string_view base = std::string_view(last).substr(0, open);
    if (!StrEqualNoCase(base, "timestamp") && !StrEqualNoCase(base, "time")) return;
    zoned = rest;
    if (TypMapFindPattern(definition_.physicalToConceptual, "timestamptz")) {
        if (!zoned.TakeWords("with time zone")) return;
        last = StrCat(base, "tz", open == std::string::npos ? std::string_view() : std::string_view(last).substr(open));
    } else {
        if (!zoned.TakeWords("with time zone") && !zoned.TakeWords("with local time zone")) return;
        last.append(" ").append(StrSqueezeBlanks(rest.substr(0, static_cast<std::size_t>(zoned.data() - rest.data()))));
    }
    rest = zoned;
}

// A type that a model cannot hold whole: an enumeration or a set as a text type that takes its values, any other cut.
std::string RevScriptReader::ShortType(const RevScriptTable& entry, std::string_view column, std::string_view type) {
    const std::string asText = DdlValueListAsText(type);
    const std::string kept = asText.empty() ? std::string(StrTruncate(type, kMaxNameLength)) : asText;
    VarSet("COLUMN", column);
    VarSet("TABLE", entry.table->Name());
    VarSet("TYPE", type);
    VarSet("KEPT", kept);
    LeaveOut(text::kRevTypeTooLong);
    return kept;
}

void RevScriptReader::TakeDefault(RevScriptTable& entry, PdmColumn& column, DdlCursor& rest,
                                  std::string_view endingWord) {
    const std::string value = DdlDefaultForModel(definition_, DdlTakeDefaultText(rest, endingWord));
    if (const std::string sequence = DdlSequenceOfDefault(value); !sequence.empty()) {
        VarSet("COLUMN", column.Name());
        VarSet("TABLE", entry.table->Name());
        VarSet("SEQUENCE", sequence);
        LeaveOut(text::kRevSequenceDefaultLeftOut);
        return;
    }
    constexpr std::size_t kLongest = decltype(CheckParameters::defaultValue)::kCapacity;
    if (value.size() > kLongest) {
        VarSet("COLUMN", column.Name());
        VarSet("TABLE", entry.table->Name());
        VarSet("LENGTH", static_cast<int32_t>(kLongest));
        LeaveOut(text::kRevDefaultLeftOut);
        return;
    }
    column.EditChecks().defaultValue = value;
}

void RevScriptReader::ForeignKeyTail(RevForeignKey key, DdlCursor& rest) {
    std::tie(key.parentOwner, key.parent) = rest.TakeOwnedName();
    if (const std::optional<std::string_view> list = rest.TakeGroup()) {
        for (const std::string_view item : DdlSplitList(*list)) key.parentColumns.push_back(DdlLastPart(StrTrim(item)));
    }
    // The rules come in either order, also after "match" or "deferrable".
    for (bool more = true; more;) {
        if (rest.TakeWords("on delete")) {
            key.deleteRule = TakeRule(key, rest, true);
        } else if (rest.TakeWords("on update")) {
            key.updateRule = TakeRule(key, rest, false);
        } else if (rest.TakeKeyword("constraint")) {
            // Informix names a constraint after it.
            std::string name = rest.TakeName();
            if (key.name.empty()) key.name = std::move(name);
        } else if (rest.TakeWords("not deferrable")) {
            key.deferral = PdmDeferral::Immediate;
        } else if (rest.TakeKeyword("deferrable")) {
            if (key.deferral == PdmDeferral::Immediate) key.deferral = PdmDeferral::Deferrable;
        } else if (rest.TakeWords("initially deferred")) {
            key.deferral = PdmDeferral::InitiallyDeferred;
        } else if (rest.TakeWords("initially immediate")) {
            if (key.deferral == PdmDeferral::InitiallyDeferred) key.deferral = PdmDeferral::Deferrable;
        } else if (rest.TakeWords("not valid")) {
            // The rows that the table holds are not checked; a key made again checks them.
            key.clausesLeftOut.emplace_back("NOT VALID");
        } else if (std::string state = DdlTakeConstraintState(rest); !state.empty()) {
            // Oracle's state of a constraint: one that is not enforced, or does not check the rows it has, is made
            // again enforced and checked.
            if (!DdlStateIsChecked(state)) key.clausesLeftOut.push_back(std::move(state));
        } else {
            more = rest.TakeWords("match full") || rest.TakeWords("match simple") || rest.TakeWords("match partial");
        }
    }
    if (!key.parent.empty() && !key.columns.empty()) foreignKeys_.push_back(std::move(key));
}

// A model's reference restricts, cascades or, on delete, sets null. What it does not keep is said when the reference
// is made.
PdmIntegrityRule RevScriptReader::TakeRule(RevForeignKey& key, DdlCursor& rest, bool deleting) const {
    const std::string_view event = deleting ? "ON DELETE" : "ON UPDATE";
    DdlCursor words = rest;
    if (words.TakeKeyword("restrict")) {
        if (DdlTellsRestrictFromNoAction(definition_)) key.restricts.push_back(StrCat(event, " RESTRICT"));
    } else if (words.TakeWords("set default")) {
        key.clausesLeftOut.push_back(StrCat(event, " SET DEFAULT"));
    } else if (!deleting && words.TakeWords("set null")) {
        key.clausesLeftOut.push_back(StrCat(event, " SET NULL"));
    }
    const PdmIntegrityRule rule = DdlTakeRule(rest, deleting);
    return deleting || rule == PdmIntegrityRule::Cascade ? rule : PdmIntegrityRule::Restrict;
}

PdmIndex& RevScriptReader::NewIndex(RevScriptTable& entry, std::string_view name, bool unique, bool cluster) {
    const std::string written = name.empty() ? StrCat(entry.table->Code(), "_AK") : std::string(name);
    PdmIndex& index = PdmCreateIndex(*entry.table);
    const std::string code = FreeCode(definition_.nonUniqueIndexName ? entry.indexCodes : indexCodes_, written);
    ObjSetName(index, written);
    ObjSetCode(index, code);
    index.unique = unique;
    index.cluster = cluster;
    VarSet("TABLE", entry.table->Name());
    VarSet("INDEX", code);
    Report(text::kRevScriptIndex);
    // A name longer than a code is cut, as a table's or a column's is.
    if (written.size() > kMaxNameLength && !name.empty()) {
        VarSet("INDEX", written);
        VarSet("CODE", code);
        LeaveOut(text::kRevIndexNameNotKept);
    }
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

}  // namespace qv
