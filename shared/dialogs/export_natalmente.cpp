// C exports of the maintenance dialog and its undo journal.
#include <cstring>

#include "cexport_util.h"
#include "natalmente.h"
#include "natjournal.h"
#include "runtime/cboundary.h"
#include "runtime/exceptions.h"
#include "shared/tavocomm/KEB32tavocomm.h"

namespace {

// The text results of these routines are held apart from the other groups'.
struct NatalMenteText;

const char* hold(const std::string& text) { return dialogs::cexport::hold<NatalMenteText>(text); }

}  // namespace

namespace C2 = dialogs::KEB32tavocommC2;

extern "C" {

// A program folder that cannot be made current before the window is made
// raises the run time's I/O error: it is told and gives 0.
KEB32_API uint8_t MenteNatalData(void) {
    return runtime::guardedExport(0, [] { return C2::MenteNatalData() ? 1 : 0; });
}

KEB32_API uint8_t NatalDataTempCeck(const char* path) {
    return runtime::guardedExport(0, [&] {
        try {
            dialogs::NatalDataTempCeck(path ? path : "");
            return 1;
        } catch (const runtime::EInOutError&) {
            // The copy could not be made: the C form's result 0 says so.
            return 0;
        }
    });
}

KEB32_API void NatalDataRestore(void) {
    runtime::guardedExport([] { dialogs::NatalDataRestore(); });
}

KEB32_API const char* TempDataDirFile_Get(void) { return hold(C2::TempDataDirFile); }
KEB32_API void TempDataDirFile_Set(const char* value) { dialogs::cexport::setText(C2::TempDataDirFile, value); }
KEB32_API const char* CurrentDirectory_Get(void) { return hold(C2::CurrentDirectory); }
KEB32_API void CurrentDirectory_Set(const char* value) { dialogs::cexport::setText(C2::CurrentDirectory, value); }

}  // extern "C"
