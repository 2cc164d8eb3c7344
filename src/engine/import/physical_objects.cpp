// Tablespaces, storages, database options, table and index options, indexes, alternate keys and their columns, and
// the script templates of the physical import. Options are texts that the options engine parses against the
// definition's templates; they are built here from the pieces of texts.h.
#include <map>

#include "engine/core/naming.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/import/kf_attributes.h"
#include "engine/import/physical_steps.h"
#include "engine/import/shared.h"
#include "engine/import/texts.h"

namespace qv {
namespace {

using namespace erx;

// Decides which options are read at all: tablespaces and storage groups for Oracle, segments for
// Sybase, neither for Other. Two target codes count as Sybase.
enum class Family { Oracle, Sybase, Other };

Family FamilyOf(const ErxImportContext& context) {
    if (context.targetCode == kw::kTdOr.wording) return Family::Oracle;
    if (context.targetCode == kw::kTdSy.wording || context.targetCode == kw::kTdSs.wording) return Family::Sybase;
    return Family::Other;
}

std::string Line(const Text& piece, std::string_view value) {
    return StrCat(piece.wording, value, kw::kLineEnd.wording);
}

std::string ValueOf(const ErxImportContext& context, const ErxRow& row, const Text& column) {
    return std::string(StrTruncate(context.TextOf(row, column), 255));
}

struct PropertyPiece {
    Text property;
    Text piece;
    bool laterVersions = false;  // Only above version 6.
};

// The storage lines that tablespaces, tables and indexes share.
constexpr PropertyPiece kStorageLines[] = {
    {kw::kPpIni, piece::kInitial},
    {kw::kPpNxt, piece::kNext},
    {kw::kPpMne, piece::kMinextents},
    {kw::kPpMxe, piece::kMaxextents},
    {kw::kPpPci, piece::kPctincrease},
    {kw::kPpFrl, piece::kFreelists, true},
    {kw::kPpFrg, piece::kFreelistGroups, true},
};

// True tells that the property is a storage property, not that a line was added: freelists for
// target version 6 return true and add nothing, while for version 7 they add their line.
bool AppendStorageLine(const ErxImportContext& context, std::string_view property, std::string_view value,
                       std::string& text) {
    for (const PropertyPiece& line : kStorageLines) {
        if (!ErxIs(property, line.property)) continue;
        if (!line.laterVersions || context.targetVersion > 6) text += Line(line.piece, value);
        return true;
    }
    return false;
}

// Tablespaces and storages share one map, so an id can lead to an object of the wrong class; that
// gives null, as an unknown id does.
template <typename T>
T* PhysicalObject(const ErxImportContext& context, int32_t id) {
    const auto found = context.physicalObjects.find(id);
    return found == context.physicalObjects.end() ? nullptr : ObjCast<T>(found->second);
}

// ---- Tablespaces, storages and the database

struct TablespaceText {
    // The pieces of a tablespace's options are kept apart while its rows are read, because rows
    // may come in any order but the finished text has a fixed one.
    PdmTablespace* tablespace = nullptr;
    std::string datafile;
    std::string lines;
    bool offline = false;
};

void ReadTablespaceProperty(const ErxImportContext& context, TablespaceText& text, const ErxRow& row) {
    const std::string_view property = row.Text(col::kPhysObjPropId);
    const std::string value = ValueOf(context, row, col::kPhysObjPropValue);
    if (ErxIs(property, kw::kPpDat)) {
        // A later datafile row replaces an earlier one, whereas storage lines add up in the order
        // of their rows.
        text.datafile = Line(kw::kDatafilePrefix, value);
    } else if (ErxIs(property, kw::kPpOfl)) {
        // The presence of the row is enough; its value is not looked at.
        text.offline = true;
    } else {
        AppendStorageLine(context, property, value, text.lines);
    }
}

struct DatabaseLine {
    Text property;
    Text piece;
    // False for a clause that takes no value: the row's presence writes the line and whatever
    // value it has is dropped.
    bool withValue = true;
};

constexpr DatabaseLine kDatabaseLines[] = {
    {kw::kPpCtr, piece::kDbControlfileReuse, false},
    {kw::kPpLgf, piece::kDbLogfile},
    {kw::kPpMxf, piece::kDbMaxlogfiles},
    {kw::kPpMxm, piece::kDbMaxlogmembers},
    {kw::kPpMxh, piece::kDbMaxloghistory},
    {kw::kPpDat, piece::kDbDatafile},
    {kw::kPpMxd, piece::kDbMaxdatafiles},
    {kw::kPpMxi, piece::kDbMaxinstances},
    {kw::kPpExc, piece::kDbExclusive, false},
    {kw::kPpChr, piece::kDbCharacterSet},
};

void ReadDatabaseProperty(const ErxImportContext& context, std::string& text, const ErxRow& row) {
    const std::string_view property = row.Text(col::kPhysObjPropId);
    if (ErxIs(property, kw::kPpArc)) {
        // Here the value is a fixed wording instead of the row's, which is why this property is
        // handled apart from the table of lines.
        text += Line(piece::kDbArchivelogMark, piece::kDbArchivelog.wording);
        return;
    }
    for (const DatabaseLine& line : kDatabaseLines) {
        if (ErxIs(property, line.property)) {
            text += Line(line.piece, line.withValue ? ValueOf(context, row, col::kPhysObjPropValue) : std::string());
        }
    }
}

// ---- Option groups of tables, indexes and alternate keys

struct OptionGroup {
    // The options text of one object while its rows are being read. started tells a group whose
    // object is null, because its row named nothing known, from no group at all. entityId is used
    // for tables only; index and key groups are told apart by object.
    ObjHeader* object = nullptr;
    int32_t entityId = 0;
    bool started = false;
    std::string options;
    std::string storage;
};

// Null for an object of any other class. The callers use the result without a test, so they may
// pass only tables, indexes and alternate keys.
MemBlock* OptionsOf(ObjHeader* object) {
    if (auto* table = ObjCast<PdmTable>(object)) return &table->options;
    if (auto* index = ObjCast<PdmIndex>(object)) return &index->options;
    if (auto* key = ObjCast<PdmAltKey>(object)) return &key->options;
    return nullptr;
}

// Only Oracle's groups are closed with their storage; a group that holds nothing changes nothing.
void CloseGroup(const ErxImportContext& context, OptionGroup& group, std::string_view optionsStart, const Text& close) {
    // Compares with what StartGroup put in. A table whose rows give just a new code, for example,
    // still has an empty options text and a bare storage header, so its options are not touched.
    const bool changed = group.storage != piece::kStorageHeader.wording || group.options != optionsStart;
    if (group.started && group.object && FamilyOf(context) == Family::Oracle && changed) {
        *OptionsOf(group.object) = StrCat(group.options, group.storage, close.wording);
    }
    // Happens whether or not anything was written, so no text can run over into the next object.
    group = OptionGroup();
}

// The assignment also sets entityId back to 0; the table reader has to fill it in after this call.
void StartGroup(OptionGroup& group, ObjHeader* object, std::string_view optionsStart) {
    group = {.object = object,
             .started = true,
             .options = std::string(optionsStart),
             .storage = std::string(piece::kStorageHeader.wording)};
}

// ---- Indexes and alternate keys

bool FitsType(ObjHeader& key, std::string_view type) {
    // An alternate key matches its own type alone. Any type that is not one of the three named
    // here stands for a plain index, neither primary nor foreign.
    if (ErxIs(type, kw::kItAk)) return ObjCast<PdmAltKey>(&key) != nullptr;
    const PdmIndex* index = ObjCast<PdmIndex>(&key);
    if (!index) return false;
    if (ErxIs(type, kw::kItPk)) return index->primary;
    if (ErxIs(type, kw::kItIf)) return index->foreign;
    return !index->primary && !index->foreign;
}

// The index or alternate key of a row, of its entity's table.
ObjHeader* KeyOf(const ErxImportContext& context, const ErxRow& row) {
    const PdmTable* table = ErxTableOf(context, row.Number(col::kEntityId));
    const auto found = context.keys.find(row.Number(col::kIndexId));
    if (!table || found == context.keys.end()) return nullptr;
    // One index id can stand for keys of several tables, so the owner and the type decide among
    // them. The cast holds because ErxReadIndexes puts nothing but indexes and alternate keys into
    // the map, and both are links with their table at the first end.
    for (ObjHeader* key : found->second) {
        const auto* link = static_cast<ObjLink*>(key);
        if (link->End1() == table && FitsType(*key, row.Text(col::kIndexType))) return key;
    }
    return nullptr;
}

void RenameKey(ErxImportContext& context, ObjHeader& key, std::string_view name) {
    // The key stays without a name for now; ErxReadIndexOptions may still find one and otherwise
    // gives it the default.
    if (name.empty()) return;
    if (auto* index = ObjCast<PdmIndex>(&key)) {
        PdmSetIndexCode(*index, NamFixCode(ErxFixName(name)));
        ErxMakeUnique(context, *index, false);
        // The name is copied after the code has been made unique, so that it shows any change made
        // there. An alternate key gets both from the fixed name.
        ObjSetName(*index, index->Code());
        return;
    }
    ErxSetNameAndCode(key, ErxFixName(name));
    ErxMakeUnique(context, key, true);
}

// Splits the properties over two texts, because the storage lines must end up together behind the
// storage header, wherever their rows stand among the others.
void AppendIndexOption(const ErxImportContext& context, const ErxRow& row, OptionGroup& group) {
    const std::string_view property = row.Text(col::kIndexPvId);
    const std::string_view value = row.Text(col::kIndexPvValue);
    if (ErxIs(property, kw::kPpTsp)) {
        // In index rows the tablespace's id has a column of its own, while in table rows it is the
        // property value. An unknown id adds no line.
        if (const auto* tablespace = PhysicalObject<PdmTablespace>(context, row.Number(col::kIndexPvPhysObj))) {
            group.options += Line(piece::kTablespace, tablespace->Code());
        }
    } else if (ErxIs(property, kw::kPpPcf)) {
        group.options += Line(piece::kPctfree, value);
    } else if (ErxIs(property, kw::kPpInt)) {
        group.options += Line(piece::kInitrans, value);
    } else if (ErxIs(property, kw::kPpMxt)) {
        group.options += Line(piece::kMaxtrans, value);
    } else if (ErxIs(property, kw::kPpNos)) {
        group.options += Line(piece::kNosort, "");
    } else {
        AppendStorageLine(context, property, value, group.storage);
    }
}

// An entity may hold the same attribute id several times, under different base names, so both have
// to match. It reads the entries that the attribute step made and finds nothing before that step
// has run.
PdmColumn* MemberColumn(const ErxImportContext& context, const ErxRow& row) {
    const ErxEntityEntry* entity = context.entities.Find(row.Number(col::kEntityId));
    if (!entity) return nullptr;
    for (const ErxAttributeEntry& attribute : entity->attributes) {
        if (attribute.attributeId == row.Number(col::kAttributeId) &&
            attribute.baseName == row.Text(col::kEauBasename)) {
            return ObjCast<PdmColumn>(attribute.dataItem);
        }
    }
    return nullptr;
}

}  // namespace

bool ErxReadPhysicalObjects(ErxImportContext& context) {
    std::optional<ErxSection> objects = context.Open(kPhysicalObjectSection);
    std::optional<ErxSection> properties = context.Open(kPhysObjPropValueSection);
    // Both sections are opened before anything is made, so a missing one leaves no half-read
    // tablespaces behind.
    if (!objects || !properties) return false;
    const Family family = FamilyOf(context);
    std::map<int32_t, TablespaceText> tablespaces;
    const bool edition = SysIsKfEdition();
    for (ErxRow row; objects->Next(row);) {
        if (!context.OfTarget(row.Text(col::kTargetSystem))) continue;
        // In the tool's edition, formats and edit styles are taken out first; the rest of the loop
        // sees just the database's own objects.
        if (edition && ErxKfRegisterStyleObject(context, row)) continue;
        const int32_t id = row.Number(col::kPhysicalObjectId);
        const std::string_view type = row.Text(col::kPhysicalObjectType);
        const std::string_view name = StrTruncate(row.Text(col::kPhysicalObjectName), 30);
        // A repeated id makes no second tablespace, and the first row's name stays.
        if (family == Family::Oracle && ErxIs(type, kw::kPpTsp) && !tablespaces.contains(id)) {
            PdmTablespace& tablespace = PdmCreateTablespace(context.model);
            ObjSetName(tablespace, name);
            ObjSetCode(tablespace, NamFixCode(name));
            // The first keeps its name in the form of a code, as the file's own tool shows it.
            if (tablespaces.empty()) ObjSetName(tablespace, tablespace.Code());
            tablespaces[id].tablespace = &tablespace;
            // Table and index options find the object here by its id, through PhysicalObject.
            context.physicalObjects.try_emplace(id, &tablespace);
        } else if (family == Family::Sybase && ErxIs(type, kw::kEpSeg)) {
            PdmStorage& storage = PdmCreateStorage(context.model);
            ObjSetCode(storage, NamFixCode(name));
            ObjSetName(storage, storage.Code());
            context.physicalObjects.try_emplace(id, &storage);
        }
    }
    std::string database;
    for (ErxRow row; properties->Next(row);) {
        if (edition && ErxKfReadStyles(context, row)) continue;
        const std::string_view type = row.Text(col::kPhysicalObjectType);
        if (ErxIs(type, kw::kPpDbs)) ReadDatabaseProperty(context, database, row);
        // Only ids registered in the first loop are found, so properties of a tablespace that was
        // filtered out there are dropped.
        const auto tablespace = tablespaces.find(row.Number(col::kPhysicalObjectId));
        if (family == Family::Oracle && ErxIs(type, kw::kPpTsp) && tablespace != tablespaces.end()) {
            ReadTablespaceProperty(context, tablespace->second, row);
        }
    }
    // Waits until all the property rows are read: datafile, storage lines and the offline suffix
    // have this fixed order in the text.
    for (auto& [id, text] : tablespaces) {
        text.tablespace->options = StrCat(text.datafile, piece::kDefaultStorageHeader.wording, text.lines,
                                          kw::kGroupClose.wording, text.offline ? kw::kOfflineSuffix.wording : "");
    }
    if (!database.empty()) static_cast<PdmModel&>(context.model).options = database;
    return true;
}

// Builds Oracle's options per run of rows with one entity id. For rows of entities 4, 4, 6 the
// first opens a group, the second adds to it, and the third writes the options of 4 and opens a
// group for 6. CloseGroup assigns the whole text, so the rows of one table have to stand together.
// Code, rules and segments are handled row by row.
bool ErxReadTableOptions(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kEntPhysicalPvSection);
    if (!section) return false;
    const Family family = FamilyOf(context);
    OptionGroup group;
    for (ErxRow row; section->Next(row);) {
        if (!context.OfTarget(row.Text(col::kTargetSystem))) continue;
        const int32_t entityId = row.Number(col::kEntityId);
        PdmTable* table = ErxTableOf(context, entityId);
        const std::string_view property = row.Text(col::kPhysPropId);
        const std::string value = ValueOf(context, row, col::kPhysPropValue);
        if (family == Family::Oracle) {
            if (!group.started || group.entityId != entityId) {
                CloseGroup(context, group, "", kw::kGroupClose);
                // The table may be null. The group is started all the same, so that the rows of an
                // unknown entity collect in it and are then dropped.
                StartGroup(group, table, "");
                group.entityId = entityId;
            }
            if (ErxIs(property, kw::kPpTsp)) {
                if (const auto* tablespace = PhysicalObject<PdmTablespace>(context, row.Number(col::kPhysPropValue))) {
                    group.options += Line(piece::kTablespace, tablespace->Code());
                }
            } else if (ErxIs(property, kw::kPpPcf)) {
                group.options += Line(piece::kPctfree, value);
            } else if (ErxIs(property, kw::kPpPcu)) {
                group.options += Line(piece::kPctused, value);
            } else if (ErxIs(property, kw::kPpInt)) {
                group.options += Line(piece::kInitrans, value);
            } else if (ErxIs(property, kw::kPpMxt)) {
                group.options += Line(piece::kMaxtrans, value);
            } else {
                AppendStorageLine(context, property, value, group.storage);
            }
        }
        // Stands below the group handling on purpose: a row of an unknown entity must still close
        // the group of the table before it.
        if (!table) continue;
        if (ErxIs(property, kw::kEpTbn)) {
            ObjSetCode(*table, ErxFixCode(value));
            ErxMakeUnique(context, *table, true);
        } else if (ErxIs(property, kw::kEpQry)) {
            // The text is read from the row again because value was cut to 255, and a query may be
            // longer.
            ErxAddTableRule(context, *table, kw::kQueryPrefix, RuleType::Formula, PdmRuleEdit::ServerExpression,
                            context.TextOf(row, col::kPhysPropValue), true);
        } else if (ErxIs(property, kw::kEpDat)) {
            ErxAddTableRule(context, *table, kw::kDataPrefix, RuleType::Definition, PdmRuleEdit::ServerExpression,
                            context.TextOf(row, col::kPhysPropValue), true);
        } else if (family == Family::Sybase && ErxIs(property, kw::kEpSeg)) {
            if (const auto* storage = PhysicalObject<PdmStorage>(context, row.Number(col::kPhysPropValue))) {
                // The segment clause is the complete options text, so it is assigned at once
                // without a group; CloseGroup writes nothing for this family.
                table->options = StrCat(kw::kSegmentPrefix.wording, storage->Code());
            }
        }
    }
    // The last table has no following row that would close its group.
    CloseGroup(context, group, "", kw::kGroupClose);
    return true;
}

