// The timing-table search: over a period, every moment at which progressed,
// transit, converse progressed and converse transit points reach an aspect,
// an orb boundary, a parallel or contra-parallel of declination or a sign
// boundary, as event lines in time order for the result list and the
// timing-table file.
//
// The period is walked in chunks of five samples (four intervals). At each
// sample the rows of points are computed once; the crossing tests of the
// fourteen row pairings then work on these tables, each chunk's events are
// sorted and handed out.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "civilclock.h"
#include "largeblock.h"
#include "pointsets.h"
#include "settings.h"

namespace runtime {
class AtomicTextStream;
}

namespace timeasp {

// Own caption numbers of the search's messages.
constexpr int ownListFull = 111;
constexpr int ownFileNotCreated = 113;
// Common captions: the harmonic kinds and the unit words year to second.
constexpr int commonKHarmonic = 402;
constexpr int commonAHarmonic = 403;
constexpr int commonUnitYear = 420;

// The result list keeps at most this many lines.
constexpr std::int32_t listLimit = 327660;
// What the stop command sets the end to.
constexpr EphmerisTime stoppedEnd = -100000000;

// The calls the search makes to its window.
struct SearchHooks {
    // Lets pending window messages run (the stop command among them).
    std::function<void()> yield;
    // A new line of the result list (UTF-8).
    std::function<void(const std::string&)> addLine;
    // A message box.
    std::function<void(const std::string&)> message;
    // Today's civil date (year, month, day) for the title line.
    std::function<std::array<int, 3>()> today;
};

// Where a run spends its time, and how much it finds.
struct SearchStats {
    std::int64_t chunks = 0;
    std::int64_t events = 0;
    std::int64_t mostInChunk = 0;
    std::int64_t reads = 0;
    double readSeconds = 0;
    double testSeconds = 0;
    double sortSeconds = 0;
    double outputSeconds = 0;
};

// Bytes written through a pointer at their end: room for so many bytes is
// made first, then the end is moved past those written.
class ByteText {
public:
    char* room(std::size_t bytes) {
        if (size_ + bytes > capacity_) grow(size_ + bytes);
        return data_.get() + size_;
    }
    void end(const char* p) { size_ = static_cast<std::size_t>(p - data_.get()); }
    void append(const char* p, std::size_t n) {
        if (n > 0) std::memcpy(room(n), p, n);
        size_ += n;
    }
    void clear() { size_ = 0; }
    std::size_t size() const { return size_; }
    const char* data() const { return data_.get(); }
    operator std::string_view() const { return {data_.get(), size_}; }

private:
    void grow(std::size_t need) {
        const std::size_t capacity = std::max(need, 2 * capacity_);
        auto data = std::make_unique<char[]>(capacity);
        if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
        data_ = std::move(data);
        capacity_ = capacity;
    }
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0, capacity_ = 0;
};

// CP932 lines to UTF-8 as runtime::sjisToUtf8 gives them, each character
// converted once and kept: the lines of a search repeat a few dozen
// characters.
class SjisCharacters {
public:
    std::string toUtf8(std::string_view sjis);

private:
    static constexpr std::uint32_t invalid = 0xFFFFFFFF;
    // By the character's code (one or two bytes): its UTF-8 bytes from the
    // lowest and their count in the top byte; 0 until converted.
    std::vector<std::uint32_t> table_;
};

// The result list: its lines as the file holds them (CP932, without their
// line ends), copied into blocks that are filled one after the other and
// never moved. A search lists up to 327,660 lines; as strings of their own
// in UTF-8 they cost an allocation each and several times their size. The
// blocks and the lines' index are large blocks (largeblock.h): a full list
// is some 20 MB that every search fills anew.
class ListText {
public:
    // The list emptied, then `count` empty lines.
    void assign(std::size_t count);
    void append(std::string_view sjis);
    std::size_t size() const { return count_; }
    std::string_view sjis(std::size_t i) const { return lines(i / linesPerBlock)[i % linesPerBlock]; }
    // Line i in UTF-8, as the list shows it.
    std::string operator[](std::size_t i) const;

private:
    static constexpr std::size_t linesPerBlock = LargeBlock::unit / sizeof(std::string_view);
    std::string_view* lines(std::size_t block) const {
        return static_cast<std::string_view*>(static_cast<void*>(index_[block].data()));
    }
    std::vector<LargeBlock> text_;
    char* at_ = nullptr;  // the free part of the last block
    std::size_t free_ = 0;
    std::vector<LargeBlock> index_;  // each line's bytes, linesPerBlock to a block
    std::size_t count_ = 0;
};

// Items of one kind added one at a time and cleared as a whole, again and
// again: the storage stays from one filling to the next, and an item is
// added without a call (a new item is value-initialised, as a vector's is).
template <class T>
class RefilledList {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    T& emplace_back() {
        T& item = slot();
        item = T{};
        return item;
    }
    // A new item whose every field the caller sets.
    T& slot() {
        if (size_ == capacity_) [[unlikely]]
            grow();
        return data_[size_++];
    }
    void clear() { size_ = 0; }
    std::size_t size() const { return size_; }
    T* data() { return data_.get(); }
    const T* data() const { return data_.get(); }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

private:
    [[gnu::noinline]] void grow() {
        const std::size_t capacity = std::max<std::size_t>(256, 2 * capacity_);
        auto data = std::make_unique_for_overwrite<T[]>(capacity);
        if (size_ > 0) std::memcpy(data.get(), data_.get(), size_ * sizeof(T));
        data_ = std::move(data);
        capacity_ = capacity;
    }
    std::unique_ptr<T[]> data_;
    std::size_t size_ = 0, capacity_ = 0;
};

// The civil fields of a moment in whole numbers.
struct CountedTime {
    std::int64_t year = 0;
    int month = 0, day = 0, hour = 0, minute = 0, sec = 0;
    int daySecond = 0;  // the second of the day before the precision's rounding
};

class TimingSearch {
public:
    TimingSearch(TimeAspectSettings& settings, PointSource& source);
    ~TimingSearch();

