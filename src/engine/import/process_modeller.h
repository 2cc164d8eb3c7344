// The domains and data items of a process modeller's file joining a conceptual model. The modeller writes the same
// table text as this program, with the domains in DFDDOMN and the data items in DFDINFO, in the columns of our own
// domain and data-item sections; nothing else of its model is read.
#pragma once

#include <string_view>

#include "engine/cdm/document.h"
#include "engine/core/stream.h"
#include "engine/core/text_id.h"
#include "engine/modelkit/merge_questions.h"

namespace qv {

namespace text {
inline constexpr Text kPviChooseFile{1219, "Choose the name of file to be imported"};
inline constexpr Text kPviImported{1220, "Domains and Data Items have been successfully imported."};
inline constexpr Text kPviNoData{1221, "No data found in this file."};
inline constexpr Text kPviCannotImport{1222, "Can not import this file."};
}  // namespace text

inline constexpr std::string_view kPviFileKind = "OFM";
inline constexpr std::string_view kPviFilter = "OFM Model (*.ofm)|*.ofm|All (*.*)|*.*|";

enum class PviOutcome {
    Imported,
    NoData,  // The file's tables hold no rows, or only deleted ones.
    Failed,  // A damaged file, an object that could not be made, or Cancel in a question.
};

// A code that the model has already asks whether the row replaces that object; No keeps it, and the file's data items
// of that domain then join the one kept. What was taken before a failure stays in the model.
[[nodiscard]] PviOutcome PviImportTables(FilStream& stream, MdlModel& model, MergePrompter& prompter);

// The whole import into the document's root model, told to the user: 26011 for a file that is no table text, 1220, 1221
// or 1222 at the end. On success the file's directory is remembered and the diagram is adjusted and shown whole.
bool PviImportFile(CdmDocument& document, std::string_view path, MergePrompter& prompter);

}  // namespace qv
