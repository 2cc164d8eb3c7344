#include "windows/report/output_dialogs.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/core/files.h"
#include "engine/core/paths.h"
#include "engine/core/strings.h"
#include "engine/diagram/drawing/font.h"
#include "engine/diagram/drawing/page.h"
#include "engine/report/engine.h"
#include "engine/report/texts.h"
#include "windows/gdi/printer.h"
#include "windows/report/printing.h"
#include "windows/report/report_ids.h"
#include "windows/report/report_texts.h"
#include "windows/shell/choosers.h"
#include "windows/shell/dialog.h"
#include "windows/shell/list_controls.h"

namespace qv {
namespace {

constexpr std::size_t kPageDigits = 6;
constexpr std::size_t kMaxBandText = 131;
constexpr std::size_t kMaxFace = 31;
constexpr Range kPages{1, kRptLastPage};
constexpr Range kCopies{1, 999};
constexpr Range kListWidth{1, 250};

// ---- Formats, the order of the lists.

struct Format {
    const Text& text;
    RptOutputKind kind;
};
constexpr Format kFormats[] = {
    {text::kRptPrinter, RptOutputKind::Printer}, {text::kRptTextFile, RptOutputKind::Text},
    {text::kRptWord, RptOutputKind::Word},       {text::kRptWordPerfect, RptOutputKind::WordPerfect},
    {text::kRptAmiPro, RptOutputKind::AmiPro},   {text::kRptPageMaker, RptOutputKind::PageMaker},
};

void FillFormats(HWND dialog, int id, RptDialogMode mode, RptOutputKind kind) {
    DlgItem(dialog, id).Send(CB_RESETCONTENT);
    for (const Format& format : kFormats) {
        const bool printer = format.kind == RptOutputKind::Printer;
        if (printer ? mode == RptDialogMode::Editing : mode == RptDialogMode::Printing) continue;
        const int index = LbxComboAddString(dialog, id, format.text.wording);
        DlgItem(dialog, id).Send(CB_SETITEMDATA, index, static_cast<LPARAM>(format.kind));
        if (format.kind == kind) LbxComboSetCurSel(dialog, id, index);
    }
}

RptOutputKind ChosenFormat(HWND dialog, int id) {
    const int index = LbxComboGetCurSel(dialog, id);
    if (index < 0) return RptOutputKind::Printer;
    return static_cast<RptOutputKind>(DlgItem(dialog, id).Send(CB_GETITEMDATA, index));
}

struct Margins {
    int32_t left, right, top, bottom;
};
Margins DefaultMargins(RptOutputKind kind) {
    switch (kind) {
        case RptOutputKind::Printer: return {510, 680, 566, 566};
        case RptOutputKind::Text: return {288, 432, 480, 480};
        case RptOutputKind::Word:
        case RptOutputKind::AmiPro: return {1417, 1417, 1417, 1417};
        case RptOutputKind::WordPerfect:
        case RptOutputKind::PageMaker: return {1417, 1190, 1134, 1134};
    }
    return {510, 680, 566, 566};
}

// ---- Lengths in a unit.

std::optional<double> ParseNumber(std::string_view text) {
    if (!StrIsNumeric(text)) return std::nullopt;
    return StrToFloat(StrTrim(text));
}

std::string OneDecimal(double value) {
    std::array<char, 32> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, 1);
    return {digits.data(), end.ptr};
}

std::string ShowLength(int32_t twips, RptMeasureUnit unit, bool horizontal) {
    switch (unit) {
        case RptMeasureUnit::Millimetres: return OneDecimal(twips * 25.4 / 1440);
        case RptMeasureUnit::Inches: return OneDecimal(twips / 1440.0);
        case RptMeasureUnit::Characters:
            return StrFromLong(twips / (horizontal ? kRptTextCharWidth : kRptTextLineHeight));
    }
    return {};
}

// Nothing for a text that is no number, or no whole number of characters.
std::optional<int32_t> ReadLength(std::string_view text, RptMeasureUnit unit, bool horizontal) {
    const std::optional<double> value = ParseNumber(text);
    if (!value || std::abs(*value) > 1e6) return std::nullopt;
    switch (unit) {
        case RptMeasureUnit::Millimetres: return static_cast<int32_t>(*value * 1440 / 25.4 + 0.5);
        case RptMeasureUnit::Inches: return static_cast<int32_t>(*value * 1440 + 0.5);
        case RptMeasureUnit::Characters:
            if (*value != std::floor(*value)) return std::nullopt;
            return static_cast<int32_t>(*value) * (horizontal ? kRptTextCharWidth : kRptTextLineHeight);
    }
    return std::nullopt;
}

struct LengthField {
    int id;
    bool horizontal;
    int32_t RptPageLayout::* member;
};
constexpr LengthField kLengths[] = {
    {IDC_RPT_PAPER_WIDTH, true, &RptPageLayout::paperWidth}, {IDC_RPT_PAPER_HEIGHT, false, &RptPageLayout::paperHeight},
    {IDC_RPT_LEFT, true, &RptPageLayout::leftMargin},        {IDC_RPT_TOP, false, &RptPageLayout::topMargin},
    {IDC_RPT_RIGHT, true, &RptPageLayout::rightMargin},      {IDC_RPT_BOTTOM, false, &RptPageLayout::bottomMargin},
};

constexpr std::pair<int, RptMeasureUnit> kUnits[] = {{IDC_RPT_UNIT_MM, RptMeasureUnit::Millimetres},
                                                     {IDC_RPT_UNIT_INCH, RptMeasureUnit::Inches},
                                                     {IDC_RPT_UNIT_CHARACTER, RptMeasureUnit::Characters}};

// ---- Fonts: the printer's faces while there is a printer.

class FontLists {
public:
    FontLists(int faceId, int sizeId) : faceId_(faceId), sizeId_(sizeId) {}

