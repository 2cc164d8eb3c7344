#include "windows/diagram/preferences_dialogs.h"

#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/diagram/editing/selection.h"
#include "windows/diagram/output_ids.h"
#include "windows/diagram/style_dialogs.h"
#include "windows/shell/app_state.h"
#include "windows/shell/buttons.h"
#include "windows/shell/dialog.h"
#include "windows/shell/list_controls.h"

namespace qv {
namespace {

constexpr Range kSymbolSide{720, 72000};
constexpr int32_t kWholePercent = 100;

struct ColourControls {
    int button;
    int sample;
    Color SymClass::* colour;
};

constexpr ColourControls kColours[] = {
    {IDC_SYMBOL_PEN_COLOR, IDC_SYMBOL_PEN_SAMPLE, &SymClass::penColor},
    {IDC_SYMBOL_BACK_COLOR, IDC_SYMBOL_BACK_SAMPLE, &SymClass::backColor},
    {IDC_SYMBOL_TEXT_COLOR, IDC_SYMBOL_TEXT_SAMPLE, &SymClass::textColor},
};

constexpr std::pair<int, int32_t GeoSize::*> kSides[] = {{IDC_SYMBOL_WIDTH, &GeoSize::width},
                                                         {IDC_SYMBOL_HEIGHT, &GeoSize::height}};

// The number of a field that may be left empty. Nothing when it is refused.
std::optional<int32_t> CheckIntOr(const DlgItem& field, const Range& range, int32_t whenEmpty) {
    return TxtIsBlank(field.GetText()) ? whenEmpty : field.CheckInt(range);
}

class SymbolParametersDialog : public Dialog {
public:
    explicit SymbolParametersDialog(SymPrefList& list) : Dialog(IDD_SYMBOL_PARAMETERS), list_(list) {
        BindText(IDC_SYMBOL_FONT_TEXT, [this] { return CurrentFont() ? FntDescribe(**CurrentFont()) : ""; });
        EnableWhen({IDC_SYMBOL_MODIFY_FONT}, [this] { return CurrentFont() != nullptr; });
        EnableWhen(
            {IDC_SYMBOL_SIZE, IDC_SYMBOL_WIDTH_LABEL, IDC_SYMBOL_WIDTH, IDC_SYMBOL_HEIGHT_LABEL, IDC_SYMBOL_HEIGHT},
            [this] { return HasSize(); });
        OnNotify(IDC_SYMBOL_CLASSES, LBN_SELCHANGE,
                 [this] { ShowEntry(StoreSize() ? LbxGetCurSel(Window(), IDC_SYMBOL_CLASSES) : row_); });
        OnNotify(IDC_SYMBOL_FONTS, LBN_SELCHANGE, [this] { Refresh(); });
        OnNotify(IDC_SYMBOL_FONTS, LBN_DBLCLK, [this] { ModifyFont(); });
        OnClick(IDC_SYMBOL_MODIFY_FONT, [this] { ModifyFont(); });
        for (const ColourControls& controls : kColours)
            OnClick(controls.button, [this, &controls] { Choose(controls); });
        OnClick(IDC_SYMBOL_DEFAULT, [this] {
            SymPrefRestoreBuiltin(list_);
            ShowEntry(row_);
        });
    }

private:
    SymPrefEntry& Entry() const { return list_[row_]; }
    bool HasSize() const { return Entry().edited.size.width != 0 && Entry().edited.size.height != 0; }

    FntFont* CurrentFont() const {
        const int index = LbxGetCurSel(Window(), IDC_SYMBOL_FONTS);
        return index >= 0 && index < std::ssize(Entry().fonts) ? Entry().fonts[index].font : nullptr;
    }

    void OnInit() override {
        constexpr std::size_t kDigits = 5;
        for (const auto& [id, side] : kSides) Item(id).LimitText(kDigits);
        for (const SymPrefEntry& entry : list_) LbxAddString(Window(), IDC_SYMBOL_CLASSES, entry.name.wording);
        ShowEntry(0);
    }

    bool OnOk() override { return StoreSize(); }

    void ShowEntry(int row) {
        row_ = std::max(row, 0);
        LbxSetCurSel(Window(), IDC_SYMBOL_CLASSES, row_);
        for (const auto& [id, side] : kSides) Item(id).SetText(HasSize() ? StrFromLong(Entry().edited.size.*side) : "");
        Item(IDC_SYMBOL_FONTS).Send(LB_RESETCONTENT);
        for (const SymPrefFont& font : Entry().fonts) LbxAddString(Window(), IDC_SYMBOL_FONTS, font.label.wording);
        LbxSetCurSel(Window(), IDC_SYMBOL_FONTS, 0);
        for (const ColourControls& controls : kColours) ShowSample(controls);
    }

    bool StoreSize() {
        return !HasSize() || std::ranges::all_of(kSides, [this](const auto& field) {
            const auto [id, side] = field;
            const std::optional<int32_t> value = CheckIntOr(Item(id), kSymbolSide, Entry().saved.size.*side);
            if (value) Entry().edited.size.*side = *value;
            return value.has_value();
        });
    }

    void ModifyFont() {
        if (FntFont* font = CurrentFont()) Entry().changed |= GedChooseFont(Window(), *font);
    }

