// The private clipboard data of physical diagrams: a model file that holds only the selection. The front end scrambles
// it and carries it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/pdm/document.h"

namespace qv {

inline constexpr std::string_view kPdmClipboardFormat = "PDM Objects";
inline constexpr std::string_view kPdmClipboardFormatAlt = "Objets MPD";  // Pasted, but never copied.

// The selected symbols and their objects, with their rules; a table brings its columns, their domains, its indexes and
// its keys, and a view its tables. Nothing when there is no selection, or it is one picture, which travels as such.
[[nodiscard]] std::optional<std::string> PdmCopySelection(const PdmDocument& document);
// Makes new objects and symbols beside what is there. False, without a message, for damaged data; what was made stays.
[[nodiscard]] bool PdmPasteSelection(PdmDocument& document, std::string data);

}  // namespace qv
