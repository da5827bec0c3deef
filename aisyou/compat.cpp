/*
 * Computes the values of a two-person chart comparison: it reads planet positions for five chart
 * slots of persons A and B, then derives cross-aspect grids, half-sum contacts on a harmonic dial,
 * and second- and eighth-house scores from them. CompatChartsCompute runs every ephemeris read
 * through the shared working set `work`, where each read overwrites the last; progressed reads
 * pass through `save`, and CompatSlotFill copies rounded longitudes from `work` into a slot. The
 * page functions take only the slot array and the settings, and they skip any slot whose `read`
 * flag is false. CompatEntertainment does its own reads of both natal charts, but its cusps use
 * D_A and D_B, so it needs CompatChartsCompute to have run first.
 */
#include "compat.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "shared/astro/coords.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"
#include "shared/astro/timescales.h"

namespace KEB32aisyou1 {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double degree = pi / 180.0;

// Encodes a code point as one, two or three UTF-8 bytes. The glyph codes fall in the three-byte
// form; for example 0xE01F gives EE 80 9F.
std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Glyph code of each comparison angle: 0, 30, 60, 90, 120, 150, 180 degrees.
constexpr char32_t angleCodes[angleCount] = {0xE01F, 0xE024, 0xE020, 0xE021, 0xE022, 0xE026, 0xE023};

// Fractional part in [0, 1), negatives included: frac(-0.25) is 0.75.
double frac(double x) { return x - std::floor(x); }

// Whole part towards zero, as the pages cut signs and dial positions.
double intPart(double x) { return std::trunc(x); }

}  // namespace

CompatSettings darkScheme() {
    CompatSettings s;
    s.CBA = 0x1C0000;
    s.CLI = 0xFFFFFF;
    s.CPL = 0xFFFFFF;
    s.CSI = 0x00FFFF;
    s.CVA = 0xFFFFFF;
    s.CBN = 0x0000FF;
    s.CMA = 0x008000;
    // One colour per comparison angle index 0 to 6, from 0 to 180 degrees. CAT gives other colours
    // for the tight orb.
    s.CAW = {0xC0C0C0, 0xFF00FF, 0xFF00FF, 0xFF0000, 0xFF00FF, 0xFF0000, 0xFF0000};
    s.CAT = {0xFFFFFF, 0x0000FF, 0x0000FF, 0x00FF00, 0x0000FF, 0x00FF00, 0x00FF00};
    return s;
}

CompatSettings lightScheme() {
    CompatSettings s;
    s.CBA = 0xFFFFFF;
    s.CLI = 0x000000;
    s.CPL = 0x800000;
    s.CSI = 0x008000;
    s.CVA = 0x000000;
    s.CBN = 0x0000FF;
    s.CMA = 0x008000;
    s.CAW = {0x000000, 0x0000FF, 0x0000FF, 0xFF0000, 0x0000FF, 0xFF0000, 0xFF0000};
    // The light scheme uses the same colours for both orbs, so colour does not show tightness
    // here.
    s.CAT = s.CAW;
    return s;
}

// Point n maps to code 0xE000 + n, and sign n to 0xE02F + n, with no range check.
std::string pointGlyph(int point) { return utf8(0xE000 + static_cast<char32_t>(point)); }
std::string signGlyph(int sign) { return utf8(0xE02F + static_cast<char32_t>(sign)); }
std::string angleGlyph(int index) {
    // Out-of-range indexes give two full-width spaces. This is what noAngle (15) turns into, so a
    // miss prints as a blank cell of glyph width.
    if (index < 0 || index >= angleCount) return "　　";
    return utf8(angleCodes[index]);
}

// The loop does not break, so the last matching angle wins. `tight` is never cleared once set.
// Example: with separation 14 and wide orb 20, angle 0 matches with d 14, then angle 30 matches
// with d 16, so index ends at 1; with tight orb 3 neither match sets tight.
void CompatAspectFind(double separation, double wideOrb, double tightOrb, std::int32_t& index, std::int32_t& tight) {
    index = noAngle;
    tight = 0;
    for (int i = 0; i < angleCount; ++i) {
        const double d = std::fabs(astro::DC180(separation - compareAngles[i]));
        if (d >= 30 || d > wideOrb) continue;
        index = i;
        if (d <= tightOrb) tight = 1;
    }
}

// Days counted from day number 40000 are scaled, offset, and shifted by the longitude as a
// fraction of a turn. Only the fraction is kept, so the result lies in [0, 2π).
double compatSiderealAngle(double dayNumber, double longitude) {
    return 2 * pi * frac((dayNumber - 40000) * 1.002737909 + 0.671262 + longitude / 360);
}

// Obliquity in degrees, falling linearly by 0.01301 per 36525 days from its value at day 51545.5.
double compatObliquity(double dayNumber) { return 23.43928 - (dayNumber - 51545.5) * 0.01301 / 36525; }

