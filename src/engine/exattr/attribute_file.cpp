/*
 * Stores an attribute set as three table sections, constants, definitions and values, and reads
 * them back. Writer turns the records into rows. Reader works in two steps: Collect keeps the rows
 * with the method that will take them, and Apply then runs these in file order, which lets values
 * find the definitions before them. Without merge rules the file's ids are kept; with them,
 * records are matched by name and clashes are settled by ExaClash. The functions after the classes
 * wrap this for model files, imports, exports and the default file of a set.
 */
#include "engine/exattr/attribute_file.h"

#include "engine/core/fields.h"
#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/settings.h"
#include "engine/exattr/texts.h"

namespace qv {
namespace {

// One row type serves the three sections; each lists the members that it stores.
struct Row : ExaRecord {
    // Written from the set's model; the Take methods do not look at it.
    int32_t modelKey = 0;
    NameText name;
    ExaTypeText type;
    LabelText label;
    ExaValueText value;
    int32_t objectType = 0;
    bool reserved = false;
    int32_t definitionId = 0;
    Handle<ObjHeader> object;
};

constexpr auto RecordFields(std::string_view idColumn) {
    return std::tuple{Field{kFlagsColumn, &Row::state, Digits{5}}, Field{idColumn, &Row::id},
                      Field{"MODL", &Row::modelKey}};
}

constexpr auto kConstantSection =
    MakeSection<Row>("VXTCNST", RecordFields("CNST"), Field{"NAME", &Row::name}, Field{"TYPE", &Row::type},
                     Field{"VALE", &Row::value}, Field{"RSRV", &Row::reserved});

constexpr auto kDefinitionSection = MakeSection<Row>(
    "VXTEXAT", RecordFields("EXAT"), Field{"NAME", &Row::name}, Field{"TYPE", &Row::type}, Field{"LABL", &Row::label},
    Field{"VALE", &Row::value}, Field{"TOBJ", &Row::objectType, Digits{5}}, Field{"RSRV", &Row::reserved});

constexpr auto kValueSection = MakeSection<Row>("VXTEXAV", RecordFields("EXAV"), Field{"EXAT", &Row::definitionId},
                                                Field{"VALE", &Row::value}, Field{"OBJT", &Row::object});

constexpr std::string_view kSubModelSections[] = {"VXTSUBM", "VXTSUBO"};
constexpr std::string_view kStyleSections[] = {"KFEDTS", "KFFRMT", "KFVALD"};

// Appended to the code of the set to form the key of a setting, so each set has its own.
constexpr std::string_view kUseDefaultFileSuffix = "ExaUseDefFile";
constexpr std::string_view kDefaultFileSuffix = "ExaDefFile";

class Writer {
public:
    Writer(FilStream& stream, const ExaAttributeSet& set, Deleted deleted)
        : stream_(stream), set_(set), deleted_(deleted) {}

    bool WriteConstants() const {
        std::vector<Row> rows;
        for (const ExaConstant& constant : set_.constants) {
            if (!Writes(constant)) continue;
            Row& row = AddRow(rows, constant);
            row.name = constant.name;
            row.type = constant.type;
            row.value = constant.value;
            row.reserved = constant.reserved;
        }
        return TblWriteSection(stream_, kConstantSection, rows);
    }

    bool WriteDefinitions() const {
        std::vector<Row> rows;
        for (const ExaAttribute& definition : set_.definitions) {
            if (!Writes(definition)) continue;
            Row& row = AddRow(rows, definition);
            row.name = definition.name;
            row.type = definition.type;
            row.label = definition.label;
            row.value = definition.defaultValue;
            row.objectType = definition.objectType;
            row.reserved = definition.reserved;
        }
        return TblWriteSection(stream_, kDefinitionSection, rows);
    }

    bool WriteValues() const {
        std::vector<Row> rows;
        for (const ExaAttribute& definition : set_.definitions) {
            for (const ExaValue& value : definition.values.All()) {
                // A value whose definition is left out would find no owner on reading, and one
                // without an object has nothing to belong to.
                if (!Writes(definition) || !Writes(value) || !value.object) continue;
                Row& row = AddRow(rows, value);
                row.definitionId = definition.id;
                row.value = value.text;
                row.object = value.object;
            }
        }
        return TblWriteSection(stream_, kValueSection, rows);
    }

private:
    bool Writes(const ExaRecord& record) const {
        // Live records always pass. A deleted one passes with Deleted::Include, but not when it is
        // still marked New.
        return !record.IsDeleted() || (deleted_ == Deleted::Include && !record.state.Has(ExaState::New));
    }

