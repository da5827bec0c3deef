// Coordinate conversions and corrections.
#include "coords.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>

#include "helpers.h"
#include "interpolation.h"
#include "moon.h"
#include "rounding.h"
#include "turns.h"

namespace astro {

namespace {

// Below this |X| the plain conversions take the colure branch.
constexpr double colureLimit = 0.0000001;

// Terrestrial-time day number of a moment (every moment enters here).
double dayNumber(EphmerisTime moment) { return static_cast<double>(clampMoment(moment)) / secondsPerDay; }

// Fold a latitude or declination that passed a pole back to -90..90; the
// longitude or right ascension goes to the other side of the pole.
void foldOverPole(double& latitude, double& longitude) {
    if (latitude > 90.0) {
        latitude = 180.0 - latitude;
        longitude += 180.0;
    }
    if (latitude < -90.0) {
        latitude = -180.0 - latitude;
        longitude += 180.0;
    }
}

}  // namespace

double EA(EphmerisTime moment) {
    const double T = (dayNumber(moment) - obliquityEpochDay) / daysPerJulianCentury;
    const double T3 = T * T * T;
    const double degrees = 23.43928 - 0.013 * T + 0.0000005551 * T3 - 0.000000000141 * T3 * T;
    return degrees / rad;
}

Obliquity obliquityAt(EphmerisTime moment) {
    const double e = EA(moment);
    return Obliquity{e, e * rad, std::sin(e), std::cos(e)};
}

void RADCTOLPBP(double ra, double dc, EphmerisTime moment, double& lp, double& bp) {
    RADCTOLPBP(ra, dc, obliquityAt(moment), lp, bp);
}

void RADCTOLPBP(double ra, double dc, const Obliquity& eps, double& lp, double& bp) {
    const double a = ra / rad;
    const double d = dc / rad;
    const double cd = std::cos(d);
    const double sd = std::sin(d);
    const double X = cd * std::cos(a);
    const double Y = sd * eps.sine + cd * std::sin(a) * eps.cosine;
    const double Z = sd * eps.cosine - cd * std::sin(a) * eps.sine;
    if (std::fabs(X) > colureLimit) {
        lp = std::atan2(Y, X) * rad;
        bp = std::atan2(Z, std::sqrt(X * X + Y * Y)) * rad;
    } else {
        if (std::fabs(ra - 90.0) < 0.1) {
            bp = dc - eps.degrees;
            lp = 90.0;
        } else {
            bp = dc + eps.degrees;
            lp = 270.0;
        }
        foldOverPole(bp, lp);
    }
    lp = DC360(lp);
}

void LPBPTORADC(double lp, double bp, EphmerisTime moment, double& ra, double& dc) {
    LPBPTORADC(lp, bp, obliquityAt(moment), ra, dc);
}

void LPBPTORADC(double lp, double bp, const Obliquity& eps, double& ra, double& dc) {
    const double l = lp / rad;
    const double b = bp / rad;
    const double cb = std::cos(b);
    const double sb = std::sin(b);
    const double X = cb * std::cos(l);
    const double Y = -sb * eps.sine + cb * std::sin(l) * eps.cosine;
    const double Z = sb * eps.cosine + cb * std::sin(l) * eps.sine;
    if (std::fabs(X) > colureLimit) {
        ra = std::atan2(Y, X) * rad;
        dc = std::atan2(Z, std::sqrt(X * X + Y * Y)) * rad;
    } else {
        if (std::fabs(lp - 90.0) < 0.1) {
            dc = bp + eps.degrees;
            ra = 90.0;
        } else {
            dc = bp - eps.degrees;
            ra = 270.0;
        }
        foldOverPole(dc, ra);
    }
    ra = DC360(ra);
}

void LpDcToRaBp(double lp, double dc, EphmerisTime moment, double& ra, double& bp) {
    LpDcToRaBp(lp, dc, obliquityAt(moment), ra, bp);
}

void LpDcToRaBp(double lp, double dc, const Obliquity& eps, double& ra, double& bp) {
    // sin dc = sin b cos e + cos b sin e sin l, solved for b as a - b' with
    // R sin(a - b') = -sin dc.
    const double l = lp / rad;
    const double sl = std::sin(l);
    const double sd = std::sin(dc / rad);
    const double k = -sl * eps.sine;
    const double a = std::atan2(k, eps.cosine);
    const double R2 = eps.cosine * eps.cosine + k * k;
    double q = 1.0 - sd * sd / R2;
    q = q > 0.0 ? std::sqrt(q) : -std::sqrt(std::fabs(q));
    const double b = a - std::atan2(-sd / std::sqrt(R2), q);
    const double X = std::cos(b) * std::cos(l);
    const double Y = -std::sin(b) * eps.sine + std::cos(b) * sl * eps.cosine;
    ra = DC360(std::atan2(Y, X) * rad);
    bp = DC180(b * rad);
}

void LpDcToRaBpHHxHHz(double lp, double dc, EphmerisTime moment, double siderealAngle, double latitude, double& ra,
                      double& bp, double& hx, double& hz) {
    LpDcToRaBpHHxHHz(lp, dc, obliquityAt(moment), siderealAngle, latitude, ra, bp, hx, hz);
}

void LpDcToRaBpHHxHHz(double lp, double dc, const Obliquity& eps, double siderealAngle, double latitude, double& ra,
                      double& bp, double& hx, double& hz) {
    LpDcToRaBp(lp, dc, eps, ra, bp);
    const double H = siderealAngle - ra / rad;
    const double f = latitude / rad;
    const double d = dc / rad;
    const double sf = std::sin(f);
    const double cf = std::cos(f);
    const double sd = std::sin(d);
    const double cd = std::cos(d);
    double U = sf * sd + cf * cd * std::cos(H);        // towards the zenith
    const double W = cd * std::sin(H);                 // towards the west point
    const double N = cf * sd - sf * cd * std::cos(H);  // towards the north point
    if (U == 0.0) {
        U = -0.000000001;
    }
    const double w = std::atan2(W, U);
    // arctan(cos w * N / U), written so that it stays defined at every input.
    hz = std::atan2(N, std::hypot(U, W)) * rad;
    hx = DC360(270.0 - w * rad);
}

void HHxHHzToRaDcLpBp(double hx, double hz, EphmerisTime moment, double siderealAngle, double latitude, double& ra,
                      double& dc, double& lp, double& bp) {
    HHxHHzToRaDcLpBp(hx, hz, obliquityAt(moment), siderealAngle, latitude, ra, dc, lp, bp);
}

void HHxHHzToRaDcLpBp(double hx, double hz, const Obliquity& eps, double siderealAngle, double latitude, double& ra,
                      double& dc, double& lp, double& bp) {
    const double w = DC360(270.0 - hx) / rad;
    const double z = hz / rad;
    const double U = std::cos(z) * std::cos(w);
    const double W = std::cos(z) * std::sin(w);
    const double N = std::sin(z);
    const double f = latitude / rad;
    const double c = std::cos(f) * U - std::sin(f) * N;  // cos dc cos H
    const double s = std::sin(f) * U + std::cos(f) * N;  // sin dc
    const double H = std::atan2(W, c);
    // arctan(cos H * s / c), written so that it stays defined where c is 0.
    dc = DC180(std::atan2(s, std::hypot(W, c)) * rad);
    ra = (siderealAngle - H) * rad;
    // The right ascension is handed back unreduced, but the colure branch of
    // the conversion compares it with 90 degrees: reduce it there, or a point
    // of right ascension 450 would come back on the wrong side of the pole.
    RADCTOLPBP(DC360(ra), dc, eps, lp, bp);
}

void SaisaKeisan(EphmerisTime moment, EphmerisTime epoch, double& lp) {
    const double d1 = dayNumber(moment);
    const double d2 = dayNumber(epoch);
    const double shift = ((d2 + d1 - 103089.0) * 0.00000006707734 + 50.3878) * (d2 - d1) / 365.25 / arcsecondsPerDegree;
    lp = DC180(lp + shift);
}

void SisaKeisan(EphmerisTime moment, double placeLongitude, double placeLatitude, double& lp, double& dc) {
    SisaKeisan(moment, obliquityAt(moment), TrueMoonPositionRR(moment), placeLongitude, placeLatitude, lp, dc);
}

void SisaKeisan(EphmerisTime moment, const Obliquity& eps, double moonDistance, double placeLongitude,
                double placeLatitude, double& lp, double& dc) {
    // Local sidereal angle from the terrestrial-time day number.
    const double S = (dayNumber(moment) - 40000.0) * 1.002737909 + 0.671262 + placeLongitude / 360.0;
    const double theta = (S - static_cast<double>(Trunc(S))) * 2.0 * pi;
    // The observer (km), in the direction of the place's latitude, in ecliptic
    // coordinates.
    const double f = placeLatitude / rad;
    const double rho = 6378.16 * (0.99832707 + 0.00167644 * std::cos(2.0 * f) - 0.00000352 * std::cos(4.0 * f));
    const double cf = std::cos(f), sf = std::sin(f);
    const double ct = std::cos(theta), st = std::sin(theta);
    const double Xo = rho * cf * ct;
    const double Yo = rho * (cf * st * eps.cosine + sf * eps.sine);
    const double Zo = rho * (sf * eps.cosine - cf * st * eps.sine);
    // The Moon (km).
    double ra = 0.0, bp = 0.0;
    LpDcToRaBp(lp, dc, eps, ra, bp);
    const double R = moonDistance;
    const double l = lp / rad, b = bp / rad;
    const double dx = R * std::cos(b) * std::cos(l) - Xo;
    const double dy = R * std::cos(b) * std::sin(l) - Yo;
    const double dz = R * std::sin(b) - Zo;
    // Topocentric longitude and latitude; atan2(dz, dx / cos l') written so
    // that it stays defined where cos l' is 0.
    const double l2 = std::atan2(dy, dx);
    const double b2 = std::atan2(dz, std::hypot(dx, dy));
    // Back to a declination: arctan(cos ra' Z2 / X2), likewise.
    const double X2 = std::cos(b2) * std::cos(l2);
    const double Y2 = -std::sin(b2) * eps.sine + std::cos(b2) * std::sin(l2) * eps.cosine;
    const double Z2 = std::sin(b2) * eps.cosine + std::cos(b2) * std::sin(l2) * eps.sine;
    lp = DC360(l2 * rad);
    dc = std::atan2(Z2, std::hypot(X2, Y2)) * rad;
}

namespace {

// Position modes that add the nutation in longitude (true geometric, true
// apparent).
bool addsNutation(std::int32_t mode) { return mode == 0 || mode == 2; }

}  // namespace

void PP3LPEX(double y0, double y1, double y2, double y3, double x, double h, double t, std::int32_t mode, double& lp,
             std::int32_t& direction, double& dailyMotion) {
    double v = interpolation::longitudeAt(y0, y1, y2, y3, x / h, h, direction, dailyMotion);
    if (addsNutation(mode)) {
        v += PP4(t);
    }
    lp = DC360(v);
}

void PP3LP(double y0, double y1, double y2, double y3, double x, double h, double t, std::int32_t mode, double& lp,
           std::int32_t& direction) {
    double dailyMotion = 0.0;
    PP3LPEX(y0, y1, y2, y3, x, h, t, mode, lp, direction, dailyMotion);
}

void PP3DC(double y0, double y1, double y2, double y3, double x, double h, double& value) {
    value = interpolation::declinationAt(y0, y1, y2, y3, x / h);
}

namespace {

// One term of the nutation in longitude: multiples of the five arguments and
// the coefficient (a + b T) arc seconds of the sine.
struct NutationTerm {
    signed char ls;  // mean longitude of the Sun
    signed char ps;  // longitude of the Sun's perigee
    signed char nn;  // longitude of the Moon's ascending node
    signed char lm;  // mean longitude of the Moon
    signed char pm;  // longitude of the Moon's perigee
    double a;        // coefficient (arc seconds)
    double b;        // its rate (arc seconds per Julian century)
};

constexpr NutationTerm nutationTerms[] = {
    // 1-10
    {0, 0, 1, 0, 0, -17.1996, -0.01742},
    {2, 0, 0, 0, 0, -1.3187, -0.00016},
    {0, 0, 2, 0, 0, 0.2062, 0.00002},
    {1, -1, 0, 0, 0, 0.14269, -0.00034},
    {3, -1, 0, 0, 0, -0.0517, 0.00012},
    {1, 1, 0, 0, 0, 0.0217, -0.00005},
    {2, 0, -1, 0, 0, 0.0129, 0.00001},
    {2, 0, 0, 0, -2, 0.0048, 0.0},
    {0, 0, -1, 0, 2, 0.0046, 0.0},
    {2, 0, -2, 0, 0, -0.0022, 0.0},
    // 11-20
    {2, -2, 0, 0, 0, 0.0017, 0.00001},
    {4, -2, 0, 0, 0, -0.0016, 0.00001},
    {1, 0, 0, 0, 0, -0.0015, 0.0},
    {-1, 0, 2, 0, 0, -0.0012, 0.0},
    {0, -2, 2, 0, 0, -0.0011, 0.0},
    {0, 0, 0, 2, 0, -0.2274, -0.00002},
    {0, 0, 0, 1, -1, 0.0712, 0.00001},
    {0, 0, -1, 2, 0, -0.0386, 0.00004},
    {0, 0, 0, 3, -1, -0.0301, 0.0},
    {2, 0, 0, -1, -1, -0.0158, 0.0},
    // 21-30
    {0, 0, 0, 1, 1, -0.0123, 0.0},
    {0, 0, 1, 1, -1, -0.0063, 0.00001},
    {-2, 0, 0, 2, 0, -0.0063, 0.0},
    {-2, 0, 0, 3, 1, -0.0059, 0.0},
    {0, 0, 1, -1, 1, -0.0058, 0.00001},
    {0, 0, -1, 3, -1, -0.0051, 0.0},
    {-2, 0, 0, 4, 0, -0.0038, 0.0},
    {0, 0, 0, 4, -2, -0.0031, 0.0},
    {2, 0, 0, 1, -1, -0.0029, 0.0},
    {0, 0, 0, 2, -2, -0.0029, 0.0},
    // 31-35
    {0, 0, -2, 2, 0, -0.0026, 0.0},
    {0, 0, -1, 1, 1, -0.0021, 0.0},
    {-2, 0, 1, 1, 1, -0.0016, 0.0},
    {2, 0, 1, -1, -1, -0.0013, 0.0},
    {-2, 0, -1, 3, 1, -0.0010, 0.0},
};

}  // namespace

static_assert(multiplesFit<4>(nutationTerms, &NutationTerm::ls, &NutationTerm::ps, &NutationTerm::nn, &NutationTerm::lm,
                              &NutationTerm::pm));

namespace {

using NutationMultiples = astro::Multiples<4>;

// The five arguments of the series, degrees: c0 + c1 T + c2 T^2, T Julian
// centuries from J2000.
struct NutationArgument {
    double c0, c1, c2;
    double at(double T, double T2) const { return c0 + c1 * T + c2 * T2; }
};
constexpr NutationArgument nutationArguments[5] = {
    {280.466457, 36000.769750833, 0.000303333},  // Ls, mean longitude of the Sun
    {282.937348, 1.719459722, -0.00045694},      // Ps, longitude of the Sun's perigee
    {125.04455, -1934.136185, 0.0012076},        // Nn, longitude of the Moon's node
    {218.316646, 481267.8811, -0.00133},         // Lm, mean longitude of the Moon
    {83.353243, 4069.013568, -0.0103217},        // Pm, longitude of the Moon's perigee
};

// The turns through the multiples of the five arguments at T.
struct NutationTurns {
    NutationMultiples Ls, Ps, Nn, Lm, Pm;
    explicit NutationTurns(double T) : NutationTurns(T, T * T) {}

private:
    NutationTurns(double T, double T2)
        : Ls(turnOfDegrees(nutationArguments[0].at(T, T2))),
          Ps(turnOfDegrees(nutationArguments[1].at(T, T2))),
          Nn(turnOfDegrees(nutationArguments[2].at(T, T2))),
          Lm(turnOfDegrees(nutationArguments[3].at(T, T2))),
          Pm(turnOfDegrees(nutationArguments[4].at(T, T2))) {}
};

// a x b where the flags say which factor is the turn through 0 (a multiple
// 0): that product is the other factor exactly, so it is skipped.
template <bool UnitA, bool UnitB>
Turn productOf(const Turn& a, const Turn& b) {
    if constexpr (UnitA) {
        return b;
    } else if constexpr (UnitB) {
        return a;
    } else {
        return a * b;
    }
}

// Term K's turn, (Ls Ps) (Nn Lm) Pm as the table's multiples give it, with
// the products by a zero multiple left out (most terms have two or three).
template <std::size_t K>
Turn nutationTurn(const NutationTurns& x) {
    constexpr NutationTerm t = nutationTerms[K];
    constexpr bool u1 = t.ls == 0, u2 = t.ps == 0, u3 = t.nn == 0, u4 = t.lm == 0, u5 = t.pm == 0;
    const Turn a = productOf<u1, u2>(x.Ls[t.ls], x.Ps[t.ps]);
    const Turn b = productOf<u3, u4>(x.Nn[t.nn], x.Lm[t.lm]);
    return productOf<u1 && u2 && u3 && u4, u5>(productOf<u1 && u2, u3 && u4>(a, b), x.Pm[t.pm]);
}

// The sum of the terms, smallest first.
template <std::size_t... I>
double nutationSum(double T, const NutationTurns& x, std::index_sequence<I...>) {
    constexpr std::size_t last = std::size(nutationTerms) - 1;
    double sum = 0.0;
    ((sum += (nutationTerms[last - I].a + nutationTerms[last - I].b * T) * nutationTurn<last - I>(x).s), ...);
    return sum;
}

// Each term's rate, radians per Julian century at T: w0 + w1 T, from the
// arguments' rates c1 + 2 c2 T and the term's multiples.
struct NutationRate {
    double w0, w1;
};
constexpr auto nutationRates = [] {
    std::array<NutationRate, std::size(nutationTerms)> out{};
    for (std::size_t j = 0; j < out.size(); ++j) {
        const NutationTerm& t = nutationTerms[j];
        const int k[5] = {t.ls, t.ps, t.nn, t.lm, t.pm};
        double w0 = 0, w1 = 0;
        for (int i = 0; i < 5; ++i) {
            w0 += k[i] * nutationArguments[i].c1;
            w1 += k[i] * 2.0 * nutationArguments[i].c2;
        }
        out[j] = {w0 / rad, w1 / rad};
    }
    return out;
}();

// The sum of the terms and its first three derivatives in T (Julian
// centuries), the second and third divided by 2 and 6.
template <std::size_t... I>
std::array<double, 4> nutationExpansion(double T, std::index_sequence<I...>) {
    constexpr std::size_t count = std::size(nutationTerms);
    const NutationTurns x(T);
    Turn z[count];
    ((z[I] = nutationTurn<I>(x)), ...);
    double e0 = 0, e1 = 0, e2 = 0, e3 = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Smallest first. (a + b T) sin(phi) with phi' = w: its
        // derivatives, phi'' taken as 0 (the arguments' own change of rate
        // moves a quarter day's value by less than 1e-15 degree).
        const std::size_t j = count - 1 - i;
        const NutationTerm& t = nutationTerms[j];
        const double w = nutationRates[j].w0 + nutationRates[j].w1 * T;
        const double a = t.a + t.b * T;
        const double aw = a * w, bw = t.b * w;
        e0 += a * z[j].s;
        e1 += t.b * z[j].s + aw * z[j].c;
        e2 += 2.0 * bw * z[j].c - aw * w * z[j].s;
        e3 -= 3.0 * bw * w * z[j].s + aw * w * w * z[j].c;
    }
    return {e0, e1, e2 / 2.0, e3 / 6.0};
}

// The nutation's expansion about the last quarter day this thread asked for.
struct NutationNear {
    std::int64_t quarter = std::numeric_limits<std::int64_t>::min();
    double T0 = 0;
    std::array<double, 4> e{};
};
thread_local NutationNear nutationNear;

}  // namespace

