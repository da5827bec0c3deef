// Test program for the menu's start test: writes the folder it runs in to
// probe-ran.txt in that folder.
#include <filesystem>
#include <fstream>

int main() {
    const auto here = std::filesystem::current_path();
    const auto temporary = here / "probe-ran.tmp";
    {
        std::ofstream out(temporary);
        out << here.string();
    }
    std::filesystem::rename(temporary, here / "probe-ran.txt");
    return 0;
}
