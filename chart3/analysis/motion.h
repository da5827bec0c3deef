// The sensitive-point motion diagram: the 24 chart points sampled 101 times
// at a fixed interval from a start moment (from the ephemeris at the current
// tab's transit place, or as its progressed ring), drawn as spiral tracks on
// a zodiac wheel with eleven time circles, a cursor circle, a position table
// of the sample on the cursor circle and its aspect lines. Plain data and
// the chart's drawing primitives; the window (chart3/windows/form503.h)
// keeps the commands.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "shared/astro/ephemeris.h"

namespace chart3 {

class DrawTarget;

inline constexpr int kMotionSampleTotal = 101;  // samples 0 to 100
inline constexpr int kMotionPoints = 24;        // points 0 to 23
inline constexpr int kMotionCircles = 11;       // cursor lines 0 to 10

using MotionSampleTable = std::array<std::array<astro::PlanetPointData, kMotionPoints>, kMotionSampleTotal>;

// --- The diagram's state (kept for the run; the opener sets all but the
// progressed switch and the interval caption) ------------------------------

inline astro::EphmerisTime MotionStart = 0;  // moment of sample 0
inline std::int64_t MotionInterval = 8640;   // seconds from one sample to the next
inline std::int32_t MotionSampleCount = 100;  // index of the last sample
inline MotionSampleTable MotionSamples{};
// Samples the reader could not give: nothing is drawn from them.
inline std::array<bool, kMotionSampleTotal> MotionSampleUnread{};
inline std::int32_t MotionLine = 0;          // cursor circle 0 to 10 (sample 10 x line)
inline std::int32_t MotionAspectLines = 0;   // 1: aspect lines at the cursor
inline std::string MotionIntervalCaption;    // caption of the interval item chosen last
inline std::int32_t MotionProgressed = 0;    // 1: the samples are the progressed ring

// The interval items: menu item name, caption and seconds per sample (one
// time circle is ten samples; "1h" and "1d" hold a tenth of their span).
struct MotionIntervalItem {
    const char* name;
    const char* caption;
    std::int64_t seconds;
};
inline constexpr std::array<MotionIntervalItem, 9> kMotionIntervalItems = {{
    {"N10m1", "10m", 600},
    {"N1h1", "1h", 360},
    {"N6h1", "6h", 21600},
    {"N1d1", "1d", 8640},
    {"N7d1", "7d", 60480},
    {"N30d1", "30d", 259200},
    {"N1y1", "1y", 3153600},
    {"N5y1", "5y", 3155693},
    {"N10y1", "10y", 6311385},
}};
inline constexpr int kMotionOpeningItem = 3;  // "1d"

// Own captions: the window's title after the mode, the menu and the prompts
// of the date and time boxes.
inline constexpr int kMotionCaptionTitle = 290;
inline constexpr int kMotionCaptionDate = 291;
inline constexpr int kMotionCaptionTime = 292;
inline constexpr int kMotionCaptionInterval = 293;
inline constexpr int kMotionCaptionAspects = 294;
inline constexpr int kMotionCaptionPrint = 295;
inline constexpr int kMotionCaptionEnlarge = 296;
inline constexpr int kMotionCaptionReduce = 297;
inline constexpr int kMotionCaptionDatePrompt = 298;
inline constexpr int kMotionCaptionTimePrompt = 299;
// Common captions of the two modes.
inline constexpr int kMotionCaptionProgressed = 407;
inline constexpr int kMotionCaptionTransit = 408;

// Fills MotionSamples (and MotionSampleUnread) from MotionStart,
// MotionInterval and MotionProgressed for tab `tab`; MotionSampleCount
// becomes 100.
//  Ephemeris mode: every point read at the tab's TData place with the
//  program's reader options, through RingPointsRead.
//  Progressed mode: TransitMoment set to each sample's moment, and the
//  tab's progressed ring computed from its natal points (read once at
//  NatalMoment) by ProgressedRingCompute.
// TransitMoment comes back as it was on entry. Returns the number of
// samples the ephemeris could not give.
std::int32_t MotionDataPrepare(std::int32_t tab);

// Whether point p (0 to 23) has a track, a glyph, a coloured row and aspect
// lines: by the display flag of the progressed ring (progressed mode) or of
// the transit ring and the interval's limit of the point (ephemeris mode).
bool MotionPointShown(std::int32_t point);

// Seconds a step key moves the start ('c', 'z', 'a', 'q', '1', '3', '4',
// '2', 'w', 's', 'x', 'v' as platform::keyOfTypedText names them); nothing
// for any other key.
std::optional<std::int64_t> MotionStepSeconds(char key);

// The texts of one table row's position fields A to D with their widths in
// units, for a longitude (degrees, 0 to 360), a coordinate kind (0, 2, 4),
// the precision flag DOV, the number style DGT and the tab's harmonic kind.
struct MotionField {
    std::string text;
    double width = 0.0;
};
std::array<MotionField, 4> MotionRowFields(double longitude, std::int32_t kind, std::int32_t precision,
                                           std::int32_t numberStyle, std::int32_t harmonicKind);

// The diagram's measures: unit, wheel centre, inner and sign-ring radii.
struct MotionGeometry {
    double u = 0.0;
    int cx = 0, cy = 0;
    double r1 = 0.0, r2 = 0.0;
};

// Draws the whole diagram on a picture of width x height pixels, or while
// Printing on the printer page (PrinterPageWidth x PrinterPageHeight; sets
// PrintMargin). Sets DrawUnit to the unit. Reads the current tab, the
// working setting set and CoordSystem.
MotionGeometry MoveWrite(DrawTarget& picture, int width, int height);

// One row of the position table for point p of sample 10 x line at (x, y).
void MotionRowWrite(DrawTarget& picture, std::int32_t point, std::int32_t kind, std::int32_t line, double size,
                    double y, double x);

// The aspect lines between the shown points at the cursor sample.
void MotionAspectLinesWrite(DrawTarget& picture, const MotionGeometry& g);

// The moment of a sample, and the civil date and time texts of a moment in
// the program's zone ("yyyymmdd", "hhnnss").
astro::EphmerisTime MotionSampleMoment(std::int32_t sample);
std::string MotionDateText(astro::EphmerisTime moment);
std::string MotionTimeText(astro::EphmerisTime moment);

}  // namespace chart3