double nutationInLongitude(double dayNumberTT) {
    const std::int64_t quarter = std::llround(dayNumberTT * 4.0);
    NutationNear& near = nutationNear;
    if (near.quarter != quarter) {
        const double T = (static_cast<double>(quarter) / 4.0 - mjdJ2000) / daysPerJulianCentury;
        near.quarter = quarter;
        near.T0 = T;
        near.e = nutationExpansion(T, std::make_index_sequence<std::size(nutationTerms)>{});
    }
    const double d = (dayNumberTT - mjdJ2000) / daysPerJulianCentury - near.T0;
    return (near.e[0] + d * (near.e[1] + d * (near.e[2] + d * near.e[3]))) / arcsecondsPerDegree;
}

double PP4(double dayNumberTT) {
    const double T = (dayNumberTT - mjdJ2000) / daysPerJulianCentury;
    // Each argument's sine from the turns through the multiples of the five.
    return nutationSum(T, NutationTurns(T), std::make_index_sequence<std::size(nutationTerms)>{}) / arcsecondsPerDegree;
}

namespace {

// One band of the refraction table: from its first whole degree, the value
// at that degree less a slope per degree (arc minutes).
struct RefractionBand {
    int first;     // first whole degree of the band
    int start;     // degree at which the value applies
    double value;  // refraction at start (arc minutes)
    double slope;  // decrease per degree (arc minutes)
};

constexpr RefractionBand refractionBands[] = {
    {1, 1, 24.283, 6.066},
    {2, 2, 18.217, 3.884},
    {3, 3, 14.333, 2.65},
    {4, 4, 11.683, 1.866},
    {5, 5, 9.817, 1.4},
    {6, 6, 8.417, 1.05},
    {7, 7, 7.367, 0.85},
    {8, 8, 6.517, 0.667},
    // Band 9 runs from where band 8 arrives at 9 degrees to 5.283 at 10.
    {9, 9, 6.517 - 0.667, 6.517 - 0.667 - 5.283},
    {10, 10, 5.283, 0.425},
    {12, 12, 4.433, 0.3165},
    {14, 14, 3.8, 0.2415},
    {16, 16, 3.317, 0.192},
    {18, 18, 2.933, 0.15},
    {20, 20, 2.633, 0.1132},
    {25, 25, 2.067, 0.08},
    {30, 30, 1.667, 0.0568},
    {35, 35, 1.383, 0.0466},
    {40, 40, 1.15, 0.0366},
    {45, 45, 0.967, 0.03},
    {50, 50, 0.817, 0.0268},
    {55, 55, 0.683, 0.0266},
    {60, 60, 0.55, 0.02},
    {65, 65, 0.45, 0.02},
    {70, 70, 0.35, 0.0166},
    {75, 75, 0.267, 0.02},
    {80, 80, 0.167, 0.0168},
    {85, 85, 0.083, 0.0166},
};

// From this whole degree on the refraction is 0.
constexpr int refractionZeroFrom = 89;

}  // namespace

double Taikisa(double altitude) {
    const double k = std::fabs(static_cast<double>(Floor(altitude)));
    const double a = std::fabs(altitude);
    if (k >= refractionZeroFrom) {
        return 0.0;  // at the zenith, and no altitude beyond +-90 degrees
    }
    if (k == 0.0) {
        return (34.4 - 12.883 * a + 2.766 * a * a) / 60.0;
    }
    const RefractionBand* band = &refractionBands[0];
    for (const RefractionBand& b : refractionBands) {
        if (b.first <= k) {
            band = &b;
        }
    }
    return (band->value - (a - band->start) * band->slope) / 60.0;
}

}  // namespace astro
