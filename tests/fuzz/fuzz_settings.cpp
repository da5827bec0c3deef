// The basic settings file TavoKEB32.dat.
#include <cstdint>

#include "fuzz_support.h"
#include "shared/astro/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    keb32::fuzz::writeInput("TavoKEB32.dat", data, size);
    // TAVOsettei runs with folder() current, where the input was written; the start folder comes
    // back as `here` ends.
    keb32::fuzz::InFolder here;
    astro::UtavoBaseSettei settings;
    astro::TAVOsettei(settings);
    return 0;
}