// The system argument is ignored. Cusp 1 comes from a closed atan2 form and cusp 10 from the
// sidereal angle. Cusps 11, 12, 2 and 3 are solved by fixed-point iteration, and cusps 4 to 9 are
// the opposites of these.
Cusps HouseCusps(std::int32_t /*system*/, double latitude, double longitude, double dayNumber) {
    const double theta = compatSiderealAngle(dayNumber, longitude);
    const double eps = compatObliquity(dayNumber) * degree;
    const double phi = latitude * degree;
    std::array<double, 12> c{};  // cusp i + 1 at index i
    c[0] = std::atan2(std::cos(phi) * std::cos(theta),
                      -std::sin(phi) * std::sin(eps) - std::cos(phi) * std::cos(eps) * std::sin(theta)) /
           degree;
    c[9] = std::atan2(std::sin(theta), std::cos(theta) * std::cos(eps)) / degree;

    // Cusps 11, 12, 2 and 3: start offset, divisor, half turns, sign.
    struct Step {
        int cusp;
        double start, divisor, half, sign;
    };
    // For cusp 11 each round computes r = theta + acos(x)/3, with x = -sin(t)·tan(eps)·tan(phi),
    // starting from theta + 30 degrees.
    constexpr Step steps[] = {{10, 30, 3, 0, -1}, {11, 60, 1.5, 0, -1}, {1, 120, -1.5, 1, 1}, {2, 150, -3, 1, 1}};
    // The iteration settles in a few dozen rounds wherever it converges; the
    // bound keeps a case that does not from running on.
    constexpr int maxRounds = 200;
    bool equal = false;
    for (const Step& st : steps) {
        double r = theta + st.start * degree;
        double t = r;
        for (int round = 0; round < maxRounds; ++round) {
            t = r;
            const double x = st.sign * std::sin(t) * std::tan(eps) * std::tan(phi);
            // Once |x| exceeds 1, acos has no value and that cusp cannot be formed. The negated
            // test also catches NaN.
            if (!(x >= -1 && x <= 1)) {
                equal = true;
                break;
            }
            r = st.half * pi + theta + std::acos(x) / st.divisor;
            // The convergence tolerance is in radians.
            if (std::fabs(t - r) <= 0.00001) break;
        }
        // A single failed cusp switches the whole chart to equal houses. The loop stops here, so
        // later cusps are not computed.
        if (equal) break;
        // Converts t, the value the last round started from, to an ecliptic longitude through the
        // same atan2 form used for cusp 10.
        c[static_cast<std::size_t>(st.cusp)] = std::atan2(std::sin(t), std::cos(t) * std::cos(eps)) / degree;
    }
    Cusps out{};
    if (equal) {
        // No Placidus houses here: equal houses from the Ascendant.
        for (int i = 0; i < 12; ++i) out[static_cast<std::size_t>(i)] = astro::DC360(c[0] + 30.0 * i);
    } else {
        // Cusps 4 to 9 are placed opposite cusps 10, 11, 12, 1, 2 and 3. For example, cusp 4 (i =
        // 3) is c[9] + 180.
        for (int i = 3; i < 9; ++i) c[static_cast<std::size_t>(i)] = c[static_cast<std::size_t>((i + 6) % 12)] + 180;
        for (int i = 0; i < 12; ++i) out[static_cast<std::size_t>(i)] = astro::DC360(c[static_cast<std::size_t>(i)]);
    }
    // Cusp 1 is repeated at entry 12, so compatHouseOf can read cusps i and i+1 up to i = 12.
    out[12] = out[0];
    return out;
}

// ---- Chart slots ----

EphmerisTime instantOfDay(double dayNumber) {
    // Day number in seconds plus the delta-T correction, rounded to the nearest whole second.
    return std::llround(dayNumber * 86400.0 + static_cast<double>(astro::JulianDaysToAtomicdaysDeltaTime(dayNumber)));
}

// Day number and instant are both derived from the same date at 00:00 in the sources' zone.
void CompatCharts::setComparisonDate(double date) {
    comparisonDay = astro::DYDTtoJuliandays(date, 0, sources.zone, 0);
    comparisonInstant = astro::DYDTtoEphmerisTime(date, 0, sources.zone, 0);
}

// Only the day number is stepped. The instant is then recomputed from it, so the two never drift
// apart.
void CompatCharts::stepComparisonDay(double days) {
    comparisonDay += days;
    comparisonInstant = instantOfDay(comparisonDay);
}

// On an I/O exception this sets fileFailed and calls the callback, if one is set. On a non-zero
// code it returns false without touching `work`. In both cases `work` still holds the previous
// chart.
bool CompatCharts::CompatPointsRead(EphmerisTime instant, double longitude, double latitude) {
    astro::PlanetPoints points;
    std::int32_t code = 1;
    try {
        code = astro::PlanetPointDataRead(instant, longitude, latitude, sources.ephemeris, sources.BUNTEN,
                                          astro::nodeFromFile, 0, compatFixedEpoch, points);
    } catch (const runtime::EInOutError& e) {
        fileFailed = true;
        if (onFileError) onFileError(e);
        return false;
    }
    if (code != 0) return false;
    // All 24 points are copied, including the declination and direction arrays, which slots do not
    // keep.
    for (int i = 0; i < slotPoints; ++i) {
        const auto k = static_cast<std::size_t>(i);
        work.LP[k] = points[k].LP;
        work.DC[k] = points[k].DC;
        work.DR[k] = points[k].DR;
    }
    return true;
}

