/*
 * Draws the wheel's house division lines and house numbers, the two-line cusp degree labels, the
 * glyph degree numbers, and the header's date, latitude and longitude texts, all through
 * CanvasLineDraw and CanvasTextWrite. Every routine reads shared globals at call time: the working
 * settings (NumberStyle, PrecisionFlag, colours), CoordSystem, the current ChartTab entry, and
 * CuspTable, whose rows hold cusp longitudes and whose columns are indexed by ring. The house
 * drawers turn each cusp into a screen angle, draw rays with radialLine and place numbers with
 * houseNumber, which also records pane-1 positions in HouseLabelXY. CuspDegreeWrite draws the pair
 * of strings that CuspDegreeTexts builds, and placeText formats both place texts.
 */
#include "wheellabels.h"

#include <cmath>
#include <numbers>

#include "chart3/settings/settingset.h"
#include "chartstate.h"
#include "pointcoordinate.h"
#include "primitives.h"
#include "runtime/numbers.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"

namespace chart3 {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
const char* const kDegreeMark = "\xEF\xBE\x9F";  // "ﾟ", half width

// Re-read on every call, so a change of CurrentTab takes effect on the next label drawn.
const ChartVal& currentTab() { return ChartTab[CurrentTab]; }

std::int32_t lineColour() { return WorkingSettingSet.ChartColors.LineColor; }
std::int32_t valueColour() { return WorkingSettingSet.ChartColors.ValueColor; }

// True for Vgamen 4, 5 or 6. In HouseLinesHalfWrite it adds the cusp degrees to every row and
// house numbers to every ring.
bool singleTransitOrNatalDouble() {
    const std::int32_t v = currentTab().Vgamen;
    return v == 4 || v == 5 || v == 6;
}

// A line in the line colour from radius r1 to radius r2 at an angle.
void radialLine(double cx, double cy, double angle, double r1, double r2, std::int32_t style, std::int32_t pane) {
    // Both ends lie on the same ray, so passing r1 > r2 only reverses the direction. For example,
    // angle 0, r 100 and cx 200 give x 100, on the wheel's left.
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    CanvasLineDraw(lineColour(), style, kPenModeCopy, cx - r1 * c, cy + r1 * s, cx - r2 * c, cy + r2 * s, pane);
}

void houseNumber(std::int32_t house, std::int32_t index, double x, double y, std::int32_t pane) {
    CanvasTextWrite(runtime::IntToStr(house), lineColour(), pane, x, y, 1.2);
    // Only pane 1 records positions. The .at() throws std::out_of_range for an index above 24, the
    // last of the array's 25 slots.
    if (pane == 1) HouseLabelXY.at(static_cast<std::size_t>(index)) = {pixelOf(x), pixelOf(y)};
}

// The mid angle of house i for the house number, in radians.
double houseMidAngle(double cusp, double next, double rotation) {
    double mid = (cusp + next) / 2.0 * kRadiansPerDegree - rotation;
    // When the cusp is past the next one, the house wraps through 0 and the plain average points
    // the opposite way, so pi turns it back. For example, cusp 330 and next 0 average to 165, and
    // the added pi brings it to 345.
    if (cusp > next) mid += std::numbers::pi;
    return mid;
}

// Drops digits beyond hundredths, so 123.456 becomes 123.45 before any formatting. Rounding up
// could otherwise carry into the minutes.
double ecliptic100(double l) { return astro::Int(l * 100.0) / 100.0; }

// The whole number on the top line of a degree label; false when none.
bool topNumber(double value, std::int64_t& number) {
    const SettingSet& w = WorkingSettingSet;
    const bool dial = currentTab().HMNT == 2;
    // With decimal numbers, the dial ecliptic and the equatorial system show whole degrees of the
    // full value. Other systems reduce by DC30 first, so 123.456 shows 3 in the ecliptic and 123
    // in the equatorial system.
    if (w.NumberStyle == 0) {
        const double g = ecliptic100(value);
        if ((CoordSystem == kCoordEcliptic && dial) || CoordSystem == kCoordEquatorial) {
            number = astro::Trunc(g);
        } else {
            number = astro::Trunc(astro::DC30(g, w.PrecisionFlag));
        }
        return true;
    }
    if (w.NumberStyle == 1) {
        double deg, min, sec;
        if (CoordSystem == kCoordEquatorial) {
            // DEGREEH splits the value into hours, so 123.456 gives 8 (8h 13.8m).
            astro::DEGREEH(value, deg, min, sec);
            number = astro::Trunc(deg);
            return true;
        }
        if (CoordSystem == kCoordEcliptic || CoordSystem == kCoordHouse) {
            // DEGREED splits into degrees, minutes and seconds: 123.456 is 123 degrees and 27.36
            // minutes.
            astro::DEGREED(value, deg, min, sec);
            number = (CoordSystem == kCoordEcliptic && dial) ? astro::Trunc(deg)
                                                             : astro::Trunc(astro::DC30(deg, w.PrecisionFlag));
            return true;
        }
    }
    // Any other NumberStyle, or style 1 with a system that is neither equatorial, ecliptic nor
    // house, draws no glyph number at all.
    return false;
}

void glyphDegree(std::int32_t x, std::int32_t y, double value, std::int32_t pane, double size) {
    std::int64_t n = 0;
    if (!topNumber(value, n)) return;
    const std::string text = runtime::IntToStr(n);
    // Centres the text by moving it left a quarter DrawUnit per character, truncated. With a
    // DrawUnit of 10, one digit moves 2 pixels and three digits move 7.
    const double shift = static_cast<double>(astro::Trunc(static_cast<double>(text.size()) * DrawUnit / 4.0));
    CanvasTextWrite(text, valueColour(), pane, x - shift, y, size);
}

// Latitude and longitude texts: hemisphere word, then the value.
void placeText(std::string text, std::int32_t pane, double size, double value, bool longitude, double x, double y) {
    const SettingSet& w = WorkingSettingSet;
    // Longitude degrees pad to three digits and latitude degrees to two.
    const char* degrees = longitude ? "000" : "00";
    // Any non-zero NumberStyle uses degrees, minutes and seconds. A PrecisionFlag other than 0 or
    // 1 then draws nothing.
    if (w.NumberStyle != 0) {
        double deg, min, sec;
        astro::DEGREED(value, deg, min, sec);
        if (w.PrecisionFlag == 0) {
            text += runtime::FormatFloat(degrees, deg) + kDegreeMark + runtime::FormatFloat("00", min) + "'";
            CanvasTextWrite(text, valueColour(), pane, x, y, size);
        } else if (w.PrecisionFlag == 1) {
            text += runtime::FormatFloat(degrees, deg) + kDegreeMark + runtime::FormatFloat("00", min) + "'" +
                    runtime::FormatFloat("00", sec) + "\"";
            // The seconds make the text longer, so it is drawn at 0.9 of the size and lowered by
            // 0.1 of the size in DrawUnits.
            CanvasTextWrite(text, valueColour(), pane, x, y + 0.1 * size * DrawUnit, 0.9 * size);
        }
        return;
    }
    // Decimal form: two places at precision 0 and four at precision 1. Any other precision returns
    // before anything is drawn.
    if (w.PrecisionFlag == 0) {
        text += runtime::FormatFloat(longitude ? "000.00" : "00.00", value);
    } else if (w.PrecisionFlag == 1) {
        text += runtime::FormatFloat(longitude ? "000.0000" : "00.0000", value);
    } else {
        return;
    }
    CanvasTextWrite(text, valueColour(), pane, x, y, size);
}

}  // namespace

