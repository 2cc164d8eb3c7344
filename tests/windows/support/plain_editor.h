// A graph editor on a model without a notation, for tests and benchmarks of the window itself.
#pragma once

#include "support/stock_model.h"
#include "windows/diagram/editor_window.h"
#include "windows/diagram/tools.h"
#include "windows/gdi/system_fonts.h"

namespace qv {

// Open registers this class and then has GedCreateGraphWindow make a window by the same class
// name. The overrides below supply its tools and its document.
class PlainEditor : public GedWindow {
public:
    // Shown, at the screen's corner. Close it with Close.
    static GedWindow& Open(MdlModel* subModel = nullptr) {
        constexpr char kClassName[] = "PlainEditor";
        // The chain stops at the first step that fails. The window class is then not registered
        // and editor stays null.
        const bool started =
            DspInit() && FntStartup() && GedStartDiagramEngine() && WndRegisterClass<PlainEditor>(kClassName);
        GedWindow* editor = started ? GedCreateGraphWindow(nullptr, kClassName, subModel) : nullptr;
        // Either failure ends the whole process, so callers may use the reference without a check.
        if (!editor) std::abort();
        SetWindowPos(editor->Window(), HWND_TOP, 100, 0, 1100, 780, SWP_SHOWWINDOW);
        SetForegroundWindow(editor->Window());
        return *editor;
    }

private:
    static constexpr TbxTool kTools[] = {
        tool::kPointer,    tool::kGroupPointer, tool::kWholeDiagram, tool::kZoomRectangle, tool::kZoomIn,
        tool::kZoomOut,    tool::kEraser,       tool::kDefinition,   tool::kAttributes,    tool::kDescription,
        tool::kAnnotation, tool::kText,         tool::kLine,         tool::kRectangle,     tool::kEllipse,
        tool::kRoundRect,  tool::kPolyline,     tool::kPolygon};

    GedWindowSetup Setup() const override { return {.tools = kTools}; }

    // Without a sub-model the document gets a new StockModel. With one, it is built on the
    // document of the sub-model's root, which must exist because the result is dereferenced.
    std::unique_ptr<GedDocument> MakeDocument(const GedSurface& surface, MdlModel* subModel) override {
        if (!subModel) return std::make_unique<GedDocument>(MdlCreate<StockModel>(), surface);
        return std::make_unique<GedDocument>(*GedDocumentOf(MdlGetRoot(*subModel)), *subModel, surface);
    }
};

}  // namespace qv