// One day after birth per 365.2422 days of life. A moment 3652.422 days after the natal day gives
// the natal day plus 10.
double progressedDay(double momentDay, double natalDay) { return natalDay + (momentDay - natalDay) / 365.2422; }

// The read fills `work`, and the copy into `save` runs even when the read failed. The caller then
// discards the slot through the returned flag.
bool CompatCharts::CompatProgressedSet(double momentDay, double natalDay, double longitude, double latitude) {
    const bool read = CompatPointsRead(instantOfDay(progressedDay(momentDay, natalDay)), longitude, latitude);
    for (int i = 0; i < slotPoints; ++i) {
        // Entries 10 to 14 are not written here, so `save` keeps whatever it held there before.
        if (i >= 10 && i <= 14) continue;
        const auto k = static_cast<std::size_t>(i);
        save.LP[k] = work.LP[k];
        save.DC[k] = work.DC[k];
        save.DR[k] = work.DR[k];
    }
    return read;
}

void CompatCharts::CompatSlotFill(int slot) {
    ChartSlot& s = chartSlots[static_cast<std::size_t>(slot)];
    s.read = true;
    for (int i = 0; i < slotPoints; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Marume with 1000 rounds each longitude to 0.001 degree. For unread slots
        // CompatChartsCompute does not call this and resets the slot instead.
        s.LP[k] = astro::Marume(work.LP[k], 1000);
    }
    // Only the two natal slots (0 and 1) get house-circle positions. Progressed and transit slots
    // keep HX at its previous contents.
    if (slot > 1) return;
    const NatalDataRecord& p = slot == 0 ? A : B;
    const EphmerisTime et = slot == 0 ? ET_A : ET_B;
    const double day = slot == 0 ? D_A : D_B;
    // Uses the person's birth longitude and day number from `natal`, which must have run for this
    // person first.
    const double theta = compatSiderealAngle(day, p.Dlon);
    for (int i = 0; i < slotPoints; ++i) {
        const auto k = static_cast<std::size_t>(i);
        double ra = 0, bp = 0, hx = 0, hz = 0;
        // Of the four outputs, only hx is stored.
        astro::LpDcToRaBpHHxHHz(work.LP[k], work.DC[k], et, theta, p.Dlat, ra, bp, hx, hz);
        s.HX[k] = hx;
    }
}

void CompatCharts::natal(const NatalDataRecord& p, EphmerisTime& et, double& day) {
    et = astro::DYDTtoEphmerisTime(p.Dymd, p.Dhms, sources.zone, 0);
    // Takes the instant minus the correction that EphmerisTimeToEphmerisTimeDeltaTime gives, in
    // seconds, and divides by 86400 to get a day number.
    day = static_cast<double>(et - astro::EphmerisTimeToEphmerisTimeDeltaTime(et)) / 86400.0;
}

void CompatCharts::CompatChartsCompute() {
    // Cleared here, so the flag reports only the reads of this computation.
    fileFailed = false;
    // A chart the file could not serve takes nothing of the working points,
    // which hold the chart read before it.
    auto fill = [this](int slot, bool read, double day) {
        // An unread slot is replaced by an empty ChartSlot. Its day is still set afterwards, so
        // the unread-charts message can show the chart's moment.
        if (read)
            CompatSlotFill(slot);
        else
            chartSlots[static_cast<std::size_t>(slot)] = ChartSlot{};
        chartSlots[static_cast<std::size_t>(slot)].day = day;
    };
    // Order matters: `natal` sets ET_A and D_A, which both the natal read and the progressed day
    // need.
    natal(A, ET_A, D_A);
    fill(slotNatalA, CompatPointsRead(ET_A, A.Dlon, A.Dlat), D_A);
    bool read = CompatProgressedSet(comparisonDay, D_A, A.Dlon, A.Dlat);
    // CompatSlotFill reads from `work`, so the progressed points in `save` are copied back first.
    work = save;
    fill(slotProgressedA, read, progressedDay(comparisonDay, D_A));

    natal(B, ET_B, D_B);
    fill(slotNatalB, CompatPointsRead(ET_B, B.Dlon, B.Dlat), D_B);
    read = CompatProgressedSet(comparisonDay, D_B, B.Dlon, B.Dlat);
    work = save;
    fill(slotProgressedB, read, progressedDay(comparisonDay, D_B));

    // The transit chart is read at A's birthplace.
    fill(slotTransit, CompatPointsRead(comparisonInstant, A.Dlon, A.Dlat), comparisonDay);
}

std::vector<int> CompatCharts::unreadCharts(const EntertainmentValues& e) const {
    std::vector<int> out;
    for (int slot = 0; slot < 5; ++slot) {
        // A natal chart that the entertainment page's own read failed on is listed too, even when
        // its slot was read. Each slot is still listed only once.
        const bool entertainment = (slot == slotNatalA && !e.readA) || (slot == slotNatalB && !e.readB);
        if (!chartSlots[static_cast<std::size_t>(slot)].read || entertainment) out.push_back(slot);
    }
    return out;
}

