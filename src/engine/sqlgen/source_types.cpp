/*
 * Finds, for a column type of a model, the text of a type that the connected ODBC data source
 * offers. The source's list is read once through a catalog statement into entries, and the
 * searches then work on that list alone. A model type is looked up by its name, then as a standard
 * whole number, then by its conceptual code, which becomes a wish with sizes and a special kind.
 * That wish is loosened and replaced by related types until an entry fits. When nothing fits, or
 * the list is empty, the model's own type text comes back.
 */
#include "engine/sqlgen/source_types.h"

#include "engine/core/strings.h"
#include "engine/dbaccess/statement.h"
#include "engine/pdm/type_mapping.h"

namespace qv {
namespace {

// The type numbers of ODBC 2. They are compared as integers with the numbers a driver reports, so
// none may be renumbered, and Date, Time and Timestamp must stay consecutive for AsOdbc2Type.
enum class SqlType : int32_t {
    Bit = -7,
    TinyInt = -6,
    BigInt = -5,
    LongVarBinary = -4,
    VarBinary = -3,
    Binary = -2,
    LongVarChar = -1,
    Char = 1,
    Numeric = 2,
    Decimal = 3,
    Integer = 4,
    SmallInt = 5,
    Float = 6,
    Real = 7,
    Double = 8,
    Date = 9,
    Time = 10,
    Timestamp = 11,
    VarChar = 12,
};
using enum SqlType;

// Which of a model type's two numbers go along into a wish; the others become 0.
enum class Sizes { None, Length, Both };
enum class Special { None, Money, AutoIncrement };

// What is looked for in the data source's list. A length or precision of 0 means that none is
// asked for, which lets more entries fit.
struct Wish {
    SqlType type;
    int32_t length = 0;
    int32_t precision = 0;
    Special special = Special::None;