// Creates the keys without columns, which ErxReadIndexMembers adds once the names and options are
// read.
bool ErxReadIndexes(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kEntityIndexSection);
    if (!section) return false;
    for (ErxRow row; section->Next(row);) {
        PdmTable* table = ErxTableOf(context, row.Number(col::kEntityId));
        if (!table) continue;
        const std::string_view type = row.Text(col::kIndexType);
        ObjHeader* key = nullptr;
        if (ErxIs(type, kw::kItAk)) {
            key = &PdmCreateAltKey(*table);
        } else {
            PdmIndex& index = PdmCreateIndex(*table);
            // The primary and foreign flags are also what FitsType matches later rows against, so
            // they must be right from the start. unique is a first value that an option row may
            // still change.
            index.primary = index.unique = ErxIs(type, kw::kItPk);
            index.foreign = ErxIs(type, kw::kItIf);
            key = &index;
        }
        RenameKey(context, *key, StrTruncate(row.Text(col::kIndexName), 30));
        context.keys[row.Number(col::kIndexId)].push_back(key);
    }
    return true;
}

// Keeps one group for alternate keys and one for indexes, because a key's options begin with a
// header of their own and both kinds are compared with their own start when closed. Names,
// uniqueness and clustering go straight to the object, for any target; the groups take what is
// left, and only for Oracle.
bool ErxReadIndexOptions(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kIndexPhysicalPvSection);
    if (!section) return false;
    const Family family = FamilyOf(context);
    const std::string_view keyStart = piece::kKeyIndexHeader.wording;
    OptionGroup keyGroup;
    OptionGroup indexGroup;
    bool lastWasKey = false;
    for (ErxRow row; section->Next(row);) {
        if (!context.OfTarget(row.Text(col::kTargetSystem)) || !ErxTableOf(context, row.Number(col::kEntityId))) {
            continue;
        }
        ObjHeader* key = KeyOf(context, row);
        const bool isKey = ErxIs(row.Text(col::kIndexType), kw::kItAk);
        OptionGroup& group = isKey ? keyGroup : indexGroup;
        // A switch between the two kinds starts a new group as well, even if the object is the one
        // that group held last.
        if (!group.started || group.object != key || lastWasKey != isKey) {
            CloseGroup(context, group, isKey ? keyStart : "", kw::kKeyClose);
            StartGroup(group, key, isKey ? keyStart : "");
        }
        lastWasKey = isKey;
        const std::string_view property = row.Text(col::kIndexPvId);
        const std::string_view value = row.Text(col::kIndexPvValue);
        if (ErxIs(property, kw::kIpNam)) {
            // A name for an unknown key ends here, so that it cannot fall through to the options.
            if (key) RenameKey(context, *key, StrTruncate(value, 30));
        } else if (auto* index = ObjCast<PdmIndex>(key); index && ErxIs(property, kw::kIpUnq)) {
            index->unique = ErxIs(value, kw::kYes);
        } else if (index && ErxIs(property, kw::kIpClu)) {
            // The row itself sets the flag; its value is not read.
            index->cluster = true;
        } else if (family == Family::Sybase && ErxIs(property, kw::kEpSeg)) {
            const auto* storage = PhysicalObject<PdmStorage>(context, row.Number(col::kIndexPvPhysObj));
            // The key is tested too, since OptionsOf needs an object.
            if (storage && key) *OptionsOf(key) = StrCat(kw::kSegmentPrefix.wording, storage->Code());
        } else if (family == Family::Oracle) {
            AppendIndexOption(context, row, group);
        }
    }
    CloseGroup(context, keyGroup, keyStart, kw::kKeyClose);
    CloseGroup(context, indexGroup, "", kw::kKeyClose);
    // An index or key that the file leaves without a name gets the default one.
    for (auto& [id, keys] : context.keys) {
        // Only now is it certain that no option row brings a name, so the default cannot get in
        // the way of one.
        for (ObjHeader* key : keys) {
            if (!key->Code().empty()) continue;
            ObjSetDefaultNameCode(*key);
            ErxMakeUnique(context, *key, true);
        }
    }
    return true;
}

