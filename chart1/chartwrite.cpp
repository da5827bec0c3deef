#include "chartwrite.h"

#include <cmath>
#include <cstdlib>

#include "chart3/render/aspectfind.h"
#include "chart3/render/eclipse.h"
#include "chart3/render/glyphspread.h"
#include "chart3/render/pointcoordinate.h"
#include "chart3/render/precession.h"
#include "chart3/render/primitives.h"
#include "chart3/render/ringtime.h"
#include "chart3/settings/aspecttables.h"
#include "runtime/numbers.h"
#include "shared/astro/constants.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"

namespace KEB32horon001 {

namespace {

using chart3::glyphText;
constexpr double kPi = astro::pi;
constexpr double kRad = kPi / 180.0;
constexpr int kSignGlyph = 0x2F;  // U+E02F Aries
constexpr int kParallelGlyph = 0x2C, kContraParallelGlyph = 0x2D;
constexpr double kGlyphSpacing = 7.8;
constexpr std::uint8_t kFixedEquinoxMode = 4;

int px(double v) { return static_cast<int>(astro::Trunc(v)); }

std::string sectorMark(int sector) {
    static const char* const marks[12] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "⑩", "⑪", "⑫"};
    return marks[((sector % 12) + 12) % 12];
}

std::string twoDigits(double v) { return runtime::FormatFloat("00", v); }

// The shared drawing primitives on the picture (or the printer page while
// Printing), with the lines between two radii of the wheel.
class Primitives {
public:
    explicit Primitives(chart3::DrawTarget& target) : t_(target) {}

