// The binary ephemeris file: its range, and every chart point of a moment
// inside the range its third block claims (or of a moment the input's last
// eight bytes give).
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "runtime/exceptions.h"
#include "shared/astro/ephemeris.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = keb32::fuzz::writeInput("e.dat", data, size);
    astro::EphmerisTime moment = 0;
    if (size >= 8) std::memcpy(&moment, data + size - 8, 8);
    try {
        double firstDay = 0, lastDay = 0, firstDate = 0, lastDate = 0;
        astro::ephemerisRange(path, firstDay, lastDay, firstDate, lastDate);
        if (size >= 3 * 1024) {
            std::int32_t date = 0;
            std::memcpy(&date, data + 2 * 1024 + 254 * 4, 4);
            if (date > 0 && date < 99991231) moment = astro::DYDTtoEphmerisTime(date, 120000, 0, 0);
        }
        astro::PlanetPoints points;
        for (std::uint8_t mode : {0, 2, 4})
            astro::PlanetPointDataRead(moment, 139.7, 35.7, path, mode, 0, 1, moment, points);
        std::int32_t code = 0;
        astro::PlanetPointDataRead2(moment, 139.7, 35.7, path, 3, 1, 0, 0, 15, code);
    } catch (const runtime::EInOutError&) {
        // the reader's report of a refused or damaged file
    }
    return 0;
}
