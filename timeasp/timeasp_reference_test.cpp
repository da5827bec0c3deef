// The search on the generated test ephemeris against the reference library
// (Swiss Ephemeris; tests only): at every listed moment the separation of
// the pair is the line's aspect angle, orb boundary, declination sum or
// difference or sign boundary, and a scan of the same period with the
// reference finds no crossing the list lacks.
#include <gtest/gtest.h>

#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "runtime/sjis.h"
#include "search.h"
#include "shared/astro/captions.h"
#include "shared/astro/helpers.h"
#include "shared/astro/timescales.h"

namespace timeasp {
namespace {

constexpr double zoneDays = 9.0 / 24;
// Geometric positions, no aberration, no light deflection, mean equinox of
// date: the frame of the file in position mode 1.
constexpr int meanGeometric = SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL | SEFLG_NONUT;

// Points 0 to 14 and 17 to 21 (the bodies the reference carries).
const std::vector<int> watched = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 18, 19, 20, 21};
const std::map<int, int> referenceBody = {{0, SE_SUN},     {1, SE_MOON},    {2, SE_MERCURY}, {3, SE_VENUS},
                                          {4, SE_MARS},    {5, SE_JUPITER}, {6, SE_SATURN},  {7, SE_URANUS},
                                          {8, SE_NEPTUNE}, {9, SE_PLUTO},   {17, SE_CERES},  {18, SE_PALLAS},
                                          {19, SE_JUNO},   {20, SE_VESTA},  {21, SE_CHIRON}};

bool isAngle(int point) { return point >= 10 && point <= 14; }

struct Position {
    double lon = 0, dec = 0;
};

// The reference's points 0 to 23 of a moment (terrestrial time) at a place;
// angles from its houses, declinations of the angles as ecliptic points.
std::array<Position, 24> referencePoints(EphmerisTime t, double lon, double lat) {
    std::array<Position, 24> out{};
    const double jd = static_cast<double>(t) / 86400.0 + 2400000.5;
    double x[6], q[6];
    char err[AS_MAXCH];
    for (const auto& [point, body] : referenceBody) {
        if (swe_calc(jd, body, meanGeometric, x, err) < 0 ||
            swe_calc(jd, body, meanGeometric | SEFLG_EQUATORIAL, q, err) < 0)
            ADD_FAILURE() << err;
        out[point] = {x[0], q[1]};
    }
    double cusps[13], ascmc[10], eps[6];
    swe_calc(jd, SE_ECL_NUT, 0, eps, err);
    swe_houses(jd - swe_deltat(jd), lat, lon, 'P', cusps, ascmc);
    const double angles[5] = {ascmc[0], ascmc[1], ascmc[3], ascmc[4], astro::DC360(ascmc[0] + out[1].lon - out[0].lon)};
    for (int i = 0; i < 5; ++i) {
        double in[3] = {angles[i], 0, 1}, eq[3];
        swe_cotrans(in, eq, -eps[0]);
        out[10 + i] = {angles[i], i == 3 ? 0.0 : eq[1]};  // the East Point has no declination
    }
    return out;
}

// One event line taken apart by its byte columns (seconds mode; a line of a
// progressed row shows no seconds).
struct Event {
    EphmerisTime t = 0;
    bool ingress = false;
    int fixed = 0, moving = 0;  // points; for an ingress, fixed is the sign
    char fixedRow = 0, movingRow = 0;
    int column = 0;           // aspect column
    int orbPhase = 0;         // 0 exact, 1 lower, 2 upper boundary
    bool direct = true;       // ingress forwards
    double shownMoving = -1;  // moving point's position shown, degrees in sign + 30 x sign
};

int glyphOffset(const std::string& b, std::size_t at) { return static_cast<unsigned char>(b[at + 1]) - 0x40; }

Event parse(const std::string& utf8) {
    const std::string b = runtime::utf8ToSjis(utf8);
    Event e;
    const double y = std::stod(b.substr(0, 4)), mo = std::stod(b.substr(6, 2)), d = std::stod(b.substr(10, 2)),
                 h = std::stod(b.substr(14, 2)), mi = std::stod(b.substr(18, 2)),
                 s = b.substr(22, 2) == "  " ? 0 : std::stod(b.substr(22, 2));
    e.t = astro::YYMMDDHHMSSCtoEphmerisTime(y, mo, d, h, mi, s, zoneDays, 0);
    const std::size_t body = 28;
    if (b.substr(body + 2, 2) == " 0" || b.substr(body + 2, 2) == "29") {
        e.ingress = true;
        e.fixed = glyphOffset(b, body) - 0x2F;
        e.direct = b.substr(body + 2, 4) == " 0in";
        e.moving = glyphOffset(b, body + 6);
        e.movingRow = b[body + 8];
        return e;
    }
    e.fixed = glyphOffset(b, body);
    e.fixedRow = b[body + 2];
    e.column = glyphOffset(b, body + 4) - 0x1F;
    e.moving = glyphOffset(b, body + 6);
    e.movingRow = b[body + 8];
    const std::string orb = b.substr(body + 10, 7);
    e.orbPhase = orb == "       " ? 0 : 3;  // the boundary is told by the separation
    // positions: "  " fixed glyph, code, sign, "00.00", " ", aspect, " ",
    // moving glyph, code, sign, "00.00"
    const std::size_t moving = body + 17 + 2 + 6 + 5 + 1 + 2 + 1 + 4;
    const int sign = glyphOffset(b, moving) - 0x2F;
    e.shownMoving = 30 * sign + std::stod(b.substr(moving + 2, 5));
    return e;
}

class SearchAgainstReference : public ::testing::Test {
protected:
    static void SetUpTestSuite() { swe_set_ephe_path(const_cast<char*>(KEB32_SWE_EPHE_PATH)); }
    static void TearDownTestSuite() { swe_close(); }

