/*
 * Draws a view's symbol as a rounded box with a title, its select items and its tables, and
 * computes the size that this content needs. ViewRows collects and measures the rows in its
 * constructor, after which either Extent or Draw uses them, so that the fitted size and the
 * drawing rest on the same widths and heights. Coordinates grow upwards: rows start at y2 and go
 * down towards y1. Positions are summed in 64 bits and clamped only when they become geometry.
 */
#include "engine/core/strings.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/pdm/duplicate.h"
#include "engine/pdm/symbols.h"
#include "engine/pdm/view_query.h"

namespace qv {
namespace {

constexpr int32_t kTextInset = 500;
constexpr int32_t kTypeGap = 600;
constexpr int32_t kSectionGap = 150;
constexpr int32_t kCornerRoom = 200;
constexpr std::size_t kMaxExpressionLength = 60;

// Only the expression is cut, so the alias stays readable behind a long formula.
std::string WithAlias(std::string_view expression, std::string_view alias) {
    return StrCat(expression.substr(0, kMaxExpressionLength), alias.empty() ? "" : " ", alias);
}

// The select items and the tables that a view's symbol lists, measured. A list that is shown is at least one row high.
class ViewRows {
public:
    // An item that resolves to a column counts as a column, and anything else as a formula; each
    // kind has its own font and display option. The object keeps references into the view and the
    // document's fonts, so it must not outlive them.
    ViewRows(GrvView& view, const PdmDocument& document, const PdmView& object)
        : view_(view),
          fonts_(document.fonts),
          showsItems_(document.display.showViewColumns || document.display.showViewFormulas),
          showsTables_(document.display.showViewTables) {
        for (const QrySelectItem& item : object.query.selectItems) {
            AddItem(document.display, item, QryResolveColumn(object.objects, object.query, item.expression));
        }
        for (const QryFromItem& item : object.query.fromItems) {
            // Aliases are not matched, because the text is a table's own name: an unlisted table
            // whose name equals another item's alias would otherwise be shown.
            if (!showsTables_ || !QryResolveTable(object.objects, object.query, item.table, false)) continue;
            tables_.push_back(WithAlias(item.table, item.alias));
            tableWidth_ = std::max(tableWidth_, IconRoom() + Width(fonts_.viewTable, tables_.back()));
        }
    }

    // Types add their gap only when some row has one: items 3000 wide with types 1200 wide need
    // 3000 + 600 + 1200 = 4800. The two section gaps are those above and below the line between
    // the lists. Three item rows of 400 and an empty table list with rows of 350 need 1200 + 350 +
    // 300 = 1850 in height.
    GeoSize Extent() const {
        const int64_t items = showsItems_ ? RowCount(items_) * ItemHeight() : 0;
        const int64_t tables = showsTables_ ? RowCount(tables_) * TableHeight() + kSectionGap + kSectionGap : 0;
        return {std::max(itemWidth_ + (typeWidth_ > 0 ? kTypeGap + typeWidth_ : 0), tableWidth_),
                GeoClamp(items + tables)};
    }

    // `box` is as wide as the symbol, and as high as the room for rows.
    void Draw(const GeoRect& box, Color color) {
        box_ = box;
        color_ = color;
        const int64_t left = int64_t{box.x1} + kTextInset;
        int64_t top = box.y2;
        for (const Item& item : items_) {
            Write(*item.font, left, top, item.text);
            Write(*item.font, left + itemWidth_ + kTypeGap, top, item.type);
            top -= ItemHeight();
        }
        // An empty list still takes the one row that RowCount gives it in Extent.
        if (showsItems_ && items_.empty()) top -= ItemHeight();
        if (showsTables_ && top - kSectionGap > box.y1) DrawTables(left, top - kSectionGap);
    }

private:
    struct Item {
        const FntFont* font;
        std::string text;
        std::string type;
    };

    static int64_t RowCount(const auto& rows) { return std::max<int64_t>(std::ssize(rows), 1); }
    int32_t Width(const FntFont& font, std::string_view text) const {
        return text.empty() ? 0 : GrvTextExtent(view_, font, text).width;
    }
    // Columns and formulas may alternate, so both take the height of the taller font; Extent can
    // then multiply instead of adding up rows.
    int32_t ItemHeight() const {
        return std::max(GrvTextHeight(view_, fonts_.viewColumn, " "), GrvTextHeight(view_, fonts_.viewFormula, " "));
    }
    int32_t TableHeight() const { return GrvTextHeight(view_, fonts_.viewTable, " "); }
    // Must stay wider than the icon: a row height of 300 gives room for 400, and DrawTableIcon
    // draws a box 210 high and 231 wide.
    int32_t IconRoom() const { return TableHeight() * 4 / 3; }

    void AddItem(const PdmDisplayOptions& shown, const QrySelectItem& item, const PdmColumn* column) {
        // With one of the two options off, items of that kind are left out, though the list itself
        // is still shown.
        if (!(column ? shown.showViewColumns : shown.showViewFormulas)) return;
        const Item& added = items_.emplace_back(Item{column ? &fonts_.viewColumn : &fonts_.viewFormula,
                                                     WithAlias(item.expression, item.alias),
                                                     column && shown.showViewDataTypes ? column->dataType.str() : ""});
        itemWidth_ = std::max(itemWidth_, Width(*added.font, added.text));
        typeWidth_ = std::max(typeWidth_, Width(*added.font, added.type));
    }

