#include "ephemeristable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "chart3/render/pointcoordinate.h"
#include "chart3/render/pointrows.h"
#include "chart3/render/primitives.h"
#include "chart3/render/wrappers.h"
#include "chart3/settings/mainwindow_iface.h"
#include "runtime/numbers.h"
#include "shared/astro/angles.h"
#include "shared/astro/coords.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"

namespace chart3 {

namespace {

constexpr double kIntervalLimit = 1e12;  // seconds, about 31700 years
constexpr double kTextSize = 0.8;
constexpr double kMarkSize = 0.7;
// The declination starts this far (units) after the motion mark's place:
// the mark (about a third of a unit wide) and a blank's width before it.
constexpr double kDeclinationOffset = 0.8;
constexpr int kMoon = 1;

const std::string& labelOf(const std::array<std::string, 12>& table, std::int32_t index) {
    static const std::string none;
    return index >= 0 && index < 12 ? table[static_cast<std::size_t>(index)] : none;
}

// A number as the table writes it: at least `digits` integer digits (zeros
// in front) and `decimals` decimals, rounded to them; negatives with "-".
// The values come cut to hundredths, so the rounding only settles the
// binary remainder.
std::string fixedText(double v, int digits, int decimals) {
    char buf[48];
    const bool negative = v < 0.0;
    const auto r = std::to_chars(buf, buf + sizeof buf, negative ? -v : v, std::chars_format::fixed, decimals);
    const std::string_view body(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t point = decimals > 0 ? body.size() - static_cast<std::size_t>(decimals) - 1 : body.size();
    std::string out;
    out.reserve(static_cast<std::size_t>(digits + decimals) + 3);
    if (negative && body.find_first_not_of("0.") != std::string_view::npos) out += '-';
    if (point < static_cast<std::size_t>(digits)) out.append(static_cast<std::size_t>(digits) - point, '0');
    out += body;
    return out;
}

}  // namespace

std::int64_t EphemerisIntervalSeconds(double days, double packedTime) {
    const double h = astro::Int(packedTime / 10000.0);
    const double m = astro::Int((packedTime - h * 10000.0) / 100.0);
    const double s = packedTime - astro::Int(packedTime / 100.0) * 100.0;
    double seconds = std::round(days * 86400.0 + h * 3600.0 + m * 60.0 + s);
    if (!std::isfinite(seconds)) seconds = 0.0;
    return static_cast<std::int64_t>(std::clamp(seconds, -kIntervalLimit, kIntervalLimit));
}

astro::EphmerisTime EphemerisRowMoment(astro::EphmerisTime start, std::int64_t step, int row) {
    astro::EphmerisTime offset = 0, moment = 0;
    const bool up = (step > 0) == (row > 0);
    if (__builtin_mul_overflow(step, static_cast<std::int64_t>(row), &offset) ||
        __builtin_add_overflow(start, offset, &moment))
        return up ? std::numeric_limits<astro::EphmerisTime>::max() : std::numeric_limits<astro::EphmerisTime>::min();
    return moment;
}

EphemerisPieces EphemerisValuePieces(const astro::PlanetPointData& p, const EphemerisForm& form) {
    EphemerisPieces out;
    const double v = astro::Int(PointCoordinate(p, form.system) * 100.0) / 100.0;
    const std::int32_t cap = form.capFlag;
    const bool ecliptic = form.system == kCoordEcliptic, house = form.system == kCoordHouse;
    if (form.digits == 0) {
        if (ecliptic || house) {
            out.add(labelOf(ecliptic ? SignGlyphText : HouseSectorText, astro::signC(v)), true, 1.2);
            out.add(fixedText(astro::DC30(v, cap), 2, 2), false, ecliptic ? 2.8 : 3.1);
        } else if (form.system == kCoordEquatorial) {
            out.add(fixedText(v, 3, 2), false, 3.4);
        }
        return out;
    }
    if (form.digits != 1) return out;
    double deg = 0, min = 0, sec = 0;
    astro::DEGREED(v, deg, min, sec);
    if (ecliptic || house) {
        out.add(fixedText(astro::DC30(deg, cap), 2, 0), false, 1.1);
        out.add(labelOf(ecliptic ? SignGlyphText : HouseSectorText, astro::signC(v)), true, 1.2);
        out.add((house ? "'" : "") + fixedText(min, 2, 0), false, ecliptic ? 1.5 : 1.2);
    } else if (form.system == kCoordEquatorial) {
        double h = 0, m = 0, s = 0;
        astro::DEGREEH(v, h, m, s);
        out.add(fixedText(h, 2, 0) + "h", false, 1.6);
        out.add(fixedText(m + astro::Int(s / 6.0) / 10.0, 2, 1) + "m", false, 2.5);
    }
    return out;
}

std::string EphemerisMotionMark(std::int32_t point, const astro::PlanetPointData& p, const EphemerisForm& form) {
    if (point == kMoon && form.topocentric) return "*";
    if (p.DR == 1) return "R";
    if (p.DR == 2) return "S";
    return " ";
}

std::string EphemerisDeclinationText(double declination, std::int32_t digits) {
    if (digits == 0) {
        const std::string t = fixedText(declination, 2, 2);
        return t[0] == '-' ? t : "+" + t;
    }
    if (digits != 1) return "";
    double deg = 0, min = 0, sec = 0;
    std::string sign;
    astro::DEGREEL(declination, deg, min, sec, sign);
    return sign + fixedText(deg, 2, 0) + "ﾟ" + fixedText(min, 2, 0) + "'";
}

std::string EphemerisRowDate(astro::EphmerisTime moment, double zone, std::int32_t calendarFlag) {
    double y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, date = 0, time = 0;
    astro::EphmerisTimeToYYMMDDHHMSSCDYDT(moment, zone, calendarFlag, y, mo, d, h, mi, s, date, time);
    return fixedText(date, 8, 0) + " " + fixedText(time, 6, 0);
}

void EphemerisFramesFill(astro::PlanetPointData& p, astro::EphmerisTime moment, astro::EphmerisTime obliquityMoment,
                         double placeLongitude, double placeLatitude) {
    double ra = 0, bp = 0, hx = 0, hz = 0;
    astro::LpDcToRaBpHHxHHz(p.LP, p.DC, obliquityMoment, astro::chartSiderealAngle(moment, placeLongitude),
                            placeLatitude, ra, bp, hx, hz);
    p.RA = astro::DC360(ra);
    p.BP = bp;
    p.HX = astro::DC360(hx);
    p.HZ = hz;
}

EphemerisPointReader EphemerisTableReader(double placeLongitude, double placeLatitude, std::int32_t system) {
    const bool fixedEquinox = Form001().BaseSettei().BUNTEN == astro::modeFixedEquinox;
    return [=](std::int32_t point, astro::EphmerisTime t, astro::PlanetPointData& p) {
        const std::int64_t failures = EphemerisReadFailures;
        OnePointRead(point, p, t, placeLongitude, placeLatitude);
        if (EphemerisReadFailures != failures) return false;
        if (system != kCoordEcliptic)
            EphemerisFramesFill(p, t, fixedEquinox ? EquinoxEpoch : t, placeLongitude, placeLatitude);
        return true;
    };
}

std::vector<std::int32_t> EphemerisChosenPoints(const std::vector<std::int32_t>& boxes) {
    std::vector<std::int32_t> out;
    for (const std::int32_t p : boxes)
        if (p >= 0) out.push_back(p);
    return out;
}

std::vector<EphemerisRow> EphemerisTableRead(const EphemerisPointReader& read, const std::vector<std::int32_t>& points,
                                             astro::EphmerisTime start, std::int64_t step, int rows) {
    std::vector<EphemerisRow> out;
    for (int k = 0; k < rows; ++k) {
        EphemerisRow& row = out.emplace_back();
        row.moment = EphemerisRowMoment(start, step, k);
        for (const std::int32_t point : points) {
            astro::PlanetPointData p;
            if (!read(point, row.moment, p)) return out;
            row.points.push_back(p);
        }
    }
    return out;
}

int EphemerisWindowWidth(int chosen, double unit, bool declination) {
    const int width = static_cast<int>(((declination ? 10 : 6) * chosen + 9) * unit);
    return width >= 341 ? width : 0;
}

void EphemerisTableDraw(DrawTarget& target, int width, int height, double unit, const std::vector<EphemerisRow>& rows,
                        const std::vector<std::int32_t>& points, const EphemerisForm& form,
                        const EphemerisColours& colours, double zone, std::int32_t calendarFlag) {
    DrawUnit = unit;
    target.SetTextFace(kChartFace);
    target.SetTextBrush(colours.back);
    target.Fill(0, 0, width, height, colours.back);
    const double u = unit;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const EphemerisRow& row = rows[k];
        const double y = std::trunc(1.2 * static_cast<double>(k) * u);
        CanvasTextWrite(target, EphemerisRowDate(row.moment, zone, calendarFlag), colours.line, 0, y, kTextSize);
        double x = std::trunc(8.8 * u);
        for (std::size_t i = 0; i < std::min(row.points.size(), points.size()); ++i) {
            const std::int32_t point = points[i];
            const astro::PlanetPointData& p = row.points[i];
            CanvasTextWrite(target, PointGlyphText[static_cast<std::size_t>(point)], colours.line, x, y, kTextSize);
            x += std::trunc(1.1 * u);
            for (const EphemerisPiece& piece : EphemerisValuePieces(p, form)) {
                CanvasTextWrite(target, piece.text, piece.label ? colours.sign : colours.value, x, y, kTextSize);
                x += std::trunc(piece.advance * u);
            }
            CanvasTextWrite(target, EphemerisMotionMark(point, p, form), colours.line, x, y + std::trunc(0.2 * u),
                            kMarkSize);
            if (form.declination) {
                CanvasTextWrite(target, EphemerisDeclinationText(p.DC, form.digits), colours.value,
                                x + std::trunc(kDeclinationOffset * u), y, kTextSize);
                x += std::trunc(4.0 * u);
            }
            x += std::trunc(0.5 * u);
        }
    }
}

std::string EphemerisTableText(const std::vector<EphemerisRow>& rows, const std::vector<std::int32_t>& points,
                               const EphemerisForm& form, double zone, std::int32_t calendarFlag) {
    std::string text(9, ' ');
    text.reserve(rows.size() * (18 + points.size() * 32) + 64);
    for (const std::int32_t point : points) {
        text += std::string(7, ' ') + PointGlyphText[static_cast<std::size_t>(point)];
        // Over the mark, the blank after it and the declination.
        if (form.declination) text += std::string(7, ' ');
    }
    text += "\r\n";
    for (const EphemerisRow& row : rows) {
        text += EphemerisRowDate(row.moment, zone, calendarFlag) + " ";
        for (std::size_t i = 0; i < std::min(row.points.size(), points.size()); ++i) {
            const astro::PlanetPointData& p = row.points[i];
            for (const EphemerisPiece& piece : EphemerisValuePieces(p, form)) text += piece.text;
            text += EphemerisMotionMark(points[i], p, form);
            if (form.declination) text += " " + EphemerisDeclinationText(p.DC, form.digits);
            text += " ";
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace chart3
