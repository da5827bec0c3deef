// The map lines' geometry on fixture calibrations: unusable calibrations,
// the meridians' wrap and labels, the ASC/DSC curve's near-vertical pair at
// the equator, circles across the wrap, and what is drawn in which colour.
#include "cartography.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "chart3/render/drawtarget.h"

namespace chart3 {
namespace {

// A world map of 630 pixels a turn, longitude 0 at column 322.
const dialogs::MapCalibration kWorld{322, 200, 1.75, 1.75};
constexpr double kUnit = 10;

std::array<std::uint8_t, kMapLineKinds> only(std::initializer_list<std::int32_t> kinds) {
    std::array<std::uint8_t, kMapLineKinds> chosen{};
    for (std::int32_t k : kinds) chosen[static_cast<std::size_t>(k)] = 1;
    return chosen;
}

std::array<std::uint8_t, kMapLineKinds> all() {
    std::array<std::uint8_t, kMapLineKinds> chosen{};
    chosen.fill(1);
    return chosen;
}

TEST(Cartography, ACalibrationOfLessThanOnePixelATurnDrawsNothing) {
    const struct {
        double xScale;
        bool drawn;
    } rows[] = {{0, false}, {0.0027, false}, {-1.75, false}, {-0.0001, false}, {0.0028, true}, {1.75, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.xScale);
        const dialogs::MapCalibration c{322, 200, r.xScale, 1.75};
        EXPECT_EQ(MapCalibrationUsable(c), r.drawn);
        EXPECT_EQ(MapLineShapes(c, 30, 10, all(), kUnit).empty(), !r.drawn);
    }
}

TEST(Cartography, MeridiansWrapAndTheirLabelsKeepToThePicture) {
    const dialogs::MapCalibration tall{322, 200, 1.75, 5};
    const dialogs::MapCalibration wide{322, 200, 2, 2};
    const struct {
        const char* why;
        dialogs::MapCalibration c;
        std::int32_t kind;
        double m, delta;
        std::optional<double> lineX;
        std::optional<std::array<double, 2>> label;
        bool moved;
    } rows[] = {
        {"MC at longitude 0", kWorld, kMapLineMc, 0, 10, 322, std::array<double, 2>{317, 200 - 17.5 - 10}, false},
        {"IC: half a turn on, the opposite row", kWorld, kMapLineIc, -10, 10, 619.5,
         std::array<double, 2>{614.5, 200 + 17.5 - 10}, false},
        {"a whole turn wraps to 0: no line, no label", kWorld, kMapLineMc, 176, 10, std::nullopt, std::nullopt, false},
        {"wrapped from the west", kWorld, kMapLineMc, -540, 0, 7, std::array<double, 2>{2, 190}, false},
        {"x 3: the line, no label", kWorld, kMapLineMc, -319 / 1.75, 0, 3, std::nullopt, false},
        {"x 637 on a map wider than a turn: the line, no label", wide, kMapLineMc, 157.5, 0, 637, std::nullopt, false},
        {"MC above the band: moved to the top", tall, kMapLineMc, 0, 39, 322, std::array<double, 2>{317, 5}, true},
        {"IC just inside the band", tall, kMapLineIc, -180, 39, 322, std::array<double, 2>{317, 385}, false},
        {"IC below the band: moved to the top", tall, kMapLineIc, -180, 40, 322, std::array<double, 2>{317, 5}, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        const auto shapes = MapLineShapes(r.c, r.m, r.delta, only({r.kind}), kUnit);
        ASSERT_EQ(shapes.size(), 1u);
        const MapLineShape& s = shapes[0];
        EXPECT_EQ(s.kind, r.kind);
        if (r.lineX) {
            ASSERT_EQ(s.vertices.size(), 2u);
            EXPECT_NEAR(s.vertices[0].x, *r.lineX, 1e-9);
            EXPECT_NEAR(s.vertices[1].x, *r.lineX, 1e-9);
            EXPECT_EQ(s.vertices[0].y, 1);
            EXPECT_EQ(s.vertices[1].y, 398);
        } else {
            EXPECT_TRUE(s.vertices.empty());
        }
        if (r.label) {
            EXPECT_EQ(s.labelAfter, 1);
            EXPECT_NEAR(s.labelX, (*r.label)[0], 1e-9);
            EXPECT_NEAR(s.labelY, (*r.label)[1], 1e-9);
            EXPECT_EQ(s.labelMoved, r.moved);
        } else {
            EXPECT_EQ(s.labelAfter, -1);
        }
    }
}

// At a declination near 0 the horizon of a point is nearly the pair of
// meridians a quarter turn from its culmination: the curve jumps from one
// pole to the other there, in steps cut below 0.02 pixel, and nowhere else
// does it jump more than 40 rows.
TEST(Cartography, TheAscDscCurveNearTheEquatorJumpsAtAQuarterTurnInFineSteps) {
    const double m = 30;
    const auto shapes = MapLineShapes(kWorld, m, 0.001, only({kMapLineAscDsc}), kUnit);
    ASSERT_EQ(shapes.size(), 1u);
    const auto& v = shapes[0].vertices;
    ASSERT_GT(v.size(), 2u);
    EXPECT_EQ(v[0].x, 0);
    EXPECT_FALSE(v[0].joined);
    EXPECT_GE(v.back().x, 640);
    EXPECT_LT(v.back().x, 643);
    std::vector<double> jumps;  // the first column of each run of jumps
    bool jumping = false;
    for (std::size_t i = 1; i < v.size(); ++i) {
        EXPECT_TRUE(v[i].joined);
        EXPECT_GT(v[i].x, v[i - 1].x);
        const bool jump = std::abs(v[i].y - v[i - 1].y) > 40;
        if (jump) {
            EXPECT_LE(v[i].x - v[i - 1].x, 0.02) << "at x " << v[i].x;
            if (!jumping) jumps.push_back(v[i].x);
        }
        jumping = jump;
    }
    // Hour angles -90 and +90: longitudes -60 and 120.
    ASSERT_EQ(jumps.size(), 2u);
    EXPECT_NEAR(jumps[0], 322 + (m - 90) * 1.75, 0.05);
    EXPECT_NEAR(jumps[1], 322 + (m + 90) * 1.75, 0.05);
    EXPECT_LT(v.size(), 260u) << "three-pixel steps elsewhere";
}

TEST(Cartography, CircleSegmentsAcrossTheWrapAreNotJoined) {
    const dialogs::MapCalibration atZero{0, 200, 1.75, 1.75};
    const auto shapes = MapLineShapes(atZero, 7.3, 10, only({1}), kUnit);  // 30 degrees round longitude 7.3
    ASSERT_EQ(shapes.size(), 1u);
    const auto& v = shapes[0].vertices;
    ASSERT_EQ(v.size(), 721u);
    int cuts = 0;
    for (std::size_t j = 1; j < v.size(); ++j) {
        EXPECT_GE(v[j].x, 0);
        EXPECT_LT(v[j].x, 630);
        if (!v[j].joined) {
            ++cuts;
            EXPECT_GE(std::abs(v[j].x - v[j - 1].x), 320);
        } else {
            EXPECT_LT(std::abs(v[j].x - v[j - 1].x), 10);
        }
    }
    EXPECT_EQ(cuts, 2) << "out across the wrap and back";
}

TEST(Cartography, EachKindIsDrawnInItsColourAndStyleWithItsLabel) {
    const auto shapes = MapLineShapes(kWorld, -10, 10, only({kMapLineMc, 5, kMapLineAscDsc, kMapLineIc}), kUnit);
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(shapes[0].kind, kMapLineIc);
    EXPECT_EQ(shapes[1].kind, kMapLineMc);
    EXPECT_EQ(shapes[2].kind, kMapLineAscDsc);
    EXPECT_EQ(shapes[3].kind, 5);
    RecordingTarget target;
    MapLinesDraw(target, shapes, "\uE000", kUnit);
    const auto lines = target.Of(DrawCall::Line);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              (DrawCall{DrawCall::Line, 619, 1, 619, 398, "", kMapIcColour, 0, 0, kPenDot, kPenModeCopy, kMapPenWidth}));
    EXPECT_EQ(lines[1],
              (DrawCall{DrawCall::Line, 304, 1, 304, 398, "", kMapMcColour, 0, 0, kPenDash, kPenModeCopy, kMapPenWidth}));
    for (std::size_t i = 2; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].colour, kMapRed);
        EXPECT_EQ(lines[i].penStyle, kPenSolid);
    }
    const auto texts = target.Of(DrawCall::Text);
    ASSERT_EQ(texts.size(), 4u);
    const char* want[] = {"\uE000", "\uE000", "\uE000AD", "\uE000\uE020"};
    const std::int32_t colour[] = {kMapIcColour, kMapMcColour, kMapRed, kMapRed};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(texts[i].text, want[i]);
        EXPECT_EQ(texts[i].colour, colour[i]);
        EXPECT_EQ(texts[i].fontHeight, 10);
    }
    EXPECT_EQ(texts[1].x1, 299);
    EXPECT_EQ(texts[1].y1, 172);
    for (const DrawCall& c : target.Of(DrawCall::Brush)) EXPECT_EQ(c.colour, kMapLabelCell) << "labels on white cells";
    for (const DrawCall& c : target.Of(DrawCall::Face)) EXPECT_EQ(c.text, kChartFace);
}

