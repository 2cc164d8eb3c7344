/*
 * Implements the bitmap button, the metafile button and the decorative frame as window classes,
 * with the functions that create and change them. The two buttons share a base that handles the
 * mouse, the checked state and the order of painting, and calls virtual methods for the picture
 * itself. The checked state is a bit of the window style, while picture and colours belong to the
 * object behind the window. Push and toggle buttons capture the mouse and report on release;
 * picture buttons report on the press. Reports are posted to the parent, so they are handled after
 * the button has finished its own work.
 */
#include "windows/shell/buttons.h"

#include <windowsx.h>

#include <optional>

#include "engine/core/paths.h"
#include "engine/core/strings.h"
#include "windows/gdi/bitmaps.h"
#include "windows/gdi/metafiles.h"
#include "windows/shell/button_face.h"
#include "windows/shell/look3d.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

// The id reported by a button that was created with id 0; it is the largest that fits WM_COMMAND's
// low word.
constexpr int kNoCommand = 0xFFFF;
constexpr int kMetafileFaceMargin = 4;

void DrawFrame(HDC dc, const RECT& place, Color colour) {
    SetDCBrushColor(dc, ColToColorRef(colour));
    // The stock DC brush takes its colour from the device context, so there is no brush to create
    // or delete.
    FrameRect(dc, &place, GetStockBrush(DC_BRUSH));
}

void MakeTransparent(HWND window) {
    // With this style the siblings beneath paint before the button does.
    SetWindowLongA(window, GWL_EXSTYLE, static_cast<LONG>(GetWindowExStyle(window) | WS_EX_TRANSPARENT));
}

// What the two kinds of button share: the mouse, the checked state and the ground of a picture.
class Button : public WndClassOps {
public:
    virtual void SetPicture(std::string_view name) = 0;

    void SetChecked(bool checked) {
        if (checked == HasStyle(BTNS_CHECKED)) return;
        // The check above guarantees that the bit differs, so flipping it gives the wanted state.
        // Setting a state is silent: only the mouse handlers notify the parent.
        SetWindowLongA(Window(), GWL_STYLE, static_cast<LONG>(GetWindowStyle(Window()) ^ BTNS_CHECKED));
        Repaint();
    }

    void SetColour(Color colour) {
        if (Kind() != BTNS_PICTURE) return;
        // Both are set because painting uses paintColour while BtnGetValue returns fillColour.
        look.fillColour = look.paintColour = colour;
        Repaint();
    }

    // No erase is asked for, since the button answers WM_ERASEBKGND without drawing.
    void Repaint() const { InvalidateRect(Window(), nullptr, FALSE); }

    BtnCreateParams look;

protected:
    // Decides whether Track tells the parent that the pointer entered or left during a press.
    virtual bool ReportsHover() const = 0;
    // True puts a picture on the system's face colour, false on look.paintColour.
    virtual bool FillsWithFace() const = 0;
    // Called for the kinds other than BTNS_PICTURE; inset is the client area less the margins of
    // look.
    virtual void PaintFace(HDC dc, const RECT& client, const RECT& inset) const = 0;
    virtual void PaintPicture(HDC dc, const RECT& inset) const = 0;

    // The kinds are values within a mask, not separate flags, so they are compared for equality.
    DWORD Kind() const { return GetWindowStyle(Window()) & BTNS_KIND_MASK; }
    bool HasStyle(DWORD style) const { return (GetWindowStyle(Window()) & style) != 0; }
    bool HasFace() const { return Kind() == BTNS_PUSH || Kind() == BTNS_TOGGLE; }

    Flags<BtnFaceState> FaceState() const {
        using enum BtnFaceState;
        // While the mouse holds it, a toggle looks like a pushed button even if checked. Dragging
        // outside falls through to the lines below, which show the checked look, down and
        // dithered, again.
        if (tracking_ && inside_) return {Glyph, Down};
        Flags<BtnFaceState> state = IsWindowEnabled(Window()) ? Glyph : Disabled;
        state.Set({Down, Dithered}, Kind() == BTNS_TOGGLE && HasStyle(BTNS_CHECKED));
        return state;
    }

