// The arrangement picture of a chart set by hand: the reception and own-sign
// marks, the ruler lines, the counts, and the wheel's rotation.
#include "arrangement.h"

#include <gtest/gtest.h>

#include "chart3/render/drawtarget.h"

namespace chart3 {
namespace {

// Four distinct colours, so the test can tell the marks apart by the colour and fill of each draw
// call.
constexpr std::int32_t kLine = 0x111111, kPoint = 0x222222, kSign = 0x333333, kValue = 0x444444;

// Sun in Leo (own sign); Moon in Taurus and Venus in Cancer (mutual
// reception); nobody else rules or is ruled back.
ArrangementView handChart() {
    ArrangementView v;
    // The ten planets' longitudes: the Sun at 130 (Leo), the Moon at 40 (Taurus) and Venus at 100
    // (Cancer), the only Cancer value. Element count: fire 130, 10, 250, 20; earth 40, 170; air
    // 200, 300, 60; water 100.
    const double l[] = {130, 40, 200, 100, 300, 170, 10, 250, 20, 60};
    // Points 10 to 23 sit at 15k degrees (150 up to 345), so they only matter once planetsOnly is
    // turned off.
    for (int k = 0; k < kArrangementPoints; ++k) v.longitude[static_cast<std::size_t>(k)] = k < 10 ? l[k] : 15.0 * k;
    for (int k = 0; k < kArrangementPoints; ++k) v.glyphs[static_cast<std::size_t>(k)] = "g" + std::to_string(k);
    // Arbitrary distinct label texts; no assertion reads them.
    for (int k = 0; k < 9; ++k) v.labels[static_cast<std::size_t>(k)] = "L" + std::to_string(464 + k);
    v.planetsOnly = true;
    v.line = kLine;
    v.point = kPoint;
    v.sign = kSign;
    v.value = kValue;
    return v;
}

TEST(Arrangement, MarksForReceptionAndOwnSignAndTheCounts) {
    const ArrangementView v = handChart();
    RecordingTarget t;
    // The unit is truncated: 492 / 15 = 32.8 gives 32 and 554 / 20 = 27.7 gives 27, so the unit is
    // 27.
    const int u = ArrangementWrite(t, 492, 554, v);
    ASSERT_EQ(u, 27) << "min(492 / 15, 554 / 20)";
    int reception = 0, own = 0;
    for (const DrawCall& c : t.Of(DrawCall::FilledCircle)) {
        if (c.colour == kLine && c.fill == kLine) ++reception;
        if (c.colour == kValue && c.fill == kSign) ++own;
    }
    EXPECT_EQ(reception, 3) << "the Sun, the Moon and Venus";
    EXPECT_EQ(own, 1) << "the Sun alone";
    int zeroLength = 0;
    const auto lines = t.Of(DrawCall::Line);
    EXPECT_EQ(lines.size(), 20u) << "two halves a point";
    // A line whose two ends coincide is the Sun joined to itself, as it rules its own sign.
    for (const DrawCall& c : lines)
        if (c.x1 == c.x2 && c.y1 == c.y2) ++zeroLength;
    EXPECT_EQ(zeroLength, 2) << "the Sun's line to itself";
    // Fire 4, earth 2, air 3, water 1 at x = 0.5 u from y = 16 u.
    std::vector<std::string> elements;
    // Column 0.5 u = 13.5 truncates to 13, and rows start at 16 u = 432, which picks out the
    // element counts alone.
    for (const DrawCall& c : t.Of(DrawCall::Text))
        if (c.x1 == 13 && c.y1 >= 16 * u) elements.push_back(c.text);
    // Counts are written with a leading space; the values follow the element tally of the ten
    // longitudes above.
    EXPECT_EQ(elements, (std::vector<std::string>{" 4", " 2", " 3", " 1"}));
    EXPECT_EQ(t.Of(DrawCall::Circle).size(), 1u);
}

TEST(Arrangement, AllPointsAreSpreadAndCounted) {
    ArrangementView v = handChart();
    v.planetsOnly = false;
    RecordingTarget t;
    ArrangementWrite(t, 492, 554, v);
    // All 24 points, two lines each.
    EXPECT_EQ(t.Of(DrawCall::Line).size(), 48u);
    int total = 0;
    for (const DrawCall& c : t.Of(DrawCall::Text))
        if (c.x1 == 13 && c.y1 >= 16 * 27) total += std::stoi(c.text);
    EXPECT_EQ(total, 24);
}

// Every row passes ascendant 100, Sun 130 and first cusp 95.5. The Sun's sign starts at 120; the
// cusp's sign starts at 90.
TEST(Arrangement, RotationOfTheWheel) {
    const struct {
        std::int32_t houses, dhp;
        double harmonic;
        std::int32_t coord;
        double expected;
        const char* why;
    } rows[] = {
        {0, 24, 1.0, 0, 100.0, "the Ascendant"},
        {6, 24, 1.0, 0, 120.0, "the Sun's sign"},
        {0, 3, 1.0, 0, 0.0, "a divided harmonic"},
        {6, 24, 2.0, 0, 0.0, "a harmonic chart"},
        {7, 24, 2.0, 0, 95.5, "the first cusp whatever the harmonic"},
        {10, 24, 1.0, 0, 90.0, "the first cusp's sign"},
        {7, 24, 1.0, 4, 0.0, "house coordinates"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ArrangementRotation(100.0, 130.0, 95.5, r.houses, r.dhp, r.harmonic, r.coord), r.expected) << r.why;
}

}  // namespace
}  // namespace chart3
