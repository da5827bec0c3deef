// C exports of the selection dialog, the hand-over and the histories.
#include "cexport_util.h"
#include "natalselect.h"
#include "runtime/cboundary.h"
#include "shared/tavocomm/KEB32tavocomm.h"

using dialogs::cexport::toC;
using runtime::guardedExport;

extern "C" {

KEB32_API const char* comboxstr_Get(int32_t index) {
    return dialogs::cexport::tableGet(dialogs::KEB32tavocommC1::comboxstr, index);
}
KEB32_API void comboxstr_Set(int32_t index, const char* text) {
    dialogs::cexport::tableSet(dialogs::KEB32tavocommC1::comboxstr, index, text);
}

// A program folder that cannot be made current raises the run time's I/O
// error: it is told, and each routine gives its empty result (no record
// chosen; 0; no remembered choice, index -1).
KEB32_API ::NatalDataRecord CoisNatalData(uint8_t multiSelect) {
    return guardedExport(::NatalDataRecord{}, [&] {
        ::NatalDataRecord out{};
        toC(dialogs::CoisNatalData(multiSelect != 0), &out);
        return out;
    });
}

KEB32_API int32_t NatalDataFileChoisWrite(const char* path, int32_t index) {
    return guardedExport(0, [&] { return dialogs::NatalDataFileChoisWrite(path ? path : "", index); });
}

KEB32_API ::NatCois NatalDataFileChoisRead(void) {
    ::NatCois none{};
    none.DlistIndex = -1;
    return guardedExport(none, [&] {
        ::NatCois out{};
        toC(dialogs::NatalDataFileChoisRead(), &out);
        return out;
    });
}

}  // extern "C"
