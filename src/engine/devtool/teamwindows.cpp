/*
 * Exchanges column attributes with a TeamWindows repository over ODBC: generation writes the
 * model's values into it, and reverse reads properties, lists of values and values back. A run
 * starts in StartRun, which finds the working database's number and user; the steps after it need
 * both for their keys. Statements are prepared once and bound to cells in TwStatements, so a
 * caller fills the key cells, runs a statement by its kind and reads the row from the cells before
 * the next fetch overwrites them. Errors travel in two session flags: one stops the run, the other
 * lets it finish and then fail.
 */
#include "engine/devtool/teamwindows.h"

#include <array>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/core/messages.h"
#include "engine/core/refusal.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/devtool/attributes.h"
#include "engine/devtool/generation.h"
#include "engine/devtool/texts.h"
#include "engine/reverse/catalog/odbc_texts.h"

namespace qv {
namespace {

constexpr std::string_view kDatabases = "database_details";
constexpr std::string_view kValues = "column_x_property";
constexpr std::string_view kProperties = "sqlwin_properties";
constexpr std::string_view kValidValues = "tw_validate_list";
// Marks the column attributes that stand for repository properties: "SW_Color" is the property
// "Color".
constexpr std::string_view kPrefix = "SW_";
constexpr std::size_t kKeyLength = 32;
// Longer values are cut to this length when written, and ReverseColumn allows for the cut when it
// compares.
constexpr std::size_t kWrittenValueLength = 60;

struct DatabaseRow {
    OdbLong number;
    OdbText name{32};
    OdbText user{32};
};

struct ValidValueRow {
    OdbText property{32};
    OdbText value{80};
};

using Cell = std::variant<OdbText*, OdbLong*>;

// Cells are pointers, so that the driver reads parameters from and writes rows to the members of
// TwStatements directly.
enum class Verb { Select, Delete, Insert };

// A statement of the link: what it does to which table, with its parameters and, for a select, the cells that
// receive each row.
struct Spec {
    Verb verb;
    std::string_view table;
    std::string_view columns;
    // For an insert this holds the "values(...)" part instead, as SqlOf puts it in the same place
    // at the end.
    std::string_view where;
    std::vector<Cell> parameters;
    std::vector<Cell> results;
};

// Also the index into TwStatements::prepared. The count below is taken from InsertValue, so that
// one has to stay the last.
enum class Kind {
    Database,
    Databases,
    Property,
    UserProperties,
    ValidValue,
    ValidValues,
    Value,
    DeleteValue,
    InsertValue,
};
constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::InsertValue) + 1;

// One overload for each type of cell; std::visit in Prepare picks the one that fits.
bool BindParam(const OdbStatement& statement, int number, OdbText* text) {
    return OdbBindParamText(statement, number, *text);
}
bool BindParam(const OdbStatement& statement, int number, OdbLong* value) {
    return OdbBindParamLong(statement, number, *value);
}
bool BindColumn(const OdbStatement& statement, int number, OdbText* text) {
    return OdbBindColText(statement, number, *text);
}
bool BindColumn(const OdbStatement& statement, int number, OdbLong* value) {
    return OdbBindColLong(statement, number, *value);
}

// A driver may pad fixed-length texts with blanks, which would make comparisons with the model's
// names and values fail. A null text stays null.
void TrimRight(const Cell& cell) {
    if (OdbText* const* text = std::get_if<OdbText*>(&cell); text && !(*text)->IsNull()) {
        (*text)->Assign(StrTrimRight((*text)->View()));
    }
}

}  // namespace

// The statements of one run, each prepared when first used with its cells bound once; and what the run has
// learnt about the repository's properties.
class TwStatements {
public:
    struct Prepared {
        OdbStatement statement;
        std::string table;  // As the messages name it.
        std::vector<Cell> results;
    };

    // Keys.
    OdbText databaseName{32};
    // The four keys from here to the property name are shared by the statements that read, delete
    // and insert a value, so SetValueKeys fills them once for all three.
    OdbLong databaseNo;
    OdbText tableName{kKeyLength};
    OdbText columnName{kKeyLength};
    OdbText propertyName{kKeyLength};
    OdbText value{kWrittenValueLength};
    OdbText validValue{80};

    // Rows.
    DatabaseRow database;
    // Overwritten by each fetch of a property; FetchProperty keeps copies for that reason.
    TwPropertyRow property;
    ValidValueRow valid;
    TwPropertyValueRow found;

