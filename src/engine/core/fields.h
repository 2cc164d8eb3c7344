// Field tables. One list of file columns for each class serves writing, loading, pasting and merging:
//
//     constexpr auto kColumnSection = MakeSection<PdmColumn>("VXTCOLN",
//         IdentityFields("COLN"), End1Field("TABL"), kNameField, kCodeField,
//         Field{"DOMN", &PdmColumn::domain},
//         Field{"MLEN", &PdmColumn::length, Digits{8}},
//         Within(&PdmColumn::check, kCheckFields),
//         Field{"MAND", &PdmColumn::mandatory});
//
//     TblWriteSection(stream, kColumnSection, MdlListOfClass<PdmColumn>(model, Deleted::Include));
//
//     TblSectionReader row(stream, kColumnSection, maps);
//     while (row.Next()) {
//         if (auto* table = row.Object<PdmTable>("TABL")) row.Load(PdmCreateColumn(model, *table));
//     }
//
// A member's type decides its column: BoundedText<n> and SparseText<n> are A<n>; MemBlock and std::string are TXT;
// char is A1; bool is N1; whole numbers, enums and Flags are N8 unless Digits says otherwise; Bytes is BIN; a Handle or
// pointer to an object is its key; an ObjList or ObjSet is a text of ids.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/model.h"
#include "engine/core/oid_maps.h"
#include "engine/core/sparse_text.h"
#include "engine/core/table_file.h"

namespace qv {

// ---- How each type of value is stored

struct FieldCell {
    const TblRecord& record;
    int column;
    const OidMaps& maps;
};

template <typename Value>
struct FieldCodec;

template <int32_t Length>
struct NumberCodec {
    static constexpr TblColumnType kType = TblColumnType::Long;
    static constexpr int32_t kLength = Length;
};

template <typename Value>
    requires std::is_integral_v<Value> || std::is_enum_v<Value>
struct FieldCodec<Value> : NumberCodec<std::is_same_v<Value, bool> ? 1 : 8> {
    static void Write(FilStream& stream, Value value) { TblWriteNumberValue(stream, static_cast<int64_t>(value)); }
    static Value Read(const FieldCell& cell) { return static_cast<Value>(TblGetLong(cell.record, cell.column)); }
};

template <typename Enum>
struct FieldCodec<Flags<Enum>> : NumberCodec<8> {
    static void Write(FilStream& stream, Flags<Enum> value) { TblWriteNumberValue(stream, value.ToBits()); }
    static Flags<Enum> Read(const FieldCell& cell) { return FieldCodec<Enum>::Read(cell); }
};

template <>
struct FieldCodec<char> {
    static constexpr TblColumnType kType = TblColumnType::Char;
    static constexpr int32_t kLength = 1;
    static void Write(FilStream& stream, char value) { TblWriteTextValue(stream, {&value, value ? 1U : 0U}); }
    static char Read(const FieldCell& cell) { return TblGetChar(cell.record, cell.column); }
};

template <std::size_t Capacity>
struct FieldCodec<BoundedText<Capacity>> {
    static constexpr TblColumnType kType = TblColumnType::Text;
    static constexpr int32_t kLength = Capacity;
    static void Write(FilStream& stream, std::string_view value) { TblWriteTextValue(stream, value); }
    static BoundedText<Capacity> Read(const FieldCell& cell) { return TblGetText(cell.record, cell.column); }
};

// Stored as BoundedText is.
template <std::size_t Capacity>
struct FieldCodec<SparseText<Capacity>> : FieldCodec<BoundedText<Capacity>> {};

struct TextBlockCodec {
    static constexpr TblColumnType kType = TblColumnType::TextBlock;
    static constexpr int32_t kLength = 0;
};

template <typename Value>
    requires std::is_same_v<Value, MemBlock> || std::is_same_v<Value, std::string>
struct FieldCodec<Value> : TextBlockCodec {
    static void Write(FilStream& stream, std::string_view value) { TblWriteTextBlockValue(stream, value); }
    static Value Read(const FieldCell& cell) { return Value(TblGetText(cell.record, cell.column)); }
};

template <>
struct FieldCodec<Bytes> {
    static constexpr TblColumnType kType = TblColumnType::Binary;
    static constexpr int32_t kLength = 0;
    static void Write(FilStream& stream, ByteSpan value) { TblWriteBytesValue(stream, kType, value); }
    static Bytes Read(const FieldCell& cell) {
        const ByteSpan bytes = TblGetBytes(cell.record, cell.column);
        return {bytes.begin(), bytes.end()};
    }
};

template <typename T>
struct FieldCodec<T*> : NumberCodec<8> {
    static void Write(FilStream& stream, const T* object) { TblWriteNumberValue(stream, object ? object->key : 0); }
    static T* Read(const FieldCell& cell) { return OidLookupKey<T>(cell.maps, TblGetInt(cell.record, cell.column)); }
};

template <typename T>
struct FieldCodec<Handle<T>> : FieldCodec<T*> {
    static void Write(FilStream& stream, Handle<T> object) { FieldCodec<T*>::Write(stream, object.Get()); }
};

template <typename T>
struct FieldCodec<ObjList<T>> : TextBlockCodec {
    static void Write(FilStream& stream, const ObjList<T>& list) {
        TblWriteTextBlockValue(stream, ObjListToIdText(list));
    }
    static ObjList<T> Read(const FieldCell& cell) {
        return ObjListOfClass<T>(ObjListFromIdText(cell.maps, TblGetText(cell.record, cell.column)));
    }
};

template <>
struct FieldCodec<ObjSet> : TextBlockCodec {
    static void Write(FilStream& stream, const ObjSet& set) { FieldCodec<ObjList<>>::Write(stream, set.List()); }
    static ObjSet Read(const FieldCell& cell) { return ObjSet(FieldCodec<ObjList<>>::Read(cell)); }
};

// ---- Fields

// A value that is not a plain member. Without a setter it is written but never loaded into the object; a reader can
// still ask the row for it.
template <typename Getter, typename Setter = std::nullptr_t>
struct Property {
    Getter get;
    Setter set = nullptr;
};
template <typename Getter>
Property(Getter) -> Property<Getter>;
template <typename Getter, typename Setter>
Property(Getter, Setter) -> Property<Getter, Setter>;

struct Digits {
    int32_t count = 0;
};

// Identity fields say which object a row is. A paste or a merge, whose objects have identities of their own, skips
// them.
enum class FieldRole { Value, Identity };

// `access` is a pointer to a member, or a Property.
template <typename Access>
struct Field {
    std::string_view name;
    Access access;
    Digits digits{};
    FieldRole role = FieldRole::Value;

