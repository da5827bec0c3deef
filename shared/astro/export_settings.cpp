// C exports of the basic settings.
#include "export_settings.h"
#include "runtime/cboundary.h"
#include "settings.h"
#include "shared/tavocomm/KEB32tavocomm.h"

extern "C" {

// A null record returns 1 at once. Otherwise the C record is converted in, passed to
// astro::TAVOsettei, and written back into the caller's record, so any change the call makes
// reaches the caller. The result passes through unchanged.
KEB32_API int32_t TAVOsettei(UtavoBaseSettei* settings) {
    if (settings == nullptr) return 1;
    return runtime::guardedExport(1, [&] {
        astro::UtavoBaseSettei s = astro::cexport::fromC(*settings);
        const std::int32_t result = astro::TAVOsettei(s);
        astro::cexport::toC(s, *settings);
        return result;
    });
}

// Copies the shared record KEB32tavocommA1::tavoBaseSettei out to the caller. Texts too long for a
// buffer are cut at a character boundary by copyText. A null pointer does nothing.
KEB32_API void tavoBaseSettei_Get(UtavoBaseSettei* settings) {
    if (settings != nullptr) astro::cexport::toC(astro::KEB32tavocommA1::tavoBaseSettei, *settings);
}

// Replaces the whole shared record with the caller's. A null pointer leaves the record as it was.
KEB32_API void tavoBaseSettei_Set(const UtavoBaseSettei* settings) {
    if (settings != nullptr)
        runtime::guardedExport([&] { astro::KEB32tavocommA1::tavoBaseSettei = astro::cexport::fromC(*settings); });
}

}  // extern "C"
