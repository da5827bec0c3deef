// The ephemeris table: the interval, the value texts in each
// number form and coordinate system, the table's end at a failed read, the
// clipboard text and where the picture puts a row.
#include "ephemeristable.h"

#include <gtest/gtest.h>

#include <limits>

#include "chart3/render/pointrows.h"
#include "shared/astro/angles.h"
#include "shared/astro/constants.h"

namespace chart3 {
namespace {

TEST(EphemerisTable, TheIntervalIsDaysAndAPackedTimeInSeconds) {
    EXPECT_EQ(EphemerisIntervalSeconds(1, 120000), 129600);
    EXPECT_EQ(EphemerisIntervalSeconds(0, 13005), 3600 + 30 * 60 + 5);
    EXPECT_EQ(EphemerisIntervalSeconds(-1, 0), -86400);
    // Absurd intervals are held to about 31700 years, and row moments
    // saturate instead of wrapping.
    EXPECT_EQ(EphemerisIntervalSeconds(1e300, 0), 1000000000000);
    const auto top = std::numeric_limits<astro::EphmerisTime>::max();
    EXPECT_EQ(EphemerisRowMoment(top - 5, 1000000000000, 19), top);
    EXPECT_EQ(EphemerisRowMoment(-top + 5, -1000000000000, 19), std::numeric_limits<astro::EphmerisTime>::min());
    EXPECT_EQ(EphemerisRowMoment(1000, 129600, 3), 1000 + 3 * 129600);
}

TEST(EphemerisTable, ValuesInEveryNumberFormAndCoordinateSystem) {
    astro::PlanetPointData p;
    p.LP = 45.678;  // 15.678 degrees of Taurus
    p.RA = 123.456;
    p.HX = 95.5;  // 5.5 degrees into the fourth section
    const struct {
        std::int32_t digits, system;
        std::vector<std::string> texts;
        std::vector<double> advances;
    } cases[] = {
        {0, 0, {SignGlyphText[1], "15.67"}, {1.2, 2.8}},
        {0, 2, {"123.45"}, {3.4}},
        {0, 4, {HouseSectorText[3], "05.50"}, {1.2, 3.1}},
        {1, 0, {"15", SignGlyphText[1], "40"}, {1.1, 1.2, 1.5}},
        {1, 2, {"08h", "13.8m"}, {1.6, 2.5}},
        {1, 4, {"05", HouseSectorText[3], "'30"}, {1.1, 1.2, 1.2}},
        {2, 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "DGT " << c.digits << " system " << c.system);
        EphemerisForm form;
        form.digits = c.digits;
        form.system = c.system;
        std::vector<std::string> texts;
        std::vector<double> advances;
        for (const EphemerisPiece& piece : EphemerisValuePieces(p, form)) {
            texts.push_back(piece.text);
            advances.push_back(piece.advance);
            EXPECT_EQ(piece.label, piece.text == SignGlyphText[1] || piece.text == HouseSectorText[3]);
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(advances, c.advances);
    }
}

TEST(EphemerisTable, RightAscensionAndHousePositionComeFromLongitudeAndDeclination) {
    // The summer solstice point has right ascension 90; the vernal point
    // seen from the equator where it culminates stands at the zenith, 270
    // on the house circle.
    const astro::EphmerisTime t = astro::DYDTtoEphmerisTime(20240101, 0, 0.0, 0);
    astro::PlanetPointData p;
    p.LP = 90.0;
    p.DC = 23.4367;
    EphemerisFramesFill(p, t, t, 0.0, 35.0);
    EXPECT_NEAR(p.RA, 90.0, 0.01);
    astro::PlanetPointData q;
    const double culmination = -astro::chartSiderealAngle(t, 0.0) * 180.0 / astro::pi;
    EphemerisFramesFill(q, t, t, culmination, 0.0);
    EXPECT_NEAR(q.RA, 0.0, 1e-9);
    EXPECT_NEAR(q.HX, 270.0, 0.01);
}

TEST(EphemerisTable, MotionMarksAndDeclinations) {
    astro::PlanetPointData p;
    EphemerisForm form;
    p.DR = 1;
    EXPECT_EQ(EphemerisMotionMark(0, p, form), "R");
    p.DR = 2;
    EXPECT_EQ(EphemerisMotionMark(4, p, form), "S");
    p.DR = 0;
    EXPECT_EQ(EphemerisMotionMark(1, p, form), " ");
    form.topocentric = true;
    EXPECT_EQ(EphemerisMotionMark(1, p, form), "*");
    p.DR = 1;
    EXPECT_EQ(EphemerisMotionMark(2, p, form), "R");

    EXPECT_EQ(EphemerisDeclinationText(23.4, 0), "+23.40");
    EXPECT_EQ(EphemerisDeclinationText(-5.25, 0), "-05.25");
    EXPECT_EQ(EphemerisDeclinationText(0.0, 0), "+00.00");
    EXPECT_EQ(EphemerisDeclinationText(-5.25, 1), "-05ﾟ15'");
    EXPECT_EQ(EphemerisDeclinationText(5.25, 2), "");
}

TEST(EphemerisTable, TheWindowWidensForThePointsShown) {
    EXPECT_EQ(EphemerisWindowWidth(3, 20, false), 540);
    EXPECT_EQ(EphemerisWindowWidth(3, 20, true), 780);
    EXPECT_EQ(EphemerisWindowWidth(1, 14, false), 0);  // below 341: the width stays
    EXPECT_EQ(EphemerisChosenPoints({4, -1, 0, -1, -1, 23}), (std::vector<std::int32_t>{4, 0, 23}));
}

// A reader whose points stand at 10 x point + row degrees (Jupiter
// retrograde), failing from a given read on.
struct FakeReader {
    astro::EphmerisTime start = 0;
    std::int64_t step = 86400;
    int failFrom = -1;
    int reads = 0;
    EphemerisPointReader reader() {
        return [this](std::int32_t point, astro::EphmerisTime t, astro::PlanetPointData& p) {
            if (failFrom >= 0 && reads >= failFrom) return false;
            ++reads;
            p = {};
            p.LP = 10.0 * point + static_cast<double>((t - start) / step);
            p.DC = -1.5;
            p.DR = point == 4 ? 1 : 0;
            return true;
        };
    }
};

TEST(EphemerisTable, AFailedReadEndsTheTableWithItsRow) {
    FakeReader fake;
    fake.failFrom = 2 * 3 + 1;  // the second point of row 3
    const std::vector<EphemerisRow> rows = EphemerisTableRead(fake.reader(), {0, 4}, 0, 86400, 20);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2].points.size(), 2u);
    EXPECT_EQ(rows[3].points.size(), 1u);
    EXPECT_EQ(rows[3].moment, 3 * 86400);
    EXPECT_EQ(fake.reads, 7);
}

TEST(EphemerisTable, TheClipboardTextHasAHeaderAndTwentyOneRowsEndedByCrLf) {
    const double zone = 9.0 / 24.0;
    FakeReader fake;
    fake.start = astro::DYDTtoEphmerisTime(20240101, 0, zone, 0);
    fake.step = 129600;
    const std::vector<std::int32_t> points = {0, 4};
    const std::vector<EphemerisRow> rows =
        EphemerisTableRead(fake.reader(), points, fake.start, fake.step, kEphemerisTextRows);
    EphemerisForm form;
    form.declination = true;
    const std::string text = EphemerisTableText(rows, points, form, zone, 0);

    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.push_back(text.substr(from, end - from));
    EXPECT_EQ(from, text.size());
    ASSERT_EQ(lines.size(), 22u);
    for (const std::string& line : lines) EXPECT_EQ(line.find('\n'), std::string::npos);
    // Each point's glyph stands over its sign glyph.
    EXPECT_EQ(lines[0], std::string(16, ' ') + PointGlyphText[0] + std::string(14, ' ') + PointGlyphText[4] +
                            std::string(7, ' '));
    // Row 0: the Sun at 0 degrees, Jupiter at 40 and retrograde, the mark a
    // blank before the declination; row 3 one and a half days on: 3 and 43
    // degrees.
    EXPECT_EQ(lines[1], "20240101 000000 " + SignGlyphText[0] + "00.00  -01.50 " + SignGlyphText[1] + "10.00R -01.50 ");
    EXPECT_EQ(lines[4], "20240105 120000 " + SignGlyphText[0] + "03.00  -01.50 " + SignGlyphText[1] + "13.00R -01.50 ");
}

TEST(EphemerisTable, ARowIsDrawnFromTheDateColumnInUnitsOfTheWindow) {
    FakeReader fake;
    const std::vector<std::int32_t> points = {0, 4};
    const std::vector<EphemerisRow> rows = EphemerisTableRead(fake.reader(), points, 0, 86400, 2);
    EphemerisForm form;
    form.declination = true;
    const EphemerisColours colours{0xFFFFFF, 0x111111, 0x222222, 0x333333};
    RecordingTarget target;
    EphemerisTableDraw(target, 600, 500, 20.0, rows, points, form, colours, 0.0, 0);
    std::vector<DrawCall> row1;
    for (const DrawCall& c : target.Of(DrawCall::Text))
        if (c.y1 == 24 || c.y1 == 28) row1.push_back(c);
    // Date; Sun glyph, sign, degrees, mark (0.2 u lower), declination; then
    // Jupiter from 8.8 + 1.1 + 1.2 + 2.8 + 4 + 0.5 units.
    ASSERT_EQ(row1.size(), 11u);
    EXPECT_EQ(row1[0].x1, 0);
    EXPECT_EQ(row1[0].fontHeight, 16);
    EXPECT_EQ(row1[1].text, PointGlyphText[0]);
    EXPECT_EQ(row1[1].x1, 176);
    EXPECT_EQ(row1[2].colour, colours.sign);
    EXPECT_EQ(row1[2].x1, 198);
    EXPECT_EQ(row1[3].colour, colours.value);
    EXPECT_EQ(row1[3].x1, 222);
    EXPECT_EQ(row1[4].x1, 278);
    EXPECT_EQ(row1[4].y1, 28);
    EXPECT_EQ(row1[4].fontHeight, 14);
    EXPECT_EQ(row1[5].x1, 294);
    EXPECT_EQ(row1[6].text, PointGlyphText[4]);
    EXPECT_EQ(row1[6].x1, 368);
    // Jupiter's retrograde mark keeps a blank from its declination: the
    // mark's half-width cell and a blank of the declination's size lie
    // between them.
    const DrawCall& mark = row1[9];
    const DrawCall& declination = row1[10];
    EXPECT_EQ(mark.text, "R");
    EXPECT_GE(declination.x1, mark.x1 + mark.fontHeight / 2 + declination.fontHeight / 2);
}

}  // namespace
}  // namespace chart3