    Row& AddRow(std::vector<Row>& rows, const ExaRecord& record) const {
        Row& row = rows.emplace_back();
        // Copies the shared part, with state and id, in one assignment. The returned reference
        // holds until the next row is added, as the vector may move its rows.
        static_cast<ExaRecord&>(row) = record;
        row.modelKey = set_.model ? set_.model->key : 0;
        return row;
    }

    FilStream& stream_;
    const ExaAttributeSet& set_;
    Deleted deleted_;
};

bool SkipSections(FilStream& stream, std::span<const std::string_view> names) {
    bool skipped = false;
    while (const auto name = TblReadNextTableName(stream)) {
        if (std::ranges::find(names, *name) == names.end()) {
            // Steps back so that the next reader finds the name of this table again.
            TblRewindToTable(stream);
            break;
        }
        // Set before the skipping, so true means that a listed table was found, even if the stream
        // then failed.
        skipped = true;
        if (!TblSkipTable(stream, *name)) break;
    }
    return skipped;
}

// Without merge rules it loads: every row becomes a record with the id that the file gives it. The rows are all read
// before any is taken, so that a damaged file changes nothing.
class Reader {
public:
    Reader(FilStream& stream, ExaAttributeSet& set, OidMaps& maps, std::optional<ExaMergeRules> merge)
        : stream_(stream), set_(set), maps_(maps), merge_(merge) {}

    bool Read() { return Collect() && Apply(); }

    // Reads the rows and keeps them. False when the stream has failed.
    bool Collect() {
        SkipSections(stream_, kSubModelSections);
        while (!stream_.Failed() && ReadNextSection()) {
        }
        return !stream_.Failed();
    }

    // Puts what was collected into the set. False when the user cancelled.
    bool Apply() {
        for (const auto& [take, row] : rows_) {
            // Checked before each row, so a cancel stops the rest but keeps what was taken before.
            if (cancelled_) break;
            (this->*take)(row);
        }
        return !cancelled_;
    }

    bool ReadDefinitions() const { return readDefinitions_; }
    std::size_t ConstantsTaken() const { return constantsTaken_; }
    std::size_t DefinitionsTaken() const { return definitionsTaken_; }

private:
    using Take = void (Reader::*)(const Row&);

    // False when no further section is to be looked at.
    bool ReadNextSection() {
        const bool withValues = !merge_ || merge_->withValues;
        const std::optional<std::string> name = TblReadNextTableName(stream_);
        if (name == kConstantSection.name) {
            ReadRows(kConstantSection, &Reader::TakeConstant);
            return true;
        }
        if (name == kDefinitionSection.name) {
            ReadRows(kDefinitionSection, &Reader::TakeDefinition);
            readDefinitions_ = true;
            // Without values the reading ends here, and the stream is left behind the definitions.
            return withValues;
        }
        if (name == kValueSection.name && withValues) {
            ReadRows(kValueSection, &Reader::TakeValue);
        } else if (name) {
            // A section that is not wanted is left unread, with its name still ahead in the
            // stream.
            TblRewindToTable(stream_);
        }
        return false;
    }

    template <typename Section>
    void ReadRows(const Section& section, Take take) {
        TblSectionReader reader(stream_, section, maps_);
        for (Row row; reader.Next();) {
            reader.Load(row);
            // A load keeps deleted rows with their state; a merge drops them, so the Take methods
            // meet them in a load alone.
            if (!merge_ || !row.IsDeleted()) rows_.emplace_back(take, row);
        }
    }

    // Needs merge rules, as merge_ is read unchecked. Keep gives false and any other rule true,
    // with one exception: under Ask a row that differs is put to the user. There No and Cancel
    // both give false, and Cancel also ends Apply. Equal rows raise no question under Ask and
    // count as taken.
    bool MayReplace(const Row& row, bool differs, const Text& question) {
        if (merge_->clash != ExaClash::Ask || !differs) return merge_->clash != ExaClash::Keep;
        VarSet("NAME", row.name);
        const MsgAnswer answer = MsgAsk(question, MsgButtons::YesNoCancel);
        cancelled_ = answer == MsgAnswer::Cancel;
        return answer == MsgAnswer::Yes;
    }

