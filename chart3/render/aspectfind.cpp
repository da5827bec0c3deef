/*
 * Holds the finder's 24 angles and the finder itself. AspectFindIn takes main and companion
 * coordinates by system, may truncate the main ones, and swaps the pair so the faster point comes
 * first. It then checks the companions for parallel and contra-parallel and scans the angles not
 * switched off, keeping the last one inside its class's applying or separating orb.
 */
#include "aspectfind.h"

#include <cmath>
#include <utility>

#include "chart3/settings/aspecttables.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"

namespace chart3 {

const std::array<double, kFinderAspectCount> AspectFinderAngles = {
    0.0,   30.0,  36.0,  45.0,  51.42857, 60.0,  72.0,  90.0,  120.0,     135.0, 144.0, 150.0,
    180.0, 210.0, 216.0, 225.0, 240.0,    270.0, 288.0, 300.0, 308.57143, 315.0, 324.0, 330.0,
};

namespace {

// Orbs of 20 degrees or more act as just under 20: a distance is looked at
// only below this.
constexpr double kWidestDistance = 20.0;
// Companion coordinates beyond this are no positions (100 marks "none").
constexpr double kCompanionLimit = 90.0;

}  // namespace

astro::Aspects AspectFindIn(const astro::PlanetPointData& p1, const astro::PlanetPointData& p2, std::int32_t system,
                            const double* orbs, const std::uint8_t* switches, std::int32_t compareMode) {
    double x1, y1, x2, y2;
    if (system == kCoordEquatorial) {
        x1 = p1.RA;
        y1 = p1.BP;
        x2 = p2.RA;
        y2 = p2.BP;
    } else if (system == kCoordHouse) {
        x1 = p1.HX;
        y1 = p1.HZ;
        x2 = p2.HX;
        y2 = p2.HZ;
    } else {
        x1 = p1.LP;
        y1 = p1.DC;
        x2 = p2.LP;
        y2 = p2.DC;
    }
    if (compareMode == 1) {
        // Only the main coordinates are truncated: 10.9 and 100.2 become 10 and 100, an exact 90.
        x1 = astro::Int(x1);
        x2 = astro::Int(x2);
    }
    // From here x1 belongs to the faster point and m <= 0.
    double m = astro::DC180(p2.DX - p1.DX);
    if (m > 0.0) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        m = -m;
    }

    astro::Aspects r;
    if (std::fabs(y1) <= kCompanionLimit && std::fabs(y2) <= kCompanionLimit) {
        // a compares the companions' difference and b their sum, so +10 and -10 give b = 0, a
        // contra-parallel. Orbs 8 and 9 are the wide and tight limits.
        const double a = std::fabs(astro::DC180(y2 - y1));
        if (a < orbs[8]) {
            r.Ppp = kAspectParallel;
            r.pop = a;
            if (a < orbs[9]) r.Ppt = 1;
        }
        const double b = std::fabs(astro::DC180(y1 + y2));
        if (b < orbs[8]) {
            r.Ppc = kAspectContraParallel;
            r.poc = b;
            if (b < orbs[9]) r.Pct = 1;
        }
    }

    for (int i = 0; i < kFinderAspectCount; ++i) {
        if (switches[i] != 0) continue;
        // With x1 = 10 on the faster point and x2 = 100, DC360 gives 90. Index 17 adds 270 for a
        // distance of 0, an exact match.
        const double d = astro::DC180(astro::DC360(x2 - x1) + AspectFinderAngles[i]);
        if (std::fabs(d) >= kWidestDistance) continue;
        // Separating when the faster point has passed exactness.
        const std::int32_t s = ((d > 0.0 && m > 0.0) || (d < 0.0 && m < 0.0)) ? 1 : 0;
        // Minor aspects read orb columns 4 to 7 and the rest read 0 to 3; s picks the separating
        // column.
        const int first = AspectClass[i] == kAspectMinor ? 4 : 0;
        const double wide = orbs[first + s];
        const double tight = orbs[first + 2 + s];
        if (std::fabs(d) < wide) {
            // Later indices overwrite Asp, Aor and Aas, while Ast stays 1 once set.
            r.Asp = i;
            r.Aor = d;
            r.Aas = s;
            if (std::fabs(d) < tight) r.Ast = 1;
        }
    }
    return r;
}

}  // namespace chart3
