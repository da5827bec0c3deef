// Astro-cartography lines on a calibrated map picture: for one chart point,
// the meridians where it culminates (MC) and anti-culminates (IC), the curve
// where it rises or sets (ASC/DSC), and the circles of places whose zenith
// stands at an aspect angle from it. The geometry is plain data (vertices in
// picture pixels); MapLinesDraw puts it on a DrawTarget.
//
// The picture is taken as 640 x 400 pixels. A calibration's turn width
// W = trunc(360 x pixels per degree of longitude) wraps the meridians and
// the circles into 0 <= x < W; a calibration with W below 1 is no usable
// one (nothing could be wrapped) and draws nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shared/dialogs/mapfiles.h"

namespace chart3 {

class DrawTarget;

// Points 0 to 22 can be drawn; the 13 line kinds.
inline constexpr int kMapPoints = 23;
inline constexpr int kMapLineKinds = 13;
inline constexpr std::int32_t kMapLineMc = 0;
inline constexpr std::int32_t kMapLineAscDsc = 7;
inline constexpr std::int32_t kMapLineIc = 12;

// The zenith distance of each kind (degrees): 0 the MC meridian, 90 the
// ASC/DSC curve, 180 the IC meridian, the others circles.
inline constexpr std::array<double, kMapLineKinds> kMapLineAngles = {
    0, 30, 36, 45, 360.0 / 7.0, 60, 72, 90, 120, 135, 144, 150, 180};
// The label of each kind: "Mc", "AD", "Ic", and the aspect glyphs of the
// circles (30, 36, 45, 360/7, 60, 72, 120, 135, 144, 150 degrees).
inline const std::array<std::string, kMapLineKinds> kMapLineLabels = {
    "Mc", "\uE024", "\uE027", "\uE025", "\uE028", "\uE020", "\uE029", "AD", "\uE022", "\uE02A", "\uE02B", "\uE026",
    "Ic"};

// Colours of the lines and labels (red in the low byte), dark enough to
// stand out on the light land and sea of the shipped maps: the MC meridian
// dark blue, the IC meridian dark green, the curve and the circles red.
// Labels are written in their line's colour on a white cell.
inline constexpr std::int32_t kMapMcColour = 0xB00000;
inline constexpr std::int32_t kMapIcColour = 0x006000;
inline constexpr std::int32_t kMapRed = 0x0000C8;
inline constexpr std::int32_t kMapLabelCell = 0xFFFFFF;
// The lines' pen width (pixels).
inline constexpr int kMapPenWidth = 2;

// The picture size the lines are fitted to (pixels).
inline constexpr double kMapWidth = 640;
inline constexpr double kMapHeight = 400;

// W of a calibration, and whether it is at least one pixel.
double MapTurnWidth(const dialogs::MapCalibration& c);
bool MapCalibrationUsable(const dialogs::MapCalibration& c);

// The geographic longitude (degrees east, not reduced) at which a point of
// right ascension `rightAscension` culminates at the universal-time
// modified Julian day `dayNumber`, for a chart at east longitude
// `chartLongitude`: M = rightAscension + chartLongitude - S, S the chart's
// local sidereal angle in degrees.
double MapCulminationLongitude(double rightAscension, double dayNumber, double chartLongitude);

// One vertex of a line: `joined` when a line runs to it from the vertex
// before.
struct MapVertex {
    double x = 0;
    double y = 0;
    bool joined = false;
};

// One line kind of one point: its vertices in drawing order, and its label,
// whose cell's top left corner is (labelX, labelY), placed at vertex
// `labelAfter` (-1: no label) and written after the whole line.
struct MapLineShape {
    std::int32_t kind = 0;
    std::vector<MapVertex> vertices;
    std::int32_t labelAfter = -1;
    double labelX = 0;
    double labelY = 0;
    bool labelMoved = false;  // a meridian label that lay off the picture moved to the top
};

// The chosen kinds (chosen[k] = 1) of a point culminating at longitude
// `culmination` with declination `declination` (degrees), in drawing
// order: IC, MC, ASC/DSC, then the circles in kind order. Label positions
// are in steps of `drawUnit` pixels. Nothing for an unusable calibration.
//
// Meridian: x = M (IC: M + 180) x xScale + x0, wrapped; the line runs from
// y 1 to 398 when 0 < x < 1000; its label stands at the declination's row
// (IC: the opposite one) one unit up, moved to half a unit from the top when
// it would leave the band 0.4 .. 400 - 1.4 units, and is written when
// 0.4 units <= x <= 640 - 0.4 units.
// ASC/DSC: latitude phi(x) = atan(cos H tan(delta + 1.57079633)), H the hour
// angle of the column's longitude, walked from x = 0 to 640 in steps of 3
// pixels, a step taken back and cut to a fifth while the row jumps more than
// 40 pixels and the step is above 0.02.
// Circle of zenith distance A: 721 points at half-degree steps round the
// sub-point, longitude atan2(Y, X) and latitude atan2(Z, sqrt(X^2 + Y^2)) of
// the turned circle (defined at every point, the poles' meridian included); a point joins the one before unless their wrapped x
// lie 320 pixels or more apart.
std::vector<MapLineShape> MapLineShapes(const dialogs::MapCalibration& c, double culmination, double declination,
                                        const std::array<std::uint8_t, kMapLineKinds>& chosen, double drawUnit);
// The same into `shapes`, which it replaces: the shapes it held lend their
// vertices' storage to the new ones, so that a caller keeping one list for
// point after point asks for no memory once the list has held the longest
// lines (a circle's 721 vertices take 17 kB, a point's lines about 180 kB,
// which the allocator would otherwise hand back to the system after each
// point and fault in again for the next).
void MapLineShapes(const dialogs::MapCalibration& c, double culmination, double declination,
                   const std::array<std::uint8_t, kMapLineKinds>& chosen, double drawUnit,
                   std::vector<MapLineShape>& shapes);

// MapLineDraw: a line of the maps' pen width between the truncated points.
// MapTextWrite: a text of height trunc(drawUnit x size) at the truncated
// point in "ＭＳ ゴシック" on a white cell.
void MapLineDraw(DrawTarget& target, std::int32_t colour, std::int32_t style, std::int32_t mode, double x1, double y1,
                 double x2, double y2);
void MapTextWrite(DrawTarget& target, const std::string& text, std::int32_t colour, double x, double y, double size,
                  double drawUnit);

// Draws the shapes of one point whose glyph is `pointGlyph`: the IC
// meridian dotted in dark green, the MC dashed in dark blue, the curve and
// circles solid in red; the meridian labels the glyph alone (the MC's red
// when it moved), the others the glyph and the kind's label in red. Each
// label is written after its own line, its white cell over it.
void MapLinesDraw(DrawTarget& target, const std::vector<MapLineShape>& shapes, const std::string& pointGlyph,
                  double drawUnit);

}  // namespace chart3
