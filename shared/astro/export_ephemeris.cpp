// C exports of the ephemeris file and point reader.
#include <cstddef>
#include <cstring>

#include "ephemeris.h"
#include "runtime/cboundary.h"
#include "runtime/exceptions.h"
#include "shared/tavocomm/KEB32tavocomm.h"

// The C record and the C++ one share one layout: the exported template
// "Plants" is the C++ array itself.
static_assert(sizeof(PlanetPointData) == sizeof(astro::PlanetPointData));
static_assert(offsetof(PlanetPointData, LP) == offsetof(astro::PlanetPointData, LP));
static_assert(offsetof(PlanetPointData, BP) == offsetof(astro::PlanetPointData, BP));
static_assert(offsetof(PlanetPointData, RA) == offsetof(astro::PlanetPointData, RA));
static_assert(offsetof(PlanetPointData, DC) == offsetof(astro::PlanetPointData, DC));
static_assert(offsetof(PlanetPointData, HX) == offsetof(astro::PlanetPointData, HX));
static_assert(offsetof(PlanetPointData, HZ) == offsetof(astro::PlanetPointData, HZ));
static_assert(offsetof(PlanetPointData, DX) == offsetof(astro::PlanetPointData, DX));
static_assert(offsetof(PlanetPointData, TH) == offsetof(astro::PlanetPointData, TH));
static_assert(offsetof(PlanetPointData, DR) == offsetof(astro::PlanetPointData, DR));
static_assert(offsetof(PlanetPointData, VX) == offsetof(astro::PlanetPointData, VX));
static_assert(offsetof(PlanetPointData, VY) == offsetof(astro::PlanetPointData, VY));
static_assert(sizeof(PlanetPoints) == sizeof(astro::PlanetPoints));

namespace {

PlanetPointData toC(const astro::PlanetPointData& p) {
    PlanetPointData c;
    std::memcpy(&c, &p, sizeof c);
    return c;
}

}  // namespace

extern "C" {

// The run time's I/O error of a file that is missing or cannot be read is
// the C form's result KEB32_EPHEMERIS_IO_ERROR, which tells the caller; any
// other error raised under these routines is told and gives that result too.
KEB32_API int32_t PlanetPointDataRead(int64_t moment, double longitude, double latitude, const char* ephemeris,
                                      uint8_t mode, uint8_t nodeKind, uint8_t topocentric, int64_t epoch,
                                      PlanetPointData* points) {
    if (!ephemeris || !points) return KEB32_EPHEMERIS_IO_ERROR;
    return runtime::guardedExport(KEB32_EPHEMERIS_IO_ERROR, [&] {
        try {
            astro::PlanetPoints result;
            const int32_t code = astro::PlanetPointDataRead(moment, longitude, latitude, ephemeris, mode, nodeKind,
                                                            topocentric, epoch, result);
            if (code == astro::ephemerisReadOk) std::memcpy(points, result.data(), sizeof result);
            return code;
        } catch (const runtime::EInOutError&) {
            return KEB32_EPHEMERIS_IO_ERROR;
        }
    });
}

KEB32_API PlanetPointData PlanetPointDataRead2(int64_t moment, double longitude, double latitude, const char* ephemeris,
                                               uint8_t mode, uint8_t nodeKind, uint8_t topocentric, int64_t epoch,
                                               int32_t point, int32_t* code) {
    int32_t result = KEB32_EPHEMERIS_IO_ERROR;
    PlanetPointData out{};
    if (ephemeris) {
        runtime::guardedExport([&] {
            try {
                int32_t read = 0;
                out = toC(astro::PlanetPointDataRead2(moment, longitude, latitude, ephemeris, mode, nodeKind,
                                                      topocentric, epoch, point, read));
                result = read;
            } catch (const runtime::EInOutError&) {
                // The file is missing or cannot be read: result keeps the
                // C form's code for it.
            }
        });
    }
    if (code) *code = result;
    return out;
}

}  // extern "C"
