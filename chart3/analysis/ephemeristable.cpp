#include "ephemeristable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "chart3/render/pointcoordinate.h"
#include "chart3/render/pointrows.h"
#include "chart3/render/primitives.h"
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
constexpr int kMoon = 1;

const std::string& labelOf(const std::array<std::string, 12>& table, std::int32_t index) {
    static const std::string none;
    return index >= 0 && index < 12 ? table[static_cast<std::size_t>(index)] : none;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t begin = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t digits = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    bool any = i > digits;
    if (i < text.size() && text[i] == '.') {
        const std::size_t point = ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        any = any || i > point;
    }
    if (!any) return 0.0;
    const double v = runtime::StrToFloatDef(text.substr(begin, i - begin), 0.0);
    return std::isfinite(v) ? v : 0.0;
}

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

std::vector<EphemerisPiece> EphemerisValuePieces(const astro::PlanetPointData& p, const EphemerisForm& form) {
    const double v = astro::Int(PointCoordinate(p, form.system) * 100.0) / 100.0;
    const std::int32_t cap = form.capFlag;
    if (form.digits == 0) {
        switch (form.system) {
        case kCoordEcliptic:
            return {{labelOf(SignGlyphText, astro::signC(v)), true, 1.2},
                    {runtime::FormatFloat("00.00", astro::DC30(v, cap)), false, 2.8}};
        case kCoordEquatorial:
            return {{runtime::FormatFloat("000.00", v), false, 3.4}};
        case kCoordHouse:
            return {{labelOf(HouseSectorText, astro::signC(v)), true, 1.2},
                    {runtime::FormatFloat("00.00", astro::DC30(v, cap)), false, 3.1}};
        default:
            return {};
        }
    }
    if (form.digits != 1) return {};
    double deg = 0, min = 0, sec = 0;
    astro::DEGREED(v, deg, min, sec);
    switch (form.system) {
    case kCoordEcliptic:
        return {{runtime::FormatFloat("00", astro::DC30(deg, cap)), false, 1.1},
                {labelOf(SignGlyphText, astro::signC(v)), true, 1.2},
                {runtime::FormatFloat("00", min), false, 1.5}};
    case kCoordEquatorial: {
        double h = 0, m = 0, s = 0;
        astro::DEGREEH(v, h, m, s);
        return {{runtime::FormatFloat("00h", h), false, 1.6},
                {runtime::FormatFloat("00.0m", m + astro::Int(s / 6.0) / 10.0), false, 2.5}};
    }
    case kCoordHouse:
        return {{runtime::FormatFloat("00", astro::DC30(deg, cap)), false, 1.1},
                {labelOf(HouseSectorText, astro::signC(v)), true, 1.2},
                {"'" + runtime::FormatFloat("00", min), false, 1.2}};
    default:
        return {};
    }
}

std::string EphemerisMotionMark(std::int32_t point, const astro::PlanetPointData& p, const EphemerisForm& form) {
    if (point == kMoon && form.topocentric) return "*";
    if (p.DR == 1) return "R";
    if (p.DR == 2) return "S";
    return " ";
}

std::string EphemerisDeclinationText(double declination, std::int32_t digits) {
    if (digits == 0) return runtime::FormatFloat("+00.00;-00.00;+00.00", declination);
    if (digits != 1) return "";
    double deg = 0, min = 0, sec = 0;
    std::string sign;
    astro::DEGREEL(declination, deg, min, sec, sign);
    return sign + runtime::FormatFloat("00", deg) + "ﾟ" + runtime::FormatFloat("00", min) + "'";
}

std::string EphemerisRowDate(astro::EphmerisTime moment, double zone, std::int32_t calendarFlag) {
    double y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, date = 0, time = 0;
    astro::EphmerisTimeToYYMMDDHHMSSCDYDT(moment, zone, calendarFlag, y, mo, d, h, mi, s, date, time);
    return runtime::FormatFloat("00000000", date) + runtime::FormatFloat(" 000000", time);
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
                                x + std::trunc(0.4 * u), y, kTextSize);
                x += std::trunc(4.0 * u);
            }
            x += std::trunc(0.5 * u);
        }
    }
}

std::string EphemerisTableText(const std::vector<EphemerisRow>& rows, const std::vector<std::int32_t>& points,
                               const EphemerisForm& form, double zone, std::int32_t calendarFlag) {
    std::string text(9, ' ');
    for (const std::int32_t point : points) {
        text += std::string(7, ' ') + PointGlyphText[static_cast<std::size_t>(point)];
        if (form.declination) text += std::string(6, ' ');
    }
    text += "\r\n";
    for (const EphemerisRow& row : rows) {
        text += EphemerisRowDate(row.moment, zone, calendarFlag) + " ";
        for (std::size_t i = 0; i < std::min(row.points.size(), points.size()); ++i) {
            const astro::PlanetPointData& p = row.points[i];
            for (const EphemerisPiece& piece : EphemerisValuePieces(p, form)) text += piece.text;
            text += EphemerisMotionMark(points[i], p, form);
            if (form.declination) text += EphemerisDeclinationText(p.DC, form.digits);
            text += " ";
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace chart3
