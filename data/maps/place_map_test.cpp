// The shipped place maps, read from the build's system data folder: each
// picture with its calibration puts known land on land and known sea on sea,
// as the place map converts a click (longitude = (x - mapPX) / mapOX,
// latitude = (mapPY - y) / mapOY).
#include "tools/mapgen/render.h"  // colours of land and sea

#include "runtime/sjis.h"
#include "runtime/textfile.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <fstream>
#include <set>
#include <string>

namespace {

constexpr int kMaps = 70;
constexpr int kWidth = 645;
constexpr int kHeight = 400;
constexpr int kMargin = 4;  // frame and degree labels along the edges

struct Calibration {
    double px = 0, py = 0, ox = 0, oy = 0;
};

std::string stem(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "KTSM%03d", n);
    return std::string(KEB32_BUILD_MAPDIR) + "/" + name;
}

Calibration readCalibration(int n) {
    std::ifstream in(stem(n) + ".g2");
    Calibration c;
    in >> c.px >> c.py >> c.ox >> c.oy;
    EXPECT_TRUE(in) << stem(n) << ".g2: four numbers";
    return c;
}

// Reference points, clear of coasts by a few kilometres or more, and not on
// a marked capital. Positions: GSI (国土地理院) summit and place coordinates
// for Japan, atlas positions elsewhere; seas and bays at their middle.
struct Reference {
    const char* what;
    double lon, lat;  // degrees, east and north positive
    bool land;
};