    void Show(HWND dialog, const RptFont& font) {
        const RptPrinterFonts printerFonts;
        const FntFaceList& faces = FntGetFaceList();
        DlgItem(dialog, faceId_).Send(CB_RESETCONTENT);
        if (faces.empty()) {
            LbxComboSetCurSel(dialog, faceId_, LbxComboAddString(dialog, faceId_, kRptFallbackFace));
            DlgItem(dialog, sizeId_).Send(CB_RESETCONTENT);
            LbxComboSetCurSel(dialog, sizeId_, LbxComboAddString(dialog, sizeId_, "10"));
            return;
        }
        for (const FntFaceInfo& face : faces) LbxComboAddString(dialog, faceId_, face.face.str());
        if (LbxComboSelectExact(dialog, faceId_, font.face) < 0) LbxComboSetCurSel(dialog, faceId_, 0);
        ShowSizes(dialog, font.points);
    }

    // A face without sizes leaves the list as it is.
    void ShowSizes(HWND dialog, std::optional<int32_t> wanted = std::nullopt) {
        const RptPrinterFonts printerFonts;
        const std::optional<std::string> face = LbxComboGetCurSelText(dialog, faceId_);
        const FntFaceInfo* info = face ? FntFindFace(*face) : nullptr;
        if (!info || info->sizes.empty()) return;
        if (!wanted) wanted = ChosenSize(dialog);
        DlgItem(dialog, sizeId_).Send(CB_RESETCONTENT);
        for (const int32_t size : info->sizes) LbxComboAddString(dialog, sizeId_, StrFromLong(size));
        if (!wanted || LbxComboSelectExact(dialog, sizeId_, StrFromLong(*wanted)) < 0)
            LbxComboSetCurSel(dialog, sizeId_, 0);
    }

    RptFont Chosen(HWND dialog, const RptFont& current) const {
        RptFont font = current;
        if (const auto face = LbxComboGetCurSelText(dialog, faceId_)) font.face = face->substr(0, kMaxFace);
        font.points = ChosenSize(dialog).value_or(font.points);
        return font;
    }

private:
    std::optional<int32_t> ChosenSize(HWND dialog) const {
        const auto size = LbxComboGetCurSelText(dialog, sizeId_);
        return size ? DlgParseInt(*size) : std::nullopt;
    }

