/*
 * Keeps the synonym chains: a head symbol lists its members in synonyms, and each member points
 * back through synonymHead. These links and the two display flags derived from them have to change
 * together, which SymChainSynonym does for joining and SymLeaveSynonymChain for leaving. Chains
 * are one level deep, and the lookup functions build their lists afresh from the head.
 */
#include "engine/diagram/symbols/synonyms.h"

#include "engine/core/strings.h"
#include "engine/diagram/symbols/object_symbols.h"

namespace qv {
namespace {

// A chain of one is no chain.
void UpdateChainFlags(SymSymbol& symbol) {
    // Drops handles whose symbol is gone, so that the flags, and front() in PassOnHeadship, rest
    // on symbols that exist.
    std::erase_if(symbol.synonyms, [](Handle<SymSymbol> member) { return !member; });
    symbol.display.Set(SymDisplay::Synonym, static_cast<bool>(symbol.synonymHead));
    symbol.display.Set(SymDisplay::SynonymHead, !symbol.synonyms.empty());
}

// With A heading B, C and D, B becomes the head of C and D. Each member's synonymHead is cleared
// first because SymChainSynonym refuses a symbol that is still chained; for B itself that call
// does nothing.
void PassOnHeadship(SymSymbol& head) {
    const SymList members = std::exchange(head.synonyms, {});
    SymSymbol& heir = *members.front();
    SymEach(members, [&](SymSymbol& member) {
        member.synonymHead = nullptr;
        UpdateChainFlags(member);
        SymChainSynonym(heir, member);
    });
    // Read before the detaching, which takes the object from the old head.
    ObjHeader* object = head.Object();
    SymDetachFromObject(head);
    if (object && head.Graph()) ObjAttachSymbol(*object, heir, *head.Graph());
}

}  // namespace

SymSymbol* SymSynonymHead(const SymSymbol& symbol) {
    if (symbol.synonymHead) return symbol.synonymHead.Get();
    return symbol.IsChained() ? const_cast<SymSymbol*>(&symbol) : nullptr;
}

SymList SymChainOf(const SymSymbol& symbol) {
    SymSymbol* head = symbol.synonymHead ? symbol.synonymHead.Get() : const_cast<SymSymbol*>(&symbol);
    SymList chain{head};
    std::ranges::copy_if(head->synonyms, std::back_inserter(chain),
                         [](Handle<SymSymbol> member) { return member.Get(); });
    return chain;
}

SymList SymLiveChainOf(const SymSymbol& symbol) {
    SymList chain = SymChainOf(symbol);
    std::erase_if(chain, [](Handle<SymSymbol> member) { return member->IsDeleted(); });
    return chain;
}

std::size_t SymSynonymCount(const SymSymbol& symbol, bool includeDeleted) {
    if (!symbol.IsChained()) return 0;
    return (includeDeleted ? SymChainOf(symbol) : SymLiveChainOf(symbol)).size();
}

int32_t SymSynonymNumber(const SymSymbol& symbol) {
    // Numbers count live symbols: with A deleted, B and C of the chain A, B, C have 1 and 2.
    if (SymSynonymCount(symbol) <= 1 || symbol.IsDeleted()) return 0;
    const SymList chain = SymLiveChainOf(symbol);
    return static_cast<int32_t>(std::ranges::find(chain, &symbol, &Handle<SymSymbol>::Get) - chain.begin()) + 1;
}

SymSymbol* SymSynonymByNumber(const SymSymbol& symbol, int32_t number) {
    const SymList chain = SymLiveChainOf(symbol);
    return number >= 1 && number <= std::ssize(chain) ? chain[number - 1].Get() : nullptr;
}

std::string SymAppendSynonymNumber(std::string_view text, const SymSymbol& symbol) {
    const int32_t number = SymSynonymNumber(symbol);
    return number > 0 ? StrCat(text, " : ", StrFromLong(number)) : std::string(text);
}

void SymChainSynonym(SymSymbol& head, SymSymbol& symbol) {
    // A member passed as head stands for its own head, which keeps the chain one level deep.
    SymSymbol& first = head.synonymHead ? *head.synonymHead : head;
    if (&symbol == &first || &symbol.Class() != &first.Class() || !first.Class().synonymsAllowed) return;
    if (symbol.synonymHead || !symbol.synonyms.empty()) return;
    symbol.synonymHead = &first;
    first.synonyms.emplace_back(&symbol);
    UpdateChainFlags(first);
    UpdateChainFlags(symbol);
}

void SymLeaveSynonymChain(SymSymbol& symbol) {
    // Redrawn while the links still hold, since the rest of the chain cannot be reached from the
    // symbol afterwards.
    SymRedrawSynonyms(symbol);
    UpdateChainFlags(symbol);
    if (SymSymbol* head = std::exchange(symbol.synonymHead, nullptr).Get()) {
        std::erase(head->synonyms, Handle<SymSymbol>(&symbol));
        UpdateChainFlags(*head);
        SymDetachFromObject(symbol);
    } else if (!symbol.synonyms.empty()) {
        PassOnHeadship(symbol);
    }
    UpdateChainFlags(symbol);
}

std::unique_ptr<SymSymbol> SymCreateSynonym(GedDocument& document, SymSymbol& symbol, const GeoRect& place) {
    OidMaps maps;
    std::unique_ptr<SymSymbol> synonym = symbol.Class().synonymsAllowed ? symbol.Copy({document, maps}) : nullptr;
    if (!synonym) return nullptr;
    SymDetachFromObject(*synonym);
    SymCopyAttributes(*synonym, symbol);
    synonym->display.Set(SymDisplay::InSubModel, symbol.display.Has(SymDisplay::InSubModel));
    synonym->rect = place;
    SymChainSynonym(symbol, *synonym);
    SymRedrawSynonyms(symbol);
    return synonym;
}

void SymMoveLinksToSynonym(SymSymbol& target, SymSymbol& source) {
    SymEach(source.links, [&](LnkSymbol& link) {
        // A link can start and end at the same symbol, so both ends are tested.
        for (const LnkPlace end : {LnkPlace::Start, LnkPlace::End}) {
            if (link.EndAt(end) == &source) GedReattachLinkEnd(link, end, target, GeoRectCenter(target.GetBounds()));
        }
        LnkReattachLink(link, false);
    });
}

bool SymHandOverSynonymLinks(SymSymbol& symbol) {
    for (const Handle<SymSymbol> other : SymLiveChainOf(symbol)) {
        if (other == &symbol) continue;
        SymMoveLinksToSynonym(*other, symbol);
        return true;
    }
    return false;
}

void SymRemoveSynonyms(SymSymbol& head) {
    SymEach(head.synonyms, [](SymSymbol& member) {
        // Leaving first takes the member out of the head's list and refreshes the flags before the
        // symbol is destroyed.
        SymLeaveSynonymChain(member);
        SymDestroy(member);
    });
}

void SymRedrawSynonyms(const SymSymbol& symbol) {
    if (symbol.IsChained()) SymEach(SymChainOf(symbol), SymInvalidate);
}

}  // namespace qv
