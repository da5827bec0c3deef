/*
 * Runs Ghostscript as a shell command to turn a PDF into one PNG per page beside it, then loads
 * the PNGs in page order and copies each one into the keep folder.
 */
#include "printed_pages.h"

#include <cstdlib>

namespace platform::test {

namespace fs = std::filesystem;

// Ghostscript counts as present when its version query exits with status zero. Its output is
// discarded.
bool canRenderPdf() { return std::system("gs --version > /dev/null 2>&1") == 0; }

std::vector<QImage> renderedPages(const fs::path& pdf, int dotsPerInch, const std::string& name,
                                  const fs::path& keepIn) {
    const fs::path folder = pdf.parent_path();
    const std::string pattern = (folder / (name + "-%d.png")).string();
    const std::string command = "gs -q -dNOPAUSE -dBATCH -sDEVICE=png16m -r" + std::to_string(dotsPerInch) + " -o '" +
                                pattern + "' '" + pdf.string() + "'";
    if (std::system(command.c_str()) != 0) return {};
    std::vector<QImage> pages;
    // Ghostscript expands %d to 1, 2, ..., so the loop reads pages until the first number that has
    // no file.
    for (int i = 1;; ++i) {
        const std::string file = name + "-" + std::to_string(i) + ".png";
        if (!fs::exists(folder / file)) break;
        pages.emplace_back(QString::fromStdString((folder / file).string()));
        std::error_code ignored;
        // A failed copy is ignored, and the page is still returned.
        fs::copy_file(folder / file, keepIn / file, fs::copy_options::overwrite_existing, ignored);
    }
    return pages;
}

}  // namespace platform::test
