/*
 * Tests HouseCusps and HouseCusps2 through the fixture's chart globals: RingPointsRead supplies
 * the Ascendant and Sun, ChartTab holds the tab's system, and CuspTable receives the rows. The
 * cases cover the 76-degree switch that is written back into the tab, the sign-based and solar
 * systems at any latitude, the Equal fallback of Placidus and Koch near the poles with no NaN
 * rows, the fixed-equinox shift of position mode 4, and the rounding of every row into [0, 360) at
 * six decimals.
 */
#include "houses.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart3/render/testsupport/chart_fixture.h"
#include "shared/astro/helpers.h"
#include "wrappers.h"

namespace chart3 {
namespace {

// Every test starts from this one moment; later tests derive other moments from it by adding
// seconds.
struct HouseCuspsTest : test::ChartFixture {
    astro::EphmerisTime m = momentOf(19870615, 120000);
};

// Rows 0 to 12 of a column hold the equal houses from `start`.
void expectEqualHouses(int column, double start, const char* what) {
    // Only rows 0 to 11 are compared, and DC180 lets a row that wrapped past 360 still match its
    // expected start plus 30 i.
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(astro::DC180(CuspTable[i][column] - (start + 30.0 * i)), 0.0, 1e-6) << what << " row " << i;
}

TEST_F(HouseCuspsTest, LatitudesOf76DegreesSwitchToEqualInTheTab) {
    RingPointsRead[10].LP = 100.25;
    struct Case {
        double latitude;
        bool equal;
    };
    // Cases on both sides of the limit in both hemispheres show that the limit is inclusive and
    // applies to the size of the latitude: 76.0 and -76.0 switch, 75.99 does not.
    for (const Case& c : {Case{76.0, true}, Case{-76.0, true}, Case{75.99, false}, Case{-75.99, false}}) {
        // Reset on every pass, because a switch writes houseEqual into the tab for good.
        ChartTab[3].TIHOUSE = houseRegiomontanus;
        HouseCusps(houseRegiomontanus, 0, 3, m, 139.7, c.latitude);
        EXPECT_EQ(ChartTab[3].TIHOUSE, c.equal ? houseEqual : houseRegiomontanus) << c.latitude;
        if (c.equal) expectEqualHouses(0, 100.25, "latitude 76");
    }
}

TEST_F(HouseCuspsTest, SignAndSolarHousesFollowTheWorkTableAtAnyLatitude) {
    RingPointsRead[0].LP = 47.5;    // Sun
    RingPointsRead[10].LP = 281.0;  // Ascendant
    // The Sun at 47.5 lies in the sign that starts at 30, so the SolarSign cusps are 30 + 30 i,
    // even at latitude 89.
    HouseCusps(houseSolarSign, 0, 0, m, 139.7, 89.0);
    expectEqualHouses(0, 30.0, "SolarSign");
    HouseCusps(houseSolar, 1, 0, m, 139.7, 89.0);
    expectEqualHouses(1, 47.5, "Solar");
    // The Ascendant at 281 lies in the sign that starts at 270, so the AsnSign cusps start at 270,
    // here at latitude -89.
    HouseCusps(houseAsnSign, 2, 0, m, 139.7, -89.0);
    expectEqualHouses(2, 270.0, "AsnSign");
    // HouseCusps2 writes from row 25 on; as an example, the fourth Equal row is 281 + 90 = 371,
    // which folds to 11.
    HouseCusps2(houseEqual, 0, 0, m, 139.7, 10.0);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(CuspTable[25 + i][0], astro::DC360(281.0 + 30 * i), 1e-9);
    EXPECT_EQ(ChartTab[0].TIHOUSE, 0);  // the sign systems never change the tab
}

TEST_F(HouseCuspsTest, PlacidusAndKochBeyondThePolarCircleGiveEqualHousesNeverNaN) {
    RingPointsRead[10].LP = 12.0;
    for (std::uint8_t system : {housePlacidus, houseKoch, houseGeodeticPlacidus, houseGeodeticKoch}) {
        int equalCalls = 0;
        // The latitudes run from 66.5 to 75.5, below the 76 limit, so any Equal result here is the
        // per-call fallback and the tab must keep its system.
        for (double latitude = 66.5; latitude < 76.0; latitude += 0.5) {
            for (int hour = 0; hour < 24; ++hour) {
                const astro::EphmerisTime moment = m + hour * 3600;
                // The longitude moves 15 degrees with each hour, so the geodetic forms also meet
                // every sidereal angle.
                const double longitude = -180.0 + 15.0 * hour;
                for (double lat : {latitude, -latitude}) {
                    ChartTab[0].TIHOUSE = system;
                    HouseCusps(system, 0, 0, moment, longitude, lat);
                    EXPECT_EQ(ChartTab[0].TIHOUSE, system);
                    bool equal = true;
                    // All 13 rows must be finite; a call counts as Equal only when every row
                    // matches 12 + 30 r.
                    for (int r = 0; r < 13; ++r) {
                        ASSERT_TRUE(std::isfinite(CuspTable[r][0])) << int(system) << " " << lat;
                        equal = equal && std::fabs(astro::DC180(CuspTable[r][0] - (12.0 + 30 * r))) < 1e-6;
                    }
                    equalCalls += equal;
                }
            }
        }
        // At least one call must reach the band without cusps; otherwise the loop would never test
        // the fallback.
        EXPECT_GT(equalCalls, 0) << "system " << int(system) << " never reached the band";
    }
}

TEST_F(HouseCuspsTest, FixedEquinoxShiftsOnlyTheComputedSystems) {
    EquinoxEpoch = momentOf(20000101, 120000);
    RingPointsRead[10].LP = 200.0;
    // The expected offset is the precession in degrees from the chart's moment to the fixed epoch.
    const double shift = PrecessionBetween(static_cast<double>(m), static_cast<double>(EquinoxEpoch));
    ASSERT_GT(shift, 0.17);  // 13 years of precession

    for (std::uint8_t system : {housePlacidus, houseCampanus, houseKoch}) {
        // Mode 1 gives the unshifted rows that mode 4 is measured against.
        settings().BUNTEN = 1;
        HouseCusps(system, 0, 0, m, 139.7, 35.7);
        const auto plain = CuspTable;
        settings().BUNTEN = 4;
        HouseCusps(system, 0, 0, m, 139.7, 35.7);
        // Each computed row must move by the same shift, allowing 2e-6 for the six-decimal
        // rounding of both results.
        for (int r = 0; r < 12; ++r)
            EXPECT_NEAR(astro::DC180(CuspTable[r][0] - plain[r][0]), shift, 2e-6) << int(system);
    }
    // BUNTEN is still 4 here, yet Equal starts unshifted from the Ascendant at 200.
    HouseCusps(houseEqual, 0, 0, m, 139.7, 35.7);
    expectEqualHouses(0, 200.0, "Equal in mode 4");
}

TEST_F(HouseCuspsTest, EveryRowLiesInTheCircleWithAtMostSixDecimals) {
    // 359.9999996 rounded to six decimals is 360.000000, which must then fold to 0.
    RingPointsRead[0].LP = 359.9999996;  // rounds up to 360
    HouseCusps(houseSolar, 0, 0, m, 139.7, 35.7);
    EXPECT_EQ(CuspTable[0][0], 0.0);
    // Row 12 must come out as 0 as well.
    EXPECT_EQ(CuspTable[12][0], 0.0);
    for (std::uint8_t system = 0; system <= 10; ++system) {
        // Each system gets a moment 7919 seconds further on, so the systems see different skies in
        // ring 2 at a southern latitude.
        HouseCusps(system, 2, 0, m + system * 7919, -71.1, -41.3);
        for (int r = 0; r < 25; ++r) {
            const double v = CuspTable[r][2];
            EXPECT_GE(v, 0.0);
            EXPECT_LT(v, 360.0);
            // v times 1e6 must lie within 1e-4 of a whole number, which means at most six
            // decimals.
            EXPECT_NEAR(v * 1e6, std::round(v * 1e6), 1e-4) << "system " << int(system) << " row " << r;
        }
    }
}

}  // namespace
}  // namespace chart3