    // Declared after the cells, so it is destroyed before them: no statement outlives the memory
    // that it is bound to. For the same reason a TwStatements object must not be moved or copied
    // once a statement is prepared.
    std::array<Prepared, kKinds> prepared;
    // Null for a property that the repository does not have.
    std::unordered_map<std::string, std::unique_ptr<TwPropertyRow>> properties;
    std::unordered_map<std::string, bool> listed;  // Property and value, apart by a null character.
    std::unordered_set<std::string> refusedTables;

    // The order of the cells must follow the text: parameters as the question marks come, results
    // as the columns are named. The cells point into this object, and the texts are literals, so
    // the result stays usable after the return.
    Spec SpecOf(Kind kind) {
        constexpr std::string_view kDatabaseColumns = "database_no, database_name, db_username";
        constexpr std::string_view kPropertyColumns =
            "property_name, property_it_index, property_it_name, validation_type, default_allowed, description";
        constexpr std::string_view kValueColumns = "database_no, tbname, colname, property_name, attribute_value";
        constexpr std::string_view kValueKeys =
            "where database_no = ? and tbname = ? and colname = ? and property_name = ?";
        const std::vector<Cell> databaseCells{&database.number, &database.name, &database.user};
        const std::vector<Cell> propertyCells{&property.name,           &property.itemIndex,
                                              &property.itemName,       &property.validationType,
                                              &property.defaultAllowed, &property.description};
        const std::vector<Cell> validCells{&valid.property, &valid.value};
        // The insert lists the same four keys again and adds the value as its fifth parameter.
        const std::vector<Cell> valueKeys{&databaseNo, &tableName, &columnName, &propertyName};
        switch (kind) {
            case Kind::Database:
                return {Verb::Select,    kDatabases,   kDatabaseColumns, "where database_name = ?",
                        {&databaseName}, databaseCells};
            case Kind::Databases:
                // The row with number 0 is left out of the list that the user can choose from.
                return {Verb::Select, kDatabases, kDatabaseColumns, "where database_no != 0", {}, databaseCells};
            case Kind::Property:
                return {Verb::Select,    kProperties,  kPropertyColumns, "where property_name = ?",
                        {&propertyName}, propertyCells};
            case Kind::UserProperties:
                return {Verb::Select, kProperties, kPropertyColumns, "where property_it_index = 0", {}, propertyCells};
            case Kind::ValidValue:
                return {Verb::Select,
                        kValidValues,
                        "property_name, valid_value",
                        "where property_name = ? and valid_value = ?",
                        {&propertyName, &validValue},
                        validCells};
            case Kind::ValidValues:
                return {Verb::Select,    kValidValues, "property_name, valid_value", "where property_name = ?",
                        {&propertyName}, validCells};
            case Kind::Value:
                return {Verb::Select,
                        kValues,
                        kValueColumns,
                        kValueKeys,
                        valueKeys,
                        {&found.databaseNo, &found.tableName, &found.columnName, &found.propertyName, &found.value}};
            case Kind::DeleteValue: return {Verb::Delete, kValues, {}, kValueKeys, valueKeys, {}};
            case Kind::InsertValue:
                return {Verb::Insert,
                        kValues,
                        kValueColumns,
                        "values(?, ?, ?, ?, ?)",
                        {&databaseNo, &tableName, &columnName, &propertyName, &value},
                        {}};
        }
        return {};
    }
};

