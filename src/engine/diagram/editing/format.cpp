/*
 * Answers whether the selected symbols share a look, and changes that look. The questions walk the
 * graph's children and stop at the first selected symbol that fails; without a selection, shadow
 * and route style answer from the document's options, while arrows and justification answer false.
 * The toggles ask the matching question first and apply the opposite, so a mixed selection is
 * first switched on as a whole. Font questions and changes turn to the default text font when
 * nothing is selected.
 */
#include "engine/diagram/editing/format.h"

#include "engine/core/settings.h"
#include "engine/diagram/symbols/arrange.h"

namespace qv {
namespace {

// Nothing without a selection.
template <typename Test>
std::optional<bool> AllSelected(const GedDocument& document, Test test) {
    // Stays empty until a selected symbol passes, so callers can tell no selection from a failed
    // test and pick their own fallback with value_or or == true.
    std::optional<bool> all;
    for (const SymSymbol& symbol : document.graph.Children()) {
        if (!symbol.IsSelected()) continue;
        if (!test(symbol)) return false;
        all = true;
    }
    return all;
}

// Runs after a change of text or font, when the room needed may differ; with autoAdjust off the
// symbol keeps its size.
void Refit(GedDocument& document, SymSymbol& symbol) {
    if (document.options.autoAdjust) SymAdjustSize(document, symbol);
}

// The arrows of a model's links say what the model is, and are not the user's to choose.
SymPolyline* PlainPolyline(const SymSymbol& symbol) {
    return symbol.object ? nullptr : SymCast<SymPolyline>(&symbol);
}

bool Includes(GedArrows arrows, LnkPlace place) {
    if (place == LnkPlace::Middle) return arrows == GedArrows::Middle;
    // Both means start and end without the middle, and None matches no place.
    return arrows == GedArrows::Both || arrows == (place == LnkPlace::Start ? GedArrows::Start : GedArrows::End);
}

void Square(SymLine& line) {
    const SymChange change(line);
    // Taken before either coordinate is overwritten, so the line turns about its old centre. One
    // from (0,0) to (10,4) is wider than high and becomes horizontal; equal extents give a
    // vertical line.
    const GeoPoint middle = GeoRectCenter(line.rect);
    if (GeoRectWidth(line.rect) > GeoRectHeight(line.rect)) {
        line.rect.y1 = line.rect.y2 = middle.y;
    } else {
        line.rect.x1 = line.rect.x2 = middle.x;
    }
}

void SetRouteStyle(SymSymbol& symbol, LnkLineStyle style) {
    if (auto* polyline = SymCast<SymPolyline>(&symbol)) LnkSetLineStyle(*polyline, style);
    auto* line = SymCast<SymLine>(&symbol);
    // Rounded leaves a straight line as it was. An empty style clears its flags, but a line
    // squared earlier stays square.
    if (!line || style.Has(LnkLineFlag::Rounded)) return;
    if (style.Has(LnkLineFlag::Routed)) Square(*line);
    line->lineStyle = style;
    SymMarkChanged(*line);
}

// Those of the selected texts, or else the default one.
std::vector<FntFont> FontsInQuestion(const GedDocument& document) {
    std::vector<FntFont> fonts;
    for (const SymSymbol& symbol : document.graph.Children()) {
        if (symbol.IsSelected() && GedHoldsText(symbol)) fonts.push_back(symbol.GetFont());
    }
    // The list is never empty, which GedCommonFont needs for its call of front(). Selected symbols
    // without text also end up here.
    if (fonts.empty()) fonts.push_back(FntGetDefaultTextFont());
    return fonts;
}

void ChangeFonts(GedDocument& document, const std::function<FntSpec(FntSpec)>& change) {
    // The default font changes only when nothing at all is selected; a selection without any text
    // changes neither the default nor a symbol. GedChangeSelection below returns at once in the
    // first case.
    if (!GrpHasSelection(document.graph)) FntSetDefaultTextFont(change(*FntGetDefaultTextFont()));
    GedChangeSelection(document, [&](SymSymbol& symbol) {
        if (!GedHoldsText(symbol)) return;
        // The change starts from each symbol's own font, so a style toggle keeps differing faces
        // and sizes apart.
        SymSetFont(symbol, FntGetFont(change(*symbol.GetFont())));
        Refit(document, symbol);
    });
}

bool Shows(const FntSpec& font, FntStyle style) {
    return style == FntStyle::Normal ? font.style.IsEmpty() || font.style.Has(style) : font.Shows(style);
}

bool AllJustified(const GedDocument& document, GdcTextFlags alignment) {
    return AllSelected(document, [&](const SymSymbol& symbol) {
               const auto* text = SymCast<SymTextPart>(&symbol);
               // A selected symbol that is not a text part makes the answer false.
               return text && text->justification.Has(alignment);
           }) == true;
}

}  // namespace

void GedChangeSelection(GedDocument& document, const std::function<void(SymSymbol&)>& change) {
    // Leaving here keeps what could be undone, since nothing is about to change.
    if (!GrpHasSelection(document.graph)) return;
    GedUndoClearAll(document);
    // The visits walk a list collected beforehand and not the graph's children, because a change
    // may turn a line into a polyline, as GedSetArrows does.
    SymEach(GrpCollectSelection(document.graph), change);
}

SymSymbol* GedTopmostSelected(const GedDocument& document) {
    const SymList selection = GrpCollectSelection(document.graph);
    // Takes the last of the collected selection, so the answer depends on the order of that list.
    return selection.empty() ? nullptr : selection.back().Get();
}

bool GedHoldsText(const SymSymbol& symbol) {
    return static_cast<bool>(symbol.GetFont());
}

bool GedIsClosedFigure(const SymSymbol& symbol) {
    return !SymCast<SymLine>(&symbol) && !SymCast<SymPolyline>(&symbol);
}

SymTextPart* GedEditableText(const SymSymbol* symbol) {
    // Null is accepted, so the result of a hit test can be passed straight in.
    return !symbol || symbol->object || SymCast<SymTitle>(symbol) ? nullptr : SymCast<SymTextPart>(symbol);
}

void GedSetSymbolText(GedDocument& document, SymTextPart& symbol, std::string_view text) {
    SymSetText(symbol, text);
    if (!symbol.font) SymSetFont(symbol, FntGetDefaultTextFont());
    // Comes last, because the fitted size depends on both the new text and the font.
    Refit(document, symbol);
}

bool GedHasShadow(const GedDocument& document) {
    return AllSelected(document, SymHasShadow).value_or(document.options.shadowNew);
}

void GedToggleShadow(GedDocument& document) {
    const bool on = !GedHasShadow(document);
    if (GrpHasSelection(document.graph)) {
        // The undo step begins before any symbol changes, and its kind records the direction.
        GedUndoBeginSelected(document, on ? GedUndoOp::ShadowOn : GedUndoOp::ShadowOff);
        SymEach(GrpCollectSelection(document.graph), on ? SymSetShadow : SymClearShadow);
    } else {
        document.options.shadowNew = on;
        GedPropagateOptions(document);
    }
}

bool GedHasPenStyle(const GedDocument& document, GdiPenStyle style) {
    return AllSelected(document,
                       [&](const SymSymbol& symbol) {
                           // A symbol without a pen fails for every style, Solid included. Below,
                           // an Alternate pen answers as Dot.
                           if (!symbol.pen) return false;
                           return style ==
                                  (symbol.pen->style == GdiPenStyle::Alternate ? GdiPenStyle::Dot : symbol.pen->style);
                       })
        .value_or(style == GdiPenStyle::Solid);
}

bool GedHasArrows(const GedDocument& document, GedArrows arrows) {
    return AllSelected(document, [&](const SymSymbol& symbol) {
               const SymPolyline* line = PlainPolyline(symbol);
               return line && std::ranges::all_of(kLnkPlaces, [&](LnkPlace place) {
                          // The match is exact: a polyline with arrows at both ends has Both, but
                          // neither Start nor End.
                          return line->Arrow(place).has_value() == Includes(arrows, place);
                      });
           }) == true;
}

void GedSetArrows(GedDocument& document, GedArrows arrows) {
    GedChangeSelection(document, [&](SymSymbol& symbol) {
        // A straight line must become a polyline to carry arrows. For None it is left alone, as
        // there is nothing to remove.
        auto* straight = arrows == GedArrows::None ? nullptr : SymCast<SymLine>(&symbol);
        SymPolyline* line = straight ? &GrpLineToPolyline(*straight) : PlainPolyline(symbol);
        if (!line) return;
        for (const LnkPlace place : kLnkPlaces) {
            if (!Includes(arrows, place)) {
                LnkRemoveArrow(*line, place);
            } else if (!line->Arrow(place)) {
                // Reached only where no arrow stands yet, so an existing arrow keeps its own kind.
                LnkSetArrow(*line, place, kArrowFilled);
            }
        }
    });
}

bool GedHasRouteStyle(const GedDocument& document, LnkLineFlag style) {
    return AllSelected(document,
                       [&](const SymSymbol& symbol) {
                           if (const auto* polyline = SymCast<SymPolyline>(&symbol))
                               return polyline->lineStyle.Has(style);
                           const auto* line = SymCast<SymLine>(&symbol);
                           // A straight line can only count as Routed, so a selection holding one
                           // never answers true for Rounded.
                           return line && style == LnkLineFlag::Routed && line->lineStyle.Has(style);
                       })
        .value_or(document.options.lineStyle.Has(style));
}

void GedToggleRouteStyle(GedDocument& document, LnkLineFlag style) {
    // The result is one flag or none and replaces the whole style, so turning on Rounded drops
    // Routed.
    const LnkLineStyle wanted = GedHasRouteStyle(document, style) ? LnkLineStyle() : style;
    if (GrpHasSelection(document.graph)) {
        GedChangeSelection(document, [&](SymSymbol& symbol) { SetRouteStyle(symbol, wanted); });
        return;
    }
    document.options.lineStyle = wanted;
    GedPropagateOptions(document);
    IniWriteAppInt(kLineStyleKey, static_cast<int32_t>(wanted.ToBits()));
}

std::optional<FntSpec> GedCommonFont(const GedDocument& document) {
    const std::vector<FntFont> fonts = FontsInQuestion(document);
    // With three texts of which two share the first font, the count is 2 against 3 and there is no
    // common font.
    if (std::ranges::count(fonts, fonts.front()) != std::ssize(fonts)) return std::nullopt;
    return *fonts.front();
}

void GedSetTextFont(GedDocument& document, const FntSpec& font) {
    ChangeFonts(document, [&](const FntSpec&) { return font; });
}

bool GedHasTextStyle(const GedDocument& document, FntStyle style) {
    return std::ranges::all_of(FontsInQuestion(document), [&](const FntFont& font) { return Shows(*font, style); });
}

void GedToggleTextStyle(GedDocument& document, FntStyle style) {
    const bool on = !GedHasTextStyle(document, style);
    // Normal can be switched on but has no opposite, so choosing it again does nothing.
    if (style == FntStyle::Normal && !on) return;
    ChangeFonts(document, [&](FntSpec font) {
        // Normal excludes the other styles: setting it clears them, and a font marked Normal loses
        // that mark before it gains another style.
        if (style == FntStyle::Normal || font.style.Has(FntStyle::Normal)) font.style = {};
        font.style.Set(style, on);
        return font;
    });
}

bool GedHasJustification(const GedDocument& document, GdcTextFlags alignment) {
    // Asking about kTextCentered itself must skip the second test, or the answer would cancel
    // itself.
    const bool isHalfOfCentered = alignment != kTextCentered && kTextCentered.Has(alignment);
    return AllJustified(document, alignment) && !(isHalfOfCentered && AllJustified(document, kTextCentered));
}

}  // namespace qv
