/*
 * Samples the chart points at evenly spaced moments and draws them as a motion diagram.
 * MotionDataPrepare fills the shared MotionSamples table and the MotionSampleUnread flags, so it
 * must run before MoveWrite, which reads them to draw the wheel, the tracks, the glyphs at the
 * last sample and the position table. The cursor state MotionLine picks sample 10 x line both for
 * the table rows (MotionRowWrite, which takes its position texts from MotionRowFields) and for the
 * aspect lines. MotionPointShown decides, for every track, glyph, row colour and aspect line,
 * whether a point counts. MoveWrite sets DrawUnit before writing rows, because the row and place
 * writers read it.
 */
#include "motion.h"

#include <algorithm>
#include <cmath>

#include "chart3/render/aspectfind.h"
#include "chart3/render/chartstate.h"
#include "chart3/render/drawtarget.h"
#include "chart3/render/glyphspread.h"
#include "chart3/render/pointcoordinate.h"
#include "chart3/render/pointrows.h"
#include "chart3/render/primitives.h"
#include "chart3/render/progressions.h"
#include "chart3/render/wrappers.h"
#include "chart3/settings/aspecttables.h"
#include "chart3/settings/mainwindow_iface.h"
#include "chart3/settings/settingset.h"
#include "runtime/numbers.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"
#include "shared/astro/timescales.h"

