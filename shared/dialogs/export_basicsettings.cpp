// C exports of the basic-settings dialog and its tables.
#include "basicsettings.h"
#include "cexport_util.h"
#include "shared/astro/export_settings.h"
#include "shared/tavocomm/KEB32tavocomm.h"

#include <string>
#include <type_traits>

#include "platform/dialogs.h"
#include "runtime/cboundary.h"
#include "runtime/exceptions.h"

namespace {

namespace A1 = dialogs::KEB32tavocommA1;
namespace B1 = dialogs::KEB32tavocommB1;

using dialogs::cexport::setText;
using dialogs::cexport::textOf;
using runtime::guardedExport;

// Each routine keeps its own copy of the text it returns.
template <int Routine>
const char* held(const std::string& text) {
    return dialogs::cexport::hold<std::integral_constant<int, Routine>>(text);
}

template <int Routine, std::size_t N>
const char* getEntry(const std::array<std::string, N>& table, int32_t index) {
    static const std::string none;
    return held<Routine>(index >= 0 && static_cast<std::size_t>(index) < N ? table[static_cast<std::size_t>(index)]
                                                                           : none);
}

template <std::size_t N>
void setEntry(std::array<std::string, N>& table, int32_t index, const char* text) {
    guardedExport([&] {
        if (index >= 0 && static_cast<std::size_t>(index) < N) table[static_cast<std::size_t>(index)] = textOf(text);
    });
}

}  // namespace

extern "C" {

// An error that ends the opening (an ephemeris file that cannot be read, a
// folder that cannot be made current) is told and gives 0; the record keeps
// what the dialog set in it before.
KEB32_API uint8_t BasicTAVOSettei(UtavoBaseSettei* settings) {
    if (settings == nullptr) return 0;
    return guardedExport(0, [&] {
        platform::ensureGuiApplication();
        astro::UtavoBaseSettei s = astro::cexport::fromC(*settings);
        const bool closed = guardedExport(false, [&] { return B1::BasicTAVOSettei(s); });
        astro::cexport::toC(s, *settings);
        return closed ? 1 : 0;
    });
}

KEB32_API void SetteiWrite(void) {
    guardedExport([] { B1::SetteiWrite(); });
}

KEB32_API void SetteiKakunin(void) {
    guardedExport([] { B1::SetteiKakunin(); });
}

KEB32_API int32_t checkEphemeris(const char* fileName, double* firstDay, double* lastDay, double* firstDate,
                                 double* lastDate) {
    return guardedExport(2, [&] {
        double values[4] = {firstDay ? *firstDay : 0, lastDay ? *lastDay : 0, firstDate ? *firstDate : 0,
                            lastDate ? *lastDate : 0};
        int32_t result = 2;
        try {
            result = B1::checkEphemeris(textOf(fileName), values[0], values[1], values[2], values[3]);
        } catch (const runtime::EInOutError&) {
            // A file that cannot be read: the C form's result 2 says so.
            return 2;
        }
        double* out[4] = {firstDay, lastDay, firstDate, lastDate};
        for (int i = 0; i < 4; ++i)
            if (out[i] != nullptr) *out[i] = values[i];
        return result;
    });
}

KEB32_API int32_t LanguageRead(const UtavoBaseSettei* settings) {
    if (settings == nullptr) return 1;
    const int32_t result = guardedExport(2, [&] {
        try {
            return B1::LanguageRead(astro::cexport::fromC(*settings));
        } catch (const runtime::EInOutError&) {
            // A list that cannot be read: the C form's result 2 says so.
            return 2;
        }
    });
    if (result == 2) {
        A1::languageData[0] = "日本語";
        A1::languageData[11] = "jpn";
        A1::languageData[22] = "932";
        B1::MaxLanguageDataNumber = 1;
    }
    return result;
}

KEB32_API void timezoneDataRead(void) {
    guardedExport([] { B1::timezoneDataRead(); });
}

KEB32_API void Use92BaseSettei_Get(UtavoBaseSettei* settings) {
    if (settings != nullptr) astro::cexport::toC(B1::Use92BaseSettei, *settings);
}

KEB32_API void Use92BaseSettei_Set(const UtavoBaseSettei* settings) {
    if (settings != nullptr) guardedExport([&] { B1::Use92BaseSettei = astro::cexport::fromC(*settings); });
}

KEB32_API const char* KEB32tavocommB1_CurrentDir_Get(void) { return held<1>(B1::CurrentDir); }
KEB32_API void KEB32tavocommB1_CurrentDir_Set(const char* text) { setText(B1::CurrentDir, text); }
KEB32_API const char* KEB32tavocommB1_CurrentDirP_Get(void) { return held<2>(B1::CurrentDirP); }
KEB32_API void KEB32tavocommB1_CurrentDirP_Set(const char* text) { setText(B1::CurrentDirP, text); }

KEB32_API const char* KEB32tavocommB1_LanguageDataStr_Get(int32_t index) {
    return getEntry<4>(B1::LanguageDataStr, index);
}
KEB32_API void KEB32tavocommB1_LanguageDataStr_Set(int32_t index, const char* text) {
    setEntry(B1::LanguageDataStr, index, text);
}

KEB32_API const char* TimeZoneData_Get(int32_t index) { return getEntry<5>(A1::TimeZoneData, index); }
KEB32_API void TimeZoneData_Set(int32_t index, const char* text) { setEntry(A1::TimeZoneData, index, text); }
KEB32_API const char* TimeZoneDataN_Get(int32_t index) { return getEntry<6>(A1::TimeZoneDataN, index); }
KEB32_API void TimeZoneDataN_Set(int32_t index, const char* text) { setEntry(A1::TimeZoneDataN, index, text); }
KEB32_API const char* TimeZoneDataS_Get(int32_t index) { return getEntry<7>(A1::TimeZoneDataS, index); }
KEB32_API void TimeZoneDataS_Set(int32_t index, const char* text) { setEntry(A1::TimeZoneDataS, index, text); }
KEB32_API const char* languageData_Get(int32_t index) { return getEntry<8>(A1::languageData, index); }
KEB32_API void languageData_Set(int32_t index, const char* text) { setEntry(A1::languageData, index, text); }

}  // extern "C"