    TimeAspectSettings s;
    std::vector<std::string> lines;

    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(KEB32_TEST_EPHEMERIS));
        astro::LanguageDataRead(std::string(KEB32_BUILD_SYSDIR) + "langu/KEB32common.jpn", s.CommonCaptions);
        s.BaseSettei.EPHEMERIS = KEB32_TEST_EPHEMERIS;
        s.BaseSettei.BUNTEN = 1;
        s.BaseSettei.ddu = zoneDays;
        s.ZoneDays = zoneDays;
        s.FileOutputOn = 0;
        s.PositionInfoOn = 0;
        s.SignIngressOn = 0;
        s.OrbEventsOn = 1;
        s.OrbLimit = 1;
        s.PrecisionMode = precisionSeconds;
        for (auto& row : s.PointSelect) row.fill(notSelected);
        for (auto& row : s.AspectSelect) row.fill(notSelected);
        for (int pairing : {1, 4})
            for (int a = 0; a < 15; ++a) s.AspectSelect[pairing][a] = selected;
        s.NatalShown.Dymd = 19900615;
        s.NatalShown.Dhms = 93000;
        s.NatalShown.Dlon = 139.77;
        s.NatalShown.Dlat = 35.7;
        s.TransitPlace = s.NatalShown;
    }

    void select(const std::vector<int>& points) {
        for (int p : points) {
            s.PointSelect[rowN][p] = selected;
            s.PointSelect[rowT][p] = selected;
        }
    }

    // The reference's points of a row at the moment of a line: the natal
    // chart, the transit at the transit place, or (method 1) the chart of
    // the day-for-a-year moment tP = birth + Trunc(Δ / 365.2422) at the
    // birth place, Δ counted from the birth to the moment ('p') or back
    // from the birth by as much (the converse row, 'r').
    std::array<Position, 24> rowPoints(char row, EphmerisTime t) {
        if (row == 'n') return referencePoints(s.NatalET, s.NatalShown.Dlon, s.NatalShown.Dlat);
        if (row == 't') return referencePoints(t, s.TransitPlace.Dlon, s.TransitPlace.Dlat);
        const EphmerisTime delta = row == 'p' ? t - s.NatalET : s.NatalET - t;
        const EphmerisTime tP =
            s.NatalET + static_cast<EphmerisTime>(std::trunc(static_cast<double>(delta) / 365.2422));
        return referencePoints(tP, s.NatalShown.Dlon, s.NatalShown.Dlat);
    }

    void run(const char* from, const char* to) {
        s.PeriodStartText = from;
        s.PeriodEndText = to;
        EphemerisPointSource reader(s);
        TimingSearch search(s, reader);
        search.hooks.addLine = [&](const std::string& l) { lines.push_back(l); };
        search.hooks.message = [](const std::string& m) { ADD_FAILURE() << "message: " << m; };
        search.Listing();
        step = search.StepSeconds;
        start = search.SearchStartET;
        end = search.ChunkStartET + static_cast<EphmerisTime>(4 * step);
        lines.erase(lines.begin(), lines.begin() + 2);
    }

    // Every listed moment against the reference.
    void checkListedMoments(const std::vector<int>& points) {
        int checked = 0;
        for (const std::string& line : lines) {
            const Event e = parse(line);
            const auto at = rowPoints(e.movingRow, e.t);
            const auto later = rowPoints(e.movingRow, e.t + 60);
            const Position m = at[e.moving];
            const double rate = std::fabs(astro::DC180(later[e.moving].lon - m.lon)) / 60;  // degrees a second
            // A body's event is placed to its motion in a second; a chart
            // angle (read 0.05 to 0.1 degree away from the reference's
            // houses, and far from linear over a step) to its motion in
            // 20 seconds; a progressed row's line shows whole minutes.
            const bool angles = isAngle(e.moving) || isAngle(e.fixed);
            const bool progressed = e.movingRow == 'p' || e.movingRow == 'r';
            const double seconds = std::max(angles ? 20.0 : 1.0, progressed ? 60.0 : 1.0);
            auto slack = [&](double degreesPerSecond) { return (angles ? 0.1 : 0.01) + seconds * degreesPerSecond; };
            if (e.ingress) {
                const double boundary = 30.0 * (e.direct ? e.fixed : e.fixed + 1);
                EXPECT_NEAR(astro::DC180(m.lon - boundary), 0, slack(rate)) << line;
                continue;
            }
            const auto fixedAt = e.fixedRow == e.movingRow ? at : rowPoints(e.fixedRow, e.t);
            const auto fixedLater = e.fixedRow == e.movingRow ? later : rowPoints(e.fixedRow, e.t + 60);
            const Position f = fixedAt[e.fixed];
            const double fixedRate = std::fabs(astro::DC180(fixedLater[e.fixed].lon - f.lon)) / 60;
            const double tol = slack(rate + fixedRate);
            if (e.column == parallelColumn || e.column == contraParallelColumn) {
                const double sum = e.column == parallelColumn ? m.dec - f.dec : m.dec + f.dec;
                // an angle's declination follows its longitude, whose error
                // carries over by up to the sine of the obliquity
                const double decRate = std::fabs(later[e.moving].dec - m.dec) / 60 +
                                       std::fabs(fixedLater[e.fixed].dec - f.dec) / 60 +
                                       (angles ? 0.4 * (rate + fixedRate) : 0);
                EXPECT_NEAR(sum, 0, slack(decRate))
                    << "points " << e.fixed << e.fixedRow << " " << e.moving << ": " << line;
                continue;
            }
            const double angle = aspectAngles[e.column];
            double best = 1e9;
            const double boundaries[] = {0, -s.OrbLimit, s.OrbLimit};
            for (int b = 0; b < 3; ++b) {
                if ((e.orbPhase == 0) != (b == 0)) continue;
                for (double side : {1.0, -1.0}) {
                    const double off = astro::DC180(m.lon - (f.lon + boundaries[b]) - side * angle);
                    if (std::fabs(off) < std::fabs(best)) best = off;
                }
            }
            EXPECT_NEAR(best, 0, tol) << line;
            EXPECT_NEAR(astro::DC180(e.shownMoving - m.lon), 0, slack(rate) + 0.005) << "shown position: " << line;
            ++checked;
        }
        EXPECT_GT(checked, 10);
        (void)points;
    }

    // A scan with the reference every `every` seconds: each crossing of an
    // aspect by a pair of watched points (the natal against the moving
    // row's points, and the moving row's points among themselves) is in the
    // list, unless it lies within one step of another crossing of that pair
    // and aspect.
    void scan(const std::vector<int>& points, EphmerisTime every, char movingRow = 't') {
        const auto natal = rowPoints('n', 0);
        std::map<std::tuple<char, int, int, int>, std::vector<EphmerisTime>> listed;
        for (const std::string& line : lines) {
            const Event e = parse(line);
            if (!e.ingress && e.orbPhase == 0 && e.column < 13 && e.movingRow == movingRow)
                listed[{e.fixedRow, e.fixed, e.moving, e.column}].push_back(e.t);
        }
        std::map<std::tuple<char, int, int, int>, std::vector<EphmerisTime>> found;
        std::map<std::tuple<char, int, int, int>, std::vector<double>> rates;  // degrees a second
        auto previous = rowPoints(movingRow, start);
        for (EphmerisTime t = start + every; t <= end; t += every) {
            const auto now = rowPoints(movingRow, t);
            for (int m : points)
                for (int f : points) {
                    for (const char row : {'n', movingRow}) {
                        if (row == movingRow && f <= m) continue;
                        const double f1 = row == 'n' ? natal[f].lon : previous[f].lon;
                        const double f2 = row == 'n' ? natal[f].lon : now[f].lon;
                        for (int a = 0; a < 13; ++a)
                            for (double side : {1.0, -1.0}) {
                                const double d1 = astro::DC180(previous[m].lon - f1 - side * aspectAngles[a]);
                                const double d2 = astro::DC180(now[m].lon - f2 - side * aspectAngles[a]);
                                if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && std::fabs(d1) + std::fabs(d2) < 180) {
                                    found[{row, f, m, a}].push_back(t);
                                    rates[{row, f, m, a}].push_back(std::fabs(d2 - d1) / every);
                                }
                                if (aspectAngles[a] == 0 || aspectAngles[a] == 180) break;
                            }
                    }
                }
            previous = now;
        }
        int crossings = 0;
        for (const auto& [key, times] : found) {
            const auto& have = listed[key];
            for (std::size_t i = 0; i < times.size(); ++i) {
                const bool crowded = (i > 0 && times[i] - times[i - 1] <= step) ||
                                     (i + 1 < times.size() && times[i + 1] - times[i] <= step);
                if (crowded) continue;
                ++crossings;
                // the listed moment may lie off by the positions' tolerance
                // over the pair's motion
                const bool angles = isAngle(std::get<1>(key)) || isAngle(std::get<2>(key));
                const double offset = (angles ? 0.2 : 0.02) / std::max(rates[key][i], 1e-9);
                const double window = static_cast<double>(step + every) + std::min(offset, 30.0 * 86400);
                bool seen = false;
                for (const EphmerisTime l : have)
                    if (std::fabs(static_cast<double>(l - times[i])) <= window) seen = true;
                EXPECT_TRUE(seen) << "pair " << std::get<0>(key) << std::get<1>(key) << "-" << std::get<2>(key)
                                  << " aspect " << std::get<3>(key) << " at " << times[i];
            }
        }
        EXPECT_GT(crossings, 20);
    }

    double step = 0;
    EphmerisTime start = 0, end = 0;
};

