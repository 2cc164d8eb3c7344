/*
 * Checks the drawing layer from shared pens, colours and fonts up to wrapped text, zoomed views,
 * printed pages and picture files. Most drawing tests go through a context that records what is
 * drawn, so they can compare device coordinates and texts with worked values. The view turns
 * logical units into those of its context. Settings and picture files are written and read back,
 * and damaged pictures must be refused.
 */
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/diagram/drawing/page.h"
#include "engine/diagram/drawing/view.h"
#include "support/recording_context.h"
#include "support/test_host.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

class DrawingTest : public HostTest {
protected:
    // The face list is shared beyond one test, so the list set by FontTexts must not stay for the
    // next.
    ~DrawingTest() override { FntSetScreenFaceList({}); }

    RecordingContext context;
    // Refers to context, which therefore has to be declared first.
    GrvView view{context};
    const FntFont font = FntGetFont({"Arial", 8});
};

TEST_F(DrawingTest, EqualPensShareAnEntryThatGoesWithItsLastHolder) {
    // The table of pens is shared and may hold others already, so the test compares with this
    // count and not with zero.
    const std::size_t before = GdiPen::All().size();
    GdiPen wide = GdiGetPen(GdiPenStyle::Dash, 0x123456, 12);
    // Widths 12 and 10 end as the same pen, so the two holders share one entry and its number.
    GdiPen same = GdiGetPen(GdiPenStyle::Dash, 0x123456, 10);
    const int32_t id = wide.Id();
    EXPECT_EQ(wide, same);
    EXPECT_EQ(GdiGetPen(GdiPenStyle::Dot, 0x123456).Id(), id + 1);
    wide = {};
    // The dotted pen was a temporary and went at the end of its statement. The dashed one is still
    // held by same and is the last again.
    EXPECT_EQ(GdiPen::All().back().Id(), id);
    same = {};
    EXPECT_EQ(GdiPen::All().size(), before);
    // There is no pattern 4711, and the brush falls back to a solid one.
    EXPECT_EQ(GdiGetBrush(GdiBrushStyle::Pattern, kBlack, 4711)->kind, GdiBrushKind::Solid);
}

TEST_F(DrawingTest, ColourTexts) {
    // Three decimal numbers fill the colour from the high byte down, so 0, 128 and 255 give
    // 0x0080FF. A hexadecimal number may begin with 0x or h. With fewer than three decimals the
    // first is the colour itself, as "12 34" gives 12.
    const std::pair<std::string, Color> cases[] = {{"  0   128 255 ", 0x0080FF},
                                                   {"0X00fF00", 0x00FF00},
                                                   {"hFF00", 0xFF00},
                                                   {"0xG1", kWhite},
                                                   {"12 34", 12},
                                                   {"300 0 0", 300 << 16},
                                                   {"", kBlack},
                                                   {std::string(500, 'x'), kBlack}};
    for (const auto& [text, color] : cases) EXPECT_EQ(ColParse(text), color) << text;
    EXPECT_EQ(ColFormat(0xFF8001), "255 128 1");
}