    static constexpr bool kIsMember = std::is_member_object_pointer_v<Access>;

    template <typename T>
    decltype(auto) Get(const T& object) const {
        if constexpr (kIsMember) {
            return (object.*access);
        } else {
            return std::invoke(access.get, object);
        }
    }

    template <typename T, typename Value>
    void Set(T& object, Value&& value) const {
        if constexpr (kIsMember) {
            object.*access = std::forward<Value>(value);
        } else if constexpr (!std::is_null_pointer_v<decltype(access.set)>) {
            std::invoke(access.set, object, std::forward<Value>(value));
        }
    }
};
template <typename Access, typename... Rest>
Field(std::string_view, Access, Rest...) -> Field<Access>;

// The fields of a struct that is itself a member.
template <typename Member, typename... Access>
constexpr auto Within(Member member, const std::tuple<Field<Access>...>& fields) {
    const auto nest = [member](auto field) {
        const Property access{
            [member, field](const auto& object) -> decltype(auto) { return field.Get(object.*member); },
            [member, field](auto& object, auto value) { field.Set(object.*member, std::move(value)); }};
        return Field{field.name, access, field.digits, field.role};
    };
    return std::apply([nest](auto... field) { return std::tuple{nest(field)...}; }, fields);
}

// ---- The fields that objects share

inline constexpr std::string_view kFlagsColumn = "@";
inline constexpr std::string_view kIdColumn = "OID";

// Files hold no state that belongs to this run of the program.
ObjFlags ObjStoredFlags(const ObjHeader& object);
void ObjLoadFlags(ObjHeader& object, ObjFlags stored);
// A stored id or key of 0 leaves the object its own.
void ObjLoadId(ObjHeader& object, int32_t stored);
void ObjLoadKey(ObjHeader& object, int32_t stored);

// Flags, id and key: the three columns that every object section begins with.
constexpr auto IdentityFields(std::string_view keyColumn) {
    return std::tuple{
        Field{kFlagsColumn, Property{ObjStoredFlags, ObjLoadFlags}, Digits{5}, FieldRole::Identity},
        Field{kIdColumn, Property{&ObjHeader::Id, ObjLoadId}, Digits{8}, FieldRole::Identity},
        Field{keyColumn, Property{&ObjHeader::key, ObjLoadKey}, Digits{8}, FieldRole::Identity},
    };
}

inline constexpr Field kNameField{"NAME", Property{&ObjHeader::Name, ObjSetName}};
inline constexpr Field kCodeField{"CODE", Property{&ObjHeader::Code, ObjSetCode}};
inline constexpr Field kDescriptionField{"DESC", &ObjHeader::description};
inline constexpr Field kAnnotationField{"NOTE", &ObjHeader::annotation};
inline constexpr Field kNumberField{"NUMR", &ObjHeader::number};
inline constexpr Field kModelKeyField{"MODL", Property{[](const ObjHeader& object) { return object.Model().key; }}};

// A link's ends are needed before it can be made, so the reader asks the row for them.
constexpr auto End1Field(std::string_view name) {
    return Field{name, Property{&ObjLink::End1<ObjHeader>}};
}
constexpr auto End2Field(std::string_view name) {
    return Field{name, Property{&ObjLink::End2<ObjHeader>}};
}

// ---- Sections

// T is any record, not only a repository object.
template <typename T, typename Fields>
struct TblSection {
    std::string_view name;
    Fields fields;