    void text(const std::string& s, std::int32_t colour, double x, double y, double size) {
        chart3::CanvasTextWrite(t_, s, colour, x, y, size);
    }
    void line(std::int32_t colour, std::int32_t style, double x1, double y1, double x2, double y2) {
        chart3::CanvasLineDraw(t_, colour, style, chart3::kPenModeCopy, x1, y1, x2, y2);
    }
    void circle(int cx, int cy, int r) { chart3::CanvasCircleDraw(t_, cx, cy, r, Settei.CLI); }
    // A line between two radii at two wheel angles.
    void radial(std::int32_t colour, std::int32_t style, double r1, double a1, double r2, double a2) {
        line(colour, style, WheelCenterX - r1 * std::cos(a1), WheelCenterY + r1 * std::sin(a1),
             WheelCenterX - r2 * std::cos(a2), WheelCenterY + r2 * std::sin(a2));
    }

private:
    chart3::DrawTarget& t_;
};

// The page handed in is the printer target while a drawing goes to paper.
class PaperTarget {
public:
    explicit PaperTarget(chart3::DrawTarget& page)
        : previous_(Printing ? chart3::SetPrinterTarget(&page) : nullptr), active_(Printing) {}
    ~PaperTarget() {
        if (active_) chart3::SetPrinterTarget(previous_);
    }
    PaperTarget(const PaperTarget&) = delete;
    PaperTarget& operator=(const PaperTarget&) = delete;

private:
    chart3::DrawTarget* previous_;
    bool active_;
};

double coordinate(int point, std::int32_t selector) { return chart3::PointCoordinate(HoroPoints[point], selector); }

// A chart coordinate (degrees) as a wheel angle (radians).
double wheelAngleOf(double degrees) { return degrees * kRad - WheelAngle; }

void cuspDegreeText(Primitives& p, double x, double y, double value) {
    const DegreeParts parts = cuspDegreeParts(value, Settei.DGT, CoordKind, Settei.DOV);
    p.text(parts.first, Settei.CVA, x, y, 0.7);
    p.text(parts.second, Settei.CVA, x, y + 0.6 * DrawUnit, 0.7);
}

void PlanetRowWrite(Primitives& p, int point, std::int32_t kind, double x, double size, double y) {
    if (size == 0) size = 1;
    const double U = DrawUnit;
    p.text(glyphText(point), Settei.CPL, x, y, size);
    const double t = astro::DC360(coordinate(point, kind));
    const double o = x + 1.2 * size * U;
    const RowCoordinate r = rowCoordinate(t, Settei.DGT, kind, Settei.DOV);
    const double w = px(r.degreesWidth * size * U), u = px(r.markWidth * size * U), v = px(r.fractionWidth * size * U);
    if (!r.degrees.empty()) p.text(r.degrees, Settei.CVA, o, y, size);
    if (!r.mark.empty()) p.text(r.mark, Settei.CSI, o + w, y, size);
    p.text(r.fraction, Settei.CVA, o + w + u, y, size);
    const double xd = px(o + w + u + v + 0.2 * size * size * U);
    static const char* const direction[4] = {" ", "R", "S", " "};
    const std::int32_t dr = HoroPoints[point].DR;
    p.text(dr >= 0 && dr <= 3 ? direction[dr] : " ", Settei.CPL, xd, y + 0.15 * size * U, 0.8 * size);
    if (point == 1 && Settei.SIS == 1) p.text("*", Settei.CPL, xd, y + 0.15 * size * size * U, 0.8 * size);
    p.text(rowSecondCoordinate(coordinate(point, kind + 1), Settei.DGT), Settei.CVA, xd + 0.6 * size * U, y, size);
}

void LatitudeLabelWrite(Primitives& p, const std::string& prefix, double x, double y, double latitude, double size) {
    const std::string text = prefix + (latitude < 0 ? "S " : "N ");
    p.text(text, Settei.CLI, x, y, size);
    const double vx = x + (static_cast<double>(text.size()) - 1) / 2 * DrawUnit * size;
    const bool seconds = Settei.DGT == 1 && Settei.DOV == 1;
    p.text(latitudeValueText(latitude, Settei.DGT, Settei.DOV), Settei.CVA, vx,
           seconds ? y + 0.1 * size * DrawUnit : y, seconds ? 0.9 * size : size);
}

void LongitudeLabelWrite(Primitives& p, const std::string& prefix, double x, double y, double longitude, double size) {
    const std::string text = prefix + (astro::DC180(longitude) < 0 ? "W " : "E ");
    p.text(text, Settei.CLI, x, y, size);
    const double vx = x + (static_cast<double>(text.size()) - 1) / 2 * DrawUnit * size;
    const bool seconds = Settei.DGT == 1 && Settei.DOV == 1;
    p.text(longitudeValueText(longitude, Settei.DGT, Settei.DOV), Settei.CVA, vx,
           seconds ? y + 0.1 * size * DrawUnit : y, seconds ? 0.9 * size : size);
}

void PlaceLabelWrite(Primitives& p, const std::string& prefix, double x, double y, double longitude, double latitude,
                     double size) {
    LatitudeLabelWrite(p, prefix, x, y, latitude, size);
    LongitudeLabelWrite(p, "", x, y + DrawUnit, longitude, size);
}

void HouseRingWrite(Primitives& p, const HoroLayout& l) {
    const double U = DrawUnit;
    const double r1 = l.mainRadius;
    for (int i = 0; i < 12; ++i) {
        const double a = HouseCusp[i] * kRad - WheelAngle;
        cuspDegreeText(p, px(WheelCenterX - std::cos(a) * (r1 + 2.05 * U) - 0.35 * U),
                       px(WheelCenterY + std::sin(a) * (r1 + 2.15 * U) - 0.5 * U), HouseCusp[i]);
        p.radial(Settei.CLI, chart3::kPenSolid, l.innerRadius, a, r1, a);
        double m = (HouseCusp[i] + HouseCusp[i + 1]) / 2 * kRad - WheelAngle;
        if (HouseCusp[i] > HouseCusp[i + 1]) m += kPi;
        double x = WheelCenterX - l.numberRadius * std::cos(m) - 0.275 * U;
        if (i >= 9) x -= 0.275 * U;
        const double y = WheelCenterY + l.numberRadius * std::sin(m) - 0.55 * U;
        CuspLabelPos[i] = {px(x), px(y)};
        p.text(runtime::IntToStr(i + 1), Settei.CLI, px(x), y, 1.2);
    }
}

void DividedHouseRingWrite(Primitives& p, const HoroLayout& l, int last) {
    const double U = DrawUnit;
    const double r1 = l.mainRadius;
    for (int i = 0; i <= last; ++i) {
        const double a = HouseCusp[i] * kRad - WheelAngle;
        cuspDegreeText(p, px(WheelCenterX - std::cos(a) * (r1 + 2 * U) - 0.35 * U),
                       px(WheelCenterY + std::sin(a) * (r1 + 2.1 * U) - 0.5 * U), HouseCusp[i]);
        if (i % 2 == 1) {
            p.radial(Settei.CLI, chart3::kPenSolid, l.innerRadius, a, r1, a);
        } else {
            p.radial(Settei.CLI, chart3::kPenDot, (l.innerRadius + r1) / 2.0, a, r1, a);
            double x = WheelCenterX - l.numberRadius * std::cos(a) - 0.45 * U;
            if (i > 17) x -= 0.3 * U;
            const double y = WheelCenterY + l.numberRadius * std::sin(a) - 0.55 * U;
            CuspLabelPos[i] = {px(x), px(y)};
            p.text(runtime::IntToStr(i / 2 + 1), Settei.CLI, x, y, 1.2);
        }
    }
}

void AspectLinesWrite(Primitives& p) {
    const double r = 7.5 * DrawUnit;
    auto draw = [&](int i, int j, int entry, bool tight) {
        const double a = HoroPoints[i].TH - WheelAngle, b = HoroPoints[j].TH - WheelAngle;
        p.radial(tight ? Settei.CAT[entry] : Settei.CAW[entry], tight ? Settei.CLT[entry] : Settei.CLW[entry], r, a, r,
                 b);
    };
    for (int i = 0; i < kHoroPoints; ++i) {
        if (Settei.AST[i] == 1) continue;
        for (int j = i + 1; j < kHoroPoints; ++j) {
            if (Settei.AST[j] == 1) continue;
            const astro::Aspects f = chart3::AspectFindIn(HoroPoints[i], HoroPoints[j], CoordKind, Settei.OTT.data(),
                                                          Settei.ATT.data(), 0);
            if (f.Ppp >= 0 && Settei.ATT[24] == 0) draw(i, j, 24, f.Ppt == 1);
            if (f.Ppc >= 0 && Settei.ATT[25] == 0) draw(i, j, 25, f.Pct == 1);
            if (f.Asp >= 0 && Settei.ATT[f.Asp] == 0) draw(i, j, f.Asp, f.Ast == 1);
        }
    }
}

// Step 8: the house ring of a system; Equal and the sun-based systems
// first set cusps 0 to 12 from the points drawn.
void housesWrite(Primitives& p, const HoroLayout& l, std::uint8_t system) {
    const double asc = HoroPoints[10].LP, sun = HoroPoints[0].LP;
    switch (system) {
        case 1:
            DividedHouseRingWrite(p, l, 23);
            break;
        case 3:
            DividedHouseRingWrite(p, l, 15);
            break;
        case 5:
        case 6:
        case 7: {
            const double first = system == 5 ? asc : system == 6 ? 30.0 * std::floor(sun / 30.0) : sun;
            for (int j = 0; j <= 12; ++j) HouseCusp[j] = astro::DC360(first + 30.0 * j);
            HouseRingWrite(p, l);
            break;
        }
        default:
            HouseRingWrite(p, l);
    }
}

std::string orbText(double v) { return runtime::FormatFloat("0.0", std::fabs(v)); }

}  // namespace