// Members are added in the order of the rows, which becomes the column order of the index or key.
// A row whose column is unknown leaves key null, and neither branch runs.
bool ErxReadIndexMembers(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kIndexMemberSection);
    if (!section) return false;
    for (ErxRow row; section->Next(row);) {
        PdmColumn* column = MemberColumn(context, row);
        ObjHeader* key = column ? KeyOf(context, row) : nullptr;
        if (auto* index = ObjCast<PdmIndex>(key)) PdmCreateIndexColumn(*index, *column);
        if (auto* altKey = ObjCast<PdmAltKey>(key)) PdmCreateAltKeyColumn(*altKey, *column);
    }
    return true;
}

bool ErxReadIndexMemberOptions(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kIdxMbrPhysPvSection);
    if (!section) return false;
    for (ErxRow row; section->Next(row);) {
        if (!context.OfTarget(row.Text(col::kTargetSystem))) continue;
        const PdmColumn* column = MemberColumn(context, row);
        // Alternate keys drop out here, since their columns get no sort order.
        auto* index = column ? ObjCast<PdmIndex>(KeyOf(context, row)) : nullptr;
        if (!index) continue;
        // The order is given by the property's name, not by a value. Any other property leaves the
        // member as it is.
        const std::string_view order = row.Text(col::kIndexMbrPvname);
        for (PdmIndexColumn& member : index->IndexColumns()) {
            if (member.Column() != column) continue;
            if (ErxIs(order, kw::kAsc)) member.ascending = true;
            if (ErxIs(order, kw::kDesc)) member.ascending = false;
        }
    }
    return true;
}

