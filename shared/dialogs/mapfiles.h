// The map pictures and their calibration files, read by the place map and
// by the main chart program's astro-cartography map.
//
// Map n (0 to 69) is the picture SYSTEMDAT + "g\KTSM" + n as three digits +
// ".BMP"; its calibration file has the same stem and ".g2": four numbers
// separated by blanks or line ends, the pixel column of longitude 0, the
// pixel row of latitude 0, and the pixels per degree of longitude
// (eastwards) and of latitude (northwards: y = row of latitude 0 - latitude
// x pixels per degree).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dialogs {

struct MapCalibration {
    double x0 = 0;      // pixel column of longitude 0
    double y0 = 0;      // pixel row of latitude 0
    double xScale = 0;  // pixels per degree of longitude, east to the right
    double yScale = 0;  // pixels per degree of latitude, north up
    bool operator==(const MapCalibration&) const = default;
};

// The path of map n without its extension: systemFolder + "g\KTSM" + n
// formatted "000" (a Windows path, as the files are named everywhere).
std::string mapFileStem(const std::string& systemFolder, std::int32_t n);

// The calibration file stem + ".g2". Nothing when it cannot be opened; a
// file whose first four items are not all numbers raises
// runtime::EInOutError, and nothing of it is taken.
std::optional<MapCalibration> readMapCalibration(const std::string& stem);

}  // namespace dialogs