    SearchHooks hooks;

    // The whole search. Raises runtime::EConvertError when a period field
    // holds no number (before anything is written), runtime::EInOutError
    // when writing the file fails (the previous file then stays whole).
    void Listing();
    // The stop command: the run ends after the chunk in progress.
    void StopSearch() { SearchEndET = stoppedEnd; }
    // True while Listing runs.
    bool running() const { return running_; }

    // Search state.
    std::array<std::int32_t, rowCount> RowEmpty{};
    std::int32_t LastNatalIdx = 23;
    using RowTable = std::array<std::array<std::array<double, 5>, pointCells>, rowCount>;
    RowTable RowSampleLon{};
    RowTable RowSampleLonMinusOrb{};
    RowTable RowSampleLonPlusOrb{};
    RowTable RowSampleDec{};
    EphmerisTime SearchStartET = 0;
    EphmerisTime SearchEndET = 0;
    EphmerisTime ChunkStartET = 0;
    double StepSeconds = 0;
    std::int32_t ChunkIntervals = 4;

    // Pairing state of the crossing tests.
    std::int32_t PairType = 0;
    std::int32_t FixedIdx = 0;
    std::int32_t MovingIdx = 0;
    std::int32_t SampleIdx = 0;
    std::string FixedRowCode;
    std::string MovingRowCode;
    std::int32_t MovingIsProgressed = 0;
    double Dev1 = 0, Dev2 = 0, DevStep = 0;
    double Sep1 = 0, Sep2 = 0, SepSide = 0;
    std::int32_t OrbPhase = 0;
    std::int32_t AspectIdx = 0;
    EphmerisTime EventET = 0;

    // The chunk's events (grows as needed): their lines in time order back
    // to back in CP932, each with its line end, where each starts, and
    // their moments in the order found.
    ByteText ChunkEventText;
    std::vector<std::uint32_t> ChunkEventStart;
    std::vector<double> ChunkEventTimes;
    std::int32_t ChunkEventCount = 0;

    // The result list: item i is ListLines[i] from 2 on (0 and 1 are the
    // header lines, not kept here).
    ListText ListLines;
    std::int32_t ListLineCount = 2;
    std::int32_t ListFull = 0;

    PointSets points;
    SearchStats stats;

    // The crossing tests on the current pairing state.
    void ChunkEventsSearch();
    void AspectCrossingTest();
    void ParallelTest();
    void ContraParallelTest();
    void SignIngressAdd();
    void EventLineAdd();
    // The event's time block, appended to the line being composed.
    void EventTimeText();
    // The positions of both points, appended likewise.
    void PositionInfoAppend();