namespace {

// Person A or B of a slot, and the words naming its chart.
bool ofPersonB(int slot) { return slot == slotNatalB || slot == slotProgressedB; }

std::string chartWords(const NatalDataRecord& person, int slot) {
    // The transit chart belongs to neither person, so it has a fixed name.
    if (slot == slotTransit) return "経過図";
    std::string who = ofPersonB(slot) ? "Ｂ" : "Ａ";
    // The name is added in full-width parentheses only when it is not empty.
    if (!person.Dnam.empty()) who += "（" + person.Dnam + "）";
    // Slots 0 and 1 are natal charts. Slots 2 and 3 are progressed charts.
    return who + (slot <= slotNatalB ? "の出生図" : "の進行図");
}

std::string civilMoment(double day, double zone) {
    double year, month, date, hour, minute, second, dymd, dhms;
    astro::JuliandaystoDYDT(day, zone, 0, year, month, date, hour, minute, second, dymd, dhms);
    auto n = [](const char* pattern, double v) { return runtime::FormatFloat(pattern, v); };
    // Minute and second use the two-digit pattern "00"; the other fields use "0".
    return n("0", year) + "年" + n("0", month) + "月" + n("0", date) + "日 " + n("0", hour) + "時" + n("00", minute) +
           "分" + n("00", second) + "秒";
}

}  // namespace

std::string CompatCharts::unreadChartsMessage(const std::vector<int>& charts) const {
    std::string text =
        "天文暦の範囲外です。次の図は暦表ファイルから読めないため、その位置も、位置から求める座相、"
        "ハーフサム、得点も描きません。";
    for (int slot : charts) {
        const NatalDataRecord& person = ofPersonB(slot) ? B : A;
        text += "\n" + chartWords(person, slot) + "：" +
                civilMoment(chartSlots[static_cast<std::size_t>(slot)].day, sources.zone);
    }
    const std::string span = astro::ephemerisSpanText(sources.ephemeris, sources.zone);
    // The line about what the ephemeris covers is added only when astro gives one.
    if (!span.empty()) text += "\n" + span;
    return text;
}

std::string CompatCharts::unreadChartsKey(const std::vector<int>& charts) const {
    // Example: charts {1, 4} give the file name, then "\n1" with B's four birth values, then
    // "\n4".
    std::string key = sources.ephemeris;
    for (int slot : charts) {
        key += "\n" + std::to_string(slot);
        if (slot == slotTransit) continue;
        const NatalDataRecord& p = ofPersonB(slot) ? B : A;
        for (double v : {p.Dymd, p.Dhms, p.Dlon, p.Dlat}) key += " " + runtime::FloatToStr(v);
    }
    return key;
}

// Reads into fresh arrays and zeroes `entertainA` and `entertainB` on failure. Unlike
// CompatPointsRead, an I/O exception here neither sets fileFailed nor calls onFileError.
EntertainmentValues CompatCharts::CompatEntertainment(const astro::CaptionTable& captions, double wideOrb,
                                                      double tightOrb) {
    // A chart that cannot be read leaves all zero, never an earlier chart.
    auto read = [&](const NatalDataRecord& p, astro::PlanetPoints& points) {
        const EphmerisTime et = astro::DYDTtoEphmerisTime(p.Dymd, p.Dhms, sources.zone, 0);
        astro::PlanetPoints fresh;
        std::int32_t code = 1;
        try {
            code = astro::PlanetPointDataRead(et, p.Dlon, p.Dlat, sources.ephemeris, sources.BUNTEN,
                                              astro::nodeFromFile, 0, compatFixedEpoch, fresh);
        } catch (const runtime::EInOutError&) {
        }
        points = code == 0 ? fresh : astro::PlanetPoints{};
        return code == 0;
    };
    // Only the first 16 longitudes are passed to the scores.
    auto longitudes = [](const astro::PlanetPoints& points) {
        std::array<double, 16> lon{};
        for (std::size_t i = 0; i < lon.size(); ++i) lon[i] = points[i].LP;
        return lon;
    };
    const bool readA = read(A, entertainA);
    const bool readB = read(B, entertainB);
    EntertainmentValues v =
        computeEntertainment(longitudes(entertainA), longitudes(entertainB), HouseCusps(0, A.Dlat, A.Dlon, D_A),
                             HouseCusps(0, B.Dlat, B.Dlon, D_B), captions, wideOrb, tightOrb);
    // What an unread chart would give is not kept: its person's scores, and
    // everything of both persons together.
    if (!readA || !readB) {
        EntertainmentValues kept;
        kept.readA = readA;
        kept.readB = readB;
        kept.cuspsA = v.cuspsA;
        kept.cuspsB = v.cuspsB;
        if (readA) {
            kept.A = v.A;
            kept.S2A = v.S2A;
            kept.S8A = v.S8A;
        }
        if (readB) {
            kept.B = v.B;
            kept.S2B = v.S2B;
            kept.S8B = v.S8B;
        }
        v = std::move(kept);
    }
    return v;
}

// ---- Pages 0 and 1 ----

namespace {

// Applies the settings' wide orb OOA and tight orb OOB.
AspectHit find(double separation, const CompatSettings& s) {
    AspectHit hit;
    CompatAspectFind(separation, s.OOA, s.OOB, hit.index, hit.tight);
    return hit;
}

double wholeSignSeparation(double a, double b) {
    // Signs are taken by truncation, so separations are multiples of 30. For 29 and 31 the signs
    // are 0 and 1, giving 30, which find reports as index 1.
    return std::fabs(astro::DC180((intPart(a / 30) - intPart(b / 30)) * 30));
}

}  // namespace