// Templates are stored once and named by id from the two other sections, so their texts are
// collected first. Global ones are joined into the model's begin and end scripts; those of a table
// each become a rule of that table.
bool ErxReadTemplates(ErxImportContext& context) {
    std::optional<ErxSection> templates = context.Open(kTemplateSection);
    std::optional<ErxSection> globals = context.Open(kGlobalTemplateSection);
    std::optional<ErxSection> ofTables = context.Open(kEntitySpTemplateSection);
    if (!templates || !globals || !ofTables) return false;
    std::unordered_map<int32_t, std::string> texts;
    for (ErxRow row; templates->Next(row);) {
        const std::string_view type = row.Text(col::kTemplateType);
        // A template of any other type is not kept, so later rows that name it find no text and
        // are skipped.
        if (ErxIsAnyOf(type, {kw::kSpSpr, kw::kSpSpo, kw::kSpEpr, kw::kSpEpo})) {
            texts.try_emplace(row.Number(col::kTemplateId), context.TextOf(row, col::kTemplateCode));
        }
    }
    std::string begin;
    std::string end;
    for (ErxRow row; globals->Next(row);) {
        const std::string_view type = row.Text(col::kTemplateType);
        const auto text = texts.find(row.Number(col::kTemplateId));
        if (!context.OfTarget(row.Text(col::kTargetSystem)) || text == texts.end()) continue;
        // Each script is followed by two line ends, so A and B come out with an empty line between
        // them, in the order of the rows.
        if (ErxIsAnyOf(type, {kw::kSpSpr, kw::kSpSpo})) {
            (ErxIs(type, kw::kSpSpr) ? begin : end) += StrCat(text->second, kw::kLineEnd.wording, kw::kLineEnd.wording);
        }
    }
    PdmModel& model = static_cast<PdmModel&>(context.model);
    // Without a global script the model keeps the one it has.
    if (!begin.empty()) model.beginScript = begin;
    if (!end.empty()) model.endScript = end;
    for (ErxRow row; ofTables->Next(row);) {
        const std::string_view type = row.Text(col::kTemplateType);
        const auto text = texts.find(row.Number(col::kTemplateId));
        PdmTable* table = ErxTableOf(context, row.Number(col::kEntityId));
        if (!context.OfTarget(row.Text(col::kTargetSystem)) || text == texts.end() || text->second.empty() || !table) {
            continue;
        }
        if (ErxIsAnyOf(type, {kw::kSpEpr, kw::kSpEpo})) {
            // The script is the rule's server expression, so a regeneration must keep that text.
            ErxAddTableRule(context, *table, ErxIs(type, kw::kSpEpr) ? kw::kPreScriptPrefix : kw::kPostScriptPrefix,
                            RuleType::Definition, PdmRuleEdit::ServerExpression, text->second, false);
        }
    }
    return true;
}

}  // namespace qv