namespace chart3 {

namespace {

// Radians per degree; sample longitudes are in degrees and are multiplied by this before reaching
// wheelX and wheelY.
constexpr double kRadians = 3.141592653589793 / 180.0;
// The angle steps of the sign glyphs and the ticks, as the diagram draws them.
constexpr double kHalfTurn = 3.14159;
constexpr double kSignGlyphOffset = 0.262;  // radians: the glyph in the middle of its sign
constexpr double kTrackGap = 18.0;          // degrees: a longer step is no segment
constexpr double kGlyphSpacing = 4.0;       // degrees between spread glyphs
constexpr std::int32_t kGrey = 8355711;
constexpr int kProgressedRing = 1;
constexpr int kTransitRing = 2;
constexpr int kUserPointProgressed = 2;  // slots of UserPointKind: N1, N2, P1, P2, T
constexpr int kUserPointTransit = 4;
constexpr int kTransitPair = 5;  // the T-T row of the aspect settings
const char* const kDegreeMark = "\xEF\xBE\x9F";  // "ﾟ", half width

// Shorthand for pixelOf, applied to positions and radii computed from the unit.
int cut(double v) { return pixelOf(v); }

// The interval below which a point is sampled often enough to be drawn.
std::int64_t intervalLimit(std::int32_t point) {
    // MotionPointShown needs MotionInterval below this limit. For example, point 1 disappears at
    // the "7d" interval (60480 s). Points 10 to 14 are tested before the general point >= 5
    // branch, so point 12 gets 2160 rather than 15768000.
    if (point == 1) return 60480;
    if (point >= 10 && point <= 14) return 2160;
    if (point >= 5) return 15768000;
    return 3153600;
}

// Keeps EphemerisFailuresCollected set while the samples are read, so that
// a failed single-point read of a progression shows no message of its own.
struct FailuresCollected {
    // The member initializer runs before the constructor body, so kept holds the value from before
    // the guard. The destructor puts it back on every exit from the enclosing scope.
    bool kept = EphemerisFailuresCollected;
    FailuresCollected() { EphemerisFailuresCollected = true; }
    ~FailuresCollected() { EphemerisFailuresCollected = kept; }
};

const std::string& houseLabel(double longitude) {
    static const std::string none;
    // k is the twelfth of the circle; 95 degrees gives k = 3. A longitude outside 0 to 360 falls
    // to the static empty text, which stays valid as a returned reference.
    const std::int64_t k = astro::Trunc(longitude / 30.0);
    return k >= 0 && k < 12 ? HouseSectorText[static_cast<std::size_t>(k)] : none;
}

const std::string& signGlyph(double longitude) {
    // The % 12 keeps the index within the twelve sign glyph texts.
    return SignGlyphText[static_cast<std::size_t>(astro::signC(longitude) % 12)];
}

// The companion coordinate at the end of a row.
std::string companionText(const astro::PlanetPointData& record, std::int32_t kind, std::int32_t precision,
                          std::int32_t numberStyle) {
    // With precision the companion is PointCoordinate of the next coordinate kind; without it, it
    // is the record's DC. Style 0 writes a signed decimal, and any other style writes sign,
    // degrees and minutes, with seconds added only under precision.
    const double c = precision != 0 ? PointCoordinate(record, kind + 1) : record.DC;
    if (numberStyle == 0)
        return runtime::FormatFloat(precision != 0 ? "+00.0000;-00.0000; 00.0000" : "+00.00;-00.00; 00.00", c);
    double deg, min, sec;
    std::string sign;
    astro::DEGREEL(c, deg, min, sec, sign);
    std::string t = sign + runtime::FormatFloat("00", deg) + kDegreeMark + runtime::FormatFloat("00", min) + "'";
    if (precision != 0) t += runtime::FormatFloat("00", sec) + "\"";
    return t;
}

// Falls back to tab 0 while no tab is current (CurrentTab negative).
const ChartVal& currentTab() { return ChartTab[CurrentTab >= 0 ? CurrentTab : 0]; }

// The point at radius r and angle a (radians) of the wheel.
double wheelX(const MotionGeometry& g, double a, double r) { return g.cx - std::cos(a) * r; }
// Angle 0 lies left of the centre, because cos is subtracted; angles grow through the point below
// the centre when y grows downwards.
double wheelY(const MotionGeometry& g, double a, double r) { return g.cy + std::sin(a) * r; }

// The place line: latitude, then longitude from 5.1 units on.
void PlaceTextWrite(DrawTarget& picture, const std::string& prefix, double x, double y, double longitude,
                    double latitude, double size) {
    const ChartColorSet& c = WorkingSettingSet.ChartColors;
    const double u = DrawUnit;
    // The hemisphere letter comes first, and the value follows it by (text length + 1) / 2 units
    // times size; an empty prefix gives "N ", so the value sits 1.5 units to the right.
    const std::string north = prefix + (latitude < 0 ? "S " : "N ");
    CanvasTextWrite(picture, north, c.LineColor, x, y, size);
    CanvasTextWrite(picture, runtime::FormatFloat("00.00", std::fabs(latitude)), c.ValueColor,
                    x + size * u * (static_cast<double>(north.size()) + 1) / 2, y, size);
    // The longitude part starts 5.1 units (times size) to the right. DC180 makes it signed, so a
    // negative value is written as W with its absolute value.
    const double x2 = cut(x + size * u * 5.1);
    const double l = astro::DC180(longitude);
    const std::string east = l < 0 ? " W " : " E ";
    CanvasTextWrite(picture, east, c.LineColor, x2, y, size);
    CanvasTextWrite(picture, runtime::FormatFloat("000.00", std::fabs(l)), c.ValueColor,
                    x2 + size * u * static_cast<double>(east.size()) / 2, y, size);
}

}  // namespace

// --- Sampling ----------------------------------------------------------------------

std::int32_t MotionDataPrepare(std::int32_t tab) {
    // Kept because progressed mode overwrites TransitMoment for each sample; it is restored by
    // rounding back after the loop.
    const double kept = static_cast<double>(TransitMoment);
    MotionSampleCount = kMotionSampleTotal - 1;
    const ChartVal& t = ChartTab[tab];
    const astro::UtavoBaseSettei& settings = Form001().BaseSettei();
    // One guard spans the natal read and all samples, so no single failed read raises its own
    // message.
    const FailuresCollected collected;
    // The progressions start from the natal points (as the chart driver
    // hands them over), so no sample depends on the one before.
    astro::PlanetPoints natal{};
    bool natalUnread = false;
    if (MotionProgressed == 1) {
        const std::int64_t before = EphemerisReadFailures;
        AllPointsRead(NatalMoment, t.NData1[0].Dlon, t.NData1[0].Dlat, natal);
        // A failure is seen as a change of the EphemerisReadFailures counter. A failed natal read
        // then marks every sample as unread.
        natalUnread = EphemerisReadFailures != before;
    }
    std::int32_t unread = 0;
    for (int i = 0; i < kMotionSampleTotal; ++i) {
        const astro::EphmerisTime moment = MotionSampleMoment(i);
        const std::int64_t before = EphemerisReadFailures;
        if (MotionProgressed == 1) {
            TransitMoment = moment;
            // Reset before every sample so that ProgressedRingCompute starts from the natal points
            // and not from the previous sample's result.
            RingPointsRead = natal;
            ProgressedRingCompute(tab);
        } else {
            AllPointsRead(moment, t.TData.Dlon, t.TData.Dlat, settings.EPHEMERIS, settings.BUNTEN, NodeKind,
                          TopocentricFlag, EquinoxEpoch, RingPointsRead);
        }
        // Each sample's flag compares the counter from just before its own read.
        const bool failed = natalUnread || EphemerisReadFailures != before;
        MotionSampleUnread[static_cast<std::size_t>(i)] = failed;
        if (failed) ++unread;
        // Only the first kMotionPoints records are copied. This happens even for failed samples,
        // and their flag keeps them from being drawn.
        std::copy_n(RingPointsRead.begin(), kMotionPoints, MotionSamples[static_cast<std::size_t>(i)].begin());
    }
    TransitMoment = static_cast<astro::EphmerisTime>(std::llround(kept));
    return unread;
}

astro::EphmerisTime MotionSampleMoment(std::int32_t sample) {
    // For example, sample 10 at the "1d" interval (8640 s) lies 86400 s after MotionStart.
    return MotionStart + static_cast<std::int64_t>(sample) * MotionInterval;
}

bool MotionPointShown(std::int32_t point) {
    const auto& hidden = WorkingSettingSet.PointHidden[point];
    // Progressed mode ignores the interval limits and looks only at the progressed ring's hidden
    // flag.
    if (MotionProgressed == 1) return hidden[kProgressedRing] == 0;
    if (hidden[kTransitRing] != 0) return false;
    return MotionInterval < intervalLimit(point);
}

std::optional<std::int64_t> MotionStepSeconds(char key) {
    struct Step {
        char key;
        std::int64_t seconds;
    };
    // Each key and its negated partner move by the same span back and forward; the first matching
    // key wins, and keys compare case-sensitively.
    static constexpr Step kSteps[] = {
        {'c', -31556926}, {'z', -604800}, {'a', -86400}, {'q', -3600},  {'1', -60},     {'3', -1},
        {'4', 1},         {'2', 60},      {'w', 3600},   {'s', 86400},  {'x', 604800},  {'v', 31556926},
    };
    for (const Step& s : kSteps)
        if (s.key == key) return s.seconds;
    return std::nullopt;
}

// --- The table row -------------------------------------------------------------------

std::array<MotionField, 4> MotionRowFields(double longitude, std::int32_t kind, std::int32_t precision,
                                           std::int32_t numberStyle, std::int32_t harmonicKind) {
    using runtime::FormatFloat;
    std::array<MotionField, 4> f{};
    // Ecliptic with harmonic kind 2 shows the whole 0 to 360 longitude instead of sign and degree
    // within sign.
    const bool dial = kind == kCoordEcliptic && harmonicKind == 2;
    const bool fine = precision != 0;
    // Without precision the longitude is first kept to hundredths through astro::Int of 100 times
    // the value, before it is split into degrees, minutes and seconds.
    const double l = fine ? longitude : astro::Int(longitude * 100.0) / 100.0;
    double deg, min, sec;
    astro::DEGREED(l, deg, min, sec);
    const std::string wholeDegrees = FormatFloat(std::string("000") + kDegreeMark, deg);
    const std::string degreesInSign = FormatFloat("00", astro::DC30(deg, precision));
    // Decimal style leaves field D empty, and field A too unless another branch fills it. The
    // widths differ with precision because the numbers have four or two decimals.
    if (numberStyle == 0) {
        const char* in = fine ? "00.0000" : "00.00";
        const char* whole = fine ? "000.0000" : "000.00";
        if (dial) {
            f[2] = {FormatFloat(whole, l), fine ? 3.4 : 2.9};
        } else if (kind == kCoordEcliptic) {
            f[1] = {signGlyph(l), fine ? 1.6 : 1.2};
            f[2] = {FormatFloat(in, astro::DC30(l, precision)), fine ? 3.5 : 2.6};
        } else if (kind == kCoordEquatorial) {
            f[2] = {FormatFloat(whole, l), fine ? 4.5 : 3.2};
        } else if (kind == kCoordHouse) {
            f[1] = {houseLabel(l), fine ? 1.6 : 1.2};
            f[2] = {FormatFloat(in, astro::DC30(l, precision)), fine ? 3.5 : 2.6};
        }
        return f;
    }
    // Under precision, minutes and seconds carry their marks and are wider; without it the seconds
    // field stays empty with width 0.
    const MotionField minutes = fine ? MotionField{FormatFloat("00", min) + "'", 1.5} : MotionField{FormatFloat("00", min), 1.2};
    const MotionField seconds = fine ? MotionField{FormatFloat("00", sec) + "\"", 1.5} : MotionField{};
    if (dial) {
        f = {MotionField{wholeDegrees, 2.0}, MotionField{}, minutes, seconds};
    } else if (kind == kCoordEcliptic) {
        f = {MotionField{degreesInSign, 1.1}, MotionField{signGlyph(l), fine ? 1.0 : 1.2}, minutes, seconds};
    } else if (kind == kCoordEquatorial) {
        double h, m, s;
        astro::DEGREEH(l, h, m, s);
        f[0] = {FormatFloat("00h", h), 1.6};
        if (fine) {
            f[2] = {FormatFloat("00m", m), 1.6};
            f[3] = {FormatFloat("00.0s", s), 2.5};
        } else {
            // Tenths cut, so that 59.97 minutes reads 59.9, never 60.0.
            f[2] = {FormatFloat("00.0m", astro::Int((m + s / 60.0) * 10.0) / 10.0), 2.7};
        }
    } else if (kind == kCoordHouse) {
        f = {MotionField{degreesInSign, 1.0}, MotionField{houseLabel(l), 1.2}, minutes, seconds};
    }
    return f;
}

void MotionRowWrite(DrawTarget& picture, std::int32_t point, std::int32_t kind, std::int32_t line, double size,
                    double y, double x) {
    const SettingSet& w = WorkingSettingSet;
    const ChartColorSet& c = w.ChartColors;
    const std::size_t s = static_cast<std::size_t>(std::clamp(line, 0, kMotionCircles - 1) * 10);
    const astro::PlanetPointData& record = MotionSamples[s][static_cast<std::size_t>(point)];
    const bool shown = MotionPointShown(point);
    // Points that are not shown keep their row but draw it in grey.
    const std::int32_t pointColour = shown ? c.PointColors[point][kTransitRing] : kGrey;
    const std::int32_t signColour = shown ? c.SignColor : kGrey;
    const std::int32_t valueColour = shown ? c.ValueColor : kGrey;
    // Point 23 is the user point, whose mark comes from the progressed or the transit slot
    // according to the mode.
    const std::string glyph =
        point == 23 ? UserPointMark(w.UserPointKind[MotionProgressed == 1 ? kUserPointProgressed : kUserPointTransit])
                    : glyphText(point);
    CanvasTextWrite(picture, glyph, pointColour, x, y, size);
    // A sample the ephemeris could not give has no values to show.
    if (MotionSampleUnread[s]) return;

    const double u = DrawUnit;
    const std::array<MotionField, 4> fields =
        MotionRowFields(astro::DC360(record.LP), kind, w.PrecisionFlag, w.NumberStyle, currentTab().HMNT);
    const std::int32_t fieldColour[4] = {valueColour, signColour, valueColour, valueColour};
    // Fields start 1.2 units after the glyph. Each field advances by its width even when empty, so
    // columns line up across rows.
    double at = cut(x + size * u * 1.2);
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (!fields[k].text.empty()) CanvasTextWrite(picture, fields[k].text, fieldColour[k], at, y, size);
        at += cut(size * u * fields[k].width);
    }
    const double xd = cut(size * size * u * 0.2 + at);
    // DR 1 is written as R and DR 2 as S; any other value leaves a blank.
    const char* direction = record.DR == 1 ? "R" : record.DR == 2 ? "S" : " ";
    CanvasTextWrite(picture, direction, pointColour, xd, y + size * u * 0.15, 0.8 * size);
    if (point == 1 && TopocentricFlag == 1)
        CanvasTextWrite(picture, "*", pointColour, xd, y + size * size * u * 0.15, 0.8 * size);
    CanvasTextWrite(picture, companionText(record, kind, w.PrecisionFlag, w.NumberStyle), valueColour,
                    cut(size * u * 0.6 + xd), y, size);
}

