/*
 * Saves and loads three style libraries of a model as table sections, each described by a constant
 * field list that serves both writing and reading. Writing emits edit styles, formats and rules in
 * that order and stops at the first failure. Reading picks the field list by the table name found,
 * and hands back a name it doesn't know by rewinding. The model-level functions add the edition
 * test and, when a file had no such sections, the registered rebuild.
 */
#include "engine/pdm/kf_sections.h"

#include "engine/core/fields.h"
#include "engine/core/settings.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/model.h"

namespace qv {
namespace {

// The member belongs to ExaRecord, so one field serves all three sections. Each section lists it
// first and its id second, and ReadRows relies on that order.
constexpr Field kStateField{kFlagsColumn, &ExaRecord::state, Digits{5}, FieldRole::Identity};

constexpr auto kEditStyleSection = MakeSection<KfEditStyle>(
    "KFEDTS", kStateField, Field{"EDTN", &KfEditStyle::id, Digits{8}, FieldRole::Identity},
    Field{"NAME", &KfEditStyle::name}, Field{"EDIT", &KfEditStyle::text}, Field{"TYPE", &KfEditStyle::type, Digits{5}},
    Field{"CNTR", &KfEditStyle::counter, Digits{8}}, Field{"SEQN", &KfEditStyle::sequence, Digits{5}},
    Field{"FLAG", &KfEditStyle::flag, Digits{10}}, Field{"RSVD", &KfEditStyle::reserved});

constexpr auto kFormatSection = MakeSection<KfFormat>(
    "KFFRMT", kStateField, Field{"FMTN", &KfFormat::id, Digits{8}, FieldRole::Identity}, Field{"NAME", &KfFormat::name},
    Field{"FRMT", &KfFormat::text}, Field{"TYPE", &KfFormat::type, Digits{5}},
    Field{"CNTR", &KfFormat::counter, Digits{8}}, Field{"GENE", &KfFormat::generator, Digits{8}});

constexpr auto kValidRuleSection = MakeSection<KfValidRule>(
    "KFVALD", kStateField, Field{"VLDN", &KfValidRule::id, Digits{8}, FieldRole::Identity},
    Field{"NAME", &KfValidRule::name}, Field{"VALD", &KfValidRule::text}, Field{"TYPE", &KfValidRule::type, Digits{5}},
    Field{"CNTR", &KfValidRule::counter, Digits{8}}, Field{"VMSG", &KfValidRule::message},
    Field{"GENE", &KfValidRule::generator, Digits{8}});

// Null until PdmSetKfLibraryRebuild is called. Until then a file without the sections leaves the
// libraries as they are.
PdmKfLibraryRebuild libraryRebuild = nullptr;

// A record made and deleted since the last save never reached a file.
template <typename Record>
std::vector<std::reference_wrapper<const Record>> Written(const std::list<Record>& records) {
    // The wrappers point into the library's own list, so no record may be removed from it before
    // the section is written.
    std::vector<std::reference_wrapper<const Record>> written;
    for (const Record& record : records) {
        if (!record.state.Has(Flags<ExaState>{ExaState::New, ExaState::Deleted})) written.emplace_back(record);
    }
    return written;
}

// Every row is kept, deleted ones too, under the id that the file gives it.
template <typename Record, typename Fields>
void ReadRows(FilStream& stream, const TblSection<Record, Fields>& section, Record& (*create)(KfStyleLibraries&),
              void (*setId)(KfStyleLibraries&, Record&, int32_t), KfStyleLibraries& libraries) {
    OidMaps maps;
    TblSectionReader reader(stream, section, maps);
    while (reader.Next()) {
        Record& record = create(libraries);
        reader.LoadValues(record);
        // The saved state replaces whatever state the record got while it was created and loaded,
        // so this must follow LoadValues.
        record.state = Flags<ExaState>::FromBits(reader.Int(kFlagsColumn));
        // The id column is found by its place, second in the field list; a field put before it
        // would be read as the id. A row with id 0 keeps the id that its creation left it.
        const int32_t id = reader.Int(std::get<1>(section.fields).name);
        if (id != 0) setId(libraries, record, id);
    }
}

bool WritesKfSections(const PdmModel& model) {
    // The test for attributes also guards the callers, which dereference the pointer right after
    // it.
    return SysHasExtendedAttributes() && SysIsKfEdition() && model.attributes;
}

}  // namespace

bool PdmWriteKfTables(FilStream& stream, const ExaAttributeSet& set) {
    const KfStyleLibraries& libraries = set.styles;
    return TblWriteSection(stream, kEditStyleSection, Written(libraries.editRows)) &&
           TblWriteSection(stream, kFormatSection, Written(libraries.formats)) &&
           TblWriteSection(stream, kValidRuleSection, Written(libraries.validRules));
}

bool PdmReadKfTables(FilStream& stream, ExaAttributeSet& set) {
    KfStyleLibraries& libraries = set.styles;
    bool read = false;
    while (const std::optional<std::string> name = TblReadNextTableName(stream)) {
        if (*name == kEditStyleSection.name) {
            ReadRows(stream, kEditStyleSection, KfCreateEditStyle, KfSetEditStyleId, libraries);
        } else if (*name == kFormatSection.name) {
            ReadRows(stream, kFormatSection, KfCreateFormat, KfSetFormatId, libraries);
        } else if (*name == kValidRuleSection.name) {
            ReadRows(stream, kValidRuleSection, KfCreateValidRule, KfSetValidRuleId, libraries);
        } else {
            // The name has already been consumed. Going back lets the caller read that table from
            // its start.
            TblRewindToTable(stream);
            break;
        }
        // Rows loaded before the failure stay in the set.
        if (stream.Failed()) return false;
        read = true;
        // The rules are written last, so reading stops here without touching the next table's
        // name.
        if (*name == kValidRuleSection.name) break;
    }
    return read;
}

void PdmSetKfLibraryRebuild(PdmKfLibraryRebuild rebuild) {
    libraryRebuild = rebuild;
}

bool PdmReadKfSections(FilStream& stream, PdmModel& model) {
    if (!WritesKfSections(model)) {
        PdmSkipKfTables(stream);
        return false;
    }
    // The order of the tests matters: sections that were read, or a stream that failed, end it
    // before the rebuild, so a damaged file never has its libraries made again.
    return !PdmReadKfTables(stream, *model.attributes) && !stream.Failed() && libraryRebuild && libraryRebuild(model);
}

bool PdmWriteKfSections(FilStream& stream, const PdmModel& model) {
    // Having nothing to write counts as success, since false means a failed write.
    return !WritesKfSections(model) || PdmWriteKfTables(stream, *model.attributes);
}

}  // namespace qv