HoroLayout horoLayout(int width, int height, int shown, std::int32_t dov, bool printer) {
    HoroLayout l;
    l.shown = shown;
    const double n = shown - 1;
    if (printer) {
        l.width = px(0.9 * width);
        l.height = px(0.9 * height);
        l.unit = std::min(l.width / (0.9 * n + 37), l.height / 31.0);
        l.margin = px(1.5 * l.unit);
    } else {
        l.width = width;
        l.height = height;
        const double across = dov == 1 ? l.width / 47.0 : l.width / (0.9 * n + 37);
        l.unit = std::min(across, l.height / 28.5);
    }
    const double U = l.unit;
    l.centerX = px(13.5 * U + 1);
    l.centerY = px(14.2 * U + 1);
    l.innerRadius = px(3 * U);
    l.mainRadius = px(10.8 * U);
    l.numberRadius = px(6 * U);
    l.labelRadius = px(9.4 * U);
    return l;
}

DegreeParts cuspDegreeParts(double value, std::int32_t dgt, std::int32_t kind, std::int32_t dov) {
    DegreeParts d;
    if (dgt == 1) {
        double deg = 0, min = 0, sec = 0;
        if (kind == kKindEquatorial) {
            astro::DEGREEH(value, deg, min, sec);
            d.first = twoDigits(deg);
            d.second = runtime::FormatFloat("00.0", std::floor((min + sec / 60.0) * 10.0) / 10.0);
        } else {
            astro::DEGREED(astro::DC30(value, dov), deg, min, sec);
            d.first = twoDigits(deg);
            d.second = twoDigits(min);
        }
        return d;
    }
    const double cut = std::floor(100.0 * value) / 100.0;
    if (kind == kKindEquatorial) {
        const std::string t = runtime::FormatFloat("000.00", astro::DC360(cut));
        d.first = t.substr(0, 3);
        d.second = t.substr(4, 2);
    } else {
        const std::string t = runtime::FormatFloat("00.00", astro::DC30(cut, dov));
        d.first = t.substr(0, kind == kKindHouse ? 3 : 2);
        d.second = t.substr(3, 2);
    }
    return d;
}