namespace {

// Bare where the data source has no owners; the owner quoted, with its own quotes doubled, where it quotes.
std::string QuotedOwner(const TwSession& session) {
    // A blank as the quote character is how ODBC says that identifiers cannot be quoted; the owner
    // then goes into the statement as it is, which is why TwIsOwnerAcceptable checks it
    // beforehand.
    return session.quote == ' ' || session.owner.empty() ? session.owner : StrQuote(session.owner, session.quote);
}

// With the owner OWN and a double quote as the quote character this gives "OWN".database_details,
// and without an owner just database_details.
std::string RepositoryTable(const TwSession& session, std::string_view table) {
    return session.owner.empty() ? std::string(table) : StrCat(QuotedOwner(session), ".", table);
}

const Text& FailureOf(Verb verb) {
    switch (verb) {
        case Verb::Select: return text::kCatSelectFailed;
        case Verb::Delete: return text::kCatDeleteFailed;
        case Verb::Insert: return text::kCatInsertFailed;
    }
    return text::kCatSelectFailed;
}

void Fail(TwSession& session, std::string_view table, Verb verb, OdbHandle statement = nullptr) {
    // The message text takes the table's name from this variable, so it is set before the report.
    VarSetWhole("TABLE", std::string(table));
    OdbReportStatementError(session.connection, statement, &FailureOf(verb));
    session.failed = true;
}

// A delete of a value, for example, becomes "delete from OWN.column_x_property where database_no =
// ? and ..." for an owner that is not quoted.
std::string SqlOf(const TwSession& session, const Spec& spec) {
    const std::string table = RepositoryTable(session, spec.table);
    switch (spec.verb) {
        case Verb::Select: return StrCat("select ", spec.columns, " from ", table, " ", spec.where);
        case Verb::Delete: return StrCat("delete from ", table, " ", spec.where);
        case Verb::Insert: return StrCat("insert into ", table, "(", spec.columns, ") ", spec.where);
    }
    return {};
}

// Null, reported, when it cannot be prepared.
TwStatements::Prepared* Prepare(TwSession& session, Kind kind) {
    TwStatements& statements = *session.statements;
    TwStatements::Prepared& prepared = statements.prepared[static_cast<std::size_t>(kind)];
    // A statement that could not be prepared is not stored, so a later call would try again from
    // the start.
    if (prepared.statement) return &prepared;
    const Spec spec = statements.SpecOf(kind);
    prepared.table = RepositoryTable(session, spec.table);
    OdbStatement statement = OdbPrepare(session.connection, SqlOf(session, spec));
    int number = 0;
    for (const Cell& cell : spec.parameters) {
        const int parameter = ++number;
        // After a binding has failed the statement is empty, and the remaining cells are passed
        // over without touching it.
        if (statement && !std::visit([&](auto* value) { return BindParam(statement, parameter, value); }, cell)) {
            statement = {};
        }
    }
    number = 0;
    for (const Cell& cell : spec.results) {
        const int column = ++number;
        if (statement && !std::visit([&](auto* value) { return BindColumn(statement, column, value); }, cell)) {
            statement = {};
        }
    }
    if (!statement) {
        // No statement handle is passed on, because the statement has already been given up at
        // this point.
        Fail(session, prepared.table, spec.verb);
        return nullptr;
    }
    // Stored only after all bindings have succeeded, since a filled statement is what marks this
    // entry as ready.
    prepared.statement = std::move(statement);
    prepared.results = spec.results;
    return &prepared;
}

// Null, reported, when it failed.
TwStatements::Prepared* Execute(TwSession& session, Kind kind) {
    TwStatements::Prepared* prepared = Prepare(session, kind);
    if (!prepared) return nullptr;
    // ODBC refuses to execute a statement whose cursor is still open from an earlier select, so it
    // is closed first.
    OdbCloseCursor(prepared->statement);
    if (!OdbExecute(session.connection, prepared->statement)) {
        Fail(session, prepared->table, session.statements->SpecOf(kind).verb, prepared->statement.Get());
        return nullptr;
    }
    return prepared;
}

bool Run(TwSession& session, Kind kind) {
    return Execute(session, kind) != nullptr;
}

// Sets neither flag: FetchFirst and ForEach differ in how a failed fetch affects the run, and each
// sets its own.
void ReportFetch(TwSession& session, const TwStatements::Prepared& prepared) {
    VarSetWhole("TABLE", prepared.table);
    OdbReportStatementError(session.connection, prepared.statement.Get(), &text::kCatSelectFailed);
}

OdbFetched Fetch(const TwStatements::Prepared& prepared) {
    const OdbFetched fetched = OdbFetch(prepared.statement);
    if (fetched == OdbFetched::Row) {
        // Trimmed in the cells themselves, so all readers of a row see the texts without trailing
        // blanks.
        for (const Cell& cell : prepared.results) TrimRight(cell);
    }
    return fetched;
}

// Whether the select finds a row. A failure, reported, sets the session's flag.
bool FetchFirst(TwSession& session, Kind kind) {
    TwStatements::Prepared* prepared = Execute(session, kind);
    if (!prepared) return false;
    // Reads one row at most; it stays in the cells after the cursor is closed. False can mean no
    // row or a failure, so callers that treat the two differently look at session.failed next.
    const OdbFetched fetched = Fetch(*prepared);
    if (fetched == OdbFetched::Failed) {
        ReportFetch(session, *prepared);
        session.failed = true;
    }
    OdbCloseCursor(prepared->statement);
    return fetched == OdbFetched::Row;
}

// Hands each row to the visitor. A fetch error is reported and ends the list; the run goes on, and fails at its end.
template <typename Visit>
void ForEach(TwSession& session, Kind kind, Visit&& visit) {
    TwStatements::Prepared* prepared = Execute(session, kind);
    // A select that cannot be executed sets session.failed, which stops the run, unlike a fetch
    // that fails part way.
    if (!prepared) return;
    for (OdbFetched fetched; (fetched = Fetch(*prepared)) != OdbFetched::End;) {
        if (fetched == OdbFetched::Failed) {
            ReportFetch(session, *prepared);
            session.listFailed = true;
            break;
        }
        // The visitor reads the row from the cells, and what it wants to keep it must copy, as the
        // next round overwrites them.
        visit();
    }
    OdbCloseCursor(prepared->statement);
}

// Null when the repository lacks it or the select failed (which sets the session's flag).
const TwPropertyRow* FetchProperty(TwSession& session, std::string_view name) {
    TwStatements& statements = *session.statements;
    // Adds an empty entry first, so a property that the repository lacks is remembered as null and
    // asked for once in a run.
    const auto [entry, added] = statements.properties.try_emplace(std::string(name));
    if (!added) return entry->second.get();
    statements.propertyName.Assign(name);
    if (FetchFirst(session, Kind::Property)) entry->second = std::make_unique<TwPropertyRow>(statements.property);
    // After a failure nothing is known about the property, so the entry goes again rather than
    // standing for a missing one. The flag must not be set already on entry, or a good row would
    // be dropped too.
    if (session.failed) statements.properties.erase(entry);
    return session.failed ? nullptr : statements.properties[std::string(name)].get();
}

bool IsListed(TwSession& session, std::string_view property, std::string_view value) {
    TwStatements& statements = *session.statements;
    // The null character keeps the pairs "AB", "C" and "A", "BC" apart. The length 1 is needed,
    // since a view made from the literal alone would be empty.
    const auto [entry, added] = statements.listed.try_emplace(StrCat(property, std::string_view("\0", 1), value));
    if (!added) return entry->second;
    statements.propertyName.Assign(property);
    statements.validValue.Assign(value);
    // A failed select leaves false here as well, so the caller checks session.failed before it
    // calls the value unlisted.
    entry->second = FetchFirst(session, Kind::ValidValue);
    return entry->second;
}

// Reports a value that the property's validation type refuses.
bool IsValidValue(TwSession& session, const TwPropertyRow& property, std::string_view value) {
    const std::string_view type = property.validationType.View();
    if (StrEqualNoCase(type, "Number")) {
        // Blanks are ignored for the check alone: "1 000" is tested as "1000", but the value is
        // later written with its blank.
        if (StrIsWholeNumber(StrReplaceAll(value, " ", ""))) return true;
        MsgError(text::kTwNotNumeric);
        return false;
    }
    if (StrEqualNoCase(type, "Boolean")) {
        if (StrEqualNoCase(value, "True") || StrEqualNoCase(value, "False")) return true;
        MsgError(text::kTwNotBoolean);
        return false;
    }
    if (StrEqualNoCase(type, "List")) {
        if (IsListed(session, property.name.View(), value)) return true;
        // When the select itself failed, that has been reported already, and nothing is known
        // about the value.
        if (!session.failed) MsgError(text::kTwNotListed);
        return false;
    }
    // A property of any other validation type, or of none, accepts all values.
    return true;
}

// The keys of a column's value row; false when the table's repository name does not fit its column, which is
// reported once for each table and run, since a cut name could be another table's.
bool SetValueKeys(TwSession& session, std::string_view tableCode, std::string_view columnCode,
                  std::string_view property) {
    TwStatements& statements = *session.statements;
    // The name is the database user, a dot and the table's code: a user of 8 characters leaves 32
    // - 9 = 23 for the code.
    const std::string table = TwRepositoryTableName(session, tableCode);
    if (table.size() > kKeyLength) {
        if (statements.refusedTables.insert(table).second) {
            VarSetWhole("TblName", table);
            MsgError(text::kTwTableNameTooLong);
        }
        // The session is not marked as failed, so the run goes on with the columns of other
        // tables.
        return false;
    }
    KfSetNumber(statements.databaseNo, session.databaseNo);
    statements.tableName.Assign(table);
    statements.columnName.Assign(columnCode);
    statements.propertyName.Assign(property);
    return true;
}

// The repository's names of the run, and the working database's number and user.
bool StartRun(TwSession& session) {
    // Clears what an earlier run left behind. The new TwStatements drops the old prepared
    // statements too, whose text contains the owner of that run.
    session.failed = false;
    session.listFailed = false;
    session.databaseNo = -1;
    session.databaseUser.clear();
    session.statements = std::make_unique<TwStatements>();
    // Has to come before the first statement is built, because the owner becomes part of its text.
    if (!TwIsOwnerAcceptable(session, session.owner)) {
        MsgError(text::kInvalidName);
        return false;
    }
    const std::string name = OdbApplyIdentifierCase(session.connection, kDatabases);
    if (!OdbTableExists(session.connection, {.owner = session.owner, .table = name})) {
        // The missing table is told by the message below, so an error that the lookup may have
        // left on the connection is dropped.
        session.connection.error = {};
        MsgError(text::kTwNoRepository);
        return false;
    }
    if (session.workingDatabase.empty()) return false;
    TwStatements& statements = *session.statements;
    VarSetWhole("DBName", session.workingDatabase);
    statements.databaseName.Assign(session.workingDatabase);
    // False without a message of its own when no database has that name; a failed select has been
    // reported by then.
    if (!FetchFirst(session, Kind::Database)) return false;
    session.databaseNo = statements.database.number.ValueOrZero();
    // TwRepositoryTableName puts this user in front of table codes, so no value key can be built
    // before this line.
    session.databaseUser = statements.database.user.View();
    VarSetWhole("RepOwner", QuotedOwner(session));
    VarSet("DBNo", session.databaseNo);
    VarSetWhole("DBUser", session.databaseUser);
    return true;
}

// The column attributes that stand for properties, as the run begins.
std::vector<const ExaAttribute*> PropertyAttributes(const ExaAttributeSet& set) {
    // The pointers lead into the attribute set, so the list is made anew after an import has
    // defined attributes.
    std::vector<const ExaAttribute*> attributes;
    for (const ExaAttribute& definition : ExaLive(set.definitions)) {
        if (definition.objectType == PdmColumn::kClass.id && StrStartsWithNoCase(definition.name.view(), kPrefix)) {
            attributes.push_back(&definition);
        }
    }
    return attributes;
}

// Cuts the prefix by its length alone; the attribute must come from PropertyAttributes, which has
// checked for it.
std::string_view PropertyOf(const ExaAttribute& attribute) {
    return attribute.name.view().substr(kPrefix.size());
}

// The variables that an attribute's value may use.
void SetColumnVariables(const PdmColumn& column) {
    KfSetColumnVariables(column);
    const std::string type = TwDataTypeOf(column.dataType.view());
    int32_t length = column.length;
    // A column without a length gets 6 for a number, 8 for a date or time and 10 for anything
    // else, including a data type that TwDataTypeOf does not know.
    if (length == 0) length = type == "Number" ? 6 : type == "Date/Time" ? 8 : 10;
    VarSetWhole("DataType", type);
    VarSetWhole("Length", StrFromLong(length));
}

// The value that the model gives the column, its variables expanded; empty when it has none.
std::string ModelValue(const ExaAttributeSet& set, const PdmColumn& column, const ExaAttribute& attribute) {
    const std::optional<std::string> raw = ExaGetValueText(set, column, attribute.name.view(), ExaExpand::Yes);
    // The value may contain variables such as those of SetColumnVariables, which must have been
    // called for this column before.
    return raw && !raw->empty() ? VarExpandText(*raw) : std::string();
}

std::string_view TableCodeOf(const PdmColumn& column) {
    const PdmTable* table = column.Table();
    return table ? table->Code().view() : std::string_view();
}

void GenerateColumn(TwSession& session, const ExaAttributeSet& set, const PdmColumn& column,
                    std::span<const ExaAttribute* const> attributes) {
    SetColumnVariables(column);
    for (const ExaAttribute* attribute : attributes) {
        const std::string value = ModelValue(set, column, *attribute);
        if (value.empty()) continue;
        // The result is ignored on purpose: a value that is refused has been reported and must not
        // keep the other attributes from being written. Only a failed statement ends the loop.
        std::ignore =
            TwSetColumnProperty(session, TableCodeOf(column), column.Code().view(), PropertyOf(*attribute), value);
        if (session.failed) return;
    }
}

void ImportUserAttributes(TwSession& session, ExaAttributeSet& set) {
    // A reference to the shared cells, so inside the visitor it shows the row just fetched.
    const TwPropertyRow& row = session.statements->property;
    ForEach(session, Kind::UserProperties, [&] {
        const std::string_view name = row.name.View();
        // A list property gets a type of its own, named after it: "Line Style" becomes
        // "Line_Style". ImportListsOfValues stores the allowed values as constants of that type.
        const std::string type = row.validationType.View() == "List" ? StrReplaceAll(name, " ", "_")
                                                                     : std::string(row.validationType.View());
        KfDefineAttribute(set, StrCat(kPrefix, name), PdmColumn::kClass.id, type, row.description.View());
    });
}

void ImportListsOfValues(TwSession& session, ExaAttributeSet& set) {
    TwStatements& statements = *session.statements;
    for (const ExaAttribute* attribute : PropertyAttributes(set)) {
        const TwPropertyRow* property = FetchProperty(session, PropertyOf(*attribute));
        if (session.failed) return;
        // Attributes without a counterpart in the repository, and those that are not lists, have
        // no values to fetch.
        if (!property || !StrEqualNoCase(property->validationType.View(), "List")) continue;
        VarSetWhole("AtrName", std::string(property->name.View()));
        // Set again here, because FetchProperty does not touch this cell when it answers from what
        // it remembers.
        statements.propertyName.Assign(property->name.View());
        const std::string type(attribute->type.view());
        ForEach(session, Kind::ValidValues,
                [&] { KfSetConstantValue(set, statements.valid.value.View(), statements.valid.value.View(), type); });
        if (session.failed) return;
    }
}

// A repository value that equals the model's as far as the repository holds values changes nothing.
void ReverseColumn(TwSession& session, ExaAttributeSet& set, PdmColumn& column,
                   std::span<const ExaAttribute* const> attributes) {
    SetColumnVariables(column);
    // Refers to the cell that the select of a value fills, so it has to be read after FetchFirst
    // and before the next one.
    const OdbText& stored = session.statements->found.value;
    for (const ExaAttribute* attribute : attributes) {
        if (!SetValueKeys(session, TableCodeOf(column), column.Code().view(), PropertyOf(*attribute))) continue;
        if (!FetchFirst(session, Kind::Value)) {
            if (session.failed) return;
            // Without a row in the repository the model keeps its value; nothing is cleared.
            continue;
        }
        const std::string value(stored.View());
        const std::string model = ModelValue(set, column, *attribute);
        // A model value of 75 characters whose first 60 are stored counts as unchanged. Storing it
        // would replace the full text by the cut one, or a text with variables by its expansion.
        if (value == model || value == StrTruncate(model, kWrittenValueLength)) continue;
        KfStoreValue(column, attribute->name.view(), value);
    }
}

// An entry hides all later ones that begin with it, so a longer name with a different type has to
// stand before the shorter one.
struct TypePrefix {
    std::string_view prefix;
    std::string_view type;
};

// Searched in this order: the first prefix of the data type gives its type.
constexpr TypePrefix kTypePrefixes[] = {
    {"BINARY", "String"},
    {"BIT", "String"},
    {"CHARACTER", "String"},
    {"CHAR", "String"},
    {"C", "String"},
    {"DATETIME", "Date/Time"},
    {"DATE", "Date/Time"},
    {"DECIMAL", "Number"},
    {"DEC", "Number"},
    {"DOUBLE PRECISION", "Number"},
    {"FLOAT8", "Number"},
    {"FLOAT4", "Number"},
    {"FLOAT", "Number"},
    {"IMAGE", "String"},
    {"INTEGER4", "Number"},
    {"INTEGER2", "Number"},
    {"INTEGER1", "Number"},
    {"INTEGER", "Number"},
    {"INT", "Number"},
    {"LOGICAL", "String"},
    {"LONG", "String"},
    {"MONEY", "Number"},
    {"NUMBER", "Number"},
    {"NUMERIC", "Number"},
    {"RAW", "String"},
    {"REAL", "Number"},
    {"SERIAL", "Number"},
    {"SMALLFLOAT", "Number"},
    {"SMALLINT", "Number"},
    {"TEXT", "String"},
    {"TIMESTAMP", "Date/Time"},
    {"TIME", "Date/Time"},
    {"TINYINT", "Number"},
    {"VARBINARY", "String"},
    {"VARCHAR2", "String"},
    {"VARCHAR", "String"},
};

}  // namespace

