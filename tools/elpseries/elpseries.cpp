// elpseries: derives the truncated lunar series of the analytic Moon
// (shared/astro/moon.cpp) from the published series of the lunar theory
// ELP 2000-82B.
//
// Usage:
//   elpseries generate ELPDIR OUTDIR   writes OUTDIR/moon_series.h and
//                                      OUTDIR/moon_series.cpp
//   elpseries reference ELPDIR TT...   sums the whole theory (every term of
//                                      the 36 files) at each moment, given in
//                                      days of terrestrial time from J2000.0,
//                                      and prints longitude, latitude and
//                                      distance referred to the mean ecliptic
//                                      and mean equinox of date
//
// ELPDIR holds the files ELP1 to ELP36 as distributed by CDS (catalogue VI/79).
// The build never runs this tool; its output is committed.
//
// References:
//   M. Chapront-Touze, J. Chapront, "The lunar ephemeris ELP 2000",
//   A&A 124, 50 (1983); "ELP 2000-85: a semi-analytical lunar ephemeris
//   adequate for historical times", A&A 190, 342 (1988);
//   "Lunar solution ELP 2000-82B" (notice distributed with the files),
//   which gives the arguments, the constants and the corrections fitted to
//   DE200/LE200 used below.
//
// Derivation:
//   Main problem (files 1-3): each term's amplitude is corrected for the
//   constants fitted to DE200 (the notice's correction of the amplitudes
//   through the derivatives B1 to B5),
//   the constant term of the distance is left out (the routine adds its own
//   mean distance) and the largest terms are kept as sin (cos for distance)
//   of i D + j l' + k l + l F.
//   Other files: every term becomes a phasor A sin(phase + rate T) with its
//   phase and rate from the linear parts of the mean arguments; terms whose
//   argument is the same integer combination of the fundamental arguments
//   are summed as phasors, whatever file they come from. The phase is then
//   chosen so that the amplitude's sign follows the sign of the file's own
//   phase (a phase near 180 degrees becomes a negative amplitude), distances
//   are turned into cosines, and the largest terms are kept. A constant term
//   of the distance is left out for the same reason as the main problem's.
//   Each series keeps as many terms as the analytic Moon's tables hold; the
//   leading terms printed with those tables are checked against the derived
//   values at the digits printed, and where the last digit differs the
//   printed value is kept (the report on stderr names every such term).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kArcsecPerRadian = 648000.0 / std::numbers::pi;
constexpr double kDegPerRadian = 180.0 / std::numbers::pi;

// ---------------------------------------------------------------------------
// Fundamental arguments of ELP 2000-82B: constant in degrees, then the
// coefficients of t, t^2, t^3, t^4 in arcseconds, t in Julian centuries of
// 36525 days from J2000.0.
struct Polynomial {
    double c0;  // degrees
    double c1;  // arcseconds per century
    double c2;  // arcseconds per century^2
    double c3;  // arcseconds per century^3
    double c4;  // arcseconds per century^4
    double degrees(double t) const { return c0 + (c1 * t + c2 * t * t + c3 * t * t * t + c4 * t * t * t * t) / 3600.0; }
};

constexpr double dms(double d, double m, double s) { return d + m / 60.0 + s / 3600.0; }

// Index of each fundamental argument in an argument vector.
enum Basis {
    kW1,    // mean longitude of the Moon
    kW2,    // mean longitude of the lunar perigee
    kW3,    // mean longitude of the lunar node
    kT,     // mean longitude of the Earth-Moon barycentre
    kPeri,  // longitude of the perihelion of the barycentre
    kPrec,  // general precession in longitude (added to W1 in zeta)
    kMe,    // Mercury
    kV,     // Venus
    kMa,    // Mars
    kJ,     // Jupiter
    kS,     // Saturn
    kU,     // Uranus
    kN,     // Neptune
    kBasisCount
};

