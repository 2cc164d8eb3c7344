// Undo: one level, and no redo. An operation begins, lists its symbols, and only then changes them. Deleted symbols
// stay hidden in their diagram until the next operation, in any document of the model, commits the deletion.
#pragma once

#include <unordered_set>
#include <vector>

#include "engine/diagram/symbols/symbol.h"

namespace qv {

enum class GedUndoOp {
    None,
    Move,
    Resize,
    Points,
    DisplayFlags,
    Hide,
    Show,
    ShadowOn,
    ShadowOff,
    DeleteWithObjects,  // For these two, listing a symbol is what deletes it.
    DeleteSymbolsOnly,
};

struct GedUndo {
    struct Entry {
        Handle<SymSymbol> symbol;
        SymPlace place;
        Flags<SymDisplay> display;
    };

    GedUndoOp operation = GedUndoOp::None;
    std::vector<Entry> entries;
    std::unordered_set<Handle<SymSymbol>> listed;
};

// Each commits what went before.
void GedUndoBegin(GedDocument& document, GedUndoOp operation, const SymList& symbols = {});
void GedUndoBeginAll(GedDocument& document, GedUndoOp operation);
void GedUndoBeginSelected(GedDocument& document, GedUndoOp operation);
void GedUndoAdd(GedDocument& document, SymSymbol& symbol);

bool GedCanUndo(const GedDocument& document);
bool GedUndoApply(GedDocument& document);
// Commits this document's operation; or those of all documents of the model.
void GedUndoDiscard(GedDocument& document);
void GedUndoClearAll(GedDocument& document);
// The same, but only where the operation is a deletion; any other can still be undone.
void GedCommitDeletions(GedDocument& document);

}  // namespace qv