// An option that is missing from the settings counts as switched on. The three keys must match
// those in TwWriteImportOptions.
TwImportOptions TwReadImportOptions() {
    return {.values = XlkIniReadBool(kTwIniSection, "AtrImport", true),
            .userAttributes = XlkIniReadBool(kTwIniSection, "UsrImport", true),
            .listsOfValues = XlkIniReadBool(kTwIniSection, "LOVImport", true)};
}

void TwWriteImportOptions(const TwImportOptions& options) {
    XlkIniWriteBool(kTwIniSection, "AtrImport", options.values);
    XlkIniWriteBool(kTwIniSection, "UsrImport", options.userAttributes);
    XlkIniWriteBool(kTwIniSection, "LOVImport", options.listsOfValues);
}

// Starts with an empty TwStatements, so the pointer is not null even before a run.
TwSession::TwSession(PdmModel& model, OdbConnection& connection)
    : model(model), connection(connection), statements(std::make_unique<TwStatements>()) {}

// Defined here because the unique_ptr can delete a TwStatements only where that class is complete.
TwSession::~TwSession() = default;

void TwBeginSession(TwSession& session) {
    // Without a connection the quote character stays as it was.
    if (OdbIsConnected(session.connection)) session.quote = OdbIdentifierQuote(session.connection);
}

