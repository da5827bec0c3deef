// C form of the coordinate conversions and corrections.
#include "coords.h"
#include "shared/tavocomm/KEB32tavocomm.h"

extern "C" {

// Gives C callers the same constant values astro uses.
const double pi = astro::pi;
const double rad = astro::rad;

// Every output pointer is dereferenced without a check, so callers must pass non-null pointers
// here and in the routines below.
void RADCTOLPBP(double ra, double dc, int64_t moment, double* lp, double* bp) {
    astro::RADCTOLPBP(ra, dc, moment, *lp, *bp);
}

void LPBPTORADC(double lp, double bp, int64_t moment, double* ra, double* dc) {
    astro::LPBPTORADC(lp, bp, moment, *ra, *dc);
}

void LpDcToRaBp(double lp, double dc, int64_t moment, double* ra, double* bp) {
    astro::LpDcToRaBp(lp, dc, moment, *ra, *bp);
}

// The sidereal angle and latitude are passed through unchanged; the four outputs are written
// through the pointers.
void LpDcToRaBpHHxHHz(double lp, double dc, int64_t moment, double siderealAngle, double latitude, double* ra,
                      double* bp, double* hx, double* hz) {
    astro::LpDcToRaBpHHxHHz(lp, dc, moment, siderealAngle, latitude, *ra, *bp, *hx, *hz);
}

void HHxHHzToRaDcLpBp(double hx, double hz, int64_t moment, double siderealAngle, double latitude, double* ra,
                      double* dc, double* lp, double* bp) {
    astro::HHxHHzToRaDcLpBp(hx, hz, moment, siderealAngle, latitude, *ra, *dc, *lp, *bp);
}

// Returns astro::EA's value for the moment unchanged.
double EA(int64_t moment) { return astro::EA(moment); }

// lp is passed by reference, so astro::SaisaKeisan receives the caller's current value and its
// result is written there.
void SaisaKeisan(int64_t moment, int64_t epoch, double* lp) { astro::SaisaKeisan(moment, epoch, *lp); }

void SisaKeisan(int64_t moment, double longitude, double latitude, double* lp, double* dc) {
    astro::SisaKeisan(moment, longitude, latitude, *lp, *dc);
}

// Takes the same arguments as PP3LP below, plus a pointer for the daily motion.
void PP3LPEX(double y0, double y1, double y2, double y3, double x, double h, double t, int32_t mode, double* lp,
             int32_t* direction, double* dailyMotion) {
    astro::PP3LPEX(y0, y1, y2, y3, x, h, t, mode, *lp, *direction, *dailyMotion);
}

void PP3LP(double y0, double y1, double y2, double y3, double x, double h, double t, int32_t mode, double* lp,
           int32_t* direction) {
    astro::PP3LP(y0, y1, y2, y3, x, h, t, mode, *lp, *direction);
}

// Only the value is written back; there is no direction output.
void PP3DC(double y0, double y1, double y2, double y3, double x, double h, double* value) {
    astro::PP3DC(y0, y1, y2, y3, x, h, *value);
}

double PP4(double dayNumber) { return astro::PP4(dayNumber); }

// Forwards the altitude unchanged.
double Taikisa(double altitude) { return astro::Taikisa(altitude); }

}  // extern "C"