const std::array<Polynomial, kBasisCount> kFundamental = {{
    {dms(218, 18, 59.95571), 1732559343.73604, -5.8883, 0.006604, -0.00003169},
    {dms(83, 21, 11.67475), 14643420.2632, -38.2776, -0.045047, 0.00021301},
    {dms(125, 2, 40.39816), -6967919.3622, 6.3622, 0.007625, -0.00003586},
    {dms(100, 27, 59.22059), 129597742.2758, -0.0202, 0.000009, 0.00000015},
    {dms(102, 56, 14.42753), 1161.2283, 0.5327, -0.000138, 0.0},
    {0.0, 5029.0966, 0.0, 0.0, 0.0},
    {dms(252, 15, 3.25986), 538101628.68898, 0.0, 0.0, 0.0},
    {dms(181, 58, 47.28305), 210664136.43355, 0.0, 0.0, 0.0},
    {dms(355, 25, 59.78866), 68905077.59284, 0.0, 0.0, 0.0},
    {dms(34, 21, 5.34212), 10925660.42861, 0.0, 0.0, 0.0},
    {dms(50, 4, 38.89694), 4399609.65932, 0.0, 0.0, 0.0},
    {dms(314, 3, 18.01841), 1542481.19393, 0.0, 0.0, 0.0},
    {dms(304, 20, 55.19575), 786550.32074, 0.0, 0.0, 0.0},
}};

// An argument as integer multiples of the fundamental arguments, plus a
// number of half turns (D carries 180 degrees).
struct Argument {
    std::array<int, kBasisCount> k{};
    int halfTurns = 0;
    bool operator<(const Argument& o) const { return k != o.k ? k < o.k : halfTurns < o.halfTurns; }
    void add(const Argument& o, int n) {
        for (int i = 0; i < kBasisCount; ++i) k[i] += n * o.k[i];
        halfTurns += n * o.halfTurns;
    }
    // Value at t in degrees with the full polynomials.
    double degrees(double t) const {
        double x = 180.0 * halfTurns;
        for (int i = 0; i < kBasisCount; ++i)
            if (k[i] != 0) x += k[i] * kFundamental[i].degrees(t);
        return x;
    }
    // Constant part in degrees and rate in degrees per century (linear parts).
    double phase() const {
        double x = 180.0 * halfTurns;
        for (int i = 0; i < kBasisCount; ++i) x += k[i] * kFundamental[i].c0;
        return x;
    }
    double rate() const {
        double x = 0.0;
        for (int i = 0; i < kBasisCount; ++i) x += k[i] * kFundamental[i].c1 / 3600.0;
        return x;
    }
};

Argument unit(Basis b) {
    Argument a;
    a.k[b] = 1;
    return a;
}

// Delaunay arguments: D = W1 - T + 180 deg, l' = T - perihelion, l = W1 - W2,
// F = W1 - W3; zeta = W1 + precession.
Argument delaunayD() {
    Argument a;
    a.k[kW1] = 1;
    a.k[kT] = -1;
    a.halfTurns = 1;
    return a;
}
Argument delaunayLp() {
    Argument a;
    a.k[kT] = 1;
    a.k[kPeri] = -1;
    return a;
}
Argument delaunayL() {
    Argument a;
    a.k[kW1] = 1;
    a.k[kW2] = -1;
    return a;
}
Argument delaunayF() {
    Argument a;
    a.k[kW1] = 1;
    a.k[kW3] = -1;
    return a;
}
Argument zeta() {
    Argument a;
    a.k[kW1] = 1;
    a.k[kPrec] = 1;
    return a;
}

// ---------------------------------------------------------------------------
// Corrections of the constants fitted to DE200/LE200 (notice of ELP 2000-82B).
constexpr double kAm = 0.074801329518;
constexpr double kAlpha = 0.002571881335;
constexpr double kDtasm = 2.0 * kAlpha / (3.0 * kAm);
constexpr double kDelnu = 0.55604 / 1732559343.73604;
constexpr double kDelnp = -0.06424 / 1732559343.73604;
constexpr double kDele = 0.01789 / kArcsecPerRadian;
constexpr double kDelg = -0.08066 / kArcsecPerRadian;
constexpr double kDelep = -0.12879 / kArcsecPerRadian;

