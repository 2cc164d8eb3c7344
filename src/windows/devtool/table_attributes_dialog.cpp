// Dialog 706: the development tool's attributes of one table. Page 1 holds what the catalog generation writes of it,
// its comment and the fonts of its labels, headings and data; page 2 how the generator builds its window and
// ViewPanel. The values are the table's own attributes.
#include <array>

#include "engine/core/strings.h"
#include "engine/devtool/attributes.h"
#include "engine/diagram/drawing/font.h"
#include "engine/pdm/document.h"
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/devtool/attribute_dialogs.h"
#include "windows/devtool/attribute_fields.h"
#include "windows/devtool/commands.h"
#include "windows/devtool/generation_page.h"
#include "windows/diagram/style_dialogs.h"
#include "windows/exattr/dialogs.h"
#include "windows/pdm/editor.h"
#include "windows/shell/dialog.h"
#include "windows/shell/help.h"
#include "windows/shell/tab_control.h"

namespace qv {
namespace {

const KfFieldGroup kGroups[] = {kKfWindowFields, kKfViewPanelFields};
constexpr TabItem kTabs[] = {{"&Catalog", PAGE_KF_TABLE_CATALOG}, {"Generati&on", PAGE_KF_TABLE_GENERATION}};

// The font attributes, in the order of their radio buttons.
constexpr std::array<std::string_view, 3> kFontAttributes = {"KF_LabelFont", "KF_HeaderFont", "KF_DataFont"};
constexpr std::string_view kDefaultFace = "MS Sans Serif";
constexpr int32_t kDefaultSize = 8;

constexpr std::pair<int, FntStyle> kEffects[] = {{IDC_KF_TABLE_BOLD, FntStyle::Bold},
                                                 {IDC_KF_TABLE_ITALIC, FntStyle::Italic},
                                                 {IDC_KF_TABLE_UNDERLINE, FntStyle::Underline}};

// The wysiwyg switch lists the printer's faces; the tool shows its windows on the screen.
class ScreenFaces {
public:
    ScreenFaces() : wysiwyg_(FntIsWysiwyg()) { FntSetWysiwyg(false); }
    ~ScreenFaces() { FntSetWysiwyg(wysiwyg_); }
    ScreenFaces(const ScreenFaces&) = delete;
    ScreenFaces& operator=(const ScreenFaces&) = delete;

private:
    const bool wysiwyg_;
};

class TableAttrDialog : public Dialog {
public:
    TableAttrDialog(ExaAttributeSet& set, PdmModel& model, PdmTable* table)
        : Dialog(IDD_KF_TABLE_ATTRIBUTES),
          set_(set),
          model_(model),
          fields_(*this, set, model, kGroups),
          tables_(*this, IDC_KF_TABLE, model, table, [this] { return OnOk(); }, [this] { Fill(); }) {
        Bind(IDC_KF_TABLE_COMMENT, comment_, ExaValueText::kCapacity);
        BindFonts();
        BindButtons();
    }

private:
    void BindFonts() {
        BindRadio(fontShown_,
                  {{IDC_KF_TABLE_LABEL_FONT, 0}, {IDC_KF_TABLE_HEADER_FONT, 1}, {IDC_KF_TABLE_DATA_FONT, 2}});
        for (const int radio : {IDC_KF_TABLE_LABEL_FONT, IDC_KF_TABLE_HEADER_FONT, IDC_KF_TABLE_DATA_FONT}) {
            OnChange(radio, [this] {
                KeepChosenFont();
                fontEdited_ = fontShown_;
                ShowFont();
            });
        }
        BindChoice(IDC_KF_TABLE_FACES, face_, GedFaceChoices());
        OnChange(IDC_KF_TABLE_FACES, [this] {
            ListSizes();
            Redraw();
        });
        OnChange(IDC_KF_TABLE_SIZES, [this] { Redraw(); });
        for (const int id : {IDC_KF_TABLE_FACES, IDC_KF_TABLE_SIZES}) OnChange(id, [this] { fontChanged_ = true; });
        for (const auto& [id, effect] : kEffects) {
            BindCheck(
                id, [this, effect = effect] { return effects_.Has(effect); },
                [this, effect = effect](bool on) { effects_.Set(effect, on); });
            OnChange(id, [this] {
                fontChanged_ = true;
                Redraw();
            });
        }
    }

    void BindButtons() {
        EnableWhen({IDC_KF_TABLE_REVERSE, IDC_KF_TABLE_GENERATE}, [this] { return Current() && KfEditorOf(model_); });
        EnableWhen({IDC_KF_TABLE_VALUES}, [this] { return Current() != nullptr; });
        OnClick(IDC_KF_TABLE_REVERSE, [this] {
            StoreCatalogPage();
            if (KfReverseCommand(*KfEditorOf(model_))) FillCatalogPage();
        });
        OnClick(IDC_KF_TABLE_GENERATE, [this] {
            StoreCatalogPage();
            KfGenerateCommand(*KfEditorOf(model_));
        });
        OnClick(IDC_KF_TABLE_VALUES, [this] {
            StoreCatalogPage();
            if (ExaOpenValuesDialog(Window(), set_, Current())) FillCatalogPage();
        });
        fields_.BindTemplateButtons([this] { return Current(); });
        OnClick(IDC_HELP_BUTTON, [this] {
            const bool generation = tabs_.Page() == PAGE_KF_TABLE_GENERATION;
            AppShowHelpContext(Window(), generation ? IDH_KF_TABLE_GENERATION : IDH_KF_TABLE_CATALOG);
        });
    }

