// C form of the light time.
#include "lighttime.h"
#include "shared/tavocomm/KEB32tavocomm.h"

extern "C" {

double DistanceP(int64_t moment, int32_t point) { return astro::DistanceP(moment, point); }

}  // extern "C"