// One term of the theory.
struct Term {
    Argument arg;
    double phase = 0.0;   // file phase, degrees (0 for the main problem)
    double amp = 0.0;     // arcseconds or km
    int file = 0;         // 1..36
    int coord = 0;        // 0 longitude, 1 latitude, 2 distance
    int power = 0;        // power of t multiplying the term
    bool cosine = false;  // main problem distance
};

int fileCoord(int n) { return (n - 1) % 3; }
int filePower(int n) {
    if ((n >= 7 && n <= 9) || (n >= 13 && n <= 15) || (n >= 19 && n <= 21) || (n >= 25 && n <= 27)) return 1;
    if (n >= 34) return 2;
    return 0;
}

int fieldInt(const std::string& line, std::size_t pos, std::size_t width) { return std::stoi(line.substr(pos, width)); }
double fieldDouble(const std::string& line, std::size_t pos, std::size_t width) {
    return std::stod(line.substr(pos, width));
}

std::vector<Term> readFile(const std::string& dir, int n) {
    std::string path = dir + "/ELP" + std::to_string(n);
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::string line;
    std::getline(in, line);  // title
    std::vector<Term> out;
    const Argument dD = delaunayD(), dLp = delaunayLp(), dL = delaunayL(), dF = delaunayF();
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \r") == std::string::npos) continue;
        Term t;
        t.file = n;
        t.coord = fileCoord(n);
        t.power = filePower(n);
        if (n <= 3) {
            // i D, i l', i l, i F (3 columns each); A (15); B1..B6 (12 each).
            int m[4];
            for (int i = 0; i < 4; ++i) m[i] = fieldInt(line, 3 * i, 3);
            double a = fieldDouble(line, 12, 15);
            double b[6];
            for (int i = 0; i < 6; ++i) b[i] = fieldDouble(line, 27 + 12 * i, 12);
            if (n == 3) a -= 2.0 * a * kDelnu / 3.0;
            t.amp = a + (b[0] + kDtasm * b[4]) * (kDelnp - kAm * kDelnu) + b[1] * kDelg + b[2] * kDele + b[3] * kDelep;
            t.arg.add(dD, m[0]);
            t.arg.add(dLp, m[1]);
            t.arg.add(dL, m[2]);
            t.arg.add(dF, m[3]);
            t.cosine = (n == 3);
        } else if (n <= 9 || n >= 22) {
            // zeta, D, l', l, F (3 columns each); phase (10); amplitude (10).
            int m[5];
            for (int i = 0; i < 5; ++i) m[i] = fieldInt(line, 3 * i, 3);
            t.phase = fieldDouble(line, 15, 10);
            t.amp = fieldDouble(line, 25, 10);
            t.arg.add(zeta(), m[0]);
            t.arg.add(dD, m[1]);
            t.arg.add(dLp, m[2]);
            t.arg.add(dL, m[3]);
            t.arg.add(dF, m[4]);
        } else {
            // Table 1: Me V T Ma J S U N D l F; table 2: Me V T Ma J S U D l' l F.
            int m[11];
            for (int i = 0; i < 11; ++i) m[i] = fieldInt(line, 3 * i, 3);
            t.phase = fieldDouble(line, 33, 10);
            t.amp = fieldDouble(line, 43, 10);
            const Basis planets[8] = {kMe, kV, kT, kMa, kJ, kS, kU, kN};
            const bool table1 = n <= 15;
            const int nPlanets = table1 ? 8 : 7;
            for (int i = 0; i < nPlanets; ++i) t.arg.add(unit(planets[i]), m[i]);
            if (table1) {
                t.arg.add(dD, m[8]);
                t.arg.add(dL, m[9]);
                t.arg.add(dF, m[10]);
            } else {
                t.arg.add(dD, m[7]);
                t.arg.add(dLp, m[8]);
                t.arg.add(dL, m[9]);
                t.arg.add(dF, m[10]);
            }
        }
        out.push_back(t);
    }
    return out;
}

