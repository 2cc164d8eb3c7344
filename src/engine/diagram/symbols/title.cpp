/*
 * Draws the title block of a diagram, a round rectangle with four rows of model data, and works
 * out the size that the texts need. TitleLayout does both from the same widths, so a change to the
 * cells in Draw has to be matched in FittedSize. The y axis points up: rows are filled from
 * frame_.y2 down to frame_.y1, with top_ and bottom_ holding the current row. Creating and
 * refreshing a title reach the measuring through SymAdjustSize, which calls FitTextRect.
 */
#include "engine/core/dates.h"
#include "engine/diagram/document/document.h"
#include "engine/diagram/symbols/shapes.h"

namespace qv {
namespace {

constexpr int32_t kLineMargin = 120;
constexpr int32_t kSideMargin = 500;
constexpr int32_t kGap = 250;
// The widths kept free for entries that are still blank.
constexpr int32_t kEmptyAuthorWidth = 1500;
constexpr int32_t kEmptyVersionWidth = 400;
constexpr int32_t kEmptyDateWidth = 800;
constexpr int32_t kRowCount = 4;
// Covers the line margins of the rows, 4 * 2 * 120 = 960, and leaves 75 over.
constexpr int32_t kExtraHeight = 1035;
constexpr std::string_view kProject = "Project";
constexpr std::string_view kModel = "Model";
constexpr std::string_view kAuthor = "Author";
constexpr std::string_view kColon = ": ";
constexpr std::string_view kVersion = "Version: ";

// The texts of a title block and their measures.
class TitleLayout {
public:
    // Drawing moves top_ down and does not reset it, so an object serves a single Draw.
    TitleLayout(GrvView& view, const SymTitle& title, const MdlModel& model)
        : view_(view), title_(title), model_(model), frame_(GeoRectNormalize(title.rect)), top_(frame_.y2) {}

    GeoSize FittedSize() const {
        const int32_t names = std::max(Width(model_.projectName), Width(model_.Name()));
        // 4 * kGap stands for the two separators, with a gap on either side of each.
        const int32_t details =
            AuthorWidth() + Width(kVersion) + VersionWidth() + Width(Date(), kEmptyDateWidth) + 4 * kGap;
        const int32_t rows = LabelWidth() + Width(kColon) + std::max(names, details);
        // With a line height of 300 the height is 4 * 300 + 1035 = 2235, enough for four rows of
        // 300 + 240 = 540.
        return {std::max(Width(model_.typeTitle), rows) + 2 * kSideMargin, kRowCount * LineHeight() + kExtraHeight};
    }

    // Rows that do not fit are left out.
    void Draw() {
        BeginRow();
        Write(frame_.x1, frame_.x2, model_.typeTitle, kTextLineCentered);
        if (!EndRow()) return;
        for (const auto& [label, value] : {std::pair{kProject, model_.projectName}, std::pair{kModel, model_.Name()}}) {
            if (!BeginRow()) return;
            Write(WriteLabel(label), int64_t{frame_.x2} - kSideMargin, value);
            if (!EndRow()) return;
        }
        BeginRow();
        int64_t x = WriteCell(WriteLabel(kAuthor), model_.author, AuthorWidth());
        x = WriteCell(Separate(x), kVersion, Width(kVersion));
        x = Separate(WriteCell(x, model_.version, VersionWidth()));
        Write(x, int64_t{frame_.x2} - kSideMargin, Date());
    }

private:
    int32_t Width(std::string_view text, int32_t whenEmpty = 0) const {
        return text.empty() ? whenEmpty : GrvTextExtent(view_, title_.GetFont(), text).width;
    }
    int32_t LineHeight() const { return GrvTextHeight(view_, title_.GetFont(), kProject); }
    int32_t LabelWidth() const { return std::max({Width(kProject), Width(kModel), Width(kAuthor)}); }
    int32_t AuthorWidth() const { return Width(model_.author, kEmptyAuthorWidth); }
    int32_t VersionWidth() const { return Width(model_.version, kEmptyVersionWidth); }

    std::string Date() const {
        // 0 means no time; the creation time stands in when there is no time of change.
        const int64_t time = model_.modified != 0 ? model_.modified : model_.created;
        return time != 0 ? DatFormatDateOf(time) : std::string();
    }