    // Calls visit(field, codec) for each column in turn.
    template <typename Visit>
    void ForEach(Visit visit) const {
        std::apply(
            [&](const auto&... field) {
                (visit(field, FieldCodec<std::remove_cvref_t<decltype(field.Get(std::declval<const T&>()))>>{}), ...);
            },
            fields);
    }

    std::vector<TblColumnDef> Columns() const {
        std::vector<TblColumnDef> columns;
        ForEach([&](const auto& field, auto codec) {
            const int32_t length = field.digits.count != 0 ? field.digits.count : codec.kLength;
            columns.push_back({std::string(field.name), codec.kType, length});
        });
        return columns;
    }

    void WriteRow(FilStream& stream, const T& object) const {
        ForEach([&](const auto& field, auto codec) { codec.Write(stream, field.Get(object)); });
    }
};

// Each part is a Field or a tuple of them.
template <typename T, typename... Parts>
constexpr auto MakeSection(std::string_view name, const Parts&... parts) {
    auto fields = std::tuple_cat(std::tuple{parts}...);
    return TblSection<T, decltype(fields)>{name, fields};
}

// Writes a whole section from a range of T. False once the stream has failed.
template <typename T, typename Fields, typename Rows>
bool TblWriteSection(FilStream& stream, const TblSection<T, Fields>& section, const Rows& rows) {
    TblWriteSectionStart(stream, section.name, TblTable(section.Columns()));
    for (const T& row : rows) section.WriteRow(stream, row);
    return TblWriteEndTable(stream, section.name);
}

// Reads the rows of a section whose name has just been read. A column that the file lacks reads as 0 or empty. A
// section that is cut short ends the rows and fails the stream.
class TblRowReader {
public:
    TblRowReader(FilStream& stream, std::string_view section, std::vector<TblColumnDef> columns, OidMaps& maps);

    [[nodiscard]] bool Next();

    bool InFile(std::string_view column) const;
    int32_t Int(std::string_view column) const;
    std::string_view TextOf(std::string_view column) const;
    // The object whose stored key the column holds; null when it is unknown or no T.
    template <typename T = ObjHeader>
    T* Object(std::string_view column) const {
        return OidLookupKey<T>(maps_, Int(column));
    }

    // For sections that begin with IdentityFields.
    ObjFlags StoredFlags() const;
    int32_t StoredId() const;
    int32_t StoredKey() const;
    // Records that the row's id and key stand for this object.
    void Map(ObjHeader& object) const { OidMapObject(maps_, StoredId(), StoredKey(), object); }

    const TblRecord& Record() const { return record_; }

protected:
    FieldCell Cell(int column) const { return {record_, column, maps_}; }

private:
    // The index of a column named by a caller: readers ask every row by the same few names.
    int ColumnNamed(std::string_view name) const;

    FilStream& stream_;
    std::string_view section_;
    OidMaps& maps_;
    TblTable table_;
    TblRecord record_;
    mutable std::vector<std::pair<std::string, int>> named_;
};

template <typename T, typename Fields>
class TblSectionReader : public TblRowReader {
public:
    using Names = std::initializer_list<std::string_view>;

    TblSectionReader(FilStream& stream, const TblSection<T, Fields>& section, OidMaps& maps)
        : TblRowReader(stream, section.name, section.Columns(), maps), section_(section) {}

    // Opening a file: the object becomes the row, identity and all. It is not recorded in the maps; see Map.
    void Load(T& object, Names except = {}) const { Assign(object, {.names = except, .identity = true}); }
    // Pasting or merging: the object keeps its own flags, id and key.
    void LoadValues(T& object, Names except = {}) const { Assign(object, {.names = except}); }
    void LoadOnly(T& object, Names only) const { Assign(object, {.names = only, .namesAreWanted = true}); }
    // Like LoadValues, for the columns of which wanted(name, index) is true.
    template <typename Wanted>
    void LoadValuesIf(T& object, Wanted wanted) const {
        int column = 0;
        section_.ForEach([&](const auto& field, auto codec) {
            const bool takes = field.role != FieldRole::Identity && wanted(field.name, column);
            if (takes) field.Set(object, codec.Read(Cell(column)));
            ++column;
        });
    }

private:
    struct Choice {
        Names names;
        bool namesAreWanted = false;
        bool identity = false;

        bool Takes(std::string_view name, FieldRole role) const {
            // Opening names none, and asks this of every column of every row.
            if (names.size() != 0 && std::ranges::find(names, name) != names.end()) return namesAreWanted;
            return !namesAreWanted && (identity || role != FieldRole::Identity);
        }
    };

    void Assign(T& object, const Choice& choice) const {
        int column = 0;
        section_.ForEach([&](const auto& field, auto codec) {
            if (choice.Takes(field.name, field.role)) field.Set(object, codec.Read(Cell(column)));
            ++column;
        });
    }

    const TblSection<T, Fields>& section_;
};

}  // namespace qv
