// The optional outside version library of the version box: a shared library
// libKEB32tavocommonA.so in the program folder whose entry TAVOvarsion takes
// the basic settings in the C form of KEB32tavocomm.h and returns a version
// text. The suite's own shared library copied under that name serves as one.
#pragma once

#include <string>

#include "shared/astro/settings.h"

namespace KEB32aisyou1 {

inline constexpr const char* versionLibraryName = "libKEB32tavocommonA.so";

// The version text of the library in `programFolder` (loaded by its full
// path, never from the current folder or the search path); empty when the
// library is absent, cannot be loaded or has no such entry.
std::string outsideVersionText(const std::string& programFolder, const astro::UtavoBaseSettei& settings);

}  // namespace KEB32aisyou1