const Reference kReferences[] = {
    // Japan, land
    {"旭岳", 142.854, 43.663, true},
    {"八甲田山", 140.877, 40.659, true},
    {"岩手山", 141.001, 39.853, true},
    {"鳥海山", 140.049, 39.099, true},
    {"月山", 140.027, 38.549, true},
    {"蔵王山", 140.440, 38.144, true},
    {"磐梯山", 140.073, 37.601, true},
    {"長岡", 138.851, 37.446, true},
    {"谷川岳", 138.930, 36.837, true},
    {"男体山", 139.491, 36.765, true},
    {"筑波山", 140.100, 36.225, true},
    {"浅間山", 138.523, 36.406, true},
    {"秩父", 139.085, 35.992, true},
    {"成田", 140.318, 35.776, true},
    {"八王子", 139.316, 35.666, true},
    {"丹沢山", 139.163, 35.474, true},
    {"富士山", 138.727, 35.361, true},
    {"立山", 137.619, 36.575, true},
    {"白山", 136.771, 36.155, true},
    {"越前大野", 136.487, 35.980, true},
    {"御嶽山", 137.480, 35.893, true},
    {"豊田", 137.156, 35.083, true},
    {"伊賀", 136.130, 34.768, true},
    {"甲賀", 136.166, 34.966, true},
    {"亀岡", 135.573, 35.013, true},
    {"枚方", 135.650, 34.814, true},
    {"氷ノ山", 134.515, 35.354, true},
    {"吉野", 135.860, 34.394, true},
    {"高野山", 135.586, 34.213, true},
    {"大山", 133.546, 35.371, true},
    {"雲南", 132.900, 35.288, true},
    {"津山", 134.004, 35.069, true},
    {"三次", 132.853, 34.805, true},
    {"秋吉台", 131.304, 34.234, true},
    {"剣山", 134.094, 33.853, true},
    {"琴平", 133.811, 34.184, true},
    {"石鎚山", 133.115, 33.768, true},
    {"梼原", 132.927, 33.392, true},
    {"久留米", 130.508, 33.319, true},
    {"武雄", 130.019, 33.194, true},
    {"雲仙岳", 130.288, 32.757, true},
    {"阿蘇山", 131.104, 32.884, true},
    {"九重山", 131.239, 33.086, true},
    {"韓国岳", 130.862, 31.934, true},
    {"宮之浦岳", 130.504, 30.336, true},
    {"奄美大島", 129.400, 28.320, true},
    {"やんばる", 128.200, 26.750, true},
    // Japan, land: more summits, for the prefecture maps whose other
    // references lie under a municipality's dot or name
    {"茶臼山", 137.656, 35.229, true},
    {"伊吹山", 136.415, 35.418, true},
    {"護摩壇山", 135.567, 34.055, true},
    {"後山", 134.383, 35.167, true},
    {"上蒜山", 133.670, 35.330, true},
    {"天山", 130.155, 33.344, true},
    // Japan, sea
    {"オホーツク海", 145.000, 45.300, false},
    {"日高沖", 143.500, 41.600, false},
    {"有明海", 130.460, 32.860, false},
    {"天草灘", 129.800, 32.300, false},
    {"石狩湾", 141.000, 43.400, false},
    {"十勝沖", 143.500, 42.200, false},
    {"陸奥湾", 140.850, 41.000, false},
    {"三陸沖", 142.500, 39.500, false},
    {"秋田沖", 139.300, 39.800, false},
    {"仙台湾", 141.200, 38.100, false},
    {"佐渡海峡", 138.750, 37.950, false},
    {"佐渡北方", 138.500, 38.600, false},
    {"福島沖", 141.500, 37.300, false},
    {"浪江沖", 141.150, 37.600, false},
    {"宮古沖", 142.200, 39.650, false},
    {"大洗沖", 140.750, 36.300, false},
    {"東京湾奥", 139.950, 35.600, false},
    {"越前海岸沖", 135.850, 35.950, false},
    {"鳥取砂丘沖", 133.900, 35.620, false},
    {"播磨灘西部", 134.450, 34.450, false},
    {"燧灘", 133.250, 34.100, false},
    {"鹿島灘", 141.000, 36.500, false},
    {"能登沖", 136.300, 37.100, false},
    {"富山湾", 137.300, 36.900, false},
    {"若狭湾", 135.750, 35.700, false},
    {"房総沖", 141.000, 35.200, false},
    {"東京湾", 139.800, 35.500, false},
    {"相模湾", 139.350, 35.150, false},
    {"駿河湾", 138.600, 34.850, false},
    {"遠州灘", 137.800, 34.500, false},
    {"伊勢湾", 136.750, 34.850, false},
    {"大阪湾", 135.250, 34.500, false},
    {"紀伊水道", 134.900, 33.900, false},
    {"熊野灘", 136.500, 33.700, false},
    {"播磨灘", 134.500, 34.550, false},
    {"鳥取沖", 134.000, 35.800, false},
    {"島根沖", 132.500, 35.800, false},
    {"土佐湾", 133.600, 33.300, false},
    {"豊後水道", 132.200, 33.000, false},
    {"周防灘", 131.400, 33.850, false},
    {"玄界灘", 130.100, 33.850, false},
    {"有明海", 130.300, 33.050, false},
    {"五島灘", 129.500, 33.000, false},
    {"日向灘", 131.800, 32.000, false},
    {"鹿児島湾", 130.700, 31.350, false},
    {"東シナ海", 128.000, 30.000, false},
    {"奄美沖", 129.000, 28.000, false},
    {"慶良間沖", 127.500, 26.000, false},
    {"宮古沖", 125.000, 24.500, false},
    // The world, land (kept off whole-degree graticule lines)
    {"Chukotka", 172.3, 67.3, true},
    {"Siberia", 100.3, 60.3, true},
    {"Gobi", 105.3, 43.3, true},
    {"Tibet", 88.3, 32.3, true},
    {"Hubei", 113.3, 30.3, true},
    {"Chungcheong", 127.5, 36.5, true},
    {"North Korea", 126.8, 40.2, true},
    {"Thailand", 101.3, 16.3, true},
    {"Borneo", 114.3, 1.3, true},
    {"Deccan", 77.3, 18.3, true},
    {"Sindh", 70.3, 29.3, true},
    {"Kazakh steppe", 67.3, 48.3, true},
    {"Iran", 55.3, 32.3, true},
    {"Iraq", 42.3, 31.3, true},
    {"Anatolia", 35.3, 39.3, true},
    {"Saudi Arabia", 45.3, 23.3, true},
    {"France", 2.3, 46.3, true},
    {"Germany", 10.3, 50.7, true},
    {"Castile", -5.3, 39.3, true},
    {"Sahara", 10.3, 24.3, true},
    {"Chad", 20.3, 15.3, true},
    {"Ethiopia", 40.3, 7.3, true},
    {"Congo basin", 22.3, -2.3, true},
    {"Kalahari", 22.3, -23.3, true},
    {"Kansas", -98.3, 38.7, true},
    {"Saskatchewan", -107.3, 55.7, true},
    {"Durango", -103.3, 24.7, true},
    {"Greenland", -40.3, 72.3, true},
    {"Amazonas", -60.3, -5.3, true},
    {"Mato Grosso", -54.3, -12.3, true},
    {"Beni", -64.3, -14.3, true},
    {"Pampas", -64.7, -35.3, true},
    {"Australia", 134.3, -25.3, true},
    {"Antarctica", 20.3, -80.3, true},
    // The world, sea
    {"North Pacific", 150.3, 30.3, false},
    {"Pacific at 180", 179.7, 30.3, false},
    {"Bering Sea", -179.7, 57.3, false},
    {"Sea of Okhotsk", 148.3, 52.3, false},
    {"Sea of Japan", 134.3, 40.3, false},
    {"Yellow Sea", 123.7, 35.7, false},
    {"South China Sea", 114.3, 15.3, false},
    {"Bay of Bengal", 88.3, 15.3, false},
    {"Arabian Sea", 64.3, 15.3, false},
    {"Indian Ocean", 80.3, -20.3, false},
    {"Persian Gulf", 51.3, 27.3, false},
    {"Red Sea", 38.3, 20.7, false},
    {"Ionian Sea", 18.3, 34.7, false},
    {"Balearic Sea", 4.7, 39.3, false},
    {"Black Sea", 34.3, 43.3, false},
    {"Baltic Sea", 19.7, 56.3, false},
    {"North Sea", 3.3, 56.3, false},
    {"Barents Sea", 40.3, 73.3, false},
    // Open sea at the latitudes of the ring that crosses the 180th meridian
    // (Chukotka): drawn without splitting it there, a land streak runs here.
    {"Norwegian Sea", 0.3, 68.3, false},
    {"Beaufort Sea", -140.3, 71.3, false},
    {"North Atlantic", -40.3, 30.3, false},
    {"South Atlantic", -30.3, -20.3, false},
    {"Gulf of Mexico", -90.3, 25.3, false},
    {"Caribbean Sea", -75.3, 14.7, false},
    {"Hudson Bay", -85.3, 59.7, false},
    {"Pacific off Mexico", -120.3, 20.3, false},
    {"Pacific off Peru", -85.3, -15.3, false},
    {"Gulf of Guinea", 3.3, 1.3, false},
    {"Mozambique Channel", 41.3, -20.3, false},
    {"Coral Sea", 155.3, -15.3, false},
    {"Tasman Sea", 160.3, -38.3, false},
    {"Southern Ocean", 100.3, -50.3, false},
};