    // False when the row is cut off by the frame.
    bool BeginRow() {
        // With top_ at 1000 and a line height of 300 the row wants its bottom at 460; if the frame
        // ends at 500, it gets 500 and the result is false.
        const int64_t wanted = int64_t{top_} - LineHeight() - 2 * int64_t{kLineMargin};
        bottom_ = GeoClamp(std::max<int64_t>(wanted, frame_.y1));
        return wanted >= frame_.y1;
    }

    bool EndRow() {
        top_ = bottom_;
        // On the bottom edge the frame itself is the line.
        if (top_ > frame_.y1) GrvDrawLine(view_, {frame_.x1, top_}, {frame_.x2, top_});
        return top_ > frame_.y1;
    }

    int32_t Limited(int64_t x) const { return GeoClamp(std::min<int64_t>(x, frame_.x2)); }

    void Write(int64_t left, int64_t right, std::string_view text, GdcTextFlags flags = kTextLineLeft) {
        // A cell that starts at or beyond the right edge vanishes, and a longer one is cut there.
        if (Limited(left) >= Limited(right)) return;
        GrvSelectFont(view_, title_.GetFont());
        GrvSetTextColor(view_, title_.textColor);
        GrvDrawText(view_, {Limited(left), bottom_, Limited(right), GeoClamp(int64_t{top_} - kLineMargin)}, text,
                    flags);
    }

    // These three give the x at which the row goes on.

    int64_t WriteCell(int64_t x, std::string_view text, int32_t width) {
        Write(x, x + width, text);
        return x + width;
    }

    int64_t WriteLabel(std::string_view label) {
        return WriteCell(WriteCell(int64_t{frame_.x1} + kSideMargin, label, LabelWidth()), kColon, Width(kColon));
    }

    int64_t Separate(int64_t x) {
        // For x = 3000 the line stands at 3250 and the next cell starts at 3500. The line runs to
        // the bottom of the frame, so this fits the last row alone.
        if (x + kGap < frame_.x2) GrvDrawLine(view_, {Limited(x + kGap), top_}, {Limited(x + kGap), frame_.y1});
        return x + kGap + kGap;
    }

    GrvView& view_;
    const SymTitle& title_;
    const MdlModel& model_;
    GeoRect frame_;
    int32_t top_;
    int32_t bottom_ = 0;
};

}  // namespace

SymTitle::SymTitle(const GeoRect& place) : SymTextPart(theClass, place) {
    font = FntGetDefaultTextFont();
    justification = {};
}

void SymTitle::Draw(GrvView& view) const {
    GrvSelectPen(view, pen);
    GrvSelectBrush(view, brush);
    GrvDrawRoundRect(view, GeoRectNormalize(rect));
    // The shadow pass of SymDraw gets the frame without texts.
    if (Graph() && !view.context.shadowMode) TitleLayout(view, *this, Graph()->model).Draw();
}

std::optional<GeoRect> SymTitle::FitTextRect(GedDocument& document) const {
    GeoRect fitted = rect;
    GeoRectSetSize(fitted, TitleLayout(document.view, *this, Graph() ? Graph()->model : document.model).FittedSize());
    return fitted;
}

std::unique_ptr<SymTitle> SymCreateTitle(GedDocument& document, const std::optional<GeoRect>& place) {
    const GeoPoint center = GeoRectCenter(document.view.visibleArea);
    auto title = std::make_unique<SymTitle>(place.value_or(GeoRectFromPoints(center, center)));
    if (document.options.shadowNew) SymSetShadow(*title);
    // Without a place the title is a point in the middle of the visible area and grows to its
    // texts here.
    if (GeoRectIsEmpty(title->rect)) SymAdjustSize(document, *title);
    return title;
}

void SymRefreshTitleSymbols(const MdlModel& model) {
    const GrpGraph* graph = GrpGraphOf(model);
    if (!graph || !graph->document) return;
    SymEach(GrpListDeep(*graph), [&](SymSymbol& symbol) {
        if (!SymCast<SymTitle>(&symbol)) return;
        if (graph->document->options.autoAdjust) SymAdjustSize(*graph->document, symbol);
        // Needed even after SymAdjustSize, which does nothing when the size stays the same
        // although the texts may be new.
        SymInvalidate(symbol);
    });
}

}  // namespace qv