std::vector<Term> readAll(const std::string& dir) {
    std::vector<Term> all;
    for (int n = 1; n <= 36; ++n) {
        auto f = readFile(dir, n);
        all.insert(all.end(), f.begin(), f.end());
    }
    return all;
}

double reduce360(double x) {
    x = std::fmod(x, 360.0);
    return x < 0.0 ? x + 360.0 : x;
}
double reduce180(double x) {
    x = reduce360(x);
    return x >= 180.0 ? x - 360.0 : x;
}
double roundTo(double x, int decimals) {
    const double s = std::pow(10.0, decimals);
    return std::round(x * s) / s;
}

// ---------------------------------------------------------------------------
// Reference: the whole theory summed at one moment.
struct Position {
    double lon, lat, dist;  // degrees, degrees, km
};

Position sumTheory(const std::vector<Term>& all, double t) {
    double s[3] = {0.0, 0.0, 0.0};
    for (const Term& term : all) {
        const double x = (term.arg.degrees(t) + term.phase) / kDegPerRadian;
        double v = term.amp * (term.cosine ? std::cos(x) : std::sin(x));
        for (int p = 0; p < term.power; ++p) v *= t;
        s[term.coord] += v;
    }
    // The series give the longitude from the departure point of J2000; the
    // general precession in longitude (Lieske et al., A&A 58, 1 (1977))
    // refers it to the mean equinox of date.
    const double precession = 5029.0966 * t + 1.11113 * t * t - 0.000006 * t * t * t;
    Position p;
    p.lon = reduce360(unit(kW1).degrees(t) + (s[0] + precession) / 3600.0);
    p.lat = s[1] / 3600.0;
    p.dist = s[2];
    return p;
}

// ---------------------------------------------------------------------------
// Truncated series.
struct MainRow {
    int d, m, mp, f;
    double amp;
};
struct AddRow {
    double amp, phase, rate;
};

// A leading term as printed in the published truncated tables: the derived
// value must round to it at the digits shown.
struct Published {
    double amp;
    int decimals;
    double phase = 0.0, rate = 0.0;
    int argDecimals = -1;  // -1 for main-series terms
};

struct Report {
    std::ostringstream text;
    int mismatches = 0;
};

bool agrees(double derived, double published, int decimals) {
    return std::fabs(derived - published) <= 0.5000001 * std::pow(10.0, -decimals);
}

// Main series from file n: the `count` largest terms, amplitudes scaled and
// rounded; any published leading term takes its printed value.
std::vector<MainRow> mainSeries(const std::vector<Term>& all, int file, double scale, int count, int decimals,
                                const std::vector<Published>& lead, const char* name, Report& rep) {
    const Argument dD = delaunayD(), dLp = delaunayLp(), dL = delaunayL(), dF = delaunayF();
    std::vector<MainRow> rows;
    for (const Term& t : all) {
        if (t.file != file) continue;
        // Recover the multipliers of D, l', l, F from the argument vector.
        MainRow r{};
        // D is the only one with T and a half turn; l' the only one with the
        // perihelion; l the only one with W2; F the only one with W3.
        r.mp = -t.arg.k[kW2];
        r.f = -t.arg.k[kW3];
        r.m = -t.arg.k[kPeri];
        r.d = t.arg.k[kW1] - r.mp - r.f;
        Argument check;
        check.add(dD, r.d);
        check.add(dLp, r.m);
        check.add(dL, r.mp);
        check.add(dF, r.f);
        if (check.k != t.arg.k) throw std::logic_error("bad main-problem argument");
        if (r.d == 0 && r.m == 0 && r.mp == 0 && r.f == 0) {
            char buf[120];
            std::snprintf(buf, sizeof buf, "%s: constant term %.6f left out\n", name, t.amp * scale);
            rep.text << buf;
            continue;
        }
        r.amp = t.amp * scale;
        rows.push_back(r);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const MainRow& a, const MainRow& b) { return std::fabs(a.amp) > std::fabs(b.amp); });
    if (static_cast<int>(rows.size()) < count) throw std::logic_error("too few terms");
    rows.resize(count);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double exact = rows[i].amp;
        rows[i].amp = roundTo(exact, decimals);
        if (i < lead.size()) {
            if (!agrees(exact, lead[i].amp, lead[i].decimals)) {
                char buf[200];
                std::snprintf(buf, sizeof buf, "%s term %zu: derived %.10f, published %.*f (published value kept)\n",
                              name, i + 1, exact, lead[i].decimals, lead[i].amp);
                rep.text << buf;
                ++rep.mismatches;
            }
            rows[i].amp = lead[i].amp;
        }
    }
    char buf[200];
    std::snprintf(buf, sizeof buf, "%s: %d terms, smallest |A| %.3g\n", name, count, std::fabs(rows.back().amp));
    rep.text << buf;
    return rows;
}

