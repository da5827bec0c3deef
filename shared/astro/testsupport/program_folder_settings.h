// The basic settings file of a test's program folder, which the program
// under test reads at its start.
#pragma once

#include <filesystem>
#include <string>

#include "shared/astro/settings.h"

namespace astro::testing {

// The basic settings a test's program folder starts with: system data in
// the folder's sys/, the ephemeris file `ephemeris`, Japanese captions,
// Japan Standard Time, position mode 2 and the last chosen record at the
// start. Where birth records and output go is the test's to say.
inline UtavoBaseSettei programFolderSettings(const std::filesystem::path& folder, const std::string& ephemeris) {
    UtavoBaseSettei s;
    s.SYSTEMDAT = (folder / "sys").string() + "/";
    s.EPHEMERIS = ephemeris;
    s.LANGUAGES = "jpn";
    s.DTIMEZOME = "+09:00";
    s.DTIMENAME = "JST";
    s.EQUINOXST = "2";
    s.NATALMEMR = "0";
    return s;
}

// Writes `settings` as the basic settings file of the program folder `folder`.
inline void writeProgramFolderSettings(const UtavoBaseSettei& settings, const std::filesystem::path& folder) {
    writeBasicSettings(settings, (folder / kBasicSettingsFile).string());
}

}  // namespace astro::testing
