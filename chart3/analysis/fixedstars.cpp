#include "fixedstars.h"

#include <algorithm>
#include <cmath>

#include "aspectcell.h"
#include "chart3/render/drawtarget.h"
#include "chart3/render/pointrows.h"
#include "chart3/render/precession.h"
#include "runtime/numbers.h"
#include "runtime/textfile.h"
#include "shared/astro/coords.h"
#include "shared/astro/helpers.h"

namespace chart3 {

namespace {

constexpr int kLinesPerStar = 5;
constexpr int kUnitCap = 40;
constexpr double kCellStep = 1.1;
constexpr double kCellOffset = 0.2;
constexpr int kStarsPerHeader = 10;

int cut(double v) { return static_cast<int>(v); }

// The first number of a line, 0 when there is none.
double leadingNumber(const std::string& line) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos) return 0.0;
    const auto end = line.find_first_of(" \t", first);
    return runtime::StrToFloatDef(std::string_view(line).substr(first, end - first), 0.0);
}

}  // namespace

std::vector<FixedStar> ReadFixedStars(const std::string& path) {
    std::vector<FixedStar> stars(kFixedStarCount);
    std::vector<std::string> lines;
    try {
        lines = runtime::readTextLines(path);
    } catch (const std::exception&) {
        return stars;  // a missing catalogue: every star at zero
    }
    const auto line = [&](std::size_t n) { return n < lines.size() ? lines[n] : std::string(); };
    for (std::size_t s = 0; s < stars.size(); ++s) {
        const std::size_t first = s * kLinesPerStar;
        if (first >= lines.size()) break;
        stars[s].longitude = leadingNumber(line(first));
        stars[s].latitude = leadingNumber(line(first + 1));
        stars[s].magnitude = leadingNumber(line(first + 2));
        stars[s].name = line(first + 3);
        stars[s].description = line(first + 4);
    }
    return stars;
}

double FixedStarLongitude(double catalogueLongitude, double moment) {
    return astro::DC360(catalogueLongitude + PrecessionBetween(kFixedStarEpoch, moment));
}

int FixedStarUnit(int width) { return std::min(width / kUnitCap, kUnitCap); }

int FixedStarTableHeight(int unit) { return cut(135.0 * unit); }

int FixedStarsWrite(DrawTarget& target, int width, const std::vector<FixedStar>& stars, const FixedStarsView& view) {
    const int u = FixedStarUnit(width);
    target.SetTextFace(kChartFace);
    target.Fill(0, 0, width, FixedStarTableHeight(u), view.back);
    target.SetTextBrush(view.back);
    const auto cellX = [u](int i) { return cut((i + kCellOffset) * kCellStep * u); };
    const auto text = [&](double x, int y, const std::string& s, std::int32_t colour) {
        target.Text(cut(x), y, s, colour, u);
    };
    int row = 0;
    for (int s = 0; s < kFixedStarCount; ++s) {
        const FixedStar star = static_cast<std::size_t>(s) < stars.size() ? stars[static_cast<std::size_t>(s)] : FixedStar{};
        const double longitude = FixedStarLongitude(star.longitude, view.moment);
        double ra = 0.0, declination = 0.0;
        astro::LPBPTORADC(longitude, star.latitude, view.obliquityMoment, ra, declination);
        if (s % kStarsPerHeader == 0) {
            for (int i = 0; i < kFixedStarPoints; ++i)
                text(cellX(i), row * u, view.glyphs[static_cast<std::size_t>(i)], view.line);
            if (s == 0) text((25 + kCellOffset) * kCellStep * u, 0, view.dateText, view.line);
            ++row;
        }
        const int y = row * u;
        for (int i = 0; i < kFixedStarPoints; ++i) {
            const AspectCellText cell = AspectCellOf(view.points[static_cast<std::size_t>(i)], longitude, view.orbs,
                                                     view.aspectOff, view.compareMode, view.aspectColour);
            text(cellX(i), y, cell.text, cell.colour);
        }
        switch (view.column) {
        case kStarPlace:
            text(27.0 * u, y, SignGlyphText[static_cast<std::size_t>(astro::signC(longitude) % 12)], view.sign);
            text(28.4 * u, y, runtime::FormatFloat("00.00", astro::DC30(longitude, view.capFlag)), view.value);
            text(31.4 * u, y, runtime::FormatFloat("+00.00;-00.00;+00.00", declination), view.line);
            text(35.0 * u, y, runtime::FormatFloat("0.0;-0.0", star.magnitude) + view.magnitudeSuffix, view.line);
            break;
        case kStarName:
            text(27.0 * u, y, star.name, view.line);
            break;
        case kStarDescription:
            text(27.0 * u, y, star.description, view.line);
            break;
        default:
            break;
        }
        ++row;
    }
    return u;
}

}  // namespace chart3
