// The compatibility program's files: a setting slot and the slot names
// (both written back too), and a person file.
#include <cstdint>
#include <fstream>

#include "aisyou/compatfiles.h"
#include "fuzz_quiet_dialogs.h"
#include "fuzz_support.h"

namespace {

using namespace KEB32aisyou1;

CompatSettings readSlot(const std::string& path) {
    CompatSettings s;
    CompatSettingsRead(path, s);
    return s;
}

void slotFile(const std::string& path) { keb32::fuzz::roundTrip(readSlot(path), path, CompatSettingsWrite, readSlot); }

void slotNames(const std::string& path) {
    const auto read = [](const std::string& p) { return readSlotNames(p); };
    keb32::fuzz::roundTrip(
        read(path), path,
        [](const std::string& p, const std::array<std::string, slotCountFiles>& names) {
            std::ofstream{p};  // the names file is rewritten only where it exists
            writeSlotNames(p, names);
        },
        read);
}

void personFile(const std::string& path) {
    NatalDataRecord buffer;
    CompatPersonRead(path.substr(0, path.rfind('/') + 1), personFileA, 0.375, ClockDate{20240320, 120000}, buffer);
}

const keb32::fuzz::Reader readers[] = {
    {"aisyou00.ikt", slotFile},  // 0
    {slotNamesFile, slotNames},  // 1
    {personFileA, personFile},   // 2
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    keb32::fuzz::quietDialogs();  // the readers say what they leave out
    return keb32::fuzz::runReader(readers, data, size);
}
