// lunartables: writes the Eastern programs' lunar-month tables KTSQ%b.dat
// and KTSsmq%b.dat and the solar-term table sichuJD.dat.
//
//   lunartables KYUREKI_CSV OUTPUT_FOLDER
//
// The committed files are data/lunartables/; a test regenerates them and
// compares them byte for byte.
#include <swephexp.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "lunar_rule.h"

namespace {

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lunartables KYUREKI_CSV OUTPUT_FOLDER\n");
        return 2;
    }
    swe_set_ephe_path(const_cast<char*>(LUNARTABLES_EPHE_PATH));
    try {
        const std::string folder = std::string(argv[2]) + "/";
        const std::string table = lunartables::tableText(lunartables::lunarTable(argv[1]));
        writeFile(folder + "KTSQ%b.dat", table);
        writeFile(folder + "KTSsmq%b.dat", table);
        writeFile(folder + "sichuJD.dat", lunartables::termsText(1600, 2151));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lunartables: %s\n", e.what());
        swe_close();
        return 1;
    }
    swe_close();
    return 0;
}