    bool OnCreate(const WndCreation& creation) override {
        commandId_ = creation.controlId != 0 ? creation.controlId : kNoCommand;
        // The parameter is read only for id 0, and must then point to a BtnCreateParams. It is
        // copied, so the caller's object need not outlive the call. With another id the existing
        // look stays.
        if (creation.controlId == 0 && creation.parameter) look = *static_cast<BtnCreateParams*>(creation.parameter);
        if (Kind() != BTNS_PICTURE) MakeTransparent(Window());
        // A button of a bar may be given its glyph from the bar's strip instead.
        if (const std::string name = WndGetText(Window()); !name.empty()) SetPicture(name);
        return true;
    }

private:
    // Claims the erase so that no background is painted ahead of OnPaint, which would flicker.
    bool OnEraseBkgnd(const WndPaint&) override { return true; }

    bool OnPaint(const WndPaint& paint) override {
        const RECT client = WndGetClientRect(Window());
        RECT inset = client;
        // Negative amounts shrink the rectangle: margins of 4 turn 40 by 30 into 32 by 22.
        InflateRect(&inset, -look.marginX, -look.marginY);
        if (Kind() == BTNS_PICTURE) {
            BtnFillSolid(paint.dc, client, FillsWithFace() ? BtnGetFaceColour() : ColToColorRef(look.paintColour));
            PaintPicture(paint.dc, inset);
            // Inverts the inset only, so the margin keeps its colour and outlines the checked
            // picture.
            if (HasStyle(BTNS_CHECKED)) InvertRect(paint.dc, &inset);
        } else {
            PaintFace(paint.dc, client, inset);
        }
        // Drawn last so that neither ground nor picture covers it.
        if (HasStyle(BTNS_FRAMED)) DrawFrame(paint.dc, client, look.penColour);
        return true;
    }

    bool OnLButtonDown(const WndMouse&) override {
        if (!IsWindowEnabled(Window())) return true;
        if (Kind() == BTNS_PICTURE) {
            // A press checks a picture button and never clears it; that takes BtnSetReleased or
            // BM_SETCHECK.
            SetChecked(true);
            Notify(kBtnPressed, commandId_);
        } else if (HasFace()) {
            // With the capture, moves and the release arrive even when the pointer has left the
            // button.
            SetCapture(Window());
            tracking_ = true;
            Track(true);
        }
        return true;
    }

    // The second of two quick clicks on a push button is a click like the first.
    bool OnLButtonDblClk(const WndMouse& mouse) override {
        if (Kind() != BTNS_PICTURE) return OnLButtonDown(mouse);
        // The parent has already had kBtnPressed for the first click of the pair.
        if (IsWindowEnabled(Window())) Notify(kBtnDoubleClicked, commandId_);
        return true;
    }

    bool OnMouseDrag(const WndMouse& mouse) override {
        const RECT client = WndGetClientRect(Window());
        if (tracking_) Track(PtInRect(&client, mouse.point));
        return true;
    }

    bool OnLButtonUp(const WndMouse&) override {
        if (!tracking_) return true;
        // Kept in a local because StopTracking clears inside_. ReleaseCapture then sends
        // WM_CAPTURECHANGED, which calls StopTracking once more and finds nothing left to change.
        // A release outside the button ends here without a report.
        const bool clicked = inside_;
        StopTracking();
        ReleaseCapture();
        if (!clicked) return true;
        // The toggle flips before the report, so a parent that asks for the state gets the new
        // one.
        if (Kind() == BTNS_TOGGLE) SetChecked(!HasStyle(BTNS_CHECKED));
        Notify(kBtnClicked, commandId_);
        return true;
    }