TEST_F(SearchAgainstReference, AWeekWithAllPointsAtTokyo) {
    select(watched);
    run("20240301", "20240308");
    checkListedMoments(watched);
    scan(watched, 60);
}

TEST_F(SearchAgainstReference, AWeekOfTransitAnglesAtLatitudeSixty) {
    select(watched);
    s.TransitPlace.Dlat = 60;
    s.TransitPlace.Dlon = 10;
    run("20240301", "20240308");
    checkListedMoments(watched);
    scan(watched, 60);
}

TEST_F(SearchAgainstReference, TenYearsOfTheProgressedAndConverseRows) {
    // Method 1: every point of the row, angles too, read at the
    // day-for-a-year moment at the birth place.
    s.ProgMethod = 1;
    for (int p : watched) {
        s.PointSelect[rowN][p] = selected;
        s.PointSelect[rowP][p] = selected;
        s.PointSelect[rowRP][p] = selected;
    }
    for (int pairing : {0, 2, 5, 11})
        for (int a = 0; a < 15; ++a) s.AspectSelect[pairing][a] = selected;
    run("20200101", "20300101");
    checkListedMoments(watched);
    scan(watched, 86400, 'p');
    scan(watched, 86400, 'r');
}

TEST_F(SearchAgainstReference, AYearOfTheBodies) {
    const std::vector<int> bodies = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 18, 19, 20, 21};
    select(bodies);
    run("20240101", "20250101");
    checkListedMoments(bodies);
    scan(bodies, 3600);
}

}  // namespace
}  // namespace timeasp