AspectPageValues computeAspectPage(const std::array<ChartSlot, 5>& chartSlots, const CompatSettings& s) {
    AspectPageValues v;
    const ChartSlot& a = chartSlots[slotNatalA];
    const ChartSlot& b = chartSlots[slotNatalB];
    // Both natal charts must be read. Otherwise the grids stay all misses and the counts stay
    // zero.
    for (int j = 0; j < gridPoints && a.read && b.read; ++j) {
        for (int k = 0; k < gridPoints; ++k) {
            const AspectHit h1 = find(std::fabs(astro::DC180(a.LP[j] - b.LP[k])), s);
            v.grids.first[j][k] = h1;
            // The counts are indexed by hit index; misses land in entry 15 of the 16.
            ++v.grids.firstCount[static_cast<std::size_t>(h1.index)];
            const AspectHit h2 = find(wholeSignSeparation(a.LP[j], b.LP[k]), s);
            v.grids.second[j][k] = h2;
            ++v.grids.secondCount[static_cast<std::size_t>(h2.index)];
        }
    }
    const ChartSlot& pa = chartSlots[slotProgressedA];
    const ChartSlot& pb = chartSlots[slotProgressedB];
    // Each progressed point 0 to 4 of A is compared with the same point of B.
    for (int i = 0; i < 5 && pa.read && pb.read; ++i)
        v.progressed[i] = find(std::fabs(astro::DC180(pa.LP[i] - pb.LP[i])), s);
    // Points 0 to 21 of each natal chart are tested against its own point 3, which is skipped.
    for (int i = 0; i < 22; ++i) {
        if (i == 3) continue;
        if (a.read) v.venusA[i] = find(std::fabs(astro::DC180(a.LP[i] - a.LP[3])), s);
        if (b.read) v.venusB[i] = find(std::fabs(astro::DC180(b.LP[i] - b.LP[3])), s);
    }
    return v;
}

CrossGrids computeAscendantPage(const std::array<ChartSlot, 5>& chartSlots, const CompatSettings& s) {
    CrossGrids g;
    const ChartSlot& a = chartSlots[slotNatalA];
    const ChartSlot& b = chartSlots[slotNatalB];
    const double ascA = a.LP[10], ascB = b.LP[10];
    for (int j = 0; j < gridPoints && a.read && b.read; ++j) {
        for (int k = 0; k < gridPoints; ++k) {
            // Compares each point's distance from its own chart's point 10. Example: A at 100 with
            // 40 gives 60; B at 70 with 10 gives 60; the difference 0 is a conjunction.
            const AspectHit h1 = find(std::fabs(astro::DC180((a.LP[j] - ascA) - (b.LP[k] - ascB))), s);
            g.first[j][k] = h1;
            ++g.firstCount[static_cast<std::size_t>(h1.index)];
            // The second grid uses whole signs of the house-circle positions instead of
            // longitudes.
            const AspectHit h2 = find(wholeSignSeparation(a.HX[j], b.HX[k]), s);
            g.second[j][k] = h2;
            ++g.secondCount[static_cast<std::size_t>(h2.index)];
        }
    }
    return g;
}

// ---- Page 2 ----

const std::array<HalfSumAxis, 14> halfSumAxes = {{
    {"愛情", 0, 3, false},
    {"家庭", 0, 15, false},
    {"愛情", 1, 3, false},
    {"活気", 2, 5, false},
    {"愛欲", 3, 4, false},
    {"幸福", 3, 5, false},
    {"制愛", 3, 6, true},
    {"恋愛", 3, 7, false},
    {"失恋", 3, 8, true},
    {"欲情", 3, 9, false},
    {"愛環", 3, 10, false},
    {"得恋", 3, 11, false},
    {"転機", 5, 7, false},
    {"協調", 5, 15, false},
}};

std::string halfSumName(int row) {
    const HalfSumAxis& a = halfSumAxes[static_cast<std::size_t>(row)];
    return std::string(a.word) + pointGlyph(a.first) + "/" + pointGlyph(a.second);
}

// Keeps HN 0 from dividing by zero when the dial arc is formed.
double dialHarmonic(double HN) { return HN == 0 ? 1.0 : HN; }

std::array<HalfSum, 14> halfSums(const ChartSlot& natal, double HN) {
    // Width of the dial in degrees; HN 8 gives 45.
    const double arc = 360 / dialHarmonic(HN);
    std::array<HalfSum, 14> out{};
    for (int r = 0; r < 14; ++r) {
        const HalfSumAxis& axis = halfSumAxes[static_cast<std::size_t>(r)];
        const double x1 = natal.LP[static_cast<std::size_t>(axis.first)];
        const double x2 = natal.LP[static_cast<std::size_t>(axis.second)];
        double h = astro::DC360((x1 + x2) / 2);
        // When the points lie more than 180 apart, the plain mean is the far midpoint, so it is
        // turned half a circle. Example: 350 and 10 give 180, turned to 0.
        if (std::fabs(x1 - x2) > 180) h = astro::DC360(h - 180);
        // h is not negative here, so truncation keeps the result in [0, arc). Example: 100 on a 45
        // dial gives 100 - 2·45 = 10.
        h = h - intPart(h / arc) * arc;
        out[static_cast<std::size_t>(r)] = {h, r, axis.bad};
    }
    return out;
}