bool TwListOwners(TwSession& session, std::vector<std::string>& owners) {
    owners.clear();
    const std::string name = OdbApplyIdentifierCase(session.connection, kDatabases);
    // The owner "%" is the ODBC pattern for any owner, so the table is looked for under all of
    // them.
    const OdbStatement tables = OdbTables(session.connection, {.owner = "%", .table = name});
    OdbText owner(129);
    // The second column of the ODBC table list is the schema, here the owner of the table.
    if (!tables || !OdbBindColText(tables, 2, owner)) {
        OdbReportError(session.connection, &text::kRevSelectTables);
        return false;
    }
    bool found = false;
    for (OdbFetched fetched; (fetched = OdbFetch(tables)) != OdbFetched::End;) {
        if (fetched == OdbFetched::Failed) {
            OdbReportStatementError(session.connection, tables.Get(), &text::kRevSelectTables);
            // Owners read before the error stay in the list, and the result is still true if there
            // was a row.
            break;
        }
        // Set for a row without an owner as well, so the result can be true while the list is
        // empty.
        found = true;
        // A data source without owners names none.
        const std::string listed(owner.View());
        if (!listed.empty() && std::ranges::find(owners, listed) == owners.end()) owners.push_back(listed);
    }
    if (!found) MsgError(text::kTwNoRepository);
    return found;
}

