// The commands that add, remove and reorder a document's selected symbols. Each sees to the undo buffer.
#pragma once

#include "engine/diagram/document/document.h"
#include "engine/diagram/symbols/shapes.h"

namespace qv {

enum class GedDeletion { WithObjects, SymbolsOnly };

// Whether deleting the symbols of objects asks first. A setting.
bool GedGetConfirmDelete();
void GedSetConfirmDelete(bool confirm);
// What is done, or offered first: a sub-model keeps the objects and the root does not; Shift turns that round.
GedDeletion GedDefaultDeletion(const GedDocument& document, bool shiftHeld);
// It can be undone until the next operation.
void GedDeleteSymbols(GedDocument& document, const SymList& symbols, GedDeletion deletion);

void GedSelectAll(GedDocument& document);
void GedSelectClass(GedDocument& document, int32_t symbolClass);
// Those that could be selected and lie wholly within the area.
SymList GedSymbolsInside(const GedDocument& document, const GeoRect& area);

void GedDuplicateSelection(GedDocument& document);
void GedCreateSynonyms(GedDocument& document);
void GedGroupSelection(GedDocument& document);
void GedUngroupSelection(GedDocument& document);

void GedBringToFront(GedDocument& document);
void GedSendToBack(GedDocument& document);
void GedBringForward(GedDocument& document);
void GedSendBackward(GedDocument& document);

void GedProtectSelection(GedDocument& document);
void GedUnprotectAll(GedDocument& document);
void GedHideSelection(GedDocument& document);
void GedShowHidden(GedDocument& document);

// The picture of a WMF, BMP, DIB or RLE file becomes the selection, in the middle of the view. Null on failure.
SymSymbol* GedImportImage(GedDocument& document, std::string_view path);
// A WMF file takes a picture of the selection; a bitmap file only a bitmap selected alone.
[[nodiscard]] bool GedExportImage(GedDocument& document, std::string_view path);

}  // namespace qv
