// The prefecture maps as drawn from the shipped data: a dot for every
// municipality of the place list in the picture, names where they fit, no
// text over another, the degree labels or the name box, no municipality's
// name over a dot, and each office named once, by one name.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <map>
#include <set>

#include "maps.h"
#include "render.h"

namespace mapgen {
namespace {

class PrefectureMaps : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char name[] = "mapgen_tests";
            static char* argv[] = {name, nullptr};
            static QGuiApplication app(argc, argv);
        }
        marks() = readMarks(QDir(KEB32_MAP_DATA).filePath("capitals.csv"));
        places() = readPlaces(KEB32_PLACE_LISTS);
    }
    static std::vector<Mark>& marks() {
        static std::vector<Mark> m;
        return m;
    }
    static std::vector<Place>& places() {
        static std::vector<Place> p;
        return p;
    }
    static QRectF picture() { return QRectF(0, 0, kMapWidth, kMapHeight); }
};

TEST_F(PrefectureMaps, EveryMunicipalityInThePictureHasADotAndManyAName) {
    ASSERT_GT(places().size(), 1700u);  // about 1,900 municipalities and wards
    const Land noLand;
    for (int n = 20; n <= 66; ++n) {
        const MapSpec& sheet = mapSpec(n);
        const Calibration c = fitCalibration(sheet);
        std::vector<DrawnText> texts;
        std::vector<QPointF> dots;
        drawMap(sheet, c, noLand, {&marks(), &places(), prefectureOfMap(n)}, &texts, &dots);
        // Every place of the list whose calibrated pixel is on the picture.
        int own = 0;
        std::size_t onPicture = 0;
        for (const Place& p : places()) {
            const QPointF at(c.px + p.lon * c.ox + 0.5, c.py - p.lat * c.oy + 0.5);
            if (!picture().contains(at)) continue;
            ++onPicture;
            own += p.prefecture == prefectureOfMap(n);
        }
        EXPECT_EQ(dots.size(), onPicture) << sheet.name;
        EXPECT_GT(own, 0) << sheet.name;
        int named = 0;
        for (const DrawnText& t : texts) named += t.kind == DrawnText::Municipality;
        EXPECT_GE(named, std::min(own, 12)) << sheet.name << ": " << named << " names of " << own;
    }
}

TEST_F(PrefectureMaps, NoTextCoversAnotherTextOrADot) {
    const Land noLand;
    for (int n = 0; n < kMapCount; ++n) {
        const MapSpec& sheet = mapSpec(n);
        const Calibration c = fitCalibration(sheet);
        std::vector<DrawnText> texts;
        std::vector<QPointF> dots;
        drawMap(sheet, c, noLand, {&marks(), &places(), prefectureOfMap(n)}, &texts, &dots);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_TRUE(picture().contains(texts[i].box)) << sheet.name << ": " << texts[i].text.toStdString();
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const bool bothGrid = texts[i].kind == DrawnText::Grid && texts[j].kind == DrawnText::Grid;
                if (bothGrid) continue;  // the degree labels are placed by the lines alone
                EXPECT_FALSE(texts[i].box.intersects(texts[j].box))
                    << sheet.name << ": \"" << texts[i].text.toStdString() << "\" over \""
                    << texts[j].text.toStdString() << "\"";
            }
            // A municipality's name covers no dot (a capital's or an office's name
            // may lie over the dots of the wards round it).
            if (texts[i].kind != DrawnText::Municipality) continue;
            for (const QPointF& d : dots)
                EXPECT_FALSE(texts[i].box.contains(d))
                    << sheet.name << ": \"" << texts[i].text.toStdString() << "\" over a dot";
        }
    }
}

// An office is one mark with one name on every map that names it: its
// municipality (and the office's own line of the place list) is not named
// again beside it.
TEST_F(PrefectureMaps, EachOfficeHasOneNameOnEveryMap) {
    std::map<QString, std::set<QString>> officeNames;  // by position
    const Land noLand;
    for (int n = 0; n < kMapCount; ++n) {
        const MapSpec& sheet = mapSpec(n);
        const Calibration c = fitCalibration(sheet);
        std::vector<DrawnText> texts;
        drawMap(sheet, c, noLand, {&marks(), &places(), prefectureOfMap(n)}, &texts);
        std::map<QString, int> times;
        for (const DrawnText& t : texts) {
            if (t.kind == DrawnText::Grid || t.kind == DrawnText::Title) continue;
            times[t.text] += 1;
            EXPECT_FALSE(t.text.endsWith(QStringLiteral("庁"))) << sheet.name << ": " << t.text.toStdString();
        }
        for (const Mark& m : marks()) {
            if (m.national) continue;
            EXPECT_LE(times[m.name], 1) << sheet.name << ": " << m.name.toStdString() << " named twice";
        }
    }
    // Every prefecture map names its own office.
    for (int n = 20; n <= 66; ++n) {
        const MapSpec& sheet = mapSpec(n);
        std::vector<DrawnText> texts;
        drawMap(sheet, fitCalibration(sheet), noLand, {&marks(), &places(), prefectureOfMap(n)}, &texts);
        const Mark& office = marks()[marks().size() - 47 + static_cast<std::size_t>(prefectureOfMap(n) - 1)];
        ASSERT_FALSE(office.national);
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.text == office.name; }))
            << sheet.name << ": " << office.name.toStdString();
    }
    const std::vector<QString> cities = {QStringLiteral("札幌市"), QStringLiteral("新宿区"), QStringLiteral("大阪市")};
    for (const QString& city : cities)
        EXPECT_TRUE(std::none_of(places().begin(), places().end(), [&](const Place& p) { return p.name == city; }))
            << city.toStdString() << " is named by its office's mark";
}

// Pictures of a few prefecture maps, land included, for a look.
TEST_F(PrefectureMaps, PicturesAreWritten) {
    Land land;
    land.coarse = readLand(QDir(KEB32_MAP_DATA).filePath("land-50m.json"));
    land.fine = readLand(QDir(KEB32_MAP_DATA).filePath("land-10m-japan.json"));
    land.fineBox = QRectF(QPointF(117, 19), QPointF(152, 49));
    for (int n : {20, 32, 39, 46, 66}) {
        const MapSpec& sheet = mapSpec(n);
        const QImage image = drawMap(sheet, fitCalibration(sheet), land, {&marks(), &places(), prefectureOfMap(n)});
        const QString path = QStringLiteral(KEB32_TEST_OUTPUT_DIR "/prefecture_map_%1.png").arg(n);
        ASSERT_TRUE(image.save(path));
        EXPECT_EQ(QImage(path).size(), QSize(kMapWidth, kMapHeight));
    }
}

}  // namespace
}  // namespace mapgen
