// Fitting the popup menu of symbols to one of them.
#include "engine/diagram/editing/format.h"
#include "windows/diagram/editor_window.h"

namespace qv {
namespace {

// Runs of items, by their positions in the menu resource.
struct Items {
    int first;
    int last = first;
};

constexpr Items kModifyText{2};
constexpr Items kSizes{4, 5};
constexpr int kLineStylePopup = 7;
constexpr Items kTextFormat{10, 13};
constexpr int kDispositionPopup = 16;

constexpr Items kArrows{6, 11};
constexpr Items kRoutes{12, 14};

constexpr Items kStraighten{0, 2};
constexpr Items kArrangeSymbols{3};
constexpr Items kArrangeLinks{4, 5};
constexpr Items kArrangeAll{3, 6};

// Later items move up, so a menu is pruned from its end.
void Remove(HMENU menu, Items items) {
    for (int position = items.last; position >= items.first; --position) DeleteMenu(menu, position, MF_BYPOSITION);
}

void PruneDisposition(HMENU menu, const SymSymbol& symbol) {
    if (GedIsClosedFigure(symbol)) {
        Remove(menu, kArrangeLinks);
        Remove(menu, kStraighten);
    } else {
        Remove(menu, symbol.AsLink() ? kArrangeSymbols : kArrangeAll);
    }
}

void PruneLineStyle(HMENU menu, const SymSymbol& symbol) {
    const SymClass* kind = &symbol.Class();
    if (kind == &SymLine::theClass || kind == &SymPolyline::theClass || kind == &LnkSymbol::theClass) return;
    if (!symbol.AsLink()) Remove(menu, kRoutes);
    Remove(menu, kArrows);
}

}  // namespace

void GedPrunePopupMenu(HMENU popup, const SymSymbol& symbol) {
    PruneDisposition(GetSubMenu(popup, kDispositionPopup), symbol);
    if (!GedHoldsText(symbol)) Remove(popup, kTextFormat);
    PruneLineStyle(GetSubMenu(popup, kLineStylePopup), symbol);
    if (!GedIsClosedFigure(symbol)) Remove(popup, kSizes);
    if (!GedEditableText(&symbol)) Remove(popup, kModifyText);
}

}  // namespace qv
