// C exports of the analytic Moon.
#include "moon.h"
#include "shared/tavocomm/KEB32tavocomm.h"

extern "C" {

// Each of these passes the moment to the astro routine of the same name and returns its value
// unchanged.
KEB32_API double TrueMoonPositionLP(int64_t moment) { return astro::TrueMoonPositionLP(moment); }
KEB32_API double TrueMoonPositionBP(int64_t moment) { return astro::TrueMoonPositionBP(moment); }
KEB32_API double TrueMoonPositionRR(int64_t moment) { return astro::TrueMoonPositionRR(moment); }
KEB32_API double TrueMoonPositionPE(int64_t moment) { return astro::TrueMoonPositionPE(moment); }
KEB32_API double TrueMoonPositionND(int64_t moment) { return astro::TrueMoonPositionND(moment); }

// Returns the first result of astro::TrueMoonEnchiten. Its second result is written to latitude
// only when that pointer is non-null and is dropped otherwise; b starts at 0.0 so it always holds
// a defined value.
KEB32_API double TrueMoonEnchiten(int64_t moment, double* latitude) {
    double b = 0.0;
    const double l = astro::TrueMoonEnchiten(moment, b);
    if (latitude != nullptr) {
        *latitude = b;
    }
    return l;
}

// Forwards the arcsecond value unchanged.
KEB32_API double FNZSdou(double arcseconds) { return astro::FNZSdou(arcseconds); }

// In each MP group the first routine takes T and three more arguments and the later ones take only
// T. All pass their arguments through unchanged.
KEB32_API double MPV1(double T, double T2, double T3, double T4) { return astro::MPV1(T, T2, T3, T4); }
KEB32_API double MPV2(double T) { return astro::MPV2(T); }
KEB32_API double MPV3(double T) { return astro::MPV3(T); }
KEB32_API double MPV4(double T) { return astro::MPV4(T); }
KEB32_API double MPU1(double T, double T2, double T3, double T4) { return astro::MPU1(T, T2, T3, T4); }
KEB32_API double MPU2(double T) { return astro::MPU2(T); }
KEB32_API double MPU3(double T) { return astro::MPU3(T); }
KEB32_API double MPU4(double T) { return astro::MPU4(T); }
KEB32_API double MPR1(double T, double T2, double T3, double T4) { return astro::MPR1(T, T2, T3, T4); }
KEB32_API double MPR2(double T) { return astro::MPR2(T); }
KEB32_API double MPR3(double T) { return astro::MPR3(T); }
KEB32_API double MPR4(double T) { return astro::MPR4(T); }
KEB32_API double MPP1(double T, double T2, double T3, double T4) { return astro::MPP1(T, T2, T3, T4); }
KEB32_API double MPP2(double T) { return astro::MPP2(T); }
KEB32_API double MPN1(double T, double T2, double T3, double T4) { return astro::MPN1(T, T2, T3, T4); }
KEB32_API double MPN2(double T) { return astro::MPN2(T); }
KEB32_API double MPN3(double T) { return astro::MPN3(T); }

}  // extern "C"