RowCoordinate rowCoordinate(double t, std::int32_t dgt, std::int32_t kind, std::int32_t dov) {
    RowCoordinate r;
    const int sign = astro::signC(t);
    if (dgt == 1) {
        double deg = 0, min = 0, sec = 0;
        if (kind == kKindEquatorial) {
            astro::DEGREEH(t, deg, min, sec);
            // Minutes of time to a tenth; 59.95 and more carry into the hour.
            double tenths = std::floor((min + sec / 60.0) * 10.0 + 0.5);
            if (tenths >= 600) {
                tenths -= 600;
                deg = deg >= 23 ? 0 : deg + 1;
            }
            r.degrees = runtime::FormatFloat("00", deg) + "h";
            r.degreesWidth = 1.6;
            r.fraction = runtime::FormatFloat("00.0", tenths / 10.0) + "m";
            r.fractionWidth = 2.7;
            return r;
        }
        astro::DEGREED(astro::DC30(t, dov), deg, min, sec);
        r.degrees = twoDigits(deg);
        r.fraction = twoDigits(min);
        r.fractionWidth = 1.2;
        r.markWidth = 1.2;
        r.markIsSign = true;
        if (kind == kKindHouse) {
            r.degreesWidth = 1.0;
            r.mark = sectorMark(astro::signC(std::floor(t)));
        } else {
            r.degreesWidth = 1.1;
            r.mark = glyphText(kSignGlyph + sign);
        }
        return r;
    }
    const double cut = std::floor(100.0 * t) / 100.0;
    if (kind == kKindEquatorial) {
        r.fraction = runtime::FormatFloat("000.00", cut);
        r.fractionWidth = 3.2;
        return r;
    }
    r.mark = kind == kKindHouse ? sectorMark(sign) : glyphText(kSignGlyph + sign);
    r.markIsSign = true;
    r.markWidth = 1.2;
    r.fraction = runtime::FormatFloat("00.00", astro::DC30(cut, dov));
    r.fractionWidth = 2.6;
    return r;
}

std::string rowSecondCoordinate(double value, std::int32_t dgt) {
    if (dgt != 1) return runtime::FormatFloat("+00.00;-00.00; 00.00", value);
    double deg = 0, min = 0, sec = 0;
    std::string sign;
    astro::DEGREEL(value, deg, min, sec, sign);
    return sign + runtime::FormatFloat("00", deg) + "ﾟ" + twoDigits(min) + "'";
}

std::string dateTimeText(double date, double time) {
    return runtime::FormatFloat(" 00000000;-00000000", date) + " " + runtime::FormatFloat("000000", time);
}

namespace {

// The patterns of a place value: two or four decimals, whole degrees
// beside minutes (DOV 0) and beside minutes and seconds (DOV 1).
std::string placeValueText(double value, std::int32_t dgt, std::int32_t dov, const char* decimal2, const char* decimal4,
                           const char* degrees, const char* degreesWithSeconds) {
    double deg = 0, min = 0, sec = 0;
    astro::DEGREED(value, deg, min, sec);
    if (dgt != 1) {
        if (dov == 0) return runtime::FormatFloat(decimal2, value);
        if (dov == 1) return runtime::FormatFloat(decimal4, value);
        return "";
    }
    if (dov == 0) return runtime::FormatFloat(degrees, deg) + "ﾟ" + twoDigits(min) + "'";
    if (dov == 1)
        return runtime::FormatFloat(degreesWithSeconds, deg) + "ﾟ" + twoDigits(min) + "'" + twoDigits(sec) + "\"";
    return "";
}

}  // namespace

std::string latitudeValueText(double latitude, std::int32_t dgt, std::int32_t dov) {
    return placeValueText(std::fabs(latitude), dgt, dov, " 00.00", "00.0000", " 00", "00");
}