bool TwListDatabases(TwSession& session, std::vector<std::string>& databases) {
    databases.clear();
    // The owner may have changed since the last call, and prepared statements carry it in their
    // text, so they are dropped.
    session.statements = std::make_unique<TwStatements>();
    session.failed = false;
    session.listFailed = false;
    // Taken after the new TwStatements is in place; a reference from before would point into the
    // deleted one.
    const OdbText& name = session.statements->database.name;
    ForEach(session, Kind::Databases, [&] {
        const std::string listed(name.View());
        if (std::ranges::find(databases, listed) == databases.end()) databases.push_back(listed);
    });
    // A fetch that fails part way has been reported but still gives true, with the names read so
    // far.
    return !session.failed;
}

bool TwIsOwnerAcceptable(const TwSession& session, std::string_view owner) {
    // An owner that will be quoted may contain any character. Where the data source cannot quote,
    // it must be a plain identifier, as it goes into the statement text unchanged.
    return owner.empty() || session.quote != ' ' || XlkIsPlainIdentifier(owner);
}

std::string TwDataTypeOf(std::string_view dataType) {
    // Compares the beginning, in upper case: "VARCHAR(20)" gives "String" and "DECIMAL(8,2)" gives
    // "Number", while a name in lower case matches nothing and gives an empty text.
    for (const auto& [prefix, type] : kTypePrefixes) {
        if (dataType.starts_with(prefix)) return std::string(type);
    }
    return {};
}