// Maps whose view holds no sea, or only a sliver at the edge: the inland
// prefectures Gunma (map 29) and Saitama (map 30).
const std::set<int> kLandlocked = {29, 30};

TEST(PlaceMaps, EveryMapIsAPictureOfTheMapAreaWithFourCalibrationNumbers) {
    for (int n = 0; n < kMaps; ++n) {
        const QImage image(QString::fromStdString(stem(n) + ".BMP"), "BMP");
        ASSERT_FALSE(image.isNull()) << stem(n) << ".BMP";
        EXPECT_EQ(image.width(), kWidth) << n;
        EXPECT_EQ(image.height(), kHeight) << n;
        const Calibration c = readCalibration(n);
        EXPECT_GT(c.ox, 0) << n;
        EXPECT_GT(c.oy, 0) << n;
    }
}

TEST(PlaceMaps, KnownLandAndSeaAreWhereTheCalibrationPutsThem) {
    for (int n = 0; n < kMaps; ++n) {
        const QImage image(QString::fromStdString(stem(n) + ".BMP"), "BMP");
        ASSERT_FALSE(image.isNull()) << n;
        const Calibration c = readCalibration(n);
        int land = 0, sea = 0;
        for (const Reference& r : kReferences) {
            for (double shift : {-360.0, 0.0, 360.0}) {
                // The pixel that the place map converts back to this point.
                const int x = static_cast<int>(std::floor(c.px + (r.lon + shift) * c.ox + 0.5));
                const int y = static_cast<int>(std::floor(c.py - r.lat * c.oy + 0.5));
                const bool inside = x >= kMargin && x < kWidth - kMargin && y >= kMargin && y < kHeight - kMargin;
                const bool underTitle = x > kWidth - 140 && y > kHeight - 28;
                if (!inside || underTitle) {
                    continue;
                }
                // Marks, labels, graticule dots and smoothed coastlines cover
                // some pixels; a covered pixel proves nothing, but the other
                // side's colour is a misplaced map.
                const QRgb found = image.pixel(x, y);
                const QRgb expected = r.land ? mapgen::kLandColour : mapgen::kSeaColour;
                const QRgb opposite = r.land ? mapgen::kSeaColour : mapgen::kLandColour;
                EXPECT_NE(found, opposite)
                    << "map " << n << ": " << r.what << " (" << r.lon << ", " << r.lat << ") at pixel " << x << "," << y
                    << " should be " << (r.land ? "land" : "sea");
                if (found != expected) {
                    continue;
                }
                (r.land ? land : sea) += 1;
            }
        }
        EXPECT_GE(land, 1) << "map " << n << " has no land reference";
        if (!kLandlocked.count(n)) {
            EXPECT_GE(sea, 1) << "map " << n << " has no sea reference";
        }
    }
}