    void TakeConstant(const Row& row) {
        // Constants are matched by name and type together, so the same name with another type
        // makes a new one. A load matches nothing.
        ExaConstant* constant = merge_ ? ExaFindConstant(set_, row.name, row.type) : nullptr;
        if (constant) {
            VarSet("TYPE", row.type);
            VarSet("OLD", constant->value);
            VarSet("NEW", row.value);
            if (!MayReplace(row, constant->value != row.value, text::kExaAskReplaceConstant)) return;
        } else {
            constant = &ExaNewConstant(set_);
            constant->state = row.state;
            // A load restores the id from the file. A merged record keeps the one it was created
            // with, since the file's id could belong to another record of the set.
            if (!merge_) ExaRenumberConstant(*constant, row.id);
        }
        constant->name = row.name;
        constant->type = row.type;
        constant->value = row.value;
        constant->reserved = row.reserved;
        ++constantsTaken_;
    }

    void TakeDefinition(const Row& row) {
        // A row for an unknown object type is dropped, and its values with it, because its id does
        // not reach definitions_.
        if (!ExaFindObjectType(set_, row.objectType)) return;
        ExaAttribute* existing = merge_ ? ExaFindDef(set_, row.objectType, row.name) : nullptr;
        ExaAttribute& definition = existing ? *existing : ExaNewDef(set_);
        // Entered before the clash is settled, so the values find the definition even if it is
        // kept as it is. If the file's id 7 meets an existing definition with id 3, the value rows
        // for 7 go to that one. For a repeated id the first row counts. The pointers have to stay
        // good until Apply ends.
        definitions_.try_emplace(row.id, &definition);
        if (existing) {
            const bool same =
                existing->type == row.type && existing->label == row.label && existing->defaultValue == row.value;
            if (!MayReplace(row, !same, text::kExaAskReplaceAttribute)) return;
        } else {
            definition.state = row.state;
            if (!merge_) ExaRenumberDef(definition, row.id);
        }
        definition.objectType = row.objectType;
        definition.name = row.name;
        definition.type = row.type;
        definition.label = row.label;
        definition.defaultValue = row.value;
        definition.reserved = row.reserved;
        ++definitionsTaken_;
    }

    void TakeValue(const Row& row) {
        const auto found = definitions_.find(row.definitionId);
        if (found == definitions_.end()) return;
        ExaAttribute& definition = *found->second;
        // When the definition is for the model's own class, the value goes to the model of the
        // set, whatever object the row names.
        const bool ofModel = set_.model && set_.model->Class().id == definition.objectType;
        ObjHeader* object = ofModel ? set_.model : row.object.Get();
        if (!object || object->Class().id != definition.objectType) return;

        // Deleted rows are never matched, so each becomes a record of its own beside a live value.
        ExaValue* value = row.IsDeleted() ? nullptr : definition.values.Find(*object);
        // In a load a value that is already there stays. In a merge it stays under Keep and is
        // otherwise overwritten without a question.
        if (value && (!merge_ || merge_->clash == ExaClash::Keep)) return;
        if (!value) value = &ExaNewValue(definition, *object, row.state);
        if (!merge_) ExaRenumberValue(*value, row.id);
        value->text = row.value;
    }