void HouseLinesHalfWrite(double cx, double cy, double radiusA, double radiusB, double labelRadius, std::int32_t ring,
                         std::int32_t lastRow, double s, double rotation, std::int32_t pane, std::int32_t view) {
    // Rows run from 0 to lastRow inclusive, so lastRow 23 draws 24 rays.
    for (std::int32_t i = 0; i <= lastRow; ++i) {
        const double cusp = CuspTable.at(static_cast<std::size_t>(i)).at(static_cast<std::size_t>(ring));
        const double angle = cusp * kRadiansPerDegree - rotation;
        const double c = std::cos(angle);
        const double sn = std::sin(angle);
        if (singleTransitOrNatalDouble()) {
            // The degree label sits just outside radius B, with slightly different x and y radial
            // offsets and a fixed shift back by a fraction of s.
            CuspDegreeWrite(pixelOf(cx - c * (2.0 * s + radiusB) - 0.35 * s),
                            pixelOf(cy + sn * (2.1 * s + radiusB) - 0.5 * s), cusp, pane, view);
        }
        // Odd rows are full house cusps drawn solid. Even rows are half-house marks drawn dotted
        // only to the midpoint of B and A.
        if (i % 2 == 1) {
            radialLine(cx, cy, angle, radiusB, radiusA, kPenSolid, pane);
        } else {
            radialLine(cx, cy, angle, radiusB, (radiusA + radiusB) / 2.0, kPenDot, pane);
            // Numbers go on even rows, house i / 2 + 1, so row 0 is house 1 and row 22 is house
            // 12. The natal ring always gets them; ring 1 gets them only in view 9.
            if (ring == 0 || singleTransitOrNatalDouble() || (view == 9 && ring == 1)) {
                double x = cx - c * labelRadius - 0.45 * s;
                // Rows 18 and above carry two-digit house numbers (10 to 12), so they move a
                // further 0.3 s left.
                if (i > 17) x -= 0.3 * s;
                houseNumber(i / 2 + 1, i, x, cy + sn * labelRadius - 0.55 * s, pane);
            }
        }
    }
}