TEST_F(DrawingTest, FontTexts) {
    // Arial comes in the standard sizes, Small only in 8 and 10. Both facts decide cases below.
    FntSetScreenFaceList({{"Arial", 0, 0, true, FntStandardSizes()}, {"Small", 0, 0, false, {8, 10}}});
    // The stored size is twice the real one, so 20 means 10 points. Styles come from the third
    // field alone, which is why "B,I" is only bold. Sizes that come to 3 or 150 fall back to 8, an
    // unknown face becomes Arial, and 18 asks Small for a 9 that it does not have and gets 8.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {" Arial ,\t20 , bi", "Arial 10, Bold, Italic"},
        {"Arial,20,B,I", "Arial 10, Bold"},
        {"Arial,20,BN", "Arial 10, Normal"},
        {"Arial,288", "Arial 144, Normal"},
        {"Arial,6", "Arial 8, Normal"},
        {"Arial,300", "Arial 8, Normal"},
        {"Unknown,26,U", "Arial 13, Underline"},
        {"Small,18", "Small 8, Normal"},
        {"Small", "Arial 8, Normal"},
    };
    for (const auto& [text, description] : cases) {
        IniWriteAppString("Font", text);
        EXPECT_EQ(FntDescribe(FntReadSetting("Font")), description) << text;
    }
    // In the plain form the size is not halved: 145 is above the largest size, 144, and falls back
    // to 8.
    EXPECT_EQ(FntParseSpec("Arial,145", FntSizeForm::Plain)->size, 8);
    FntWriteSetting("Font", {"Arial", 96, {FntStyle::Bold, FntStyle::Strikeout}});
    EXPECT_EQ(IniReadAppString("Font"), "Arial,192,BS");
    // 10 points at 96 pixels per inch, doubled, are 26.67 pixels, rounded to 27. The height is
    // negative.
    EXPECT_EQ(FntZoomedHeight(10, 96 / 72.0F, 2), -27);
}

TEST_F(DrawingTest, BlackAndWhiteAndShadowsReplaceTheTools) {
    context.colorMode = false;
    GrvSelectPen(view, GdiGetPen(GdiPenStyle::Dash, 0xFF0000, 3));
    GrvSelectBrush(view, GdiGetBrush(GdiBrushStyle::Hatched, 0xFF0000));
    // Without colour a dashed pen turns black and keeps its style and width, whereas a solid one
    // becomes the default pen altogether.
    EXPECT_EQ(context.tools.pen, (GdiPenSpec{GdiPenStyle::Dash, kBlack, 3}));
    EXPECT_EQ(context.tools.brush, GdiBrushSpec{});
    GrvSelectPen(view, GdiGetPen(GdiPenStyle::Solid, 0xFF0000, 3));
    EXPECT_EQ(context.tools.pen, GdiPenSpec{});
    context.shadowMode = true;
    GrvSelectBrush(view, GdiGetBrush(GdiBrushStyle::Solid, 0xFF0000));
    EXPECT_EQ(context.tools.brush.color, kBlack);
}

TEST_F(DrawingTest, WrappedTextIsDrawnAsItIsMeasured) {
    const struct {
        std::string_view text;
        GeoSize size;
        Texts lines;
    } cases[] = {
        {"one two three", {48, 28}, {"one two ", "three"}},
        {"a\r\n\r\nb", {6, 42}, {"a", "b"}},
        {"unbreakableword", {90, 28}, {"unbreakableword"}},
        {"x+unbreakableword y", {96, 42}, {"x+", "unbreakableword ", "y"}},
    };
    for (const auto& [text, size, lines] : cases) {
        // Emptied for each case, so that only the lines of this text are compared.
        context.drawn.clear();
        EXPECT_EQ(GdcMeasureWrappedText(context, font, text, 60), size) << text;
        GdcDrawText(context, {0, 0, 60, 100}, text, GdcText::WordWrap);
        EXPECT_EQ(context.Texts(), lines);
    }
    EXPECT_EQ(GdcMeasureText(context, font, "0123456789\nx"), (GeoSize{66, 28}));
}

TEST_F(DrawingTest, ABlockTallerThanItsBoxStartsAtTheTopAndIsCut) {
    GdcSelectFont(context, font);
    // Three lines need 42 but the box has 27, so centring is given up and the block starts at 0.
    // The third line would start at 28, past the edge, and is left out.
    GdcDrawText(context, {0, 0, 100, 27}, "a\nb\nc", kTextCentered);
    GdcDrawText(context, {0, 0, 100, 99}, "d", kTextCentered);
    EXPECT_EQ(context.Texts(), (Texts{"a", "b", "d"}));
    EXPECT_EQ(context.drawn[0].rect, (GeoRect{47, 0, 53, 14}));
    // One line of 14 in a box of 99 leaves 85, and half of that, 42.5, is rounded to 43.
    EXPECT_EQ(context.drawn[2].rect.y1, 43);
}

