/*
 * Measures text and draws it in a box, in device units. The functions that take a context first
 * select a font and read its widths at the context's current font scale, so the scale has to be
 * set before they are called. Plain text is split at its line breaks, wrapped text also between
 * words, and the same wrapping serves measuring and drawing. The unzoomed variants change the
 * scale for one measurement and run the ordinary one. Drawing places the block of lines in the
 * box, then writes from the top down until the box is full.
 */
#include "engine/core/scope.h"
#include "engine/core/strings.h"
#include "engine/diagram/drawing/context.h"

namespace qv {
namespace {

constexpr std::string_view kLoneBlank = " ";

// Leaves the font selected, so measuring changes the context. The lookup has to follow the
// selection, because it reads font and scale back from the tools.
const GdcFontMetrics& SelectAndMeasure(GdcContext& context, const FntFont& font) {
    GdcSelectFont(context, font);
    return context.FontMetrics(context.tools.font, context.tools.fontScale);
}

// The caller keeps the result in a named local, since the scale of 1 holds just as long as that
// lives. On a printer the scale is set to the value it already has.
ScopedValue<float> Unzoomed(GdcContext& context) {
    return {context.tools.fontScale, context.IsPrinter() ? context.tools.fontScale : 1.0F};
}

int64_t Advance(const GdcFontMetrics& font, std::string_view text) {
    int64_t width = 0;
    // Read as unsigned bytes, characters above 127 index the table at 128 to 255; a signed char
    // would give a negative index.
    for (const uint8_t character : StrAsBytes(text)) width += font.widths[character];
    return width;
}

int32_t LineWidth(const GdcFontMetrics& font, std::string_view line) {
    // The overhang counts once for the line: advances of 6, 7 and 5 with an overhang of 1 give 19.
    return line.empty() ? 0 : GeoClamp(Advance(font, line) + font.overhang);
}

int32_t BlockHeight(const GdcTextMetrics& font, std::size_t lines) {
    return GeoClamp(font.lineHeight * static_cast<int64_t>(lines));
}

// A word that is too wide has a line to itself. The last line is the one still open, which may be empty.
std::vector<std::string_view> WrappedLines(const GdcFontMetrics& font, std::string_view text, int32_t width) {
    // The lines are views into the caller's text, which has to outlive them.
    std::vector<std::string_view> lines;
    std::string_view line;
    int64_t used = 0;
    const auto endLine = [&] {
        lines.push_back(std::exchange(line, {}));
        used = 0;
    };
    while (const std::optional<TxtWord> word = TxtIterNextWord(text)) {
        const int64_t advance = Advance(font, word->text);
        // With a width of 50 and no overhang, words of 20, 25 and 30 give two lines: 45 still
        // fits, 75 does not. An empty word always fits, so it cannot push an overfull line into
        // starting another.
        const bool fits = word->text.empty() || used + advance + font.overhang <= width;
        const bool standsAlone = !fits && line.empty();
        if (!fits && !standsAlone) endLine();
        // Growing the view by the word's length relies on words following each other in the text
        // without a gap.
        line = line.empty() ? word->text : std::string_view(line.data(), line.size() + word->text.size());
        used += advance;
        if (standsAlone || word->endsLine) endLine();
    }
    endLine();
    return lines;
}

// Compares the whole masked field, not single bits: 0x25 under the mask 0xF0 leaves 0x20, which
// matches a value of exactly 0x20.
bool HasField(GdcTextFlags flags, GdcText value, int32_t mask) {
    return (flags.ToBits() & mask) == static_cast<int32_t>(value);
}

// The run of the first of a block of lines, without its text.
GdcTextRun PlaceBlock(const GeoRect& box, int32_t height, GdcTextFlags flags, bool mayRiseAboveBox) {
    constexpr int32_t kHorizontalBits = 0x0F;
    constexpr int32_t kVerticalBits = 0xF0;
    GdcTextRun run{.anchor = {box.x1, box.y1}};
    if (HasField(flags, GdcText::Center, kHorizontalBits)) {
        run.align = GdcAlign::Center;
        run.anchor.x = GeoRectCenter(box).x;
    } else if (HasField(flags, GdcText::Right, kHorizontalBits)) {
        run.align = GdcAlign::Right;
        run.anchor.x = box.x2;
    }
    int32_t drop = 0;
    if (HasField(flags, GdcText::Middle, kVerticalBits)) drop = (GeoRectHeight(box) - height) >> 1;
    if (HasField(flags, GdcText::Bottom, kVerticalBits)) drop = GeoRectHeight(box) - 1 - height;
    // A block taller than its box has a negative drop. Height 50 in a box of 20 gives -15 for the
    // middle; several lines then stay at the top edge, so that the first remain visible.
    if (drop > 0 || mayRiseAboveBox) run.anchor = run.anchor + GeoPoint{0, drop};
    return run;
}

// Very small text is always clipped: the system's smallest font is larger than the zoom asks for.
bool IsClipped(const GdcContext& context, GdcTextFlags flags) {
    constexpr float kSmallestUnclippedScale = 0.25F;
    return !context.IsExport() && !(flags.Has(GdcText::NoClip) && context.tools.fontScale >= kSmallestUnclippedScale);
}

void WriteLines(GdcContext& context, const GeoRect& box, std::string_view text, GdcTextFlags flags) {
    const GdcFontMetrics& font = SelectAndMeasure(context, {});
    const int32_t lineHeight = font.lineHeight;
    const bool wraps = flags.Has(GdcText::WordWrap);
    // Wrapping overrides SingleLine, and an export splits the text at its line breaks even when a
    // single line is asked for.
    const bool single = flags.Has(GdcText::SingleLine) && !wraps && !context.IsExport();
    const int32_t singleHeight = lineHeight - font.externalLeading;
    std::vector<std::string_view> lines;
    if (!single) lines = wraps ? WrappedLines(font, text, GeoRectWidth(box) - 1) : TxtLines(text);

    GdcTextRun run = PlaceBlock(box, single ? singleHeight : BlockHeight(font, lines.size()), flags, single);
    // The run keeps a pointer to the caller's box, so the box has to live until the last line is
    // written.
    if (IsClipped(context, flags)) run.clip = &box;
    if (single) {
        run.text = text;
        context.Write(run);
    }
    for (const std::string_view line : lines) {
        if (run.anchor.y >= box.y2) break;
        run.text = line;
        // An empty line is not written but still moves the anchor down.
        if (!line.empty()) context.Write(run);
        run.anchor = run.anchor + GeoPoint{0, lineHeight};
    }
}

}  // namespace

GdcTextMetrics GdcGetTextMetrics(GdcContext& context, const FntFont& font) {
    // Copies the base part out, so the caller holds no reference into the context.
    return static_cast<const GdcTextMetrics&>(SelectAndMeasure(context, font));
}

GeoSize GdcMeasureText(GdcContext& context, const FntFont& font, std::string_view text) {
    return GdcMeasureTextIn(SelectAndMeasure(context, font), context.IsPrinter(), text);
}

GeoSize GdcMeasureTextIn(const GdcFontMetrics& metrics, bool printer, std::string_view text) {
    if (text.empty()) text = kLoneBlank;
    int64_t widest = 0;
    std::size_t lines = 0;
    for (; const std::optional<std::string_view> line = TxtIterNextLine(text); ++lines) {
        // An empty line is as wide as a blank, and so is an empty text, which therefore still has
        // a size.
        widest = std::max<int64_t>(widest, LineWidth(metrics, line->empty() ? kLoneBlank : *line));
    }
    // The margin leaves room for the same text in a zoomed or printed font, whose widths round differently.
    return {GeoClamp(printer ? widest : widest + widest / 10), BlockHeight(metrics, lines)};
}

GeoSize GdcMeasureTextUnzoomed(GdcContext& context, const FntFont& font, std::string_view text) {
    const auto unzoomed = Unzoomed(context);
    return GdcMeasureText(context, font, text);
}

int32_t GdcTextHeight(GdcContext& context, const FntFont& font, std::string_view text) {
    return BlockHeight(SelectAndMeasure(context, font), TxtCountLines(text));
}

int32_t GdcTextHeightUnzoomed(GdcContext& context, const FntFont& font, std::string_view text) {
    const auto unzoomed = Unzoomed(context);
    return GdcTextHeight(context, font, text);
}

GeoSize GdcMeasureWrappedText(GdcContext& context, const FntFont& font, std::string_view text, int32_t width) {
    const GdcFontMetrics& metrics = SelectAndMeasure(context, font);
    // Wraps at the full width, whereas drawing wraps at the box width less one; a box made from
    // this width needs that extra pixel to break the same way.
    const std::vector<std::string_view> lines = WrappedLines(metrics, text.empty() ? kLoneBlank : text, width);
    int32_t widest = 0;
    for (const std::string_view line : lines) widest = std::max(widest, LineWidth(metrics, line));
    return {widest, BlockHeight(metrics, lines.size())};
}

GeoSize GdcMeasureWrappedTextUnzoomed(GdcContext& context, const FntFont& font, std::string_view text, int32_t width) {
    const auto unzoomed = Unzoomed(context);
    return GdcMeasureWrappedText(context, font, text, width);
}

void GdcDrawText(GdcContext& context, const GeoRect& rect, std::string_view text, GdcTextFlags flags) {
    if (text.empty()) return;
    GeoRect box = GeoRectNormalize(rect);
    // Moves the top down by a third of the leading, rounded down: a leading of 4 gives 1.
    box.y1 = GeoClamp(int64_t{box.y1} + GdcGetTextMetrics(context).externalLeading / 3);

    const ScopedValue opaque(context.tools.opaque, flags.Has(GdcText::Opaque));
    const ScopedValue back(context.tools.backColor, context.Output() == GdcOutput::Screen ? context.backColor : kWhite);
    WriteLines(context, box, text, flags);
    // A text colour lasts for one drawn text. The empty text above returns before this and leaves
    // the colour as it was.
    context.tools.textColor = kBlack;
}

}  // namespace qv
