// C exports of the glyph-font set-up.
#include <string>

#include "gaiji.h"
#include "platform/dialogs.h"
#include "shared/tavocomm/KEB32tavocomm.h"

namespace B1 = dialogs::KEB32tavocommB1;

extern "C" {

KEB32_API void GaijiKakunin(void) {
    platform::ensureGuiApplication();
    B1::GaijiKakunin();
}

KEB32_API const char* CurrentWinDirStr_Get(void) {
    thread_local std::string held;
    held = B1::CurrentWinDirStr;
    return held.c_str();
}

KEB32_API void CurrentWinDirStr_Set(const char* value) { B1::CurrentWinDirStr = value ? value : ""; }

}  // extern "C"
