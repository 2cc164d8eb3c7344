// Copy and Paste of a diagram's selection, the same in both kinds of model: the data is a model file that holds only
// the selection.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/diagram/document/document.h"
#include "engine/modelkit/model_file.h"

namespace qv {

// Writes the model's own tables for the objects of the selected symbols.
using ClipTablesWriter = std::function<bool(FilStream& stream, const ObjList<>& objects)>;
// Reads the model's own tables and the symbols into the document.
using ClipReader = std::function<bool(FilStream& stream)>;

// Nothing when there is no selection, or it is one picture, which travels as such.
[[nodiscard]] std::optional<std::string> MdlCopySelection(const GedDocument& document, const ModelFileKind& kind,
                                                          const ClipTablesWriter& writeTables);
// Undo and the selection are cleared first, and what came in is shown selected.
[[nodiscard]] bool MdlPasteSelection(GedDocument& document, std::string data, const ClipReader& read);

}  // namespace qv