    void ShowSample(const ColourControls& controls) {
        BtnSetValue(Item(controls.sample).Window(), Entry().edited.*controls.colour);
    }

    void Choose(const ColourControls& controls) {
        Color& colour = Entry().edited.*controls.colour;
        colour = ColChooseColor(Window(), colour).value_or(colour);
        ShowSample(controls);
    }

    SymPrefList& list_;
    int row_ = 0;
};

// The font mode changes at once, since it decides which fonts the Symbols button offers.
class PreferencesDialog : public Dialog {
public:
    explicit PreferencesDialog(SymPrefList& list) : Dialog(IDD_PREFERENCES) {
        BindRadio(printerFonts_, {{IDC_PREF_SCREEN_FONTS, false}, {IDC_PREF_PRINTER_FONTS, true}});
        for (const int id : {IDC_PREF_SCREEN_FONTS, IDC_PREF_PRINTER_FONTS}) {
            OnChange(id, [this] { FntSetWysiwyg(printerFonts_); });
        }
        Bind(IDC_PREF_CONFIRM_DELETE, confirmDelete_);
        ShowWhen({IDC_PREF_CONFIRM_DELETE}, SysHasConfirmDelete);
        EnableWhen({IDC_PREF_SYMBOLS}, [&list] { return !list.empty(); });
        OnClick(IDC_PREF_SYMBOLS, [this, &list] { SymPrefSymbolDialog(Window(), list); });
    }

private:
    void OnInit() override { Item(printerFonts_ ? IDC_PREF_PRINTER_FONTS : IDC_PREF_SCREEN_FONTS).Focus(); }

    bool OnOk() override {
        IniWriteAppBool("Wysiwyg", printerFonts_);
        GedSetConfirmDelete(confirmDelete_);
        return true;
    }

    bool printerFonts_ = FntIsWysiwyg();
    bool confirmDelete_ = GedGetConfirmDelete();
};

class ColourScopeDialog : public Dialog {
public:
    explicit ColourScopeDialog(GedColourScope& scope) : Dialog(IDD_COLOR_SCOPE) {
        BindRadio(scope, {{IDC_SCOPE_ALL, GedColourScope::AllSymbols},
                          {IDC_SCOPE_SELECTED, GedColourScope::SelectedSymbols},
                          {IDC_SCOPE_NEW, GedColourScope::NewSymbols}});
    }

private:
    void OnInit() override {
        Item(IDC_SCOPE_ICON).Send(STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_QUESTION)));
    }
};

class PrintScaleDialog : public Dialog {
public:
    explicit PrintScaleDialog(GedDocument& document) : Dialog(IDD_PRINT_SCALE), document_(document) {
        Bind(IDC_SCALE_ONE_PAGE, onePage_);
        EnableWhen({IDC_SCALE_PERCENT}, [this] { return !onePage_; });
        OnChange(IDC_SCALE_ONE_PAGE, [this] { OnInit(); });
    }

    bool changed = false;

private:
    int32_t Percent() const { return GeoRoundFloat(document_.printScale * kWholePercent); }
    void OnInit() override { Item(IDC_SCALE_PERCENT).SetText(onePage_ ? "" : StrFromLong(Percent())); }

    bool OnOk() override {
        if (onePage_) {
            changed = GrvFitPrintScale(document_);
            return true;
        }
        const auto percent = CheckIntOr(Item(IDC_SCALE_PERCENT), {kMinPrintPercent, kMaxPrintPercent}, kWholePercent);
        const float scale = static_cast<float>(percent.value_or(kWholePercent)) / kWholePercent;
        changed = percent && scale != document_.printScale;
        if (changed) GedSetPrintScale(document_, scale);
        return percent.has_value();
    }

    GedDocument& document_;
    bool onePage_ = false;
};

bool KeepOrRevert(bool accepted, SymPrefList& list) {
    if (!accepted) SymPrefRevert(list);
    return accepted;
}

}  // namespace

bool GedEditPreferences(HWND owner, GedDocument& document, SymPrefList list, const std::function<void()>& storeFonts) {
    if (!SymPrefOpenDialog(owner, list)) return false;
    SymPrefApply(list);
    storeFonts();
    const GedColourScope scope = SymPrefChangesColours(list) ? GedAskColourScope(owner) : GedColourScope::NewSymbols;
    const WaitCursor wait;
    GedApplyPreferences(document, list, scope);
    GedRefreshModelWindows(document, true);
    return true;
}

bool SymPrefOpenDialog(HWND owner, SymPrefList& list) {
    return KeepOrRevert(PreferencesDialog(list).Run(owner), list);
}

bool SymPrefSymbolDialog(HWND owner, SymPrefList& list) {
    return !list.empty() && KeepOrRevert(SymbolParametersDialog(list).Run(owner), list);
}

GedColourScope GedAskColourScope(HWND owner) {
    GedColourScope scope = GedColourScope::AllSymbols;
    return ColourScopeDialog(scope).Run(owner) ? scope : GedColourScope::NewSymbols;
}

// The scale is stored in the model's file.
bool GrvPrintScaleDialog(HWND owner, GedDocument& document) {
    PrintScaleDialog dialog(document);
    if (!dialog.Run(owner) || !dialog.changed) return false;
    if (document.IsMain()) document.graph.SetModified(true);
    return true;
}

}  // namespace qv