    // The step rule: seconds between samples for the selected points.
    double stepRule() const;
    // The title and subject lines.
    std::string titleLine() const;
    std::string subjectLine() const;
    // The natal row from the work set, transformed by the harmonics.
    void natalRowTransform();

private:
    void periodSet();
    // Whether the ephemeris serves every moment the run reads; otherwise
    // shows why, with the file's years.
    bool periodServed();
    // The row's points at sample moment t into the work set.
    void rowSampleRead(int row, EphmerisTime t);
    void rowsCompute();
    void pairingsTest();
    void signIngressesTest();
    void chunkOutput();
    // The chunk's events in time order, the slots of the counting and the
    // chunk's file bytes (kept for their storage).
    std::vector<std::int32_t> order_;
    std::vector<std::uint32_t> slotStart_;
    void timeOrder();
    // The civil fields of an event's time block at moment t, after the
    // precision's rounding; returns a key of the block (fields and layout)
    // where the fields are counted in whole numbers, else -1.
    std::int64_t timeFieldsAt(EphmerisTime t, int progressed, std::array<double, 6>& d) const;
    // The same fields in whole numbers where the clock counts t on.
    bool countedTimeAt(EphmerisTime t, int progressed, CountedTime& c) const;
    void writeFileLine(const std::string& utf8);
    // The tests of one pair over the chunk: the aspect tests of the phases
    // in `near` (bit 0 exact, 1 lower, 2 upper orb boundary), the parallel
    // and the contra-parallel.
    void pairChunkTests(int m, int f, unsigned near, bool parallel, bool contra);
    // The watched targets the sweep from sep1 to sep2 may pass (bit 2a:
    // +angle of column a, bit 2a + 1: -angle).
    std::uint32_t sweepTargets(double sep1, double sep2) const;
    // The aspect tests of a pair's separations sep over the chunk where
    // their range is narrow; false (nothing tested) otherwise.
    bool narrowCrossings(const double* sep, int m, int f, int phase);
    // The aspect tests of two separations for those targets.
    void crossingTests(double sep1, double sep2, std::uint32_t targets);
    void targetsTest(std::uint32_t targets);
    // The aspect tests of interval k of the separations sep (of phase
    // `phase`), from sep1 to sep2 with sep1's place on the circle sepSide.
    void aspectCrossings(const double* sep, int k, int phase, double sep1, double sep2, double sepSide,
                         std::uint32_t targets);
    // A new event of the current pair's crossing of target `target`
    // (column a) in interval k of phase `phase`, known to be crossed.
    void crossingAdd(const double* sep, int k, int phase, int a, double target);
    std::array<std::uint32_t, 360> nearMask_{};
    std::uint32_t allTargets_ = 0;
    // Counts of the watched targets' separations in sixteenths of a degree
    // below each bin, over six turns from three turns below 0: the targets
    // in bins lo to hi are targetBelow_[hi + 1 + targetOffset] -
    // targetBelow_[lo + targetOffset].
    static constexpr int targetBins = 360 * 16;
    static constexpr int targetOffset = 3 * targetBins;
    const std::uint8_t* targetBelow_ = nullptr;
    // The targets' bits in the order of their bins: those in bins lo to hi
    // are targetOrder_[targetBelow_[lo + targetOffset]] up to the one
    // before targetOrder_[targetBelow_[hi + 1 + targetOffset]].
    const std::uint32_t* targetOrder_ = nullptr;
    // The bits of the targets in bins lo to hi (inside the table). Mostly
    // none, one or two: the first two are taken without a branch (the list
    // ends in two empty entries).
    [[gnu::always_inline]] std::uint32_t targetsInBins(int lo, int hi) const {
        const int first = targetBelow_[lo + targetOffset], last = targetBelow_[hi + 1 + targetOffset];
        std::uint32_t targets = (targetOrder_[first] & (0u - static_cast<std::uint32_t>(first < last))) |
                                (targetOrder_[first + 1] & (0u - static_cast<std::uint32_t>(first + 1 < last)));
        for (int i = first + 2; i < last; ++i) targets |= targetOrder_[i];
        return targets;
    }
    // Over the chunk, the range of each point's longitude followed
    // continuously from its first sample (by table: exact, lower and upper
    // orb boundary) in sixteenths of a degree, widened by a bin on each
    // side, and of its declination; a natal point has one sample. A NaN
    // sample widens the range to everything.
    template <typename T>
    using CellTable = std::array<std::array<T, 32>, rowCount>;
    std::array<CellTable<std::int32_t>, 3> lonLo_{}, lonHi_{};
    CellTable<std::int32_t> decLo_{}, decHi_{};
    // By row, the points whose bins changed in this chunk.
    std::array<std::uint32_t, rowCount> changedBins_{};
    // By pairing and moving point, the fixed points sifted out in the last
    // chunk (by phase near a target, parallel, contra-parallel); every
    // pairing sifts every chunk.
    struct Sifted {
        bool valid = false;
        std::array<std::uint32_t, 3> near{};
        std::uint32_t parallel = 0, contra = 0;
    };
    std::array<std::array<Sifted, chartPointCount>, pairingCount> sifted_{};
    void rangesCompute();
    // The aspect sifting of moving point bins mlo to mhi against fixed
    // points from to to - 1 of a row in a phase: the bits of those whose
    // separation's range holds a target or is too wide to tell.
    std::uint32_t longitudesSift(int mlo, int mhi, int phase, int fixedRow, int from, int to) const;
    // The parallel and contra-parallel sifting of moving point bins dmlo to
    // dmhi against fixed points from to to - 1 of a row: the bits of those
    // whose difference or sum of declinations may change its sign.
    void declinationsSift(int dmlo, int dmhi, int fixedRow, int from, int to, std::uint32_t& par,
                          std::uint32_t& con) const;
    // The targets of each pairing, marked once a run.
    // Runs of 2^l degrees (l up to 7) from each degree on, their near
    // targets together.
    using NearRuns = std::array<std::array<std::uint32_t, 360>, 8>;
    const NearRuns* nearRuns_ = nullptr;
    struct PairingTargets {
        std::array<std::uint32_t, 360> nearMask{};
        NearRuns nearRuns{};
        std::uint32_t all = 0;
        std::vector<std::uint8_t> below;  // at most 6 x 24
        std::vector<std::uint32_t> order;
        int owner = 0;                    // the pairing whose tables serve
    };
    std::vector<PairingTargets> pairingTargets_;
    void markTargets(int pairing);
    void useTargets(int pairing);

