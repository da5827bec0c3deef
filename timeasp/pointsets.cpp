/*
 * Reads chart points from a PointSource into the work set PointLon / PointDec, and derives the
 * natal, composite, angle and progressed sets from them. EphemerisPointSource turns the
 * ephemeris's I/O error into a failed-read code. PointSets counts every read, zeroes the result
 * when a read fails, and shows each failure message once until beginRun. Progressed sets pass
 * through methodSet into ProgPoints, built from a cached natal reference set. Routines read what
 * earlier ones left in the work set, so their order matters: AnglesFromSiderealTime needs points 0
 * and 1 already loaded.
 */
#include "pointsets.h"

#include <cmath>

#include "runtime/exceptions.h"
#include "shared/astro/coords.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"

namespace timeasp {

using astro::DC360;
using astro::Int;
using astro::pi;
using astro::rad;
using astro::Trunc;

// ---------------------------------------------------------------------------
// Sources

std::int32_t EphemerisPointSource::readAll(EphmerisTime t, double lon, double lat, astro::PlanetPoints& points) {
    // Only the ephemeris I/O error is caught, and it becomes the same code as a missing file, so
    // callers see one kind of failed read; other exceptions pass on.
    try {
        return astro::PlanetPointDataRead(t, lon, lat, settings_.BaseSettei.EPHEMERIS, settings_.BaseSettei.BUNTEN,
                                          settings_.NodeKind, static_cast<std::uint8_t>(settings_.ParallaxOn),
                                          settings_.FixedEquinoxET, points);
    } catch (const runtime::EInOutError&) {
        return astro::ephemerisFileMissing;
    }
}

astro::PlanetPointData EphemerisPointSource::readOne(std::int32_t point, EphmerisTime t, double lon, double lat,
                                                     std::int32_t& code) {
    try {
        return astro::PlanetPointDataRead2(t, lon, lat, settings_.BaseSettei.EPHEMERIS, settings_.BaseSettei.BUNTEN,
                                           settings_.NodeKind, static_cast<std::uint8_t>(settings_.ParallaxOn),
                                           settings_.FixedEquinoxET, point, code);
    } catch (const runtime::EInOutError&) {
        code = astro::ephemerisFileMissing;
        return {};
    }
}

// Gets the years by dropping the last four digits of the range's dates, the same digit grouping
// splitDateTime uses, so 20501231 truncates to 2050. When the range read fails, or the file raises
// an I/O error, first and last are left untouched.
bool EphemerisPointSource::coveredYears(std::int32_t& first, std::int32_t& last) {
    double firstDay = 0, lastDay = 0, firstDate = 0, lastDate = 0;
    try {
        if (astro::ephemerisRange(settings_.BaseSettei.EPHEMERIS, firstDay, lastDay, firstDate, lastDate) !=
            astro::ephemerisReadOk)
            return false;
    } catch (const runtime::EInOutError&) {
        return false;
    }
    first = static_cast<std::int32_t>(Trunc(firstDate / 10000));
    last = static_cast<std::int32_t>(Trunc(lastDate / 10000));
    return true;
}

std::string periodOutsideMessage(bool yearsKnown, std::int32_t firstYear, std::int32_t lastYear) {
    std::string text = "期間か出生の日時が暦表ファイルの範囲外なので、検索しません。";
    if (yearsKnown)
        text += "暦表ファイルの範囲は" + std::to_string(firstYear) + "年から" + std::to_string(lastYear) + "年までです。";
    return text;
}

// ---------------------------------------------------------------------------
// Date split and moments

std::array<double, 6> splitDateTime(double dymd, double dhms) {
    // Splits a number of the form aaaabbcc into its three digit groups: 19900102 gives 1990, 1 and
    // 2, and 120000 gives 12, 0 and 0.
    auto split = [](double v, double& a, double& b, double& c) {
        a = Int(v / 10000);
        b = Int(Int(v - a * 10000) / 100);
        c = v - a * 10000 - b * 100;
    };
    std::array<double, 6> f{};
    // The date is split by its magnitude and the sign is put back on the year alone, so a negative
    // date keeps a positive month and day.
    split(std::fabs(dymd), f[0], f[1], f[2]);
    if (dymd < 0) f[0] = -f[0];
    split(dhms, f[3], f[4], f[5]);
    return f;
}

EphmerisTime recordMoment(const NatalDataRecord& r, double zoneDays) {
    const auto f = splitDateTime(r.Dymd, r.Dhms);
    return astro::YYMMDDHHMSSCtoEphmerisTime(f[0], f[1], f[2], f[3], f[4], f[5], zoneDays, 0);
}

// ---------------------------------------------------------------------------
// Point sets

void PointSets::beginRun() {
    // Clears both once-only message flags and drops the natal reference cache, so a new run cannot
    // reuse the last run's birth set.
    rangeShown_ = false;
    pointShown_ = false;
    natalCached_ = false;
}

void PointSets::reportOnce(bool& shown, const std::string& text) {
    if (shown) return;
    shown = true;
    if (showMessage) showMessage(text);
}

// A negative PersonCount means one person; otherwise the count is capped at maxPersons, so 250
// persons give 201.
int PointSets::compositePersons() const { return s_.PersonCount < 0 ? 1 : std::min<int>(s_.PersonCount, maxPersons); }

// Every call counts as a read, failed or not. On failure the whole work set becomes zero instead
// of keeping the previous moment's points.
void PointSets::TransitPointsAt(EphmerisTime t, double lon, double lat) {
    ++reads;
    if (source_.readAll(t, lon, lat, table_) != astro::ephemerisReadOk) {
        ++failedReads;
        reportOnce(rangeShown_, kOutOfRangeMessage);
        PointLon.fill(0);
        PointDec.fill(0);
        return;
    }
    // Fixed-equinox longitudes come in -180 to 180; the rows hold 0 to 360.
    for (int i = 0; i < chartPointCount; ++i) {
        const double lp = table_[i].LP;
        PointLon[i] = lp < 0 ? lp + 360 : lp;
        PointDec[i] = table_[i].DC;
    }
}

// Counts the read like TransitPointsAt but leaves the work set alone. A failed read returns the
// point with LP, DC and DR zeroed and shows its own caption once per run.
astro::PlanetPointData PointSets::OnePointRead(std::int32_t point, EphmerisTime t, double lon, double lat) {
    ++reads;
    std::int32_t code = 0;
    astro::PlanetPointData p = source_.readOne(point, t, lon, lat, code);
    if (code != astro::ephemerisReadOk) {
        ++failedReads;
        reportOnce(pointShown_, s_.OwnCaptions[ownPointReadFailed]);
        p.LP = 0;
        p.DC = 0;
        p.DR = 0;
        return p;
    }
    if (p.LP < 0) p.LP += 360;
    return p;
}

// Writes only points 10 to 14 of the work set. Point 14 is point 10 plus point 1 minus point 0, so
// the caller must first load the Sun and Moon it wants there.
void PointSets::AnglesFromSiderealTime(EphmerisTime t, double lon, double lat) {
    // The moment less the delta-time helper's value, in days for the sidereal formula; east
    // longitude adds lon / 360 turns to s.
    const EphmerisTime u = t - astro::EphmerisTimeToEphmerisTimeDeltaTime(t);
    const double d = static_cast<double>(u) / 86400.0;
    const double s = (d - 40000) * 1.002737909 + 0.671262 + lon / 360;
    const double theta = 2 * pi * (s - Int(s));
    const double T = (d - 51545.5) / 36525;
    const double eps = (23.43928 - 0.01301 * T) / rad;
    const double phi = lat / rad;
    const double sf = std::sin(phi), cf = std::cos(phi);
    const double st = std::sin(theta), ct = std::cos(theta);
    const double se = std::sin(eps), ce = std::cos(eps);

    PointLon[10] = DC360(std::atan2(cf * ct, -sf * se - cf * st * ce) * rad);
    PointLon[11] = DC360(std::atan2(st, ct * ce) * rad);
    PointLon[12] = DC360(std::atan2(-sf * ct, sf * st * ce - cf * se) * rad);
    PointLon[13] = DC360(std::atan2(ct, -st * ce) * rad);
    PointLon[14] = DC360(PointLon[10] + PointLon[1] - PointLon[0]);
    // Each angle is treated as an ecliptic point with no latitude: first its right ascension alpha
    // from the longitude and obliquity, then its declination from both.
    for (int i = 10; i <= 14; ++i) {
        const double l = PointLon[i] / rad;
        const double alpha = std::atan2(std::sin(l) * ce, std::cos(l));
        PointDec[i] = std::atan(std::cos(alpha) * std::sin(l) * se / std::cos(l)) * rad;
    }
    PointDec[13] = 0;
}

// Averages each point over the persons as unit vectors. The cosines and sines of the longitudes,
// and of the latitudes from LpDcToRaBp, are summed, and atan2 gives the mean direction, so 350 and
// 10 average to 0, not 180. The mean lies in -180 to 180 and is not wrapped: 170 and 200 give
// -175. The declination is recomputed with the fixed equinox's obliquity.
void PointSets::compositeMeans(int n) {
    const astro::Obliquity eps = astro::obliquityAt(s_.FixedEquinoxET);
    for (int j = 0; j < chartPointCount; ++j) {
        double sc = 0, ss = 0, scb = 0, ssb = 0;
        for (int p = 0; p < n; ++p) {
            double ra = 0, beta = 0;
            const double l = PersonPointLon[j][p];
            astro::LpDcToRaBp(l, PersonPointDec[j][p], eps, ra, beta);
            sc += std::cos(l / rad);
            ss += std::sin(l / rad);
            scb += std::cos(beta / rad);
            ssb += std::sin(beta / rad);
        }
        const double lm = std::atan2(ss, sc) * rad;
        const double bm = std::atan2(ssb, scb) * rad;
        double ra = 0, dm = 0;
        astro::LPBPTORADC(lm, bm, eps, ra, dm);
        PointLon[j] = lm;
        PointDec[j] = dm;
    }
}

// Only a PersonCount of exactly -1 reads the shown record alone. Any other value builds the
// composite: each person's read passes through the work set, so it is copied into that person's
// column before the next read overwrites it.
void PointSets::NatalPointsSet() {
    s_.NatalET = recordMoment(s_.NatalShown, s_.ZoneDays);
    if (s_.PersonCount == -1) {
        TransitPointsAt(s_.NatalET, s_.NatalShown.Dlon, s_.NatalShown.Dlat);
        return;
    }
    const int n = compositePersons();
    for (int p = 0; p < n; ++p) {
        const NatalDataRecord& r = s_.BirthSet[p];
        TransitPointsAt(recordMoment(r, s_.ZoneDays), r.Dlon, r.Dlat);
        for (int j = 0; j < chartPointCount; ++j) {
            PersonPointLon[j][p] = PointLon[j];
            PersonPointDec[j][p] = PointDec[j];
        }
    }
    compositeMeans(n);
}

// On a hit nothing is read and refLon_ / refDec_ stand. A miss reads through the work set and
// overwrites PointLon and PointDec.
void PointSets::natalReference(EphmerisTime natal, double lon, double lat) {
    if (!(natalCached_ && natalCachedAt_ == natal && natalCachedLon_ == lon && natalCachedLat_ == lat)) {
        TransitPointsAt(natal, lon, lat);
        refLon_ = PointLon;
        refDec_ = PointDec;
        natalCached_ = true;
        natalCachedAt_ = natal;
        natalCachedLon_ = lon;
        natalCachedLat_ = lat;
    }
}

namespace {

// Days of life per day of ephemeris, its square (the angles' rate), and
// the sidereal month.
constexpr double tropicalYear = 365.2422;
// Dividing the elapsed time by this moves the angles' moment by about 7097 seconds for thirty
// years.
constexpr double tropicalYearSquared = 133401.8647;
constexpr double siderealMonth = 27.3216;
// Declination of a point that a method moves in longitude only.
constexpr double noDeclination = 100;

}  // namespace

void PointSets::methodSet(EphmerisTime natal, bool composite) {
    const double lon = s_.NatalShown.Dlon;
    const double lat = s_.NatalShown.Dlat;
    const std::int64_t delta = StepET - natal;
    // delta is in seconds and is negative for converse steps. tP takes one day per year, so thirty
    // years fall 30 days after the birth. tM takes one day per sidereal month, about 401 days for
    // thirty years. Y is the elapsed years, used as an arc of one degree per year.
    const EphmerisTime tP = natal + Trunc(static_cast<double>(delta) / tropicalYear);
    const EphmerisTime tA = Trunc(static_cast<double>(natal) + static_cast<double>(delta) / tropicalYearSquared);
    const EphmerisTime tM = natal + Trunc(static_cast<double>(delta) / siderealMonth);
    const double Y = static_cast<double>(delta) / 86400 / tropicalYear;
    const double s = (static_cast<double>(natal) / 86400 - 40000) * 1.002737909 + 0.671262 + lon / 360;
    const double theta0 = 2 * pi * (s - std::floor(s));
    auto& out = ProgPoints;

    auto takeWork = [&](int from, int to) {
        for (int j = from; j <= to; ++j) out[j] = {PointLon[j], PointDec[j]};
    };
    // Direction in longitude by an arc (methods 2 and 5).
    auto directLongitude = [&](double arc) {
        // Each natal point keeps its ecliptic latitude, found with the birth's obliquity. The arc
        // is added to the longitude without wrapping, and the declination is recomputed with the
        // final obliquity: that of tP for a composite, otherwise the fixed equinox's.
        const astro::Obliquity natalEps = astro::obliquityAt(natal);
        const astro::Obliquity finalEps = astro::obliquityAt(composite ? tP : s_.FixedEquinoxET);
        for (int j = 0; j < chartPointCount; ++j) {
            double ra = 0, beta = 0, dc = 0;
            astro::LpDcToRaBp(refLon_[j], refDec_[j], natalEps, ra, beta);
            const double l = refLon_[j] + arc;
            astro::LPBPTORADC(l, beta, finalEps, ra, dc);
            out[j] = {l, dc};
        }
    };
    // Direction in right ascension (methods 3 and 6).
    auto directRightAscension = [&](double arc) {
        // The arc moves the natal right ascension at fixed declination, and the longitude is found
        // from the moved point; the declination stays the natal one.
        const astro::Obliquity natalEps = astro::obliquityAt(natal);
        const astro::Obliquity finalEps = astro::obliquityAt(composite ? tP : s_.FixedEquinoxET);
        for (int j = 0; j < chartPointCount; ++j) {
            double ra = 0, beta = 0, l = 0, b = 0;
            astro::LpDcToRaBp(refLon_[j], refDec_[j], natalEps, ra, beta);
            astro::RADCTOLPBP(ra + arc, refDec_[j], finalEps, l, b);
            out[j] = {l, refDec_[j]};
        }
    };
    // Direction along the house circle (methods 4 and 7).
    auto directHouseCircle = [&](double arc) {
        // Points go to house-circle coordinates at the birth's sidereal angle and the place's
        // latitude. The arc shifts hx, and the result comes back as longitude and declination.
        const astro::Obliquity eps = astro::obliquityAt(s_.FixedEquinoxET);
        for (int j = 0; j < chartPointCount; ++j) {
            double ra = 0, beta = 0, hx = 0, hz = 0, dc = 0, l = 0, b = 0;
            astro::LpDcToRaBpHHxHHz(refLon_[j], refDec_[j], eps, theta0, lat, ra, beta, hx, hz);
            astro::HHxHHzToRaDcLpBp(hx + arc, hz, eps, theta0, lat, ra, dc, l, b);
            out[j] = {l, dc};
        }
    };
    auto solarArcRightAscension = [&](const astro::PlanetPointData& sun) {
        const astro::Obliquity eps = astro::obliquityAt(s_.FixedEquinoxET);
        double aS = 0, aN = 0, beta = 0;
        astro::LpDcToRaBp(sun.LP, sun.DC, eps, aS, beta);
        astro::LpDcToRaBp(refLon_[0], refDec_[0], eps, aN, beta);
        return DC360(aS - aN);
    };
    auto solarArcHouseCircle = [&](const astro::PlanetPointData& sun) {
        const astro::Obliquity eps = astro::obliquityAt(s_.FixedEquinoxET);
        double ra = 0, beta = 0, hS = 0, hN = 0, hz = 0;
        astro::LpDcToRaBpHHxHHz(sun.LP, sun.DC, eps, theta0, lat, ra, beta, hS, hz);
        astro::LpDcToRaBpHHxHHz(refLon_[0], refDec_[0], eps, theta0, lat, ra, beta, hN, hz);
        return DC360(hS - hN);
    };

    switch (s_.ProgMethod) {
        case 0:
            // The bodies of the day for a year first, so that the Part of
            // Fortune of the directed Ascendant takes this method's own Sun and
            // Moon.
            TransitPointsAt(tP, lon, lat);
            takeWork(0, 9);
            takeWork(15, 23);
            AnglesFromSiderealTime(tA, lon, lat);
            takeWork(10, 14);
            break;
        case 1:
            TransitPointsAt(tP, lon, lat);
            takeWork(0, 23);
            break;
        // Solar arc in longitude: the Sun read alone at tP, less the natal Sun, so the directed
        // Sun lands on the progressed Sun. At the birth the arc is 0.
        case 2: {
            const astro::PlanetPointData sun = OnePointRead(0, tP, lon, lat);
            natalReference(natal, lon, lat);
            directLongitude(DC360(sun.LP - refLon_[0]));
            break;
        }
        case 3: {
            const astro::PlanetPointData sun = OnePointRead(0, tP, lon, lat);
            natalReference(natal, lon, lat);
            directRightAscension(solarArcRightAscension(sun));
            break;
        }
        case 4: {
            const astro::PlanetPointData sun = OnePointRead(0, tP, lon, lat);
            natalReference(natal, lon, lat);
            directHouseCircle(solarArcHouseCircle(sun));
            break;
        }
        case 5:
            natalReference(natal, lon, lat);
            directLongitude(Y);
            break;
        case 6:
            natalReference(natal, lon, lat);
            directRightAscension(Y);
            break;
        case 7:
            natalReference(natal, lon, lat);
            directHouseCircle(Y);
            break;
        case 8:
            TransitPointsAt(tM, lon, lat);
            takeWork(0, 23);
            break;
        // Points 0 to 3 come from tP and the angles from tA. Points 4 to 9, plus 15 to 23 for a
        // single chart, are natal plus Y and marked with noDeclination. A composite takes 15 to 23
        // from tP instead.
        case 9: {
            TransitPointsAt(tP, lon, lat);
            takeWork(0, 3);
            if (composite) takeWork(15, 23);
            AnglesFromSiderealTime(tA, lon, lat);
            takeWork(10, 14);
            // Called only after the copies, because a cache miss overwrites the work set.
            natalReference(natal, lon, lat);
            const int last = composite ? 9 : 23;
            for (int j = 4; j <= last; ++j) {
                if (j >= 10 && j <= 14) continue;
                out[j] = {refLon_[j] + Y, noDeclination};
            }
            break;
        }
        default:
            break;  // the previous set stays
    }
}

// Uses s_.NatalET, which NatalPointsSet sets. After an unknown method the previous ProgPoints are
// copied again.
void PointSets::ProgressedPointsAt() {
    methodSet(s_.NatalET, false);
    for (int j = 0; j < chartPointCount; ++j) {
        PointLon[j] = ProgPoints[j][0];
        PointDec[j] = ProgPoints[j][1];
    }
}

// Each person's set is built from their own birth moment, with the composite's obliquity at tP.
// The place is always the shown record's, and the natal cache is refilled each time the birth
// moment changes.
void PointSets::ProgressedPointsAtMulti() {
    const int n = compositePersons();
    for (int p = 0; p < n; ++p) {
        methodSet(recordMoment(s_.BirthSet[p], s_.ZoneDays), true);
        for (int j = 0; j < chartPointCount; ++j) {
            PersonPointLon[j][p] = ProgPoints[j][0];
            PersonPointDec[j][p] = ProgPoints[j][1];
        }
    }
    compositeMeans(n);
}

}  // namespace timeasp
