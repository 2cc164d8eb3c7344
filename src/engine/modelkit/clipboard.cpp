/*
 * Turns a selection into the text of a model file and reads such text back into a document. The
 * model's own tables and reading come from callbacks, and a failure in either direction ends the
 * work.
 */
#include "engine/modelkit/clipboard.h"

#include <utility>

#include "engine/diagram/files/sections.h"
#include "engine/modelkit/model_diagram.h"
#include "engine/modelkit/selection.h"

namespace qv {

std::optional<std::string> MdlCopySelection(const GedDocument& document, const ModelFileKind& kind,
                                            const ClipTablesWriter& writeTables) {
    const SymList selection = GrpCollectSelection(document.graph);
    if (!MdlTravelsAsModel(selection)) return std::nullopt;
    const auto write = [&](FilStream& stream) {
        // Tables go first, and the symbols are not written if they fail.
        return writeTables(stream, MdlObjectsOfSymbols(selection)) &&
               DgsWriteSymbols(stream, document.graph, selection);
    };
    FilStream stream;
    if (!MdlWriteStream(stream, kind, write)) return std::nullopt;
    return std::string(stream.Contents());
}

bool MdlPasteSelection(GedDocument& document, std::string data, const ClipReader& read) {
    // Happens before reading, so even a failed paste has lost undo and selection.
    GedUndoClearAll(document);
    GedDeselectAll(document);
    FilStream stream(std::move(data));
    if (!read(stream)) return false;
    MdlShowMergedDiagram(document);
    return true;
}

}  // namespace qv
