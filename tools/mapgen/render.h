// Drawing one map picture and its calibration.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "maps.h"
#include "topology.h"

namespace mapgen {

// The four numbers of a map's calibration file: pixel column of longitude 0,
// pixel row of latitude 0, pixels per degree of longitude (eastwards) and of
// latitude (northwards). Pixel column x shows longitude (x - px) / ox, pixel
// row y latitude (py - y) / oy, each taken at the pixel's centre.
struct Calibration {
    double px = 0, py = 0, ox = 0, oy = 0;
};

// Fits the map's box into the picture, keeping its centre; the values are
// rounded to the decimals the calibration file holds, so that the picture is
// drawn with exactly the numbers written.
Calibration fitCalibration(const MapSpec& sheet);

// The calibration file's text: the four numbers on one line.
QString calibrationText(const Calibration& c);

// A capital marked on the maps.
struct Mark {
    bool national = false;  // a national capital, else a prefectural office
    double lon = 0, lat = 0;
    QString name;
};

// Reads the marks file written by tools/placelist (UTF-8: kind,lon,lat,name).
std::vector<Mark> readMarks(const QString& path);

// A municipality of the shipped place list, drawn on its prefecture's map.
struct Place {
    int prefecture = 0;  // 1 to 47, the code of its sub-list natjpNN
    double lon = 0, lat = 0;
    QString name;
};

// Reads the municipalities of the prefectures' sub-lists natjp01.jpn to
// natjp47.jpn (Shift-JIS: lon,lat,name,reading) in `folder`. The first line
// of each is the prefectural office, named on the maps by its mark; it and
// the municipality it stands in (named in its fourth field) are left out, so
// that every office carries one name on every map.
std::vector<Place> readPlaces(const QString& folder);

// Land polygons at two levels of detail; the fine set covers only `fineBox`.
struct Land {
    std::vector<LandRing> coarse;
    std::vector<LandRing> fine;
    QRectF fineBox;  // longitude and latitude range of the fine set
};

// A text drawn on a map, with the box it covers (for the tests).
struct DrawnText {
    enum Kind { Grid, Title, Capital, Office, Municipality };
    Kind kind;
    QRectF box;
    QString text;
};

// What one map shows beside land and sea: the capitals and offices, and the
// municipalities of `prefecture` (1 to 47; 0 for none), those of other
// prefectures in the picture as well but named only after its own.
struct MapContent {
    const std::vector<Mark>* marks = nullptr;
    const std::vector<Place>* places = nullptr;
    int prefecture = 0;
};

// Draws the map: sea, land with its coastline, the graticule with its
// degree labels, the capitals, offices and municipalities with their names
// where they fit (clear of one another, of the dots, of the degree labels
// and of the name box), and the map's name. `texts`, when given, receives
// every text drawn; `dots` every dot of a municipality.
QImage drawMap(const MapSpec& sheet, const Calibration& c, const Land& land, const MapContent& content,
               std::vector<DrawnText>* texts = nullptr, std::vector<QPointF>* dots = nullptr);

// The prefecture whose map slot n is (slots 20 to 66 are the prefectures 1
// to 47 in the order of their codes); 0 for the other maps.
int prefectureOfMap(int n);

// The 256 colours the pictures are stored with (8-bit BMP): every colour the
// drawing uses exactly, filled up with a colour cube and greys for the
// smoothed edges of lines and text.
QList<QRgb> pictureColours();

// The picture stored with those colours: land and sea exactly, every other
// pixel the nearest colour that is neither land nor sea.
QImage toPictureColours(const QImage& image, const QList<QRgb>& colours);

// Colours of the pictures, also used by the tests to tell land from sea.
inline constexpr QRgb kSeaColour = 0xffa9cdeb;
inline constexpr QRgb kLandColour = 0xffeee8c4;
inline constexpr QRgb kOffMapColour = 0xffd4d4d4;  // beyond the poles
inline constexpr QRgb kMunicipalityColour = 0xff4a4a4a;

}  // namespace mapgen
