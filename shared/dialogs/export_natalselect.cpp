// C exports of the selection dialog, the hand-over and the histories.
#include <exception>

#include "cexport_util.h"
#include "natalselect.h"
#include "shared/tavocomm/KEB32tavocomm.h"

using dialogs::cexport::toC;

extern "C" {

KEB32_API const char* comboxstr_Get(int32_t index) {
    return dialogs::cexport::tableGet(dialogs::KEB32tavocommC1::comboxstr, index);
}
KEB32_API void comboxstr_Set(int32_t index, const char* text) {
    dialogs::cexport::tableSet(dialogs::KEB32tavocommC1::comboxstr, index, text);
}

KEB32_API ::NatalDataRecord CoisNatalData(uint8_t multiSelect) {
    ::NatalDataRecord out{};
    try {
        dialogs::NatalDataRecord r = dialogs::CoisNatalData(multiSelect != 0);
        toC(r, &out);
    } catch (const std::exception&) {
    }
    return out;
}

KEB32_API int32_t NatalDataFileChoisWrite(const char* path, int32_t index) {
    try {
        return dialogs::NatalDataFileChoisWrite(path ? path : "", index);
    } catch (const std::exception&) {
        return 0;
    }
}

KEB32_API ::NatCois NatalDataFileChoisRead(void) {
    ::NatCois out{};
    out.DlistIndex = -1;
    try {
        dialogs::NatCois c = dialogs::NatalDataFileChoisRead();
        toC(c, &out);
    } catch (const std::exception&) {
    }
    return out;
}

}  // extern "C"