    int faceId_;
    int sizeId_;
};

// ---- Borders.

struct Border {
    const Text& text;
    RptBorderStyle style;
};
constexpr Border kBorders[] = {{text::kRptSingleLine, RptBorderStyle::SingleLine},
                               {text::kRptDoubleLine, RptBorderStyle::DoubleLine},
                               {text::kRptNoGraphics, RptBorderStyle::NoGraphics},
                               {text::kRptWithoutBorder, RptBorderStyle::WithoutBorder}};

// The line kind decides; the last kind whose bit is set wins.
int BorderIndex(RptBorderStyle style) {
    const auto bits = static_cast<int32_t>(style);
    int index = 3;
    for (const auto& [bit, row] : {std::pair{16, 0}, {32, 1}, {64, 2}}) {
        if (bits & bit) index = row;
    }
    return index;
}

// ---- Report Parameters.

class ParametersDialog : public Dialog {
public:
    ParametersDialog(RptSettings& settings, RptDialogMode mode)
        : Dialog(IDD_RPT_PARAMETERS, IDH_RPT_PARAMETERS), settings_(settings), mode_(mode) {
        OnNotify(IDC_RPT_FORMAT, CBN_SELCHANGE, [this] { ChangeFormat(ChosenFormat(Window(), IDC_RPT_FORMAT)); });
        OnNotify(IDC_RPT_PAPER, CBN_SELCHANGE, [this] { ShowPaperSize(); });
        for (const int id : {IDC_RPT_PORTRAIT, IDC_RPT_LANDSCAPE}) OnClick(id, [this] { ChangeOrientation(); });
        for (const auto& [id, unit] : kUnits) OnClick(id, [this] { ChangeUnit(CheckedUnit()); });
        OnNotify(IDC_RPT_FONT, CBN_SELCHANGE, [this] { font_.ShowSizes(Window()); });
        OnClick(IDC_RPT_OPTIONS, [this] { RptRunOptionsDialog(Window()); });
        OnClick(IDC_RPT_HEADER, [this] { RptRunBandDialog(Window(), true); });
        OnClick(IDC_RPT_FOOTER, [this] { RptRunBandDialog(Window(), false); });
    }

private:
    void OnInit() override {
        const RptPageLayout& layout = settings_.layout;
        kind_ = settings_.kind;
        landscape_ = layout.landscape;
        unit_ = settings_.unit;
        if (unit_ == RptMeasureUnit::Characters && kind_ != RptOutputKind::Text) unit_ = RptMeasureUnit::Inches;
        FillFormats(Window(), IDC_RPT_FORMAT, mode_, kind_);
        Item(landscape_ ? IDC_RPT_LANDSCAPE : IDC_RPT_PORTRAIT).SetChecked(true);
        CheckUnit(unit_);
        Item(IDC_RPT_UNIT_CHARACTER).Enable(kind_ == RptOutputKind::Text);
        FillPapers(layout.paperKind);
        for (const LengthField& field : kLengths) ShowField(field, layout.*field.member);
        font_.Show(Window(), settings_.bodyFont);
        for (const Border& border : kBorders) LbxComboAddString(Window(), IDC_RPT_BORDER, border.text.wording);
        LbxComboSetCurSel(Window(), IDC_RPT_BORDER, BorderIndex(settings_.border));
    }

    bool OnOk() override {
        RptPageLayout layout = settings_.layout;
        for (const LengthField& field : kLengths) {
            const std::optional<int32_t> length = FieldLength(field);
            if (!length) {
                Item(field.id).Refuse(text::kValueMustBeNumber);
                return false;
            }
            layout.*field.member = *length;
        }
        if (!RptLeavesTextRoom(layout)) {
            Item(IDC_RPT_LEFT).Refuse(text::kRptNoRoomForText);
            return false;
        }
        layout.paperKind = ChosenPaper() ? (*ChosenPaper())->id : 0;
        layout.landscape = landscape_;
        settings_.layout = layout;
        settings_.kind = ChosenFormat(Window(), IDC_RPT_FORMAT);
        settings_.unit = unit_;
        const int border = LbxComboGetCurSel(Window(), IDC_RPT_BORDER);
        settings_.border = border >= 0 ? kBorders[border].style : RptBorderStyle::WithoutBorder;
        settings_.bodyFont = font_.Chosen(Window(), settings_.bodyFont);
        return true;
    }