void HouseLinesWrite(double cx, double cy, double radiusA, double radiusB, double labelRadius, std::int32_t ring,
                     double s, double rotation, std::int32_t pane) {
    // Reads row i + 1 as the next cusp, so CuspTable row 12 must hold the cusp that closes house
    // 12.
    for (std::int32_t i = 0; i < 12; ++i) {
        const double cusp = CuspTable.at(static_cast<std::size_t>(i)).at(static_cast<std::size_t>(ring));
        const double next = CuspTable.at(static_cast<std::size_t>(i + 1)).at(static_cast<std::size_t>(ring));
        radialLine(cx, cy, cusp * kRadiansPerDegree - rotation, radiusA, radiusB, kPenSolid, pane);
        if (ring == 0 || (ring == 1 && currentTab().Vgamen == 7)) {
            // The midpoint is taken in degrees, with the rotation converted back from radians, and
            // normalised by DC360 before the wrap correction.
            const double mid = astro::DC360((cusp + next) / 2.0 - rotation / kRadiansPerDegree) * kRadiansPerDegree +
                               (cusp > next ? std::numbers::pi : 0.0);
            double x = cx - std::cos(mid) * labelRadius - 0.28 * s;
            // Houses 10 to 12 have two digits and move another 0.28 s left. With s 10, house 1
            // shifts 2.8 and house 12 shifts 5.6.
            if (i > 8) x -= 0.28 * s;
            houseNumber(i + 1, i, x, cy + std::sin(mid) * labelRadius - 0.6 * s, pane);
        }
    }
}

void HouseLinesDegreeWrite(double cx, double cy, double radiusA, double radiusB, double labelRadius, std::int32_t ring,
                           double s, double rotation, std::int32_t pane, std::int32_t view) {
    for (std::int32_t i = 0; i < 12; ++i) {
        const double cusp = CuspTable.at(static_cast<std::size_t>(i)).at(static_cast<std::size_t>(ring));
        const double next = CuspTable.at(static_cast<std::size_t>(i + 1)).at(static_cast<std::size_t>(ring));
        const double angle = cusp * kRadiansPerDegree - rotation;
        CuspDegreeWrite(pixelOf(cx - std::cos(angle) * (2.05 * s + radiusB) - 0.35 * s),
                        pixelOf(cy + std::sin(angle) * (2.15 * s + radiusB) - 0.5 * s), cusp, pane, view);
        radialLine(cx, cy, angle, radiusA, radiusB, kPenSolid, pane);
        const double mid = houseMidAngle(cusp, next, rotation);
        double x = cx - std::cos(mid) * labelRadius - 0.275 * s;
        // Two-digit houses shift a further 0.275 s, and the result passes through pixelOf.
        if (i > 8) x = static_cast<double>(pixelOf(x - 0.275 * s));
        houseNumber(i + 1, i, x, cy + std::sin(mid) * labelRadius - 0.55 * s, pane);
    }
}

