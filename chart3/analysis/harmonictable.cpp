#include "harmonictable.h"

#include <algorithm>
#include <cmath>

#include "chart3/render/drawtarget.h"
#include "chart3/render/pointrows.h"
#include "runtime/numbers.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"

namespace chart3 {

namespace {

constexpr std::int32_t kBlack = 0x000000;
constexpr std::int32_t kGrey = 0x808080;
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kBlue = 0xFF0000;
constexpr std::int32_t kAqua = 0xFFFF00;
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr int kTextHeight = 12;
constexpr int kRowHeight = 15;

// The glyph of chart point 0 to 23 (U+E000 + point).
std::string pointGlyph(std::int32_t point) {
    const unsigned code = 0xE000u + static_cast<unsigned>(point);
    return {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
            static_cast<char>(0x80 | (code & 0x3F))};
}

// A shown position in whole hundredths of a degree (the positions are
// truncated to hundredths, so this is exact).
std::int64_t hundredths(double p) { return std::llround(p * 100.0); }

void sortRow(HarmonicRow& row, double angle) {
    for (int k = 0; k < kHarmonicPoints; ++k) {
        row.reduced[k] = angle > 0.0 ? row.position[k] - angle * std::floor(row.position[k] / angle) : row.position[k];
        row.point[k] = k;
    }
    if (angle <= 0.0) return;
    for (int l = 0; l < kHarmonicPoints - 1; ++l) {
        int least = l;
        for (int m = l + 1; m < kHarmonicPoints; ++m)
            if (row.reduced[m] < row.reduced[least]) least = m;
        std::swap(row.reduced[l], row.reduced[least]);
        std::swap(row.position[l], row.position[least]);
        std::swap(row.point[l], row.point[least]);
    }
}

// The distance of a and b about the nearest multiple of q.
double markDistance(double a, double b, double q) { return std::fabs(a - b - q * std::floor((a - b + q / 2.0) / q)); }

}  // namespace

double harmonicPosition(double x) { return astro::Int(astro::DC360(x) * 100.0) / 100.0; }

std::vector<HarmonicRow> HarmonicTableCompute(const PointLongitudes& longitudes, std::int32_t kind,
                                              std::int32_t last, double sortAngle) {
    std::vector<HarmonicRow> rows(static_cast<std::size_t>(std::max(0, last) + 2));
    for (int k = 0; k < kHarmonicPoints; ++k) rows[0].position[k] = harmonicPosition(longitudes[k]);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        for (int k = 0; k < kHarmonicPoints; ++k) {
            const double lambda = longitudes[k];
            double x = lambda;
            if (kind == kHarmonicDivided) {
                // Row 1 repeats the longitudes; row j + 2 is point j's divided harmonic.
                if (r >= 2 && r - 2 < static_cast<std::size_t>(kHarmonicPoints))
                    x = astro::DC360(longitudes[r - 2] / 360.0 + 1.0) * lambda;
            } else if (kind == kHarmonicK) {
                // Sign w of segment f, at o segments plus the offset within it.
                const double e = 30.0 / static_cast<double>(r);
                const double f = astro::Int(lambda / e);
                const double w = std::fmod(f, 12.0);
                const double o = astro::Int((f - w) / 12.0);
                x = f * 30.0 + o * e + (lambda - f * e);
            } else {
                x = static_cast<double>(r) * lambda;
            }
            rows[r].position[k] = harmonicPosition(x);
        }
    }
    for (HarmonicRow& row : rows) sortRow(row, sortAngle);
    return rows;
}

std::string harmonicSlotText(std::int32_t point, double position, std::int32_t coordinate) {
    const std::int64_t h = hundredths(position);
    const std::int32_t section = static_cast<std::int32_t>(h / 3000) % 12;
    const double withinSign = static_cast<double>(h % 3000) / 100.0;
    std::string text = pointGlyph(point);
    switch (coordinate) {
        case 2:
            return text + runtime::FormatFloat("000.00", position);
        case 4:
            return text + HouseSectorText[static_cast<std::size_t>(section)] + runtime::FormatFloat("00.00", withinSign);
        default:
            return text + SignGlyphText[static_cast<std::size_t>(section)] + runtime::FormatFloat("00.00", withinSign);
    }
}

