// The fixed-star catalogue reader on small files, and the star table on a
// recording target: rows, units, aspect cells and the three columns.
#include "fixedstars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart3/render/drawtarget.h"
#include "chart3/render/pointrows.h"
#include "chart3/settings/aspecttables.h"
#include "runtime/testdir.h"
#include "runtime/textfile.h"

namespace chart3 {
namespace {

constexpr double kCentury = 36525.0 * 86400.0;

TEST(FixedStarCatalogue, ReadWithoutMessagesWhateverTheFileHolds) {
    runtime::testing::TempDir dir;
    std::vector<std::string> full;
    for (int s = 0; s < kFixedStarCount + 1; ++s) {
        full.push_back(std::to_string(s) + ".5 12.25 extra");
        full.push_back("-1.25");
        full.push_back(" 2.0\tHR 7");
        full.push_back("星" + std::to_string(s));
        full.push_back("説明" + std::to_string(s));
    }
    runtime::writeTextLines(dir / "full.txt", full);
    runtime::writeTextLines(dir / "short.txt", {"10.5", "abc", "1.0", "名前", "説明", "20.5", "2"});

    const std::vector<FixedStar> read = ReadFixedStars(dir / "full.txt");
    ASSERT_EQ(read.size(), 111u) << "the 112th star is not read";
    EXPECT_EQ(read[110].longitude, 110.5) << "the first number of the line";
    EXPECT_EQ(read[110].latitude, -1.25);
    EXPECT_EQ(read[110].magnitude, 2.0);
    EXPECT_EQ(read[110].name, "星110") << "CP932 read as UTF-8";
    EXPECT_EQ(read[110].description, "説明110");

    const struct {
        const char* file;
        std::size_t star;
        double longitude, latitude, magnitude;
        const char* name;
        const char* what;
    } rows[] = {
        {"short.txt", 0, 10.5, 0.0, 1.0, "名前", "a line with no number gives 0"},
        {"short.txt", 1, 20.5, 2.0, 0.0, "", "a star cut short: the missing lines give 0 and no text"},
        {"short.txt", 110, 0.0, 0.0, 0.0, "", "stars past the end"},
        {"missing.txt", 0, 0.0, 0.0, 0.0, "", "no file"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const std::vector<FixedStar> stars = ReadFixedStars(dir / r.file);
        ASSERT_EQ(stars.size(), 111u);
        const FixedStar& s = stars[r.star];
        EXPECT_EQ(s.longitude, r.longitude);
        EXPECT_EQ(s.latitude, r.latitude);
        EXPECT_EQ(s.magnitude, r.magnitude);
        EXPECT_EQ(s.name, r.name);
    }
}

TEST(FixedStarTable, UnitsOfThePictureWidth) {
    const struct {
        int width, unit, height;
    } rows[] = {{2000, 40, 5400}, {1000, 25, 3375}, {611, 15, 2025}, {39, 0, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.width);
        EXPECT_EQ(FixedStarUnit(r.width), r.unit);
        EXPECT_EQ(FixedStarTableHeight(r.unit), r.height);
    }
}

class FixedStarTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        stars.resize(kFixedStarCount);
        for (int s = 0; s < kFixedStarCount; ++s) {
            stars[static_cast<std::size_t>(s)].longitude = 200.0;
            stars[static_cast<std::size_t>(s)].name = "name" + std::to_string(s);
            stars[static_cast<std::size_t>(s)].description = "desc" + std::to_string(s);
        }
        // Star 0: on the equinox, magnitude -1.46; star 1 in Leo, 226
        // degrees behind point 0 (index 15); star 2 making no aspect to it.
        stars[0] = {0.0, 0.0, -1.46, "シリウス", "おおいぬ座α星"};
        stars[1] = {134.0, 10.0, 0.04, "b", "b"};
        stars[2] = {250.25, -5.0, 1.0, "c", "c"};
        for (int i = 0; i < kFixedStarPoints; ++i) {
            view.points[static_cast<std::size_t>(i)].LP = 300.0 + i * 0.25;
            view.glyphs[static_cast<std::size_t>(i)] = PointGlyphText[static_cast<std::size_t>(i)];
        }
        view.points[0].LP = 0.25;
        const double orbs[10] = {6, 6, 0.5, 0.5, 2, 2, 0.5, 0.5, 1, 0.5};
        std::copy(std::begin(orbs), std::end(orbs), view.orbs.begin());
        for (int a = 0; a <= kAspectCount; ++a) view.aspectColour[static_cast<std::size_t>(a)] = {0x1000 + a, 0x2000 + a};
        view.line = 0x111111;
        view.sign = 0x222222;
        view.value = 0x333333;
        view.back = 0xFEFEFE;
        view.dateText = "日付20240115";
        view.magnitudeSuffix = "等";
    }
    static const DrawCall* textAt(const RecordingTarget& t, int x, int y) {
        for (const DrawCall& c : t.calls)
            if (c.kind == DrawCall::Text && c.x1 == x && c.y1 == y) return &c;
        return nullptr;
    }
    std::vector<FixedStar> stars;
    FixedStarsView view;
};

TEST_F(FixedStarTableTest, TheRowsOfTheStarsAndTheirHeaders) {
    view.column = kStarName;
    RecordingTarget t;
    const int u = FixedStarsWrite(t, 1000, stars, view);
    ASSERT_EQ(u, 25);
    EXPECT_EQ(t.calls.at(1), (DrawCall{DrawCall::Fill, 0, 0, 1000, 3375, "", 0xFEFEFE}));
    const struct {
        int star, row;
    } rows[] = {{0, 1}, {9, 10}, {10, 12}, {110, 122}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.star);
        const DrawCall* name = textAt(t, 27 * u, r.row * u);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text, stars[static_cast<std::size_t>(r.star)].name);
        EXPECT_EQ(name->fontHeight, u);
    }
    int headers = 0, dates = 0;
    for (const DrawCall& c : t.Of(DrawCall::Text)) {
        if (c.text == PointGlyphText[0] && c.x1 == 5) {  // 0.2 x 1.1 x 25
            EXPECT_EQ(c.y1 % (11 * u), 0) << "header rows at 0, 11, 22, ... units";
            ++headers;
        }
        if (c.text == view.dateText) {
            EXPECT_EQ(c.x1, 693) << "25.2 x 1.1 x 25";
            EXPECT_EQ(c.y1, 0);
            ++dates;
        }
    }
    EXPECT_EQ(headers, 12);
    EXPECT_EQ(dates, 1);
}

