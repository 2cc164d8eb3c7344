// What the symbols of entities, associations, tables and views have in common: a title over a list of rows.
#pragma once

#include <memory>
#include <string>

#include "engine/diagram/document/document.h"

namespace qv {

class ModelBoxSymbol : public SymSymbol {
public:
    std::optional<GeoRect> NormalRect(GedDocument&) const override;

protected:
    static constexpr int32_t kGap = 75;
    static constexpr int32_t kTitleInset = 2 * kGap;  // Above the title.
    static constexpr int32_t kPadding = 600;  // Round the text of a fitted symbol, and between the columns of its rows.

    // Of its class's normal size.
    ModelBoxSymbol(const SymClass& symbolClass, GeoPoint centre, const GedDocument& document);

    // The object's name or code, and the number of a synonym.
    std::string Title(const GedDocument& document) const;
    // Returns the height at which the separator belongs.
    int32_t DrawTitle(GrvView& view, const GedDocument& document, const FntFont& font, const GeoRect& box) const;
    // The class's shape at the given least height, grown to hold `needed`.
    GeoRect Fitted(int32_t leastHeight, GeoSize needed) const;
};

// The Copy of a box whose constructor takes its kind of document and a centre.
template <typename Document, typename Symbol, typename Object>
std::unique_ptr<SymSymbol> CopyBox(const Symbol& source, const SymCopyRequest& request,
                                   Object& (*duplicate)(const Object&, OidMaps&)) {
    Object* object = source.template Object<Object>();
    if (!object) return nullptr;
    auto copy = std::make_unique<Symbol>(static_cast<const Document&>(request.document), GeoRectCenter(source.rect));
    SymCopyAttributes(*copy, source);
    copy->object = request.duplicate ? &duplicate(*object, request.maps) : object;
    return copy;
}

}  // namespace qv
