// C form of the chart angles.
#include "angles.h"
#include "shared/tavocomm/KEB32tavocomm.h"

namespace {

// Copies the C record into the C++ one field by field.
astro::PlanetPointData fromC(const ::PlanetPointData& c) {
    return astro::PlanetPointData{c.LP, c.BP, c.RA, c.DC, c.HX, c.HZ, c.DX, c.TH, c.DR, c.VX, c.VY};
}

::PlanetPointData toC(const astro::PlanetPointData& p) {
    return ::PlanetPointData{p.LP, p.BP, p.RA, p.DC, p.HX, p.HZ, p.DX, p.TH, p.DR, p.VX, p.VY};
}

}  // namespace

extern "C" {

// points must hold at least astro::planetPointCount records. They are copied in, computed in place
// by astro::ASCE, then copied back over the caller's array.
void ASCE(int64_t moment, double longitude, double latitude, int64_t epoch, uint8_t mode, PlanetPointData* points) {
    astro::PlanetPoints p;
    for (int i = 0; i < astro::planetPointCount; ++i) {
        p[i] = fromC(points[i]);
    }
    astro::ASCE(moment, longitude, latitude, epoch, mode, p);
    for (int i = 0; i < astro::planetPointCount; ++i) {
        points[i] = toC(p[i]);
    }
}

// Computes a single point and returns it as a C record.
PlanetPointData ASCE2(int64_t moment, double longitude, double latitude, int64_t epoch, uint8_t mode, int32_t point) {
    return toC(astro::ASCE2(moment, longitude, latitude, epoch, mode, point));
}

}  // extern "C"