std::string longitudeValueText(double longitude, std::int32_t dgt, std::int32_t dov) {
    return placeValueText(std::fabs(astro::DC180(longitude)), dgt, dov, "000.00", "000.0000", "000", "000");
}

void ChartWrite(chart3::DrawTarget& target, int width, int height) {
    // 1. Nothing drawn yet; the points shown (none while no chart could be
    // read: the wheel then carries no points, houses or aspects).
    for (int k = 0; k < kHoroPoints; ++k) GlyphPos[k] = CuspLabelPos[k] = XY{};
    const bool points = !HoroPointsMissing;
    int shownPoints[kHoroPoints];
    int shown = 0;
    for (int k = 0; k < kHoroPoints; ++k)
        if (points && Settei.PLT[k] == 0) shownPoints[shown++] = k;

    // 2. Layout and background.
    const PaperTarget paper(target);
    const HoroLayout l = horoLayout(width, height, shown, Settei.DOV, Printing);
    DrawUnit = l.unit;
    const double U = DrawUnit;
    if (Printing) PrintMargin = l.margin;
    target.SetTextFace(chart3::kChartFace);
    target.SetTextBrush(Settei.CBA);
    target.Fill(0, 0, l.width, l.height, Settei.CBA);
    Primitives p(target);
    WheelCenterX = l.centerX;
    WheelCenterY = l.centerY;
    const double r1 = l.mainRadius;

    // 3. Eclipse mark of a lunation chart.
    const std::string& newMoon = commonCaption(kCaptionNewMoon);
    const std::string& fullMoon = commonCaption(kCaptionFullMoon);
    if (points &&
        ((!newMoon.empty() && HoroData.Dnam == newMoon) || (!fullMoon.empty() && HoroData.Dnam == fullMoon))) {
        const chart3::EclipseKind e =
            chart3::eclipseKindOf(HoroPoints[0], HoroPoints[1], HoroTime, static_cast<double>(HoroTime));
        if (e == chart3::EclipseKind::solar) HoroData.Dnam = commonCaption(kCaptionSolarEclipse);
        if (e == chart3::EclipseKind::lunar) HoroData.Dnam = commonCaption(kCaptionLunarEclipse);
    }

    // 4. Wheel angle.
    double start = HouseCusp[0];
    if (HouseSystemUsed == 6) start = 30.0 * astro::Int(coordinate(0, CoordKind) / 30.0);
    if (HouseSystemUsed == 10) start = 30.0 * astro::Int(HouseCusp[0] / 30.0);
    if (CoordKind == kKindHouse) start = 0.0;
    WheelAngle = start * kRad;

    // 5. Glyph angles, spread apart.
    const double origin = coordinate(0, CoordKind);
    for (int k = 0; k < kHoroPoints; ++k) HoroPoints[k].TH = coordinate(k, CoordKind) * kRad;
    for (int i = 0; i < shown; ++i) {
        chart3::SpreadLongitude[i] = astro::DC360(coordinate(shownPoints[i], CoordKind) - origin);
        chart3::SpreadOrder[i] = shownPoints[i];
    }
    if (shown > 0) {
        chart3::GlyphSpread(shown - 1, kGlyphSpacing);
        for (int i = 0; i < shown; ++i)
            HoroPoints[shownPoints[i]].TH = (origin + chart3::SpreadLongitude[shownPoints[i]]) * kRad;
    }

    // 6. Circles.
    p.circle(WheelCenterX, WheelCenterY, l.innerRadius);
    p.circle(WheelCenterX, WheelCenterY, l.mainRadius);

    // 7. The ring of the coordinate kind.
    if (CoordKind == kKindEquatorial) {
        for (int j = 0; j < 12; ++j) {
            const double phi = (30.0 * j - HoroPoints[10].RA) * kRad;
            p.radial(Settei.CLI, chart3::kPenSolid, r1 + U, phi, l.innerRadius, phi);
            p.text(runtime::IntToStr(2 * j) + "h", Settei.CSI, WheelCenterX - std::cos(phi + 0.1) * (r1 + 1.2 * U) - 0.6 * U,
                   WheelCenterY + std::sin(phi + 0.1) * (r1 + 0.6 * U) - 0.5 * U, 1);
        }
    } else if (CoordKind == kKindHouse) {
        for (int j = 0; j < 12; ++j) p.radial(Settei.CLI, chart3::kPenSolid, l.innerRadius, 30.0 * j * kRad, r1 + U,
                                              30.0 * j * kRad);
    } else {
        for (int j = 0; j < 12; ++j) {
            const double a = wheelAngleOf(30.0 * j) + 0.262;
            p.text(glyphText(kSignGlyph + j), Settei.CSI, WheelCenterX - (r1 + 0.65 * U) * std::cos(a) - 0.5 * U,
                   WheelCenterY + (r1 + 0.65 * U) * std::sin(a) - 0.5 * U, 1);
        }
        for (int k = 0; k < 72; ++k) {
            const double len = k % 6 == 0 ? 1.3 * U : k % 2 == 0 ? 0.4 * U : 0.2 * U;
            const double a = wheelAngleOf(5.0 * k);
            p.radial(Settei.CLI, chart3::kPenSolid, r1, a, r1 + len, a);
        }
        p.circle(WheelCenterX, WheelCenterY, px(r1 + 1.3 * U));

        // 8. Houses.
        if (points) housesWrite(p, l, HouseSystemUsed);
    }

    // 9. Points: leader, tick, glyph, degree label.
    for (int i = 0; i < shown; ++i) {
        const int k = shownPoints[i];
        const double a = HoroPoints[k].TH - WheelAngle;
        const double b = wheelAngleOf(coordinate(k, CoordKind));
        p.radial(Settei.CPL, chart3::kPenSolid, r1 - 0.75 * U, a, r1 - 0.125 * U, b);
        p.radial(Settei.CPL, chart3::kPenSolid, r1 - 0.125 * U, b, r1, b);
        const int gx = px(WheelCenterX - 8.1 * U * std::cos(a) - 0.5 * U);
        const int gy = px(WheelCenterY + 8.1 * U * std::sin(a) - 0.45 * U);
        p.text(glyphText(k), Settei.CPL, gx, gy, 1);
        GlyphPos[k] = {gx, gy};
        cuspDegreeText(p, WheelCenterX - l.labelRadius * std::cos(a) - 0.35 * U,
                       WheelCenterY + l.labelRadius * std::sin(a) - 0.5 * U, coordinate(k, CoordKind));
    }

    // 10 to 12. Position mode, zone, node kind, fixed equinox. The fixed
    // equinox has no mode lines: its lines take their rows, the zone and
    // node kind moving up, so that all five end within the 28.5 units of
    // the picture's height.
    const std::uint8_t mode = BaseSettei.BUNTEN;
    const bool fixedEquinox = mode == kFixedEquinoxMode;
    if (!fixedEquinox) {
        p.text(commonCaption(mode == 1 || mode == 3 ? kCaptionModeMean : kCaptionModeTrue), Settei.CLI, 0, 23 * U, 1);
        p.text(commonCaption(mode == 0 || mode == 1 ? kCaptionModeGeometric : kCaptionModeApparent), Settei.CLI, 0,
               24 * U, 1);
    }
    const double zoneRow = fixedEquinox ? 23 : 25;
    p.text("LT=" + BaseSettei.DTIMENAME, Settei.CLI, 0.2 * U, zoneRow * U, 1);
    p.text(glyphText(0x0F) + glyphText(0x10) + "=" + nameOf(NodeKindNames, Settei.NOD), Settei.CLI, 0.2 * U,
           (zoneRow + 1) * U, 1);
    if (fixedEquinox) {
        p.text(commonCaption(kCaptionFixedEquinox), Settei.CLI, 0.2 * U, 25 * U, 1);
        double y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0, date = 0, time = 0;
        astro::EphmerisTimeToYYMMDDHHMSSCDYDT(Settei.SYU, BaseSettei.ddu, 0, y, m, d, h, mi, s, date, time);
        p.text(runtime::FloatToStr(y) + "/" + runtime::FloatToStr(m) + "/1", Settei.CLI, 0.2 * U, 26 * U, 1);
        const double delta = astro::DC180(
            chart3::PrecessionBetween(static_cast<double>(HoroTime), static_cast<double>(Settei.SYU)));
        p.text("Δ=" + runtime::FloatToStr(std::floor(1000.0 * delta) / 1000.0), Settei.CLI, 0.2 * U, 27 * U, 1);
    }

    // 13 to 17. Date and time, name, Moon phase, place, house system.
    p.text(dateTimeText(HoroData.Dymd, HoroData.Dhms), Settei.CLI, px(U), 0, 1);
    p.text(HoroData.Dnam, Settei.CLI, 10 * U, 1, 0.8);
    if (points) {
        const double e =
            astro::DC360(astro::Trunc((coordinate(1, CoordKind) - coordinate(0, CoordKind)) * 1000.0 + 3) / 1000.0);
        p.text(glyphText(0) + "-" + glyphText(1), Settei.CLI, 1.5 * U, U, 1);
        p.text(runtime::FormatFloat("000", e) + "ﾟ", Settei.CLI, 4.5 * U, U, 1);
        p.text(runtime::FormatFloat("00", std::floor(e / 360.0 * 28.0) + 1) + "/28相", Settei.CLI, 1.5 * U, 2 * U, 1);
    }
    p.text(HoroData.Dnat, Settei.CLI, 22 * U, U, 1);
    PlaceLabelWrite(p, "", 22 * U, 2 * U, HoroData.Dlon, HoroData.Dlat, 1);
    p.text(nameOf(HouseSystemNames, points ? HouseSystemUsed : Settei.THO), Settei.CLI, 22 * U, 26 * U, 1);

    // 18. Aspect lines. (The fixed-equinox epoch stays the one chosen in
    // the settings window or set at start.)
    if (points && AspectLineOn != 0) AspectLinesWrite(p);

    // 20 to 22. Position table and orb summary.
    static const char* const header[3] = {"黄経　赤緯", "赤経　黄緯", "Ｈ経　Ｈ緯"};
    p.text(header[CoordKind == kKindEquatorial ? 1 : CoordKind == kKindHouse ? 2 : 0], Settei.CLI,
           px(U * (29 + 1.8 * Settei.DOV)), U, 1);
    for (int r = 0; r < shown; ++r) PlanetRowWrite(p, shownPoints[r], CoordKind, px(27 * U), 0.9, px(2 * U + 0.9 * U * r));
    const auto& o = Settei.OTT;
    const double last = shown - 1;
    p.text("接近１種 W" + orbText(o[0]) + " T" + orbText(o[2]) + " ２種 W" + orbText(o[4]) + " T" + orbText(o[6]) +
               "|P W" + orbText(o[8]),
           Settei.CLI, 27 * U, (last + 3.7) * 0.9 * U, 0.9);
    p.text("離反１種 W" + orbText(o[1]) + " T" + orbText(o[3]) + " ２種 W" + orbText(o[5]) + " T" + orbText(o[7]) +
               "|P T" + orbText(o[9]),
           Settei.CLI, 27 * U, (last + 4.7) * 0.9 * U, 0.9);

    // 23, 24. Aspect grid.
    const double gx0 = 35.1 * U, gy0 = 2 * U, cell = 0.9 * U;
    for (int i = 0; i < shown; ++i) p.text(glyphText(shownPoints[i]), Settei.CPL, gx0 + cell * i, gy0 + cell * i, 0.9);
    for (int cj = 0; cj < shown; ++cj) {
        for (int rs = 0; rs < shown; ++rs) {
            const int j = shownPoints[cj], s = shownPoints[rs];
            if (j == s) continue;
            const astro::Aspects f = chart3::AspectFindIn(HoroPoints[j], HoroPoints[s], CoordKind, Settei.OTT.data(),
                                                          Settei.ATT.data(), 0);
            const double x = gx0 + cell * cj, y = gy0 + cell * rs;
            if (j < s) {
                if (f.Ppp >= 0)
                    p.text(glyphText(kParallelGlyph), f.Ppt == 1 ? Settei.CAT[24] : Settei.CAW[24], x, y, 0.9);
                if (f.Ppc >= 0)
                    p.text(glyphText(kContraParallelGlyph), f.Pct == 1 ? Settei.CAT[25] : Settei.CAW[25], x, y, 0.9);
            } else if (f.Asp >= 0 && Settei.ATT[f.Asp] == 0) {
                p.text(chart3::AspectLabels[0][f.Asp + 1], f.Ast == 1 ? Settei.CAT[f.Asp] : Settei.CAW[f.Asp], x, y,
                       0.9);
            }
        }
    }
    for (int k = 0; k <= shown; ++k) {
        p.line(Settei.CLI, chart3::kPenSolid, gx0, gy0 + cell * k, gx0 + cell * shown, gy0 + cell * k);
        p.line(Settei.CLI, chart3::kPenSolid, gx0 + cell * k, gy0, gx0 + cell * k, gy0 + cell * shown);
    }
}

}  // namespace KEB32horon001