std::string TwRepositoryTableName(const TwSession& session, std::string_view tableCode) {
    return StrCat(session.databaseUser, ".", tableCode);
}

bool TwSetColumnProperty(TwSession& session, std::string_view tableCode, std::string_view columnCode,
                         std::string_view property, std::string_view value) {
    // Both variables are for the messages that follow, so they are set before the first check.
    VarSetWhole("AtrName", std::string(property));
    VarSetWhole("AtrVale", std::string(value));
    const TwPropertyRow* row = FetchProperty(session, property);
    if (session.failed) return false;
    if (!row) {
        MsgError(text::kTwNoProperty);
        return false;
    }
    // The value is checked at its full length, before it is cut. SetValueKeys comes after the
    // check, which may itself have filled the property's name cell.
    if (!IsValidValue(session, *row, value) || !SetValueKeys(session, tableCode, columnCode, property)) return false;
    TwStatements& statements = *session.statements;
    const std::string_view written = StrTruncate(value, kWrittenValueLength);
    if (FetchFirst(session, Kind::Value)) {
        // Compared with the cut text, since that is what an earlier run has written; otherwise a
        // long value would be deleted and inserted again in each run.
        if (statements.found.value.View() == written) return true;
        if (!Run(session, Kind::DeleteValue)) return false;
    }
    // FetchFirst also returns false on a failure, and inserting then could add a second row beside
    // one that was not seen.
    if (session.failed) return false;
    statements.value.Assign(written);
    return Run(session, Kind::InsertValue);
}

