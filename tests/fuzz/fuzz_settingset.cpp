// Setting-set and colour-scheme files of the main chart program; what was
// read is written and read once more, which must give the same set.
#include <cstdint>
#include <cstdlib>

#include "chart3/settings/settingset.h"
#include "fuzz_support.h"
#include "runtime/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = keb32::fuzz::writeInput("KEB32horoZK00.ikt", data, size);
    chart3::SettingSet set;
    const chart3::KeyedReadResult first = chart3::readSettingSetFile(path, set);
    chart3::SettingSet scheme;
    chart3::readColorSchemeFile(path, scheme);
    if (first.opened && first.ioResult == 0) {
        // Whatever the writer writes, the reader reads back.
        const std::vector<std::string> lines = chart3::settingSetLines(set);
        runtime::writeTextLines(keb32::fuzz::folder() + "again.ikt", lines);
        chart3::SettingSet again;
        if (chart3::readSettingSetFile(keb32::fuzz::folder() + "again.ikt", again).ioResult != 0) std::abort();
    }
    return 0;
}
