// A printer of lower resolution for tests; sets itself while it lives.
#pragma once

#include "platform/canvas.h"

namespace platform::test {

// Every Printer made while it lives prints at 300 dots per inch on its own
// paper: the same page, its layout in units of the page, in a sixteenth of
// the dots of the PDF printer's 1200. For tests that look at what a page
// holds (its proportions, texts and colours, its page count); a test of the
// printer's own resolution or paper size goes without it.
class LowResolutionPrinter {
public:
    static constexpr int kDotsPerInch = 300;
    LowResolutionPrinter() : previous_(setPrinterResolution(kDotsPerInch)) {}
    ~LowResolutionPrinter() { setPrinterResolution(previous_); }
    LowResolutionPrinter(const LowResolutionPrinter&) = delete;
    LowResolutionPrinter& operator=(const LowResolutionPrinter&) = delete;

private:
    int previous_;
};

}  // namespace platform::test
