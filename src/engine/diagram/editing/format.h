// The commands that change how a document's selected symbols look, and the questions behind their check marks. Some
// change the default for new symbols when nothing is selected.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/diagram/document/document.h"
#include "engine/diagram/symbols/shapes.h"

namespace qv {

// Commits what could be undone, then visits the selected symbols. Nothing happens without a selection.
void GedChangeSelection(GedDocument& document, const std::function<void(SymSymbol&)>& change);
SymSymbol* GedTopmostSelected(const GedDocument& document);

bool GedHoldsText(const SymSymbol& symbol);
// Anything but a straight line, a polyline or a link.
bool GedIsClosedFigure(const SymSymbol& symbol);
// Null for a symbol whose text the user cannot edit.
SymTextPart* GedEditableText(const SymSymbol* symbol);
void GedSetSymbolText(GedDocument& document, SymTextPart& symbol, std::string_view text);

bool GedHasShadow(const GedDocument& document);
void GedToggleShadow(GedDocument& document);

bool GedHasPenStyle(const GedDocument& document, GdiPenStyle style);

enum class GedArrows { None, End, Middle, Start, Both };
bool GedHasArrows(const GedDocument& document, GedArrows arrows);
void GedSetArrows(GedDocument& document, GedArrows arrows);

bool GedHasRouteStyle(const GedDocument& document, LnkLineFlag style);
void GedToggleRouteStyle(GedDocument& document, LnkLineFlag style);

// The font of the selected texts, or the default one when there are none; nothing when they differ.
std::optional<FntSpec> GedCommonFont(const GedDocument& document);
void GedSetTextFont(GedDocument& document, const FntSpec& font);
bool GedHasTextStyle(const GedDocument& document, FntStyle style);
void GedToggleTextStyle(GedDocument& document, FntStyle style);

// Texts centred both ways have only that alignment, not either half of it.
bool GedHasJustification(const GedDocument& document, GdcTextFlags alignment);

}  // namespace qv
