// The coordinate selector.
#include <gtest/gtest.h>

#include "pointcoordinate.h"

using chart3::PointCoordinate;

// Each field holds its selector plus one, so a case returning the wrong field fails the loop; -1
// and 10 check both sides of the table.
TEST(PointCoordinate, SelectsEachFieldByNumberAndZeroOutsideTheTable) {
    astro::PlanetPointData p;
    p.LP = 1;
    p.DC = 2;
    p.RA = 3;
    p.BP = 4;
    p.HX = 5;
    p.HZ = 6;
    p.VX = 7;
    p.VY = 8;
    p.TH = 9;
    p.DX = 10;
    for (int selector = 0; selector <= 9; ++selector) {
        EXPECT_EQ(PointCoordinate(p, selector), selector + 1) << selector;
    }
    EXPECT_EQ(PointCoordinate(p, -1), 0.0);
    EXPECT_EQ(PointCoordinate(p, 10), 0.0);
}