    Wish As(SqlType other, Sizes sizes) const {
        return {other, sizes == Sizes::None ? 0 : length, sizes == Sizes::Both ? precision : 0, special};
    }
};

struct ConceptualType {
    std::string_view code;
    SqlType type;
    Sizes sizes = Sizes::None;
    Special special = Special::None;
};

constexpr ConceptualType kConceptualTypes[] = {
    {"A", Char, Sizes::Length},
    {"VA", VarChar, Sizes::Length},
    {"LA", LongVarChar, Sizes::Length},
    {"LVA", LongVarChar, Sizes::Length},
    {"TXT", LongVarChar, Sizes::Length},
    {"BT", TinyInt, Sizes::Length},
    {"SI", SmallInt},
    {"I", Integer},
    {"N", Numeric, Sizes::Both},
    {"DC", Decimal, Sizes::Both},
    {"SF", Real},
    {"F", Float, Sizes::Length},
    {"LF", Double},
    {"MN", Numeric, Sizes::Both, Special::Money},
    {"D", Date},
    {"T", Time},
    {"DT", Timestamp},
    {"TS", Timestamp},
    {"BL", Bit},
    {"NO", Integer, Sizes::None, Special::AutoIncrement},
    {"BIN", Binary, Sizes::Length},
    {"LBIN", LongVarBinary, Sizes::Length},
    {"PIC", LongVarBinary, Sizes::Length},
    {"BMP", LongVarBinary, Sizes::Length},
    {"OLE", LongVarBinary, Sizes::Length},
};

// A type of the model that has the standard name of a whole number becomes the data source's own type of that kind,
// whatever the data source calls it. The conceptual types know no BIGINT, and would make it a numeric(19).
struct StandardType {
    std::string_view name;
    SqlType type;
};

constexpr StandardType kWholeNumbers[] = {
    {"bigint", BigInt}, {"integer", Integer}, {"int", Integer}, {"smallint", SmallInt}, {"tinyint", TinyInt},
};

// Drivers of ODBC 3 may number the types of dates and times from 91.
int32_t AsOdbc2Type(int32_t type) {
    constexpr int32_t kDate = 91;
    constexpr int32_t kTimestamp = 93;
    // 91, 92 and 93 become 9, 10 and 11; other numbers pass unchanged.
    return type >= kDate && type <= kTimestamp ? type - kDate + static_cast<int32_t>(Date) : type;
}

// Numbers the entry does not take are left out: 10 and 2 give numeric(10,2) where both are taken,
// numeric(10) where only a length is, and numeric where neither is.
std::string TypeText(const TypTypeInfo& entry, int32_t length, int32_t precision) {
    if (!entry.takesLength || length == 0) return entry.name;
    const bool withPrecision = entry.takesPrecision && precision != 0;
    return StrCat(entry.name, "(", StrFromLong(length), withPrecision ? "," + StrFromLong(precision) : "", ")");
}

bool Fits(const TypTypeInfo& entry, const Wish& wish) {
    if (entry.sqlType != static_cast<int32_t>(wish.type)) return false;
    // For a special kind the flag alone decides, whatever sizes are wished for, since TypeText
    // later drops those the entry cannot take.
    if (wish.special == Special::Money) return entry.money;
    if (wish.special == Special::AutoIncrement) return entry.autoIncrement;
    // A plain wish must not land on a money or counter entry that shares its type number.
    if (entry.money || entry.autoIncrement) return false;
    return wish.length == 0 || (entry.takesLength && (wish.precision == 0 || entry.takesPrecision));
}

// The first entry that fits wins, so the result depends on the order in which the driver listed
// its types.
std::optional<std::string> TypFindEntry(const TypTypeList& types, const Wish& wish) {
    const auto found = std::ranges::find_if(types, [&](const TypTypeInfo& entry) { return Fits(entry, wish); });
    if (found == types.end()) return std::nullopt;
    return TypeText(*found, wish.length, found->autoIncrement ? 0 : wish.precision);
}

// The precision is given up after the special kind, so that an amount keeps its cents where there is no money type.
std::optional<std::string> TypFindWithFallbacks(const TypTypeList& types, const Wish& wish) {
    // For varchar(50) and an entry that takes no length, the first three wishes fail and the last
    // finds the bare name. Without a special kind the first two are the same, which costs only a
    // second search.
    for (const Wish& lesser :
         {wish, Wish{wish.type, wish.length, wish.precision}, Wish{wish.type, wish.length}, Wish{wish.type}}) {
        if (auto text = TypFindEntry(types, lesser)) return text;
    }
    return std::nullopt;
}

// The wish itself, then what may stand in for it, best first.
std::vector<Wish> Candidates(const Wish& wish) {
    // No list below contains Bit, so a number is never cut down to a single bit.
    std::vector<Wish> candidates{wish};
    const auto add = [&](std::initializer_list<SqlType> others, Sizes sizes = Sizes::Both) {
        for (const SqlType other : others) candidates.push_back(wish.As(other, sizes));
    };
    switch (wish.type) {
        case Char: add({VarChar, LongVarChar}); break;
        case VarChar: add({LongVarChar, Char, Binary, VarBinary, LongVarBinary}); break;
        case LongVarChar: add({VarChar, Char, Binary, VarBinary, LongVarBinary}); break;
        case Date: add({Timestamp, Time, Char, VarChar, LongVarChar}); break;
        case Time: add({Timestamp, Date, Char, VarChar, LongVarChar}); break;
        case Timestamp: add({Date, Time, Char, VarChar, LongVarChar}); break;
        case Binary: add({VarBinary, LongVarBinary, VarChar, LongVarChar, Char}); break;
        case VarBinary: add({LongVarBinary, Binary, VarChar, LongVarChar, Char}); break;
        case LongVarBinary: add({VarBinary, Binary, LongVarChar, VarChar, Char}); break;
        // An exact number never becomes an approximate one, and an amount never loses its cents: where the data
        // source has nothing that keeps them, the model's own type is written.
        case Numeric:
        case Decimal:
            add({wish.type == Numeric ? Decimal : Numeric});
            // With no decimals asked for, a whole number type can stand in. With a precision of 2,
            // the candidates end at the other exact type.
            if (wish.precision == 0) add({Integer, BigInt, TinyInt, SmallInt}, Sizes::None);
            break;
        case Float:
        case Real:
        case Double:
            // The wish's own type comes up again here; the repeat finds nothing new, as its first
            // search has failed by then.
            add({Float, Real, Double, Numeric, Decimal});
            add({Integer, SmallInt, BigInt, TinyInt}, Sizes::None);
            break;
        case Bit:
        case TinyInt:
        case SmallInt:
        case Integer:
        case BigInt: add({Integer, SmallInt, BigInt, TinyInt, Numeric, Decimal}, Sizes::None);
    }
    return candidates;
}

// Each candidate goes through all its fallbacks before the next has its turn, so a char without
// its length is preferred to a varchar that has it.
std::optional<std::string> TypChooseByOdbcType(const TypTypeList& types, const Wish& wish) {
    for (const Wish& candidate : Candidates(wish)) {
        if (auto text = TypFindWithFallbacks(types, candidate)) return text;
    }
    return std::nullopt;
}

// One row of the driver's type list. The columns are bound once, and each fetch then refills the
// same buffers, so Entry must copy what it needs before the next fetch.
struct TypeInfoRow {
    static constexpr std::size_t kTextLength = 128;
    enum Column { Name = 1, DataType = 2, Precision = 3, CreateParams = 6, Money = 11, AutoIncrement = 12 };

    bool Bind(const OdbStatement& statement) {
        return OdbBindColText(statement, Name, name) && OdbBindColShort(statement, DataType, dataType) &&
               OdbBindColLong(statement, Precision, precision) && OdbBindColText(statement, CreateParams, parameters) &&
               OdbBindColShort(statement, Money, money) && OdbBindColShort(statement, AutoIncrement, autoIncrement);
    }

