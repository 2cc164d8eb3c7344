#include "windows/diagram/print.h"

#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "windows/diagram/output_ids.h"
#include "windows/shell/print_job.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

constexpr int32_t kMaxCopies = 9999;
constexpr int64_t kMaxPages = 100'000;  // Only a damaged diagram reaches further.
constexpr float kMarkLength = 1417;     // 5 mm on paper.

// What is printed. Pages count from 0, row by row from the top left.
struct GprPages {
    const GedDocument& document;
    GrpScope scope;
    GeoRect page = GedPageRect(document);
    GrpPageGrid grid = GrpPageGridBounds(page, document.graph, scope);

    int64_t Count() const { return int64_t{grid.rows} * grid.columns; }
    GeoRect RectOf(int32_t index) const {
        return GrpPageRect(grid, page, index / grid.columns + 1, index % grid.columns + 1);
    }
    void Draw(GrvView& view, const GeoRect& clip) const {
        for (const SymSymbol& symbol : document.graph.Children()) {
            if (scope == GrpScope::All || symbol.IsSelected()) SymPaint(view, symbol, clip);
        }
    }
};

struct GprPrintOptions {
    int32_t copies = 1;
    bool allPages = true;
    bool sorted = false;
    bool reversed = false;
    bool frame = false;
    bool corners = false;
    bool colour = false;
    std::vector<bool> pageFlags;

    std::vector<int32_t> PageOrder() const {
        std::vector<int32_t> order;
        for (int32_t index = 0; index < std::ssize(pageFlags); ++index) {
            if (pageFlags[index]) order.push_back(index);
        }
        if (reversed) std::ranges::reverse(order);
        return order;
    }
};

// A click chooses or leaves out a page; the right button does so with all. It tells its dialog with a plain command.
class GprSelPage : public WndClassOps {
public:
    void Show(const GprPages& pages, GprPrintOptions& options) {
        pages_ = &pages;
        options_ = &options;
        context_.SetWindow(Window());
        context_.backColor = kWhite;
        GrvSetCentre(view_, GeoRectCenter(pages.grid.bounds));
        const auto ratio = [&](auto side) {
            return static_cast<float>(side(pages.grid.bounds)) / static_cast<float>(side(view_.visibleArea));
        };
        constexpr float kWithMargin = 1.05F;
        GrvSetScale(view_, kScale100 * std::max({1.0F, ratio(GeoRectWidth), ratio(GeoRectHeight)}) * kWithMargin);
    }

private:
    bool OnPaint(const WndPaint& paint) override {
        if (!pages_) return true;
        const GdcAttachment attached(context_, paint.dc);
        context_.colorMode = options_->colour;
        pages_->Draw(view_, pages_->grid.bounds);
        for (const int32_t index : options_->PageOrder()) DrawMark(index);
        return true;
    }

    bool OnLButtonDown(const WndMouse& mouse) override {
        const GeoPoint point = GeoTransformPoint({mouse.point.x, mouse.point.y}, view_.deviceToLogical);
        return Toggle([&](int32_t index) { return GeoRectContainsPoint(pages_->RectOf(index), point); });
    }
    bool OnRButtonDown(const WndMouse&) override {
        return Toggle([](int32_t) { return true; });
    }
    bool OnLButtonDblClk(const WndMouse& mouse) override { return OnLButtonDown(mouse); }
    bool OnRButtonDblClk(const WndMouse& mouse) override { return OnRButtonDown(mouse); }

    bool Toggle(const std::function<bool(int32_t)>& isHit) {
        if (!pages_) return true;
        const GdcAttachment attached(context_);
        for (int32_t index = 0; index < pages_->Count(); ++index) {
            if (!isHit(index)) continue;
            options_->pageFlags[index].flip();
            DrawMark(index);
        }
        PostMessageA(GetParent(Window()), WM_COMMAND, GetDlgCtrlID(Window()), reinterpret_cast<LPARAM>(Window()));
        return true;
    }

    // A sheet with a folded corner, inverted.
    void DrawMark(int32_t index) {
        constexpr int32_t kFold = kUnitsPerInch;
        const GeoSize inset = GeoTransformSize({2, 2}, view_.deviceToLogical);
        const auto [left, bottom, right, top] = GeoRectInflate(pages_->RectOf(index), -inset.width, -inset.height);
        const GeoPoint outline[] = {{right, top - kFold},
                                    {right, bottom},
                                    {left, bottom},
                                    {left, top},
                                    {right - kFold, top},
                                    {right, top - kFold},
                                    {right - kFold, top - kFold},
                                    {right - kFold, top}};
        GrvXorPolyline(view_, outline);
    }

    GdiContext context_;
    GrvView view_{context_};
    const GprPages* pages_ = nullptr;
    GprPrintOptions* options_ = nullptr;
};

