// The place file NatHTemp.tmp of the program folder: the last place used,
// four lines (longitude, latitude, place name, remark), the numbers in
// exponent form so that they read back exactly.
#pragma once

#include <string>
#include <vector>

#include "runtime/damagedfile.h"

namespace KEB32horon001 {

struct HoroPlace {
    double Dlon = 0.0, Dlat = 0.0;  // degrees, east and north positive
    std::string Dnat, Dnay;         // place name and remark
    bool operator==(const HoroPlace&) const = default;
};

// What NatHTempRead found (see runtime::SettingsFileRead).
using PlaceReadResult = runtime::SettingsFileRead;

// Reads the file. A missing file, or one that cannot be read whole (a
// folder or a named pipe in its place, a file that cannot be read, a number
// line that is no number, missing or cut: the file ends inside it, a
// longitude outside -180 to 180 or a latitude outside -90 to 90, NaN and
// infinities among them), leaves `place` at longitude 0, latitude 0 and
// empty texts; missing text lines read as empty.
PlaceReadResult NatHTempRead(const std::string& path, HoroPlace& place);

// The four lines of the file: the numbers as " 1.3976710000000000E+0002".
// Throws runtime::EConvertError for a place the reader would refuse.
std::vector<std::string> natHTempLines(const HoroPlace& place);

// Writes the file atomically; throws runtime::EInOutError or
// runtime::EConvertError (a name Shift-JIS cannot hold).
void NatHTempWrite(const std::string& path, const HoroPlace& place);

}  // namespace KEB32horon001
