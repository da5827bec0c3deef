#include "pointhouse.h"

#include <gtest/gtest.h>

namespace chart3 {
namespace {

// Twelve cusps 30 degrees apart from 15 degrees (house h from 15 + 30 (h - 1)).
CuspColumn twelveCusps() {
    CuspColumn c{};
    for (int h = 0; h < 12; ++h) c[static_cast<std::size_t>(h)] = 15.0 + 30.0 * h;
    for (int r = 12; r < 24; ++r) c[static_cast<std::size_t>(r)] = 999.0;  // never read
    return c;
}

// 24 rows with the cusps on the odd rows: the house after row 23 is the
// first, after row 1 the second, ... (rows (2h - 3) mod 24), from 0 degrees.
// The even rows hold values that would place every point elsewhere.
CuspColumn campanusCusps() {
    CuspColumn c{};
    for (int h = 1; h <= 12; ++h) c[static_cast<std::size_t>((2 * h - 3 + 24) % 24)] = 30.0 * (h - 1);
    for (int r = 0; r < 24; r += 2) c[static_cast<std::size_t>(r)] = 7.0 + 13.0 * r;
    return c;
}

// Egypt's eight houses on rows 1, 3, ..., 15 (the house after row 15 the
// first, after row 1 the second, ...), 45 degrees apart from 0; row 17 as
// an earlier chart of another system left it.
CuspColumn egyptCusps(double staleRow17) {
    CuspColumn c{};
    for (int h = 1; h <= 8; ++h) c[static_cast<std::size_t>((2 * h - 3 + 16) % 16)] = 45.0 * (h - 1);
    c[17] = staleRow17;
    return c;
}

TEST(HouseOfCoordinate, Table) {
    const struct {
        const char* what;
        CuspColumn cusps;
        int system;
        double g;
        int house;
    } cases[] = {
        {"Placidus, inside house 2", twelveCusps(), 0, 60.0, 2},
        {"Placidus, house 12 across 0 degrees", twelveCusps(), 0, 0.0, 12},
        {"Placidus, last house before the first cusp", twelveCusps(), 0, 350.0, 12},
        {"Placidus, on a cusp: in none", twelveCusps(), 0, 45.0, -1},
        {"Koch as the twelve-cusp systems", twelveCusps(), 2, 200.0, 7},
        {"Campanus, house 1 after row 23", campanusCusps(), 1, 10.0, 1},
        {"Campanus, house 2 after row 1", campanusCusps(), 1, 40.0, 2},
        {"Campanus, house 12", campanusCusps(), 1, 345.0, 12},
        {"Egypt, house 1 between rows 15 and 1", egyptCusps(200.0), 3, 20.0, 1},
        {"Egypt, house 2", egyptCusps(200.0), 3, 60.0, 2},
        {"Egypt, house 8", egyptCusps(200.0), 3, 330.0, 8},
        // A stale row 17 next to row 15 would bracket this house-2 point as
        // well (and, read last, win) or leave house 1 to none.
        {"Egypt, a stale row 17 does not take house 2", egyptCusps(100.0), 3, 60.0, 2},
        {"Egypt, a stale row 17 does not lose house 1", egyptCusps(300.0), 3, 20.0, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(HouseOfCoordinate(c.g, c.cusps, c.system), c.house) << c.what;
}

}  // namespace
}  // namespace chart3
