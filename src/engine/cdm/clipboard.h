// The private clipboard data of conceptual diagrams: a model file that holds only the selection. The front end
// scrambles it and carries it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/cdm/document.h"

namespace qv {

inline constexpr std::string_view kCdmClipboardFormat = "CDM Objects";
inline constexpr std::string_view kCdmClipboardFormatAlt = "Objets MCD";  // Pasted, but never copied.

// The selected symbols and their objects, with the rules attached to them and the data items and domains of their
// attributes. Nothing when there is no selection, or it is one picture, which travels as such.
[[nodiscard]] std::optional<std::string> CdmCopySelection(const CdmDocument& document);
// Makes new objects and symbols beside what is there. False, without a message, for damaged data; what was made stays.
[[nodiscard]] bool CdmPasteSelection(CdmDocument& document, std::string data);

}  // namespace qv
