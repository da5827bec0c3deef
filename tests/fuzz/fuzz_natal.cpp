// Birth-data files (NAT and CSV) through both dialogs' readers and the
// hand-over file reader. The first byte chooses the format.
#include <cstdint>

#include "fuzz_quiet_dialogs.h"
#include "fuzz_support.h"
#include "runtime/exceptions.h"
#include "shared/dialogs/natalfiles.h"

namespace C1 = dialogs::KEB32tavocommC1;
namespace C2 = dialogs::KEB32tavocommC2;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    keb32::fuzz::quietDialogs();  // the readers say what they leave out
    if (size == 0) return 0;
    const bool csv = (data[0] & 1) != 0;
    const char* name = csv ? "f.csv" : "f.nat";
    const std::string path = keb32::fuzz::writeInput(name, data + 1, size - 1);
    // The readers make the file's folder current and then this one again.
    C1::CurrentDir = keb32::fuzz::startFolder();
    try {
        C2::NatalDataRead(keb32::fuzz::folder(), name);
        C1::NatalDataRead(path);
        static dialogs::NatalDataRecordSet1000 records;
        dialogs::readHandOverFile(path, records, 0.375);
    } catch (const runtime::EInOutError&) {
        // a reader's documented failure
    }
    return 0;
}
