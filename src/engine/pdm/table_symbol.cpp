/*
 * Draws a table as a box with its title above a line and, below it, a row of up to four cells for
 * each listed column, and works out the size that this text needs. Drawing and fitting both build
 * a ColumnRows, which measures its rows when it is made, so the two agree on cell positions and
 * row heights. The rest adds the symbol to a graph, copies it, records what happened to its table
 * when undo is discarded, and registers the symbol classes.
 */
#include "engine/core/strings.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/pdm/duplicate.h"
#include "engine/pdm/symbols.h"

namespace qv {
namespace {

constexpr int32_t kTextInset = 300;
constexpr std::size_t kCellCount = 4;
// Before the name, the key marks, the data type and the null indicator.
constexpr std::array<int32_t, kCellCount> kCellGaps{0, 600, 600, 300};

// The listed columns of a table, measured.
class ColumnRows {
public:
    ColumnRows(GrvView& view, const PdmDocument& document, const PdmTable& table) {
        const PdmDisplayOptions& shown = document.display;
        for (const PdmColumn& column : table.Columns()) {
            if (!column.displayed || !(column.primary ? shown.showPrimaryKeys : shown.showColumns)) continue;
            // The row only refers to the document's font, so the document must outlive the rows.
            Row& row =
                rows_.emplace_back(Row{column.primary ? document.fonts.tablePrimaryKey : document.fonts.tableColumn});
            // A cell whose option is off stays empty. If that holds for every row, its width stays
            // 0 and the cells after it move left.
            row.cells = {document.TitleOf(column).str(), shown.showKeyIndicators ? PdmColumnKeyMarks(column) : "",
                         shown.showDataTypes ? column.dataType.str() : "",
                         !shown.showNullIndicators ? ""
                         : column.mandatory        ? "not null"
                                                   : "null"};
            Measure(view, row);
        }
    }

    GeoSize Extent() const { return {OffsetAfter(kCellCount), height_}; }

    void Draw(GrvView& view, GeoRect area, Color color) const {
        for (const Row& row : rows_) {
            // Rows go from y2 towards y1; once the area is used up, the remaining ones are left
            // out.
            if (area.y2 <= area.y1) break;
            GrvSelectFont(view, row.font);
            for (std::size_t cell = 0; cell < kCellCount; ++cell) {
                // With widths of 2000, 500 and 1500, the first three cells start at 0, 2600 and
                // 3700 from the left edge. With no key marks in any row, the data type starts at
                // 2600.
                const int64_t left = int64_t{area.x1} + OffsetAfter(cell) + kCellGaps[cell];
                if (row.cells[cell].empty() || left >= area.x2) continue;
                GrvSetTextColor(view, color);
                GrvDrawText(view, {GeoClamp(left), area.y1, area.x2, area.y2}, row.cells[cell], kTextLineLeft);
            }
            area.y2 = GeoClamp(int64_t{area.y2} - row.height);
        }
    }

private:
    struct Row {
        const FntFont& font;
        std::array<std::string, kCellCount> cells;
        int32_t height = 0;
    };

    void Measure(GrvView& view, Row& row) {
        // The height is that of a space, so a row takes up a line even if its cells are empty.
        row.height = GrvTextHeight(view, row.font, " ");
        height_ = GeoClamp(int64_t{height_} + row.height);
        for (std::size_t cell = 0; cell < kCellCount; ++cell) {
            if (row.cells[cell].empty()) continue;
            widths_[cell] = std::max(widths_[cell], GrvTextExtent(view, row.font, row.cells[cell]).width);
        }
    }

    // The width of the first cells; one that is empty in every row takes no room.
    int32_t OffsetAfter(std::size_t count) const {
        int32_t offset = 0;
        for (std::size_t cell = 0; cell < count; ++cell)
            offset += widths_[cell] > 0 ? kCellGaps[cell] + widths_[cell] : 0;
        return offset;
    }

    std::vector<Row> rows_;
    std::array<int32_t, kCellCount> widths_{};
    int32_t height_ = 0;
};

}  // namespace

void PdmTableSymbol::Draw(GrvView& view) const {
    SymSymbol::Draw(view);
    const PdmDocument* document = PdmDocumentOf(*this);
    const auto* table = Object<PdmTable>();
    if (!document || !table || view.context.shadowMode) return;

    const GeoRect box = GeoRectNormalize(rect);
    const int32_t separator = DrawTitle(view, *document, document->fonts.tableName, box);
    // Without room under the title, neither the line nor any row is drawn.
    if (separator <= box.y1) return;
    GrvDrawLine(view, {box.x1, separator}, {box.x2, separator});
    GeoRect area = GeoRectInflate({box.x1, box.y1, box.x2, separator}, -kTextInset, -kGap);
    // The inset holds on the left only; text may run up to the right edge of the box.
    area.x2 = box.x2;
    // With two gaps or less, the area would have no height left. The difference is taken in 64
    // bits because it may not fit in 32.
    if (int64_t{separator} - box.y1 > kGap + kGap) ColumnRows(view, *document, *table).Draw(view, area, textColor);
}

// The cast is unchecked, so the document must be a PdmDocument. The width follows the wider of
// title and rows: 2000 and 3700 give 3700 plus the padding.
std::optional<GeoRect> PdmTableSymbol::FitTextRect(GedDocument& document) const {
    const auto& physical = static_cast<const PdmDocument&>(document);
    const auto* table = Object<PdmTable>();
    if (!table) return std::nullopt;
    const GeoSize title = GrvTextExtent(document.view, physical.fonts.tableName, Title(document));
    const GeoSize rows = ColumnRows(document.view, physical, *table).Extent();
    return Fitted(3 * title.height + kPadding, {std::max(title.width, rows.width) + kPadding,
                                                GeoClamp(int64_t{title.height} + rows.height + kPadding)});
}

std::unique_ptr<SymSymbol> PdmTableSymbol::Copy(const SymCopyRequest& request) const {
    return CopyBox<PdmDocument>(*this, request, PdmTableDuplicate);
}

// With the object, a deletion of the table is recorded. Without it, a detachment is, but only for
// a symbol that is not chained, and that symbol must still be in a graph.
void PdmTableSymbol::DiscardUndo(bool withObject) {
    const auto* table = Object<PdmTable>();
    if (table && withObject) JnlRecordDeleteTabl(*table);
    if (table && !withObject && !IsChained()) JnlRecordDetachTabl(Graph()->model, *table);
}

PdmTableSymbol& PdmAddTableSymbol(PdmDocument& document, GrpGraph& graph, PdmTable& table, GeoPoint centre) {
    PdmTableSymbol& symbol = GrpAddObjectSymbol(graph, table, std::make_unique<PdmTableSymbol>(document, centre));
    // Comes after attaching, since FitTextRect gives no size without a table.
    SymAdjustSize(document, symbol);
    return symbol;
}

// A primary and foreign column gives ",pk,fk", and without its first comma this becomes "<pk,fk>".
// A column without marks gives an empty text, not "<>".
std::string PdmColumnKeyMarks(const PdmColumn& column) {
    const std::string marks =
        StrCat(column.primary ? ",pk" : "", column.foreign ? ",fk" : "", PdmColumnInAltKey(column) ? ",ak" : "");
    return marks.empty() ? marks : StrCat("<", marks.substr(1), ">");
}

void PdmRegisterSymbolClasses() {
    // Pointers, because a list of the classes themselves would hold copies.
    for (SymClass* each : {&PdmTableSymbol::theClass, &PdmReferenceSymbol::theClass, &PdmViewSymbol::theClass}) {
        SymRegisterClass(*each);
    }
}

}  // namespace qv
