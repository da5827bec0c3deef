// Analytic Moon: truncated series of the lunar theory ELP 2000-85.
//
// References:
//   M. Chapront-Touze, J. Chapront, "ELP 2000-85: a semi-analytical lunar
//   ephemeris adequate for historical times", A&A 190, 342 (1988), for the
//   mean arguments and the series;
//   M. Chapront-Touze, J. Chapront, "The lunar ephemeris ELP 2000",
//   A&A 124, 50 (1983), for the main problem.
// The longitude, latitude and distance series are derived from ELP 2000-82B
// by tools/elpseries (generated/moon_series.cpp); the perigee and node series
// are held here.
//
// Precision: every angle is formed in degrees from its polynomial and turned
// into radians without being reduced to one turn first; a term's argument
// grows to about 10^7 degrees within a few thousand years, where a double
// still resolves 10^-9 degree. Terms are summed in order of decreasing
// amplitude, as the tables hold them.

#include "moon.h"

#include <cmath>

#include "batchtrig.h"
#include "coords.h"
#include "generated/moon_series.h"
#include "helpers.h"
#include "rounding.h"
#include "turns.h"

namespace astro {

namespace {

using moonseries::AdditionalTerm;
using moonseries::MainTerm;

// Mean arguments of the Moon's theory, degrees, as polynomials in T, T2, T3
// and T4 (T2 = T^2 / 10^4, T3 = T2 T / 100, T4 = T3 T / 100).
struct MeanArgument {
    double c0, c1, c2, c3, c4;
    double at(double T, double T2, double T3, double T4) const { return c0 + c1 * T + c2 * T2 + c3 * T3 + c4 * T4; }
    // Degrees per Julian century.
    double rate(double T) const { return c1 + T * (2e-4 * c2 + T * (3e-6 * c3 + T * 4e-8 * c4)); }
};

// L', mean longitude of the Moon
constexpr MeanArgument kL = {218.31665, 481267.88134, -13.268, 1.856, -1.534};
// D, mean elongation of the Moon
constexpr MeanArgument kD = {297.8502042, 445267.1115168, -16.300, 1.832, -0.884};
// M, mean anomaly of the Sun
constexpr MeanArgument kM = {357.5291092, 35999.0502909, -1.536, 0.041, 0.0};
// M', mean anomaly of the Moon
constexpr MeanArgument kMp = {134.9634114, 477198.8676313, 89.970, 14.348, -6.797};
// F, mean argument of latitude of the Moon
constexpr MeanArgument kF = {93.2720993, 483202.0175273, -34.029, -0.284, 0.116};
// Mean longitude of the ascending node
constexpr MeanArgument kNode = {125.0446, -1934.13618, 20.762, 2.139, -1.650};
// Mean longitude of the perigee
constexpr MeanArgument kPerigee = {83.353, 4069.0137, -103.238, -12.492, 5.263};

// Mean distance of the Moon, km (the distance series are cosines about it).
constexpr double kMeanDistance = 385000.57;

// Inclination of the lunar orbit to the ecliptic, degrees.
constexpr double kInclination = 5.15668983;

// The turns through the multiples of a mean argument that the series use.
using Multiples = astro::Multiples<10>;

// The turns through the multiples of D, M, M' and F of one moment.
struct MeanTurns {
    Multiples d, m, mp, f;
    MeanTurns(double T, double T2, double T3, double T4)
        : d(kD.at(T, T2, T3, T4) / rad),
          m(kM.at(T, T2, T3, T4) / rad),
          mp(kMp.at(T, T2, T3, T4) / rad),
          f(kF.at(T, T2, T3, T4) / rad) {}
};

// Sum of A sin(i D + j M + k M' + l F), or of cosines.
template <bool Cosine, std::size_t N>
double sumMain(const std::array<MainTerm, N>& terms, const MeanTurns& a) {
    double s = 0.0;
    for (const MainTerm& t : terms) {
        const Turn z = (a.d[t.d] * a.m[t.m]) * (a.mp[t.mp] * a.f[t.f]);
        s += t.a * (Cosine ? z.c : z.s);
    }
    return s;
}

template <bool Cosine, std::size_t N>
double sumMain(const std::array<MainTerm, N>& terms, double T, double T2, double T3, double T4) {
    return sumMain<Cosine>(terms, MeanTurns(T, T2, T3, T4));
}

// A sum of sines and its rate per Julian century, in the series' unit.
struct SumAndRate {
    double sum = 0.0, rate = 0.0;
};

// sumMain<false> with its rate: the same sum, formed by the same steps, and
// the sum of A cos(...) times the argument's rate.
template <std::size_t N>
SumAndRate sumMainWithRate(const std::array<MainTerm, N>& terms, double T, const MeanTurns& a) {
    const double dRate = kD.rate(T) / rad, mRate = kM.rate(T) / rad;
    const double mpRate = kMp.rate(T) / rad, fRate = kF.rate(T) / rad;
    SumAndRate out;
    for (const MainTerm& t : terms) {
        const Turn z = (a.d[t.d] * a.m[t.m]) * (a.mp[t.mp] * a.f[t.f]);
        out.sum += t.a * z.s;
        out.rate += t.a * z.c * (t.d * dRate + t.m * mRate + t.mp * mpRate + t.f * fRate);
    }
    return out;
}

// Sum of A sin(phase + rate T), or of cosines.
template <bool Cosine, std::size_t N>
double sumAdditional(const std::array<AdditionalTerm, N>& terms, double T) {
    double v[N];
    for (std::size_t i = 0; i < N; ++i) v[i] = (terms[i].phase + terms[i].rate * T) / rad;
    if (Cosine) {
        batchCos(v, v, N);
    } else {
        batchSin(v, v, N);
    }
    double s = 0.0;
    for (std::size_t i = 0; i < N; ++i) s += terms[i].a * v[i];
    return s;
}

// Perigee series: amplitudes in degrees, terms 1-58.
constexpr std::array<MainTerm, 58> kMPP1 = {{
    // 1-10
    {2, 0, -1, 0, -15.448},
    {2, 0, -2, 0, -9.642},
    {0, 0, 1, 0, -2.721},
    {4, 0, -3, 0, 2.607},
    {4, 0, -2, 0, 2.085},
    {2, 0, 1, 0, 1.477},
    {4, 0, -4, 0, 0.968},
    {2, -1, -1, 0, -0.949},
    {6, 0, -4, 0, -0.703},
    {2, 0, 0, 0, -0.660},
    // 11-20
    {2, 0, -3, 0, -0.577},
    {0, 0, 2, 0, -0.524},
    {6, 0, -5, 0, -0.482},
    {0, 1, 0, 0, 0.452},
    {6, 0, -3, 0, -0.381},
    {2, -1, -2, 0, -0.342},
    {0, 0, 3, 0, -0.312},
    {1, 0, -1, 0, 0.282},
    {4, -1, -2, 0, 0.255},
    {4, -1, -3, 0, 0.252},
    // 21-30
    {0, 0, 2, -2, -0.211},
    {8, 0, -5, 0, 0.193},
    {8, 0, -6, 0, 0.191},
    {2, 0, -4, 0, -0.184},
    {2, 0, 2, 0, 0.182},
    {6, 0, -6, 0, -0.158},
    {4, 0, -5, 0, 0.148},
    {6, -1, -4, 0, -0.111},
    {2, -1, 1, 0, 0.101},
    {8, 0, -7, 0, 0.100},
    // 31-40
    {2, 1, -1, 0, 0.087},
    {8, 0, -4, 0, 0.080},
    {0, 1, -1, 0, 0.080},
    {4, -1, -4, 0, 0.077},
    {2, 0, -5, 0, -0.073},
    {6, -1, -3, 0, -0.071},
    {10, 0, -7, 0, -0.069},
    {6, -1, -5, 0, -0.067},
    {3, 0, -2, 0, -0.067},
    {4, 0, -6, 0, 0.055},
    // 41-50
    {0, 0, 1, -2, 0.055},
    {10, 0, -6, 0, -0.054},
    {0, 0, 4, 0, -0.052},
    {10, 0, -8, 0, -0.050},
    {3, 0, -3, 0, -0.049},
    {2, 0, -3, 2, -0.047},
    {1, 1, -1, 0, -0.044},
    {2, -1, 0, 0, -0.043},
    {8, -1, -5, 0, 0.042},
    {0, 1, 1, 0, -0.042},
    // 51-58
    {6, 0, -7, 0, -0.041},
    {2, -2, -1, 0, -0.040},
    {8, -1, -6, 0, 0.038},
    {2, 0, -4, 2, -0.037},
    {4, 0, -1, 0, 0.036},
    {8, 0, -8, 0, 0.035},
    {2, -1, -3, 0, -0.034},
    {0, 1, -2, 0, 0.031},
}};

static_assert(multiplesFit<10>(kMPP1, &MainTerm::d, &MainTerm::m, &MainTerm::mp, &MainTerm::f));

// Perigee, terms multiplied by T; amplitude in 1/1000 degree.
constexpr std::array<AdditionalTerm, 1> kMPP2 = {{{2.4, 103.2, 377336.3}}};

// Node series: amplitudes in degrees, terms 1-22.
constexpr std::array<MainTerm, 22> kMPN1 = {{
    // 1-10
    {2, 0, 0, -2, -1.4979},
    {0, 1, 0, 0, -0.1500},
    {2, 0, 0, 0, -0.1226},
    {0, 0, 0, 2, 0.1176},
    {0, 0, 2, -2, -0.0801},
    {2, -1, 0, -2, -0.0616},
    {2, 0, -1, 0, 0.0490},
    {0, 0, 1, -2, 0.0409},
    {0, 0, 1, 0, 0.0327},
    {2, 1, 0, -2, 0.0324},
    // 11-20
    {4, 0, 0, -4, 0.0196},
    {2, 0, -1, -2, 0.0180},
    {2, 0, -2, 0, 0.0150},
    {2, 0, 1, -2, -0.0150},
    {2, -1, 0, 0, -0.0078},
    {2, 0, 1, 0, -0.0045},
    {0, 0, 1, 2, 0.0044},
    {1, 0, -1, 0, -0.0042},
    {0, 1, 0, -2, -0.0031},
    {2, -1, -1, 0, 0.0031},
    // 21-22
    {2, 0, 0, -4, 0.0029},
    {0, 1, 0, 2, 0.0028},
}};

static_assert(multiplesFit<10>(kMPN1, &MainTerm::d, &MainTerm::m, &MainTerm::mp, &MainTerm::f));

// Node, further terms; amplitudes in 1/1000 degree.
constexpr std::array<AdditionalTerm, 2> kMPN2 = {{{25.9, 125.0, -1934.1}, {-4.3, 220.2, -1935.5}}};
// Node, terms multiplied by T; amplitude in 1/1000 degree.
constexpr std::array<AdditionalTerm, 1> kMPN3 = {{{0.38, 357.5, 35999.1}}};

// The time argument of every routine: T in Julian centuries of terrestrial
// time from J2000.0 (modified Julian day 51544.5) and its scaled powers.
struct TimeArgument {
    double T, T2, T3, T4;
    explicit TimeArgument(EphmerisTime moment)
        : T((static_cast<double>(clampMoment(moment)) / secondsPerDay - mjdJ2000) / daysPerJulianCentury),
          T2(T * T / 10000.0),
          T3(T2 * T / 100.0),
          T4(T3 * T / 100.0) {}
};

// A longitude that may run to many turns, brought within one span of 36000
// degrees of zero (keeping its sign) and then into [0, 360).
double reduceLongitude(double x) {
    const double q = x / 36000.0;
    const std::int64_t n = Trunc(q);
    return DC360((q - static_cast<double>(n)) * 36000.0);
}

// sumAdditional<false> with its rate: the same sum, formed by the same
// steps.
template <std::size_t N>
SumAndRate sumAdditionalWithRate(const std::array<AdditionalTerm, N>& terms, double T) {
    double v[N], c[N];
    for (std::size_t i = 0; i < N; ++i) v[i] = (terms[i].phase + terms[i].rate * T) / rad;
    batchCos(v, c, N);
    batchSin(v, v, N);
    SumAndRate out;
    for (std::size_t i = 0; i < N; ++i) out.sum += terms[i].a * v[i];
    for (std::size_t i = 0; i < N; ++i) out.rate += terms[i].a * c[i] * (terms[i].rate / rad);
    return out;
}

}  // namespace

// --- Series ------------------------------------------------------------------

double MPV1(double T, double T2, double T3, double T4) { return sumMain<false>(moonseries::kMPV1, T, T2, T3, T4); }
double MPV2(double T) { return sumAdditional<false>(moonseries::kMPV2, T); }
double MPV3(double T) { return sumAdditional<false>(moonseries::kMPV3, T); }
double MPV4(double T) { return sumAdditional<false>(moonseries::kMPV4, T); }

double MPU1(double T, double T2, double T3, double T4) { return sumMain<false>(moonseries::kMPU1, T, T2, T3, T4); }
double MPU2(double T) { return sumAdditional<false>(moonseries::kMPU2, T); }
double MPU3(double T) { return sumAdditional<false>(moonseries::kMPU3, T); }
double MPU4(double T) { return sumAdditional<false>(moonseries::kMPU4, T); }

double MPR1(double T, double T2, double T3, double T4) { return sumMain<true>(moonseries::kMPR1, T, T2, T3, T4); }
double MPR2(double T) { return sumAdditional<true>(moonseries::kMPR2, T); }
double MPR3(double T) { return sumAdditional<true>(moonseries::kMPR3, T); }
double MPR4(double T) { return sumAdditional<true>(moonseries::kMPR4, T); }

double MPP1(double T, double T2, double T3, double T4) { return sumMain<false>(kMPP1, T, T2, T3, T4); }
double MPP2(double T) { return sumAdditional<false>(kMPP2, T); }

double MPN1(double T, double T2, double T3, double T4) { return sumMain<false>(kMPN1, T, T2, T3, T4); }
double MPN2(double T) { return sumAdditional<false>(kMPN2, T); }
double MPN3(double T) { return sumAdditional<false>(kMPN3, T); }

// --- Positions ---------------------------------------------------------------

double TrueMoonPositionLP(EphmerisTime moment) {
    const TimeArgument t(moment);
    // The Moon's mean longitude L', each product reduced by itself before it is
    // added or subtracted.
    double l = DC360(kL.c1 * t.T) + kL.c0 - DC360(-kL.c2 * t.T2) + DC360(kL.c3 * t.T3) - DC360(-kL.c4 * t.T4);
    l += MPV1(t.T, t.T2, t.T3, t.T4);
    l += (MPV2(t.T) + t.T * MPV3(t.T) + t.T2 * MPV4(t.T)) / 1000.0;
    return DC360(l);
}

double TrueMoonPositionBP(EphmerisTime moment) {
    const TimeArgument t(moment);
    return DC180(MPU1(t.T, t.T2, t.T3, t.T4) + (MPU2(t.T) + t.T * MPU3(t.T) + t.T2 * MPU4(t.T)) / 1000.0);
}

namespace {

// MPR2, MPR3 and MPR4 of T, their cosines taken in one batch; each sum is
// formed as sumAdditional<true> forms it.
struct AdditionalDistance {
    double r2, r3, r4;
};
AdditionalDistance additionalDistance(double T) {
    constexpr std::size_t n2 = moonseries::kMPR2.size(), n3 = moonseries::kMPR3.size();
    constexpr std::size_t n4 = moonseries::kMPR4.size();
    double v[n2 + n3 + n4];
    double* arguments = v;
    auto append = [&](const auto& terms) {
        for (const AdditionalTerm& t : terms) *arguments++ = (t.phase + t.rate * T) / rad;
    };
    append(moonseries::kMPR2);
    append(moonseries::kMPR3);
    append(moonseries::kMPR4);
    batchCos(v, v, n2 + n3 + n4);
    auto sum = [](const auto& terms, const double* c) {
        double s = 0.0;
        for (std::size_t i = 0; i < terms.size(); ++i) s += terms[i].a * c[i];
        return s;
    };
    return {sum(moonseries::kMPR2, v), sum(moonseries::kMPR3, v + n2), sum(moonseries::kMPR4, v + n2 + n3)};
}

// TrueMoonPositionRR from the turns of its moment.
double moonDistance(const TimeArgument& t, const MeanTurns& a) {
    const AdditionalDistance r = additionalDistance(t.T);
    return sumMain<true>(moonseries::kMPR1, a) + kMeanDistance + r.r2 + t.T * r.r3 + t.T2 * r.r4;
}

// trueMoonNodeWithRate from the turns of its moment.
LongitudeAndRate nodeWithRate(const TimeArgument& t, const MeanTurns& a) {
    const SumAndRate n1 = sumMainWithRate(kMPN1, t.T, a);
    const SumAndRate n2 = sumAdditionalWithRate(kMPN2, t.T);
    const SumAndRate n3 = sumAdditionalWithRate(kMPN3, t.T);
    // As TrueMoonPositionND forms it.
    const double x = n1.sum + kNode.at(t.T, t.T2, t.T3, t.T4) + (t.T * n3.sum + n2.sum) / 1000.0;
    const double rate = n1.rate + kNode.rate(t.T) + (n3.sum + t.T * n3.rate + n2.rate) / 1000.0;
    return {reduceLongitude(x), rate};
}

// trueMoonApogeeWithRate from the turns of its moment.
LongitudeAndRate apogeeWithRate(const TimeArgument& t, const MeanTurns& a, double node, double& latitude) {
    const SumAndRate p1 = sumMainWithRate(kMPP1, t.T, a);
    const SumAndRate p2 = sumAdditionalWithRate(kMPP2, t.T);
    // As TrueMoonPositionPE and trueMoonApogee form it.
    const double x = p1.sum + kPerigee.at(t.T, t.T2, t.T3, t.T4) + t.T * p2.sum / 1000.0;
    const double rate = p1.rate + kPerigee.rate(t.T) + (p2.sum + t.T * p2.rate) / 1000.0;
    const double p = reduceLongitude(x) + 180.0;
    latitude = kInclination * std::sin(DC360(p - node) / rad);
    return {DC360(p), rate};
}

}  // namespace

double TrueMoonPositionRR(EphmerisTime moment) {
    const TimeArgument t(moment);
    return moonDistance(t, MeanTurns(t.T, t.T2, t.T3, t.T4));
}

double TrueMoonPositionPE(EphmerisTime moment) {
    const TimeArgument t(moment);
    const double x = MPP1(t.T, t.T2, t.T3, t.T4) + kPerigee.at(t.T, t.T2, t.T3, t.T4) + t.T * MPP2(t.T) / 1000.0;
    return reduceLongitude(x);
}

double TrueMoonPositionND(EphmerisTime moment) {
    const TimeArgument t(moment);
    const double x =
        MPN1(t.T, t.T2, t.T3, t.T4) + kNode.at(t.T, t.T2, t.T3, t.T4) + (t.T * MPN3(t.T) + MPN2(t.T)) / 1000.0;
    return reduceLongitude(x);
}

LongitudeAndRate trueMoonNodeWithRate(EphmerisTime moment) {
    const TimeArgument t(moment);
    return nodeWithRate(t, MeanTurns(t.T, t.T2, t.T3, t.T4));
}

LongitudeAndRate trueMoonApogeeWithRate(EphmerisTime moment, double node, double& latitude) {
    const TimeArgument t(moment);
    return apogeeWithRate(t, MeanTurns(t.T, t.T2, t.T3, t.T4), node, latitude);
}

TrueMoonOfMoment trueMoonOfMoment(EphmerisTime moment, bool node, bool apogee, bool distance) {
    const TimeArgument t(moment);
    const MeanTurns a(t.T, t.T2, t.T3, t.T4);
    TrueMoonOfMoment out;
    if (node || apogee) out.node = nodeWithRate(t, a);
    if (apogee) out.apogee = apogeeWithRate(t, a, out.node.longitude, out.apogeeLatitude);
    if (distance) out.distance = moonDistance(t, a);
    return out;
}

double TrueMoonEnchiten(EphmerisTime moment, double& latitude) {
    return trueMoonApogee(moment, TrueMoonPositionND(moment), latitude);
}

double trueMoonApogee(EphmerisTime moment, double node, double& latitude) {
    const double p = TrueMoonPositionPE(moment) + 180.0;
    latitude = kInclination * std::sin(DC360(p - node) / rad);
    return DC360(p);
}

double trueMoonApogeeLongitude(EphmerisTime moment) { return DC360(TrueMoonPositionPE(moment) + 180.0); }

double FNZSdou(double arcseconds) {
    constexpr double kTurn = 1296000.0;  // arc seconds in a full turn
    const double y = arcseconds - Int(arcseconds / kTurn) * kTurn;
    const std::int32_t k = Floor(y / kTurn);
    return (y - k * kTurn) / 3600.0;
}

}  // namespace astro