    TypTypeInfo Entry() const {
        return {.name = std::string(name.View()),
                .takesLength = !parameters.View().empty(),
                .takesPrecision = parameters.View().find(',') != std::string_view::npos,
                .sqlType = AsOdbc2Type(dataType.ValueOrZero()),
                .precision = precision.ValueOrZero(),
                .money = money.ValueOrZero() != 0,
                .autoIncrement = autoIncrement.ValueOrZero() != 0};
    }

    OdbText name{kTextLength};
    OdbText parameters{kTextLength};
    OdbLong precision;
    OdbShort dataType;
    OdbShort money;
    OdbShort autoIncrement;
};

std::optional<std::string> TypFindStandardType(const TypTypeList& types, std::string_view typeText) {
    const std::string name = TypParseTypeText(typeText).name;
    const auto* row =
        std::ranges::find_if(kWholeNumbers, [&](const StandardType& type) { return StrEqualNoCase(type.name, name); });
    return row == std::end(kWholeNumbers) ? std::nullopt : TypFindEntry(types, Wish{row->type});
}

// A plain number would lose the numbering: where the data source lists no counter, the model's own type is written.
// One that has the name of a plain whole number is no counter in a creation: MariaDB's driver lists INTEGER as one,
// which counts only with a clause of its column.
std::optional<std::string> TypFindCounter(const TypTypeList& types, const Wish& wish) {
    // Searched without fallbacks or candidates, for those would drop the special kind and settle
    // for a plain number.
    std::optional<std::string> text = TypFindEntry(types, wish);
    const bool plain = text && std::ranges::any_of(kWholeNumbers, [&](const StandardType& type) {
                           return StrEqualNoCase(type.name, *text);
                       });
    return plain ? std::nullopt : text;
}

}  // namespace

TypTypeList TypReadOdbcTypeInfo(OdbConnection& connection) {
    if (!OdbIsConnected(connection)) return {};
    constexpr int16_t kAllTypes = 0;
    // Declared before the statement, so that the bound buffers outlive it.
    TypeInfoRow row;
    const OdbStatement statement = OdbGetTypeInfo(connection, kAllTypes);
    if (!statement) {
        OdbReportError(connection);
        return {};
    }
    TypTypeList types;
    // A failed binding takes the same way out as a failed fetch, so both are reported below.
    OdbFetched fetched = row.Bind(statement) ? OdbFetch(statement) : OdbFetched::Failed;
    for (; fetched == OdbFetched::Row; fetched = OdbFetch(statement)) types.push_back(row.Entry());
    if (fetched == OdbFetched::End) return types;
    OdbReportStatementError(connection, statement.Get());
    return {};
}

// Does not open a connection; without one the list is empty, and types then stay as the model has
// them.
TypTypeList TypLoadOdbcTypeList(const MdlModel& model) {
    return OdbIsModelConnected(model) ? TypReadOdbcTypeInfo(OdbGetModelConnection(model)) : TypTypeList();
}

std::optional<std::string> TypFindSourceType(const TypTypeList& types, std::string_view typeText) {
    const TypParts parts = TypParseTypeText(typeText);
    const auto found =
        std::ranges::find_if(types, [&](const TypTypeInfo& entry) { return StrEqualNoCase(entry.name, parts.name); });
    if (found == types.end()) return std::nullopt;
    // The entry's spelling is used with the model's numbers, as far as the entry takes them.
    return TypeText(*found, parts.length, parts.precision);
}

std::optional<std::string> TypChooseSourceType(const TypTypeList& types, const DataTypeFields& conceptual) {
    const auto* row = std::ranges::find_if(
        kConceptualTypes, [&](const ConceptualType& type) { return StrEqualNoCase(type.code, conceptual.code); });
    if (row == std::end(kConceptualTypes)) return std::nullopt;
    // Converting to its own type only clears the numbers that this code does not use.
    const Wish wish = Wish{row->type, conceptual.length, conceptual.precision, row->special}.As(row->type, row->sizes);
    if (wish.special == Special::AutoIncrement) return TypFindCounter(types, wish);
    return TypChooseByOdbcType(types, wish);
}

std::string TypMapTypeForDataSource(const TypTypeList& types, const TypPatternMap& physicalToConceptual,
                                    const ValueSpec& values) {
    if (types.empty()) return values.dataType.str();
    // The order matters: a name the source knows is kept before any mapping, and the conceptual
    // way, which can change the type, comes last.
    std::optional<std::string> text = TypFindSourceType(types, values.dataType);
    if (!text) text = TypFindStandardType(types, values.dataType);
    if (!text) text = TypChooseSourceType(types, RgnMapToConceptualType(physicalToConceptual, DataTypeOf(values)));
    // Where the two differ only in case, the model's spelling stays.
    return text && !StrEqualNoCase(*text, values.dataType) ? *text : values.dataType.str();
}

}  // namespace qv