struct Merged {
    double x = 0.0, y = 0.0;  // phasor sum: amplitude times cos and sin of the phase
};

std::vector<AddRow> additionalSeries(const std::vector<Term>& all, std::vector<int> files, bool cosine,
                                     bool dropConstant, double scale, int count, int ampDecimals, int argDecimals,
                                     const std::vector<Published>& lead, const char* name, Report& rep) {
    std::map<Argument, Merged> groups;
    std::vector<Argument> order;
    for (int file : files) {
        for (const Term& t : all) {
            if (t.file != file) continue;
            auto [it, fresh] = groups.try_emplace(t.arg);
            Merged& g = it->second;
            if (fresh) order.push_back(t.arg);
            const double ph = (t.arg.phase() + t.phase) / kDegPerRadian;
            g.x += t.amp * std::cos(ph);
            g.y += t.amp * std::sin(ph);
        }
    }
    std::vector<AddRow> rows;
    for (const Argument& a : order) {
        const Merged& g = groups[a];
        const double amp = std::hypot(g.x, g.y);
        if (dropConstant && a.k == Argument{}.k) {
            rep.text << name << ": constant term " << g.y * scale << " left out\n";
            continue;
        }
        double phase = std::atan2(g.y, g.x) * kDegPerRadian;
        if (cosine) phase -= 90.0;  // sin(x + p) = cos(x + p - 90)
        double amplitude = amp;
        // Sign of the amplitude from the phase left over once the argument's
        // own constant is taken away: near 180 degrees the term is negative.
        if (std::fabs(reduce180(phase - a.phase())) > 90.0) {
            amplitude = -amp;
            phase += 180.0;
        }
        rows.push_back({amplitude * scale, reduce360(phase), a.rate()});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const AddRow& a, const AddRow& b) { return std::fabs(a.amp) > std::fabs(b.amp); });
    if (static_cast<int>(rows.size()) < count) throw std::logic_error("too few terms");
    const std::size_t before = rows.size();
    rows.resize(count);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        AddRow exact = rows[i];
        rows[i].amp = roundTo(exact.amp, ampDecimals);
        rows[i].phase = reduce360(roundTo(exact.phase, argDecimals));
        rows[i].rate = roundTo(exact.rate, argDecimals);
        if (i < lead.size()) {
            const Published& p = lead[i];
            const bool ok = agrees(exact.amp, p.amp, p.decimals) &&
                            agrees(reduce180(exact.phase - p.phase), 0.0, p.argDecimals) &&
                            agrees(exact.rate, p.rate, p.argDecimals);
            if (!ok) {
                char buf[240];
                std::snprintf(buf, sizeof buf,
                              "%s term %zu: derived %.8f %.6f %.6f, published %.*f %.*f %.*f "
                              "(published kept)\n",
                              name, i + 1, exact.amp, exact.phase, exact.rate, p.decimals, p.amp, p.argDecimals,
                              p.phase, p.argDecimals, p.rate);
                rep.text << buf;
                ++rep.mismatches;
                rows[i] = {p.amp, p.phase, p.rate};
            }
        }
    }
    char buf[200];
    std::snprintf(buf, sizeof buf, "%s: %d of %zu merged terms, smallest |A| %.3g\n", name, count, before,
                  std::fabs(rows.back().amp));
    rep.text << buf;
    return rows;
}