TEST_F(DrawingTest, ZoomChangesPixelsButNotTheSizeOfTextsOrPictures) {
    const GeoSize extent = GrvTextExtent(view, font, "Customer");
    const GeoSize wrapped = GrvWrappedTextExtent(view, font, "one two three", 4500);
    const auto drawInch = [](GrvView& on) { GrvDrawRect(on, {100000, 0, 107200, 7200}); };
    GrvSetCentre(view, {-3333, 77});
    GrvSetScale(view, kScale100 / 2);
    // Changing the scale must keep the centre that was set before it.
    EXPECT_EQ(GeoRectCenter(view.visibleArea), (GeoPoint{-3333, 77}));
    EXPECT_EQ(GrvTextExtent(view, font, "Customer"), extent);
    EXPECT_EQ(GrvWrappedTextExtent(view, font, "one two three", 4500), wrapped);

    GrvDrawLine(view, {0, 0}, {7200, 7200});
    // The sign of y turns, since logical y grows upwards and device y downwards.
    EXPECT_EQ(context.drawn[0].points[1] - context.drawn[0].points[0], (GeoPoint{192, -192}));
    // 7200 logical units are an inch, or 2540 hundredths of a millimetre. At the same scale the
    // view needs 192 pixels for them, but the picture keeps to 96, placed around the origin
    // instead of at x 100000.
    EXPECT_EQ(WmfRecordPicture(view, {100000, 0, 107200, 7200}, drawInch)->Extent(), (GeoSize{2540, 2540}));
    EXPECT_EQ(context.exported[0].rect, (GeoRect{-48, -48, 48, 48}));
}

TEST_F(DrawingTest, CornersAreRoundedCounterClockwiseWhereTheLegsAllow) {
    // Of the three corners two are rounded, with radius 600. The last leg is only 500 long, so the
    // corner before it stays sharp.
    const GeoPoint route[] = {{0, 0}, {0, 2100}, {3000, 2100}, {3000, 6000}, {3500, 6000}};
    GrvDrawRoundedPolyline(view, route);
    const auto device = [&](GeoPoint point) { return GeoTransformPoint(point, view.logicalToDevice); };
    const std::vector<Drawn> arcs = context.OfKind(DrawnKind::Arc);
    ASSERT_EQ(arcs.size(), 2U);
    EXPECT_EQ(arcs[0].rect, GeoRectFromPoints(device({0, 2100}), device({1200, 900})));
    // Arcs run counter-clockwise whatever the direction of the route. The first corner turns
    // right, so its arc starts on the leg that leaves it, at x 600. The second turns left and
    // starts on the leg that arrives, at x 2400.
    EXPECT_EQ(arcs[0].points[0], device({600, 2100}));
    EXPECT_EQ(arcs[1].points[0], device({2400, 2100}));
}

TEST_F(DrawingTest, TheNotchOfAPolygonIsOutside) {
    const GeoPoint chevron[] = {{0, 0}, {50, 50}, {100, 0}, {50, 100}};
    EXPECT_TRUE(GdcPointInPolygon(chevron, {50, 75}));
    // This row passes exactly through the notch's corner at (50, 50), which must not upset the
    // count of crossings. The left edge is at x 25 here, so 30 is just inside.
    EXPECT_TRUE(GdcPointInPolygon(chevron, {30, 50}));
    EXPECT_FALSE(GdcPointInPolygon(chevron, {50, 25}));
    EXPECT_FALSE(GdcPointInPolygon(chevron, {-5, 50}));
}

