// Fonts as pooled values, the faces that the screen and the printer offer, and the text form of a font in settings.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bounded_text.h"
#include "engine/core/flags.h"
#include "engine/diagram/drawing/pooled.h"

namespace qv {

// With Normal set the other bits are ignored. No bit at all draws as normal too.
enum class FntStyle : int32_t { Normal = 0x01, Bold = 0x02, Italic = 0x04, Underline = 0x08, Strikeout = 0x10 };
using FntStyles = Flags<FntStyle>;

using FntFaceName = BoundedText<32>;

inline constexpr std::string_view kDefaultFace = "Arial";
inline constexpr int32_t kDefaultFontSize = 8;

struct FntSpec {
    FntFaceName face;
    int32_t size = 0;  // In points.
    FntStyles style;

    bool Shows(FntStyle effect) const { return style.Has(effect) && !style.Has(FntStyle::Normal); }

    friend bool operator==(const FntSpec&, const FntSpec&) = default;
    friend std::strong_ordering operator<=>(const FntSpec& a, const FntSpec& b);
};

using FntFont = Pooled<FntSpec>;

FntFont FntGetFont(const FntSpec& spec);
FntFont FntFromFileId(const FileIdMap<FntFont>& fonts, int32_t fileId);  // The default text font for an unknown id.

const FntFont& FntGetDefaultTextFont();
void FntSetDefaultTextFont(const FntSpec& spec);
const FntSpec& FntGetLastChosenFont();  // Without a face until the user has chosen one.
void FntSetLastChosenFont(const FntSpec& spec);

// Reads the Wysiwyg switch and the default text font. The face lists are set first.
void FntLoadSettings();

struct FntFaceInfo {
    FntFaceName face;
    uint8_t pitchAndFamily = 0;
    uint8_t charSet = 0;
    bool scalable = false;
    std::vector<int32_t> sizes;  // In points, ascending.
};

using FntFaceList = std::vector<FntFaceInfo>;

const std::vector<int32_t>& FntStandardSizes();  // Those offered for a scalable face.

void FntSetScreenFaceList(FntFaceList faces);
void FntSetPrinterFaceList(FntFaceList faces);
const FntFaceList& FntGetScreenFaceList();
const FntFaceList& FntGetPrinterFaceList();
const FntFaceList& FntGetFaceList();  // The list in use: the printer's when Wysiwyg is on and it has faces.
bool FntIsWysiwyg();
void FntSetWysiwyg(bool on);  // In memory only.

const FntFaceInfo* FntFindFace(std::string_view face);
bool FntFaceExists(std::string_view face);
bool FntFaceHasSize(std::string_view face, int32_t size);
std::string FntGetFirstFace();
int32_t FntNearestSize(std::string_view face, int32_t size);
FntSpec FntDefaultFace(int32_t size);

// An unknown face becomes the default face, and a face of fixed sizes takes its nearest size. While no faces are
// known at all, as without a display, every face passes.
[[nodiscard]] FntSpec FntValidateSpec(FntSpec spec);

// Settings files hold twice the point size: "Courier New,20,N" is 10 points.
enum class FntSizeForm { Plain, Doubled };

std::optional<FntSpec> FntParseSpec(std::string_view text, FntSizeForm form);
std::string FntFormatSpec(const FntSpec& spec, FntSizeForm form);
FntStyles FntParseStyles(std::string_view letters);
std::string FntFormatStyles(FntStyles style);
FntSpec FntReadSetting(std::string_view key);  // Always usable.
void FntWriteSetting(std::string_view key, const FntSpec& spec);
std::string FntDescribe(const FntSpec& spec);  // As in "Arial 8, Bold, Italic".

// The height in pixels to ask the system for. It is negative, which means the height of the characters themselves.
int32_t FntZoomedHeight(int32_t points, float pixelsPerPoint, float zoom);

}  // namespace qv
