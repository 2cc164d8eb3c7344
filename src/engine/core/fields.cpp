#include "engine/core/fields.h"

namespace qv {
namespace {

enum IdentityColumn { kFlagsIndex, kIdIndex, kKeyIndex };

constexpr ObjFlags kRunTimeFlags{ObjFlag::Unsaved, ObjFlag::Clearing};
constexpr std::size_t kNamesKept = 8;

}  // namespace

ObjFlags ObjStoredFlags(const ObjHeader& object) {
    return object.flags.Without(kRunTimeFlags);
}

void ObjLoadFlags(ObjHeader& object, ObjFlags stored) {
    object.flags = stored.Without(kRunTimeFlags) | (object.flags & kRunTimeFlags);
}

void ObjLoadId(ObjHeader& object, int32_t stored) {
    if (stored != 0) ObjSetId(object, stored);
}

void ObjLoadKey(ObjHeader& object, int32_t stored) {
    if (stored == 0) return;
    object.key = stored;
    // A new object's key is its id, and must not be one that the file has used.
    MdlReserveId(object.Model(), stored);
}

TblRowReader::TblRowReader(FilStream& stream, std::string_view section, std::vector<TblColumnDef> columns,
                           OidMaps& maps)
    : stream_(stream), section_(section), maps_(maps), table_(std::move(columns)), record_(table_) {
    if (TblReadColumnDefs(stream_, table_) == 0) stream_.Fail();
}

bool TblRowReader::Next() {
    return !stream_.Failed() && TblReadRecord(stream_, section_, record_);
}

int TblRowReader::ColumnNamed(std::string_view name) const {
    for (const auto& [known, column] : named_) {
        if (known == name) return column;
    }
    const int column = TblFindColumn(table_, name);
    if (named_.size() < kNamesKept) named_.emplace_back(name, column);
    return column;
}

bool TblRowReader::InFile(std::string_view column) const {
    return TblColumnInFile(table_, ColumnNamed(column));
}

int32_t TblRowReader::Int(std::string_view column) const {
    return TblGetInt(record_, ColumnNamed(column));
}

std::string_view TblRowReader::TextOf(std::string_view column) const {
    return TblGetText(record_, ColumnNamed(column));
}

ObjFlags TblRowReader::StoredFlags() const {
    return ObjFlags::FromBits(TblGetInt(record_, kFlagsIndex));
}

int32_t TblRowReader::StoredId() const {
    return TblGetInt(record_, kIdIndex);
}

int32_t TblRowReader::StoredKey() const {
    return TblGetInt(record_, kKeyIndex);
}

}  // namespace qv
