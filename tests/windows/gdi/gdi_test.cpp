/*
 * Draws through a GdiContext onto a bitmap in memory and reads the pixels back, so shapes, text,
 * recorded pictures and bitmaps are judged by what they leave on the canvas. The fixture attaches
 * the context to the device and paints the canvas white before each test. The tests then count
 * pixels of one colour in a rectangle, exactly where edges are certain and with a tolerance where
 * scaling may shift them.
 */
#include "engine/diagram/drawing/view.h"
#include "support/recording_context.h"
#include "support/test_host.h"
#include "windows/gdi/bitmaps.h"
#include "windows/gdi/gdi_context.h"
#include "windows/gdi/metafiles.h"
#include "windows/gdi/system_fonts.h"

namespace qv {
namespace {

constexpr Color kRed = 0xFF0000;
constexpr GeoRect kCanvas{0, 0, 200, 100};

class GdiTest : public HostTest {
protected:
    GdiTest() { GdcFillBackground(context, kCanvas); }

    // A COLORREF keeps red in its lowest byte while Color has it in the highest, so the pixel is
    // converted before it is compared.
    Color PixelAt(int x, int y) const { return ColFromColorRef(GetPixel(dc.Get(), x, y)); }
    // The right and bottom edges are excluded, so kCanvas covers 200 by 100, or 20000 pixels.
    int Count(Color color, const GeoRect& area = kCanvas) const {
        int count = 0;
        for (int y = area.y1; y < area.y2; ++y) {
            for (int x = area.x1; x < area.x2; ++x) count += PixelAt(x, y) == color;
        }
        return count;
    }
    bool IsBlank(const GeoRect& area = kCanvas) const {
        return Count(kWhite, area) == (area.x2 - area.x1) * (area.y2 - area.y1);
    }

