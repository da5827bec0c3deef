#include "search.h"

#include "linefields.h"
#include "rootsteps.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <limits>
#include <numeric>
#include <type_traits>

#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"

namespace timeasp {

using astro::DC180;
using astro::DC360;
using astro::Int;
using astro::Trunc;

namespace {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A private-use glyph U+E000 + offset in UTF-8.
std::string privateGlyph(int offset) {
    const int c = 0xE000 + offset;
    std::string g(3, '\0');
    g[0] = static_cast<char>(0xE0 | (c >> 12));
    g[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    g[2] = static_cast<char>(0x80 | (c & 0x3F));
    return g;
}

constexpr int aspectGlyphFirst = 0x1F;
constexpr int signGlyphFirst = 0x2F;

// The glyphs in CP932, two bytes each: points 0 to 23 and the user point,
// aspect columns 0 to 14, signs 0 to 11.
// A glyph's bytes in a slot of a fixed size, copied whole into a line (the
// line buffer has room) and counted by their number.
struct GlyphBytes {
    std::array<char, 8> bytes{};
    std::size_t size = 0;
    GlyphBytes() = default;
    explicit GlyphBytes(const std::string& sjis) : size(std::min(sjis.size(), bytes.size())) {
        std::memcpy(bytes.data(), sjis.data(), size);
    }
};
inline char* put(char* p, const GlyphBytes& g) {
    std::memcpy(p, g.bytes.data(), g.bytes.size());
    return p + g.size;
}

struct SjisGlyphs {
    std::array<GlyphBytes, pointCells> point;
    std::array<GlyphBytes, aspectColumns> aspect;
    std::array<GlyphBytes, 12> sign;
    GlyphBytes degree;
    SjisGlyphs() {
        for (int i = 0; i < chartPointCount; ++i) point[i] = GlyphBytes(runtime::utf8ToSjis(privateGlyph(i)));
        point[userPointCell] = GlyphBytes(runtime::utf8ToSjis("Ｕ"));
        for (int i = 0; i < aspectColumns; ++i)
            aspect[i] = GlyphBytes(runtime::utf8ToSjis(privateGlyph(aspectGlyphFirst + i)));
        for (int i = 0; i < 12; ++i) sign[i] = GlyphBytes(runtime::utf8ToSjis(privateGlyph(signGlyphFirst + i)));
        degree = GlyphBytes(runtime::utf8ToSjis("ﾟ"));
    }
};
[[gnu::always_inline]] inline const SjisGlyphs& sjisGlyphs() {
    static const SjisGlyphs g;
    return g;
}
const std::string& ideographicSpace() {
    static const std::string s = runtime::utf8ToSjis("　");
    return s;
}
// Lines are composed through a pointer into a buffer that holds the longest
// line a run can make (TimingSearch::lineBuffer), field by field.
using fields::fieldBytes;
using fields::put;
using fields::putFixed2;
using fields::putTwo;
using fields::putYear;

// The same fields appended to a text (the header lines).
void appendField(std::string& out, char* (*field)(char*, double), double v) {
    char bytes[fieldBytes + 1];
    out.append(bytes, static_cast<std::size_t>(field(bytes, v) - bytes));
}
void appendTwo(std::string& out, double v) { appendField(out, putTwo, v); }
void appendYear(std::string& out, double year) { appendField(out, putYear, year); }

// astro::signC and astro::DC30(x, 0) for a longitude x in [0, 360), by the
// same operations (Floor of a value in [0, 12) is its whole part), inline
// for the event lines; other values go to the core.
inline int signOf(double x) {
    const double y = x / 30.0;
    return y >= 0 && y < 12 ? static_cast<int>(y) : astro::signC(x);
}
inline double degreeInSign(double x) {
    const double y0 = x / 30.0;
    if (!(y0 >= 0 && y0 < 12)) return astro::DC30(x, 0);
    double y = x - 30.0 * static_cast<double>(static_cast<int>(y0));
    if (y < 0) y = 0;
    if (y > 29.99) y = 29.99;
    return y;
}

// Rows of the pairings and how their loops run.
enum class Loop { natal, cross, sameRow };
struct Pairing {
    int fixed;
    int moving;
    int progressed;
    Loop loop;
};
constexpr Pairing pairings[pairingCount] = {
    {rowN, rowP, 1, Loop::natal},   {rowN, rowT, 0, Loop::natal},     {rowP, rowP, 1, Loop::sameRow},
    {rowP, rowT, 0, Loop::cross},   {rowT, rowT, 0, Loop::sameRow},   {rowN, rowRP, 1, Loop::natal},
    {rowN, rowRT, 0, Loop::natal},  {rowP, rowRP, 1, Loop::cross},    {rowP, rowRT, 0, Loop::cross},
    {rowRP, rowT, 0, Loop::cross},  {rowRT, rowT, 0, Loop::cross},    {rowRP, rowRP, 1, Loop::sameRow},
    {rowRP, rowRT, 0, Loop::cross}, {rowRT, rowRT, 0, Loop::sameRow},
};
constexpr std::string_view orbIn = "Orb in ", orbOut = "Orb out";
constexpr std::string_view lineEnd = "\r\n";
constexpr std::string_view rowCodes[rowCount] = {"n ", "p ", "t ", "rp", "rt"};
// The least size of a write of lines to the file: half a megabyte. Writes
// of that size cost the system a third less a byte than writes of a chunk's
// lines (some 80 kB in a busy table); writes of several megabytes cost far
// more again on the kernel we measured (their pages come in huge pages).
constexpr std::size_t fileBlockBytes = std::size_t{1} << 19;
// A row's code in a line: two bytes, copied at a size the compiler knows.
constexpr std::size_t rowCodeBytes = 2;
static_assert(std::all_of(std::begin(rowCodes), std::end(rowCodes),
                          [](std::string_view c) { return c.size() == rowCodeBytes; }));
inline char* putRowCode(char* p, int row) {
    std::memcpy(p, rowCodes[row].data(), rowCodeBytes);
    return p + rowCodeBytes;
}

// DC180 and DC360, the same values by the same operations, inline for the
// crossing tests' inner loops: where DC180's quotient (x + 180) / 360 lies
// in [0, 1), [1, 2) or [-1, 0), the sum x + 180 lies in [0, 360), [360,
// 720) or [-360, 0) and the other way round (a quotient of a sum below a
// multiple of 360 never rounds up to that multiple's quotient).
[[gnu::always_inline]] inline double dc180(double x) {
    const double a = x + 180.0;
    double y;
    if (a >= 0 && a < 360.0)
        y = x;
    else if (a >= 360.0 && a < 720.0)
        y = x - 360.0;
    else if (a >= -360.0 && a < 0)
        y = x + 360.0;
    else
        return DC180(x);
    return y >= 180.0 ? -180.0 : y;
}

[[gnu::always_inline]] inline double dc360(double x) {
    double y;
    if (x >= 0 && x < 360.0)
        y = x;
    else if (x >= -360.0 && x < 0)
        y = x + 360.0;
    else if (x >= 360.0 && x < 720.0)
        y = x - 360.0;
    else
        return DC360(x);
    return y >= 360.0 ? 0.0 : y;
}

// dc360(x) as far as it lies below 180 or not: a separation in [-360, 360)
// is as often negative as not, so without a branch on its sign.
inline double sideOnCircle(double x) {
    if (!(x >= -360.0 && x < 360.0)) return dc360(x);
    return x + (x < 0 ? 360.0 : 0.0);
}

// The whole sixteenths of a degree below x (floor of 16x), for |x| below a
// thousand degrees, without a call.
inline int sixteenthsBelow(double x) {
    const double y = x * 16;
    const int n = static_cast<int>(y);
    return n - static_cast<int>(static_cast<double>(n) > y);
}

// Bit f of a mask of points, by f, as whole numbers of the width the
// vector lanes take (bit 31 as the sign); four more beyond the last point
// for the last group of four.
constexpr auto pointBits = [] {
    std::array<std::int32_t, 36> bits{};
    for (std::size_t f = 0; f < 32; ++f) bits[f] = static_cast<std::int32_t>(1u << f);
    return bits;
}();

// Four whole numbers side by side in vector lanes, and four of them from
// memory.
using FourInts = std::int32_t __attribute__((vector_size(16)));
inline FourInts fourAt(const std::int32_t* p) {
    FourInts v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The bits from to to - 1 (to at most 31).
constexpr std::uint32_t span(int from, int to) { return ((1u << to) - 1) & ~((1u << from) - 1); }

// The whole degree of dc360(x) for x in [-360, 360); -1 for other x.
inline int degreeOf(double x) {
    if (!(x >= -360.0 && x < 360.0)) return -1;
    const int b = static_cast<int>(x < 0 ? x + 360.0 : x);
    return b == 360 ? 0 : b;
}

// A boundary counts as crossed when the deviation changes its sign strictly
// inside the interval; the sum of the two sizes below 180 tells a crossing
// from the jump of the deviation at the opposite point.
inline bool crossed(double d1, double d2) {
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && std::fabs(d1) + std::fabs(d2) < 180;
}

// d1 and d2 of opposite signs, without a branch on either sign.
inline bool signsDiffer(double d1, double d2) {
    return static_cast<bool>((static_cast<int>(d1 > 0) & static_cast<int>(d2 < 0)) |
                             (static_cast<int>(d1 < 0) & static_cast<int>(d2 > 0)));
}

// The samples the cubic around interval k of a chunk takes: k - 1 to k + 2,
// moved inwards at the chunk's ends.
constexpr int cubicFirst(int k) { return std::clamp(k - 1, 0, 1); }

// Two series side by side in vector lanes: each lane takes the same steps.
using TwoDoubles = double __attribute__((vector_size(16)));
// Lane masks of comparisons of TwoDoubles (all bits set where true).
using TwoMasks = std::int64_t __attribute__((vector_size(16)));
inline TwoDoubles absOf(TwoDoubles v) {
    const TwoMasks magnitude = {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max()};
    return reinterpret_cast<TwoDoubles>(reinterpret_cast<TwoMasks>(v) & magnitude);
}
// dc180 of two values in [-540, 540) each, without branches: the same sums
// as dc180 takes (x, x - 360 or x + 360, then 180 to -180), but for a zero
// whose sign may differ, which no comparison with 0 tells apart.
[[gnu::always_inline]] inline TwoDoubles dc180Two(TwoDoubles x) {
    const TwoDoubles zero{0, 0}, turn{360, 360}, low{-180, -180};
    const TwoDoubles a = x + 180.0;
    const TwoDoubles y = x + (pick(a < 0.0, turn, zero) - pick(a >= 360.0, turn, zero));
    return pick(y >= 180.0, low, y);
}

// Lane by lane, whether the deviation crosses 0 from d1 to d2 as crossed()
// tells it, as a lane mask.
[[gnu::always_inline]] inline TwoMasks crossedTwo(TwoDoubles d1, TwoDoubles d2) {
    return (((d1 > 0.0) & (d2 < 0.0)) | ((d1 < 0.0) & (d2 > 0.0))) & (absOf(d1) + absOf(d2) < 180.0);
}

// The cubic around interval k of two series at x (in samples). The values
// are continuous (no jumps of 360).
[[gnu::always_inline]] inline TwoDoubles cubicTwoAt(const TwoDoubles* v, int k, double x) {
    const int j = cubicFirst(k);
    const double n = x - j;
    return newtonCubic(v + j).at(TwoDoubles{n, n});
}

// A series of angles made continuous from sample k on, each step reduced
// to -180..180. The steps of each k are written out: loops whose length
// changes from one event to the next end where no prediction knows.
[[gnu::always_inline]] inline void unwrap(const double* raw, int k, double* out) {
    const auto up = [&](int q) __attribute__((always_inline)) { out[q] = out[q - 1] + dc180(raw[q] - raw[q - 1]); };
    const auto down = [&](int q) __attribute__((always_inline)) {
        out[q] = out[q + 1] + dc180(raw[q] - raw[q + 1]);
    };
    out[k] = raw[k];
    switch (k) {
        case 0:
            up(1), up(2), up(3), up(4);
            break;
        case 1:
            up(2), up(3), up(4), down(0);
            break;
        case 2:
            up(3), up(4), down(1), down(0);
            break;
        case 3:
            up(4), down(2), down(1), down(0);
            break;
        default:
            for (int q = k + 1; q < 5; ++q) up(q);
            for (int q = k - 1; q >= 0; --q) down(q);
    }
}

// The places of crossings 0 to count - 1 into their x fields; the lanes of
// the last block past them take a copy of the last crossing.
void placeRoots(double* data, std::size_t stride, std::size_t count) {
    for (std::size_t q = count; q % rootLanes != 0; ++q)
        for (std::size_t f = 0; f < rootFields; ++f) data[f * stride + q] = data[f * stride + count - 1];
    const std::size_t blocks = (count + rootLanes - 1) / rootLanes;
#ifdef TIMEASP_WIDE_ROOTS
    if (wideRootsOn) return placeRootsWide(data, stride, blocks);
#endif
    placeRootsNarrow(data, stride, blocks);
}

std::array<int, 3> systemToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

#ifdef TIMEASP_WIDE_ROOTS
bool wideRootsOn = wideRootsAvailable();
#endif

std::string pointGlyph(int point) { return point == userPointCell ? "Ｕ" : privateGlyph(point); }
std::string aspectGlyph(int column) { return privateGlyph(aspectGlyphFirst + column); }
std::string signGlyph(int sign) { return privateGlyph(signGlyphFirst + sign); }

TimingSearch::TimingSearch(TimeAspectSettings& settings, PointSource& source)
    : points(settings, source), s_(settings), source_(source) {}

TimingSearch::~TimingSearch() = default;

void TimingSearch::yield() {
    if (hooks.yield) hooks.yield();
}

double TimingSearch::lonF(int k) const { return (*fixedLon_)[fixedRow_][FixedIdx][fixedIsNatal_ ? 0 : k]; }

double TimingSearch::decF(int k) const { return RowSampleDec[fixedRow_][FixedIdx][fixedIsNatal_ ? 0 : k]; }

// ---------------------------------------------------------------------------
// Preparation

double TimingSearch::stepRule() const {
    auto transitSelected = [&](int point) { return isSelected(rowT, point) || isSelected(rowRT, point); };
    auto rowUsed = [&](int row) {
        for (int p = 0; p < chartPointCount; ++p)
            if (isSelected(row, p)) return true;
        return false;
    };
    double step = 172800;
    if (rowUsed(rowT) || rowUsed(rowRT)) step = 86400;
    if (transitSelected(4)) step = 43200;
    if (transitSelected(1) || transitSelected(2) || transitSelected(3)) step = 17280;
    if (transitSelected(0)) step = 17280;
    for (int p = 10; p <= 14; ++p)
        if (transitSelected(p)) step = 864;
    return step;
}

void TimingSearch::periodSet() {
    // Both fields first: a field that is no number ends the run here.
    const double start = runtime::StrToFloat(s_.PeriodStartText);
    const double end = runtime::StrToFloat(s_.PeriodEndText);
    auto moment = [&](const std::array<double, 6>& p) {
        return astro::YYMMDDHHMSSCtoEphmerisTime(p[0], p[1], p[2], p[3], p[4], p[5], s_.ZoneDays, 0);
    };
    if (s_.AgeInputMode == 0) {
        // From 0:00:00 of the start day to 0:00:00 of the end day.
        s_.DateParts = splitDateTime(start, 0);
        SearchStartET = moment(s_.DateParts);
        s_.DateParts = splitDateTime(end, 0);
        SearchEndET = moment(s_.DateParts);
    } else {
        s_.DateParts = splitDateTime(s_.NatalShown.Dymd, s_.NatalShown.Dhms);
        const double birthYear = s_.DateParts[0];
        s_.DateParts[0] = birthYear + start;
        SearchStartET = moment(s_.DateParts);
        s_.DateParts[0] = birthYear + end;
        SearchEndET = moment(s_.DateParts);
    }
}

std::string TimingSearch::titleLine() const {
    const auto today = hooks.today ? hooks.today() : systemToday();
    std::string line = "[Aspect Time] by VolarinKEB" + runtime::FloatToStr(s_.BaseSettei.ddu * 24) + "    " +
                       s_.BaseSettei.DTIMENAME + "  ";
    appendYear(line, today[0]);
    line += '/';
    appendTwo(line, today[1]);
    line += '/';
    appendTwo(line, today[2]);
    return line;
}

std::string TimingSearch::subjectLine() const {
    if (RowEmpty[rowN] != 0 && RowEmpty[rowP] != 0 && RowEmpty[rowRP] != 0) return "  Transit";
    const auto& u = s_.CommonCaptions;
    const auto d = splitDateTime(s_.NatalShown.Dymd, s_.NatalShown.Dhms);
    std::string line = "     " + s_.NatalShown.Dnam + " ";
    appendYear(line, d[0]);
    line += u[commonUnitYear];
    appendTwo(line, d[1]);
    line += u[commonUnitYear + 1];
    appendTwo(line, d[2]);
    line += u[commonUnitYear + 2];
    appendTwo(line, d[3]);
    line += u[commonUnitYear + 3];
    appendTwo(line, d[4]);
    line += u[commonUnitYear + 4];
    line += " " + s_.NatalShown.Dnay;
    if (s_.DivHarmonicPoint != -1) line += " " + pointGlyph(s_.DivHarmonicPoint) + "dh";
    if (s_.HarmonicNumber != 1)
        line += " HN=" + runtime::FloatToStr(s_.HarmonicNumber) +
                u[s_.HarmonicKind == 0 ? commonKHarmonic : commonAHarmonic];
    return line;
}

void TimingSearch::natalRowTransform() {
    auto& lon = points.PointLon;
    if (s_.DivHarmonicPoint >= 0 && s_.DivHarmonicPoint < chartPointCount && lon[s_.DivHarmonicPoint] != 0) {
        const double factor = 360 / lon[s_.DivHarmonicPoint] + 1;
        for (double& l : lon) l = DC360(l * factor);
    }
    if (s_.HarmonicNumber > 1 && s_.HarmonicKind == 1) {
        for (double& l : lon) l = DC360(l * s_.HarmonicNumber);
    }
    if (s_.HarmonicNumber > 1 && s_.HarmonicKind == 0) {
        const double w = 30 / s_.HarmonicNumber;
        for (double& l : lon) {
            const double q = Int(l / w);
            const double r = std::fmod(q, 12.0);
            const double c = Int((q - r) / 12);
            l = DC360(c * w + 30 * q + (l - q * w));
        }
    }
}

// ---------------------------------------------------------------------------
// The run

void TimingSearch::Listing() {
    running_ = true;
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } runningGuard{running_};

    ListFull = 0;
    stats = {};
    points.reads = 0;
    for (int r = 0; r < rowCount; ++r) {
        RowEmpty[r] = 1;
        for (int p = 0; p < chartPointCount; ++p)
            if (isSelected(r, p)) RowEmpty[r] = 0;
    }
    if (s_.UserPointSign != 0) {
        s_.PointSelect[rowN][userPointCell] = selected;
        LastNatalIdx = userPointCell;
    } else {
        s_.PointSelect[rowN][userPointCell] = notSelected;
        LastNatalIdx = 23;
    }
    RowSampleDec[rowN][userPointCell][0] = 0;
    RowSampleLon[rowN][userPointCell][0] = 30.0 * s_.UserPointSign + s_.UserPointDegree - 30;

    periodSet();
    ChunkStartET = SearchStartET;
    ChunkIntervals = 4;
    StepSeconds = stepRule();

    points.showMessage = hooks.message;
    // A period the ephemeris cannot serve is refused before anything is
    // listed or written: the previous file stays.
    if (!periodServed()) return;
    points.beginRun();
    for (int i = 0; i < 6; ++i) units_[i] = runtime::utf8ToSjisLossy(s_.CommonCaptions[commonUnitYear + i]);
    lineBufferPrepare();
    timeBlocks_.fill(TimeBlock{});
    for (auto& row : sifted_) row.fill(Sifted{});
    carry_ = false;
    // Nothing a run stopped by an error left unwritten goes into this file.
    ChunkEventText.clear();

    file_.reset();
    // What earlier searches killed halfway left beside the file goes first.
    if (!s_.OutputFileName.empty())
        runtime::removeTemporariesOfDeadWriters(runtime::folderOfPath(s_.OutputFileName));
    if (s_.FileOutputOn == 1) {
        try {
            file_ = std::make_unique<runtime::AtomicTextStream>(s_.OutputFileName);
        } catch (const runtime::EInOutError&) {
            s_.FileOutputOn = 0;
            if (hooks.message) hooks.message(s_.OwnCaptions[ownFileNotCreated]);
        }
    }

    try {
        for (const std::string& header : {titleLine(), subjectLine()}) {
            if (hooks.addLine) hooks.addLine(header);
            if (s_.FileOutputOn == 1) writeFileLine(header);
        }

        points.NatalPointsSet();
        natalRowTransform();
        const auto withOrbs = [&](int r, int i, int q) {
            RowSampleLonMinusOrb[r][i][q] = DC360(RowSampleLon[r][i][q] - s_.OrbLimit);
            RowSampleLonPlusOrb[r][i][q] = DC360(RowSampleLon[r][i][q] + s_.OrbLimit);
        };
        for (int i = 0; i < chartPointCount; ++i) {
            RowSampleLon[rowN][i][0] = points.PointLon[i];
            RowSampleDec[rowN][i][0] = points.PointDec[i];
            withOrbs(rowN, i, 0);
        }
        withOrbs(rowN, userPointCell, 0);

        pairingTargets_.assign(pairingCount, PairingTargets{});
        for (int pairing = 0; pairing < pairingCount; ++pairing) markTargets(pairing);

        ListLines.assign(2);
        ListLineCount = 2;

        for (;;) {
            yield();
            ChunkEventCount = 0;
            // The text of chunks written to the file is gone; what waits for
            // the file stays (chunkOutput).
            if (s_.FileOutputOn != 1) ChunkEventText.clear();
            ChunkEventStart.clear();
            ChunkEventTimes.clear();
            civil_.prepare(ChunkStartET, Trunc(static_cast<double>(ChunkStartET) + 4 * StepSeconds), s_.ZoneDays);
            ++stats.chunks;

            auto t0 = Clock::now();
            rowsCompute();
            stats.readSeconds += secondsSince(t0);

            yield();
            t0 = Clock::now();
            found_.clear();
            pairingsTest();
            if (s_.SignIngressOn == 0) signIngressesTest();
            eventsCompose();
            stats.testSeconds += secondsSince(t0);

            chunkOutput();

            if (static_cast<double>(SearchEndET) > static_cast<double>(ChunkStartET) + 4 * StepSeconds)
                ChunkStartET += Trunc(4 * StepSeconds);
            else
                break;
        }
        stats.reads = points.reads;

        if (s_.FileOutputOn == 1) {
            s_.FileOutputOn = 0;
            auto t0 = Clock::now();
            file_->writeSjis(ChunkEventText);
            ChunkEventText.clear();
            file_->commit();
            stats.outputSeconds += secondsSince(t0);
        }
        file_.reset();
    } catch (...) {
        // A failed write: the temporary file goes, the previous file stays.
        if (file_) file_->discard();
        file_.reset();
        s_.FileOutputOn = 0;
        throw;
    }
}

void TimingSearch::rowSampleRead(int row, EphmerisTime t) {
    const double lon = s_.TransitPlace.Dlon;
    const double lat = s_.TransitPlace.Dlat;
    switch (row) {
        case rowP:
            points.StepET = t;
            if (s_.PersonCount == -1)
                points.ProgressedPointsAt();
            else
                points.ProgressedPointsAtMulti();
            break;
        case rowT:
            points.StepET = t;
            points.TransitPointsAt(t, lon, lat);
            break;
        case rowRP:
            points.StepET = 2 * s_.NatalET - t;
            points.ProgressedPointsAt();
            break;
        case rowRT:
            points.StepET = 2 * s_.NatalET - t;
            points.TransitPointsAt(points.StepET, lon, lat);
            break;
    }
}

bool TimingSearch::periodServed() {
    // The last sample the chunks reach, as the chunk loop steps.
    EphmerisTime last = SearchStartET;
    for (double chunk = static_cast<double>(SearchStartET);;) {
        last = Trunc(chunk + 4 * StepSeconds);
        if (static_cast<double>(SearchEndET) > chunk + 4 * StepSeconds)
            chunk += Trunc(4 * StepSeconds);
        else
            break;
    }
    // Every row's moment moves one way with the sample, so the natal sets
    // and the rows at the first and the last sample show whether every read
    // of the run is served.
    const auto message = points.showMessage;
    points.showMessage = nullptr;
    points.beginRun();
    points.failedReads = 0;
    points.NatalPointsSet();
    static constexpr int rows[] = {rowP, rowT, rowRP, rowRT};
    for (const int row : rows) {
        if (RowEmpty[row] != 0) continue;
        rowSampleRead(row, SearchStartET);
        rowSampleRead(row, last);
    }
    const bool served = points.failedReads == 0;
    points.showMessage = message;
    points.beginRun();
    points.reads = 0;
    if (!served && hooks.message) {
        std::int32_t first = 0, lastYear = 0;
        const bool known = source_.coveredYears(first, lastYear);
        hooks.message(periodOutsideMessage(known, first, lastYear));
    }
    return served;
}

void TimingSearch::rowsCompute() {
    static constexpr int rows[] = {rowP, rowT, rowRP, rowRT};
    const bool orbs = s_.OrbEventsOn == 1;
    const EphmerisTime first = Trunc(static_cast<double>(ChunkStartET));
    const bool reuse = carry_ && carryET_ == first;
    for (const int row : rows) {
        if (RowEmpty[row] != 0) continue;
        for (int q = 0; q < 5; ++q) {
            if (q == 0 && reuse) {
                // The previous chunk's last sample is this chunk's first.
                for (int i = 0; i < chartPointCount; ++i) {
                    RowSampleLon[row][i][0] = RowSampleLon[row][i][4];
                    RowSampleDec[row][i][0] = RowSampleDec[row][i][4];
                    RowSampleLonMinusOrb[row][i][0] = RowSampleLonMinusOrb[row][i][4];
                    RowSampleLonPlusOrb[row][i][0] = RowSampleLonPlusOrb[row][i][4];
                }
                continue;
            }
            rowSampleRead(row, Trunc(static_cast<double>(ChunkStartET) + q * StepSeconds));
            for (int i = 0; i < chartPointCount; ++i) {
                RowSampleLon[row][i][q] = points.PointLon[i];
                RowSampleDec[row][i][q] = points.PointDec[i];
                if (orbs) {
                    RowSampleLonMinusOrb[row][i][q] = DC360(points.PointLon[i] - s_.OrbLimit);
                    RowSampleLonPlusOrb[row][i][q] = DC360(points.PointLon[i] + s_.OrbLimit);
                }
            }
        }
    }
    carry_ = true;
    carryET_ = Trunc(static_cast<double>(ChunkStartET) + 4 * StepSeconds);
}

void TimingSearch::rangesCompute() {
    const int tables = s_.OrbEventsOn == 1 ? 3 : 1;
    const RowTable* lon[3] = {&RowSampleLon, &RowSampleLonMinusOrb, &RowSampleLonPlusOrb};
    // Bins of whole sixteenths (floor), one more on each side against
    // rounding; a range beyond a thousand degrees or with a NaN takes more
    // than a quarter turn (and the declinations more than a half).
    const auto setBins = [](std::int32_t& lo, std::int32_t& hi, double from, double to, bool bad, bool& changed) {
        const bool inside = !bad && from > -1000 && to < 1000;
        const std::int32_t l = inside ? sixteenthsBelow(from) - 1 : -targetOffset;
        const std::int32_t h = inside ? sixteenthsBelow(to) + 1 : targetOffset;
        changed |= l != lo || h != hi;
        lo = l;
        hi = h;
    };
    for (int r = 0; r < rowCount; ++r) {
        // The natal row also when only the user point is set in it.
        if (r != rowN && RowEmpty[r] != 0) continue;
        const int samples = r == rowN ? 1 : 5;
        const int cells = r == rowN ? pointCells : chartPointCount;
        std::uint32_t changedPoints = 0;
        for (int i = 0; i < cells; ++i) {
            bool changed = false;
            for (int t = 0; t < tables; ++t) {
                const double* l = (*lon[t])[r][i].data();
                double u = l[0], lo = u, hi = u;
                bool bad = u != u;
                for (int q = 1; q < samples; ++q) {
                    u += dc180(l[q] - l[q - 1]);
                    bad |= u != u;
                    lo = std::min(lo, u);
                    hi = std::max(hi, u);
                }
                setBins(lonLo_[t][r][i], lonHi_[t][r][i], lo, hi, bad, changed);
            }
            const double* d = RowSampleDec[r][i].data();
            double lo = d[0], hi = d[0];
            bool bad = d[0] != d[0];
            for (int q = 1; q < samples; ++q) {
                bad |= d[q] != d[q];
                lo = std::min(lo, d[q]);
                hi = std::max(hi, d[q]);
            }
            setBins(decLo_[r][i], decHi_[r][i], lo, hi, bad, changed);
            changedPoints |= static_cast<std::uint32_t>(changed) << i;
        }
        changedBins_[r] = changedPoints;
    }
}

void TimingSearch::pairingsTest() {
    rangesCompute();
    const int phases = s_.OrbEventsOn == 1 ? 3 : 1;
    for (int pairing = 0; pairing < pairingCount; ++pairing) {
        const Pairing& p = pairings[pairing];
        PairType = pairing;
        FixedRowCode = rowCodes[p.fixed];
        MovingRowCode = rowCodes[p.moving];
        MovingIsProgressed = p.progressed;
        fixedRow_ = p.fixed;
        movingRow_ = p.moving;
        fixedIsNatal_ = p.loop == Loop::natal;
        const auto& select = s_.AspectSelect[pairing];
        const bool natalPairing = fixedIsNatal_;
        useTargets(pairing);

        const bool parallel = select[parallelColumn] == 0;
        const bool contra = select[contraParallelColumn] == 0;
        // The fixed points of the loop form, as a mask.
        std::uint32_t fixedSelected = 0;
        const int lastFixed = p.loop == Loop::natal ? LastNatalIdx : 23;
        for (int f = 0; f <= lastFixed; ++f)
            if (isSelected(p.fixed, f)) fixedSelected |= 1u << f;
        // Natal points on the equator have no contra-parallel.
        std::uint32_t noContra = 0;
        if (natalPairing)
            for (int f = 0; f <= lastFixed; ++f)
                if (RowSampleDec[rowN][f][0] == 0) noContra |= 1u << f;
        for (int m = 0; m < chartPointCount; ++m) {
            if (!isSelected(p.moving, m)) continue;
            std::uint32_t fixed = fixedSelected;
            if (p.loop == Loop::sameRow) fixed &= m >= 23 ? 0u : ~((2u << m) - 1);  // f from m + 1
            // What each pair can reach over the chunk: an aspect target
            // inside the range of its separation (by phase), a parallel or
            // contra-parallel where the difference or sum of the
            // declinations can change its sign. The ranges hold every
            // sample's value, so a pair left out here has no event. The
            // answers of the last chunk stand for the fixed points whose
            // bins stayed as they were, while the moving point's did.
            const int mlo = lonLo_[0][p.moving][m], mhi = lonHi_[0][p.moving][m];
            const int dmlo = decLo_[p.moving][m], dmhi = decHi_[p.moving][m];
            Sifted& sifted = sifted_[pairing][m];
            std::uint32_t resift = changedBins_[p.fixed] & fixed;
            if (!sifted.valid || ((changedBins_[p.moving] >> m) & 1u) != 0) {
                sifted.valid = true;
                resift = (1u << pointCells) - 1;
            }
            // The fixed points the pair loop takes stay the same over the
            // run: the others are not sifted.
            resift &= fixed;
            if (resift != 0) {
                // The points to resift at once, over the span from the first
                // to the last of them.
                const int from = std::countr_zero(resift);
                const int to = 32 - std::countl_zero(resift);
                const auto update = [resift](std::uint32_t& kept, std::uint32_t fresh) {
                    kept = (kept & ~resift) | (fresh & resift);
                };
                for (int phase = 0; phase < phases; ++phase)
                    update(sifted.near[phase], longitudesSift(mlo, mhi, phase, p.fixed, from, to));
                std::uint32_t par = 0, con = 0;
                declinationsSift(dmlo, dmhi, p.fixed, from, to, par, con);
                update(sifted.parallel, par);
                update(sifted.contra, con);
            }
            const std::uint32_t* nearBits = sifted.near.data();
            const std::uint32_t parBits = parallel ? sifted.parallel : 0;
            const std::uint32_t conBits = contra ? sifted.contra & ~noContra : 0;
            for (std::uint32_t pairs = (nearBits[0] | nearBits[1] | nearBits[2] | parBits | conBits) & fixed;
                 pairs != 0; pairs &= pairs - 1) {
                const int f = std::countr_zero(pairs);
                const unsigned near =
                    ((nearBits[0] >> f) & 1u) | (((nearBits[1] >> f) & 1u) << 1) | (((nearBits[2] >> f) & 1u) << 2);
                pairChunkTests(m, f, near, ((parBits >> f) & 1u) != 0, ((conBits >> f) & 1u) != 0);
            }
        }
        if (pairing == 2 || pairing == 5) yield();
    }
}

std::uint32_t TimingSearch::longitudesSift(int mlo, int mhi, int phase, int fixedRow, int from, int to) const {
    // Four fixed points at a time as declinationsSift takes them; the
    // counts of the targets below each end are read lane by lane.
    const std::int32_t* flo = lonLo_[phase][fixedRow].data();
    const std::int32_t* fhi = lonHi_[phase][fixedRow].data();
    constexpr int first = -targetOffset, last = targetOffset - 1;
    std::uint32_t bits = 0;
    for (int f = from & ~3; f < to; f += 4) {
        const FourInts lo = mlo - fourAt(fhi + f), hi = mhi - fourAt(flo + f);
        // Ranges of a quarter turn and more, and those beyond the table, are
        // tested interval by interval.
        const FourInts wide = (hi - lo >= 90 * 16) | (lo < first) | (hi > last);
        const FourInts clo = lo < first ? first : (lo > last ? last : lo);
        const FourInts chi = hi < first ? first : (hi > last ? last : hi);
        for (int i = 0; i < 4; ++i) {
            const bool hit = targetBelow_[chi[i] + 1 + targetOffset] != targetBelow_[clo[i] + targetOffset];
            bits |= static_cast<std::uint32_t>((wide[i] != 0) | hit) << (f + i);
        }
    }
    return bits & span(from, to);
}

void TimingSearch::declinationsSift(int dmlo, int dmhi, int fixedRow, int from, int to, std::uint32_t& par,
                                    std::uint32_t& con) const {
    // Inside [-180, 180) the reduction leaves a value as it is: a range at
    // or below 0 has no positive value, one at or above 0 no negative one
    // (here in sixteenths). Four fixed points at a time, from the group of
    // four that holds `from` (a row has room for 32 points; bits outside
    // from to to - 1 are cleared at the end).
    const std::int32_t* dflo = decLo_[fixedRow].data();
    const std::int32_t* dfhi = decHi_[fixedRow].data();
    constexpr int half = 180 * 16;
    const FourInts mlo = dmlo - FourInts{}, mhi = dmhi - FourInts{};
    FourInts parallel{}, contra{};
    for (int f = from & ~3; f < to; f += 4) {
        const FourInts flo = fourAt(dflo + f), fhi = fourAt(dfhi + f), bits = fourAt(pointBits.data() + f);
        const FourInts a = mlo - fhi, b = mhi - flo, c = mlo + flo, d = mhi + fhi;
        const FourInts diffOneSign = ((a >= -half) & (b <= 0)) | ((a >= 0) & (b < half));
        const FourInts sumOneSign = ((c >= -half) & (d <= 0)) | ((c >= 0) & (d < half));
        parallel |= bits & ~diffOneSign;
        contra |= bits & ~sumOneSign;
    }
    const std::uint32_t wanted = span(from, to);
    par = static_cast<std::uint32_t>(parallel[0] | parallel[1] | parallel[2] | parallel[3]) & wanted;
    con = static_cast<std::uint32_t>(contra[0] | contra[1] | contra[2] | contra[3]) & wanted;
}

void TimingSearch::signIngressesTest() {
    static constexpr int rows[] = {rowP, rowT, rowRP, rowRT};
    for (const int row : rows) {
        MovingRowCode = rowCodes[row];
        MovingIsProgressed = (row == rowP || row == rowRP) ? 1 : 0;
        movingRow_ = row;
        for (int m = 0; m < chartPointCount; ++m) {
            if (!isSelected(row, m)) continue;
            for (int k = 0; k < ChunkIntervals; ++k) {
                const double l1 = RowSampleLon[row][m][k];
                const double l2 = RowSampleLon[row][m][k + 1];
                // Both ends in one sign, less than a sign apart: no boundary
                // lies strictly between them.
                if (static_cast<int>(dc360(l1) / 30) == static_cast<int>(dc360(l2) / 30) &&
                    std::fabs(dc180(l2 - l1)) < 29)
                    continue;
                for (int sign = 0; sign < 12; ++sign) {
                    const double d1 = dc180(30.0 * sign - l1);
                    const double d2 = dc180(30.0 * sign - l2);
                    if (!crossed(d1, d2)) continue;
                    Dev1 = d1;
                    Dev2 = d2;
                    DevStep = dc180(d1 - d2);
                    FixedIdx = sign;
                    MovingIdx = m;
                    SampleIdx = k;
                    for (int q = 0; q < 5; ++q) devSeries_[q] = 30.0 * sign - RowSampleLon[row][m][q];
                    haveSeries_ = true;
                    SignIngressAdd();
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Crossing tests

void TimingSearch::ChunkEventsSearch() {
    const int k = SampleIdx;
    const int phases = s_.OrbEventsOn == 1 ? 3 : 1;
    for (int phase = 0; phase < phases; ++phase) {
        OrbPhase = phase;
        fixedLon_ = phase == 0 ? &RowSampleLon : phase == 1 ? &RowSampleLonMinusOrb : &RowSampleLonPlusOrb;
        const double sep1 = lonM(k) - lonF(k), sep2 = lonM(k + 1) - lonF(k + 1);
        crossingTests(sep1, sep2, sweepTargets(sep1, sep2));
    }
    // Positions are those of the exact points.
    fixedLon_ = &RowSampleLon;
    OrbPhase = 0;
}

void TimingSearch::pairChunkTests(int m, int f, unsigned near, bool parallel, bool contra) {
    MovingIdx = m;
    FixedIdx = f;
    const double* lm = RowSampleLon[movingRow_][m].data();
    const double* dm = RowSampleDec[movingRow_][m].data();
    const double* df = RowSampleDec[fixedRow_][f].data();
    const int step = fixedIsNatal_ ? 0 : 1;  // a natal point has sample 0 only
    const int phases = s_.OrbEventsOn == 1 ? 3 : 1;
    for (int phase = 0; phase < phases; ++phase) {
        const RowTable& table = phase == 0 ? RowSampleLon : phase == 1 ? RowSampleLonMinusOrb : RowSampleLonPlusOrb;
        if ((near & (1u << phase)) == 0) continue;
        const double* lf = table[fixedRow_][f].data();
        double sep[5];
        for (int q = 0; q < 5; ++q) sep[q] = lm[q] - lf[q * step];
        if (narrowCrossings(sep, m, f, phase)) continue;
        // A crossing lies on the arc the separation sweeps in a step: the
        // targets whose points lie on it (widened by a bin), found by their
        // counts below its ends. Under a quarter turn the arc runs straight
        // from one sample to the next; steps of a quarter turn and more,
        // and values out of range, take the targets of the degrees the step
        // sweeps.
        // The bins of each sample (floor is monotonic: the bins of a
        // step's ends are those of its least and greatest value); a value
        // out of range takes a bin of no use.
        int bin[5];
        for (int q = 0; q < 5; ++q) bin[q] = sixteenthsBelow(std::min(1000.0, std::max(-1000.0, sep[q])));
        // Without branches: the steps with targets, and those swept.
        std::uint32_t stepTargets[4];
        unsigned swept = 0, todo = 0;
        for (int k = 0; k < 4; ++k) {
            const double change = sep[k + 1] - sep[k];
            const double a = std::min(sep[k], sep[k + 1]), b = std::max(sep[k], sep[k + 1]);
            const bool inside = (a > -1000) & (b < 1000) & (change > -90) & (change < 90);
            const int lo = std::min(bin[k], bin[k + 1]) - 1, hi = std::max(bin[k], bin[k + 1]) + 1;
            const bool binned = inside & (hi - lo < 90 * 16) & (lo >= -targetOffset) & (hi < targetOffset);
            // A step out of the table reads bin 0 to 0 without a branch.
            const int use = -static_cast<int>(binned);
            const std::uint32_t targets = targetsInBins(lo & use, hi & use);
            stepTargets[k] = targets;
            swept |= static_cast<unsigned>(!binned) << k;
            todo |= static_cast<unsigned>(!binned | (targets != 0)) << k;
        }
        todo &= (1u << ChunkIntervals) - 1;
        for (; todo != 0; todo &= todo - 1) {
            const int k = std::countr_zero(todo);
            std::uint32_t targets = stepTargets[k];
            if (((swept >> k) & 1u) != 0) {
                // A step below a degree: the targets near the first
                // sample's degree, as sweepTargets finds them.
                const double change = sep[k + 1] - sep[k];
                const int degree = change > -1 && change < 1 ? degreeOf(sep[k]) : -1;
                targets = degree >= 0 ? nearMask_[degree] : sweepTargets(sep[k], sep[k + 1]);
                if (targets == 0) continue;
            }
            aspectCrossings(sep, k, phase, sep[k], sep[k + 1], sideOnCircle(sep[k]), targets);
        }
    }
    fixedLon_ = &RowSampleLon;
    OrbPhase = 0;
    if (!parallel && !contra) return;
    for (int k = 0; k < ChunkIntervals; ++k) {
        const double m1 = dm[k], m2 = dm[k + 1], f1 = df[k * step], f2 = df[(k + 1) * step];
        if (parallel) {
            const double d1 = dc180(m1 - f1), d2 = dc180(m2 - f2);
            if (signsDiffer(d1, d2)) {
                SampleIdx = k;
                Dev1 = d1;
                Dev2 = d2;
                for (int q = 0; q < 5; ++q) devSeries_[q] = dm[q] - df[q * step];
                haveSeries_ = true;
                ParallelTest();
            }
        }
        if (contra) {
            const double d1 = dc180(m1 + f1), d2 = dc180(m2 + f2);
            if (signsDiffer(d1, d2)) {
                SampleIdx = k;
                Dev1 = d1;
                Dev2 = d2;
                for (int q = 0; q < 5; ++q) devSeries_[q] = dm[q] + df[q * step];
                haveSeries_ = true;
                ContraParallelTest();
            }
        }
    }
}

bool TimingSearch::narrowCrossings(const double* sep, int m, int f, int phase) {
    // The separation's range over the chunk, as the sifting took it: under
    // a quarter turn and inside the tables, its targets are few (mostly one
    // or two), and the samples lie within a turn of 0. Each target is then
    // tested on all four intervals at once, and its crossings become events
    // in the order the interval by interval tests find them.
    const int lo = lonLo_[0][movingRow_][m] - lonHi_[phase][fixedRow_][f];
    const int hi = lonHi_[0][movingRow_][m] - lonLo_[phase][fixedRow_][f];
    if (!((hi - lo < 90 * 16) & (lo >= -targetOffset) & (hi < targetOffset) & (ChunkIntervals == 4))) return false;
    const TwoDoubles s01{sep[0], sep[1]}, s12{sep[1], sep[2]}, s23{sep[2], sep[3]}, s34{sep[3], sep[4]};
    const TwoDoubles turn{360, 360};
    const TwoMasks inside = (absOf(s01) < turn) & (absOf(s23) < turn) & (absOf(s34) < turn);
    if ((inside[0] & inside[1]) == 0) return false;
    const std::uint32_t targets = targetsInBins(lo, hi);
    // The side of each interval's first sample: 0 and 180 take their
    // single target on that side, as aspectCrossings does. The targets of
    // 0 and 180 (columns 0 and 4) are bits 0 and 8; the others take +angle
    // at bit 2a and -angle at bit 2a + 1.
    constexpr std::uint32_t sidedBits = 0x101u;
    const TwoDoubles zero{0, 0}, up{1, 1}, down{-1, -1};
    const auto sideOf = [&](TwoDoubles x) __attribute__((always_inline)) {
        return pick(x + pick(x < 0.0, turn, zero) < 180.0, down, up);
    };
    const TwoDoubles side01 = sideOf(s01), side23 = sideOf(s23);
    // The factor of a target's angle: the side for 0 and 180, else its sign.
    const auto factorOf = [&](int bit, TwoDoubles side) __attribute__((always_inline)) {
        const std::int64_t odd = -static_cast<std::int64_t>(bit & 1);
        const std::int64_t sided = -static_cast<std::int64_t>((sidedBits >> bit) & 1u);
        return pick(TwoMasks{sided, sided}, side, pick(TwoMasks{odd, odd}, down, up));
    };
    unsigned intervals[4] = {0, 0, 0, 0};
    for (std::uint32_t rest = targets; rest != 0; rest &= rest - 1) {
        const int bit = std::countr_zero(rest);
        const double angle = aspectAngles[static_cast<std::size_t>(bit >> 1)];
        const TwoDoubles t01 = factorOf(bit, side01) * angle, t23 = factorOf(bit, side23) * angle;
        const TwoMasks c01 = crossedTwo(dc180Two(s01 + t01), dc180Two(s12 + t01));
        const TwoMasks c23 = crossedTwo(dc180Two(s23 + t23), dc180Two(s34 + t23));
        const std::uint32_t b = 1u << bit;
        intervals[0] |= b & static_cast<std::uint32_t>(c01[0]);
        intervals[1] |= b & static_cast<std::uint32_t>(c01[1]);
        intervals[2] |= b & static_cast<std::uint32_t>(c23[0]);
        intervals[3] |= b & static_cast<std::uint32_t>(c23[1]);
    }
    // The crossings found are the events: written here in the order
    // aspectCrossings gives them (interval by interval, column by column,
    // the target on the first sample's side first), without testing them
    // again. Two intervals' bits to a word, and both words in one loop:
    // the first until it is empty, then the second.
    const double sides[4] = {side01[0], side01[1], side23[0], side23[1]};
    std::uint64_t words[2] = {intervals[0] | static_cast<std::uint64_t>(intervals[1]) << 32,
                              intervals[2] | static_cast<std::uint64_t>(intervals[3]) << 32};
    while ((words[0] | words[1]) != 0) {
        const int half = words[0] == 0 ? 1 : 0;
        std::uint64_t& rest = words[half];
        const int at = std::countr_zero(rest);
        const int k = 2 * half + (at >> 5), bit = at & 31, a = bit >> 1;
        const double angle = aspectAngles[static_cast<std::size_t>(a)];
        if (((rest >> at) & 3u) == 3u && (bit & 1) == 0 && sides[k] < 0) [[unlikely]] {
            // Both targets of a column, the one of -angle on the side of
            // the first sample (below 180: its side is -1).
            crossingAdd(sep, k, phase, a, -angle);
            crossingAdd(sep, k, phase, a, angle);
            rest &= ~(std::uint64_t{3} << at);
            continue;
        }
        static constexpr double signs[2] = {1.0, -1.0};
        const double factor[2] = {signs[bit & 1], sides[k]};
        crossingAdd(sep, k, phase, a, factor[(sidedBits >> bit) & 1u] * angle);
        rest &= rest - 1;
    }
    return true;
}

std::uint32_t TimingSearch::sweepTargets(double sep1, double sep2) const {
    // A crossing lies on the arc the separation sweeps, from DC360(sep1)
    // over DC180(sep2 - sep1). nearMask_ holds for every degree [b, b + 1)
    // of the circle the watched targets within 1.5 degrees of it.
    const double sweep = dc180(sep2 - sep1);
    const int first = static_cast<int>(dc360(sep1));
    if (sweep > -1 && sweep < 1) return nearMask_[first];
    if (std::fabs(sweep) > 170) return allTargets_;
    // The degrees from first on over degrees + 1 in the sweep's direction:
    // two runs of a power of two that cover them.
    const int degrees = static_cast<int>(std::fabs(sweep)) + 1;
    const int start = sweep > 0 ? first : (first - degrees + 360) % 360;
    const int length = degrees + 1;
    const int level = std::bit_width(static_cast<unsigned>(length)) - 1;
    const auto& runs = (*nearRuns_)[static_cast<std::size_t>(level)];
    return runs[static_cast<std::size_t>(start)] | runs[static_cast<std::size_t>((start + length - (1 << level)) % 360)];
}

void TimingSearch::crossingTests(double sep1, double sep2, std::uint32_t targets) {
    Sep1 = sep1;
    Sep2 = sep2;
    SepSide = dc360(Sep1);
    targetsTest(targets);
}

void TimingSearch::AspectCrossingTest() { targetsTest(allTargets_); }

void TimingSearch::targetsTest(std::uint32_t mask) {
    double sep[5];
    for (int q = 0; q < 5; ++q) sep[q] = lonM(q) - lonF(q);
    aspectCrossings(sep, SampleIdx, OrbPhase, Sep1, Sep2, SepSide, mask);
}

[[gnu::always_inline]] inline void TimingSearch::pairFieldsSet(FoundEvent& e, bool ingress) const {
    e.fraction = 0;
    e.ingress = ingress;
    e.fixedRow = static_cast<std::int8_t>(fixedRow_);
    e.movingRow = static_cast<std::int8_t>(movingRow_);
    e.fixedIsNatal = fixedIsNatal_;
    e.fixedIdx = static_cast<std::int8_t>(FixedIdx);
    e.movingIdx = static_cast<std::int8_t>(MovingIdx);
    e.progressed = static_cast<std::int8_t>(MovingIsProgressed);
}

[[gnu::always_inline]] inline void TimingSearch::crossingEventSet(FoundEvent& e, const double* sep, int k, int phase,
                                                                  int a, double target, double d1, double d2) const {
    for (int q = 0; q < 5; ++q) e.devSeries[q] = sep[q] + target;
    pairFieldsSet(e, false);
    e.dev1 = d1;
    e.devStep = dc180(d1 - d2);
    e.aspectIdx = static_cast<std::int8_t>(a);
    e.orbPhase = static_cast<std::int8_t>(phase);
    e.sampleIdx = static_cast<std::int8_t>(k);
    e.haveSeries = 1;
    e.cubic = 0;
}

[[gnu::always_inline]] inline void TimingSearch::crossingAdd(const double* sep, int k, int phase, int a,
                                                             double target) {
    crossingEventSet(found_.slot(), sep, k, phase, a, target, dc180(sep[k] + target), dc180(sep[k + 1] + target));
}

void TimingSearch::aspectCrossings(const double* sep, int k, int phase, double sep1, double sep2, double sepSide,
                                   std::uint32_t mask) {
    // Column by column. Bit 2a is the target +angle, bit 2a + 1 the target
    // -angle; 0 and 180 have one target, on the side of the first sample.
    // Within a column the target on that side comes first; both are crossed
    // only by a pair moving far in one step.
    const bool lower = sepSide < 180;
    const double side = lower ? -1.0 : 1.0;
    const auto test = [&](int a, double target) __attribute__((always_inline)) {
        const double d1 = dc180(sep1 + target);
        const double d2 = dc180(sep2 + target);
        if (!crossed(d1, d2)) return;
        crossingEventSet(found_.slot(), sep, k, phase, a, target, d1, d2);
    };
    while (mask != 0) {
        const int a = std::countr_zero(mask) >> 1;
        const std::uint32_t bits = (mask >> (2 * a)) & 3u;
        mask &= ~(3u << (2 * a));
        const double angle = aspectAngles[static_cast<std::size_t>(a)];
        if (angle == 0 || angle == 180) {
            test(a, side * angle);
        } else if (bits == 3) {
            const double first = side * angle;
            test(a, first);
            test(a, -first);
        } else {
            test(a, bits == 1 ? angle : -angle);
        }
    }
}

void TimingSearch::markTargets(int pairing) {
    nearMask_.fill(0);
    allTargets_ = 0;
    std::vector<std::int32_t> counts(targetBins, 0);
    // The targets of each bin (at most the 24 there are).
    std::vector<std::array<std::uint32_t, 24>> binTargets(targetBins);
    const auto& select = s_.AspectSelect[pairing];
    for (int a = 0; a < 13; ++a) {
        if (select[a] != 0) continue;
        const double angle = aspectAngles[a];
        // Bit 2a: the target +angle, passed where the separation is -angle;
        // bit 2a + 1: the target -angle. 0 and 180 have one target.
        for (const int sign : {1, -1}) {
            if (sign == -1 && (angle == 0 || angle == 180)) break;
            const std::uint32_t bit = 1u << (2 * a + (sign < 0 ? 1 : 0));
            allTargets_ |= bit;
            const double p = DC360(-sign * angle);
            const int bin = static_cast<int>(std::floor(p * 16)) % targetBins;
            binTargets[bin][counts[bin]] = bit;
            ++counts[bin];
            for (int b = static_cast<int>(std::floor(p - 2.5)); b <= static_cast<int>(std::floor(p + 1.5)); ++b)
                nearMask_[((b % 360) + 360) % 360] |= bit;
        }
    }
    PairingTargets& t = pairingTargets_[pairing];
    // The tables of the first pairing with the same aspects serve: pairings
    // that watch the same angles (all of them, often) share one, which stays
    // in the cache.
    t.owner = pairing;
    for (int q = 0; q < pairing; ++q)
        if (std::equal(select.begin(), select.begin() + 13, s_.AspectSelect[q].begin())) {
            t.owner = q;
            break;
        }
    t.nearMask = nearMask_;
    t.all = allTargets_;
    t.nearRuns[0] = nearMask_;
    for (std::size_t l = 1; l < t.nearRuns.size(); ++l)
        for (std::size_t b = 0; b < 360; ++b)
            t.nearRuns[l][b] = t.nearRuns[l - 1][b] | t.nearRuns[l - 1][(b + (std::size_t{1} << (l - 1))) % 360];
    t.below.assign(6 * targetBins + 1, 0);
    for (int b = 0; b < 6 * targetBins; ++b)
        t.below[b + 1] = static_cast<std::uint8_t>(t.below[b] + counts[b % targetBins]);
    // The targets' bits in the order of their bins over the six turns.
    t.order.clear();
    for (int turn = 0; turn < 6; ++turn)
        for (int b = 0; b < targetBins; ++b)
            for (int q = 0; q < counts[b]; ++q) t.order.push_back(binTargets[b][q]);
    t.order.resize(t.order.size() + 2, 0);
}

void TimingSearch::useTargets(int pairing) {
    const PairingTargets& t = pairingTargets_[pairing];
    nearMask_ = t.nearMask;
    allTargets_ = t.all;
    nearRuns_ = &pairingTargets_[t.owner].nearRuns;
    targetBelow_ = pairingTargets_[t.owner].below.data();
    targetOrder_ = pairingTargets_[t.owner].order.data();
}

void TimingSearch::ParallelTest() {
    if (!((Dev1 > 0 && Dev2 < 0) || (Dev1 < 0 && Dev2 > 0))) return;
    DevStep = dc180(Dev1 - Dev2);
    AspectIdx = parallelColumn;
    if (std::fabs(Dev1) < std::fabs(DevStep) && Dev1 / DevStep > 0) EventLineAdd();
}

void TimingSearch::ContraParallelTest() {
    if (!((Dev1 > 0 && Dev2 < 0) || (Dev1 < 0 && Dev2 > 0))) return;
    DevStep = dc180(Dev1 - Dev2);
    AspectIdx = contraParallelColumn;
    if (std::fabs(Dev1) < std::fabs(DevStep) && Dev1 / DevStep > 0) EventLineAdd();
}

// ---------------------------------------------------------------------------
// Event lines

double TimingSearch::eventFraction() {
    const double linear = Dev1 / DevStep;
    // A deviation that changes by a degree or more in one step (the chart
    // angles) is not linear over the step: the crossing is taken on the
    // cubic through the samples around the interval.
    if (!haveSeries_ || std::fabs(DevStep) < 1) return linear;
    double v[5];
    unwrap(devSeries_.data(), SampleIdx, v);
    const int k = SampleIdx;
    // v[k] and v[k + 1] have opposite signs: bisection narrowed by the
    // secant (regula falsi, Illinois form).
    double a = 0, b = 1, fa = v[k], fb = v[k + 1];
    if (!((fa > 0 && fb < 0) || (fa < 0 && fb > 0))) return linear;
    int side = 0;
    double x = linear;
    const int j = cubicFirst(k);
    const NewtonCubic<double> cubic = newtonCubic(v + j);
    for (int i = 0; i < 40; ++i) {
        x = (a * fb - b * fa) / (fb - fa);
        const double fx = cubic.at((k + x) - j);
        if (std::fabs(fx) < 1e-10 || b - a < 1e-12) break;
        if ((fx > 0) == (fb > 0)) {
            b = x;
            fb = fx;
            if (side == -1) fa /= 2;
            side = -1;
        } else {
            a = x;
            fa = fx;
            if (side == 1) fb /= 2;
            side = 1;
        }
    }
    return std::clamp(x, 0.0, 1.0);
}

void TimingSearch::sampleTwoAt(const double* a, const double* b, bool wrapA, bool wrapB, double& atA,
                               double& atB) const {
    const int k = SampleIdx;
    const double fraction = fraction_;
    if (!cubic_) {
        const double la = a[k] + fraction * dc180(a[k + 1] - a[k]);
        const double lb = b[k] + fraction * dc180(b[k + 1] - b[k]);
        atA = wrapA ? dc360(la) : dc180(la);
        atB = wrapB ? dc360(lb) : dc180(lb);
        return;
    }
    double va[5], vb[5];
    unwrap(a, k, va);
    unwrap(b, k, vb);
    TwoDoubles v[5];
    for (int q = 0; q < 5; ++q) v[q] = TwoDoubles{va[q], vb[q]};
    const TwoDoubles c = cubicTwoAt(v, k, k + fraction);
    atA = wrapA ? dc360(c[0]) : dc180(c[0]);
    atB = wrapB ? dc360(c[1]) : dc180(c[1]);
}

[[gnu::noinline]] const TimingSearch::LonCubic& TimingSearch::lonCubicMake(LonCubic& c, int row, int cell, bool natal,
                                                                           int k) {
    // The steps sampleTwoAt takes for one series (a natal point's one
    // sample stands for all five).
    double raw[5], v[5];
    for (int q = 0; q < 5; ++q) raw[q] = RowSampleLon[row][cell][natal ? 0 : q];
    unwrap(raw, k, v);
    const NewtonCubic<double> cubic = newtonCubic(v + cubicFirst(k));
    c = {cubic.first, cubic.d1, cubic.d2, cubic.d3, lonCubicChunk_};
    return c;
}

void TimingSearch::longitudesAt(double& fixed, double& moving) {
    if (!cubic_) {
        std::array<double, 5> flon;
        for (int q = 0; q < 5; ++q) flon[q] = RowSampleLon[fixedRow_][FixedIdx][fixedIsNatal_ ? 0 : q];
        sampleTwoAt(flon.data(), RowSampleLon[movingRow_][MovingIdx].data(), true, true, fixed, moving);
        return;
    }
    // cubicTwoAt's operations lane by lane.
    const int k = SampleIdx;
    const double n = (k + fraction_) - cubicFirst(k);
    const auto at = [n](const LonCubic& c) { return NewtonCubic<double>{c.first, c.d1, c.d2, c.d3}.at(n); };
    fixed = dc360(at(lonCubic(fixedRow_, FixedIdx, fixedIsNatal_, k)));
    moving = dc360(at(lonCubic(movingRow_, MovingIdx, false, k)));
}

double TimingSearch::movingLongitudeAt() {
    // sampleTwoAt's steps for the moving point alone.
    const int k = SampleIdx;
    if (!cubic_) {
        const double* b = RowSampleLon[movingRow_][MovingIdx].data();
        return dc360(b[k] + fraction_ * dc180(b[k + 1] - b[k]));
    }
    const LonCubic& c = lonCubic(movingRow_, MovingIdx, false, k);
    return dc360(NewtonCubic<double>{c.first, c.d1, c.d2, c.d3}.at((k + fraction_) - cubicFirst(k)));
}

const TimingSearch::NatalLonText* TimingSearch::natalLonText() {
    // Five equal samples x give x at any finite fraction, on both paths:
    // their steps are +0, every product with them is a zero, and x plus a
    // zero is x for any x but a zero. dc360 keeps an x inside (0, 360).
    if (!fixedIsNatal_ || fixedRow_ != rowN || !std::isfinite(fraction_)) return nullptr;
    const double x = RowSampleLon[rowN][FixedIdx][0];
    if (!(x > 0 && x < 360)) return nullptr;
    NatalLonText& t = natalLonTexts_[static_cast<std::size_t>(FixedIdx)];
    if (t.lon == x) return &t;
    const SjisGlyphs& g = sjisGlyphs();
    char bytes[fieldBytes + 64];
    char* p = put(bytes, g.point[FixedIdx]);
    p = putRowCode(p, rowN);
    p = put(p, g.sign[signOf(x)]);
    p = putFixed2(p, degreeInSign(x));
    const auto size = static_cast<std::size_t>(p - bytes);
    if (size > t.bytes.size()) return nullptr;
    std::memcpy(t.bytes.data(), bytes, t.bytes.size());
    t.size = static_cast<std::uint8_t>(size);
    t.lon = x;
    return &t;
}

void TimingSearch::beginEvent() { ChunkEventStart.push_back(static_cast<std::uint32_t>(ChunkEventText.size())); }

void TimingSearch::lineBufferPrepare() {
    // The time block: a year, five fields, six unit words and blanks; the
    // pair: glyphs, row codes, the orb word; the positions: seven number
    // fields, glyphs and the orb limit.
    std::size_t units = 0;
    for (const std::string& u : units_) units += u.size();
    orbText_ = " Orb=" + runtime::FormatFloat("0.00", s_.OrbLimit);
    const std::size_t bytes = 20 * fieldBytes + units + orbText_.size() + 256;
    if (lineBuffer_.size() < bytes) lineBuffer_.resize(bytes);
}

void TimingSearch::EventTimeText() {
    lineBufferPrepare();
    char* const line = lineBuffer_.data();
    ChunkEventText.append(line, static_cast<std::size_t>(timeTextTo(line) - line));
    ChunkEventTimes.push_back(static_cast<double>(EventET));
    timeFieldsAt(EventET, MovingIsProgressed, timeFields_);
    s_.DateParts = timeFields_;
}

void TimingSearch::PositionInfoAppend() {
    // The rows may have changed since the last event composed.
    ++lonCubicChunk_;
    lineBufferPrepare();
    char* const line = lineBuffer_.data();
    ChunkEventText.append(line, static_cast<std::size_t>(positionInfoTo(line) - line));
}

[[gnu::always_inline]] inline bool TimingSearch::countedTimeAt(EphmerisTime t, int progressed,
                                                              CountedTime& c) const {
    // The rounding of whole minutes down to a multiple of 5 in whole
    // numbers.
    int second = 0;
    if (!civil_.countedAt(t, c.year, c.month, c.day, second)) return false;
    c.daySecond = second;
    c.minute = second / 60 % 60;
    c.sec = second % 60;
    if (s_.PrecisionMode != precisionSeconds) {
        c.sec = 0;
        if (s_.PrecisionMode != precisionMinutes) c.minute = progressed == 0 ? c.minute / 5 * 5 : 0;
    }
    c.hour = second / 3600;
    return true;
}

namespace {

// Year, month and day (dates of the span, years far inside 64 bits), the
// rounded second of the day and the layout; -1 for years out of that range.
inline std::int64_t timeKey(const CountedTime& c, int progressed) {
    if (c.year < 0 || c.year > 1000000) return -1;
    return ((((c.year * 13 + c.month) * 32 + c.day) * 86400 + c.hour * 3600 + c.minute * 60 + c.sec) << 1) |
           (progressed != 0 ? 1 : 0);
}

inline std::array<double, 6> timeFields(const CountedTime& c) {
    return {static_cast<double>(c.year), static_cast<double>(c.month),  static_cast<double>(c.day),
            static_cast<double>(c.hour), static_cast<double>(c.minute), static_cast<double>(c.sec)};
}

}  // namespace

std::int64_t TimingSearch::timeFieldsAt(EphmerisTime t, int progressed, std::array<double, 6>& d) const {
    // Whole fields where the clock counts on, the core's fields otherwise.
    CountedTime c;
    if (countedTimeAt(t, progressed, c)) {
        d = timeFields(c);
        return timeKey(c, progressed);
    }
    d = civil_.at(t);
    if (s_.PrecisionMode == precisionSeconds) return -1;
    if (s_.PrecisionMode == precisionMinutes) {
        d[5] = 0;
    } else if (progressed == 0) {
        d[4] = Int(d[4] / 5) * 5;
        d[5] = 0;
    } else {
        d[4] = 0;
        d[5] = 0;
    }
    return -1;
}

char* TimingSearch::timeTextTo(char* p) {
    const double linear = Dev1 / DevStep;
    fraction_ = eventFraction();
    cubic_ = fraction_ != linear;
    const double fraction = fraction_;
    haveSeries_ = false;
    EventET = Trunc(static_cast<double>(ChunkStartET) + (SampleIdx + fraction) * StepSeconds);
    return timeBlockTo(p);
}

[[gnu::noinline]] char* TimingSearch::timeBlockMake(char* p) {
    BlockSpan& span = blockSpans_[MovingIsProgressed != 0 ? 1 : 0];
    // The fields as doubles only for a block not kept.
    CountedTime counted;
    const bool whole = countedTimeAt(EventET, MovingIsProgressed, counted);
    const std::int64_t key = whole ? timeKey(counted, MovingIsProgressed) : -1;
    const bool seconds = s_.PrecisionMode == precisionSeconds;
    // Many events of a chunk share their time block (all of a five-minute
    // step in the default mode): the blocks written last are kept by their
    // key, where the fields have one.
    const std::int64_t slot = key < 0 ? 0 : (key >> 1) / 60 * 2 + (key & 1);  // by minute and layout
    TimeBlock& kept = timeBlocks_[static_cast<std::size_t>(slot) % timeBlocks_.size()];
    if (key >= 0 && kept.size > 0 && kept.key == key) {
        // The whole slot at once (the line buffer has room): a copy of a
        // fixed size takes no loop.
        std::memcpy(p, kept.bytes.data(), kept.bytes.size());
        return p + kept.size;
    }
    auto& d = timeFields_;
    if (whole)
        d = timeFields(counted);
    else
        timeFieldsAt(EventET, MovingIsProgressed, d);
    char* const start = p;
    p = putYear(p, d[0]);
    p = put(p, units_[0]);
    p = putTwo(p, d[1]);
    p = put(p, units_[1]);
    p = putTwo(p, d[2]);
    p = put(p, units_[2]);
    p = putTwo(p, d[3]);
    p = put(p, units_[3]);
    if (MovingIsProgressed == 0) {
        p = putTwo(p, d[4]);
        p = put(p, units_[4]);
        if (seconds) {
            p = putTwo(p, d[5]);
            p = put(p, units_[5]);
        }
        p = put(p, "  ");
    } else {
        if (seconds) {
            p = putTwo(p, d[4]);
            p = put(p, units_[4]);
        }
        p = put(p, "  ");
        p = put(p, ideographicSpace());
        p = put(p, "  ");
    }
    const auto size = static_cast<std::size_t>(p - start);
    if (key >= 0 && size <= kept.bytes.size()) {
        std::memcpy(kept.bytes.data(), start, kept.bytes.size());
        kept.size = static_cast<std::uint8_t>(size);
        kept.key = key;
    }
    if (whole && size <= span.bytes.size()) {
        // The moments of the rounding step around EventET; where the clock
        // does not count on over all of them, EventET alone.
        const int unit = seconds ? 1 : s_.PrecisionMode == precisionMinutes ? 60 : MovingIsProgressed == 0 ? 300 : 3600;
        span.from = EventET - counted.daySecond % unit;
        span.to = span.from + (unit - 1);
        CountedTime end;
        if (unit > 1 &&
            (!countedTimeAt(span.from, MovingIsProgressed, end) || !countedTimeAt(span.to, MovingIsProgressed, end)))
            span.from = span.to = EventET;
        std::memcpy(span.bytes.data(), start, span.bytes.size());
        span.size = static_cast<std::uint8_t>(size);
    }
    return p;
}

void TimingSearch::EventLineAdd() {
    eventFound(false);
    haveSeries_ = false;
}

TimingSearch::FoundEvent& TimingSearch::newEvent(bool ingress) {
    FoundEvent& e = found_.emplace_back();
    pairFieldsSet(e, ingress);
    return e;
}

void TimingSearch::eventFound(bool ingress) {
    FoundEvent& e = newEvent(ingress);
    e.devSeries = devSeries_;
    e.dev1 = Dev1;
    e.devStep = DevStep;
    e.aspectIdx = static_cast<std::int8_t>(AspectIdx);
    e.orbPhase = static_cast<std::int8_t>(OrbPhase);
    e.sampleIdx = static_cast<std::int8_t>(SampleIdx);
    e.haveSeries = haveSeries_;
}

void TimingSearch::fractionsCompute() {
    // Every event's place by the linear rule first. The crossings eventFraction
    // places on a cubic, where the values change sign over the interval, are
    // laid out lane by lane for placeRoots: eight at a time where the
    // processor has the wide registers, else one by one, gathered by their
    // interval with each interval's unwrap written out for it (which
    // interval comes next is unknown to a prediction).
    const std::size_t n = found_.size();
    // The lanes: a stride of whole blocks for every event and a block more.
    const std::size_t stride = (n / rootLanes + 1) * rootLanes;
    if (rootData_.size() < rootFields * stride) rootData_.resize(rootFields * stride);
    if (rootOrder_.size() < n + 8) rootOrder_.resize(n + 8);
    double* const data = rootData_.data();
    std::size_t used = 0;
    const auto onCubic = [](const FoundEvent& e) { return (e.haveSeries != 0) & !(std::fabs(e.devStep) < 1); };
#ifdef TIMEASP_WIDE_ROOTS
    if (wideRootsOn) {
        rootIntervals_.resize(n + 8);
        // Through pointers held here: a byte written could otherwise be
        // the vectors' own.
        FoundEvent* const events = found_.data();
        std::int8_t* const intervals = rootIntervals_.data();
        for (std::size_t i = 0; i < n; ++i) {
            FoundEvent& e = events[i];
            e.fraction = e.dev1 / e.devStep;
            e.cubic = 0;
            const int off = -static_cast<int>(!onCubic(e));  // all bits where not on a cubic
            intervals[i] = static_cast<std::int8_t>((e.sampleIdx & 3) | off);
        }
        std::fill(rootIntervals_.begin() + static_cast<std::ptrdiff_t>(n), rootIntervals_.end(), std::int8_t{-1});
        static_assert(std::is_standard_layout_v<FoundEvent> && offsetof(FoundEvent, devSeries) == 0);
        used = gatherRootsWide(found_.data(), sizeof(FoundEvent), rootIntervals_.data(), n, data, stride,
                               rootOrder_.data());
    } else
#endif
    {
        rootEvents_.resize(4 * (n + 1));
        std::int32_t* const byInterval = rootEvents_.data();
        std::array<std::size_t, 4> counts{};
        for (std::size_t i = 0; i < n; ++i) {
            FoundEvent& e = found_[i];
            e.fraction = e.dev1 / e.devStep;
            e.cubic = 0;
            const std::size_t k = static_cast<std::size_t>(e.sampleIdx) & 3;  // one of the chunk's four
            byInterval[k * (n + 1) + counts[k]] = static_cast<std::int32_t>(i);
            counts[k] += static_cast<std::size_t>(onCubic(e));
        }
        const auto gather = [&]<int k>(std::integral_constant<int, k>) {
            constexpr int j = cubicFirst(k);
            const std::int32_t* const events = byInterval + k * (n + 1);
            for (std::size_t q = 0; q < counts[k]; ++q) {
                const FoundEvent& e = found_[static_cast<std::size_t>(events[q])];
                double v[5];
                unwrap(e.devSeries.data(), k, v);
                const double f0 = v[k], f1 = v[k + 1];
                // Written to the next free lane, which is taken only where
                // the sign changes.
                putCrossing(data, stride, used, f0, f1, k, j, newtonCubic(v + j));
                rootOrder_[used] = events[q];
                used += static_cast<std::size_t>(signsDiffer(f0, f1));
            }
        };
        gather(std::integral_constant<int, 0>{});
        gather(std::integral_constant<int, 1>{});
        gather(std::integral_constant<int, 2>{});
        gather(std::integral_constant<int, 3>{});
    }
    if (used == 0) return;
    placeRoots(data, stride, used);
    const std::int32_t* const order = rootOrder_.data();
    FoundEvent* const events = found_.data();
    for (std::size_t q = 0; q < used; ++q) {
        FoundEvent& e = events[order[q]];
        const double linear = e.fraction;
        e.fraction = std::clamp(data[rootX * stride + q], 0.0, 1.0);
        e.cubic = e.fraction != linear;
    }
}

void TimingSearch::eventsCompose() {
    ++lonCubicChunk_;
    blockSpans_.fill(BlockSpan{});
    fractionsCompute();
    // The moments, then the lines in time order (events of one moment in
    // the order they were found), each with its line end: the chunk's
    // text is the file's bytes as they follow.
    const std::size_t n = found_.size();
    ChunkEventTimes.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        ChunkEventTimes[i] = static_cast<double>(
            Trunc(static_cast<double>(ChunkStartET) + (found_[i].sampleIdx + found_[i].fraction) * StepSeconds));
    const auto t0 = Clock::now();
    timeOrder();
    stats.sortSeconds += secondsSince(t0);
    for (const std::int32_t i : order_) {
        const FoundEvent& e = found_[static_cast<std::size_t>(i)];
        Dev1 = e.dev1;
        DevStep = e.devStep;
        fraction_ = e.fraction;
        cubic_ = e.cubic != 0;
        EventET = static_cast<EphmerisTime>(ChunkEventTimes[static_cast<std::size_t>(i)]);
        fixedRow_ = e.fixedRow;
        movingRow_ = e.movingRow;
        fixedIsNatal_ = e.fixedIsNatal != 0;
        FixedIdx = e.fixedIdx;
        MovingIdx = e.movingIdx;
        AspectIdx = e.aspectIdx;
        OrbPhase = e.orbPhase;
        SampleIdx = e.sampleIdx;
        MovingIsProgressed = e.progressed;
        haveSeries_ = false;
        if (e.ingress)
            signIngressCompose();
        else
            eventLineCompose();
    }
    ChunkEventStart.push_back(static_cast<std::uint32_t>(ChunkEventText.size()));
    // The settings' date parts as the last event found leaves them.
    if (n > 0) {
        timeFieldsAt(static_cast<EphmerisTime>(ChunkEventTimes[n - 1]), found_[n - 1].progressed, timeFields_);
        s_.DateParts = timeFields_;
    }
    fixedLon_ = &RowSampleLon;
    OrbPhase = 0;
    // The next chunk's clock may count otherwise.
    blockSpans_.fill(BlockSpan{});
}

void TimingSearch::eventLineCompose() {
    const SjisGlyphs& g = sjisGlyphs();
    if (lineBuffer_.empty()) lineBufferPrepare();
    beginEvent();
    // Straight into the chunk's text.
    char* const line = ChunkEventText.room(lineBuffer_.size());
    char* p = timeBlockTo(line);
    p = put(p, g.point[FixedIdx]);
    p = putRowCode(p, fixedRow_);
    p = put(p, g.aspect[AspectIdx]);
    p = put(p, g.point[MovingIdx]);
    p = putRowCode(p, movingRow_);
    if (s_.OrbEventsOn == 1) {
        if (OrbPhase == 1)
            p = put(p, Dev1 < 0 ? orbIn : orbOut);
        else if (OrbPhase == 2)
            p = put(p, Dev1 > 0 ? orbIn : orbOut);
        else
            p = put(p, "       ");
    }
    if (s_.PositionInfoOn == 0) p = positionInfoTo(p);
    p = put(p, lineEnd);
    ChunkEventText.end(p);
    ++ChunkEventCount;
}

char* TimingSearch::positionInfoTo(char* p) {
    const SjisGlyphs& g = sjisGlyphs();
    // The fixed point's exact longitude, also for an orb event; a natal
    // point does not move. The declinations show in the seconds mode only.
    p = put(p, "  ");
    double ml = 0;
    if (const NatalLonText* natal = natalLonText()) {
        std::memcpy(p, natal->bytes.data(), natal->bytes.size());
        p += natal->size;
        ml = movingLongitudeAt();
    } else {
        double fl = 0;
        longitudesAt(fl, ml);
        p = put(p, g.point[FixedIdx]);
        p = putRowCode(p, fixedRow_);
        p = put(p, g.sign[signOf(fl)]);
        p = putFixed2(p, degreeInSign(fl));
    }
    const GlyphBytes& aspect = g.aspect[AspectIdx];
    const int movingSign = signOf(ml);
    const double movingDegree = degreeInSign(ml);
    *p++ = ' ';
    p = put(p, aspect);
    *p++ = ' ';
    p = put(p, g.point[MovingIdx]);
    p = putRowCode(p, movingRow_);
    p = put(p, g.sign[movingSign]);
    p = putFixed2(p, movingDegree);
    if (s_.PrecisionMode == precisionSeconds) {
        std::array<double, 5> fdec;
        for (int q = 0; q < 5; ++q) fdec[q] = RowSampleDec[fixedRow_][FixedIdx][fixedIsNatal_ ? 0 : q];
        double fd = 0, md = 0;
        sampleTwoAt(fdec.data(), RowSampleDec[movingRow_][MovingIdx].data(), false, false, fd, md);
        const bool sum = AspectIdx == 4 || AspectIdx == contraParallelColumn;
        const double d = std::fabs(dc180(sum ? fd + md : fd - md));
        p = put(p, " / ");
        p = put(p, g.point[MovingIdx]);
        p = putRowCode(p, movingRow_);
        p = put(p, aspect);
        p = put(p, g.point[FixedIdx]);
        p = putRowCode(p, fixedRow_);
        p = putTwo(p, Int(movingDegree));
        p = put(p, g.sign[movingSign]);
        p = putTwo(p, Int(60 * (ml - Int(ml))));
        *p++ = ' ';
        p = putTwo(p, Int(d));
        p = put(p, g.degree);
        p = putTwo(p, Int(60 * (d - Int(d))));
    }
    if ((OrbPhase == 1 || OrbPhase == 2) && AspectIdx < parallelColumn) p = put(p, orbText_);
    return p;
}

void TimingSearch::SignIngressAdd() {
    eventFound(true);
    haveSeries_ = false;
}

void TimingSearch::signIngressCompose() {
    const SjisGlyphs& g = sjisGlyphs();
    int sign = FixedIdx;
    std::string_view word = " 0in";
    if (DevStep < 0) {
        sign = sign == 0 ? 11 : sign - 1;
        word = "29in";
    }
    if (lineBuffer_.empty()) lineBufferPrepare();
    beginEvent();
    // Straight into the chunk's text.
    char* const line = ChunkEventText.room(lineBuffer_.size());
    char* p = timeBlockTo(line);
    p = put(p, g.sign[sign]);
    p = put(p, word);
    p = put(p, g.point[MovingIdx]);
    p = putRowCode(p, movingRow_);
    p = put(p, lineEnd);
    ChunkEventText.end(p);
    ++ChunkEventCount;
}

// ---------------------------------------------------------------------------
// Output

std::string SjisCharacters::toUtf8(std::string_view sjis) {
    // The line's characters one by one, each converted once (CP932 keeps
    // no state between characters); a byte that begins no character of the
    // table sends the whole line to the converter.
    if (table_.empty()) table_.assign(std::size_t{1} << 16, 0);
    // At most three bytes a byte, and room for the four bytes a character
    // is copied with.
    std::string out(sjis.size() * 3 + 4, '\0');
    char* at = out.data();
    for (std::size_t i = 0; i < sjis.size();) {
        const auto b = static_cast<unsigned char>(sjis[i]);
        if (b < 0x80) {
            *at++ = static_cast<char>(b);
            ++i;
            continue;
        }
        const bool single = b >= 0xA1 && b <= 0xDF;
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        if (!single && !(lead && i + 1 < sjis.size())) return runtime::sjisToUtf8(sjis);
        const std::size_t length = single ? 1 : 2;
        const unsigned code = single ? b : (b << 8) | static_cast<unsigned char>(sjis[i + 1]);
        std::uint32_t& utf8 = table_[code];
        if (utf8 == 0) {
            // Up to three bytes and their count in the top byte; a
            // character the converter does not take whole is marked.
            const std::string one = runtime::sjisToUtf8(sjis.substr(i, length));
            const bool clean = !one.empty() && one.size() <= 3 && one.find("\xEF\xBF\xBD") == std::string::npos;
            utf8 = clean ? static_cast<std::uint32_t>(one.size()) << 24 : invalid;
            for (std::size_t q = 0; clean && q < one.size(); ++q)
                utf8 |= static_cast<std::uint32_t>(static_cast<unsigned char>(one[q])) << (8 * q);
        }
        if (utf8 == invalid) return runtime::sjisToUtf8(sjis);
        // The bytes from the lowest up in one copy (the byte past them is
        // written over by the next character or cut off).
        const std::size_t n = utf8 >> 24;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(at, &utf8, sizeof utf8);
            at += n;
        } else {
            for (std::size_t q = 0; q < n; ++q) *at++ = static_cast<char>((utf8 >> (8 * q)) & 0xFF);
        }
        i += length;
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
    return out;
}

void ListText::assign(std::size_t count) {
    text_.clear();
    at_ = nullptr;
    free_ = 0;
    index_.clear();
    count_ = 0;
    for (std::size_t i = 0; i < count; ++i) append({});
}

void ListText::append(std::string_view sjis) {
    if (sjis.size() > free_) {
        text_.emplace_back(sjis.size());
        at_ = text_.back().data();
        free_ = text_.back().size();
    }
    if (!sjis.empty()) std::memcpy(at_, sjis.data(), sjis.size());
    if (count_ % linesPerBlock == 0) index_.emplace_back(LargeBlock::unit);
    std::construct_at(lines(count_ / linesPerBlock) + count_ % linesPerBlock, at_, sjis.size());
    ++count_;
    at_ += sjis.size();
    free_ -= sjis.size();
}

std::string ListText::operator[](std::size_t i) const { return runtime::sjisToUtf8(sjis(i)); }

void TimingSearch::writeFileLine(const std::string& utf8) {
    std::string bytes = runtime::utf8ToSjisLossy(utf8);
    bytes += "\r\n";
    file_->writeSjis(bytes);
}

void TimingSearch::timeOrder() {
    // The moments are whole seconds (eventsCompose truncates them) inside
    // the chunk: counted into one slot a second where the chunk's span is
    // short beside the events, sorted otherwise.
    const std::size_t n = ChunkEventTimes.size();
    order_.resize(n);
    double first = n == 0 ? 0 : ChunkEventTimes[0], last = first;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = ChunkEventTimes[i];
        first = std::min(first, t);
        last = std::max(last, t);
    }
    const double span = last - first;
    if (n > 1 && span <= static_cast<double>(4 * n + 65536)) {
        // A moment's second from the first, as a signed whole number: the
        // conversion the processor makes in one step.
        const auto second = [&](std::size_t i) {
            return static_cast<std::size_t>(static_cast<std::int64_t>(ChunkEventTimes[i] - first));
        };
        const std::size_t slots = static_cast<std::size_t>(static_cast<std::int64_t>(span)) + 2;
        slotStart_.assign(slots, 0);
        for (std::size_t i = 0; i < n; ++i) ++slotStart_[second(i) + 1];
        for (std::size_t k = 1; k < slots; ++k) slotStart_[k] += slotStart_[k - 1];
        for (std::size_t i = 0; i < n; ++i) order_[slotStart_[second(i)]++] = static_cast<std::int32_t>(i);
    } else {
        std::iota(order_.begin(), order_.end(), 0);
        std::stable_sort(order_.begin(), order_.end(),
                         [&](std::int32_t a, std::int32_t b) { return ChunkEventTimes[a] < ChunkEventTimes[b]; });
    }
}

void TimingSearch::chunkOutput() {
    stats.events += ChunkEventCount;
    stats.mostInChunk = std::max<std::int64_t>(stats.mostInChunk, ChunkEventCount);
    const auto t0 = Clock::now();
    if (ListLineCount + ChunkEventCount > listLimit && ListFull == 0) {
        if (hooks.message) hooks.message(s_.OwnCaptions[ownListFull]);
        ListFull = 1;
    }
    // The chunk's text holds its lines in time order with their ends.
    if (ListFull == 0) {
        for (std::int32_t i = 0; i < ChunkEventCount; ++i) {
            const std::string_view line(ChunkEventText.data() + ChunkEventStart[i],
                                        ChunkEventStart[i + 1] - ChunkEventStart[i] - lineEnd.size());
            ListLines.append(line);
            if (hooks.addLine) hooks.addLine(listCharacters_.toUtf8(line));
        }
    }
    ListLineCount += ChunkEventCount;
    // The chunks' texts go to the file together once they fill a block;
    // Listing writes the rest before the file is put in place.
    if (s_.FileOutputOn == 1 && ChunkEventText.size() >= fileBlockBytes) {
        file_->writeSjis(ChunkEventText);
        ChunkEventText.clear();
    }
    stats.outputSeconds += secondsSince(t0);
}

}  // namespace timeasp
