// The place file NatHTemp.tmp of the program folder: the last place used,
// four lines (longitude, latitude, place name, remark), the numbers in
// exponent form so that they read back exactly.
#pragma once

#include <string>
#include <vector>

namespace KEB32horon001 {

struct HoroPlace {
    double Dlon = 0.0, Dlat = 0.0;  // degrees, east and north positive
    std::string Dnat, Dnay;         // place name and remark
    bool operator==(const HoroPlace&) const = default;
};

// What NatHTempRead found.
struct PlaceReadResult {
    bool missing = false;  // no file: longitude 0, latitude 0, empty texts
    int badLine = 0;       // 0, or the line (from 1) that could not be read
};

// Reads the file. A missing file, or one whose numbers cannot be read,
// leaves `place` at longitude 0, latitude 0 and empty texts; missing text
// lines read as empty.
PlaceReadResult NatHTempRead(const std::string& path, HoroPlace& place);

// The four lines of the file: the numbers as " 1.3976710000000000E+0002".
std::vector<std::string> natHTempLines(const HoroPlace& place);

// Writes the file atomically; throws runtime::EInOutError or
// runtime::EConvertError (a name Shift-JIS cannot hold).
void NatHTempWrite(const std::string& path, const HoroPlace& place);

}  // namespace KEB32horon001
