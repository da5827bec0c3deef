// The wheel's house drawers and small label writers, drawn through the
// chart's primitives: house division lines with their numbers, cusp and
// glyph degree labels, the ring header's date and time, and the latitude
// and longitude texts.
//
// Angles: a longitude L in degrees lies at the screen angle L (in radians)
// minus the wheel's rotation; a point at radius r of that angle is at
// x = cx - r cos(angle), y = cy + r sin(angle).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace chart3 {

struct LabelXY {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const LabelXY&) const = default;
};

// Where each house number was last drawn in pane 1 (truncated x and y).
inline std::array<LabelXY, 25> HouseLabelXY{};

// Division lines of a table of half-house rows 0 .. lastRow of CuspTable
// (ring kind `ring`): odd rows solid from radius B to A, even rows dotted
// from B to (A + B) / 2, with the house number of each even row at the label
// radius and, while the current tab shows a single transit wheel or a double
// wheel of the natal ring, the cusp degrees.
void HouseLinesHalfWrite(double cx, double cy, double radiusA, double radiusB, double labelRadius, std::int32_t ring,
                         std::int32_t lastRow, double size, double rotation, std::int32_t pane, std::int32_t view);
// Twelve cusp lines from radius A to B, house numbers between the cusps for
// the natal ring (and the progressed one while the current tab shows view 7).
void HouseLinesWrite(double cx, double cy, double radiusA, double radiusB, double labelRadius, std::int32_t ring,
                     double size, double rotation, std::int32_t pane);
// Twelve cusp lines with their degree labels and house numbers.
void HouseLinesDegreeWrite(double cx, double cy, double radiusA, double radiusB, double labelRadius, std::int32_t ring,
                           double size, double rotation, std::int32_t pane, std::int32_t view);

// The two lines of a cusp's degree label (degrees over minutes or
// hundredths, by NumberStyle and CoordSystem), in the number colour.
void CuspDegreeWrite(std::int32_t x, std::int32_t y, double longitude, std::int32_t pane, std::int32_t view);
// The texts CuspDegreeWrite draws, top and bottom.
void CuspDegreeTexts(double longitude, std::string& top, std::string& bottom);

// The whole number of a glyph's degree label, centred on x, at size 0.65
// (GlyphDegreeWrite) or 0.5 (GlyphDegreeSmallWrite).
void GlyphDegreeWrite(std::int32_t x, std::int32_t y, double value, std::int32_t pane);
void GlyphDegreeSmallWrite(std::int32_t x, std::int32_t y, double value, std::int32_t pane);

// Ring header: prefix + date " 00000000" + " " + time "000000", line colour.
void DateTimeTextWrite(const std::string& prefix, std::int32_t pane, double date, double time, double size, double x,
                       double y);
// "N  " / "S  " and the latitude's size; "E " / "W " and the longitude's.
void LatitudeTextWrite(const std::string& prefix, std::int32_t pane, double size, double latitude, double x, double y);
void LongitudeTextWrite(const std::string& prefix, std::int32_t pane, double size, double longitude, double x,
                        double y);

}  // namespace chart3
