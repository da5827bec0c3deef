// C exports of the birth-record entry dialog.
#include <exception>

#include "cexport_util.h"
#include "natalentry.h"
#include "platform/dialogs.h"
#include "shared/tavocomm/KEB32tavocomm.h"

using namespace dialogs::cexport;

namespace {

dialogs::NatalDataRecord fromC(const ::NatalDataRecord* c) {
    dialogs::NatalDataRecord r;
    if (c) dialogs::cexport::fromC(c, r);
    return r;
}

::NatalDataRecord entry(const ::NatalDataRecord* record) {
    try {
        return toC(dialogs::NatalDataIn(fromC(record)));
    } catch (const std::exception& e) {
        platform::ShowException(e);
        return toC(dialogs::NatalDataRecord{});
    }
}

}  // namespace

extern "C" {

KEB32_API ::NatalDataRecord NatalDataIn(const ::NatalDataRecord* record) { return entry(record); }
KEB32_API const char* AddPathDirectory(const char* folder) {
    return hold(dialogs::KEB32tavocommA1::AddPathDirectory(textOf(folder)));
}

}  // extern "C"
