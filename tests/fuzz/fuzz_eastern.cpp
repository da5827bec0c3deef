// The Eastern programs' files: the settings and colour-set files of the
// four programs, the Four Pillars texts 四柱.dat, and the lunar-month and
// solar-term tables. The settings and colour-set files are written back too.
#include <cstdint>

#include "eastern/common/lunartable.h"
#include "eastern/sangen/sangensettings.h"
#include "eastern/sibi/sibiwindow.h"
#include "eastern/sichu/coloursets.h"
#include "eastern/sichu/texts.h"
#include "eastern/syuku/syukusettings.h"
#include "fuzz_support.h"

namespace {

using keb32::fuzz::roundTrip;

void sangenSettings(const std::string& path) {
    const auto read = [](const std::string& p) { return sangen::readSangenSettings(p, "窓の字"); };
    roundTrip(read(path), path, sangen::writeSangenSettings, read);
}

void syukuSettings(const std::string& path) {
    const auto read = [](const std::string& p) { return syuku::readSyukuSettings(p); };
    roundTrip(read(path), path, syuku::writeSyukuSettings, read);
}

void sichuColourSet(const std::string& path) {
    const auto read = [](const std::string& p) { return sichu::readColourSet(p); };
    roundTrip(read(path), path, sichu::writeColourSet, read);
}

void sichuSetNames(const std::string& path) {
    const auto read = [](const std::string& p) { return sichu::readSetNames(p); };
    roundTrip(read(path), path, sichu::writeSetNames, read);
}

void sibiColours(const std::string& path) {
    const auto read = [](const std::string& p) { return KEB32sibi1::readSibiColours(p); };
    roundTrip(read(path), path, KEB32sibi1::writeSibiColours, read);
}

void sichuTexts(const std::string& path) { sichu::readSichuTexts(path); }

void lunarMonthTable(const std::string& path) {
    const eastern::LunarMonthTable table = eastern::readLunarMonthTable(path);
    // The walk over the table read: before, inside and past its months.
    for (const double d : {-1.0, 0.5, 1.0, 29.5, 12345.25, 146000.0, 197000.0, 1e9})
        eastern::LunarDateFromTable(table, d);
}

void solarTermTable(const std::string& path) { eastern::readSolarTermTable(path); }

const keb32::fuzz::Reader readers[] = {
    {"KEB32Sangen.ikt", sangenSettings},  // 0
    {"KEB32Syuku.ikt", syukuSettings},    // 1
    {"Sichuc0.ikt", sichuColourSet},      // 2
    {"Sichucc.ikt", sichuSetNames},       // 3
    {"sibiiro.ikt", sibiColours},         // 4
    {"四柱.dat", sichuTexts},             // 5
    {"KTSQ%b.dat", lunarMonthTable},      // 6 (KTSsmq%b.dat has the same form)
    {"sichuJD.dat", solarTermTable},      // 7
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return keb32::fuzz::runReader(readers, data, size);
}
