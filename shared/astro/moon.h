// Analytic Moon: the geocentric ecliptic longitude, latitude and distance of
// the Moon and the longitudes of the true lunar perigee, apogee and node,
// from truncated trigonometric series of the lunar theory ELP 2000-85
// (M. Chapront-Touze, J. Chapront, A&A 190, 342 (1988)) in place of the
// ephemeris file.
//
// Longitudes are referred to the mean ecliptic and mean equinox of the date;
// no nutation is applied. Every routine is a pure function of its argument
// and may be called from any thread.
#pragma once

#include <cstdint>

#include "timescales.h"

namespace astro {

// --- Positions ---------------------------------------------------------------
// Given:    moment  EphmerisTime, whole seconds of terrestrial time since
//                   modified Julian day 0
// Returned: as stated for each routine.

// Ecliptic longitude of the Moon, degrees in [0, 360).
double TrueMoonPositionLP(EphmerisTime moment);

// Ecliptic latitude of the Moon, degrees in [-180, 180).
double TrueMoonPositionBP(EphmerisTime moment);

// Distance between the centres of the Earth and the Moon, km.
double TrueMoonPositionRR(EphmerisTime moment);

// Longitude of the true lunar perigee, degrees in [0, 360).
double TrueMoonPositionPE(EphmerisTime moment);

// Longitude of the true ascending node of the lunar orbit, degrees in [0, 360).
double TrueMoonPositionND(EphmerisTime moment);

// Longitude of the true lunar apogee, degrees in [0, 360) (the perigee plus
// 180 degrees); latitude receives the apogee's ecliptic latitude, degrees,
// taken on an orbit inclined 5.15668983 degrees to the ecliptic.
double TrueMoonEnchiten(EphmerisTime moment, double& latitude);

// TrueMoonEnchiten for a caller that knows the node of the moment already
// (node = TrueMoonPositionND(moment)); the same results.
double trueMoonApogee(EphmerisTime moment, double node, double& latitude);

// The longitude TrueMoonEnchiten returns, without its latitude (no node).
double trueMoonApogeeLongitude(EphmerisTime moment);

// A longitude, degrees in [0, 360), and its rate, degrees per Julian century
// of terrestrial time.
struct LongitudeAndRate {
    double longitude, rate;
};

// TrueMoonPositionND and trueMoonApogee, the same values, with the rates of
// their series.
LongitudeAndRate trueMoonNodeWithRate(EphmerisTime moment);
LongitudeAndRate trueMoonApogeeWithRate(EphmerisTime moment, double node, double& latitude);

// What a chart reading takes from the analytic Moon at one moment, formed
// together so that the series share the turns of their mean arguments;
// each value is the one its own routine above gives.
struct TrueMoonOfMoment {
    LongitudeAndRate node{};    // trueMoonNodeWithRate
    LongitudeAndRate apogee{};  // trueMoonApogeeWithRate at that node
    double apogeeLatitude = 0;  // its latitude
    double distance = 0;        // TrueMoonPositionRR, km
};
// Fills the node when node or apogee is set, the apogee when apogee is set
// and the distance when distance is set; the rest stays 0.
TrueMoonOfMoment trueMoonOfMoment(EphmerisTime moment, bool node, bool apogee, bool distance);

// An angle in arc seconds as degrees in [0, 360).
double FNZSdou(double arcseconds);

// --- Series ------------------------------------------------------------------
// Given:    T   Julian centuries of terrestrial time from J2000.0
//           T2  T^2 / 10^4,  T3  T2 T / 100,  T4  T3 T / 100
// Returned (function value): the sum of the series, in its own unit:
//   MPV1, MPU1, MPP1, MPN1 degrees; MPR1, MPR2, MPR3, MPR4 km;
//   MPV2 to MPV4, MPU2 to MPU4, MPP2, MPN2, MPN3 1/1000 degree.
// MPx3 and MPP2, MPN3 are the coefficients of T, MPx4 of T2.

double MPV1(double T, double T2, double T3, double T4);  // longitude
double MPV2(double T);
double MPV3(double T);
double MPV4(double T);
double MPU1(double T, double T2, double T3, double T4);  // latitude
double MPU2(double T);
double MPU3(double T);
double MPU4(double T);
double MPR1(double T, double T2, double T3, double T4);  // distance (cosines)
double MPR2(double T);
double MPR3(double T);
double MPR4(double T);
double MPP1(double T, double T2, double T3, double T4);  // perigee
double MPP2(double T);
double MPN1(double T, double T2, double T3, double T4);  // node
double MPN2(double T);
double MPN3(double T);

}  // namespace astro
