// The timing-table program's settings file KEB32TimeAspect.ikt in the
// system data folder: 25 positional lines (the point and aspect grids, the
// options, the period and file-name fields, the input mode and the orb).
#pragma once

#include <string>
#include <vector>

#include "settings.h"

namespace timeasp {

inline constexpr const char* kSettingsFileName = "KEB32TimeAspect.ikt";

// The three field texts the file keeps beside the settings set.
struct SettingsFileFields {
    std::string start;     // line 21, the start field
    std::string end;       // line 22, the end field
    std::string fileName;  // line 23, the file-name field as typed
};

// The 25 lines as the writer composes them (UTF-8).
std::vector<std::string> settingsFileLines(const TimeAspectSettings& s, const SettingsFileFields& fields);

// Writes the file whole and atomically; runtime::EInOutError when that
// fails (the previous file then stays as it was).
void writeSettingsFile(const std::string& path, const TimeAspectSettings& s, const SettingsFileFields& fields);

// Reads the file into the settings set. The fifth value of line 20 goes to
// the base settings' position mode (BUNTEN), not to EquinoxMode; values
// missing at the end read as 0 and texts as empty. False when the file is
// missing or cannot be read (nothing is changed then).
bool readSettingsFile(const std::string& path, TimeAspectSettings& s, SettingsFileFields& fields);

}  // namespace timeasp