    RptMeasureUnit CheckedUnit() const {
        for (const auto& [id, unit] : kUnits) {
            if (Item(id).IsChecked()) return unit;
        }
        return unit_;
    }

    void CheckUnit(RptMeasureUnit checked) const {
        for (const auto& [id, unit] : kUnits) Item(id).SetChecked(unit == checked);
    }

    // What a field shows is rounded; while the user leaves it alone, it stands for the length it was given.
    void ShowField(const LengthField& field, int32_t twips) {
        std::string text = ShowLength(twips, unit_, field.horizontal);
        Item(field.id).SetText(text);
        shown_[&field - kLengths] = {std::move(text), twips};
    }

    std::optional<int32_t> FieldLength(const LengthField& field) const {
        const std::string text = Item(field.id).GetText();
        const auto& [shownText, twips] = shown_[&field - kLengths];
        return text == shownText ? twips : ReadLength(text, unit_, field.horizontal);
    }

    const LengthField& FieldOf(int id) const { return *std::ranges::find(kLengths, id, &LengthField::id); }

    // A field that is no number keeps its text.
    void ChangeUnit(RptMeasureUnit unit) {
        if (unit == unit_) return;
        std::array<std::optional<int32_t>, std::size(kLengths)> lengths;
        for (const LengthField& field : kLengths) lengths[&field - kLengths] = FieldLength(field);
        unit_ = unit;
        for (const LengthField& field : kLengths) {
            if (const auto length = lengths[&field - kLengths]) ShowField(field, *length);
        }
    }

    void ChangeFormat(RptOutputKind kind) {
        if (kind == kind_) return;
        const bool text = kind == RptOutputKind::Text;
        RptMeasureUnit unit = CheckedUnit();
        if (text) unit = RptMeasureUnit::Characters;
        if (!text && unit == RptMeasureUnit::Characters) unit = RptMeasureUnit::Inches;
        Item(IDC_RPT_UNIT_CHARACTER).Enable(text);
        CheckUnit(unit);
        ChangeUnit(unit);
        ShowPaperSize();
        const Margins margins = DefaultMargins(kind);
        ShowField(FieldOf(IDC_RPT_LEFT), margins.left);
        ShowField(FieldOf(IDC_RPT_RIGHT), margins.right);
        ShowField(FieldOf(IDC_RPT_TOP), margins.top);
        ShowField(FieldOf(IDC_RPT_BOTTOM), margins.bottom);
        kind_ = kind;
    }

    void ChangeOrientation() {
        const bool landscape = Item(IDC_RPT_LANDSCAPE).IsChecked();
        if (landscape == landscape_) return;
        const DlgItem width = Item(IDC_RPT_PAPER_WIDTH);
        const DlgItem height = Item(IDC_RPT_PAPER_HEIGHT);
        const std::string text = width.GetText();
        width.SetText(height.GetText());
        height.SetText(text);
        std::swap(shown_[0], shown_[1]);
        landscape_ = landscape;
    }

    // The printer's papers by their names up to a "(", then a size of the user's own.
    void FillPapers(int32_t paperKind) const {
        const std::vector<PrnPaper>& papers = PrnGetSettings().papers;
        int chosen = -1;
        for (const PrnPaper& paper : papers) {
            const std::string_view name = std::string_view(paper.name).substr(0, paper.name.find('('));
            const int index = LbxComboAddString(Window(), IDC_RPT_PAPER, StrTrim(name));
            if (chosen < 0 && paperKind != 0 && paper.id == paperKind) chosen = index;
        }
        const int userDefined = LbxComboAddString(Window(), IDC_RPT_PAPER, text::kRptUserDefinedSize.wording);
        LbxComboSetCurSel(Window(), IDC_RPT_PAPER, chosen >= 0 ? chosen : userDefined);
    }