// ---------------------------------------------------------------------------
// Output.
std::string formatFixed(double x, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    std::string s = buf;
    if (s == "-0" || s.rfind("-0.", 0) == 0) {
        bool zero = s.find_first_not_of("-0.") == std::string::npos;
        if (zero) s = s.substr(1);
    }
    return s;
}

void writeMain(std::ostream& out, const char* name, const char* comment, const std::vector<MainRow>& rows,
               int decimals) {
    out << "\n// " << comment << "\n";
    out << "const std::array<MainTerm, " << rows.size() << "> " << name << " = {{\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i % 10 == 0) out << "    // " << i + 1 << "-" << std::min(i + 10, rows.size()) << "\n";
        char buf[160];
        std::snprintf(buf, sizeof buf, "    {%d, %d, %d, %d, %s},\n", rows[i].d, rows[i].m, rows[i].mp, rows[i].f,
                      formatFixed(rows[i].amp, decimals).c_str());
        out << buf;
    }
    out << "}};\n";
}

void writeAdditional(std::ostream& out, const char* name, const char* comment, const std::vector<AddRow>& rows,
                     int ampDecimals, int argDecimals) {
    out << "\n// " << comment << "\n";
    out << "const std::array<AdditionalTerm, " << rows.size() << "> " << name << " = {{\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i % 10 == 0) out << "    // " << i + 1 << "-" << std::min(i + 10, rows.size()) << "\n";
        out << "    {" << formatFixed(rows[i].amp, ampDecimals) << ", " << formatFixed(rows[i].phase, argDecimals)
            << ", " << formatFixed(rows[i].rate, argDecimals) << "},\n";
    }
    out << "}};\n";
}

const char* kBanner =
    "// Generated by tools/elpseries from the series of the lunar theory\n"
    "// ELP 2000-82B (Chapront-Touze and Chapront, A&A 124, 50 (1983) and\n"
    "// A&A 190, 342 (1988), constants fitted to DE200/LE200). Do not edit:\n"
    "// run `elpseries generate ELPDIR shared/astro/generated` instead.\n";

