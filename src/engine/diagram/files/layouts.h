// The columns of the diagram sections.
#pragma once

#include "engine/core/fields.h"
#include "engine/diagram/files/sections.h"

namespace qv {

// Shared codec for the two kinds of image bytes, which differ only in the column type they are
// written under. Reading goes through the plain Bytes codec and wraps the result in Value, so
// Value must be constructible from Bytes in braces.
template <typename Value, TblColumnType Type>
struct PictureCodec {
    static constexpr TblColumnType kType = Type;
    static constexpr int32_t kLength = 0;
    static void Write(FilStream& stream, ByteSpan value) { TblWriteBytesValue(stream, Type, value); }
    static Value Read(const FieldCell& cell) { return {FieldCodec<Bytes>::Read(cell)}; }
};
// The distinct value types are what select the codec. A member declared as plain Bytes would use
// FieldCodec<Bytes> and lose the picture or bitmap column type.
template <>
struct FieldCodec<DgsPictureBytes> : PictureCodec<DgsPictureBytes, TblColumnType::Picture> {};
template <>
struct FieldCodec<DgsBitmapBytes> : PictureCodec<DgsBitmapBytes, TblColumnType::Bitmap> {};

// A pooled font, pen or brush under its id in the file.
template <typename Spec>
struct DgsToolRow : Spec {
    // Symbol rows refer to the tool by this number. Since the row derives from its spec, the
    // sections below can name the members of the spec directly, and a loaded row can be passed on
    // as a spec.
    int32_t id = 0;
};
using DgsFontRow = DgsToolRow<FntSpec>;
using DgsPenRow = DgsToolRow<GdiPenSpec>;
using DgsBrushRow = DgsToolRow<GdiBrushSpec>;

// A named number. On reading, only the name kPrintScaleProperty has an effect, and other names are
// passed over.
struct DgsPropertyRow {
    int32_t number = 1;
    NameText name;
    int32_t value = 0;
};

// Ties a stored graph to its sub-model: subModelKey finds the model, and id is what the rows of
// kSubSymbolSection give as their graphId. A row with id 0 is ignored on reading.
struct DgsSubGraphRow {
    Flags<SymState> state;
    int32_t id = 0;
    int32_t subModelKey = 0;
    int32_t subGraphId = 0;
};

inline constexpr std::string_view kPrintScaleProperty = "PRNSCALE";
// The print scale is stored as a whole percentage, so 75 in the file becomes 0.75 in the document.
inline constexpr float kPercent = 100;
inline constexpr Digits kShort{5};

// Section and column names are part of the file format, and the reader picks its handler by the
// section name. Renaming one here makes existing files unreadable in that place. The FONT, PENS
// and BRSH columns of a symbol row refer to the ids of this section and the next two.
inline constexpr auto kFontSection =
    MakeSection<DgsFontRow>("VXTFONT", Field{"FONT", &DgsFontRow::id, kShort}, Field{"FNAM", &FntSpec::face},
                            Field{"FSIZ", &FntSpec::size, kShort}, Field{"FSTY", &FntSpec::style, kShort});

inline constexpr auto kPenSection =
    MakeSection<DgsPenRow>("VXTPENS", Field{"PENS", &DgsPenRow::id, kShort}, Field{"PSTY", &GdiPenSpec::style, kShort},
                           Field{"PCLR", &GdiPenSpec::color}, Field{"PWID", &GdiPenSpec::width, kShort});

inline constexpr auto kBrushSection = MakeSection<DgsBrushRow>(
    "VXTBRSH", Field{"BRSH", &DgsBrushRow::id, kShort}, Field{"BSTY", &GdiBrushSpec::kind, kShort},
    Field{"BCLR", &GdiBrushSpec::color}, Field{"BHAT", &GdiBrushSpec::hatch, kShort});

inline constexpr auto kPropertySection =
    MakeSection<DgsPropertyRow>("VXTPROP", Field{"PROP", &DgsPropertyRow::number, kShort},
                                Field{"NPRO", &DgsPropertyRow::name}, Field{"VPRO", &DgsPropertyRow::value});

inline constexpr auto kSubGraphSection = MakeSection<DgsSubGraphRow>(
    "VXTSUBG", Field{kFlagsColumn, &DgsSubGraphRow::state, kShort}, Field{"SUBG", &DgsSubGraphRow::id},
    Field{"SUBM", &DgsSubGraphRow::subModelKey}, Field{"SGID", &DgsSubGraphRow::subGraphId});

// Fills a column that has no member behind it. The explicit int32_t makes it an integer column.
inline constexpr Property kAlwaysZero{[](const DgsSymbolRow&) { return int32_t{0}; }};

// One list for both symbol sections, so a change here alters the main diagram and the sub-model
// diagrams together. Within flattens the corners of the rectangle into four columns of their own.
// GRPH matters when sub-model diagrams are read, where it chooses the graph; the main diagram is
// read without looking at it.
inline constexpr auto kSymbolFields = std::tuple_cat(
    std::tuple{
        Field{kFlagsColumn, &DgsSymbolRow::state, kShort},
        Field{"SID", &DgsSymbolRow::id},
        Field{"TSYM", &DgsSymbolRow::classId, kShort},
        Field{"SSYM", &DgsSymbolRow::display},
        Field{"NUMR", &DgsSymbolRow::sequence},
        Field{"CSID", &DgsSymbolRow::groupId},
        Field{"SID1", &DgsSymbolRow::startId},
        Field{"SID2", &DgsSymbolRow::endId},
        Field{"CLND", &DgsSymbolRow::synonymHeadId},
        Field{"CLNN", &DgsSymbolRow::synonymNumber, kShort},
    },
    Within(&DgsSymbolRow::rect, std::tuple{Field{"RCX1", &GeoRect::x1}, Field{"RCY1", &GeoRect::y1},
                                           Field{"RCX2", &GeoRect::x2}, Field{"RCY2", &GeoRect::y2}}),
    std::tuple{
        Field{"PENS", &DgsSymbolRow::penId, kShort},
        Field{"BRSH", &DgsSymbolRow::brushId, kShort},
        Field{"CTXT", &DgsSymbolRow::textColor},
        Field{"FONT", &DgsSymbolRow::fontId, kShort},
        Field{"JUST", &DgsSymbolRow::justification, kShort},
        Field{"WOVL", kAlwaysZero},
        Field{"HOVL", kAlwaysZero},
        Field{"SARR", &DgsSymbolRow::startArrow, kShort},
        Field{"CARR", &DgsSymbolRow::middleArrow, kShort},
        Field{"TARR", &DgsSymbolRow::endArrow, kShort},
        Field{"NBPT", &DgsSymbolRow::pointCount},
        Field{"LSPT", &DgsSymbolRow::points},
        Field{"LSTY", &DgsSymbolRow::lineStyle, kShort},
        Field{"TEXT", &DgsSymbolRow::text},
        Field{"PICT", &DgsSymbolRow::picture},
        Field{"BTMP", &DgsSymbolRow::bitmap},
        Field{"GRPH", &DgsSymbolRow::graphId},
        Field{kIdColumn, &DgsSymbolRow::objectId},
    });

inline constexpr auto kSymbolSection = MakeSection<DgsSymbolRow>("VXTSYMB", kSymbolFields);
inline constexpr auto kSubSymbolSection = MakeSection<DgsSymbolRow>("VXTSUBS", kSymbolFields);

// Lets code treat the three arrow columns in one loop. A stored number is one more than the
// arrow's index: 3 means arrow 2, and 0 leaves the line's arrow at that place as it is.
inline constexpr std::pair<LnkPlace, int32_t DgsSymbolRow::*> kArrowColumns[] = {
    {LnkPlace::Start, &DgsSymbolRow::startArrow},
    {LnkPlace::Middle, &DgsSymbolRow::middleArrow},
    {LnkPlace::End, &DgsSymbolRow::endArrow},
};

}  // namespace qv