    PdmTable* Current() const { return tables_.Current(); }

    void OnInit() override {
        tabs_.Attach(Window(), IDC_KF_TABLE_TABS, {kTabs});
        if (KfIsGeneratorMode()) tabs_.Select(PAGE_KF_TABLE_GENERATION);
        Fill();
        Item(IDC_KF_TABLE_LABEL_FONT).Focus();
    }

    void Reveal(int id) override {
        tabs_.Select(id >= IDC_KF_GEN_WINDOW ? PAGE_KF_TABLE_GENERATION : PAGE_KF_TABLE_CATALOG);
    }

    std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_DRAWITEM || wParam != IDC_KF_TABLE_PREVIEW) return std::nullopt;
        GedDrawFontSample(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), ChosenFont());
        return TRUE;
    }

    void Fill() {
        FillCatalogPage();
        fields_.Fill(Current());
    }

    void FillCatalogPage() {
        comment_ = Read("KF_Comment");
        for (std::size_t font = 0; font < kFontAttributes.size(); ++font) fonts_[font] = Read(kFontAttributes[font]);
        ShowFont();
    }

    std::string Read(std::string_view name) const {
        return Current() ? ExaGetValueText(set_, *Current(), name, ExaExpand::Yes).value_or("") : std::string();
    }

    // The face and size that the text names, else the tool's default font; a face that is not there shows the first.
    void ShowFont() {
        const std::optional<FntSpec> spec = FntParseSpec(fonts_[fontEdited_], FntSizeForm::Plain);
        face_ = spec ? std::string(spec->face.view()) : std::string(kDefaultFace);
        const int32_t size = spec ? spec->size : kDefaultSize;
        effects_ = spec ? spec->style.Without(FntStyle::Normal) : FntStyles();
        const GedTextChoices faces = GedFaceChoices();
        if (std::ranges::find(faces, face_, &GedTextChoices::value_type::second) == faces.end()) {
            face_ = faces.empty() ? "" : faces.front().second;
        }
        size_ = StrFromLong(size);
        fontChanged_ = false;
        ListSizes();
        Refresh();
        Redraw();
    }

    void ListSizes() {
        const GedTextChoices sizes = GedSizeChoices(face_);
        if (!sizes.empty() && std::ranges::find(sizes, size_, &GedTextChoices::value_type::second) == sizes.end()) {
            size_ = sizes.front().second;
        }
        BindChoice(IDC_KF_TABLE_SIZES, size_, sizes);
    }

    void Redraw() const {
        if (Window()) InvalidateRect(Item(IDC_KF_TABLE_PREVIEW).Window(), nullptr, FALSE);
    }

    // Nothing drawn while the face or the size is missing.
    std::optional<FntSpec> ChosenFont() const {
        const int32_t size = DlgParseInt(size_).value_or(0);
        if (face_.empty() || size <= 0) return std::nullopt;
        return FntSpec{FntFaceName(face_), size, effects_.IsEmpty() ? FntStyle::Normal : effects_};
    }

    // The face, a comma and the size, and the style letters only when a style is chosen. A font only looked at
    // stays as it was written, though the lists may lack its face.
    void KeepChosenFont() {
        if (!fontChanged_ || face_.empty()) return;
        const std::string size = size_.empty() ? StrFromLong(kDefaultSize) : size_;
        const std::string letters = FntFormatStyles(effects_);
        fonts_[fontEdited_] = StrCat(face_, ",", size, letters.empty() ? "" : ",", letters);
    }

    void StoreCatalogPage() {
        if (!Current()) return;
        KeepChosenFont();
        std::ignore = ExaSetValueText(set_, *Current(), "KF_Comment", comment_, ExaExpand::Yes);
        for (std::size_t font = 0; font < kFontAttributes.size(); ++font) {
            // A default stays a default unless another font was chosen.
            if (fonts_[font] != Read(kFontAttributes[font])) {
                std::ignore = ExaSetValueText(set_, *Current(), kFontAttributes[font], fonts_[font], ExaExpand::Yes);
            }
        }
        ExaSetModelModified(set_);
    }

    bool PathsFit() {
        if (fields_.LongPath()) tabs_.Select(PAGE_KF_TABLE_GENERATION);
        return fields_.PathsFit();
    }

    void Store() {
        if (!Current()) return;
        StoreCatalogPage();
        fields_.Store(*Current());
    }

    bool OnOk() override {
        if (!PathsFit()) return false;
        Store();
        return true;
    }

    ExaAttributeSet& set_;
    PdmModel& model_;
    KfAttributeFields fields_;
    TabPages tabs_;
    KfObjectChoice<PdmTable> tables_;
    std::string comment_;
    std::array<std::string, kFontAttributes.size()> fonts_;
    int fontShown_ = 0;   // The radio checked.
    int fontEdited_ = 0;  // The font that the lists show.
    std::string face_;
    std::string size_;
    FntStyles effects_;
    bool fontChanged_ = false;  // Since the font was shown.
};

}  // namespace

bool KfOpenTableAttrDialog(HWND owner, PdmModel& model, PdmTable* table) {
    const ScreenFaces faces;
    return KfRunAttrDialog<TableAttrDialog>(owner, model, table);
}

}  // namespace qv
