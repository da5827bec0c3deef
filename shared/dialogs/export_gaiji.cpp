// C exports of the glyph-font set-up.
#include <string>

#include "cexport_util.h"
#include "gaiji.h"
#include "platform/dialogs.h"
#include "runtime/cboundary.h"
#include "shared/tavocomm/KEB32tavocomm.h"

namespace B1 = dialogs::KEB32tavocommB1;

namespace {

// The text results of these routines are held apart from the other groups'.
struct GaijiText;

}  // namespace

extern "C" {

// A program folder that cannot be made current at the end of the set-up
// raises the run time's I/O error: it is told.
KEB32_API void GaijiKakunin(void) {
    runtime::guardedExport([] {
        platform::ensureGuiApplication();
        B1::GaijiKakunin();
    });
}

KEB32_API const char* CurrentWinDirStr_Get(void) { return dialogs::cexport::hold<GaijiText>(B1::CurrentWinDirStr); }

KEB32_API void CurrentWinDirStr_Set(const char* value) { dialogs::cexport::setText(B1::CurrentWinDirStr, value); }

}  // extern "C"