void sortHalfSums(std::array<HalfSum, 14>& list) {
    for (std::size_t p = 0; p < 13; ++p) {
        std::size_t smallest = p;
        for (std::size_t q = p + 1; q < 14; ++q)
            if (list[smallest].h > list[q].h) smallest = q;
        std::swap(list[p], list[smallest]);
    }
}

HalfSumPageValues computeHalfSumPage(const std::array<ChartSlot, 5>& chartSlots, const CompatSettings& s) {
    HalfSumPageValues v;
    v.harmonic = dialHarmonic(s.HN);
    v.readA = chartSlots[slotNatalA].read;
    v.readB = chartSlots[slotNatalB].read;
    if (v.readA) v.a = halfSums(chartSlots[slotNatalA], s.HN);
    if (v.readB) v.b = halfSums(chartSlots[slotNatalB], s.HN);
    // An unread person's array stays at its defaults (all h 0), and the sort leaves it in that
    // order.
    sortHalfSums(v.a);
    sortHalfSums(v.b);
    struct Test {
        bool personA;
        int slot;
        char suffix;
        int group;
    };
    // Each entry pairs one person's half sums with one slot's points. Group 0 tests A against A's
    // own natal, progressed and transit slots, and group 1 tests A against B's natal and
    // progressed slots. Groups 2 and 3 mirror this for B.
    constexpr Test tests[] = {{true, 0, 'n', 0},  {true, 2, 'p', 0},  {true, 4, 't', 0},  {true, 1, 'n', 1},
                              {true, 3, 'p', 1},  {false, 1, 'n', 2}, {false, 3, 'p', 2}, {false, 4, 't', 2},
                              {false, 0, 'n', 3}, {false, 2, 'p', 3}};
    // Row k of `contacts` gathers the contacts of both A's and B's k-th smallest half sum, not
    // those of axis k.
    for (std::size_t k = 0; k < 14; ++k) {
        for (int j = 0; j < 10; ++j) {
            for (const Test& t : tests) {
                // Neither an unread person's half sums nor an unread chart's points touch.
                if (!(t.personA ? v.readA : v.readB) || !chartSlots[static_cast<std::size_t>(t.slot)].read) continue;
                const double h = t.personA ? v.a[k].h : v.b[k].h;
                const double lon = chartSlots[static_cast<std::size_t>(t.slot)].LP[static_cast<std::size_t>(j)];
                // astro::DCxc takes the difference with the dial harmonic; a contact needs a size
                // strictly under HOB.
                if (std::fabs(astro::DCxc(h - lon, v.harmonic)) < s.HOB)
                    v.contacts[k].push_back({j, t.suffix, t.group});
            }
        }
    }
    return v;
}

// ---- Page 3 ----

std::int32_t WholeSignDistance(double a, double b) {
    // The sign difference is folded into 0 to 6. Example: signs 1 and 11 give d 10, then 10 - 12 =
    // -2, so the distance is 2.
    const double d = intPart(b / 30) - intPart(a / 30);
    return static_cast<std::int32_t>(std::fabs(d - 12 * std::floor((d + 6) / 12)));
}

std::string RightAlignedNumber(std::int32_t n) {
    // Pads to four characters for 0 to 999: 7 gives three spaces and "7", and 100 gives " 100".
    std::string pad = " ";
    if (n < 100) pad += " ";
    if (n < 10) pad += " ";
    return pad + std::to_string(n);
}

// Every cusp is moved 5 degrees back before the test. Example: with cusp 1 at 100 and cusp 2 at
// 130, x = 97 gives -2 and 28, so x is in house 1. When several houses match, the last one wins;
// when none does, the result is 0.
int compatHouseOf(double x, const Cusps& cusps) {
    int house = 0;
    for (int i = 1; i <= 12; ++i) {
        const double a = astro::DC180(cusps[static_cast<std::size_t>(i - 1)] - 5 - x);
        const double b = astro::DC180(cusps[static_cast<std::size_t>(i)] - 5 - x);
        if (a < 0 && b > 0) house = i;
    }
    return house;
}

