/*
 * Turns the file's displays into named models, then helps later steps put symbols into the
 * diagrams of those models. ErxReadSubjects records each display in context.displays, and
 * ErxDisplayOf looks rows up there, so it has to run before anything is placed. Colours, fonts and
 * text blocks are likewise taken from the context by id, and whatever is not found there is passed
 * over without an error. ErxRedrawModel belongs at the end, once the symbols and links exist.
 */
#include "engine/import/diagram.h"

#include "engine/core/strings.h"
#include "engine/diagram/document/sub_models.h"
#include "engine/diagram/symbols/arrange.h"
#include "engine/diagram/symbols/group.h"
#include "engine/diagram/symbols/shapes.h"
#include "engine/import/shared.h"
#include "engine/import/texts.h"

namespace qv {
namespace {

using namespace erx;

constexpr int32_t kCoordinateScale = 17;
constexpr int32_t kTextBlockJustification = 33;
constexpr std::size_t kShortSubjectName = 25;
constexpr std::size_t kSubjectNameInTitle = 16;

struct Subject {
    int32_t id = 0;
    std::string name;
    std::string author;
    std::string description;
};

// A subject name of up to 24 characters is used whole; from 25 on only its first 16 are kept,
// which leaves room for the display name before NameModel cuts the title.
std::string TitleOf(std::string_view subjectName, std::string_view displayName) {
    const std::string_view subject =
        subjectName.size() < kShortSubjectName ? subjectName : subjectName.substr(0, kSubjectNameInTitle);
    return StrCat(subject, " ", displayName);
}

void NameModel(ErxImportContext& context, MdlModel& model, const ErxRow& row, const Subject& subject) {
    const std::string title = TitleOf(subject.name, row.Text(col::kDisplayName));
    model.label = StrTruncate(title, 79);
    ErxSetNameAndCode(model, ErxFixName(title, 29));
    model.author = StrTruncate(row.Text(col::kDisplayAuthor), 30);
    // The display's own author wins; the subject's author only fills the gap.
    if (model.author.empty()) model.author = StrTruncate(subject.author, 30);
    model.created = row.Number(col::kDisplayCreationDate);
    model.modified = row.Number(col::kDisplayModDate);
    model.description = context.TextOf(row, col::kDisplayDescription);
    model.annotation = subject.description;
}

}  // namespace

bool ErxReadSubjects(ErxImportContext& context) {
    std::vector<Subject> subjects;
    if (std::optional<ErxSection> section = context.Open(kSubjectSection)) {
        for (ErxRow row; section->Next(row);) {
            subjects.push_back({row.Number(col::kSubjectId), std::string(row.Text(col::kSubjectName)),
                                std::string(row.Text(col::kSubjectAuthor)),
                                context.TextOf(row, col::kSubjectDescription)});
        }
    }
    std::optional<ErxSection> displays = context.Open(kDisplaySection);
    if (!displays) return true;
    for (ErxRow row; displays->Next(row);) {
        MdlModel* model = &context.model;
        // An empty list marks the first display, which takes the root model, so the entry must be
        // added only after this test.
        if (!context.displays.empty()) {
            std::unique_ptr<MdlModel> subModel = context.document.NewModel();
            if (!subModel) return false;
            model = &SubCreate(context.model, std::move(subModel));
        }
        context.displays.push_back({row.Number(col::kSubjectId), row.Number(col::kDisplayId), model});
        const auto subject = std::ranges::find(subjects, row.Number(col::kSubjectId), &Subject::id);
        // A display whose subject is not in the file is still named, from an empty subject.
        NameModel(context, *model, row, subject == subjects.end() ? Subject() : *subject);
    }
    return true;
}

// The y values change sign because the diagram's axis points up: the corners (10, 20) and (30, 40)
// become (170, -340) and (510, -680).
GeoRect ErxRectOf(const ErxRow& row) {
    return {kCoordinateScale * row.Number(col::kXcoord1), -kCoordinateScale * row.Number(col::kYcoord1),
            kCoordinateScale * row.Number(col::kXcoord2), -kCoordinateScale * row.Number(col::kYcoord2)};
}

std::optional<Color> ErxColorOf(const ErxImportContext& context, int32_t colorId) {
    const Color* color = context.colors.Find(colorId);
    return color ? std::optional<Color>(*color) : std::nullopt;
}

// An id without a colour leaves that part of the symbol as it was, so callers can pass ids that
// the file does not define.
void ErxColorBox(const ErxImportContext& context, SymSymbol& symbol, int32_t penId, int32_t brushId) {
    if (context.shadowOn) SymSetShadow(symbol);
    if (const std::optional<Color> pen = ErxColorOf(context, penId)) {
        SymSetPen(symbol, GdiGetPen(GdiPenStyle::Solid, *pen, 1));
    }
    if (const std::optional<Color> brush = ErxColorOf(context, brushId)) {
        SymSetBrush(symbol, GdiGetBrush(GdiBrushStyle::Solid, *brush));
    }
    if (const std::optional<Color> text = ErxColorOf(context, context.textColorId)) SymSetTextColor(symbol, *text);
}

std::optional<ErxDisplayGraph> ErxDisplayOf(ErxImportContext& context, const ErxRow& row) {
    const ErxDisplayEntry* display = ErxFindDisplay(context, row.Number(col::kSubjectId), row.Number(col::kDisplayId));
    if (!display) return std::nullopt;
    return ErxDisplayGraph{*display->model, GrpEnsureGraph(*display->model)};
}

void ErxPlaceTextBlocks(ErxImportContext& context, ErxSection& section) {
    // The section may have been read before, so the pass starts again from its first row.
    section.Rewind();
    for (ErxRow row; section.Next(row);) {
        if (row.Text(col::kObjectType) != kw::kTtTb.wording) continue;
        const std::optional<ErxDisplayGraph> display = ErxDisplayOf(context, row);
        const auto block = std::ranges::find(context.textBlocks, row.Number(col::kObjectId), &ErxTextBlockEntry::id);
        if (!display || block == context.textBlocks.end()) continue;
        auto text = std::make_unique<SymText>(ErxRectOf(row), block->text, FntFont(),
                                              GdcTextFlags::FromBits(kTextBlockJustification));
        if (const std::optional<Color> color = ErxColorOf(context, row.Number(col::kEdefColorId))) {
            SymSetTextColor(*text, *color);
        }
        if (const FntSpec* font = context.fonts.Find(row.Number(col::kEdefFontId))) {
            SymSetFont(*text, FntGetFont(*font));
        }
        // The graph takes ownership here, so colour and font are set while the pointer is still
        // held.
        GrpAppendChild(display->graph, std::move(text));
    }
}

void ErxRedrawModel(GedDocument& document) {
    {
        const GedRedrawPause pause(document);
        for (GrpGraph* graph : GrpAllGraphs(document.model)) {
            if (document.options.autoAdjust) {
                // Sizes change first, since the link ends are then put back on the final outlines.
                SymEach(GrpListDeep(*graph), [&](SymSymbol& symbol) { SymAdjustSize(document, symbol); });
            }
            LnkReattachLinks(*graph, GrpScope::All, true);
        }
    }
    if (document.frontEnd) document.frontEnd->ShowAll();
}

}  // namespace qv