std::array<bool, 4> harmonicMarks(const std::vector<HarmonicRow>& rows, const HarmonicTableView& view,
                                  std::int32_t column, std::int32_t slot) {
    const HarmonicRow& row = rows[static_cast<std::size_t>(column + 1)];
    const double q = view.sortAngle > 0.0 ? view.sortAngle : (view.kind == kHarmonicDivided ? 120.0 : 90.0);
    const double p = row.position[slot];
    const int s = std::clamp(view.selectedRow - 1, 0, kHarmonicPoints - 1);
    std::array<bool, 4> marks{};
    marks[0] = (hundredths(p) / 100) % 30 == 0;
    marks[1] = markDistance(p, rows[0].position[s], q) <= view.orb;
    for (int other = 0; other < kHarmonicPoints && !marks[2]; ++other) {
        if (other == slot || view.excluded[static_cast<std::size_t>(row.point[other])]) continue;
        marks[2] = markDistance(p, row.reduced[other], q) <= view.orb;
    }
    const HarmonicRow& current = rows[static_cast<std::size_t>(view.currentColumn + 1)];
    marks[3] = markDistance(p, current.reduced[s], q) <= view.orb;
    return marks;
}

void HarmonicTableWrite(DrawTarget& target, const std::vector<HarmonicRow>& rows, const HarmonicTableView& view) {
    const int width = (view.last + 1) * kHarmonicColumnWidth + 1;
    target.SetTextFace(kChartFace);
    target.Fill(0, 0, width, kHarmonicTableHeight, view.windowColour);
    target.SetTextBrush(view.windowColour);
    target.Text(10, 1, view.heading, kBlack, kTextHeight);
    for (int i = 1; i <= 27; ++i) target.Line(0, kRowHeight * i - 1, width, kRowHeight * i - 1, kGrey, kPenSolid, kPenModeCopy, 1);

    const bool sorted = view.sortAngle > 0.0;
    const int t = sorted ? 30 : 3;
    const int selected = std::clamp(view.selectedRow - 1, 0, kHarmonicPoints - 1);
    const std::int32_t selectedPoint = rows[0].point[selected];
    for (int c = 0; c <= view.last && c + 1 < static_cast<int>(rows.size()); ++c) {
        const int x0 = kHarmonicColumnWidth * c;
        std::string heading;
        if (view.kind == kHarmonicDivided)
            heading = (c == 0 ? std::string("　") : pointGlyph(c - 1)) + "DH";
        else
            heading = (view.kind == kHarmonicK ? "HNK=" : "HNA=") + std::to_string(c + 1);
        target.SetTextBrush(c == view.currentColumn ? kAqua : view.windowColour);
        target.Text(x0 + t + 5, kRowHeight, heading, kBlack, kTextHeight);
        target.Line(x0, 15, x0, 391, kBlack, kPenSolid, kPenModeCopy, 1);

        const HarmonicRow& row = rows[static_cast<std::size_t>(c + 1)];
        for (int q = 0; q < kHarmonicPoints; ++q) {
            const std::int32_t k = row.point[q];
            const bool excluded = view.excluded[static_cast<std::size_t>(k)];
            if (view.hide && excluded) continue;
            const double p = row.position[q];
            const int y = kRowHeight * q + 30;
            target.SetTextBrush(c == view.currentColumn && k == selectedPoint ? kAqua : view.windowColour);
            target.Text(x0 + t, y, harmonicSlotText(k, p, view.coordinate), excluded ? kGrey : kBlack, kTextHeight);
            if (!excluded) {
                const std::array<bool, 4> marks = harmonicMarks(rows, view, c, q);
                const std::int32_t colours[4] = {kRed, kBlue, kAqua, kBlack};
                for (int m = 0; m < 4; ++m) {
                    const int x = x0 + t + 54 + 4 * m;
                    target.Fill(x, y + 1, x + 3, y + 14, marks[m] ? colours[m] : view.windowColour);
                }
            }
            if (sorted) {
                const int ys = static_cast<int>(
                    astro::Trunc(15.0 + (p - view.sortAngle * astro::Int(p / view.sortAngle)) * 360.0 / view.sortAngle));
                target.Line(x0, ys, x0 + 4, ys, kBlack, kPenSolid, kPenModeCopy, 1);
                target.Line(x0 + 4, ys, x0 + 28, kRowHeight * q + 37, kBlack, kPenSolid, kPenModeCopy, 1);
            }
        }
    }
    target.SetTextBrush(view.windowColour);
}