    std::optional<const PrnPaper*> ChosenPaper() const {
        const std::vector<PrnPaper>& papers = PrnGetSettings().papers;
        const int index = LbxComboGetCurSel(Window(), IDC_RPT_PAPER);
        if (index < 0 || index >= std::ssize(papers)) return std::nullopt;
        return &papers[index];
    }

    void ShowPaperSize() {
        const auto paper = ChosenPaper();
        if (!paper) return;
        int32_t width = (*paper)->tenthsOfMm.width * 1440 / 254;
        int32_t height = (*paper)->tenthsOfMm.height * 1440 / 254;
        if (landscape_) std::swap(width, height);
        ShowField(FieldOf(IDC_RPT_PAPER_WIDTH), width);
        ShowField(FieldOf(IDC_RPT_PAPER_HEIGHT), height);
    }

    RptSettings& settings_;
    RptDialogMode mode_;
    RptOutputKind kind_ = RptOutputKind::Printer;
    bool landscape_ = false;
    RptMeasureUnit unit_ = RptMeasureUnit::Millimetres;
    std::array<std::pair<std::string, int32_t>, std::size(kLengths)> shown_;
    FontLists font_{IDC_RPT_FONT, IDC_RPT_FONT_SIZE};
};

// ---- Report Options.

constexpr int kWidthFields[] = {IDC_RPT_NAME_CODE_NAME,   IDC_RPT_NAME_CODE_CODE,  IDC_RPT_NAME_LABEL_NAME,
                                IDC_RPT_NAME_LABEL_LABEL, IDC_RPT_CODE_LABEL_CODE, IDC_RPT_CODE_LABEL_LABEL};

// The number of a field that may be left empty. Nothing when it is refused.
std::optional<int32_t> CheckIntOr(const DlgItem& field, const Range& range, int32_t whenEmpty) {
    return TxtIsBlank(field.GetText()) ? whenEmpty : field.CheckInt(range);
}

class OptionsDialog : public Dialog {
public:
    explicit OptionsDialog(RptSettings& settings)
        : Dialog(IDD_RPT_OPTIONS, IDH_RPT_OPTIONS), settings_(settings), draft_(settings) {
        Bind(IDC_RPT_PAGE_BREAK, draft_.pageBreak);
        Bind(IDC_RPT_WITH_HEADER, draft_.withHeader);
        Bind(IDC_RPT_WITH_FOOTER, draft_.withFooter);
        OnChange(IDC_RPT_PAGE_BREAK, [this] {
            if (!draft_.pageBreak) draft_.withFooter = false;
        });
        EnableWhen({IDC_RPT_WITH_FOOTER}, [this] { return draft_.pageBreak; });
        BindRadio(draft_.listMode, {{IDC_RPT_NAME_CODE, 1}, {IDC_RPT_NAME_LABEL, 2}, {IDC_RPT_CODE_LABEL, 3}});
        Bind(IDC_RPT_WORD_WRAP, draft_.wordWrap);
        BindRadio(draft_.sortByName, {{IDC_RPT_BY_NAME, true}, {IDC_RPT_BY_CODE, false}});
    }

private:
    void OnInit() override {
        if (draft_.listMode < 1 || draft_.listMode > 3) draft_.listMode = 1;
        for (std::size_t index = 0; index < std::size(kWidthFields); ++index) {
            Item(kWidthFields[index]).LimitText(3);
            Item(kWidthFields[index]).SetNumber(draft_.listWidths[index]);
        }
    }

    bool OnOk() override {
        for (std::size_t index = 0; index < std::size(kWidthFields); ++index) {
            const auto width = CheckIntOr(Item(kWidthFields[index]), kListWidth, kRptDefaultListWidths[index]);
            if (!width) return false;
            draft_.listWidths[index] = *width;
        }
        settings_.pageBreak = draft_.pageBreak;
        settings_.withHeader = draft_.withHeader;
        settings_.withFooter = draft_.withFooter;
        settings_.listMode = draft_.listMode;
        settings_.listWidths = draft_.listWidths;
        settings_.wordWrap = draft_.wordWrap;
        settings_.sortByName = draft_.sortByName;
        return true;
    }