// Lines computed into a list kept from point to point are those of a list
// made for the point alone, field for field: nothing of the shapes that
// lent their storage is left, whether the list held more shapes, fewer,
// longer lines, a moved label or none at all.
TEST(Cartography, AListKeptFromPointToPointHoldsTheSameLinesAsANewOne) {
    const dialogs::MapCalibration tall{322, 200, 1.75, 5};
    const dialogs::MapCalibration unusable{322, 200, 0, 1.75};
    const struct {
        const char* why;
        dialogs::MapCalibration c;
        double m, delta;
        std::array<std::uint8_t, kMapLineKinds> chosen;
    } calls[] = {
        {"every kind", kWorld, -170, -27, all()},
        {"fewer kinds: meridians only, the MC label moved", tall, 0, 39, only({kMapLineMc, kMapLineIc})},
        {"more again, the curve where a circle was", kWorld, 42.5, 0.001, only({kMapLineAscDsc, 3, 11})},
        {"an unusable calibration: nothing", unusable, 10, 10, all()},
        {"a meridian wrapped to 0, no line, no label", kWorld, 176, 10, only({kMapLineMc, 5})},
        {"every kind once more", kWorld, 166.6, 25.8, all()},
        {"no kind", kWorld, 0, 0, only({})},
    };
    std::vector<MapLineShape> kept;
    for (const auto& call : calls) {
        SCOPED_TRACE(call.why);
        MapLineShapes(call.c, call.m, call.delta, call.chosen, kUnit, kept);
        const auto fresh = MapLineShapes(call.c, call.m, call.delta, call.chosen, kUnit);
        ASSERT_EQ(kept.size(), fresh.size());
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            const MapLineShape &a = kept[i], &b = fresh[i];
            EXPECT_EQ(a.kind, b.kind) << i;
            EXPECT_EQ(a.labelAfter, b.labelAfter) << i;
            EXPECT_EQ(a.labelX, b.labelX) << i;
            EXPECT_EQ(a.labelY, b.labelY) << i;
            EXPECT_EQ(a.labelMoved, b.labelMoved) << i;
            ASSERT_EQ(a.vertices.size(), b.vertices.size()) << i;
            for (std::size_t j = 0; j < b.vertices.size(); ++j) {
                EXPECT_EQ(a.vertices[j].x, b.vertices[j].x) << i << " vertex " << j;
                EXPECT_EQ(a.vertices[j].y, b.vertices[j].y) << i << " vertex " << j;
                EXPECT_EQ(a.vertices[j].joined, b.vertices[j].joined) << i << " vertex " << j;
            }
        }
    }
}

// A list kept from point to point takes the storage it already holds: once
// it has held every point's lines, the lines of any of them go where the
// longest went, and no vertex asks for memory (the map's time went to
// handing that memory back and faulting it in again for each point).
TEST(Cartography, AListKeptFromPointToPointTakesNoNewStorageOnceItHeldTheLongestLines) {
    const struct {
        double m, delta;
    } points[] = {{-170, -27}, {42.5, 0.001}, {166.6, 25.8}, {0, 80}, {-90, -60}};
    std::vector<MapLineShape> kept;
    for (const auto& p : points) MapLineShapes(kWorld, p.m, p.delta, all(), kUnit, kept);
    std::vector<const MapVertex*> storage;
    for (const MapLineShape& s : kept) storage.push_back(s.vertices.data());
    for (const auto& p : points) {
        SCOPED_TRACE(p.m);
        MapLineShapes(kWorld, p.m, p.delta, all(), kUnit, kept);
        ASSERT_EQ(kept.size(), storage.size());
        for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].vertices.data(), storage[i]) << i;
    }
}

}  // namespace
}  // namespace chart3