    void yield();
    bool isSelected(int row, int point) const { return s_.PointSelect[row][point] == 0; }
    // The current pair's samples.
    double lonF(int k) const;
    double lonM(int k) const { return RowSampleLon[movingRow_][MovingIdx][k]; }
    double decF(int k) const;
    double decM(int k) const { return RowSampleDec[movingRow_][MovingIdx][k]; }

    void beginEvent();
    // The line being composed: the time block and the positions written
    // from p on, returning the end. The buffer holds the longest line of
    // the run (prepared at its start: unit words and orb text).
    char* timeTextTo(char* p);
    // The time block of EventET alone: the block kept for its moment, or
    // one made.
    char* timeBlockTo(char* p) {
        const BlockSpan& span = blockSpans_[MovingIsProgressed != 0 ? 1 : 0];
        if (EventET < span.from || EventET > span.to) return timeBlockMake(p);
        std::memcpy(p, span.bytes.data(), span.bytes.size());
        return p + span.size;
    }
    char* timeBlockMake(char* p);
    char* positionInfoTo(char* p);
    void lineBufferPrepare();
    std::vector<char> lineBuffer_;
    // Time blocks written, by civil fields (after the precision's rounding)
    // and layout.
    struct TimeBlock {
        std::int64_t key = -1;
        std::uint8_t size = 0;  // 0: empty
        std::array<char, 64> bytes{};
    };
    std::array<TimeBlock, 32> timeBlocks_{};
    // The block of the last event of each layout (0: a moving point not
    // progressed) and the moments from to `to` it stands for: the events
    // are composed in time order, and all moments of a rounding step (five
    // minutes in the default mode) give the same block. Kept for a chunk.
    struct BlockSpan {
        EphmerisTime from = 1, to = 0;  // none
        std::uint8_t size = 0;
        std::array<char, 64> bytes{};
    };
    std::array<BlockSpan, 2> blockSpans_{};
    std::array<double, 6> timeFields_{};
    std::string orbText_;
    // The result list's characters.
    SjisCharacters listCharacters_;