    RptSettings& settings_;
    RptSettings draft_;
};

// ---- Printing a Report and Editing a Report: the pages.

class PagesDialog : public Dialog {
public:
    PagesDialog(int templateId, RptSettings& settings) : Dialog(templateId), settings_(settings) {
        BindRadio(allPages_, {{IDC_RPT_ALL_PAGES, true}, {IDC_RPT_FROM_PAGE, false}});
        OnClick(IDC_RPT_ALL_PAGES, [this] {
            Item(IDC_RPT_FIRST_PAGE).SetNumber(1);
            Item(IDC_RPT_LAST_PAGE).SetText("");
        });
        for (const int id : {IDC_RPT_FIRST_PAGE, IDC_RPT_LAST_PAGE})
            OnNotify(id, EN_SETFOCUS, [this] { allPages_ = false; });
    }

protected:
    void OnInit() override {
        for (const int id : {IDC_RPT_COPIES, IDC_RPT_FIRST_PAGE, IDC_RPT_LAST_PAGE, IDC_RPT_PAGE_NUMBER})
            Item(id).LimitText(kPageDigits);
        allPages_ = settings_.allPages;
        Item(IDC_RPT_COPIES).SetNumber(settings_.copies);
        Item(IDC_RPT_FIRST_PAGE).SetNumber(allPages_ ? 1 : settings_.firstPage);
        const bool toEnd = allPages_ || !settings_.lastPage || *settings_.lastPage >= kRptLastPage;
        Item(IDC_RPT_LAST_PAGE).SetText(toEnd ? "" : StrFromLong(*settings_.lastPage));
        Item(IDC_RPT_PAGE_NUMBER).SetNumber(settings_.firstPageNumber);
    }

    // An empty "To" is the last page, however many there are.
    bool OnOk() override {
        const bool hasCopies = static_cast<bool>(Item(IDC_RPT_COPIES));
        const auto copies = hasCopies ? CheckIntOr(Item(IDC_RPT_COPIES), kCopies, 1) : settings_.copies;
        if (!copies) return false;
        const auto first = CheckIntOr(Item(IDC_RPT_FIRST_PAGE), kPages, 1);
        if (!first) return false;
        std::optional<int32_t> last;
        if (!TxtIsBlank(Item(IDC_RPT_LAST_PAGE).GetText())) {
            last = Item(IDC_RPT_LAST_PAGE).CheckInt(kPages);
            if (!last) return false;
        }
        const auto number = CheckIntOr(Item(IDC_RPT_PAGE_NUMBER), kPages, 1);
        if (!number) return false;
        settings_.allPages = allPages_;
        settings_.copies = *copies;
        settings_.firstPage = *first;
        settings_.lastPage = last;
        settings_.firstPageNumber = *number;
        return true;
    }

