// C form of the light time.
#include "lighttime.h"
#include "runtime/cboundary.h"
#include "shared/tavocomm/KEB32tavocomm.h"

extern "C" {

// The first call builds the series tables, which takes memory.
double DistanceP(int64_t moment, int32_t point) {
    return runtime::guardedExport(0.0, [&] { return astro::DistanceP(moment, point); });
}

}  // extern "C"