bool TwGenerate(TwSession& session) {
    ExaAttributeSet* set = session.model.attributes.get();
    // A model without attributes has nothing to write, and fails here before the repository is
    // asked.
    if (!set || !StartRun(session)) return false;
    const std::vector<const ExaAttribute*> attributes = PropertyAttributes(*set);
    for (const PdmColumn& column : MdlListObjectsOfClass<PdmColumn>(session.model)) {
        GenerateColumn(session, *set, column, attributes);
        if (session.failed) return false;
    }
    return !session.listFailed;
}

bool TwRunGeneration(TwSession& session) {
    // Deleting a value and inserting its successor are separate statements, so the whole run goes
    // into one transaction, which is told by the result whether it succeeded.
    if (!KfRunInTransaction(session.connection, [&] { return TwGenerate(session); })) {
        MsgError(text::kTwNotGenerated);
        return false;
    }
    MsgInfo(text::kTwGenerated);
    // Remembered only after a success, so a mistyped owner or database does not replace the last
    // one that worked.
    XlkIniWriteString(kTwIniSection, "RepositoryOwner", session.owner);
    XlkIniWriteString(kTwIniSection, "WorkingDatabase", session.workingDatabase);
    return true;
}

bool TwReverse(TwSession& session) {
    ExaAttributeSet* set = session.model.attributes.get();
    if (!set || !StartRun(session)) return false;
    // The order matters: this step defines the attributes that the next one looks up for their
    // lists, and the values come last so that they reach the new attributes too.
    if (session.imports.userAttributes) ImportUserAttributes(session, *set);
    if (!session.failed && session.imports.listsOfValues) ImportListsOfValues(session, *set);
    if (session.failed) return false;
    if (session.imports.values) {
        // Listed again at this point, to include the attributes that the import of user attributes
        // has just defined.
        const std::vector<const ExaAttribute*> attributes = PropertyAttributes(*set);
        for (PdmColumn& column : MdlListObjectsOfClass<PdmColumn>(session.model)) {
            ReverseColumn(session, *set, column, attributes);
            if (session.failed) return false;
        }
    }
    // A list that broke off does not keep the values from being imported, but the run as a whole
    // then counts as failed.
    return !session.listFailed;
}

bool TwRunReverse(TwSession& session) {
    if (!TwReverse(session)) {
        MsgError(text::kTwNotImported);
        return false;
    }
    MsgInfo(text::kTwImported);
    XlkIniWriteString(kTwIniSection, "RepositoryOwner", session.owner);
    XlkIniWriteString(kTwIniSection, "WorkingDatabase", session.workingDatabase);
    // The import options are saved along with the owner and the database, and like them only when
    // the run has succeeded.
    TwWriteImportOptions(session.imports);
    return true;
}

}  // namespace qv