// The pixel (x, y) of a click on map 0 gives the place as the place map
// computes it; Tokyo lies on land there and the Pacific south of it is sea.
TEST(PlaceMaps, MapZeroIsJapanAndAClickOnTokyoReadsTokyo) {
    const Calibration c = readCalibration(0);
    const int x = static_cast<int>(std::floor(c.px + 139.70 * c.ox + 0.5));
    const int y = static_cast<int>(std::floor(c.py - 35.70 * c.oy + 0.5));
    EXPECT_NEAR((x - c.px) / c.ox, 139.70, 0.5 / c.ox);
    EXPECT_NEAR((c.py - y) / c.oy, 35.70, 0.5 / c.oy);
    const QImage image(QString::fromStdString(stem(0) + ".BMP"), "BMP");
    // Not the mark itself: a pixel north-west of Tokyo, still in the Kanto plain.
    EXPECT_EQ(image.pixel(x - 8, y - 8), mapgen::kLandColour);
    const int pacific = static_cast<int>(std::floor(c.py - 30.0 * c.oy + 0.5));
    EXPECT_EQ(image.pixel(x, pacific), mapgen::kSeaColour);
}

TEST(PlaceMaps, EveryMapHasItsButtonNameInTheCommonCaptions) {
    std::set<int> named;
    for (const std::string& line : runtime::readSjisLines(KEB32_BUILD_CAPTIONS)) {
        if (line.size() > 40 && line.find_first_not_of(' ', 40) != std::string::npos) {
            named.insert(std::atoi(line.substr(0, 3).c_str()));
        }
    }
    for (int n = 0; n < kMaps; ++n) {
        EXPECT_TRUE(named.count(326 + n)) << "caption " << 326 + n << " for map " << n;
    }
}

}  // namespace