    // The deviation of the event being composed at the chunk's five
    // samples, when known, and the crossing's place in its interval.
    double eventFraction();
    // The events of the chunk as found, composed into lines once the
    // crossing tests are done: the pair, the crossing and, once known, its
    // place in the interval.
    struct FoundEvent {
        std::array<double, 5> devSeries;
        double dev1, devStep, fraction;
        std::int8_t ingress, fixedRow, movingRow, fixedIsNatal, fixedIdx, movingIdx, aspectIdx, orbPhase,
            sampleIdx, progressed, haveSeries, cubic;
    };
    RefilledList<FoundEvent> found_;
    void eventFound(bool ingress);
    // A new found event of the current pair.
    FoundEvent& newEvent(bool ingress);
    // An event's fields of the current pair (its place in the interval not
    // yet known).
    void pairFieldsSet(FoundEvent& e, bool ingress) const;
    // An aspect crossing's event: the current pair's fields, the deviations
    // d1 and d2 from the target at the ends of interval k and the series.
    void crossingEventSet(FoundEvent& e, const double* sep, int k, int phase, int a, double target, double d1,
                          double d2) const;
    // The places of the found events, several cubic roots side by side.
    void fractionsCompute();
    // Its storage: the events by interval (or each event's interval), the
    // crossings' lanes and whose they are.
    std::vector<std::int32_t> rootEvents_, rootOrder_;
    std::vector<std::int8_t> rootIntervals_;
    std::vector<double> rootData_;
    void eventsCompose();
    void eventLineCompose();
    void signIngressCompose();
    // Two quantities of the chunk's samples at the event, each a longitude
    // (wrap) or a declination.
    void sampleTwoAt(const double* a, const double* b, bool wrapA, bool wrapB, double& atA, double& atB) const;
    // The longitudes of the fixed and the moving point at the event, as
    // sampleTwoAt gives them.
    void longitudesAt(double& fixed, double& moving);
    double movingLongitudeAt();
    // A natal point's part of the positions (glyph, row code, sign and
    // degree): its longitude is the same at every event, and so is the
    // text. Made from the longitude `lon` when first asked for; null
    // where the event's value might not be that longitude itself.
    struct NatalLonText {
        double lon = -1;  // none
        std::uint8_t size = 0;
        std::array<char, 32> bytes{};
    };
    const NatalLonText* natalLonText();
    std::array<NatalLonText, pointCells> natalLonTexts_{};
    // The cubic sampleTwoAt takes around interval k for a point's
    // longitudes (unwrapped from sample k), by row, cell and interval:
    // made once a chunk, when an event first asks for it (the events of a
    // chunk ask for most of them several times).
    struct LonCubic {
        double first = 0, d1 = 0, d2 = 0, d3 = 0;
        std::uint64_t chunk = 0;  // lonCubicChunk_ when made
    };
    const LonCubic& lonCubic(int row, int cell, bool natal, int k) {
        LonCubic& c =
            lonCubics_[static_cast<std::size_t>(row)][static_cast<std::size_t>(cell)][static_cast<std::size_t>(k)];
        return c.chunk == lonCubicChunk_ ? c : lonCubicMake(c, row, cell, natal, k);
    }
    const LonCubic& lonCubicMake(LonCubic& c, int row, int cell, bool natal, int k);
    std::array<std::array<std::array<LonCubic, 4>, pointCells>, rowCount> lonCubics_{};
    std::uint64_t lonCubicChunk_ = 1;
    std::array<double, 5> devSeries_{};
    bool haveSeries_ = false;
    double fraction_ = 0;
    bool cubic_ = false;

    TimeAspectSettings& s_;
    PointSource& source_;
    std::unique_ptr<runtime::AtomicTextStream> file_;
    CivilClock civil_;
    // The unit words year to second in CP932.
    std::array<std::string, 6> units_;
    bool running_ = false;
    int fixedRow_ = 0;
    int movingRow_ = 0;
    bool fixedIsNatal_ = false;
    // Which longitude of the fixed point the current test takes: exact
    // (0), lower (1) or upper (2) orb boundary.
    const RowTable* fixedLon_ = nullptr;
    // The last sample of the previous chunk, taken again as the first of
    // the next.
    bool carry_ = false;
    EphmerisTime carryET_ = 0;
};

// Glyph texts of the lines.
std::string pointGlyph(int point);  // chart point, or "Ｕ" for the user point
std::string aspectGlyph(int column);
std::string signGlyph(int sign);

// The aspect angles of columns 0 to 12 (degrees).
inline constexpr std::array<double, 13> aspectAngles = {0, 60, 90, 120, 180, 30, 45, 150, 36, 52, 72, 135, 144};

}  // namespace timeasp
