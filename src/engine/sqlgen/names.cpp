/*
 * Makes up constraint and file names that do not clash, and builds the column lists of keys.
 * SqlNameConstraints goes over the model once and fills the maps that SqlConstraintNames::Of reads
 * while the script is written. All constraints draw on one SqlUniqueNames, whatever their kind,
 * while script files have one for each extension. A name counts as used from the moment Take
 * returns it, so the order of the calls decides which object gets the plain name and which a
 * number.
 */
#include "engine/sqlgen/names.h"

#include <numeric>

#include "engine/core/paths.h"
#include "engine/pdm/check_expression.h"
#include "engine/pdm/codes.h"
#include "engine/sqlgen/table_parts.h"
#include "engine/sqlgen/texts.h"

namespace qv {
namespace {

// Where names may have 20 characters or more, the stem holds up to 8 of the table's: for
// customer_order the caller, which adds "_" and the column, gets ck_customer_city. Under a shorter
// limit the table is left out, which gives ck__city and leaves the room to the column.
std::string CheckStem(const DbmDefinition& definition, std::string_view tableName) {
    constexpr int32_t kRoomForTable = 20;
    constexpr std::size_t kTablePart = 8;
    return StrCat("ck_", definition.maxConstraintLength >= kRoomForTable ? StrTruncate(tableName, kTablePart) : "");
}

// Windows reserves these names whatever extension follows, so the base alone is tested. It must be
// in lower case already.
bool IsDeviceName(std::string_view base) {
    const bool numbered = base.size() == 4 && base.back() >= '0' && base.back() <= '9';
    if (numbered) return base.starts_with("com") || base.starts_with("lpt");
    return base == "con" || base == "prn" || base == "aux" || base == "nul";
}

// Dots, slashes and blanks all become underscores, which keeps a name from leading into another
// directory: Order.Line gives order_line. Accents go first, as a letter that still had one would
// be replaced.
std::string SafeFileWord(std::string_view word) {
    const auto unsafe = [](char c) { return !(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9') && c != '-'; };
    std::string safe = StrToLower(StrStripAccents(word));
    std::ranges::replace_if(safe, unsafe, '_');
    return safe;
}

}  // namespace

// With a limit of 8, asking for customer three times gives customer, custome2 and custome3: the
// name is cut further to make room for the number.
std::string SqlUniqueNames::Take(std::string_view name, std::size_t limit) {
    std::string candidate(StrTruncate(name, limit));
    const auto [entry, isNew] = lastSuffixes_.try_emplace(candidate, 1);
    if (isNew) return candidate;
    // A reference into an unordered_map outlives a rehash, so the counter can still be raised
    // after the loop has inserted names.
    int32_t& lastSuffix = entry->second;
    // A numbered name may have been handed out as a name of its own: after a2 and a, a second a
    // goes on to a3.
    do {
        const std::string suffix = StrFromLong(++lastSuffix);
        // The lengths are unsigned, so without the min a suffix longer than the limit would wrap
        // around.
        candidate = StrCat(StrTruncate(name, limit - std::min(limit, suffix.size())), suffix);
    } while (!lastSuffixes_.try_emplace(candidate, 1).second);
    return candidate;
}

SqlConstraintNames SqlNameConstraints(const SqlTarget& target, const PdmModel& model) {
    SqlConstraintNames names;
    SqlUniqueNames taken;
    // Each name given, with the name that it was cut from, for the Messages window where another's is cut to it too.
    std::unordered_map<std::string, std::string> holders;
    const DbmDefinition& definition = target.definition;
    // At least 1, since a negative length would turn into a huge one in the cast.
    const auto limit = static_cast<std::size_t>(std::max(definition.maxConstraintLength, 1));
    // `written` tells whether the script will show the name. The name is taken in either case, and
    // only the message depends on it.
    const auto take = [&](std::string_view stem, std::string_view owner, bool written) {
        const std::string whole = StrToLower(StrCat(stem, "_", owner));
        std::string name = taken.Take(whole, limit);
        const std::string cut(StrTruncate(whole, limit));
        // Being cut is not reported, only losing the cut name to another. With a limit of 12,
        // pk_customer_order becomes pk_customer_ and pk_customer_other then becomes pk_customer2,
        // with a message that gives the first as the holder.
        if (name != cut && written) {
            const auto holder = holders.find(cut);
            PdmReportRenaming(text::kSqlConstraintRenamed, {whole}, name, cut,
                              holder == holders.end() ? std::string_view() : holder->second);
        }
        holders.try_emplace(name, whole);
        return name;
    };
    const bool keysNamed = definition.enableConstraintName;
    const auto name = [&](const ObjHeader& object, std::string_view stem, std::string_view owner, bool written) {
        names.ofKeys[&object] = take(stem, owner, written);
    };
    SqlTableParts parts;
    for (const PdmTable& table : MdlListOfClass<PdmTable>(model)) {
        SqlListTableParts(table, parts);
        const std::string_view tableName = SqlBareTableName(target, table);
        name(table, "pk", tableName, keysNamed);
        // Numbers start again at 1 for each table and follow its lists: fk1_orders, fk2_orders,
        // then ak1_orders.
        int32_t number = 0;
        for (const PdmReference& key : parts.foreignKeys)
            name(key, "fk" + StrFromLong(++number), tableName, keysNamed || definition.enableForeignKeyName);
        number = 0;
        for (const PdmAltKey& key : parts.altKeys) name(key, "ak" + StrFromLong(++number), tableName, keysNamed);
        for (const PdmColumn& column : parts.columns) {
            // A column without a check gets no entry, and Of throws when it is asked for one.
            if (!SqlHasCheck(target, column)) continue;
            names.ofChecks[&column] =
                take(CheckStem(definition, tableName), SqlBareColumnName(target, column), definition.enableCheck);
        }
    }
    return names;
}

const std::string& SqlConstraintNames::Of(const ObjHeader& constraint) const {
    const auto* column = ObjCast<PdmColumn>(&constraint);
    return column ? ofChecks.at(column) : ofKeys.at(&constraint);
}

std::string SqlScriptFileList::Add(std::string_view fileName) {
    const std::string path = FilGetFullPath(directory_.empty() ? fileName : FilJoinPath(directory_, fileName));
    // The path is used as given. Take is called only to record the base, so that a table's file
    // added later gets another.
    basesByExtension_[StrToLower(FilGetExtension(path))].Take(FilGetBaseName(path), kMaxPathLength);
    return paths_.emplace_back(path);
}

std::string SqlScriptFileList::AddForObject(std::string_view objectName, std::string_view extension,
                                            std::size_t maxBaseLength) {
    std::string base = SafeFileWord(StrTruncate(objectName, maxBaseLength));
    // An object called CON gets con_ as its base.
    if (base.empty() || IsDeviceName(base)) base += '_';
    const std::string ending = extension.empty() ? "sql" : SafeFileWord(extension);
    const std::string name = StrCat(basesByExtension_[ending].Take(base, maxBaseLength), ".", ending);
    return paths_.emplace_back(FilGetFullPath(directory_.empty() ? name : FilJoinPath(directory_, name)));
}

std::string SqlColumnList(const SqlTarget& target, const ObjList<PdmColumn>& columns) {
    std::string list;
    for (const PdmColumn& column : columns) {
        // Names come out as "a, b" with a comma as delimiter, and as "a b" where the definition
        // has none.
        if (!list.empty() && target.definition.delimiter != 0) list += target.definition.delimiter;
        list.append(list.empty() ? "" : " ").append(SqlColumnName(target, column));
    }
    return list;
}

std::string SqlPrimaryKeyList(const SqlTarget& target, const PdmTable& table) {
    return SqlColumnList(target, table.PrimaryKey());
}

namespace {

// Where the joins are those of the parent's whole key, each one's place in the key; else nothing.
std::vector<std::size_t> KeyPlaces(const PdmReference& reference, const std::vector<PdmJoinedColumns>& joined) {
    // For the key (a, b, c) and joins on c, a, b the places are 2, 0, 1. A join on a column
    // outside the key makes the whole answer empty.
    const std::vector<PdmColumn*> key = reference.Parent()->PrimaryKey().Pointers();
    if (key.size() != joined.size()) return {};
    std::vector<std::size_t> places;
    for (const PdmJoinedColumns& join : joined) {
        const auto place = std::ranges::find(key, &join.parent);
        if (place == key.end()) return {};
        places.push_back(static_cast<std::size_t>(place - key.begin()));
    }
    return places;
}

}  // namespace

// A server finds the parent of a foreign key by an index that begins with its columns in their order, and some forms
// name no parent columns at all: a reference to the parent's key lists its columns in the key's order, whatever the
// order of its joins.
SqlKeyColumns SqlReferenceKeyLists(const PdmReference& reference) {
    const std::vector<PdmJoinedColumns> joined = reference.JoinedColumns();
    std::vector<std::size_t> order(joined.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const std::vector<std::size_t> places = KeyPlaces(reference, joined);
    // Positions are sorted instead of columns, so each child column moves with its parent: places
    // 2, 0, 1 give the order 1, 2, 0. Without places the joins keep their own order.
    if (!places.empty()) std::ranges::sort(order, {}, [&](std::size_t at) { return places[at]; });
    SqlKeyColumns columns;
    for (const std::size_t at : order) {
        columns.parent.Append(joined[at].parent);
        columns.child.Append(joined[at].child);
    }
    return columns;
}

}  // namespace qv
