// The shipped fixed-star catalogue against ERFA (tests only): each star's
// ecliptic place of J2000 is that of its catalogue direction, and the place
// the table gives at a chart moment follows the ecliptic of that date, up to
// the ecliptic's own motion that a precession in longitude leaves out.
#include "fixedstars.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/textfile.h"
#include "shared/astro/helpers.h"

namespace chart3 {
namespace {

const std::string kCatalogue = std::string(KEB32_BUILD_SYSDIR) + "/" + kFixedStarFile;

// The second number of a line: the source direction (degrees) or HR number.
double secondNumber(const std::string& line) {
    std::istringstream in(line);
    double first = 0.0, second = 0.0;
    in >> first >> second;
    return second;
}

struct Direction {
    double ra, dec;  // J2000, degrees
};

std::vector<Direction> catalogueDirections(const std::vector<std::string>& lines) {
    std::vector<Direction> d;
    for (std::size_t s = 0; s + 4 < lines.size(); s += 5) d.push_back({secondNumber(lines[s]), secondNumber(lines[s + 1])});
    return d;
}

// ERFA's ecliptic longitude and latitude (degrees) of a J2000 direction on
// the mean ecliptic and equinox of a TT Julian date.
void erfaEcliptic(double jd, const Direction& d, double& lon, double& lat) {
    eraEqec06(jd, 0.0, d.ra * ERFA_DD2R, d.dec * ERFA_DD2R, &lon, &lat);
    lon = astro::DC360(lon * ERFA_DR2D);
    lat *= ERFA_DR2D;
}

double angleBetween(double a, double b) { return std::fabs(astro::DC180(a - b)); }

TEST(FixedStarCatalogue, TheShippedFileHas111NamedStarsInItsFormat) {
    const std::vector<std::string> lines = runtime::readTextLines(kCatalogue);
    ASSERT_EQ(lines.size(), 555u);
    std::set<std::string> names, records;
    for (std::size_t s = 0; s < 111; ++s) {
        names.insert(lines[s * 5 + 3]);
        records.insert(std::to_string(secondNumber(lines[s * 5 + 2])));
        EXPECT_FALSE(lines[s * 5 + 4].empty()) << s;
    }
    EXPECT_EQ(names.size(), 111u);
    EXPECT_EQ(records.size(), 111u) << "111 catalogue stars";
    const std::vector<FixedStar> stars = ReadFixedStars(kCatalogue);
    EXPECT_EQ(stars[0].name, lines[3]);
    EXPECT_LT(stars[0].magnitude, stars[110].magnitude) << "brightest first";
    EXPECT_LE(stars[110].magnitude, 3.0);
}

TEST(FixedStarCatalogue, EachStarsPlaceOfJ2000IsItsDirectionsOnTheEcliptic) {
    const std::vector<FixedStar> stars = ReadFixedStars(kCatalogue);
    const std::vector<Direction> directions = catalogueDirections(runtime::readTextLines(kCatalogue));
    ASSERT_EQ(directions.size(), stars.size());
    for (std::size_t s = 0; s < stars.size(); ++s) {
        SCOPED_TRACE(stars[s].name);
        double lon = 0.0, lat = 0.0;
        erfaEcliptic(ERFA_DJ00, directions[s], lon, lat);
        EXPECT_LT(angleBetween(stars[s].longitude, lon), 0.001);
        EXPECT_NEAR(stars[s].latitude, lat, 0.001);
    }
}

TEST(FixedStarCatalogue, PlacesAtAChartMomentFollowTheEclipticOfThatDate) {
    const std::vector<FixedStar> stars = ReadFixedStars(kCatalogue);
    const std::vector<Direction> directions = catalogueDirections(runtime::readTextLines(kCatalogue));
    ASSERT_EQ(directions.size(), stars.size());
    for (const double year : {1900.0, 2024.0, 2100.0}) {
        SCOPED_TRACE(year);
        double jd0 = 0.0, jd1 = 0.0;
        ASSERT_EQ(eraCal2jd(static_cast<int>(year), 6, 1, &jd0, &jd1), 0);
        const double moment = jd1 * 86400.0;  // TT seconds since MJD 0
        for (std::size_t s = 0; s < stars.size(); ++s) {
            SCOPED_TRACE(stars[s].name);
            double lon = 0.0, lat = 0.0;
            erfaEcliptic(jd0 + jd1, directions[s], lon, lat);
            const double tolerance = 0.005 + 0.015 * std::fabs(std::tan(lat * ERFA_DD2R));
            EXPECT_LT(angleBetween(FixedStarLongitude(stars[s].longitude, moment), lon), tolerance);
        }
    }
}

}  // namespace
}  // namespace chart3
