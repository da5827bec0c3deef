#include "halfsum.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "chart3/render/drawtarget.h"
#include "runtime/numbers.h"
#include "shared/astro/helpers.h"

namespace chart3 {

const std::array<std::array<std::int32_t, 2>, kHalfSumAxisCount> HalfSumAxes = {{
    {0, 3},  {0, 5}, {0, 8}, {0, 9}, {0, 15}, {0, 10}, {0, 11}, {1, 3},  {1, 7},  {1, 8},
    {2, 3},  {2, 5}, {2, 9}, {2, 15}, {3, 4}, {3, 7},  {3, 8},  {3, 9},  {3, 11}, {4, 5},
    {4, 6},  {4, 7}, {4, 8}, {4, 9}, {5, 6},  {5, 7},  {5, 8},  {5, 9},  {5, 15}, {5, 11},
    {6, 7},  {6, 8}, {6, 9}, {7, 8}, {7, 9},  {7, 10}, {8, 9},  {8, 15}, {9, 11}, {10, 11},
}};

namespace {

constexpr int kFixedRows = 18;
constexpr int kAllRows = kHalfSumAllRows;
// The list of all pairs in pitches p (the rows' pitch and the texts' cell):
// columns 5.4 p apart from 0.5 p, the dial position 2.1 p after the two
// glyphs; nine columns end within 48.5 p (two glyphs, a blank and six
// digits of the fixed-pitch face, whose characters are about 0.88 p wide
// and half that for digits).
constexpr double kAllLeft = 0.5;
constexpr double kAllColumn = 5.4;
constexpr double kAllValue = 2.1;
constexpr int kFixedPoints = 11;
constexpr int kPairPoints = 23;  // pairs of the points 0 to 22
const std::string kSlash = "／";

int cut(double v) { return static_cast<int>(v); }

}  // namespace

double HalfSumMidpoint(double a, double b) {
    double m = astro::DC360((a + b) / 2.0);
    if (std::fabs(a - b) > 180.0) m = astro::DC360(m - 180.0);
    return m;
}

double HalfSumDial(double longitude, double harmonic) {
    const double v = 360.0 / harmonic;
    const double p = longitude - v * std::trunc(longitude / v);
    return std::isfinite(p) ? p : 0.0;
}

std::vector<HalfSumEntry> HalfSumEntries(const std::array<double, kHalfSumPoints>& longitudes, std::int32_t allAxes,
                                         double harmonic, const HalfSumTexts& texts) {
    const auto at = [&](std::int32_t p) { return longitudes[static_cast<std::size_t>(p)]; };
    const auto glyph = [&](std::int32_t p) { return texts.glyphs[static_cast<std::size_t>(p)]; };
    std::vector<HalfSumEntry> out;
    if (allAxes == 0) {
        for (int i = 0; i < kHalfSumAxisCount; ++i) {
            const auto [a, b] = HalfSumAxes[static_cast<std::size_t>(i)];
            out.push_back({texts.axisNames[static_cast<std::size_t>(i)] + texts.axisSuffix, glyph(a) + kSlash + glyph(b),
                           HalfSumDial(HalfSumMidpoint(at(a), at(b)), harmonic)});
        }
        for (int k = 0; k < kFixedPoints; ++k)
            out.push_back({texts.pointNames[static_cast<std::size_t>(k)], kSlash + glyph(k) + kSlash,
                           HalfSumDial(at(k), harmonic)});
    } else {
        for (int i = 0; i < kPairPoints - 1; ++i)
            for (int j = i + 1; j < kPairPoints; ++j)
                out.push_back({glyph(i) + glyph(j), "", HalfSumDial(HalfSumMidpoint(at(i), at(j)), harmonic)});
        for (int k = 0; k < kHalfSumPoints; ++k) out.push_back({glyph(k) + kSlash, "", HalfSumDial(at(k), harmonic)});
    }
    return out;
}

void HalfSumSort(std::vector<HalfSumEntry>& entries) {
    for (std::size_t place = 0; place + 1 < entries.size(); ++place) {
        std::size_t least = place;
        for (std::size_t k = place + 1; k < entries.size(); ++k)
            if (entries[k].position < entries[least].position) least = k;
        if (least != place) std::swap(entries[place], entries[least]);
    }
}

double HalfSumUnit(int width, int height) { return std::min(width / 36.0, height / 29.0); }

std::string HalfSumPositionText(double position) {
    // Cut to hundredths, a millionth of one spared for the binary remainder
    // of a whole value.
    return runtime::FormatFloat("000.00", std::floor(position * 100.0 + 1e-6) / 100.0);
}

double HalfSumAllPitch(int width, int height) {
    return std::min(width / kHalfSumAllWidthPitches, height / static_cast<double>(kAllRows));
}

void HalfSumWrite(DrawTarget& target, int width, int height, double unit, const std::vector<HalfSumEntry>& entries,
                  std::int32_t allAxes, std::int32_t back, std::int32_t line, std::int32_t value) {
    target.SetTextFace(kChartFace);
    target.Fill(0, 0, width, height, back);
    target.SetTextBrush(back);
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const HalfSumEntry& e = entries[n];
        const int k = static_cast<int>(n);
        if (allAxes == 0) {
            const int h = cut(1.2 * unit);
            const int x = cut((13 * (k / kFixedRows) + 1) * unit);
            const int y = cut(1.2 * (k % kFixedRows + 1) * unit);
            target.Text(x, y, e.first, line, h);
            target.Text(x + cut(4 * unit), y, e.second, line, h);
            target.Text(x + cut(8 * unit), y, HalfSumPositionText(e.position), value, h);
        } else {
            const double p = HalfSumAllPitch(width, height);
            const int x = cut((kAllLeft + kAllColumn * (k / kAllRows)) * p);
            const int y = cut((k % kAllRows) * p);
            target.Text(x, y, e.first, line, cut(p));
            target.Text(x + cut(kAllValue * p), y, HalfSumPositionText(e.position), value, cut(p));
        }
    }
}

}  // namespace chart3