    RptSettings& settings_;

private:
    bool allPages_ = true;
};

// The paper of the report becomes the printer's, also after its set-up.
void TakePrinterPaper(RptSettings& settings) {
    const PrnPageMetrics& page = PrnGetPage();
    RptPageLayout& layout = settings.layout;
    layout.paperWidth = RptMmToTwips(page.paperMm.width);
    layout.paperHeight = RptMmToTwips(page.paperMm.height);
    layout.landscape = page.IsLandscape();
    layout.paperKind = 0;
    for (const PrnPaper& paper : PrnGetSettings().papers) {
        const GeoSize mm{paper.tenthsOfMm.width / 10, paper.tenthsOfMm.height / 10};
        const bool same = (mm.width == page.paperMm.width && mm.height == page.paperMm.height) ||
                          (mm.width == page.paperMm.height && mm.height == page.paperMm.width);
        if (same) {
            layout.paperKind = paper.id;
            break;
        }
    }
}

class PrintDialog : public PagesDialog {
public:
    explicit PrintDialog(RptSettings& settings) : PagesDialog(IDD_RPT_PRINT, settings) {
        BindText(IDC_RPT_PRINTER, [] { return PrnGetDescription(); });
        OnClick(IDC_RPT_PRINTER_SETUP, [this] {
            if (PrnRunDriverSetup(Window()) && PrnRefreshMetrics()) TakePrinterPaper(settings_);
        });
        OnClick(IDC_RPT_OUTPUT_OPTIONS, [this] { RptRunParametersDialog(Window(), RptDialogMode::Printing); });
    }
};

class EditDialog : public PagesDialog {
public:
    explicit EditDialog(RptSettings& settings) : PagesDialog(IDD_RPT_EDIT, settings) {
        OnNotify(IDC_RPT_EDIT_FORMAT, CBN_SELCHANGE,
                 [this] { settings_.kind = ChosenFormat(Window(), IDC_RPT_EDIT_FORMAT); });
        OnClick(IDC_RPT_OUTPUT_OPTIONS, [this] {
            RptRunParametersDialog(Window(), RptDialogMode::Editing);
            FillFormats(Window(), IDC_RPT_EDIT_FORMAT, RptDialogMode::Editing, settings_.kind);
        });
    }

private:
    void OnInit() override {
        PagesDialog::OnInit();
        FillFormats(Window(), IDC_RPT_EDIT_FORMAT, RptDialogMode::Editing, settings_.kind);
    }
};

// ---- Report Header and Report Footer.

class BandDialog : public Dialog {
public:
    BandDialog(RptSettings& settings, bool header)
        : Dialog(IDD_RPT_BAND, header ? IDH_RPT_HEADER : IDH_RPT_FOOTER),
          settings_(settings),
          header_(header),
          text_(header ? settings.headerText : settings.footerText),
          font_(header ? settings.headerFont : settings.footerFont) {
        if (!header) SetCaption(text::kRptFooterCaption);
        OnNotify(IDC_RPT_BAND_TEXT, EN_KILLFOCUS, [this] {
            Item(IDC_RPT_BAND_TEXT)
                .Send(EM_GETSEL, reinterpret_cast<WPARAM>(&selection_.first),
                      reinterpret_cast<LPARAM>(&selection_.second));
        });
        OnClick(IDC_RPT_BAND_INSERT, [this] { InsertField(); });
        OnNotify(IDC_RPT_BAND_FONT, CBN_SELCHANGE, [this] { fonts_.ShowSizes(Window()); });
    }

private:
    void OnInit() override {
        const DlgItem text = Item(IDC_RPT_BAND_TEXT);
        text.LimitText(kMaxBandText);
        text.SetText(text_);
        fonts_.Show(Window(), font_);
        text.Focus();
    }

    bool OnOk() override {
        (header_ ? settings_.headerText : settings_.footerText) = Item(IDC_RPT_BAND_TEXT).GetText();
        (header_ ? settings_.headerFont : settings_.footerFont) = fonts_.Chosen(Window(), font_);
        return true;
    }

    // Into the selection the field had when it lost the focus.
    void InsertField() {
        const std::optional<std::string> field = RptChooseField(Window());
        if (!field) return;
        const DlgItem text = Item(IDC_RPT_BAND_TEXT);
        SetFocus(text.Window());
        text.Send(EM_SETSEL, selection_.first, selection_.second);
        text.Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(field->c_str()));
    }

    RptSettings& settings_;
    bool header_;
    std::string text_;
    RptFont font_;
    std::pair<DWORD, DWORD> selection_{0, 0};
    FontLists fonts_{IDC_RPT_BAND_FONT, IDC_RPT_BAND_SIZE};
};

// ---- Graphics Options.

class GraphicsDialog : public Dialog {
public:
    explicit GraphicsDialog(RptSettings& settings)
        : Dialog(IDD_RPT_GRAPHICS), settings_(settings), onePage_(settings.graphicsOnePage) {
        BindRadio(onePage_, {{IDC_RPT_PAGE_PER_PAGE, false}, {IDC_RPT_ONE_PAGE, true}});
    }

private:
    bool OnOk() override {
        settings_.graphicsOnePage = onePage_;
        return true;
    }

    RptSettings& settings_;
    bool onePage_;
};

// ---- List of Fields.

