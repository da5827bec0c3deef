// The classical dignities of the seven planets (Sun to Saturn) of one ring:
// the rulers of a longitude by domicile, exaltation, triplicity, term and
// face, the planets in detriment and fall there, mutual receptions and a
// score; the degree rulers of the cusps and of three special points; the
// daily motions. Plain data in and out; the table is drawn on a DrawTarget.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "shared/astro/ephemeris.h"

namespace chart3 {

class DrawTarget;

inline constexpr int kClassicalPlanets = 7;  // points 0 to 6
inline constexpr int kClassicalPoints = 24;
inline constexpr std::int32_t kLunarNode = 15;

// Each gives a point number, or -1 (no ruler, or a longitude outside 0 to
// 360).
std::int32_t DomicileRuler(double longitude);
std::int32_t ExaltationRuler(double longitude);
std::int32_t TriplicityRuler(double ascendant, double sun, double longitude);
std::int32_t TermRuler(double longitude);
std::int32_t FaceRuler(double longitude);
std::int32_t DetrimentRuler(double longitude);
std::int32_t FallRuler(double longitude);

// A day chart: the Sun 180 degrees or more past the Ascendant.
bool IsDayChart(double sun, double ascendant);
// The rulers of a whole degree 0 to 359 by day or by night: one to three
// planet glyphs, a single one followed by an ideographic space; empty
// outside 0 to 359.
std::string DegreeRulerText(std::int32_t degree, bool day);

// One planet's row: the seven cells (domicile, exaltation, triplicity,
// term, face, detriment, fall) and the score with its peregrine mark.
struct DignityRow {
    std::array<std::string, 7> cells;
    std::int32_t score = 0;
    std::string scoreText;
};
DignityRow DignityRowOf(const std::array<astro::PlanetPointData, kClassicalPoints>& points, std::int32_t planet);

// What the table shows.
struct ClassicalView {
    std::array<astro::PlanetPointData, kClassicalPoints> points{};
    std::array<std::optional<double>, 12> cusps{};  // houses 1 to 12; none where the system has no such cusp
    std::int32_t numberStyle = 0;  // 0 decimal degrees, else degrees and minutes
    std::int32_t capFlag = 0;      // display precision: degree cap
    std::int32_t back = 0xFFFFFF, line = 0, heading = 0, sign = 0, value = 0;
    std::array<std::string, 9> headings;  // the column heads
    std::string day, night;               // the chart's kind
    std::string houses;                   // the house section's heading
    std::string houseMark;                // after each house number
    std::string noCuspNote;               // in place of the houses when none has a cusp
};

// The table on a picture of width x height pixels; returns its unit u,
// min(width / 28, height / 15) cut to whole pixels.
int ClassicalTableWrite(DrawTarget& target, int width, int height, const ClassicalView& view);

}  // namespace chart3
