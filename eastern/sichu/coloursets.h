// The Four Pillars colour sets in the system data folder: Sichuc0.ikt to
// Sichuc4.ikt (one line, the six colours of a set as integers right-aligned
// in 10) and Sichucc.ikt (five lines, the names of the sets). CP932 text.
#pragma once

#include <array>
#include <string>

#include "fourpillars.h"
#include "runtime/damagedfile.h"

namespace sichu {

inline constexpr int kColourSetCount = 5;
using SetNames = std::array<std::string, kColourSetCount>;
extern const SetNames kDefaultSetNames;  // 設定１ .. 設定５

std::string colourSetFileName(int n);  // "Sichuc<n>.ikt"
inline constexpr const char* kSetNamesFile = "Sichucc.ikt";

// The line of a set file.
std::string colourSetLine(const ColourSet& set);

// Reads a set file at `path` (a suite path); the default colours when the
// file is missing or cannot be read whole; `read` (when given) says what was
// wrong and where: a value that is no whole number or lies outside 0 to
// 4294967295, a file that ends before the sixth value (or inside a number
// with values still to come), a folder or another thing in its place.
ColourSet readColourSet(const std::string& path, runtime::SettingsFileRead* read = nullptr);
// Reads the names file: the default names when it is missing; when it
// cannot be read whole, the names it holds that can be read, the default
// names for the others; `read` (when given) says what was wrong and where:
// a line that is no CP932 text (a name that cannot be shown), or a file
// that ends before the fifth name.
SetNames readSetNames(const std::string& path, runtime::SettingsFileRead* read = nullptr);

// Rewrite a file whole and atomically; throw runtime::EInOutError (or
// runtime::EConvertError for a name CP932 cannot hold); the old file stays.
void writeColourSet(const std::string& path, const ColourSet& set);
void writeSetNames(const std::string& path, const SetNames& names);

}  // namespace sichu
