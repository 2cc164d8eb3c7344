/*
 * Keeps the font state of the program in one object and carries fonts between their settings text
 * and FntSpec. Text from the settings is split, its size and styles are parsed, and the result is
 * fitted to the face list in use, so the lists and the Wysiwyg switch must be in place before a
 * font is read. Writing takes the reverse path through the same table of style letters, without
 * validation.
 */
#include "engine/diagram/drawing/font.h"

#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/diagram/drawing/texts.h"
#include "engine/diagram/geometry/geometry.h"

namespace qv {
namespace {

struct StyleName {
    FntStyle style;
    char letter;
    Text word;
};

// Row order is output order: bold with italic is written as BI, whatever order the letters were
// read in.
constexpr StyleName kStyleNames[] = {
    {FntStyle::Normal, 'N', text::kFntNormal},       {FntStyle::Bold, 'B', text::kFntBold},
    {FntStyle::Italic, 'I', text::kFntItalic},       {FntStyle::Underline, 'U', text::kFntUnderline},
    {FntStyle::Strikeout, 'S', text::kFntStrikeout},
};

struct FontState {
    FntFaceList screenFaces;
    FntFaceList printerFaces;
    bool wysiwyg = true;
    FntFont defaultTextFont{FntSpec{kDefaultFace, kDefaultFontSize}};
    FntSpec lastChosen;
};

// Built on first use, so code that runs while other static objects are constructed finds it ready.
FontState& State() {
    static FontState state;
    return state;
}

int32_t SizeFactor(FntSizeForm form) {
    return form == FntSizeForm::Doubled ? 2 : 1;
}

// The range is tested on the number as written, and the lower bound is not doubled. In the Doubled
// form 20 gives 10 points, 8 gives 4, 288 gives 144, and 7 or 289 falls back to the default 8; an
// odd number loses its half point.
int32_t ParseSize(std::string_view field, FntSizeForm form) {
    constexpr int32_t kSmallestNumber = 8;
    constexpr int32_t kLargestSize = 144;
    const int32_t number = StrToInt(field);
    const int32_t factor = SizeFactor(form);
    return number < kSmallestNumber || number > kLargestSize * factor ? kDefaultFontSize : number / factor;
}

}  // namespace

std::strong_ordering operator<=>(const FntSpec& a, const FntSpec& b) {
    if (a.size != b.size) return a.size <=> b.size;
    if (a.style != b.style) return a.style.ToBits() <=> b.style.ToBits();
    return a.face.view() <=> b.face.view();
}

FntFont FntGetFont(const FntSpec& spec) {
    return FntFont(spec);
}

FntFont FntFromFileId(const FileIdMap<FntFont>& fonts, int32_t fileId) {
    const FntFont font = fonts.Find(fileId);
    return font ? font : FntGetDefaultTextFont();
}

const FntFont& FntGetDefaultTextFont() {
    return State().defaultTextFont;
}

void FntSetDefaultTextFont(const FntSpec& spec) {
    State().defaultTextFont = FntGetFont(spec);
}

const FntSpec& FntGetLastChosenFont() {
    return State().lastChosen;
}

void FntSetLastChosenFont(const FntSpec& spec) {
    State().lastChosen = spec;
}

void FntLoadSettings() {
    // Comes first, as the switch selects the face list that FntReadSetting validates against.
    FntSetWysiwyg(IniReadAppBool("Wysiwyg", true));
    FntSetDefaultTextFont(FntReadSetting("Text_Font"));
}

const std::vector<int32_t>& FntStandardSizes() {
    static const std::vector<int32_t> sizes{4,   5,   6,   7,   8,   9,   10,  11,  12,  14, 16, 18,
                                            20,  24,  28,  32,  36,  40,  48,  56,  64,  72, 80, 96,
                                            112, 128, 144, 160, 176, 192, 208, 224, 240, 256};
    return sizes;
}

void FntSetScreenFaceList(FntFaceList faces) {
    State().screenFaces = std::move(faces);
}

void FntSetPrinterFaceList(FntFaceList faces) {
    State().printerFaces = std::move(faces);
}

const FntFaceList& FntGetScreenFaceList() {
    return State().screenFaces;
}

const FntFaceList& FntGetPrinterFaceList() {
    return State().printerFaces;
}

const FntFaceList& FntGetFaceList() {
    const FontState& state = State();
    return state.wysiwyg && !state.printerFaces.empty() ? state.printerFaces : state.screenFaces;
}

bool FntIsWysiwyg() {
    return State().wysiwyg;
}

void FntSetWysiwyg(bool on) {
    State().wysiwyg = on;
}

// The pointer leads into the list in use and dies when that list is replaced.
const FntFaceInfo* FntFindFace(std::string_view face) {
    const FntFaceList& faces = FntGetFaceList();
    const auto found = std::ranges::find_if(faces, [face](const FntFaceInfo& info) { return info.face == face; });
    return found == faces.end() ? nullptr : &*found;
}

bool FntFaceExists(std::string_view face) {
    return FntFindFace(face) != nullptr;
}

bool FntFaceHasSize(std::string_view face, int32_t size) {
    const FntFaceInfo* info = FntFindFace(face);
    // The search relies on the ascending order of the sizes. A scalable face takes any size.
    return info && (info->scalable || std::ranges::binary_search(info->sizes, size));
}

std::string FntGetFirstFace() {
    const FntFaceList& faces = FntGetFaceList();
    return faces.empty() ? std::string() : faces.front().face.str();
}

// An unknown face keeps the size asked for, and a face that lists no sizes gets the default one.
// On a tie the first listed wins: 9 between 8 and 10 becomes 8. The 64-bit parameter keeps the
// subtraction from overflowing.
int32_t FntNearestSize(std::string_view face, int32_t size) {
    const FntFaceInfo* info = FntFindFace(face);
    if (!info) return size;
    if (info->sizes.empty()) return kDefaultFontSize;
    return std::ranges::min(info->sizes, {}, [size](int64_t listed) { return std::abs(listed - size); });
}

FntSpec FntDefaultFace(int32_t size) {
    return {kDefaultFace, FntNearestSize(kDefaultFace, size)};
}

FntSpec FntValidateSpec(FntSpec spec) {
    // The face is settled before the size, which depends on it. With no faces known the size
    // passes too, since FntNearestSize returns it unchanged.
    if (spec.face.empty() || (!FntGetFaceList().empty() && !FntFaceExists(spec.face))) spec.face = kDefaultFace;
    if (!FntFaceHasSize(spec.face, spec.size)) spec.size = FntNearestSize(spec.face, spec.size);
    return spec;
}

std::optional<FntSpec> FntParseSpec(std::string_view text, FntSizeForm form) {
    constexpr std::size_t kMaxSpecLength = 80;
    // Both face and fields are views into clean, which must outlive them. "Courier New,20,N" in
    // the Doubled form gives the fields 20 and N, so 10 points and Normal; "Arial" alone has no
    // size field and yields nothing.
    const std::string clean = StrSqueezeBlanks(StrTruncate(text, kMaxSpecLength));
    const std::string_view face = std::string_view(clean).substr(0, clean.find(','));
    const std::vector<std::string_view> fields = StrSplit(std::string_view(clean).substr(face.size()), ", ");
    if (face.empty() || fields.empty()) return std::nullopt;
    return FntValidateSpec({StrTrim(StrTruncate(face, FntFaceName::kCapacity)), ParseSize(fields[0], form),
                            fields.size() > 1 ? FntParseStyles(fields[1]) : FntStyles()});
}

// Without style letters the last comma goes too: Arial at 8 points is "Arial,16" in the Doubled
// form. Widening to 64 bits keeps the doubling from overflowing.
std::string FntFormatSpec(const FntSpec& spec, FntSizeForm form) {
    const std::string letters = FntFormatStyles(spec.style);
    return StrCat(spec.face, ",", StrFromLong(int64_t{spec.size} * SizeFactor(form)), letters.empty() ? "" : ",",
                  letters);
}

FntStyles FntParseStyles(std::string_view letters) {
    const std::string upper = StrToUpperKeepAccents(letters);
    FntStyles style;
    for (const StyleName& name : kStyleNames) style.Set(name.style, upper.find(name.letter) != std::string::npos);
    // Normal overrides the rest: "BN" is read as Normal alone.
    return style.Has(FntStyle::Normal) ? FntStyle::Normal : style;
}

std::string FntFormatStyles(FntStyles style) {
    std::string letters;
    for (const StyleName& name : kStyleNames) {
        if (style.Has(name.style)) letters += name.letter;
    }
    return letters;
}

FntSpec FntReadSetting(std::string_view key) {
    return FntParseSpec(IniReadAppString(key), FntSizeForm::Doubled).value_or(FntDefaultFace(kDefaultFontSize));
}

void FntWriteSetting(std::string_view key, const FntSpec& spec) {
    IniWriteAppString(key, FntFormatSpec(spec, FntSizeForm::Doubled));
}

std::string FntDescribe(const FntSpec& spec) {
    const bool plain = spec.style.Without(FntStyle::Normal).IsEmpty();
    const FntStyles named = plain ? FntStyle::Normal : spec.style.Without(FntStyle::Normal);
    std::string description = StrCat(spec.face, " ", StrFromLong(spec.size));
    for (const StyleName& name : kStyleNames) {
        if (named.Has(name.style)) description += StrCat(", ", name.word.wording);
    }
    return description;
}

// Zoom 1 cuts the fraction off, while other zooms add 0.4 first. At 96 pixels per inch 8 points
// are 10.67 pixels and give -10; at zoom 2.5 they are 26.67 and give -27. The clamp comes before
// the sign, so the result lies between -32767 and -1.
int32_t FntZoomedHeight(int32_t points, float pixelsPerPoint, float zoom) {
    const float pixels = zoom * (pixelsPerPoint * static_cast<float>(points));
    // To the system a height of 0 means "any", which is large.
    return -std::clamp<int32_t>(GeoTruncate(zoom == 1 ? pixels : pixels + 0.4), 1, INT16_MAX);
}

}  // namespace qv