class PrintDialog : public Dialog {
public:
    PrintDialog(const GprPages& pages, GprPrintOptions& options) : Dialog(IDD_PRINT), pages_(pages), options_(options) {
        Bind(IDC_PRINT_COPIES, options.copies, Range{1, kMaxCopies, false, true});
        BindRadio(options.allPages, {{IDC_PRINT_ALL, true}, {IDC_PRINT_SELECTED, false}});
        Bind(IDC_PRINT_SORTED, options.sorted);
        Bind(IDC_PRINT_REVERSED, options.reversed);
        Bind(IDC_PRINT_FRAME, options.frame);
        Bind(IDC_PRINT_CORNERS, options.corners);
        BindRadio(options.colour, {{IDC_PRINT_BLACK_AND_WHITE, false}, {IDC_PRINT_COLOR, true}});
        BindText(IDC_PRINT_PRINTER, PrnGetDescription);
        BindText(IDC_PRINT_RESOLUTION, PrnGetResolutionText);
        BindText(IDC_PRINT_PAPER, PrnGetPaperText);
        BindText(IDC_PRINT_PAGE_COUNT, [this] { return StrFromLong(pages_.Count()); });
        OnClick(IDC_PRINT_PAGES, [this] { options_.allPages = false; });
        OnClick(IDC_PRINT_ALL, [this] { options_.pageFlags.assign(options_.pageFlags.size(), true); });
        for (const int id : {IDC_PRINT_ALL, IDC_PRINT_BLACK_AND_WHITE, IDC_PRINT_COLOR}) {
            OnClick(id, [this] { InvalidateRect(Item(IDC_PRINT_PAGES).Window(), nullptr, TRUE); });
        }
    }

private:
    void OnInit() override {
        Item(IDC_PRINT_COPIES).LimitText(4);
        WndGetInstance<GprSelPage>(Item(IDC_PRINT_PAGES).Window())->Show(pages_, options_);
    }

    const GprPages& pages_;
    GprPrintOptions& options_;
};

void GprDrawFrame(GrvView& view, const GeoRect& frame) {
    const auto [left, bottom, right, top] = frame;
    const GeoPoint outline[] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}, {left, bottom}};
    GrvDrawPolyline(view, outline);
}

void GprDrawCornerMarks(GrvView& view, const GeoRect& page, int32_t length) {
    for (const auto& [x, dx] : {std::pair(page.x1, length), std::pair(page.x2, -length)}) {
        for (const auto& [y, dy] : {std::pair(page.y1, length), std::pair(page.y2, -length)}) {
            const GeoPoint mark[] = {{x + dx, y}, {x, y}, {x, y + dy}};
            GrvDrawPolyline(view, mark);
        }
    }
}

// The drawing is cut off at the page's border, where the sheets are to be joined.
void GprPrintPage(PrnContext& printer, const GprPages& pages, const GprPrintOptions& options, int32_t index) {
    const GeoRect page = pages.RectOf(index);
    const int32_t markLength = GeoTruncate(kMarkLength / pages.document.printScale);
    GrvView view(printer);
    GrvSetScale(view, kScale100 / pages.document.printScale);
    GrvSetCentre(view, GeoRectCenter(page));
    printer.colorMode = options.colour;

    GrvSelectPen(view, GdiGetPen(GdiPenStyle::Solid, kBlack));
    if (options.frame) GprDrawFrame(view, GeoRectInflate(page, markLength, markLength));
    if (options.corners) GprDrawCornerMarks(view, page, markLength);
    const GeoRect clip = GeoRectNormalize(GeoTransformRect(page, view.logicalToDevice));
    IntersectClipRect(printer.Dc(), clip.x1, clip.y1, clip.x2 + 1, clip.y2 + 1);
    pages.Draw(view, GeoRectInflate(page, 1, 1));
    printer.ResetClip();
}

// Sorted copies take a pass each. Otherwise the driver makes as many of a page's copies as it can.
void GprPrintPages(PrnJob& job, PrnContext& printer, const GprPages& pages, const GprPrintOptions& options) {
    const std::vector<int32_t> order = options.PageOrder();
    const int32_t total = GeoClamp(std::ssize(order) * int64_t{options.copies});
    PrnProgress progress{total, total, GeoClamp(pages.Count()), 0, options.copies, 1};
    for (; progress.pagesRemaining > 0; ++progress.copy) {
        for (const int32_t index : order) {
            for (int32_t left = options.sorted ? 1 : options.copies; left > 0;) {
                const int32_t made = printer.SetCopyCount(left);
                left -= made;
                progress.pagesRemaining -= made;
                progress.page = index + 1;
                job.ShowProgress(progress);
                if (!job.PrintPage([&] { GprPrintPage(printer, pages, options, index); })) return;
            }
        }
    }
}

}  // namespace

bool GprRegisterSelPage() {
    return WndRegisterClass<GprSelPage>("VxtSelPage");
}

bool GprPrintGraph(HWND owner, std::string_view title, const GedDocument& document, GrpScope scope) {
    const std::unique_ptr<PrnContext> printer = PrnCreateDC(PrnUse::Output);
    const GprPages pages{document, scope};
    if (!printer || pages.Count() > kMaxPages || !GprRegisterSelPage()) {
        MsgError(text::kPrnFailed);
        return false;
    }
    GprPrintOptions options{.frame = pages.Count() == 1,
                            .corners = pages.Count() > 1,
                            .pageFlags = std::vector<bool>(static_cast<std::size_t>(pages.Count()), true)};
    if (!PrintDialog(pages, options).Run(owner) || options.PageOrder().empty()) return false;
    PrnJob job(owner, *printer);
    if (!job.Start(title)) return false;
    GprPrintPages(job, *printer, pages, options);
    return job.End();
}

}  // namespace qv
