// The lunar-mansion settings file KEB32Syuku.ikt in the system data folder:
// four lines, each one integer right-aligned in its width.
//
//   1  background colour  width 12
//   2  text colour        width 12
//   3  mansion count      width 3   (27 or 28)
//   4  method             width 2   (0 table, 1 unequal widths, 2 equal division)
#pragma once

#include <string>
#include <vector>

#include "runtime/damagedfile.h"

namespace syuku {

inline constexpr const char* kSyukuSettingsFile = "KEB32Syuku.ikt";

struct SyukuSettings {
    int background = 0xFFFFFF;
    int textColor = 0;
    int count = 27;
    int method = 0;
    bool operator==(const SyukuSettings&) const = default;
};

std::vector<std::string> syukuSettingsLines(const SyukuSettings& settings);

// Reads the file (a suite path): four whole numbers in order, across line
// ends. A missing file gives the factory values (white, black, 27, method
// 0), and so does one that cannot be read whole, except for what its own
// rule keeps; `read` (when given) says what was wrong and where:
// - a number that cannot be read (no whole number of 32 bits: "x", "nan",
//   "7,0000", "1e400"): the colours are the factory ones, a count read
//   before it is kept, it and the rest take their factory values;
// - a value the window does not offer (a colour outside 0 to 16777215, a
//   count other than 27 or 28, a method other than 0 to 2): that value
//   takes its factory value, the others are read on and kept;
// - a file that ends early, or inside a number with values still to come:
//   the values read before are kept, the rest take their factory values.
// Never throws.
SyukuSettings readSyukuSettings(const std::string& path, runtime::SettingsFileRead* read = nullptr);

// Rewrites the file whole and atomically. Throws runtime::EInOutError.
void writeSyukuSettings(const std::string& path, const SyukuSettings& settings);

}  // namespace syuku
