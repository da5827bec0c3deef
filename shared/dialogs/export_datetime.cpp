// C exports of the date-time entry dialog.
#include "cexport_util.h"
#include "datetime.h"
#include "runtime/cboundary.h"
#include "shared/astro/export_settings.h"
#include "shared/tavocomm/KEB32tavocomm.h"

namespace B2 = dialogs::KEB32tavocommB2;
using namespace dialogs::cexport;

extern "C" {

// The dialog's answers are gathered in locals and copied out only after it returns, so any
// out-pointer may be null and is then skipped; when an error is raised inside, the result is 0 and
// no out-pointer is written at all.
KEB32_API uint8_t DyDtDataIn(double date, double time, double zone, int32_t calendarFlag, uint8_t showCheck,
                             const char* checkText, double* dateOut, double* timeOut, double* dayNumber,
                             uint8_t* checked) {
    return runtime::guardedExport(0, [&] {
        double d = 0, t = 0, n = 0;
        bool c = false;
        const uint8_t result =
            dialogs::DyDtDataIn(date, time, zone, calendarFlag, showCheck != 0, textOf(checkText), d, t, n, c);
        if (dateOut) *dateOut = d;
        if (timeOut) *timeOut = t;
        if (dayNumber) *dayNumber = n;
        // The checkbox state crosses as exactly 1 or 0.
        if (checked) *checked = c ? 1 : 0;
        return result;
    });
}

KEB32_API void KEB32tavocommB2_tavoBaseSettei_Get(::UtavoBaseSettei* settings) {
    if (settings) astro::cexport::toC(B2::tavoBaseSettei, *settings);
}
// The C record is converted before the assignment, so a conversion that raises leaves the shared
// settings as they were; a null pointer changes nothing.
KEB32_API void KEB32tavocommB2_tavoBaseSettei_Set(const ::UtavoBaseSettei* settings) {
    if (settings) runtime::guardedExport([&] { B2::tavoBaseSettei = astro::cexport::fromC(*settings); });
}
KEB32_API const char* KEB32tavocommB2_LanguageDataStr_Get(int32_t index) {
    return tableGet(B2::LanguageDataStr, index);
}
KEB32_API void KEB32tavocommB2_LanguageDataStr_Set(int32_t index, const char* text) {
    tableSet(B2::LanguageDataStr, index, text);
}

}  // extern "C"
