/*
 * Reads domains and data items from a file's table text and merges them into a conceptual model.
 * PviImportFile checks that the first table is the header, then passes the stream, now past that
 * name, to PviImportTables. An ImportRun there walks the remaining tables, reads the wanted ones
 * row by row and matches each row to the model by its code. One set of id maps serves both tables,
 * so what a domain row maps is there when the data items are read.
 */
#include "engine/import/process_modeller.h"

#include <optional>

#include "engine/cdm/sections.h"
#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/paths.h"
#include "engine/core/table_file.h"
#include "engine/modelkit/model_diagram.h"
#include "engine/modelkit/texts.h"

namespace qv {
namespace {

// Our own columns, under the modeller's table names.
template <typename T, typename Fields>
constexpr TblSection<T, Fields> Renamed(const TblSection<T, Fields>& section, std::string_view name) {
    return {name, section.fields};
}

constexpr auto kDomainTable = Renamed(kCdmDomainSection, "DFDDOMN");
constexpr auto kDataItemTable = Renamed(kCdmDataItemSection, "DFDINFO");

class ImportRun {
public:
    ImportRun(FilStream& stream, MdlModel& model, MergePrompter& prompter)
        : stream_(stream), model_(model), questions_(prompter) {}

    // Data items come only from DFDINFO, which ends the walk: a later DFDDOMN is not read.
    PviOutcome Run() {
        // A table of any other name takes neither branch, and the next pass asks the stream for
        // the name after it.
        bool read = true;
        while (read) {
            const std::optional<std::string> name = TblReadNextTableName(stream_);
            if (!name) break;
            if (*name == kDomainTable.name) {
                read = Take<CdmDomain>(kDomainTable);
            } else if (*name == kDataItemTable.name) {
                if (!Take<CdmDataItem>(kDataItemTable)) read = false;
                break;
            }
        }
        // Failure is tested first: a run that took ten rows and then met Cancel is Failed, not
        // Imported.
        if (!read || stream_.Failed()) return PviOutcome::Failed;
        return imported_ ? PviOutcome::Imported : PviOutcome::NoData;
    }

private:
    // False when the user cancelled or the table is damaged.
    template <typename T, typename Section>
    bool Take(const Section& section) {
        for (TblSectionReader row(stream_, section, maps_); row.Next();) {
            if (row.StoredFlags().Has(ObjFlag::Deleted)) continue;
            // Set before the question is asked, so a file whose one row is answered with No still
            // ends as Imported.
            imported_ = true;
            if (!TakeRow<T>(row)) return false;
        }
        return !stream_.Failed();
    }

    template <typename T, typename Row>
    bool TakeRow(const Row& row) {
        T* existing = MdlFindObjectByCode<T>(model_, row.TextOf(kCodeField.name));
        if (!existing) {
            T& object = ObjCreate<T>(model_);
            MergeRowValues(row, object);
            row.Map(object);
            return true;
        }
        switch (questions_.AskReplace(*existing)) {
            // Leaves before the object is changed or mapped, and the false ends the whole walk
            // through Take and Run.
            case MergeAnswer::Cancel: return false;
            case MergeAnswer::Yes:
                MergeRowValues(row, *existing);
                ObjMarkModified(*existing);
                break;
            case MergeAnswer::No: break;
        }
        // Kept or replaced, it stands for the row, so that the file's data items find their domain.
        row.Map(*existing);
        return true;
    }

    FilStream& stream_;
    MdlModel& model_;
    MergeQuestions questions_;
    OidMaps maps_;
    bool imported_ = false;
};

}  // namespace

PviOutcome PviImportTables(FilStream& stream, MdlModel& model, MergePrompter& prompter) {
    return ImportRun(stream, model, prompter).Run();
}

bool PviImportFile(CdmDocument& document, std::string_view path, MergePrompter& prompter) {
    std::optional<FilStream> stream = FilOpenStream(path, FilOpenMode::Read);
    if (!stream) return false;
    // A stream without any table name gives an empty optional, which is unequal to the header's
    // name and so is turned away here too.
    if (TblReadNextTableName(*stream) != kTblHeaderSection) {
        MsgError(text::kUnknownFileFormat);
        MsgError(text::kPviCannotImport);
        return false;
    }
    const PviOutcome outcome = PviImportTables(*stream, MdlGetRoot(document.model), prompter);
    if (outcome == PviOutcome::Failed) {
        // Rows taken before the failure may have changed the model, so the view is invalidated on
        // this path as well.
        GrvInvalidateView(document.view);
        MsgError(text::kPviCannotImport);
        return false;
    }
    FilRememberDirectory(path, kDfdPathKey);
    MdlShowMergedDiagram(document);
    MsgInfo(outcome == PviOutcome::Imported ? text::kPviImported : text::kPviNoData);
    return true;
}

}  // namespace qv
