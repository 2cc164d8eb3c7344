/*
 * Checks the plain integer geometry under the editor: rectangles, resizing, segments, ellipses and
 * transforms. The functions work on values alone, so the tests need no fixture and can run in any
 * order. Extents count both edges, so 0 to 99 is 100 wide, and many of the odd-looking expected
 * numbers follow from that.
 */
#include "engine/diagram/geometry/transform.h"

namespace qv {
namespace {

using enum GeoHandle;

TEST(Geometry, RectanglesAreInclusiveAndKeepTheOrderOfTheirCorners) {
    GeoRect reversed{100, 10, 0, 0};
    EXPECT_EQ(GeoRectUnion({5, 5, 5, 5}, reversed), reversed);
    EXPECT_EQ(GeoRectUnion({-5, 0, -5, 20}, reversed), (GeoRect{-5, 0, 100, 20}));
    EXPECT_EQ(GeoRectIntersect({0, 0, 10, 10}, {10, 10, 20, 20}), (GeoRect{10, 10, 10, 10}));
    EXPECT_FALSE(GeoRectIntersect({0, 0, 10, 10}, {11, 0, 20, 10}));
    // The middle of -3 and 0 is -1.5, which rounds down to -2.
    EXPECT_EQ(GeoRectCenter({-3, 0, 0, 0}).x, -2);
    EXPECT_EQ(GeoRectHandlePoint(reversed, TopLeft), (GeoPoint{0, 10}));
    // The sign is ignored, the centre is kept and the right edge stays first: 299 down to -200 is
    // 500 units.
    GeoRectSetWidth(reversed, -500);
    EXPECT_EQ(reversed, (GeoRect{299, 10, -200, 0}));
}

TEST(Geometry, CoordinatesAtTheEndsOfTheRangeDoNotOverflow) {
    GeoRect huge{INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN};
    // The true width is 2 to the power of 32, so it is capped at the largest value.
    EXPECT_EQ(GeoRectWidth(huge), INT32_MAX);
    EXPECT_EQ(GeoRectOffset(huge, 5, 5).x2, INT32_MAX);
    EXPECT_EQ(GeoTransformPoint({INT32_MAX, 0}, GeoTransformScale({}, 8, 8)).x, INT32_MAX);
    EXPECT_TRUE(GeoSegmentMeetsRect(huge, {-100, -100, 100, 100}));
    GeoRectSetHeight(huge, INT32_MIN);
    EXPECT_EQ(GeoRectHeight(huge), INT32_MAX);
}

TEST(Geometry, ResizingFollowsTheHandle) {
    const struct {
        GeoRect before;
        GeoHandle handle;
        GeoResizeOptions options;
        GeoRect after;
    } cases[] = {
        {{0, 0, 200, 100}, TopRight, {}, {0, 0, 240, 110}},
        {{200, 100, 0, 0}, TopRight, {}, {240, 110, 0, 0}},
        {{0, 0, 200, 100}, Left, {true}, {40, 0, 160, 100}},
        {{0, 0, 200, 100}, Whole, {true, {2, 1}}, {40, 10, 240, 110}},
        {{0, 0, 200, 100}, Right, {false, {2, 1}}, {0, -10, 240, 110}},
        {{0, 0, 200, 100}, Right, {false, {0, 1}}, {0, 0, 240, 100}},
        {{0, 0, 200, 100}, TopRight, {false, {2, 1}}, {0, 0, 219, 110}},
        {{0, 0, 100, 200}, BottomLeft, {false, {1, 2}}, {40, 81, 100, 200}},
    };
    // The mouse always travels (40, 10). With a ratio, the corner handles take the smaller of the
    // two sizes on offer: at 2:1 a height of 110 gives a width of 220, which is 0 to 219. A ratio
    // containing zero is ignored, and so are the options when the whole rectangle moves.
    for (const auto& [before, handle, options, after] : cases) {
        EXPECT_EQ(GeoResizeByHandle(before, handle, {5, 5}, {45, 15}, options), after) << static_cast<int>(handle);
    }
}

TEST(Geometry, SegmentsMeetWithinFiveUnits) {
    const GeoRect upright{50, -100, 50, 100};
    // A rise of 5 still counts as level, so no height is interpolated; a rise of 6 gives 3 at the
    // middle.
    EXPECT_EQ(GeoSegmentIntersect({0, 0, 100, 5}, upright), (GeoPoint{50, 5}));
    EXPECT_EQ(GeoSegmentIntersect({0, 0, 100, 6}, upright), (GeoPoint{50, 3}));
    EXPECT_TRUE(GeoSegmentIntersect({0, 0, 45, 0}, upright));
    EXPECT_FALSE(GeoSegmentIntersect({0, 0, 44, 0}, upright));
    EXPECT_FALSE(GeoSegmentIntersect(upright, upright));

    const GeoRect box{0, 0, 100, 100};
    EXPECT_EQ(GeoSegmentCrossesRectBorder({50, 50, 250, 150}, box), (GeoPoint{100, 75}));
    EXPECT_FALSE(GeoSegmentCrossesRectBorder({10, 10, 90, 90}, box));
    EXPECT_TRUE(GeoSegmentMeetsRect({10, 10, 90, 90}, box));
    // Running along an edge does not count as meeting the rectangle.
    EXPECT_FALSE(GeoSegmentMeetsRect({-10, 0, 110, 0}, box));
}

TEST(Geometry, ASegmentLeavesAnEllipseOnItsOwnSide) {
    const GeoRect oval{-1999, -999, 1999, 999};
    EXPECT_EQ(GeoEllipseSegmentCrossing(oval, {0, 0, -5000, 0}), (GeoPoint{-2000, 0}));
    EXPECT_EQ(GeoEllipseSegmentCrossing(oval, {0, -5000, 0, 0}), (GeoPoint{0, -1000}));
    // The half axes are 2000 and 1000, and the diagonal meets the curve at 1/√2 of each.
    EXPECT_EQ(GeoEllipseSegmentCrossing(oval, {0, 0, 4000, 2000}), (GeoPoint{1414, 707}));
    // Both ends lie outside, so there is no single crossing to return.
    EXPECT_FALSE(GeoEllipseSegmentCrossing(oval, {-5000, 0, 5000, 0}));
    EXPECT_FALSE(GeoPointInEllipse(oval, {1900, 900}));
}

TEST(Geometry, TransformsMapMirrorAndTurn) {
    EXPECT_EQ(GeoTransformMapRect({0, 0, 99, 99}, {0, 0, 199, 49}).m22, 0.5F);
    EXPECT_EQ(GeoTransformMapRect({0, 0, 99, 99}, {99, 0, 0, 99}).m11, -1);
    EXPECT_EQ(GeoTransformPoint({1100, 100}, GeoTransformRotate({100, 100}, 90)), (GeoPoint{100, 1100}));
    EXPECT_EQ(GeoTransformPoint({0, 50}, GeoTransformRotateBetween({}, {0, 1}, {-1, 0})), (GeoPoint{-50, 0}));
    // Halves round away from zero on both sides.
    EXPECT_EQ(GeoTransformPoint({5, -5}, GeoTransformScale({}, 0.5, 0.5)), (GeoPoint{3, -3}));
    // The left transform acts first: the mirror sends (1, 2) to (19, 2), and the turn sends that
    // to (-2, 19).
    EXPECT_EQ(GeoTransformPoint({1, 2}, GeoTransformCompose(GeoTransformMirrorX(10), GeoTransformRotate({}, 90))),
              (GeoPoint{-2, 19}));
}

}  // namespace
}  // namespace qv
