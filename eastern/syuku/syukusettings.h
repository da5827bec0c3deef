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

// Reads the file (a suite path). A file that is missing or does not hold
// four whole numbers gives the defaults (white, black, 27, method 0); then,
// in any case, a count other than 27 or 28 becomes 27 and a method other
// than 0, 1, 2 becomes 0. Never throws.
SyukuSettings readSyukuSettings(const std::string& path);

// Rewrites the file whole and atomically. Throws runtime::EInOutError.
void writeSyukuSettings(const std::string& path, const SyukuSettings& settings);

}  // namespace syuku
