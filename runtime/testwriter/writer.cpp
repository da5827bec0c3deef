// A writer of the atomic text stream in a process of its own, for tests
// that start it elsewhere (in another pid namespace, say):
//
//   writer PATH
//
// writes a line and a block past the stream's buffer into the temporary
// file of PATH, says "ready" on its output and waits for a line on its
// input: "commit" puts the file in place (exit status 0); anything else or
// the end of the input drops it (status 3). A failure says what failed on
// the error output (status 1).
#include "runtime/textfile.h"

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: writer PATH\n";
        return 2;
    }
    try {
        runtime::AtomicTextStream out(argv[1]);
        out.writeLine("written in a process of its own");
        out.writeSjis(std::string(1 << 17, 'x'));
        out.writeSjis("\r\n");
        std::cout << "ready" << std::endl;
        std::string word;
        if (!std::getline(std::cin, word) || word != "commit") return 3;
        out.commit();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