struct Field {
    std::string_view label;
    std::string_view inserted;
};
constexpr Field kFields[] = {
    {"Model name", "%MODLNAME%"},
    {"Model code", "%MODLCODE%"},
    {"Current date", "%DATE%"},
    {"Current time", "%TIME%"},
    {"Current date and time", "%DATETIME%"},
    {"Page number", "%PAGE%"},
    {"Tab", "\\t"},
    {"New line", "\\l"},
    {"Report type", "%RPTTYPE%"},
    {"Object name", "%RPTITEM%"},
};

class FieldsDialog : public Dialog {
public:
    FieldsDialog() : Dialog(IDD_RPT_FIELDS) {
        OnNotify(IDC_RPT_FIELD_LIST, LBN_DBLCLK, [this] {
            if (OnOk()) End(IDOK);
        });
    }

    std::optional<std::string> chosen;

private:
    void OnInit() override {
        constexpr int kNameColumn = 90;  // Dialog units, as the headings stand.
        const int stops[] = {kNameColumn};
        Item(IDC_RPT_FIELD_LIST).Send(LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops));
        for (const Field& field : kFields)
            LbxAddString(Window(), IDC_RPT_FIELD_LIST, StrCat(field.label, "\t", field.inserted));
        LbxSetCurSel(Window(), IDC_RPT_FIELD_LIST, 0);
    }

    bool OnOk() override {
        const int index = LbxGetCurSel(Window(), IDC_RPT_FIELD_LIST);
        if (index >= 0 && index < std::ssize(kFields)) chosen = std::string(kFields[index].inserted);
        return true;
    }
};

}  // namespace

bool RptRunParametersDialog(HWND owner, RptDialogMode mode) {
    return ParametersDialog(RptGetSettings(), mode).Run(owner);
}

bool RptRunOptionsDialog(HWND owner) {
    return OptionsDialog(RptGetSettings()).Run(owner);
}

bool RptRunPrintDialog(HWND owner) {
    return PrintDialog(RptGetSettings()).Run(owner);
}

bool RptRunEditDialog(HWND owner) {
    return EditDialog(RptGetSettings()).Run(owner);
}

bool RptRunBandDialog(HWND owner, bool header) {
    return BandDialog(RptGetSettings(), header).Run(owner);
}

bool RptRunGraphicsDialog(HWND owner) {
    return GraphicsDialog(RptGetSettings()).Run(owner);
}

std::optional<std::string> RptChooseField(HWND owner) {
    FieldsDialog dialog;
    if (!dialog.Run(owner)) return std::nullopt;
    return dialog.chosen;
}

bool RptRunOutputDialog(HWND owner, RptOutput what) {
    RptSettings& settings = RptGetSettings();
    if (what == RptOutput::Print) {
        settings.kind = RptOutputKind::Printer;
        TakePrinterPaper(settings);
        return RptRunPrintDialog(owner);
    }
    if (settings.kind == RptOutputKind::Printer) settings.kind = RptOutputKind::Word;
    return RptRunEditDialog(owner);
}

bool RptChooseOutputFile(HWND owner, std::string_view proposed) {
    RptSettings& settings = RptGetSettings();
    const bool text = settings.kind == RptOutputKind::Text;
    if (!text && !RptIsRtf(settings.kind)) return false;
    const std::string start(proposed.empty() ? std::string_view(settings.outputPath) : proposed);
    FilRestoreDirectory(kRptPathKey);
    const FilChooserOptions help{.helpContext = IDH_RPT_FILE};
    const std::optional<std::string> path =
        text ? FilChooseFile(owner, text::kRptChooseTextFile, "*.txt|*.txt|", start, help)
             : FilChooseFile(owner, text::kRptChooseRtfFile, "*.rtf|*.rtf|", start, help);
    if (!path || path->empty() || !FilConfirmOverwrite(*path)) return false;
    settings.outputPath = *path;
    settings.destination = RptDestination::File;
    FilRememberDirectory(*path, kRptPathKey);
    if (owner) UpdateWindow(owner);
    return true;
}

}  // namespace qv