// --- The aspect lines ----------------------------------------------------------------

void MotionAspectLinesWrite(DrawTarget& picture, const MotionGeometry& g) {
    // The same clamp as the table rows, so the aspect lines belong to the sample the table shows.
    const std::size_t s = static_cast<std::size_t>(std::clamp(MotionLine, 0, kMotionCircles - 1) * 10);
    if (MotionSampleUnread[s]) return;
    const SettingSet& w = WorkingSettingSet;
    // The lines are drawn on the cursor circle's radius, r1 plus one unit per line.
    const double r = MotionLine * g.u + g.r1;
    const double* orbs = w.AspectOrb[kTransitPair];
    const std::uint8_t* switches = w.AspectKindOff[kTransitPair];
    const auto& sample = MotionSamples[s];
    for (int i = 0; i < kMotionPoints; ++i) {
        if (!MotionPointShown(i)) continue;
        for (int j = i + 1; j < kMotionPoints; ++j) {
            if (!MotionPointShown(j)) continue;
            const astro::Aspects a = AspectFind(sample[static_cast<std::size_t>(i)], sample[static_cast<std::size_t>(j)],
                                                CoordSystem, orbs, switches);
            // Skipped when no aspect was found (negative index) or when its kind is switched off
            // for the transit pair.
            if (a.Asp < 0 || switches[a.Asp] != 0) continue;
            // Selects the second column of the colour and style tables when the aspect's Ast is
            // set.
            const int tight = a.Ast != 0 ? 1 : 0;
            const double li = sample[static_cast<std::size_t>(i)].LP * kRadians;
            const double lj = sample[static_cast<std::size_t>(j)].LP * kRadians;
            CanvasLineDraw(picture, w.AspectLineColor[a.Asp + 1][tight], w.AspectLineStyle[a.Asp + 1][tight],
                           kPenModeCopy, wheelX(g, li, r), wheelY(g, li, r), wheelX(g, lj, r), wheelY(g, lj, r));
        }
    }
}

