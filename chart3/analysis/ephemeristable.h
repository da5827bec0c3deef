// The ephemeris table: up to six chart points read at rows of moments a
// fixed interval apart from a start, each value in the view's coordinate
// system and number form, drawn as a picture and written as clipboard text.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chart3/render/drawtarget.h"
#include "shared/astro/ephemeris.h"
#include "shared/astro/timescales.h"

namespace chart3 {

inline constexpr int kEphemerisScreenRows = 20;
inline constexpr int kEphemerisTextRows = 21;
inline constexpr int kEphemerisPointBoxes = 6;

// The interval in whole seconds of whole days and a time packed hhnnss,
// rounded; kept within +-1e12 seconds so that no row moment overflows.
std::int64_t EphemerisIntervalSeconds(double days, double packedTime);

// Moment of row k: start + k x step, saturated at the ends of the 64-bit
// range (the reader then refuses it).
astro::EphmerisTime EphemerisRowMoment(astro::EphmerisTime start, std::int64_t step, int row);

// How values are written: number form DGT (0 decimal, 1 degrees and
// minutes; others write nothing), coordinate system (0, 2, 4) and the cap
// flag of degrees within a sign.
struct EphemerisForm {
    std::int32_t digits = 0;
    std::int32_t system = 0;
    std::int32_t capFlag = 0;
    bool topocentric = false;
    bool declination = false;  // "２データ"
};

// One piece of a value: its text, whether it is a sign glyph or section
// label (else a number), and how far (in units) the next piece starts.
struct EphemerisPiece {
    std::string text;
    bool label = false;
    double advance = 0.0;
};

// Up to three pieces, iterable.
struct EphemerisPieces {
    std::array<EphemerisPiece, 3> piece;
    std::size_t count = 0;
    const EphemerisPiece* begin() const { return piece.data(); }
    const EphemerisPiece* end() const { return piece.data() + count; }
    void add(std::string text, bool label, double advance) { piece[count++] = {std::move(text), label, advance}; }
};

// The pieces of a point's value in the form's system and number form.
EphemerisPieces EphemerisValuePieces(const astro::PlanetPointData& p, const EphemerisForm& form);
// "R" retrograde, "S" stationary, " " otherwise; "*" for the Moon of a
// topocentric reading.
std::string EphemerisMotionMark(std::int32_t point, const astro::PlanetPointData& p, const EphemerisForm& form);
// The declination text ("" for a number form that writes nothing).
std::string EphemerisDeclinationText(double declination, std::int32_t digits);
// "yyyymmdd hhnnss" of a moment in the civil time of a zone.
std::string EphemerisRowDate(astro::EphmerisTime moment, double zone, std::int32_t calendarFlag);

// Fills a point's right ascension and house-circle position from its
// longitude and declination: the obliquity of `obliquityMoment`, the
// sidereal angle of `moment` at the place.
void EphemerisFramesFill(astro::PlanetPointData& p, astro::EphmerisTime moment, astro::EphmerisTime obliquityMoment,
                         double placeLongitude, double placeLatitude);

// Reads a point at a moment; false when the reader cannot give it.
using EphemerisPointReader = std::function<bool(std::int32_t point, astro::EphmerisTime, astro::PlanetPointData&)>;

// The program's reader (OnePointRead: a failure shows its message) at a
// place, with the right ascension and house-circle position filled when
// the coordinate system shows them (the obliquity of the fixed equinox in
// position mode 4).
EphemerisPointReader EphemerisTableReader(double placeLongitude, double placeLatitude, std::int32_t system);

struct EphemerisRow {
    astro::EphmerisTime moment = 0;
    std::vector<astro::PlanetPointData> points;  // those read, in box order
};

// Rows of the chosen points (-1 entries left out) from `start` by `step`:
// the table ends with the row whose read failed, which keeps the points
// read before the failure.
std::vector<EphemerisRow> EphemerisTableRead(const EphemerisPointReader& read, const std::vector<std::int32_t>& points,
                                             astro::EphmerisTime start, std::int64_t step, int rows);

// The chosen points of six boxes: those not -1, in box order.
std::vector<std::int32_t> EphemerisChosenPoints(const std::vector<std::int32_t>& boxes);

// Window width for c chosen points at unit u: trunc((6c + 9) u), or
// trunc((10c + 9) u) with the declination; 0 when below 341 (kept as is).
int EphemerisWindowWidth(int chosen, double unit, bool declination);

struct EphemerisColours {
    std::int32_t back = 0xFFFFFF;
    std::int32_t line = 0;
    std::int32_t sign = 0;
    std::int32_t value = 0;
};

// Draws the rows on a picture of the given size with unit u (DrawUnit
// meanwhile): the date column, then each point's glyph, value pieces,
// motion mark and, with the form's declination, its declination a blank's
// width after the mark.
void EphemerisTableDraw(DrawTarget& target, int width, int height, double unit, const std::vector<EphemerisRow>& rows,
                        const std::vector<std::int32_t>& points, const EphemerisForm& form,
                        const EphemerisColours& colours, double zone, std::int32_t calendarFlag);

// The clipboard text: a header line and one line a row, each ended by CR LF;
// a point's value, its motion mark and, with the declination, a blank and
// the declination.
std::string EphemerisTableText(const std::vector<EphemerisRow>& rows, const std::vector<std::int32_t>& points,
                               const EphemerisForm& form, double zone, std::int32_t calendarFlag);

}  // namespace chart3