TEST_F(DrawingTest, PagesFollowThePaperAndItsOrientation) {
    const PrnPageMetrics portrait = PrnMeasurePage({2480, 3508}, {}, {300, 300}, 11).value();
    // On paper of 2480 by 3508 pixels this leaves 154 on the left, 189 on the right and 165 above
    // and below.
    EXPECT_EQ(PrnGetPageRectDevice(portrait), (GeoRect{154, 165, 2291, 3343}));
    EXPECT_EQ(portrait.bandDpi, 300);
    EXPECT_EQ(PrnMeasurePage({3508, 2480}, {0, 35}, {300, 300}, 0)->originShiftMm, (GeoPoint{9, 5}));
    EXPECT_FALSE(PrnMeasurePage({0, 3508}, {}, {300, 300}, 0));
    // Only the first two commas separate parts; the rest, commas included, is the port. With a
    // single comma there is no port and no result.
    EXPECT_EQ(PrnSplitPrinterSpec("Laser,drv,LPT1:,LPT2:")->port, "LPT1:,LPT2:");
    EXPECT_FALSE(PrnSplitPrinterSpec("Laser,drv"));
}

// Overwrites as many bytes as the hexadecimal text gives and keeps the length, so the offsets used
// by the tests stay valid.
std::string Patched(std::string bytes, std::size_t at, std::string_view hex) {
    const Bytes patch = StrHexToBytes(hex);
    return bytes.replace(at, patch.size(), StrFromBytes(patch));
}

TEST_F(DrawingTest, PicturesSurviveTheirFiles) {
    // 44 digits are the 22 bytes of the placeable header.
    EXPECT_EQ(StrBytesToHex(StrAsBytes(WmfPlaceableBytes(SamplePicture()))).substr(0, 44),
              "d7cdc69a000000000000d0026801d002000000007956");
    ASSERT_TRUE(WmfWritePlaceableFile(SamplePicture(), "A.WMF") && BmpWriteFile(SampleBitmap(), "A.BMP"));
    EXPECT_EQ(WmfReadPlaceableFile("A.WMF"), SamplePicture());
    EXPECT_EQ(BmpReadFile("A.BMP"), SampleBitmap());
    EXPECT_FALSE(WmfWritePlaceableFile(SamplePicture(), "C:\\NOWHERE\\A.WMF"));
    EXPECT_EQ(WmfNaturalSize(SamplePicture()), (GeoSize{7200, 3600}));
    // The width would be about 127000 hundredths of a millimetre, but the extent stops at 31999.
    EXPECT_EQ(WmfExtentFromRect({1, 1, 360000, 7200}).width, 31999);
}

TEST_F(DrawingTest, DamagedPicturesAreRefused) {
    const std::string metafile = WmfPlaceableBytes(SamplePicture());
    const std::string bitmap = BmpFileBytes(SampleBitmap());
    // Tries every shorter beginning of the file, the empty one included. The full length is left
    // out, as that one is valid.
    for (std::size_t size = 0; size < metafile.size(); ++size)
        EXPECT_FALSE(WmfParsePlaceable(metafile.substr(0, size)));
    for (std::size_t size = 0; size < bitmap.size(); ++size) EXPECT_FALSE(BmpParseFile(bitmap.substr(0, size)));

    EXPECT_FALSE(WmfParsePlaceable(Patched(metafile, 14, "0000"))) << "no units per inch";
    // The two headers take 22 and 18 bytes, so the first record begins at 40 with its size. A size
    // of zero would never lead on to the next record.
    EXPECT_FALSE(WmfParsePlaceable(Patched(metafile, 40, "00000000"))) << "a record without size";
    EXPECT_FALSE(WmfParsePlaceable(Patched(metafile, 64, "2403"))) << "a polygon with more points than it holds";
    EXPECT_FALSE(BmpParseFile(Patched(bitmap, 14, "ff"))) << "header size";
    EXPECT_FALSE(BmpParseFile(Patched(bitmap, 18, "21"))) << "width";
    // Read with the low byte first, this is the lowest 32-bit number, whose sign cannot be turned
    // within 32 bits.
    EXPECT_FALSE(BmpParseFile(Patched(bitmap, 22, "00000080"))) << "height";
    EXPECT_FALSE(BmpParseFile(Patched(bitmap, 46, "03"))) << "colours";
}

}  // namespace
}  // namespace qv