// --- The whole diagram ---------------------------------------------------------------

std::string MotionDateText(astro::EphmerisTime moment) {
    double y, mo, d, h, mi, s, date, time;
    astro::EphmerisTimeToYYMMDDHHMSSCDYDT(moment, Form001().BaseSettei().ddu, Form001().CalendarFlag(), y, mo, d, h,
                                          mi, s, date, time);
    return runtime::FormatFloat("00000000", date);
}

std::string MotionTimeText(astro::EphmerisTime moment) {
    double y, mo, d, h, mi, s, date, time;
    astro::EphmerisTimeToYYMMDDHHMSSCDYDT(moment, Form001().BaseSettei().ddu, Form001().CalendarFlag(), y, mo, d, h,
                                          mi, s, date, time);
    return runtime::FormatFloat("000000", time);
}

MotionGeometry MoveWrite(DrawTarget& picture, int width, int height) {
    const SettingSet& w = WorkingSettingSet;
    const ChartColorSet& c = w.ChartColors;
    MotionGeometry g;
    double h = height;
    // The unit fits both ways; for 840 x 700 without precision it is min(840 / 42, 700 / 35) = 20.
    g.u = std::min(width / (w.PrecisionFlag == 1 ? 51.0 : 42.0), height / 35.0);
    picture.SetTextFace(kChartFace);
    picture.Fill(0, 0, width, height, c.BackColor);
    picture.SetTextBrush(c.BackColor);
    // While printing, the unit and the height used for the centre come from the printer page, not
    // from the picture.
    if (Printing) {
        const double pw = PrinterPageWidth, ph = PrinterPageHeight;
        g.u = std::min(pw / 47.0, ph / 31.0);
        if (DrawTarget* page = PrinterTarget()) {
            page->SetTextFace(kChartFace);
            page->Fill(0, 0, PrinterPageWidth, PrinterPageHeight, c.BackColor);
            page->SetTextBrush(c.BackColor);
        }
        PrintMargin = cut(1.5 * g.u);
        h = ph;
    }
    const double u = g.u;
    DrawUnit = u;
    // With the unit u, the inner circle is at 3u and the sign ring at 14.5u, which leaves ten
    // units of time circles between them.
    g.cx = cut(17.5 * u);
    g.cy = cut(h / 2);
    g.r1 = 3 * u;
    g.r2 = g.r1 + 11.5 * u;

    // Time circles, one every ten samples; the last and the sign ring solid.
    for (int i = 0; i <= 9; ++i) CanvasCircleDraw(picture, g.cx, g.cy, cut(i * u + g.r1), c.LineColor, kPenDot);
    CanvasCircleDraw(picture, g.cx, g.cy, cut(10 * u + g.r1), c.LineColor);
    CanvasCircleDraw(picture, g.cx, g.cy, cut(g.r2), c.LineColor);

    for (int i = 0; i < 12; ++i) {
        // The twelve glyphs step by a twelfth of the turn, shifted into the middle of each sign.
        const double a = i * kHalfTurn / 6 + kSignGlyphOffset;
        const double r = 0.65 * u + g.r2;
        CanvasTextWrite(picture, SignGlyphText[static_cast<std::size_t>(i)], c.SignColor, wheelX(g, a, r) - 0.5 * u,
                        wheelY(g, a, r) - 0.5 * u, 1);
    }
    for (int j = 0; j < 72; ++j) {
        // There are 72 ticks of five degrees. Every sixth one, every 30 degrees, runs from the
        // inner circle to 1.5 units outside the sign ring; the others alternate 0.4 and 0.2 units
        // inwards.
        const double a = j * kHalfTurn / 36;
        double in = (0.4 - 0.2 * (j % 2)) * u + g.r2, out = g.r2;
        if (j % 6 == 0) {
            in = g.r1;
            out = g.r2 + 1.5 * u;
        }
        CanvasLineDraw(picture, c.LineColor, kPenSolid, kPenModeCopy, wheelX(g, a, in), wheelY(g, a, in),
                       wheelX(g, a, out), wheelY(g, a, out));
    }
    CanvasCircleDraw(picture, g.cx, g.cy, cut(1.5 * u + g.r2), c.LineColor);

    // Tracks: sample 0 on the inner circle, outwards one unit per ten samples.
    const int n = std::max(1, MotionSampleCount);
    for (int p = 0; p < kMotionPoints; ++p) {
        if (!MotionPointShown(p)) continue;
        double from = MotionSamples[0][static_cast<std::size_t>(p)].LP;
        double x0 = wheelX(g, from * kRadians, g.r1), y0 = wheelY(g, from * kRadians, g.r1);
        for (int k = 1; k <= n; ++k) {
            const double to = MotionSamples[static_cast<std::size_t>(k)][static_cast<std::size_t>(p)].LP;
            const double r = k * 10 * u / n + g.r1;
            const double x1 = wheelX(g, to * kRadians, r), y1 = wheelY(g, to * kRadians, r);
            const bool read = !MotionSampleUnread[static_cast<std::size_t>(k - 1)] &&
                              !MotionSampleUnread[static_cast<std::size_t>(k)];
            // A segment is drawn only when both ends were read and the step, taken through DC180
            // so that crossing 0 degrees counts short, is under 18 degrees.
            if (read && std::fabs(astro::DC180(to - from)) < kTrackGap)
                CanvasLineDraw(picture, c.PointColor, kPenSolid, kPenModeCopy, x0, y0, x1, y1);
            // The start point moves on even when a segment is skipped, so the next step is
            // measured from this sample.
            from = to;
            x0 = x1;
            y0 = y1;
        }
    }

    // Glyphs at the last sample, spread apart.
    if (!MotionSampleUnread[static_cast<std::size_t>(n)]) {
        int collected = 0;
        for (int p = 0; p < kMotionPoints; ++p) {
            if (!MotionPointShown(p)) continue;
            SpreadLongitude[static_cast<std::size_t>(collected)] =
                astro::DC360(MotionSamples[static_cast<std::size_t>(n)][static_cast<std::size_t>(p)].LP);
            SpreadOrder[static_cast<std::size_t>(collected)] = p;
            ++collected;
        }
        if (collected > 0) {
            // GlyphSpread works on the collected longitudes and order in place, given the last
            // index and four degrees of spacing.
            GlyphSpread(collected - 1, kGlyphSpacing);
            for (int k = 0; k < collected; ++k) {
                const std::int32_t p = SpreadOrder[static_cast<std::size_t>(k)];
                const double a = SpreadLongitude[static_cast<std::size_t>(p)] * kRadians;
                // The glyphs sit 0.75 units inside the sign ring.
                const double r = g.r2 - 0.75 * u;
                CanvasTextWrite(picture, glyphText(p), c.PointColors[p][kTransitRing], wheelX(g, a, r) - 0.5 * u,
                                wheelY(g, a, r) - 0.5 * u, 1);
            }
        }
    }

    // The span, the mode and interval, the place and the cursor.
    const MainWindowIface& main = Form001();
    const ChartVal& tab = currentTab();
    const astro::EphmerisTime last = MotionSampleMoment(MotionSampleCount);
    // The cursor's moment is that of sample 10 x MotionLine, matching the table and the cursor
    // circle.
    const astro::EphmerisTime cursor = MotionSampleMoment(10 * MotionLine);
    CanvasTextWrite(picture, MotionDateText(MotionStart) + " " + MotionTimeText(MotionStart) + " ～", c.LineColor,
                    26 * u, 0.5 * u, 1);
    CanvasTextWrite(picture, MotionDateText(last) + " " + MotionTimeText(last), c.LineColor, 35 * u, 0.5 * u, 1);
    const std::string mode =
        main.CommonCaptions()[MotionProgressed == 1 ? kMotionCaptionProgressed : kMotionCaptionTransit];
    CanvasTextWrite(picture, mode + "  " + MotionIntervalCaption + "間隔×10", c.LineColor, 35 * u, 1.6 * u, 1);
    PlaceTextWrite(picture, "", 35 * u, 2.8 * u, tab.TData.Dlon, tab.TData.Dlat, 1);
    CanvasTextWrite(picture, tab.TData.Dnat, c.LineColor, 35 * u, 3.8 * u, 1);
    CanvasTextWrite(picture, "Line=" + runtime::IntToStr(MotionLine), c.LineColor, 35 * u, 5.3 * u, 1);
    CanvasTextWrite(picture, MotionDateText(cursor) + " " + MotionTimeText(cursor), c.LineColor, 35 * u, 6.5 * u, 1);

    // One row per point, 1.05 units apart from 7.5 units down; with the precision flag 1 the
    // column shifts 1.5 units to the right.
    for (int p = 0; p < kMotionPoints; ++p)
        MotionRowWrite(picture, p, CoordSystem, MotionLine, 1, cut((1.05 * p + 7.5) * u),
                       cut(1.5 * u * w.PrecisionFlag + 35 * u));
    // The cursor circle and the aspect lines are drawn after the tracks, so they lie over them.
    CanvasCircleDraw(picture, g.cx, g.cy, cut(MotionLine * u + g.r1), c.LineColor);
    if (MotionAspectLines == 1) MotionAspectLinesWrite(picture, g);
    return g;
}

}  // namespace chart3
