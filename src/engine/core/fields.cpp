#include "engine/core/fields.h"

namespace qv {
namespace {

enum IdentityColumn { kFlagsIndex, kIdIndex, kKeyIndex };

constexpr ObjFlags kRunTimeFlags{ObjFlag::Unsaved, ObjFlag::Clearing};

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

bool TblRowReader::InFile(std::string_view column) const {
    return TblColumnInFile(table_, TblFindColumn(table_, column));
}

int32_t TblRowReader::Int(std::string_view column) const {
    return TblGetInt(record_, TblFindColumn(table_, column));
}

std::string_view TblRowReader::TextOf(std::string_view column) const {
    return TblGetText(record_, TblFindColumn(table_, column));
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
