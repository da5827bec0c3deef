// C exports of the birth-record entry dialog.
#include "cexport_util.h"
#include "natalentry.h"
#include "runtime/cboundary.h"
#include "shared/tavocomm/KEB32tavocomm.h"

using namespace dialogs::cexport;

namespace {

dialogs::NatalDataRecord fromC(const ::NatalDataRecord* c) {
    dialogs::NatalDataRecord r;
    if (c) dialogs::cexport::fromC(c, r);
    return r;
}

}  // namespace

extern "C" {

// An error raised while the dialog opens or runs is told; the record is
// then the empty one with Dcan 0.
KEB32_API ::NatalDataRecord NatalDataIn(const ::NatalDataRecord* record) {
    return runtime::guardedExport(::NatalDataRecord{}, [&] { return toC(dialogs::NatalDataIn(fromC(record))); });
}
KEB32_API const char* AddPathDirectory(const char* folder) {
    return runtime::guardedExport("", [&] { return hold(dialogs::KEB32tavocommA1::AddPathDirectory(textOf(folder))); });
}

}  // extern "C"
