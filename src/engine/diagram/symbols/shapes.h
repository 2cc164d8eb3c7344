// The plain drawing symbols: straight lines, texts, boxes that may hold a text, pictures and the title block.
#pragma once

#include <memory>
#include <string>

#include "engine/core/model.h"
#include "engine/diagram/symbols/lines.h"

namespace qv {

// From the rectangle's first corner to its second; its handles are 0 and 1.
class SymLine : public SymSymbol {
public:
    static inline SymClass theClass{.id = 1, .name = "Line", .transformable = true};

    SymLine(GeoPoint start, GeoPoint end) : SymSymbol(theClass, GeoRectFromPoints(start, end)) {}

    void Draw(GrvView& view) const override;
    void DrawMarks(GrvView& view) const override;
    std::optional<SymHit> HitTest(GrvView* view, GeoPoint point) const override;
    std::unique_ptr<SymSymbol> Copy(const SymCopyRequest&) const override;

    LnkLineStyle lineStyle;
};

// The base of every symbol that holds a text of its own.
class SymTextPart : public SymSymbol {
public:
    std::optional<GeoRect> NormalRect(GedDocument& document) const override { return FitTextRect(document); }
    std::optional<GeoRect> FitTextRect(GedDocument& document) const override;
    bool SetFont(const FntFont& newFont) override;
    FntFont GetFont() const override { return font ? font : FntGetDefaultTextFont(); }
    void TakeAttributes(const SymSymbol& source) override;

    std::string text;
    FntFont font;  // None: the default text font.
    GdcTextFlags justification = kTextCentered;

protected:
    using SymSymbol::SymSymbol;

    void DrawText(GrvView& view, GeoSize inset) const;
    // The room that fitting leaves on each side of the text.
    virtual GeoSize TextMargin() const;
};

// These do nothing to a symbol without a text part.
void SymSetText(SymSymbol& symbol, std::string_view text);
void SymSetTextSize(SymSymbol& symbol, int32_t points);
// Takes the horizontal and the vertical alignment from `wanted`, each only when it has one.
void SymSetJustification(SymSymbol& symbol, GdcTextFlags wanted);
// The rectangle of the text's extent, about the centre of `around`.
GeoRect GedFitRectToText(GrvView& view, std::string_view text, const FntFont& font, const GeoRect& around);

class SymText : public SymTextPart {
public:
    static inline SymClass theClass{.id = 6, .name = "Text"};

    SymText(const GeoRect& place, std::string_view content, const FntFont& textFont = {},
            GdcTextFlags alignment = kTextCentered);

    void Draw(GrvView& view) const override { DrawText(view, {}); }
    std::unique_ptr<SymSymbol> Copy(const SymCopyRequest&) const override;

protected:
    GeoSize TextMargin() const override { return kFreeTextMargin; }
};

class SymRectangle : public SymTextPart {
public:
    static inline SymClass theClass{.id = 2, .name = "Rectangle"};

    explicit SymRectangle(const GeoRect& place) : SymTextPart(theClass, place) {}

    void Draw(GrvView& view) const override;
    std::unique_ptr<SymSymbol> Copy(const SymCopyRequest&) const override;
};

class SymEllipse : public SymTextPart {
public:
    static inline SymClass theClass{.id = 3, .name = "Ellipse"};

    explicit SymEllipse(const GeoRect& place) : SymTextPart(theClass, place) {}

    void Draw(GrvView& view) const override;
    std::optional<SymHit> HitTest(GrvView* view, GeoPoint point) const override;
    std::optional<GeoPoint> BorderPoint(const GeoRect& segment) const override;
    std::unique_ptr<SymSymbol> Copy(const SymCopyRequest&) const override;
};

// A rectangle with round corners.
class SymOval : public SymTextPart {
public:
    static inline SymClass theClass{.id = 4, .name = "Oval"};

    explicit SymOval(const GeoRect& place, GeoSize cornerSize = {})
        : SymTextPart(theClass, place), corner(cornerSize) {}

    void Draw(GrvView& view) const override;
    std::unique_ptr<SymSymbol> Copy(const SymCopyRequest&) const override;

    GeoSize corner;  // 0 picks a fitting size.
};

class SymBitmap : public SymSymbol {
public:
    static inline SymClass theClass{.id = 10, .name = "Bitmap"};

    SymBitmap(const GeoRect& place, BmpDib content) : SymSymbol(theClass, place), bitmap(std::move(content)) {}

    void Draw(GrvView& view) const override;
    std::optional<GeoRect> NormalRect(GedDocument&) const override;
    std::unique_ptr<SymSymbol> Copy(const SymCopyRequest&) const override;

    BmpDib bitmap;
};

class SymMetafile : public SymSymbol {
public:
    static inline SymClass theClass{.id = 11, .name = "Metafile"};

    SymMetafile(const GeoRect& place, WmfPicture content) : SymSymbol(theClass, place), picture(std::move(content)) {}

    void Draw(GrvView& view) const override;
    std::optional<GeoRect> NormalRect(GedDocument&) const override;
    std::unique_ptr<SymSymbol> Copy(const SymCopyRequest&) const override;

    WmfPicture picture;
};

// Shows the project, name, author, version and date of whichever model it is drawn in.
class SymTitle : public SymTextPart {
public:
    static inline SymClass theClass{.id = 21, .name = "Title Symbol"};

    explicit SymTitle(const GeoRect& place);

    void Draw(GrvView& view) const override;
    std::optional<GeoRect> FitTextRect(GedDocument& document) const override;
    std::unique_ptr<SymSymbol> Copy(const SymCopyRequest&) const override;
};

// Without a rectangle it is fitted to its texts, in the middle of the view.
std::unique_ptr<SymTitle> SymCreateTitle(GedDocument& document, const std::optional<GeoRect>& place = std::nullopt);
// After a change of the model's definition.
void SymRefreshTitleSymbols(const MdlModel& model);

}  // namespace qv
