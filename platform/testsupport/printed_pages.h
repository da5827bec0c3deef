// The pages of a printed PDF as pictures, for tests that look at what was
// printed. Ghostscript renders them.
#pragma once

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::test {

// Whether a PDF can be rendered here (Ghostscript is installed).
bool canRenderPdf();

// The pages of `pdf` at `dotsPerInch`, first to last; none when the
// rasteriser fails. They are rendered beside the PDF, which lies in a folder
// of the test's own (another process may run the same test at the same
// time), as `name`-1.png, `name`-2.png, ..., and copied into `keepIn` to
// look at.
std::vector<QImage> renderedPages(const std::filesystem::path& pdf, int dotsPerInch, const std::string& name,
                                  const std::filesystem::path& keepIn);

}  // namespace platform::test
