// Synonyms: further symbols of one object in one diagram. They form a chain whose head is the symbol that the object
// knows; deleted symbols stay in it for undo, but are not counted.
#pragma once

#include <string>

#include "engine/diagram/symbols/symbol.h"

namespace qv {

SymSymbol* SymSynonymHead(const SymSymbol& symbol);  // Null when it is not chained.
// The head and the members; just the symbol when it is not chained.
SymList SymChainOf(const SymSymbol& symbol);
SymList SymLiveChainOf(const SymSymbol& symbol);
std::size_t SymSynonymCount(const SymSymbol& symbol, bool includeDeleted = false);  // 0 when it is not chained.
int32_t SymSynonymNumber(const SymSymbol& symbol);  // From 1; 0 when it is alone or deleted.
SymSymbol* SymSynonymByNumber(const SymSymbol& symbol, int32_t number);
std::string SymAppendSynonymNumber(std::string_view text, const SymSymbol& symbol);  // "Client : 2"

// Nothing happens when the class allows no synonyms, or the symbol is in a chain already.
void SymChainSynonym(SymSymbol& head, SymSymbol& symbol);
// The symbol loses its object. When it was the head, the next one takes its place.
void SymLeaveSynonymChain(SymSymbol& symbol);
// Chained but in no container yet; null when the class allows none.
std::unique_ptr<SymSymbol> SymCreateSynonym(GedDocument& document, SymSymbol& symbol, const GeoRect& place);

void SymMoveLinksToSynonym(SymSymbol& target, SymSymbol& source);
// To another live symbol of its chain; false when there is none.
bool SymHandOverSynonymLinks(SymSymbol& symbol);
void SymRemoveSynonyms(SymSymbol& head);
void SymRedrawSynonyms(const SymSymbol& symbol);  // The whole chain.

}  // namespace qv
