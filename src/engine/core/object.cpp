/*
 * Keeps objects, the links that depend on them and the symbols that show them in step while texts,
 * ids, ends and deletion marks change. Each link is listed by the objects at its ends, and
 * deletion follows those lists from an object to its links, and on to the links of those.
 * ObjDelete guards against coming back to the same object and calls OnDelete, which by default
 * leads to ObjDeleteDefault; that either frees the object or leaves it marked. Soft deletion only
 * sets flags and hides nothing for good, so ObjUndelete can walk the same lists and reverse it.
 */
#include "engine/core/object.h"

#include "engine/core/object_access.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"

namespace qv {
namespace {

// One flag for the whole program, not one for each model.
bool loading = false;

// A copy, because what is done to a symbol may change the object's lists.
std::vector<Handle<ObjSymbol>> SymbolsOf(const ObjHeader& object) {
    const std::span<const Handle<ObjSymbol>> others = object.OtherSymbols();
    std::vector<Handle<ObjSymbol>> symbols(others.begin(), others.end());
    if (object.mainSymbol) symbols.insert(symbols.begin(), object.mainSymbol);
    return symbols;
}

void TellSymbols(const std::vector<Handle<ObjSymbol>>& symbols, void (ObjSymbol::*tell)()) {
    for (const Handle<ObjSymbol> symbol : symbols) {
        // Tested just before each call, because telling one symbol may free another, and its
        // handle is then null.
        if (symbol) (symbol.Get()->*tell)();
    }
}

// The newest links are the likeliest to go, so the search starts from the back.
void RemoveDependant(ObjHeader& object, const ObjLink& link) {
    std::vector<ObjLink*>& links = ObjAccess::Dependants(object);
    const auto found = std::find(links.rbegin(), links.rend(), &link);
    // A reverse iterator's base() is one place further on, hence the step: in A, B, C with B
    // found, found.base() is at C and std::next(found).base() is at B.
    if (found != links.rend()) links.erase(std::next(found).base());
}

void MarkModelModified(ObjHeader& object) {
    // A model is left out, since its Model() is itself for a root and the root for a sub-model.
    if (!ObjCast<MdlModel>(&object)) MdlSetModified(object.Model());
}

std::string Quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

}  // namespace

ScopedValue<bool> ObjSetLoading(bool on) {
    return {loading, on};
}

bool ObjIsLoading() {
    return loading;
}

void ObjSetName(ObjHeader& object, std::string_view name) {
    ObjAccess::Store(object).SetText(object, ObjSortKey::Name, name);
}

void ObjSetCode(ObjHeader& object, std::string_view code) {
    ObjAccess::Store(object).SetText(object, ObjSortKey::Code, code);
}

void ObjSetId(ObjHeader& object, int32_t id) {
    ObjAccess::Store(object).SetId(object, id);
    // Keeps ids unique later on: after an object takes id 40, new ones are numbered above 40.
    MdlReserveId(object.Model(), id);
}

void ObjSetDefaultNameCode(ObjHeader& object) {
    // The id must be set by now. A short name of Table and id 12 give the name Table_12 and the
    // code TABLE_12.
    const std::string name = std::string(object.Class().shortName.wording) + '_' + std::to_string(object.Id());
    ObjSetName(object, name);
    ObjSetCode(object, StrToUpper(name));
}

void ObjCopyTexts(ObjHeader& destination, const ObjHeader& source) {
    ObjSetName(destination, source.Name());
    ObjSetCode(destination, source.Code());
    destination.description = source.description;
    destination.annotation = source.annotation;
}

void ObjSetLinkEnds(ObjLink& link, ObjHeader* end1, ObjHeader* end2) {
    // The old ends must drop the link first, or they would go on listing it as a dependant.
    ObjClearLinkEnds(link);
    if (end1) ObjAccess::Dependants(*end1).push_back(&link);
    // A link from an object to itself is listed once; ObjClearLinkEnds makes the same test, so it
    // takes out just that one entry.
    if (end2 && end2 != end1) ObjAccess::Dependants(*end2).push_back(&link);
    ObjAccess::SetEnds(link, end1, end2);
}

void ObjClearLinkEnds(ObjLink& link) {
    ObjHeader* end1 = link.End1();
    ObjHeader* end2 = link.End2();
    if (end1) RemoveDependant(*end1, link);
    if (end2 && end2 != end1) RemoveDependant(*end2, link);
    ObjAccess::SetEnds(link, nullptr, nullptr);
}

void ObjMoveDependantBefore(ObjHeader& object, ObjLink& link, const ObjLink* before) {
    std::vector<ObjLink*>& links = ObjAccess::Dependants(object);
    // The test against the link itself comes before the erase, or the link would lose its place
    // and land at the end. A null or unlisted `before` does put it last, and a link that the
    // object does not list is not added. In A, B, C, moving C before A gives C, A, B.
    if (before != &link && std::erase(links, &link) > 0) links.insert(std::ranges::find(links, before), &link);
}

void ObjMarkModified(ObjHeader& object) {
    object.flags.Set(ObjFlag::Modified);
    MarkModelModified(object);
}

void ObjMarkNew(ObjHeader& object) {
    object.flags.Set(ObjFlag::New);
    MdlSetModified(object.Model());
}

// Only sets the mark; links and symbols stay as they are, unlike in ObjDelete.
void ObjMarkDeleted(ObjHeader& object) {
    object.flags.Set(ObjFlag::Deleted);
    MarkModelModified(object);
}

bool ObjCanFree(const ObjHeader& object) {
    // A mark is kept only when the settings ask for it, the model is not being cleared and the
    // object is no longer new.
    return !SysKeepsDeletionMarks() || object.Model().flags.Has(ObjFlag::Clearing) || object.flags.Has(ObjFlag::New);
}

void ObjHeader::OnDelete() {
    ObjDeleteDefault(*this);
}

std::span<const Handle<ObjSymbol>> ObjHeader::OtherSymbols() const {
    if (!otherSymbols_) return {};
    return *otherSymbols_;
}

void ObjHeader::AddOtherSymbol(ObjSymbol& symbol) {
    if (!otherSymbols_) otherSymbols_ = std::make_unique<std::vector<Handle<ObjSymbol>>>();
    // Handles of symbols that are gone are swept out here, so the list does not grow with them.
    std::erase_if(*otherSymbols_, [](Handle<ObjSymbol> other) { return !other; });
    otherSymbols_->emplace_back(&symbol);
}

void ObjHeader::RemoveOtherSymbol(const ObjSymbol& symbol) {
    if (!otherSymbols_) return;
    std::erase_if(*otherSymbols_, [&](Handle<ObjSymbol> other) { return other.Get() == &symbol; });
    if (otherSymbols_->empty()) otherSymbols_.reset();
}

// Cleaning up after one object can come back to it, as when a reference takes its columns and they their reference.
void ObjDelete(ObjHeader& object) {
    // Contains comes first: an object already taken from its store is left alone. The exchange
    // sets the flag and stops a nested call for an object still being deleted.
    if (!ObjAccess::Store(object).Contains(object) || std::exchange(ObjAccess::Dying(object), true)) return;
    // OnDelete may free the object, so it is reached through a handle afterwards. If it was only
    // marked, the flag is taken back and a later call can delete it again.
    const Handle<ObjHeader> survivor = &object;
    ObjAccess::OnDelete(object);
    if (survivor) ObjAccess::Dying(*survivor) = false;
}

void ObjDeleteDefault(ObjHeader& object) {
    // Holds the object after it leaves the store, because every step below still uses it; it is
    // freed when the function returns.
    std::unique_ptr<ObjHeader> freedOnReturn;
    if (ObjCanFree(object)) {
        freedOnReturn = ObjAccess::Store(object).Take(object);
        // Only a freed link leaves its ends. A marked one keeps them, and its ends go on listing
        // it.
        if (ObjLink* link = object.AsLink()) ObjClearLinkEnds(*link);
    } else {
        object.flags.Set(ObjFlag::Deleted);
        // Without this flag ObjUndelete refuses the object, so this deletion is final.
        object.flags.Clear(ObjFlag::SoftDeleted);
    }
    ObjDeleteDependants(object);
    ObjDropAllSymbols(object);
    ObjAccess::OnRelease(object);
    object.description.clear();
    object.annotation.clear();
    MdlSetModified(object.Model());
}

void ObjDeleteDependants(ObjHeader& object) {
    // Links that are merely marked still have this object as an end, so they are visited too.
    for (ObjLink& link : ObjDependants(object, Deleted::Include)) ObjDelete(link);
}

bool ObjSoftDelete(ObjHeader& object) {
    if (object.IsDeleted()) return false;
    // The flags are set before the links are visited, so a path that leads back here stops at the
    // test above.
    object.flags.Set({ObjFlag::Deleted, ObjFlag::SoftDeleted});
    TellSymbols(SymbolsOf(object), &ObjSymbol::SoftDeleteWithObject);
    for (ObjLink& link : ObjDependants(object)) ObjSoftDelete(link);
    return true;
}

bool ObjUndelete(ObjHeader& object) {
    if (!object.flags.Has(ObjFlag::SoftDeleted)) return false;
    object.flags.Clear({ObjFlag::Deleted, ObjFlag::SoftDeleted});
    TellSymbols(SymbolsOf(object), &ObjSymbol::RestoreWithObject);
    // The links to bring back are marked ones, so they must be included; those deleted for good
    // lack SoftDeleted and are refused.
    for (ObjLink& link : ObjDependants(object, Deleted::Include)) ObjUndelete(link);
    return true;
}

void ObjRedrawSymbols(const ObjHeader& object) {
    TellSymbols(SymbolsOf(object), &ObjSymbol::RedrawForObject);
}

void ObjDropAllSymbols(ObjHeader& object) {
    // The object lets go of its symbols before they are told, so one that looks back at it finds
    // itself no longer listed.
    const std::vector<Handle<ObjSymbol>> symbols = SymbolsOf(object);
    object.mainSymbol = nullptr;
    object.ClearOtherSymbols();
    TellSymbols(symbols, &ObjSymbol::DropWithObject);
}

std::string ObjFormatTitle(const ObjHeader& object, bool withEnds) {
    const ObjLink* link = withEnds ? object.AsLink() : nullptr;
    const ObjHeader* end1 = link ? link->End1() : nullptr;
    const ObjHeader* end2 = link ? link->End2() : nullptr;

    std::string title = ClsGetName(object.Class()) + ' ';
    // With one end the title reads like Column "Customer"."Id"; with two, like Reference "Places"
    // between Table "Customer" and Table "Order".
    if (end1 && !end2) title += Quoted(end1->Name()) + '.';
    title += object.Name().empty() ? " #" + std::to_string(object.Id()) : Quoted(object.Name());
    if (end1 && end2) {
        // The ends are formatted without their own ends, so the recursion stops after one level
        // even when an end is itself a link.
        title += (SysIsEnglish() ? " between " : " entre ") + ObjFormatTitle(*end1, false);
        title += (SysIsEnglish() ? " and " : " et ") + ObjFormatTitle(*end2, false);
    }
    return title;
}

void ObjSetNameCodeVars(const ObjHeader& object) {
    ClsSetNameVar(object.Class(), object.Name());
    VarSet("@OBJTCODE", object.Code().view());
}

}  // namespace qv
