// The reading of each natal mansion shown beside the wheel: the suite's own
// texts, one paragraph each in full-width characters, chosen by the
// mansion's name (so 牛 of the 28 system has its own).
#pragma once

#include <string>
#include <vector>

namespace syuku {

// The reading of the mansion of that one-character name; empty when none.
const char* readingOf(const std::string& mansionName);

// A text cut into lines of 24 bytes of its CP932 form (12 full-width
// characters).
std::vector<std::string> cutReadingLines(const std::string& utf8Text);

}  // namespace syuku