void CuspDegreeTexts(double l, std::string& top, std::string& bottom) {
    const SettingSet& w = WorkingSettingSet;
    const bool dial = currentTab().HMNT == 2;
    // Both outputs are cleared first, so any unhandled style or system leaves two empty strings.
    top.clear();
    bottom.clear();
    if (w.NumberStyle == 0) {
        const double g = ecliptic100(l);
        std::string t;
        if (CoordSystem == kCoordEcliptic && dial) {
            t = runtime::FormatFloat("000.00", g);
            // copys takes a 1-based start and a length: "123.45" gives "123" and "45".
            top = astro::copys(t, 1, 3);
            bottom = astro::copys(t, 5, 2);
        } else if (CoordSystem == kCoordEcliptic) {
            // DC30 reduces the value into its sign, so 123.45 becomes "03.45", giving "03" over
            // "45".
            t = runtime::FormatFloat("00.00", astro::DC30(g, w.PrecisionFlag));
            top = astro::copys(t, 1, 2);
            bottom = astro::copys(t, 4, 2);
        } else if (CoordSystem == kCoordEquatorial) {
            t = runtime::FormatFloat("000.00", astro::DC360(g));
            top = astro::copys(t, 1, 3);
            bottom = astro::copys(t, 5, 2);
        } else if (CoordSystem == kCoordHouse) {
            t = runtime::FormatFloat("00.00", astro::DC30(g, w.PrecisionFlag));
            top = astro::copys(t, 1, 3);
            bottom = astro::copys(t, 4, 2);
        }
        return;
    }
    if (w.NumberStyle != 1) return;
    double deg, min, sec;
    if (CoordSystem == kCoordEquatorial) {
        astro::DEGREEH(l, deg, min, sec);
        top = runtime::FormatFloat("00", deg);
        // The bottom line is minutes with seconds folded in, cut to tenths: 123.456 gives 8 over
        // 13.8.
        bottom = runtime::FormatFloat("00.0", astro::Int((sec / 60.0 + min) * 10.0) / 10.0);
        return;
    }
    if (CoordSystem != kCoordEcliptic && CoordSystem != kCoordHouse) return;
    astro::DEGREED(l, deg, min, sec);
    if (CoordSystem == kCoordEcliptic && dial) {
        // The dial ecliptic keeps whole degrees with the degree mark in the format, so 123.456
        // shows "123" plus the mark. Other cases reduce by DC30 to "03".
        top = runtime::FormatFloat(std::string("000") + kDegreeMark, astro::Int(deg));
    } else {
        top = runtime::FormatFloat("00", astro::DC30(deg, w.PrecisionFlag));
    }
    bottom = runtime::FormatFloat("00", min);
}

void CuspDegreeWrite(std::int32_t x, std::int32_t y, double l, std::int32_t pane, std::int32_t view) {
    std::string top, bottom;
    CuspDegreeTexts(l, top, bottom);
    double size = 0.7;
    double lower = 0.6;
    // Views 7, 8 and 9 use smaller text and a tighter gap: at y 50 with a DrawUnit of 10, the
    // bottom line lands at 56 normally and 55 in these views.
    if (view == 7 || view == 8 || view == 9) {
        size = 0.62;
        lower = 0.52;
    }
    CanvasTextWrite(top, valueColour(), pane, x, y, size);
    CanvasTextWrite(bottom, valueColour(), pane, x, y + lower * DrawUnit, size);
}

void GlyphDegreeWrite(std::int32_t x, std::int32_t y, double value, std::int32_t pane) {
    glyphDegree(x, y, value, pane, 0.65);
}

void GlyphDegreeSmallWrite(std::int32_t x, std::int32_t y, double value, std::int32_t pane) {
    glyphDegree(x, y, value, pane, 0.5);
}

void DateTimeTextWrite(const std::string& prefix, std::int32_t pane, double date, double time, double size, double x,
                       double y) {
    // The ";" section gives positive dates a leading space and negative ones a minus, both padded
    // to eight digits. A time of 93005 becomes "093005".
    const std::string text =
        prefix + runtime::FormatFloat(" 00000000;-00000000", date) + " " + runtime::FormatFloat("000000", time);
    CanvasTextWrite(text, lineColour(), pane, x, y, size);
}

void LatitudeTextWrite(const std::string& prefix, std::int32_t pane, double size, double latitude, double x, double y) {
    // The hemisphere word carries the sign, so only the absolute value is formatted. For example,
    // -35.5 gives "S  35.50".
    placeText(prefix + (latitude < 0.0 ? "S  " : "N  "), pane, size, std::fabs(latitude), false, x, y);
}

void LongitudeTextWrite(const std::string& prefix, std::int32_t pane, double size, double longitude, double x,
                        double y) {
    // DC180 folds the longitude into a signed range, so 220.25 becomes -139.75 and is written as
    // "W 139.75".
    const double l = astro::DC180(longitude);
    placeText(prefix + (l < 0.0 ? "W " : "E "), pane, size, std::fabs(l), true, x, y);
}

}  // namespace chart3