namespace {

// Ruler of each sign: Mars, Venus, Mercury, Moon, Sun, Mercury, Venus,
// Pluto, Jupiter, Saturn, Uranus, Neptune.
constexpr int signRuler[12] = {4, 3, 2, 1, 0, 2, 3, 9, 5, 6, 7, 8};

// Truncation gives 0 to 11 for longitudes in [0, 360).
int signOf(double x) { return static_cast<int>(intPart(x / 30)); }
// Stays non-negative for negative input: -1 gives 11.
int mod12(int x) { return ((x % 12) + 12) % 12; }

// Aspects of point p with the other planets.
int aspectCount(const std::array<double, 16>& x, int p, bool withOpposition) {
    int count = 0;
    for (int q = 0; q < 10; ++q) {
        if (q == p) continue;
        const double d = std::fabs(astro::DC180(x[static_cast<std::size_t>(q)] - x[static_cast<std::size_t>(p)]));
        if (withOpposition && d >= 172) ++count;
        if (d >= 112 && d <= 128) ++count;
        if (d >= 54 && d <= 66) ++count;
        if (d <= 8) ++count;
    }
    return count;
}

// The score of one house (2 or 8) with its sign (Taurus or Scorpio) and
// the second planet of step 6 (Jupiter with Venus, or with Pluto).
int houseScore(const std::array<double, 16>& x, const Cusps& cusps, int house, int sign, int sixthPlanet) {
    auto houseOf = [&](int point) { return compatHouseOf(x[static_cast<std::size_t>(point)], cusps); };
    auto signOfPoint = [&](int point) { return signOf(x[static_cast<std::size_t>(point)]); };
    auto cuspSign = [&](int n) { return signOf(cusps[static_cast<std::size_t>(n - 1)]); };
    int score = 0;
    bool venusOrJupiter = false;
    // Each of planets 0 to 9 in the house adds 3. Venus or Jupiter among them adds a single 3
    // more.
    for (int k = 0; k < 10; ++k) {
        if (houseOf(k) != house) continue;
        score += 3;
        if (k == 3 || k == 5) venusOrJupiter = true;
    }
    if (venusOrJupiter) score += 3;
    if (signOfPoint(3) == sign) score += 3;
    if (signOfPoint(5) == sign) score += 3;
    for (int k = 0; k < 10; ++k) {
        if (houseOf(k) != house) continue;
        // Aspects of each planet in the house count double for points 3 and 5.
        score += aspectCount(x, k, true) * ((k == 3 || k == 5) ? 2 : 1);
    }
    // The ruler of the sign on the house's cusp gets its aspects counted, oppositions included.
    score += aspectCount(x, signRuler[cuspSign(house)], true);
    score += aspectCount(x, sixthPlanet, false);
    score += aspectCount(x, 5, false);
    // When the next cusp lies two signs on, one sign is held within the house. Example: cusp signs
    // 1 and 3 enclose sign 2, whose ruler is point 2; it scores 5 plus one for each trine or
    // sextile to it.
    if (mod12(cuspSign(house + 1) - cuspSign(house)) == 2) {
        score += 5;
        const int ruler = signRuler[mod12(cuspSign(house) + 1)];
        for (int q = 0; q < 10; ++q) {
            if (q == ruler) continue;
            const double d =
                std::fabs(astro::DC180(x[static_cast<std::size_t>(q)] - x[static_cast<std::size_t>(ruler)]));
            if ((d >= 112 && d <= 128) || (d >= 54 && d <= 66)) ++score;
        }
    }
    if (signOfPoint(14) == sign) ++score;
    if (houseOf(14) == house) ++score;
    if (signOfPoint(15) == sign) ++score;
    if (houseOf(15) == house) ++score;
    // Adds one for each of the cusps 1, 3, 5, 9, 10 and 11 whose sign's ruler stands in this
    // house.
    for (int n : {1, 3, 5, 9, 10, 11})
        if (houseOf(signRuler[cuspSign(n)]) == house) ++score;
    // Adds at most one, even when both points are in the sign.
    if (signOfPoint(10) == sign || signOfPoint(11) == sign) ++score;
    return score;
}

}  // namespace

void CompatScore(const std::array<double, 16>& points, const Cusps& cusps, std::int32_t& second, std::int32_t& eighth) {
    // The second house uses sign 1 and point 3. The eighth uses sign 7 and point 9.
    second = houseScore(points, cusps, 2, 1, 3);
    eighth = houseScore(points, cusps, 8, 7, 9);
}

namespace {

// One scoring rule: when W[a][b] equals `value`, `points` are added to category L, D or E, and the
// pair is listed.
struct Rule {
    char category;  // 'L', 'D', 'E'
    int a, b;       // W[a][b]
    int value;      // W value tested
    int points;
};
constexpr Rule rules[] = {
    {'L', 3, 4, 0, 100}, {'L', 3, 4, 4, 95},  {'L', 3, 4, 2, 90},  {'L', 4, 3, 0, 80},  {'L', 4, 3, 4, 70},
    {'L', 4, 3, 2, 70},  {'D', 0, 0, 6, 100}, {'D', 1, 0, 0, 100}, {'D', 1, 0, 4, 95},  {'D', 1, 0, 2, 90},
    {'D', 0, 1, 0, 80},  {'D', 0, 1, 4, 70},  {'D', 0, 1, 2, 60},  {'E', 1, 1, 6, 100}, {'E', 4, 4, 0, 100},
    {'E', 0, 4, 0, 90},  {'E', 4, 0, 0, 90},  {'E', 4, 0, 4, 80},  {'E', 4, 4, 2, 80},  {'E', 0, 4, 4, 70},
    {'E', 0, 0, 4, 70},  {'E', 4, 4, 4, 70},
};

// Glyph of the whole-sign relation W (0, 2, 4 or 6).
std::string relationGlyph(int w) {
    switch (w) {
        case 0:
            return angleGlyph(0);
        case 2:
            return angleGlyph(2);
        case 4:
            return angleGlyph(4);
        default:
            return angleGlyph(6);
    }
}

// Caption `label` is listed when A's point `a` and B's point `b` form one of the angle indexes in
// `angles`.
struct ContactRule {
    int label, a, b;
    std::vector<int> angles;  // angle indexes
};
const ContactRule contactRules[] = {
    {118, 1, 0, {0, 1, 3}}, {118, 0, 1, {0, 1, 3}}, {118, 0, 4, {1, 3}}, {118, 4, 1, {1, 3}}, {119, 0, 4, {0}},
    {119, 4, 1, {0}},       {120, 1, 1, {4}},       {121, 1, 0, {2, 4}}, {121, 0, 4, {2}},    {121, 4, 1, {2}},
    {122, 0, 6, {0, 4, 3}}, {123, 6, 1, {0, 4, 3}}, {124, 7, 1, {2, 4}}, {124, 0, 7, {2, 4}}, {125, 8, 1, {2, 4}},
    {125, 0, 8, {2, 4}},    {126, 1, 4, {4}},       {126, 4, 1, {4}},
};

}  // namespace