    std::optional<LRESULT> OnOtherMessage(const WndMsg& msg) override {
        switch (msg.message) {
            case BM_GETCHECK: return HasStyle(BTNS_CHECKED);
            case BM_SETCHECK: SetChecked(msg.wParam != 0); return TRUE;
            case WM_ENABLE: Repaint(); return TRUE;
            // Losing the capture to another window abandons the press: a release that follows no
            // longer counts as a click.
            case WM_CAPTURECHANGED: StopTracking(); return 0;
            default: return std::nullopt;
        }
    }

    void Track(bool inside) {
        // Repaints only when the pointer crosses the edge, not at each mouse move.
        if (std::exchange(inside_, inside) != inside) Repaint();
        // Id 0 tells the parent that the pointer is outside.
        if (ReportsHover()) Notify(kBtnHover, inside ? commandId_ : 0);
    }

    void StopTracking() {
        tracking_ = inside_ = false;
        Repaint();
    }

    void Notify(int code, int id) const {
        // The id goes in the low word and the code in the high word, as with the standard
        // controls.
        PostMessageA(GetParent(Window()), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Window()));
    }

    int commandId_ = kNoCommand;
    bool tracking_ = false;
    bool inside_ = false;
};

class BitmapButton final : public Button {
public:
    void SetPicture(std::string_view name) override {
        // The palette belongs to the picture being replaced; only ReadBitmapFile makes a new one.
        palette_.Reset();
        // A name with an extension is read as a file, any other is looked up through the bitmap
        // cache.
        SetBitmap(FilHasExtension(name) ? ReadBitmapFile(name) : BmpLoadCached(name));
    }

    void SetBitmap(BmpShared bitmap) {
        bitmap_ = std::move(bitmap);
        // Takes the whole bitmap as one glyph. To show one of a row, set the index and the width
        // after this call, not before. A null bitmap leaves the size as it was.
        glyphIndex = 0;
        if (bitmap_) glyphSize = BmpSize(bitmap_->Get());
        Repaint();
    }

    GeoSize glyphSize{16, 15};
    int glyphIndex = 0;  // In a bitmap of a row of glyphs.

private:
    bool ReportsHover() const override { return HasStyle(BTNS_REPORT_HOVER); }
    bool FillsWithFace() const override { return HasStyle(BTNS_FACE_FILL); }

    void PaintFace(HDC dc, const RECT&, const RECT& inset) const override {
        // Without a bitmap not even the bevel is drawn.
        if (!bitmap_ || !HasFace()) return;
        const RECT place{0, 0, inset.right - inset.left, inset.bottom - inset.top};
        BtnDrawFace(dc, place, {bitmap_->Get(), glyphSize.width, glyphSize.height, glyphIndex}, FaceState());
    }

    void PaintPicture(HDC dc, const RECT& inset) const override {
        if (!bitmap_) return;
        BmpDrawBitmap(dc, bitmap_->Get(), inset, HasStyle(BTNS_STRETCH) ? GdcFit::Stretch : GdcFit::Center, &inset,
                      palette_.Get());
    }

    BmpShared ReadBitmapFile(std::string_view path) {
        const std::optional<BmpDib> dib = BmpReadFile(path);
        if (!dib) return nullptr;
        // The palette must exist before the conversion below uses it, and is kept for
        // PaintPicture. A file that cannot be read yields null, which leaves the button empty.
        palette_ = BmpCreateDibPalette(*dib);
        return std::make_shared<const OwnedBitmap>(BmpDibToBitmap(*dib, palette_.Get()));
    }

    BmpShared bitmap_;
    OwnedPalette palette_;
};

class MetafileButton final : public Button {
public:
    void SetPicture(std::string_view name) override {
        // A name made up of digits is a resource id: "120" loads number 120, while "ARROW" is
        // looked up by name.
        SetMetafile(StrIsWholeNumber(name) ? WmfLoadResourceById(StrToInt(name)) : WmfLoadResource(name));
    }

    void SetMetafile(std::optional<WmfPicture> picture) {
        picture_ = std::move(picture);
        Repaint();
    }

private:
    bool ReportsHover() const override { return false; }
    bool FillsWithFace() const override { return HasStyle(BTNS_WMF_FACE_FILL); }

