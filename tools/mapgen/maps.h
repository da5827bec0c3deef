// The 70 map slots of the place map: what each one shows.
#pragma once

#include <array>

namespace mapgen {

// Picture size of every map, in pixels (the map area of the place map).
inline constexpr int kMapWidth = 645;
inline constexpr int kMapHeight = 400;
inline constexpr int kMapCount = 70;

// Which capitals a map marks.
enum class Focus {
    World,  // national capitals
    Japan,  // prefectural offices and national capitals
};

// One map: the longitude and latitude box that must be visible (the picture
// shows more in one direction, since the box is fitted into 645 x 400 with
// its centre kept), and the parallel at which the projection keeps its true
// shape. An equirectangular (plate carree) projection stretched so that a
// degree of longitude is cos(parallel) times a degree of latitude; with
// parallel 0 it is the plain plate carree.
struct MapSpec {
    const char* name;                       // button name (the common caption 326 + number)
    double lonMin, lonMax, latMin, latMax;  // degrees, east and north positive
    double parallel;                        // degrees; NaN for the box's middle latitude
    double gridStep;                        // graticule spacing in degrees; 0 to choose from the scale
    Focus focus;
};

// The map of slot n (0 to 69).
const MapSpec& mapSpec(int number);

}  // namespace mapgen