EntertainmentValues computeEntertainment(const std::array<double, 16>& A, const std::array<double, 16>& B,
                                         const Cusps& cuspsA, const Cusps& cuspsB, const astro::CaptionTable& captions,
                                         double wideOrb, double tightOrb) {
    EntertainmentValues v;
    v.A = A;
    v.B = B;
    v.cuspsA = cuspsA;
    v.cuspsB = cuspsB;
    CompatScore(A, cuspsA, v.S2A, v.S8A);
    CompatScore(B, cuspsB, v.S2B, v.S8B);
    // W[j][i] runs over points 0 to 10 of both persons, with A's point first.
    for (int j = 0; j <= 10; ++j)
        for (int i = 0; i <= 10; ++i)
            v.W[j][i] = WholeSignDistance(A[static_cast<std::size_t>(j)], B[static_cast<std::size_t>(i)]);

    for (const Rule& r : rules) {
        if (v.W[r.a][r.b] != r.value) continue;
        // "m" marks A's point and "f" marks B's.
        const std::string text = pointGlyph(r.a) + "m" + relationGlyph(r.value) + pointGlyph(r.b) + "f ";
        if (r.category == 'L') {
            v.L += r.points;
            v.listL += text;
        } else if (r.category == 'D') {
            v.D += r.points;
            v.listD += text;
        } else {
            v.E += r.points;
            v.listE += text;
        }
    }
    // Points are summed over every rule before the cap. For example, W[0][0] = 6 and W[1][0] = 0
    // give D = 200, which is cut to 100.
    v.L = std::min(v.L, 100);
    v.D = std::min(v.D, 100);
    v.E = std::min(v.E, 100);

    const std::string arrow = "→";
    if (v.W[3][0] == 0) v.arrow += pointGlyph(3) + "m" + arrow + pointGlyph(0) + "f ";
    // W[0][4] pairs A's point 0 with B's point 4, so B's glyph comes first here.
    if (v.W[0][4] == 0) v.arrow += pointGlyph(4) + "f" + arrow + pointGlyph(0) + "m ";
    if (v.W[3][0] == 2) v.arrow += pointGlyph(3) + "m" + arrow + pointGlyph(0) + "f ";
    if (v.W[0][4] == 2) v.arrow += pointGlyph(4) + "f" + arrow + pointGlyph(0) + "m ";

    const std::string sun = pointGlyph(0), asc = pointGlyph(10);
    const int sa = v.W[0][10], as = v.W[10][0], ss = v.W[0][0], aa = v.W[10][10];
    // Caption 112 is written once, followed by every opposed pair.
    if (sa == 6 || as == 6 || ss == 6 || aa == 6) {
        v.ascendant += captions[112];
        const std::string opp = angleGlyph(6);
        if (sa == 6) v.ascendant += sun + opp + asc + " ";
        if (as == 6) v.ascendant += asc + opp + sun + " ";
        if (ss == 6) v.ascendant += sun + opp + sun + " ";
        if (aa == 6) v.ascendant += asc + opp + asc + " ";
    }
    if (sa == 0 || as == 0 || ss == 0 || aa == 0) {
        v.ascendant += captions[113];
        const std::string con = angleGlyph(0);
        // When both Sun–Ascendant crossings are conjunctions, they still add only one pair.
        if (sa == 0 || as == 0) v.ascendant += asc + con + sun + " ";
        if (ss == 0) v.ascendant += sun + con + sun + " ";
        if (aa == 0) v.ascendant += asc + con + asc + " ";
    }

    for (const ContactRule& c : contactRules) {
        // Unlike W, this uses the exact longitude separation, tested with the orbs passed in.
        const double d = std::fabs(astro::DC180(A[static_cast<std::size_t>(c.a)] - B[static_cast<std::size_t>(c.b)]));
        std::int32_t index = noAngle, tight = 0;
        CompatAspectFind(d, wideOrb, tightOrb, index, tight);
        // At most one angle can equal `index`, so each rule adds at most one line. Rules sharing a
        // label can still add several lines with that label.
        for (int angle : c.angles) {
            if (angle != index) continue;
            v.contacts.push_back({c.label, pointGlyph(c.a) + "m" + angleGlyph(index) + pointGlyph(c.b) + "f  " +
                                               captions[static_cast<std::size_t>(c.label)]});
            break;
        }
    }
    return v;
}

}  // namespace KEB32aisyou1