    bool OnCreate(const WndCreation& creation) override {
        // Set before the base call, which may replace look with the creator's parameters; set
        // afterwards, it would overwrite their margins.
        if (Kind() != BTNS_PICTURE) look.marginX = look.marginY = kMetafileFaceMargin;
        Button::OnCreate(creation);
        // Has to follow the base call, as fillColour may only arrive with the parameters.
        look.paintColour = look.fillColour;
        return true;
    }

    void PaintFace(HDC dc, const RECT& client, const RECT& inset) const override {
        // The face is drawn without a glyph and the metafile is then played over it, inside the
        // margins. A kind without a face gives the metafile the whole client area.
        if (HasFace()) BtnDrawFace(dc, client, {}, FaceState() | BtnFaceState::NoGlyph);
        PaintPicture(dc, HasFace() ? inset : client);
    }

    void PaintPicture(HDC dc, const RECT& inset) const override {
        if (picture_) WmfPlayInRect(dc, *picture_, {inset.left, inset.top, inset.right - 1, inset.bottom - 1});
    }

    std::optional<WmfPicture> picture_;
};

class FrameControl final : public WndClassOps {
    bool OnCreate(const WndCreation&) override {
        // A disabled child window gets no mouse input; clicks go to the parent instead.
        EnableWindow(Window(), FALSE);
        return true;
    }

    bool OnEraseBkgnd(const WndPaint&) override { return true; }

    // A decoration never takes input.
    std::optional<LRESULT> OnOtherMessage(const WndMsg& msg) override {
        if (msg.message != WM_ENABLE) return std::nullopt;
        // WM_ENABLE arrives after the style has changed, so an attempt to enable the frame is
        // undone here.
        SetWindowLongA(Window(), GWL_STYLE, static_cast<LONG>(GetWindowStyle(Window()) | WS_DISABLED));
        return TRUE;
    }

    bool OnPaint(const WndPaint& paint) override {
        const HDC dc = paint.dc;
        // The style holds two values side by side: the edge, passed on to the drawing functions,
        // and the kind, which the switch tests.
        const auto edge = static_cast<Btn3dStyle>(GetWindowStyle(Window()) & FRMS_EDGE_MASK);
        const RECT client = WndGetClientRect(Window());
        switch (GetWindowStyle(Window()) & FRMS_KIND_MASK) {
            case FRMS_HORZ_LINE:
            case FRMS_TOP_LINE: BtnDraw3dHLine(dc, client, edge); break;
            // Uses the lowest two pixel rows: in a client area 40 high, rows 38 and 39.
            case FRMS_BOTTOM_LINE: BtnDraw3dHLine(dc, {0, client.bottom - 2, client.right, client.bottom}, edge); break;
            case FRMS_VERT_LINE: BtnDraw3dVLine(dc, client, edge); break;
            case FRMS_FILLED_RECT: BtnFillSolid(dc, client, BtnGetFaceColour()); [[fallthrough]];
            case FRMS_RECT: BtnDraw3dRect(dc, client, edge); break;
            case FRMS_GROUP_BOX:
                // Fills a strip one system font character high across the top, behind the caption,
                // before the box is drawn.
                BtnFillSolid(dc, {0, 0, client.right, HIWORD(GetDialogBaseUnits())}, BtnGetFaceColour());
                BtnDraw3dGroupBox(Window(), dc, client, edge);
                break;
            default: break;
        }
        return true;
    }
};

}  // namespace

bool BtnRegisterBitmapButton() {
    // A window class must be registered before the first window of it is created.
    return WndRegisterClass<BitmapButton>(kBitmapButtonClassName);
}

bool BtnRegisterMetafileButton() {
    return WndRegisterClass<MetafileButton>(kMetafileButtonClassName);
}

bool BtnRegisterFrame() {
    return WndRegisterClass<FrameControl>(kFrameControlClassName);
}