    // The order matters: the bitmap must be selected before the context is attached, and
    // destruction runs the other way, ending with the bitmap and then the device.
    const OwnedDC dc{CreateCompatibleDC(nullptr)};
    // Made to match a window's device, because a fresh memory device holds a monochrome bitmap and
    // one made to match it would have no colours.
    const OwnedBitmap canvas{CreateCompatibleBitmap(WindowDC().Get(), kCanvas.x2, kCanvas.y2)};
    const SelectedObject selected{dc.Get(), canvas.Get()};
    GdiContext context;
    const GdcAttachment attached{context, dc.Get()};
};

TEST_F(GdiTest, FeedbackDrawnTwiceLeavesThePictureAndTheToolsAsTheyWere) {
    GdcSelectBrush(context, GdiGetBrush(GdiBrushStyle::Solid, kRed));
    GdcDrawRect(context, {10, 10, 50, 50});
    GdcDrawHandle(context, {30, 30}, true);
    // The handle inverts what lies under it, turning 0xFF0000 into 0x00FFFF, so drawing it again
    // restores the red.
    EXPECT_EQ(PixelAt(30, 30), 0x00FFFFU);
    GdcDrawHandle(context, {30, 30}, true);
    GdcDrawRect(context, {110, 10, 150, 50});
    // Each rectangle is 40 pixels wide and high with a one-pixel outline on every side, leaving 38
    // by 38 red. The second one also shows that the handle left the brush selected.
    EXPECT_EQ(Count(kRed), 2 * 38 * 38);
}

TEST_F(GdiTest, EndlessColoursStillDrawRight) {
    for (Color color = 1; color < 1000; ++color) {
        GdcSelectBrush(context, GdiGetBrush(GdiBrushStyle::Solid, color));
        GdcDrawRect(context, {0, 0, 5, 5});
        // The point lies inside the outline. Neighbouring colours differ by one step of blue, so
        // this needs a display that keeps eight bits per channel.
        ASSERT_EQ(PixelAt(2, 2), color);
    }
}

TEST_F(GdiTest, TextMeasuresAsTheSystemDoesAndStaysInItsBox) {
    ASSERT_TRUE(DspInit() && FntStartup());
    EXPECT_TRUE(FntFaceHasSize("Arial", 13));
    const FntSpec spec{"Arial", 14, FntStyle::Bold};
    const std::string_view words = "Caf\xE9 WAVE iii";
    SIZE system{};
    {
        const OwnedFont font = FntCreateFromSpec(spec);
        const SelectedObject selectedFont(dc.Get(), font.Get());
        GetTextExtentPoint32A(dc.Get(), words.data(), static_cast<int>(words.size()), &system);
    }
    // The context allows a tenth more than the system, rounded down: 95 would become 95 + 9 = 104.
    EXPECT_EQ(GdcMeasureText(context, FntGetFont(spec), words).width, system.cx + system.cx / 10);

    GdcSetTextColor(context, kRed);
    GdcDrawText(context, {0, 0, 60, 30}, words, kTextLineLeft);
    GdcDrawText(context, {0, 40, 60, 70}, "a\tlong way", kTextLineLeft);
    EXPECT_GT(Count(kRed), 50);
    EXPECT_FALSE(IsBlank({0, 40, 60, 70}));
    EXPECT_TRUE(IsBlank({60, 0, 200, 100}));
    FntSetScreenFaceList({});
}

TEST_F(GdiTest, ARecordedPicturePlaysIntoItsRectangleAlsoThroughTheClipboardsForm) {
    const GrvView view(context);
    // Far beyond the 16-bit coordinates of a metafile, so the recording has to count from the
    // frame's corner.
    const GeoRect frame{5'000'000, 0, 5'007'200, 7200};
    const auto picture = WmfRecordPicture(view, frame, [&](GrvView& recorded) {
        GdcSelectBlackBrush(recorded.context);
        GrvDrawRect(recorded, {frame.x1, 3600, frame.x1 + 3600, 7200});
        GrvDrawText(recorded, {frame.x1 + 3600, 0, frame.x2, 3600}, "Text", kTextCentered);
    });
    ASSERT_TRUE(picture);
    EXPECT_EQ(WmfFromPictureBlock(WmfToPictureBlock(*picture).Get()), picture);

    WmfPlayInRect(context, *picture, {100, 0, 199, 99});
    // In the view y grows upwards, so 3600 to 7200 is the upper half. One quarter of a 100-pixel
    // square is 50 by 50, or 2500.
    EXPECT_NEAR(Count(kBlack, {100, 0, 150, 50}), 2500, 200);
    EXPECT_FALSE(IsBlank({152, 52, 200, 100}));
    EXPECT_TRUE(IsBlank({0, 0, 99, 100}) && IsBlank({100, 52, 148, 100}));
}

TEST_F(GdiTest, APictureInsideARecordedPictureKeepsItsPlace) {
    const GrvView view(context);
    const auto quarter = WmfRecordPicture(view, {0, 0, 7200, 7200}, [](GrvView& recorded) {
        GdcSelectBlackBrush(recorded.context);
        GrvDrawRect(recorded, {0, 3600, 3600, 7200});
    });
    const auto outer = WmfRecordPicture(view, {0, 0, 14400, 7200}, [&](GrvView& recorded) {
        WmfDrawInView(recorded, *quarter, {7200, 0, 14400, 7200});
        // Drawn after the nested picture, so it would land elsewhere if that picture left its own
        // scale behind.
        GdcSelectBlackBrush(recorded.context);
        GrvDrawRect(recorded, {0, 0, 3600, 3600});
    });
    WmfPlayInRect(context, outer.value(), {0, 0, 99, 49});
    // The outer width of 14400 plays into about 100 pixels, so 3600 becomes 25 and each black
    // square about 625 pixels.
    EXPECT_NEAR(Count(kBlack, {50, 0, 75, 25}), 625, 80);
    EXPECT_NEAR(Count(kBlack, {0, 25, 25, 50}), 625, 80);
    EXPECT_NEAR(Count(kBlack), 1250, 160);
}

TEST_F(GdiTest, BitmapsAreStretchedOrCentredAndSurviveTheWayToTheDevice) {
    GdcDrawBitmap(context, SampleBitmap(), {0, 0, 40, 40}, {}, GdcFit::Stretch);
    EXPECT_EQ(Count(kBlack, {20, 0, 40, 20}), 400);
    EXPECT_EQ(Count(kBlack), 800);

    const OwnedPalette palette = ColCopyPalette(BmpCreateDibPalette(SampleBitmap()).Get());
    ASSERT_TRUE(palette);
    const OwnedBitmap device = BmpCopyBitmap(BmpDibToBitmap(SampleBitmap(), palette.Get()).Get());
    BmpDrawBitmap(dc.Get(), BmpDibToBitmap(BmpBitmapToDib(device.Get()).value()).Get(), {100, 0, 140, 40},
                  GdcFit::Center);
    EXPECT_EQ(PixelAt(120, 19), kBlack);
    // Half of the sample is black: 800 of the 1600 stretched pixels. Centred it keeps its own size
    // and adds only 2 more.
    EXPECT_EQ(Count(kBlack), 802);

    const BmpShared save = BmpLoadCached("BTN_SAVE");
    EXPECT_TRUE(save && save == BmpLoadCached("BTN_SAVE"));
    EXPECT_FALSE(BmpLoadCachedById(1));
}

}  // namespace
}  // namespace qv