TEST_F(FixedStarTableTest, ColumnsOfPlaceNameAndDescription) {
    const int u = 25;
    const struct {
        std::int32_t column;
        int x, star;
        std::string text;
        std::int32_t colour;
        const char* what;
    } rows[] = {
        {kStarPlace, 27 * u, 1, SignGlyphText[4], 0x222222, "134 is in Leo"},
        {kStarPlace, 710, 1, "14.00", 0x333333, "28.4 x 25: the degree within the sign"},
        {kStarPlace, 785, 0, "+00.00", 0x111111, "31.4 x 25: a declination of 0"},
        {kStarPlace, 35 * u, 0, "-1.5等", 0x111111, "magnitude -1.46"},
        {kStarPlace, 35 * u, 1, "0.0等", 0x111111, "magnitude 0.04"},
        {kStarName, 27 * u, 0, "シリウス", 0x111111, "the name"},
        {kStarDescription, 27 * u, 0, "おおいぬ座α星", 0x111111, "the description"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        view.column = r.column;
        RecordingTarget t;
        FixedStarsWrite(t, 1000, stars, view);
        const DrawCall* c = textAt(t, r.x, (r.star + 1) * u);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->text, r.text);
        EXPECT_EQ(c->colour, r.colour);
    }
    view.column = 3;
    RecordingTarget none;
    FixedStarsWrite(none, 1000, stars, view);
    EXPECT_EQ(textAt(none, 27 * u, u), nullptr) << "another column shows nothing";
}

TEST_F(FixedStarTableTest, AspectCellsOfEveryIndexAndThePrecessedPlace) {
    RecordingTarget t;
    const int u = FixedStarsWrite(t, 1000, stars, view);
    const int cell0 = 5;  // 0.2 x 1.1 x 25
    const struct {
        int star;
        std::string text;
        std::int32_t colour;
        const char* what;
    } rows[] = {
        {0, AspectLabels[0][1], 0x2000 + 1, "point 0 at 0.25, star at 0: a tight conjunction"},
        {1, AspectLabels[0][16], 0x1000 + 16, "226 degrees: index 15 (225) is shown, wide"},
        {2, "\u3000", 0x1000, "110 degrees: no aspect, an ideographic space"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const DrawCall* c = textAt(t, cell0, (r.star + 1) * u);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->text, r.text);
        EXPECT_EQ(c->colour, r.colour);
    }
    // A switched-off aspect leaves its cell blank.
    view.aspectOff[15] = 1;
    RecordingTarget off;
    FixedStarsWrite(off, 1000, stars, view);
    EXPECT_EQ(textAt(off, cell0, 2 * u)->text, "\u3000");

    // A century after the catalogue's equinox the star on the equinox stands
    // about 1.4 degrees on (some 50 arc seconds a year), and its aspects follow.
    view.moment = kFixedStarEpoch + kCentury;
    EXPECT_NEAR(FixedStarLongitude(0.0, view.moment), 1.40, 0.005);
    EXPECT_NEAR(FixedStarLongitude(359.0, view.moment), 0.40, 0.005) << "within 0 to 360";
    RecordingTarget later;
    FixedStarsWrite(later, 1000, stars, view);
    EXPECT_EQ(textAt(later, 710, u)->text, "01.40");
    EXPECT_EQ(textAt(later, cell0, u)->colour, 0x1000 + 1) << "1.15 degrees apart: a wide conjunction";
}

}  // namespace
}  // namespace chart3
