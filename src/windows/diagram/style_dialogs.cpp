/*
 * Runs the Fonts dialog, with its live sample, and the system's colour dialog. FontsDialog keeps
 * face and size as text while the user edits, and Chosen turns them into a font. The sample, the
 * check on OK and the result of GedFontsDialog all go through Chosen, so they agree on what counts
 * as a complete choice.
 */
#include "windows/diagram/style_dialogs.h"

#include <commdlg.h>

#include "engine/core/strings.h"
#include "windows/diagram/editor_ids.h"
#include "windows/gdi/gdi_context.h"
#include "windows/shell/dialog.h"
#include "windows/shell/look3d.h"

namespace qv {
namespace {

constexpr std::string_view kSampleText = "ABC abc";
constexpr int32_t kMaxFontSize = 32767;
// Enough for 32767. Five digits can still spell 99999, which Chosen turns down.
constexpr std::size_t kMaxSizeDigits = 5;
// ChooseColor expects room for exactly 16 custom colours.
constexpr std::size_t kCustomColorCount = 16;

constexpr std::pair<int, FntStyle> kEffects[] = {{IDC_FONTS_BOLD, FntStyle::Bold},
                                                 {IDC_FONTS_ITALIC, FntStyle::Italic},
                                                 {IDC_FONTS_UNDERLINE, FntStyle::Underline},
                                                 {IDC_FONTS_STRIKEOUT, FntStyle::Strikeout}};

class FontsDialog : public Dialog {
public:
    explicit FontsDialog(const FntSpec& initial) : Dialog(IDD_FONTS), face_(initial.face.view()) {
        if (initial.size > 0) size_ = StrFromLong(initial.size);
        // A font without effects carries the style Normal, but the dialog holds it as an empty
        // set. Chosen converts it back.
        if (!initial.style.Has(FntStyle::Normal)) effects_ = initial.style;
        ListFaces();
        ListSizes();
        Bind(IDC_FONTS_SIZE, size_, kMaxSizeDigits);
        // The setter ignores its argument: a click on Normal clears the effects either way.
        BindCheck(IDC_FONTS_NORMAL, [this] { return effects_.IsEmpty(); }, [this](bool) { effects_ = {}; });
        for (const auto& [id, effect] : kEffects) {
            BindCheck(
                id, [this, effect = effect] { return effects_.Has(effect); },
                [this, effect = effect](bool on) { effects_.Set(effect, on); });
        }
        OnChange(IDC_FONTS_FACES, [this] { ListSizes(); });
        // Covers the controls by id, from the face list up to the sample. An input whose id lies
        // outside this range would not refresh the sample.
        for (int id = IDC_FONTS_FACES; id < IDC_FONTS_PREVIEW; ++id) {
            // No erasing is needed, since GedDrawFontSample fills the whole background itself.
            OnChange(id, [this] { InvalidateRect(Item(IDC_FONTS_PREVIEW).Window(), nullptr, FALSE); });
        }
    }

    // Nothing while face or size is missing.
    std::optional<FntSpec> Chosen() const {
        // Text that is no number becomes 0 and is refused with the other sizes outside 1 to 32767.
        const int32_t size = DlgParseInt(size_).value_or(0);
        if (!FntFindFace(face_) || size <= 0 || size > kMaxFontSize) return std::nullopt;
        return FntSpec{FntFaceName(face_), size, effects_.IsEmpty() ? FntStyle::Normal : effects_};
    }

private:
    void ListFaces() {
        // Takes over the face as the list has it, so that face_ equals one of the choices.
        if (const FntFaceInfo* info = FntFindFace(face_)) face_ = info->face.view();
        BindChoice(IDC_FONTS_FACES, face_, GedFaceChoices());
    }

    // The list shares size_ with the edit field, so a size may be picked or typed. It is rebuilt
    // whenever the face changes, as each face has its own sizes.
    void ListSizes() { BindChoice(IDC_FONTS_SIZES, size_, GedSizeChoices(face_)); }

    // Keeps the dialog open until the choice is complete; GedFontsDialog relies on this when it
    // dereferences Chosen.
    bool OnOk() override { return Chosen().has_value(); }

    std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_DRAWITEM || wParam != IDC_FONTS_PREVIEW) return std::nullopt;
        DrawPreview(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }

    void DrawPreview(const DRAWITEMSTRUCT& item) const { GedDrawFontSample(item, Chosen()); }

    std::string face_;
    std::string size_;
    FntStyles effects_;  // None is Normal.
};

// The starting point when the caller has no font. A face without sizes gives 0, which leaves the
// size field empty.
FntSpec FirstFont() {
    const FntFaceList& faces = FntGetFaceList();
    if (faces.empty()) return {};
    return {faces.front().face, faces.front().sizes.empty() ? 0 : faces.front().sizes.front()};
}

UINT_PTR CALLBACK ColChooseColorHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Returning 0 lets the colour dialog handle the message itself.
    return static_cast<UINT_PTR>(DlgPreprocess3dLook(dialog, message, wParam, lParam).value_or(0));
}

}  // namespace

GedTextChoices GedFaceChoices() {
    GedTextChoices faces;
    for (const FntFaceInfo& info : FntGetFaceList()) faces.emplace_back(info.face.view(), info.face.view());
    return faces;
}

GedTextChoices GedSizeChoices(std::string_view face) {
    GedTextChoices sizes;
    if (const FntFaceInfo* info = FntFindFace(face)) {
        for (const int32_t size : info->sizes) sizes.emplace_back(StrFromLong(size), StrFromLong(size));
    }
    return sizes;
}

void GedDrawFontSample(const DRAWITEMSTRUCT& item, const std::optional<FntSpec>& font) {
    GdiContext context(item.hwndItem);
    context.backColor = kWhite;
    const GdcAttachment attached(context, item.hDC);
    GdcFillBackground(context, ToGeoRect(item.rcItem));
    if (font) {
        GdcSelectFont(context, FntGetFont(*font));
        GdcDrawText(context, ToGeoRect(item.rcItem), kSampleText, kTextCentered);
    }
}

std::optional<FntSpec> GedFontsDialog(HWND owner, const std::optional<FntSpec>& initial) {
    FontsDialog dialog(initial ? *initial : FirstFont());
    if (!dialog.Run(owner)) return std::nullopt;
    FntSetLastChosenFont(*dialog.Chosen());
    return dialog.Chosen();
}

bool GedChooseFont(HWND owner, FntFont& font) {
    const std::optional<FntSpec> chosen = GedFontsDialog(owner, font ? std::optional(*font) : std::nullopt);
    if (!chosen) return false;
    // The old font is kept for the comparison, so OK alone does not count as a change.
    const FntFont before = std::exchange(font, FntGetFont(*chosen));
    return font != before;
}

std::optional<Color> ColChooseColor(HWND owner, Color initial) {
    // Lives for one call only: each time the dialog opens with 16 white custom colours, and those
    // the user defines are not kept.
    std::array<COLORREF, kCustomColorCount> custom{};
    custom.fill(ColToColorRef(kWhite));
    CHOOSECOLORA request{.lStructSize = sizeof request,
                         .hwndOwner = GetAncestor(owner, GA_ROOT),
                         .rgbResult = ColToColorRef(initial),
                         .lpCustColors = custom.data(),
                         .Flags = CC_RGBINIT | CC_ENABLEHOOK,
                         .lpfnHook = ColChooseColorHook};
    // Needs a name so that it lasts until ChooseColorA has returned.
    const DlgModalRun modal;
    return ChooseColorA(&request) ? std::optional(ColFromColorRef(request.rgbResult)) : std::nullopt;
}

}  // namespace qv