void BtnDrawPictureButton(HDC dc, const RECT& place, HBITMAP picture, bool pressed, const BtnCreateParams& look) {
    // Paints without a window what OnPaint draws for a framed picture button, in the same order:
    // ground, picture, inversion, frame.
    RECT inset = place;
    InflateRect(&inset, -look.marginX, -look.marginY);
    BtnFillSolid(dc, place, ColToColorRef(look.paintColour));
    if (picture) BmpDrawBitmap(dc, picture, inset, GdcFit::Center, &inset);
    if (pressed) InvertRect(dc, &inset);
    DrawFrame(dc, place, look.penColour);
}

HWND BtnCreateBitmapButton(HWND parent, std::string_view picture, int id, DWORD style, const RECT& place,
                           const BtnCreateParams* params) {
    return WndCreateChild(parent, kBitmapButtonClassName, picture, style, place, id, params);
}

HWND BtnCreateMetafileButton(HWND parent, std::string_view picture, int id, DWORD style, const RECT& place,
                             const BtnCreateParams* params) {
    return WndCreateChild(parent, kMetafileButtonClassName, picture, style, place, id, params);
}

HWND BtnCreateFrame(HWND parent, DWORD style, const RECT& place) {
    const HWND frame = WndCreateChild(parent, kFrameControlClassName, "", style, place);
    // A filled rectangle covers its whole area itself; the other kinds leave parts undrawn, where
    // what lies beneath has to show.
    if ((style & FRMS_KIND_MASK) != FRMS_FILLED_RECT) MakeTransparent(frame);
    return frame;
}

void BtnSetPressed(HWND button) {
    // The lookup by the base class serves both kinds of button.
    if (Button* found = WndGetInstance<Button>(button)) found->SetChecked(true);
}

void BtnSetReleased(HWND button) {
    if (Button* found = WndGetInstance<Button>(button)) found->SetChecked(false);
}

void BtnSetValue(HWND button, uint32_t colour) {
    if (Button* found = WndGetInstance<Button>(button)) found->SetColour(colour);
}

uint32_t BtnGetValue(HWND button) {
    const Button* found = WndGetInstance<Button>(button);
    // 0 is also black, so the result alone does not tell a black button from a handle without one.
    return found ? found->look.fillColour : 0;
}

void BtnSetBitmap(HWND button, BmpShared bitmap) {
    if (auto* found = WndGetInstance<BitmapButton>(button)) found->SetBitmap(std::move(bitmap));
}

void BtnSetBitmapName(HWND button, std::string_view picture) {
    if (auto* found = WndGetInstance<BitmapButton>(button)) found->SetPicture(picture);
}

void BtnSetGlyphSize(HWND button, int width, int height) {
    auto* found = WndGetInstance<BitmapButton>(button);
    if (!found) return;
    // Zero keeps the present value: 24 and 0 change only the width. Call this after setting a
    // bitmap, which resets both.
    if (width != 0) found->glyphSize.width = width;
    if (height != 0) found->glyphSize.height = height;
    found->Repaint();
}

void BtnSetGlyphOfStrip(HWND button, BmpShared strip, int index, int width) {
    auto* found = WndGetInstance<BitmapButton>(button);
    if (!found) return;
    found->SetBitmap(std::move(strip));
    // Index and width come after SetBitmap, which resets them. Its repaint only invalidates, so
    // the painting that follows sees the new values. Index 3 with width 16 shows columns 48 to 63;
    // the height remains the strip's.
    found->glyphIndex = index;
    found->glyphSize.width = width;
}

void BtnWmfSetMetafile(HWND button, const WmfPicture& picture) {
    if (auto* found = WndGetInstance<MetafileButton>(button)) found->SetMetafile(picture);
}

void BtnWmfSetMetafileName(HWND button, std::string_view picture) {
    if (auto* found = WndGetInstance<MetafileButton>(button)) found->SetPicture(picture);
}

}  // namespace qv
