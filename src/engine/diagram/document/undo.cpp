/*
 * Snapshots symbols before an operation changes them, and later either puts the snapshots back or
 * makes the operation final. GedUndoBegin commits what the model's documents still hold, sets the
 * operation and lists symbols through GedUndoAdd; the caller makes its changes afterwards, except
 * for deletions, which happen while listing. GedUndoApply restores from the entries, and
 * GedUndoDiscard drops them and removes for good what was only soft-deleted. The state lives in
 * the document's GedUndo, whose handles are tested before use.
 */
#include "engine/diagram/document/undo.h"

#include "engine/diagram/document/document.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/diagram/symbols/synonyms.h"

namespace qv {
namespace {

bool ChangesPlace(GedUndoOp operation) {
    return operation == GedUndoOp::Move || operation == GedUndoOp::Resize || operation == GedUndoOp::Points;
}

bool Deletes(GedUndoOp operation) {
    return operation == GedUndoOp::DeleteWithObjects || operation == GedUndoOp::DeleteSymbolsOnly;
}

// With a synonym count of 2 or more, deleting this symbol leaves the object alone.
bool StandsForItsObject(const SymSymbol& symbol) {
    return symbol.object && SymSynonymCount(symbol) <= 1;
}

void Delete(SymSymbol& symbol, GedUndoOp operation) {
    const bool withObject = operation == GedUndoOp::DeleteWithObjects;
    // Must run before SymSoftDelete, while IsDeleted still tells whether the symbol was deleted
    // earlier.
    if (withObject && StandsForItsObject(symbol) && !symbol.IsDeleted()) ObjSoftDelete(*symbol.object);
    SymSoftDelete(symbol, withObject);
}

void SymUndo(SymSymbol& symbol, const GedUndo::Entry& entry, GedUndoOp operation) {
    switch (operation) {
        case GedUndoOp::None: break;
        case GedUndoOp::Move:
        case GedUndoOp::Resize:
        case GedUndoOp::Points: symbol.RestorePlace(entry.place); break;
        case GedUndoOp::DisplayFlags: {
            // Lives until the end of the case, so it brackets the assignment of the flags.
            const SymChange change(symbol);
            symbol.display = entry.display;
            break;
        }
        case GedUndoOp::Hide:
            // A symbol that was already hidden before the operation stays hidden.
            if (!entry.display.Has(SymDisplay::Hidden)) SymShow(symbol);
            break;
        case GedUndoOp::Show:
            if (entry.display.Has(SymDisplay::Hidden)) SymHide(symbol);
            break;
        case GedUndoOp::ShadowOn:
            // The Shadow bit compared here was filled in by GedUndoAdd from SymHasShadow.
            if (!entry.display.Has(SymDisplay::Shadow)) SymClearShadow(symbol);
            break;
        case GedUndoOp::ShadowOff:
            if (entry.display.Has(SymDisplay::Shadow)) SymSetShadow(symbol);
            break;
        case GedUndoOp::DeleteWithObjects:
        case GedUndoOp::DeleteSymbolsOnly: SymRestore(symbol); break;
    }
}

// Only an object that was deleted with its symbol goes; any other just loses the symbol.
void SymDiscardUndo(SymSymbol& symbol) {
    if (!symbol.IsDeleted()) return;
    // Read before DiscardUndo, so that the call and the branch below act on the same answer.
    const bool withObject = symbol.object && symbol.object->flags.Has(ObjFlag::SoftDeleted);
    symbol.DiscardUndo(withObject);
    if (withObject) {
        ObjDelete(*symbol.object);
    } else {
        GedRemoveSymbol(symbol);
    }
}

// Takes a copy, so the caller's list keeps its order. Entries box A, link L, box B become L, A, B
// with true and A, B, L with false; an empty handle counts as no link.
std::vector<GedUndo::Entry> LinksFirst(std::vector<GedUndo::Entry> entries, bool linksFirst) {
    std::ranges::stable_partition(
        entries, [&](const GedUndo::Entry& entry) { return (entry.symbol && entry.symbol->AsLink()) == linksFirst; });
    return entries;
}

}  // namespace

void GedUndoBegin(GedDocument& document, GedUndoOp operation, const SymList& symbols) {
    GedUndoClearAll(document);
    // Set before listing, because GedUndoAdd ignores symbols while the operation is None.
    document.undo.operation = operation;
    SymEach(symbols, [&](SymSymbol& symbol) { GedUndoAdd(document, symbol); });
}

void GedUndoBeginAll(GedDocument& document, GedUndoOp operation) {
    GedUndoBegin(document, operation, GrpList(document.graph));
}

void GedUndoBeginSelected(GedDocument& document, GedUndoOp operation) {
    GedUndoBegin(document, operation, GrpCollectSelection(document.graph));
}

void GedUndoAdd(GedDocument& document, SymSymbol& symbol) {
    GedUndo& undo = document.undo;
    // The insertion doubles as the test for duplicates: a symbol reached again, such as a link
    // with both ends in a moved group, keeps its first snapshot, and the recursion below ends.
    if (undo.operation == GedUndoOp::None || !undo.listed.insert(&symbol).second) return;
    Flags<SymDisplay> display = symbol.display;
    // DisplayFlags writes the flags back as they were, so only the other operations may replace
    // the bit.
    if (undo.operation != GedUndoOp::DisplayFlags) display.Set(SymDisplay::Shadow, SymHasShadow(symbol));
    // The snapshot has to precede the deletion in the next step, which changes the symbol.
    undo.entries.push_back({&symbol, symbol.SavePlace(), display});
    if (Deletes(undo.operation)) Delete(symbol, undo.operation);
    if (!ChangesPlace(undo.operation) || symbol.AsLink()) return;

    // Routes bend as their ends move and would not unbend by themselves, and a scaled member would not round back.
    SymEach(symbol.links, [&](LnkSymbol& link) { GedUndoAdd(document, link); });
    if (const GrpContainer* group = symbol.AsContainer()) {
        SymEach(GrpList(*group), [&](SymSymbol& member) { GedUndoAdd(document, member); });
    }
}

// False after GedUndoApply, although the entries are still there.
bool GedCanUndo(const GedDocument& document) {
    return document.undo.operation != GedUndoOp::None && !document.undo.entries.empty();
}

// Once undone, the operation's symbols stay listed: a second Undo succeeds and changes nothing.
bool GedUndoApply(GedDocument& document) {
    if (document.undo.entries.empty()) {
        GedUndoClearAll(document);
        return false;
    }
    // Reset before restoring, so that a later discard does not take the restored symbols for
    // pending deletions.
    const GedUndoOp operation = std::exchange(document.undo.operation, GedUndoOp::None);
    if (operation == GedUndoOp::None) return true;
    // Links come last: restoring an end can bend a route, and the saved route must then overwrite
    // the bent one.
    for (const GedUndo::Entry& entry : LinksFirst(document.undo.entries, false)) {
        if (entry.symbol) SymUndo(*entry.symbol, entry, operation);
    }
    return true;
}

void GedUndoDiscard(GedDocument& document) {
    // Moved out first, so the document already has an empty undo while symbols are being removed.
    GedUndo undo = std::exchange(document.undo, {});
    // For other operations, dropping the entries is the whole commit.
    if (!Deletes(undo.operation)) return;
    // Links go before the symbols they join.
    for (const GedUndo::Entry& entry : LinksFirst(std::move(undo.entries), true)) {
        if (entry.symbol) SymDiscardUndo(*entry.symbol);
    }
}

void GedUndoClearAll(GedDocument& document) {
    for (GedDocument* open : GedDocumentsOf(document.model)) GedUndoDiscard(*open);
}

void GedCommitDeletions(GedDocument& document) {
    for (GedDocument* open : GedDocumentsOf(document.model)) {
        if (Deletes(open->undo.operation)) GedUndoDiscard(*open);
    }
}

}  // namespace qv