    // A text that would start at or beyond the right or bottom edge is skipped, as the rectangle
    // would be empty or inverted. Draw must have set box_ and color_ before.
    void Write(const FntFont& font, int64_t left, int64_t top, std::string_view text) const {
        if (text.empty() || left >= box_.x2 || top <= box_.y1) return;
        GrvSelectFont(view_, font);
        GrvSetTextColor(view_, color_);
        GrvDrawText(view_, {GeoClamp(left), box_.y1, box_.x2, GeoClamp(top)}, text, kTextLineLeft);
    }

    void DrawTables(int64_t left, int64_t separator) const {
        GrvDrawLine(view_, {box_.x1, GeoClamp(separator)}, {box_.x2, GeoClamp(separator)});
        int64_t top = separator - kSectionGap;
        for (const std::string& table : tables_) {
            if (top <= box_.y1) break;
            DrawTableIcon(left, top);
            Write(fonts_.viewTable, left + IconRoom(), top, table);
            top -= TableHeight();
        }
    }

    // A small table: a box with a title line.
    void DrawTableIcon(int64_t left, int64_t rowTop) const {
        const int32_t height = TableHeight() * 7 / 10;
        const int64_t top = rowTop - TableHeight() / 10;
        // The last icon is cut at the bottom edge, and its title line is left out if it would fall
        // there.
        const GeoRect icon{GeoClamp(left), GeoClamp(std::max<int64_t>(top - height, box_.y1)),
                           GeoClamp(left + height * 11 / 10), GeoClamp(top)};
        const int32_t titleLine = GeoClamp(top - height / 3);
        GrvDrawRect(view_, icon);
        if (titleLine > box_.y1) GrvDrawLine(view_, {icon.x1, titleLine}, {icon.x2, titleLine});
    }

    GrvView& view_;
    const PdmFonts& fonts_;
    bool showsItems_;
    bool showsTables_;
    std::vector<Item> items_;
    std::vector<std::string> tables_;
    int32_t itemWidth_ = 0;
    int32_t typeWidth_ = 0;
    int32_t tableWidth_ = 0;
    GeoRect box_;
    Color color_ = kBlack;
};

}  // namespace

void PdmViewSymbol::Draw(GrvView& view) const {
    const PdmDocument* document = PdmDocumentOf(*this);
    const auto* shown = Object<PdmView>();
    if (!document || !shown) return;
    const GeoRect box = GeoRectNormalize(rect);
    const int32_t corner = 2 * GrvTextHeight(view, document->fonts.viewName, Title(*document));
    GrvSelectPen(view, pen);
    GrvSelectBrush(view, brush);
    GrvDrawRoundRect(view, box, {corner, corner});
    // In shadow mode the filled outline is enough, so neither title nor rows are drawn.
    if (view.context.shadowMode) return;

    const int32_t separator = DrawTitle(view, *document, document->fonts.viewName, box);
    if (separator <= box.y1) return;
    GrvDrawLine(view, {box.x1, separator}, {box.x2, separator});
    // The rows' box loses kGap at the top and at the bottom, so nothing would be left of a lower
    // space.
    if (int64_t{separator} - box.y1 <= kGap + kGap) return;
    ViewRows(view, *document, *shown).Draw(GeoRectInflate({box.x1, box.y1, box.x2, separator}, 0, -kGap), textColor);
}

std::optional<GeoRect> PdmViewSymbol::FitTextRect(GedDocument& document) const {
    const auto& physical = static_cast<const PdmDocument&>(document);
    const auto* shown = Object<PdmView>();
    if (!shown) return std::nullopt;
    const GeoSize title = GrvTextExtent(document.view, physical.fonts.viewName, Title(document));
    const GeoSize rows = ViewRows(document.view, physical, *shown).Extent();
    // The wider of title and rows decides, with the inset that Draw leaves on the left added on
    // both sides.
    return Fitted(3 * title.height + kPadding + kCornerRoom,
                  {GeoClamp(int64_t{std::max(title.width, rows.width)} + kTextInset + kTextInset),
                   GeoClamp(int64_t{title.height} + rows.height + kPadding + kCornerRoom)});
}

std::unique_ptr<SymSymbol> PdmViewSymbol::Copy(const SymCopyRequest& request) const {
    return CopyBox<PdmDocument>(*this, request, PdmViewDuplicate);
}

// The size is adjusted once the symbol has its view, because FitTextRect yields nothing without
// one. The view's query should be complete by then, as its rows determine the size.
PdmViewSymbol& PdmAddViewSymbol(PdmDocument& document, GrpGraph& graph, PdmView& view, GeoPoint centre) {
    PdmViewSymbol& symbol = GrpAddObjectSymbol(graph, view, std::make_unique<PdmViewSymbol>(document, centre));
    SymAdjustSize(document, symbol);
    return symbol;
}

}  // namespace qv