DividedHarmonicCounts DividedHarmonicCount(const PointLongitudes& longitudes,
                                           const std::array<bool, kHarmonicPoints>& hidden) {
    DividedHarmonicCounts out;
    for (int j = 0; j < kHarmonicPoints; ++j) {
        if (hidden[static_cast<std::size_t>(j)]) continue;
        const double m = longitudes[j] / 360.0 + 1.0;
        for (int k = 0; k < kHarmonicPoints; ++k) {
            const double x = m * longitudes[k];
            const double v = x - 30.0 * astro::Int(x / 30.0);
            const int b = std::clamp(static_cast<int>(astro::Trunc(v)), 0, 29);
            ++out.count[j][b];
        }
    }
    for (int j = 0; j < kHarmonicPoints; ++j)
        for (int b = 0; b < 30; ++b) out.total[b] += out.count[j][b];
    return out;
}

void DividedHarmonicChartWrite(DrawTarget& target, const DividedHarmonicCounts& counts,
                               const std::string& meanCaption) {
    constexpr int w = 130;
    constexpr int h = 438;
    target.SetTextFace(kChartFace);
    target.Fill(0, 0, w, h, kWhite);
    target.Line(0, 0, w - 1, 0, kBlack, kPenSolid, kPenModeCopy, 1);
    target.Line(w - 1, 0, w - 1, h - 1, kBlack, kPenSolid, kPenModeCopy, 1);
    target.Line(w - 1, h - 1, 0, h - 1, kBlack, kPenSolid, kPenModeCopy, 1);
    target.Line(0, h - 1, 0, 0, kBlack, kPenSolid, kPenModeCopy, 1);
    std::int32_t sum = 0;
    std::int32_t largest = 0;
    for (std::int32_t t : counts.total) {
        sum += t;
        largest = std::max(largest, t);
    }
    const double mean = sum / 30.0;
    target.SetTextBrush(kWhite);
    target.Text(5, 1, meanCaption + runtime::FloatToStr(mean), kBlack, kTextHeight);
    // Nothing counted: no scale, so neither the mean line nor bars.
    if (largest == 0) return;
    const double scale = static_cast<double>(astro::Trunc(static_cast<double>(w) / largest));
    const int meanX = static_cast<int>(astro::Trunc(mean * scale));
    target.Line(meanX, 0, meanX, h, kBlack, kPenSolid, kPenModeCopy, 1);
    for (int b = 0; b < 30; ++b) {
        if (counts.total[b] == 0) continue;
        const int right = static_cast<int>(astro::Trunc(counts.total[b] * scale));
        const int x1 = std::min(5, right), x2 = std::max(5, right);
        const int y1 = 14 * b + 17, y2 = 14 * b + 29;
        target.Fill(x1, y1, x2, y2, kRed);
        target.Line(x1, y1, x2 - 1, y1, kBlack, kPenSolid, kPenModeCopy, 1);
        target.Line(x2 - 1, y1, x2 - 1, y2 - 1, kBlack, kPenSolid, kPenModeCopy, 1);
        target.Line(x2 - 1, y2 - 1, x1, y2 - 1, kBlack, kPenSolid, kPenModeCopy, 1);
        target.Line(x1, y2 - 1, x1, y1, kBlack, kPenSolid, kPenModeCopy, 1);
    }
}

}  // namespace chart3