    FilStream& stream_;
    ExaAttributeSet& set_;
    OidMaps& maps_;
    std::optional<ExaMergeRules> merge_;
    std::vector<std::pair<Take, Row>> rows_;                  // In the order of the file.
    std::unordered_map<int32_t, ExaAttribute*> definitions_;  // By the file's ids.
    bool cancelled_ = false;
    bool readDefinitions_ = false;
    std::size_t constantsTaken_ = 0;
    std::size_t definitionsTaken_ = 0;
};

}  // namespace

bool ExaWriteSections(FilStream& stream, const ExaAttributeSet& set, Deleted deleted) {
    const Writer writer(stream, set, deleted);
    return writer.WriteConstants() && writer.WriteDefinitions() && writer.WriteValues();
}

bool ExaLoadModelSections(FilStream& stream, ExaAttributeSet& set, OidMaps& maps) {
    // Cleared before anything is read, so a failed load does not bring the old contents back.
    ExaClearSet(set);
    return Reader(stream, set, maps, std::nullopt).Read();
}

bool ExaReadSections(FilStream& stream, ExaAttributeSet& set, OidMaps& maps, ExaMergeRules rules) {
    return Reader(stream, set, maps, rules).Read();
}

bool PdmSkipKfTables(FilStream& stream) {
    return SkipSections(stream, kStyleSections);
}

bool ExaFindConstantSection(FilStream& stream, bool showMessage) {
    const std::size_t start = stream.Tell();
    if (TblSeekTable(stream, kConstantSection.name)) {
        // Reader has to meet the section's name itself, so the stream goes back to the start of
        // the table. When the search fails it returns to where it was.
        TblRewindToTable(stream);
        return true;
    }
    stream.Seek(start);
    if (showMessage) MsgError(text::kExaNoAttributes);
    return false;
}

bool ExaImportFile(ExaAttributeSet& set, std::string_view path, ExaClash clash, ExaWithValues values) {
    std::optional<FilStream> stream = FilOpenStream(path, FilOpenMode::Read);
    VarSet("@FILENAME", path);
    if (!stream || !ExaFindConstantSection(*stream, false)) {
        MsgError(text::kExaCannotImport);
        return false;
    }
    // A file written for this model, by a program that read a copy of it, knows its objects by their keys.
    OidMaps maps;
    const bool withValues = values == ExaWithValues::Yes;
    if (withValues && set.model) {
        for (ObjHeader& object : MdlListObjects(*set.model)) maps.keys.Map(object.key, object);
    }
    Reader reader(*stream, set, maps, ExaMergeRules{.withValues = withValues, .clash = clash});
    // Every file that a program writes has its definitions after its constants, even when there are none.
    if (!reader.Collect() || !reader.ReadDefinitions()) {
        MsgError(text::kExaCannotImport);
        return false;
    }
    // False here means cancelled; the counts below then cover the part that was merged.
    const bool merged = reader.Apply();
    // What was merged before a cancel stays, and has to be saved.
    if (!merged) ExaSetModelModified(set);
    VarSet("@CONSTANTS", std::to_string(reader.ConstantsTaken()));
    VarSet("@DEFINITIONS", std::to_string(reader.DefinitionsTaken()));
    FilRememberDirectory(path, kExaPathKey);
    return merged;
}

bool ExaImportCommand(ExaAttributeSet& set, std::string_view path) {
    if (!ExaImportFile(set, path, ExaClash::Ask)) return false;
    // Needed here, as ExaImportFile marks the model after a cancel only.
    ExaSetModelModified(set);
    MsgInfo(text::kExaImported);
    return true;
}

bool ExaExportCommand(const ExaAttributeSet& set, std::string_view path) {
    const auto write = [&](FilStream& stream) {
        const Writer writer(stream, set, Deleted::Skip);
        // Exports carry no values and no deleted records, so importing one brings just constants
        // and definitions.
        return writer.WriteConstants() && writer.WriteDefinitions() && FilWriteEndMark(stream);
    };
    if (!FilConfirmOverwrite(path) || !FilSaveSafely(path, write)) return false;
    FilRememberDirectory(path, kExaPathKey);
    return true;
}

bool ExaGetUseDefFile(std::string_view setCode) {
    return IniReadAppBool(StrCat(setCode, kUseDefaultFileSuffix), false);
}

void ExaSetUseDefFile(std::string_view setCode, bool use) {
    IniWriteAppBool(StrCat(setCode, kUseDefaultFileSuffix), use);
}

std::string ExaGetDefFile(std::string_view setCode) {
    return IniReadAppString(StrCat(setCode, kDefaultFileSuffix));
}

void ExaSetDefFile(std::string_view setCode, std::string_view path) {
    IniWriteAppString(StrCat(setCode, kDefaultFileSuffix), path);
}

bool ExaImportDefaultFile(ExaAttributeSet& set, ExaClash clash) {
    const std::string path = ExaGetDefFile(set.code);
    // Having nothing to import, with the setting off or no path stored, counts as success.
    return !ExaGetUseDefFile(set.code) || path.empty() || ExaImportFile(set, path, clash);
}

bool ExaLoadKfAttributeFile(ExaAttributeSet& set, std::string_view fileName) {
    // Both come before the lookup, since fileName may be relative to a restored directory.
    FilRestoreDirectory(kHomeKey);
    FilRestoreDirectory(kExaPathKey);
    // Keep asks nothing: existing constants and definitions stay, and new ones are added.
    if (!FilExists(fileName) || !ExaImportFile(set, fileName, ExaClash::Keep)) return false;
    ExaSetModelModified(set);
    return true;
}

}  // namespace qv
