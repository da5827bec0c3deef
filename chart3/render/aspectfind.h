// The aspect finder: which of the 24 aspect angles two chart points form
// within a row of orbs, and whether their companion coordinates are
// parallel or contra-parallel. It keeps no state; every aspect line, aspect
// table, export and animation stop of the program asks it.
#pragma once

#include <array>
#include <cstdint>

#include "pointcoordinate.h"
#include "shared/astro/aspects.h"
#include "shared/astro/ephemeris.h"

namespace chart3 {

inline constexpr int kFinderAspectCount = 24;  // the angles, without the parallels

// The finder's own angles, aspect indices 0 to 23. Unlike AspectAngles, the
// septile and its mirror are held as 51.42857 and 308.57143 degrees.
extern const std::array<double, kFinderAspectCount> AspectFinderAngles;

// The aspect, parallel and contra-parallel of p1 and p2.
//  system:   0 ecliptic (LP, with DC as companion), 2 equatorial (RA, BP),
//            4 house coordinates (HX, HZ); any other value as 0.
//  orbs:     one orb row of the setting set: major wide applying and
//            separating, major tight applying and separating, the same
//            four for the minor aspects, parallel wide and tight.
//  switches: one aspect row; byte i not 0 skips aspect i (0 to 23); the
//            parallels are always tested.
//  compareMode: 1 compares whole degrees of the main coordinate.
// A companion coordinate beyond +-90 degrees (the harmonic rings mark an
// unknown one with 100) takes part in no parallel.
astro::Aspects AspectFindIn(const astro::PlanetPointData& p1, const astro::PlanetPointData& p2, std::int32_t system,
                            const double* orbs, const std::uint8_t* switches, std::int32_t compareMode);

// AspectFindIn with the view state's AspectCompareMode. The mean daily
// motions are taken and not used.
astro::Aspects AspectFind(const astro::PlanetPointData& p1, const astro::PlanetPointData& p2, std::int32_t system,
                          const double* orbs, const std::uint8_t* switches, double meanMotion1 = 0.0,
                          double meanMotion2 = 0.0);

}  // namespace chart3
