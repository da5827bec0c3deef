// keb32tosjis IN OUT: writes the UTF-8 text file IN as the CP932 text file
// OUT with CR LF line ends, line for line. Fails on a character that CP932
// cannot hold.
#include <exception>
#include <filesystem>
#include <iostream>

#include "runtime/textfile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: keb32tosjis IN OUT\n";
        return 2;
    }
    try {
        const auto lines = runtime::splitLines(runtime::readFileBytes(argv[1]));
        const std::filesystem::path out(argv[2]);
        std::filesystem::create_directories(out.parent_path());
        runtime::writeTextLines(out.string(), lines);
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