int generate(const std::string& dir, const std::string& outDir) {
    const std::vector<Term> all = readAll(dir);
    Report rep;
    const double deg = 1.0 / 3600.0;        // arcseconds to degrees
    const double milli = 1000.0 / 3600.0;   // arcseconds to 1/1000 degree
    const double milliT2 = 1.0e7 / 3600.0;  // arcseconds t^2 to 1/1000 degree T2 (T2 = t^2 / 10^4)

    // Leading terms as the published truncated tables print them.
    const std::vector<Published> leadV1 = {{6.28877383, 8},  {1.27401064, 8},  {0.65830943, 8}, {0.21361825, 8},
                                           {-0.18511586, 8}, {-0.11433213, 8}, {0.05879321, 8}, {0.05706551, 8}};
    const std::vector<Published> leadU1 = {{5.12812186, 8}, {0.28060196, 8}, {0.27769266, 8},
                                           {0.17323679, 8}, {0.05541215, 8}, {0.04627058, 8}};
    const std::vector<Published> leadR1 = {{-20905.355, 3}, {-3699.1109, 4}, {-2955.9676, 4}, {-569.9251, 4},
                                           {246.1585, 4},   {-204.586, 3},   {-170.7331, 4}};
    const std::vector<Published> leadV2 = {{3.95801, 5, 119.7524, 131.8489, 4},
                                           {1.96196, 5, 125.0455, -1934.1362, 4},
                                           {-0.31752, 5, 233.0867, 479264.2898, 4}};
    const std::vector<Published> leadV3 = {{0.46578, 5, 357.529, 35999.05, 3}, {-0.14345, 5, 103.208, 377336.305, 3}};
    const std::vector<Published> leadV4 = {{13.53, 2, 357.5, 35999.1, 1}, {-4.17, 2, 103.2, 377336.3, 1}};
    const std::vector<Published> leadU2 = {{-2.23474, 5, 218.3174, 481267.8813, 4},
                                           {0.4195, 4, 314.9967, 481266.4844, 4}};
    const std::vector<Published> leadU3 = {{-0.02064, 5, 144.899, 371333.155, 3}};
    const std::vector<Published> leadU4 = {{-0.61, 2, 144.9, 371333.2, 1}};
    const std::vector<Published> leadR2 = {{1.0587, 4, 233.0866, 479264.2898, 4},
                                           {0.7278, 4, 344.7895, -477067.0188, 4}};
    const std::vector<Published> leadR3 = {{0.514, 3, 238.171, 854535.173, 3}};
    const std::vector<Published> leadR4 = {{14.9, 1, 238.2, 854535.2, 1}};

    auto v1 = mainSeries(all, 1, deg, 218, 8, leadV1, "MPV1", rep);
    auto u1 = mainSeries(all, 2, deg, 188, 8, leadU1, "MPU1", rep);
    auto r1 = mainSeries(all, 3, 1.0, 154, 4, leadR1, "MPR1", rep);
    auto v2 = additionalSeries(all, {4, 10, 16, 22, 28, 31}, false, true, milli, 244, 5, 4, leadV2, "MPV2", rep);
    auto v3 = additionalSeries(all, {7, 13, 19, 25}, false, false, milli, 154, 5, 3, leadV3, "MPV3", rep);
    auto v4 = additionalSeries(all, {34}, false, false, milliT2, 25, 2, 1, leadV4, "MPV4", rep);
    auto u2 = additionalSeries(all, {5, 11, 17, 23, 29, 32}, false, true, milli, 64, 5, 4, leadU2, "MPU2", rep);
    auto u3 = additionalSeries(all, {8, 14, 20, 26}, false, false, milli, 64, 5, 3, leadU3, "MPU3", rep);
    auto u4 = additionalSeries(all, {35}, false, false, milliT2, 12, 2, 1, leadU4, "MPU4", rep);
    auto r2 = additionalSeries(all, {6, 12, 18, 24, 30, 33}, true, true, 1.0, 114, 4, 4, leadR2, "MPR2", rep);
    auto r3 = additionalSeries(all, {9, 15, 21, 27}, true, false, 1.0, 68, 4, 3, leadR3, "MPR3", rep);
    auto r4 = additionalSeries(all, {36}, true, false, 1.0e4, 19, 1, 1, leadR4, "MPR4", rep);

    {
        std::ofstream h(outDir + "/moon_series.h");
        h << kBanner
          << "#pragma once\n\n#include <array>\n#include <cstdint>\n\n"
             "namespace astro::moonseries {\n\n"
             "// A term A sin(i D + j M + k M' + l F) (cosine in the distance); D, M, M'\n"
             "// and F are the mean arguments of the Moon's theory in degrees.\n"
             "struct MainTerm {\n"
             "    std::int8_t d;   // multiplier i of D, the mean elongation of the Moon\n"
             "    std::int8_t m;   // multiplier j of M, the mean anomaly of the Sun\n"
             "    std::int8_t mp;  // multiplier k of M', the mean anomaly of the Moon\n"
             "    std::int8_t f;   // multiplier l of F, the Moon's mean argument of latitude\n"
             "    double a;        // amplitude in the series' unit\n"
             "};\n\n"
             "// A term A sin(phase + rate T) (cosine in the distance), T in Julian\n"
             "// centuries of terrestrial time from J2000.0.\n"
             "struct AdditionalTerm {\n"
             "    double a;      // amplitude in the series' unit\n"
             "    double phase;  // degrees\n"
             "    double rate;   // degrees per Julian century\n"
             "};\n\n";
        auto decl = [&](const char* type, const char* name, std::size_t n, const char* what) {
            h << "extern const std::array<" << type << ", " << n << "> " << name << ";  // " << what << "\n";
        };
        decl("MainTerm", "kMPV1", v1.size(), "longitude, degrees");
        decl("AdditionalTerm", "kMPV2", v2.size(), "longitude, 1/1000 degree");
        decl("AdditionalTerm", "kMPV3", v3.size(), "longitude / T, 1/1000 degree");
        decl("AdditionalTerm", "kMPV4", v4.size(), "longitude / T2, 1/1000 degree");
        decl("MainTerm", "kMPU1", u1.size(), "latitude, degrees");
        decl("AdditionalTerm", "kMPU2", u2.size(), "latitude, 1/1000 degree");
        decl("AdditionalTerm", "kMPU3", u3.size(), "latitude / T, 1/1000 degree");
        decl("AdditionalTerm", "kMPU4", u4.size(), "latitude / T2, 1/1000 degree");
        decl("MainTerm", "kMPR1", r1.size(), "distance, km (cosine)");
        decl("AdditionalTerm", "kMPR2", r2.size(), "distance, km (cosine)");
        decl("AdditionalTerm", "kMPR3", r3.size(), "distance / T, km (cosine)");
        decl("AdditionalTerm", "kMPR4", r4.size(), "distance / T2, km (cosine)");
        h << "\n}  // namespace astro::moonseries\n";
    }
    {
        std::ofstream c(outDir + "/moon_series.cpp");
        c << kBanner << "//\n// Terms in order of decreasing size of amplitude.\n"
          << "#include \"moon_series.h\"\n\nnamespace astro::moonseries {\n";
        writeMain(c, "kMPV1", "Longitude, main problem; amplitudes in degrees.", v1, 8);
        writeAdditional(c, "kMPV2", "Longitude, other perturbations; amplitudes in 1/1000 degree.", v2, 5, 4);
        writeAdditional(c, "kMPV3", "Longitude, terms multiplied by T; amplitudes in 1/1000 degree.", v3, 5, 3);
        writeAdditional(c, "kMPV4", "Longitude, terms multiplied by T2 = T^2 / 10^4; amplitudes in 1/1000 degree.", v4,
                        2, 1);
        writeMain(c, "kMPU1", "Latitude, main problem; amplitudes in degrees.", u1, 8);
        writeAdditional(c, "kMPU2", "Latitude, other perturbations; amplitudes in 1/1000 degree.", u2, 5, 4);
        writeAdditional(c, "kMPU3", "Latitude, terms multiplied by T; amplitudes in 1/1000 degree.", u3, 5, 3);
        writeAdditional(c, "kMPU4", "Latitude, terms multiplied by T2 = T^2 / 10^4; amplitudes in 1/1000 degree.", u4,
                        2, 1);
        writeMain(c, "kMPR1", "Distance, main problem (cosines, constant left out); amplitudes in km.", r1, 4);
        writeAdditional(c, "kMPR2", "Distance, other perturbations (cosines); amplitudes in km.", r2, 4, 4);
        writeAdditional(c, "kMPR3", "Distance, terms multiplied by T (cosines); amplitudes in km.", r3, 4, 3);
        writeAdditional(c, "kMPR4", "Distance, terms multiplied by T2 = T^2 / 10^4 (cosines); amplitudes in km.", r4, 1,
                        1);
        c << "\n}  // namespace astro::moonseries\n";
    }
    std::fputs(rep.text.str().c_str(), stderr);
    return 0;
}

int reference(const std::string& dir, int argc, char** argv) {
    const std::vector<Term> all = readAll(dir);
    std::printf("# %zu terms\n# days from J2000 (TT)  longitude (deg)  latitude (deg)  distance (km)\n", all.size());
    for (int i = 0; i < argc; ++i) {
        const double days = std::atof(argv[i]);
        const Position p = sumTheory(all, days / 36525.0);
        std::printf("%.4f %.7f %.7f %.4f\n", days, p.lon, p.lat, p.dist);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 4 && std::string(argv[1]) == "generate") return generate(argv[2], argv[3]);
        if (argc >= 4 && std::string(argv[1]) == "reference") return reference(argv[2], argc - 3, argv + 3);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "elpseries: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr,
                 "usage: elpseries generate ELPDIR OUTDIR\n"
                 "       elpseries reference ELPDIR DAYS_FROM_J2000...\n");
    return 2;
}
