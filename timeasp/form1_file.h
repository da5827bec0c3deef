// The timing-table program's settings file KEB32TimeAspect.ikt in the
// system data folder: 25 positional lines (the point and aspect grids, the
// options, the period and file-name fields, the input mode and the orb).
#pragma once

#include <string>
#include <vector>

#include "runtime/damagedfile.h"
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

// The file-name field's text before any file is read.
inline constexpr const char* kFactoryFileName = "timeasp";

// What readSettingsFile found.
using SettingsFileRead = runtime::SettingsFileRead;

// Reads the file into the settings set and the field texts. The fifth
// value of line 20 goes to the base settings' position mode (BUNTEN), not to
// EquinoxMode. A missing file changes nothing. A value that is no number, or
// a number outside what the window offers or outside its field's type,
// takes its factory value and every other value is read; a file that ends
// before its 25 lines keeps the values read before its end and the rest
// take their factory values; a folder or another thing in its place, or a
// file that cannot be read, gives the factory values throughout. Factory
// values are those of a new TimeAspectSettings and the file name
// kFactoryFileName; the period texts and the position mode stay as they
// were. The result says where (the first bad value) and why.
SettingsFileRead readSettingsFile(const std::string& path, TimeAspectSettings& s, SettingsFileFields& fields);

}  // namespace timeasp
