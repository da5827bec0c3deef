// Ephemeris file and point reader.
#include "ephemeris.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "angles.h"
#include "constants.h"
#include "coords.h"
#include "helpers.h"
#include "interpolation.h"
#include "lighttime.h"
#include "moon.h"
#include "rounding.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "timescales.h"

// The template's storage carries the C name "Plants" so that the shared
// library exports it as a data symbol in C layout (48 records of eight
// doubles and three 32-bit integers). Outside callers write into it; the
// reader copies it over the caller's array.
extern "C" {
__attribute__((visibility("default"))) astro::PlanetPoints Plants{};
}

namespace astro {

PlanetPoints& Plants = ::Plants;

EphemerisSeries ephemerisSeriesOf(std::int32_t point) {
    switch (point) {
        case pointSun:
            return ephemerisSunSeries;
        case pointMoon:
            return ephemerisMoonSeries;
        case pointMercury:
        case pointVenus:
        case pointMars:
        case pointJupiter:
        case pointSaturn:
            return ephemerisPlanetSeries(point - pointMercury);
        case pointUranus:
        case pointNeptune:
        case pointPluto:
            return ephemerisSlotSeries(slotUranus + point - pointUranus);
        case pointLunarNode:
            return ephemerisSlotSeries(slotLunarNode);
        case pointLunarApogee:
            return ephemerisSlotSeries(slotLunarApogee);
        default:
            if (point >= pointFurtherFirst && point <= pointFurtherLast)
                return ephemerisSlotSeries(slotCeres + point - pointFurtherFirst);
            return {};
    }
}

// ---------------------------------------------------------------------------
// The block cache

namespace {

// What identifies one state of a file: a rewrite changes at least the
// modification time (or, if it is set back, the change time).
struct FileKey {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    std::int64_t mtimeNs = 0;
    std::int64_t ctimeNs = 0;
    bool operator==(const FileKey&) const = default;
};

FileKey keyOf(const struct stat& st) {
    auto ns = [](const timespec& ts) { return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec; };
    return {st.st_dev, st.st_ino, st.st_size, ns(st.st_mtim), ns(st.st_ctim)};
}

constexpr std::int64_t blocksPerChunk = 64;

// How the messages of a damaged file name it.
constexpr const char* kEphemerisFileWord = "暦表ファイル";

}  // namespace

// The blocks of one state of a file, read on demand in chunks of 64 blocks
// through a descriptor kept open on that file. Each block's header is checked
// as its chunk is read: a block whose first day or date does not fit its
// place (a zeroed or damaged block) is kept out of use.
class EphemerisFileData {
public:
    EphemerisFileData(std::string path, int fd, const FileKey& key, const EphemerisBlock& block0)
        : path_(std::move(path)),
          fd_(fd),
          key_(key),
          blockCount_(key.size / ephemerisBlockBytes),
          firstDay_(block0.v[ephemerisDayInt]),
          chunks_(new std::atomic<const Chunk*>[chunkCount()]) {
        for (std::int64_t c = 0; c < chunkCount(); ++c) chunks_[c].store(nullptr, std::memory_order_relaxed);
    }
    ~EphemerisFileData() {
        for (std::int64_t c = 0; c < chunkCount(); ++c) delete chunks_[c].load(std::memory_order_relaxed);
        ::close(fd_);
    }
    EphemerisFileData(const EphemerisFileData&) = delete;
    EphemerisFileData& operator=(const EphemerisFileData&) = delete;

    const FileKey& key() const { return key_; }
    const std::string& path() const { return path_; }
    std::int64_t blockCount() const { return blockCount_; }
    double firstDay() const { return static_cast<double>(firstDay_); }

    // Block k, 0 <= k < blockCount(); nullptr when its header does not fit.
    const EphemerisBlock* block(std::int64_t k) const {
        const std::int64_t c = k / blocksPerChunk;
        const Chunk* chunk = chunks_[c].load(std::memory_order_acquire);
        if (!chunk) chunk = loadChunk(c);
        const std::int64_t i = k - c * blocksPerChunk;
        return chunk->fits[i] ? &chunk->blocks[i] : nullptr;
    }

private:
    struct Chunk {
        EphemerisBlock blocks[blocksPerChunk];
        bool fits[blocksPerChunk];
    };

    std::int64_t chunkCount() const { return (blockCount_ + blocksPerChunk - 1) / blocksPerChunk; }

    const Chunk* loadChunk(std::int64_t c) const {
        std::lock_guard lock(loadMutex_);
        if (const Chunk* chunk = chunks_[c].load(std::memory_order_acquire)) return chunk;
        const std::int64_t first = c * blocksPerChunk;
        const std::int64_t n = std::min(blocksPerChunk, blockCount_ - first);
        auto chunk = std::make_unique<Chunk>();
        readWhole(chunk->blocks, n * ephemerisBlockBytes, first * ephemerisBlockBytes);
        for (std::int64_t i = 0; i < n; ++i)
            chunk->fits[i] = ephemerisBlockHeaderFits(chunk->blocks[i], first + i, firstDay_);
        chunks_[c].store(chunk.get(), std::memory_order_release);
        return chunk.release();
    }

    // Reads exactly `bytes` from `offset`; a failure or a file that has
    // shrunk under the cache is the run time's I/O error.
    void readWhole(void* to, std::int64_t bytes, std::int64_t offset) const {
        auto* p = static_cast<char*>(to);
        while (bytes > 0) {
            const ssize_t got = ::pread(fd_, p, static_cast<size_t>(bytes), offset);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) throw runtime::EInOutError(path_, errno);
            if (got == 0) throw runtime::EInOutError::damaged(path_, kEphemerisFileWord);
            p += got;
            bytes -= got;
            offset += got;
        }
    }

    std::string path_;
    int fd_;
    FileKey key_;
    std::int64_t blockCount_;
    std::int64_t firstDay_;
    std::unique_ptr<std::atomic<const Chunk*>[]> chunks_;
    mutable std::mutex loadMutex_;
};

namespace {

// Opens a file state and reads its block 0. Only a regular file of whole
// blocks, no more than the format can need, is taken; anything else is the
// run time's I/O error (a FIFO or device is never opened for reading in a
// way that could block).
std::shared_ptr<const EphemerisFileData> openFileData(const std::string& path, const std::string& hostPath) {
    int fd;
    do {
        fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) throw runtime::EInOutError(path, errno);
    // A file that is there but no ephemeris file (too short, not whole
    // blocks, too long, a first block that does not fit) is damaged.
    auto refuse = [&](int error, bool damaged) {
        ::close(fd);
        if (!damaged) throw runtime::EInOutError(path, error);
        throw runtime::EInOutError::damaged(path, kEphemerisFileWord, error);
    };
    struct stat st;
    if (::fstat(fd, &st) != 0) refuse(errno, false);
    if (!S_ISREG(st.st_mode)) refuse(EINVAL, true);
    if (st.st_size < ephemerisBlockBytes) refuse(EIO, true);
    if (st.st_size % ephemerisBlockBytes != 0) refuse(EIO, true);
    if (st.st_size / ephemerisBlockBytes > ephemerisMaxBlocks) refuse(EFBIG, true);
    EphemerisBlock block0;
    std::int64_t done = 0;
    while (done < ephemerisBlockBytes) {
        const ssize_t got = ::pread(fd, reinterpret_cast<char*>(block0.v.data()) + done,
                                    static_cast<size_t>(ephemerisBlockBytes - done), done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) refuse(errno, false);
        if (got == 0) refuse(EIO, true);
        done += got;
    }
    // Block 0 gives every moment the file's first day: a block 0 whose date
    // does not fit that day leaves the whole file without a first day.
    if (!ephemerisBlockHeaderFits(block0, 0, block0.v[ephemerisDayInt])) refuse(EIO, true);
    return std::make_shared<const EphemerisFileData>(path, fd, keyOf(st), block0);
}

// All files in use, by the path as the caller gave it.
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const EphemerisFileData>> files;
};
Registry& registry() {
    static Registry r;
    return r;
}
constexpr std::size_t registryLimit = 8;

// How long the readers trust a check of a file's status made on their
// thread: long enough that a search or a table stepping through moments
// checks once in some thousand reads, short enough that a rewritten file is
// seen by every read that starts a moment later.
constexpr std::chrono::steady_clock::duration trustedCheckSpan = std::chrono::milliseconds(1);

// The last file this thread used, checked before the shared registry, and
// when its status was last checked.
struct LastUsed {
    std::string path;
    std::shared_ptr<const EphemerisFileData> file;
    std::chrono::steady_clock::time_point checkedAt;
};
thread_local LastUsed lastUsed;

// The host path of a suite path and its status; false when no regular file
// is there (nothing, a folder, a FIFO, a device).
bool statSuitePath(const std::string& path, std::string& host, struct stat& st) {
    host = path;
    std::replace(host.begin(), host.end(), '\\', '/');
    if (::stat(host.c_str(), &st) != 0) {
        // Not there as written: look the components up ignoring case.
        host = runtime::hostPath(path).string();
        if (::stat(host.c_str(), &st) != 0) return false;
    }
    return S_ISREG(st.st_mode);
}

// The cached state of the file at path; nullptr when it does not exist.
// With trustRecentCheck, a check of the same path made on this thread within
// trustedCheckSpan stands for a new one.
std::shared_ptr<const EphemerisFileData> fileData(const std::string& path, bool trustRecentCheck) {
    const auto now = std::chrono::steady_clock::now();
    if (trustRecentCheck && lastUsed.file && now - lastUsed.checkedAt < trustedCheckSpan && lastUsed.path == path)
        return lastUsed.file;
    // A check that finds no file, or a file refused, leaves nothing to trust.
    std::shared_ptr<const EphemerisFileData> previous;
    if (lastUsed.path == path) previous = std::move(lastUsed.file);
    std::string host;
    struct stat st;
    if (!statSuitePath(path, host, st)) return nullptr;
    const FileKey key = keyOf(st);
    if (previous && previous->key() == key) {
        lastUsed.file = std::move(previous);
        lastUsed.checkedAt = now;
        return lastUsed.file;
    }

    Registry& reg = registry();
    std::shared_ptr<const EphemerisFileData> data;
    {
        std::lock_guard lock(reg.mutex);
        auto it = reg.files.find(path);
        if (it != reg.files.end() && it->second->key() == key) {
            data = it->second;
        } else {
            data = openFileData(path, host);
            if (it != reg.files.end()) {
                it->second = data;
            } else {
                if (reg.files.size() >= registryLimit) reg.files.erase(reg.files.begin());
                reg.files.emplace(path, data);
            }
        }
    }
    lastUsed.path = path;
    lastUsed.file = data;
    lastUsed.checkedAt = now;
    return data;
}

}  // namespace

std::int32_t ephemerisWindowAt(const std::string& path, EphmerisTime m, bool missingIsCode, EphemerisWindow& window) {
    return ephemerisWindowAt(path, m, missingIsCode, false, window);
}

std::int32_t ephemerisWindowAt(const std::string& path, EphmerisTime m, bool missingIsCode, bool trustRecentCheck,
                               EphemerisWindow& window) {
    m = clampMoment(m);
    std::shared_ptr<const EphemerisFileData> file = fileData(path, trustRecentCheck);
    if (!file) {
        if (missingIsCode) return ephemerisFileMissing;
        throw runtime::EInOutError(path, ENOENT);
    }
    const double t = static_cast<double>(m) / secondsPerDay;
    const double first = file->firstDay();
    // The moment's block and the blocks on either side must all be in the
    // file. At the start this also covers the file's first ten days, where
    // r would come out 0 and the samples before the moment would lie before
    // block 0.
    if (t - first < ephemerisBlockDays) return ephemerisBeforeRange;
    const std::int64_t r = Trunc((t - first) / ephemerisBlockDays - 1.0);
    if (r + 2 >= file->blockCount()) return ephemerisAfterRange;

    std::array<const EphemerisBlock*, 3> blocks;
    for (int i = 0; i < 3; ++i) {
        blocks[i] = file->block(r + i);
        if (!blocks[i]) throw runtime::EInOutError::damaged(path, kEphemerisFileWord);
    }
    window.firstDay = first;
    window.baseDay = first + ephemerisBlockDays * static_cast<double>(r);
    window.offset = t - window.baseDay;
    window.blocks_ = blocks;
    window.file_ = std::move(file);
    return ephemerisReadOk;
}

std::int32_t ephemerisRange(const std::string& path, double& firstDay, double& lastDay, double& firstDate,
                            double& lastDate) {
    const std::shared_ptr<const EphemerisFileData> file = fileData(path, false);
    if (!file) return ephemerisFileMissing;
    const EphemerisBlock* first = file->block(0);
    const EphemerisBlock* last = file->block(file->blockCount() - 1);
    if (!first || !last) throw runtime::EInOutError::damaged(path, kEphemerisFileWord);
    firstDay = first->v[ephemerisDayInt];
    firstDate = first->v[ephemerisDateInt];
    lastDay = last->v[ephemerisDayInt];
    lastDate = last->v[ephemerisDateInt];
    return ephemerisReadOk;
}

namespace {

runtime::FileProblem ephemerisFileProblem(const std::string& path) {
    const runtime::FileProblem there = runtime::fileProblemOf(path);
    if (there != runtime::FileProblem::None) return there;
    try {
        double firstDay = 0, lastDay = 0, firstDate = 0, lastDate = 0;
        if (ephemerisRange(path, firstDay, lastDay, firstDate, lastDate) != ephemerisReadOk)
            return runtime::FileProblem::Missing;
    } catch (const runtime::EInOutError& e) {
        return e.code() == EACCES || e.code() == EPERM ? runtime::FileProblem::NotReadable
                                                       : runtime::FileProblem::Damaged;
    } catch (const std::exception&) {
        return runtime::FileProblem::Damaged;
    }
    return runtime::FileProblem::None;
}

}  // namespace

std::string ephemerisFileProblemText(const std::string& path) {
    const runtime::FileProblem problem = ephemerisFileProblem(path);
    if (problem == runtime::FileProblem::None || problem == runtime::FileProblem::Missing) return std::string();
    return std::string(kEphemerisFileWord) + " " + runtime::fileProblemText(path, problem);
}

std::string ephemerisFileProblemLine(const std::string& path) {
    switch (ephemerisFileProblem(path)) {
        case runtime::FileProblem::None:
            return std::string();
        case runtime::FileProblem::Missing:
            return "暦表ファイルが見つかりません";
        case runtime::FileProblem::Folder:
        case runtime::FileProblem::NotAFile:
            return "暦表ファイルの名前にあるのはファイルではありません";
        case runtime::FileProblem::NotReadable:
            return "暦表ファイルを読む許可がありません";
        case runtime::FileProblem::Cut:
        case runtime::FileProblem::Empty:
        case runtime::FileProblem::Damaged:
            return "暦表ファイルが壊れています";
    }
    return std::string();
}

std::string ephemerisSpanText(const std::string& path, double ddu) {
    const std::string named = std::string(kEphemerisFileWord) + " ";
    const runtime::FileProblem there = runtime::fileProblemOf(path);
    if (there == runtime::FileProblem::Missing) return named + runtime::fileProblemText(path, there);
    if (there != runtime::FileProblem::None) return std::string();
    double firstDay = 0, lastDay = 0, firstDate = 0, lastDate = 0;
    try {
        if (ephemerisRange(path, firstDay, lastDay, firstDate, lastDate) != ephemerisReadOk)
            return named + runtime::fileProblemText(path, runtime::FileProblem::Missing);
    } catch (const std::exception&) {
        return std::string();
    }
    // The reader serves the moments from ten days after the first day up to
    // the first day of the last block (terrestrial time).
    const EphmerisTime first = std::llround((firstDay + ephemerisBlockDays) * secondsPerDay);
    const EphmerisTime end = std::llround(lastDay * secondsPerDay);
    const std::string full = runtime::fullFilePath(path);
    if (end <= first) return named + full + " はどの日時も読めません（短すぎます）。";
    struct Civil {
        double year = 0, month = 0, day = 0, hours = 0, minutes = 0, seconds = 0, date = 0, time = 0;
    } a, b;
    EphmerisTimeToYYMMDDHHMSSCDYDT(first, ddu, 0, a.year, a.month, a.day, a.hours, a.minutes, a.seconds, a.date,
                                   a.time);
    EphmerisTimeToYYMMDDHHMSSCDYDT(end - 1, ddu, 0, b.year, b.month, b.day, b.hours, b.minutes, b.seconds, b.date,
                                   b.time);
    // Whole years only: the first year begins at its first second, the last
    // ends at its last one.
    const double firstYear = a.month == 1 && a.day == 1 && a.time == 0 ? a.year : a.year + 1;
    const double lastYear = b.month == 12 && b.day == 31 && b.time == 235959 ? b.year : b.year - 1;
    auto number = [](double v) { return runtime::FormatFloat("0", v); };
    if (firstYear <= lastYear)
        return named + full + " の範囲は" + number(firstYear) + "年から" + number(lastYear) + "年までです。";
    auto date = [&](const Civil& c) { return number(c.year) + "年" + number(c.month) + "月" + number(c.day) + "日"; };
    return named + full + " の範囲は" + date(a) + "から" + date(b) + "までです。";
}

namespace {

// A sample's longitude and declination in degrees: each integer divided by
// the scale, the two in one division of two lanes where the processor has
// them (the same quotients).
inline void sampleDegrees(const std::int32_t* v, double& lp, double& dc) {
#ifdef __SSE2__
    const __m128i units = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(v));
    const __m128d degrees = _mm_div_pd(_mm_cvtepi32_pd(units), _mm_set1_pd(ephemerisUnitsPerDegree));
    _mm_storel_pd(&lp, degrees);
    _mm_storeh_pd(&dc, degrees);
#else
    lp = v[0] / ephemerisUnitsPerDegree;
    dc = v[1] / ephemerisUnitsPerDegree;
#endif
}

}  // namespace

EphemerisSamples EphemerisWindow::samples(std::int32_t point, double x) const {
    const EphemerisSeries series = ephemerisSeriesOf(point);
    EphemerisSamples out;
    out.step = series.step;
    const std::int32_t first = Floor(x / series.step - 1.0);
    out.x = x - first * series.step;
    if (series.perBlock == 0 || first < 0 || first + 3 >= 3 * series.perBlock)
        throw std::out_of_range("ephemeris samples outside the blocks read");
    // Sample `first` lies in block first / perBlock; the next ones follow
    // in that block and then at the start of the next.
    int block = first / series.perBlock;
    int inBlock = first - block * series.perBlock;
    for (int i = 0; i < 4; ++i) {
        const EphemerisBlock& b = *blocks_[block];
        const int at = series.firstInt + 2 * inBlock;
        sampleDegrees(b.v.data() + at, out.lp[i], out.dc[i]);
        if (++inBlock == series.perBlock) {
            inBlock = 0;
            ++block;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// The readers

namespace {

bool addsNutation(std::uint8_t mode) { return mode == modeTrueGeometric || mode == modeTrueApparent; }
bool takesLightTime(std::uint8_t mode) { return mode == modeTrueApparent || mode == modeMeanApparent; }

// What one call needs of its moment, each computed once and only when
// asked for.
struct MomentContext {
    EphmerisTime m;
    double t;  // terrestrial-time day number
    std::uint8_t mode;
    double nutation = 0;  // nutation in longitude (degrees), modes 0 and 2

    // The analytic Moon's values that the call will ask for: the node, the
    // apogee, the distance (topocentric Moon).
    MomentContext(EphmerisTime moment, std::uint8_t positionMode, bool node, bool apogee, bool moonDistance)
        : m(moment),
          t(static_cast<double>(moment) / secondsPerDay),
          mode(positionMode),
          wantNode_(node),
          wantApogee_(apogee),
          wantDistance_(moonDistance) {
        if (addsNutation(mode)) nutation = nutationInLongitude(t);
    }
    // DistanceP of the point, in days; the Sun's part is computed on the
    // first call.
    double lightTime(std::int32_t point) const {
        if (!haveLight_) {
            light_ = lightTimeInstant(m);
            haveLight_ = true;
        }
        return pointDistanceAU(light_, point) * lightDaysPerAU;
    }
    // The analytic Moon's values named at construction, formed together on
    // the first call.
    const TrueMoonOfMoment& moon() const {
        if (!haveMoon_) {
            moon_ = trueMoonOfMoment(m, wantNode_, wantApogee_, wantDistance_);
            haveMoon_ = true;
        }
        return moon_;
    }
    // The mean obliquity of the moment, computed on the first call.
    const Obliquity& obliquity() const {
        if (!haveObliquity_) {
            obliquity_ = obliquityAt(m);
            haveObliquity_ = true;
        }
        return obliquity_;
    }

private:
    bool wantNode_, wantApogee_, wantDistance_;
    mutable LightTimeInstant light_{};
    mutable bool haveLight_ = false;
    mutable TrueMoonOfMoment moon_{};
    mutable bool haveMoon_ = false;
    mutable Obliquity obliquity_{};
    mutable bool haveObliquity_ = false;
};

// Direction by the one-second rule: the change of a longitude from one
// second before the moment to one second after it, here from the rate of
// its series (degrees per Julian century); within the 1e-8 degree taken for
// standing still, the same as the difference of the two longitudes.
std::int32_t directionOverTwoSeconds(double ratePerCentury) {
    const double delta = ratePerCentury * (2.0 / (secondsPerDay * daysPerJulianCentury));
    if (std::fabs(delta) < 0.00000001) return directionStationary;
    return delta < 0 ? directionRetrograde : directionDirect;
}

// Mean lunar node and apogee (degrees of the mean equinox of date) for d
// universal-time days and c Julian centuries from 2000 January 1.5.
double meanNode(double d, double c) { return DC360(125.044555 - DC360(d * 0.05295376277) + 0.0020756 * c * c); }
double meanApogee(double d, double c) { return DC360(DC360(d * 0.11140352) + 263.353243 - 0.0103217 * c * c); }

// Points 15 and 16 from the analytic Moon (kind 1) or the mean formulas
// (kind 2). Sets LP, DC and DR, and BP of the apogee.
void analyticNodeOrApogee(std::int32_t point, std::uint8_t nodeKind, const MomentContext& at, PlanetPointData& out) {
    const EphmerisTime m = at.m;
    double ra = 0;
    if (nodeKind == nodeTrue) {
        double latitude = 0;
        const TrueMoonOfMoment& moon = at.moon();
        if (point == pointLunarNode) {
            out.LP = moon.node.longitude;
            out.DR = directionOverTwoSeconds(moon.node.rate);
        } else {
            latitude = moon.apogeeLatitude;
            out.LP = moon.apogee.longitude;
            out.BP = latitude;
            out.DR = directionOverTwoSeconds(moon.apogee.rate);
        }
        if (addsNutation(at.mode)) out.LP = DC360(at.nutation + out.LP);
        LPBPTORADC(out.LP, latitude, at.obliquity(), ra, out.DC);
        return;
    }
    const double u = static_cast<double>(m - EphmerisTimeToEphmerisTimeDeltaTime(m)) / secondsPerDay;
    const double d = u - mjdJ2000;
    const double c = d / daysPerJulianCentury;
    if (point == pointLunarNode) {
        out.LP = meanNode(d, c);
        LPBPTORADC(out.LP, 0.0, at.obliquity(), ra, out.DC);
        out.DR = directionRetrograde;  // the mean node always moves back
    } else {
        out.LP = meanApogee(d, c);
        out.BP = 5.15668983 * std::sin((out.LP - meanNode(d, c)) / rad);
        LPBPTORADC(out.LP, out.BP, at.obliquity(), ra, out.DC);
        out.DR = directionDirect;  // the mean apogee always moves forward
    }
}

// A stored point interpolated at x days after the window's base day. Sets
// LP (with the nutation of modes 0 and 2), DR, DX and DC.
void interpolate(const EphemerisWindow& w, std::int32_t point, double x, const MomentContext& at,
                 PlanetPointData& out) {
    const EphemerisSamples s = w.samples(point, x);
    // As PP3LPEX and PP3DC interpolate, in the file's frame; the nutation
    // of the moment, the same for every point, is added once it is known.
    const double n = s.x / s.step;
    out.LP = DC360(interpolation::longitudeAt(s.lp[0], s.lp[1], s.lp[2], s.lp[3], n, s.step, out.DR, out.DX));
    if (addsNutation(at.mode)) out.LP = DC360(out.LP + at.nutation);
    out.DC = interpolation::declinationAt(s.dc[0], s.dc[1], s.dc[2], s.dc[3], n);
}

// Points 0 to 9 and 15 to 23 into `out`; false when the node kind leaves a
// node or apogee as the template holds it. lightTime says whether the point
// takes its light time in modes 2 and 3.
bool readPoint(const EphemerisWindow& w, std::int32_t point, const MomentContext& at, double longitude, double latitude,
               std::uint8_t nodeKind, std::uint8_t topocentric, EphmerisTime epoch, bool lightTime,
               PlanetPointData& out) {
    const bool nodeOrApogee = point == pointLunarNode || point == pointLunarApogee;
    if (nodeOrApogee && (nodeKind == nodeTrue || nodeKind == nodeMean)) {
        analyticNodeOrApogee(point, nodeKind, at, out);
    } else if (nodeOrApogee && nodeKind != nodeFromFile) {
        return false;
    } else {
        double x = w.offset;
        if (lightTime && takesLightTime(at.mode)) x -= at.lightTime(point);
        interpolate(w, point, x, at, out);
        if (point == pointMoon && topocentric == 1)
            SisaKeisan(at.m, at.obliquity(), at.moon().distance, longitude, latitude, out.LP, out.DC);
    }
    if (at.mode == modeFixedEquinox) SaisaKeisan(at.m, epoch, out.LP);
    return true;
}

}  // namespace

std::int32_t PlanetPointDataRead(EphmerisTime moment, double longitude, double latitude, const std::string& ephemeris,
                                 std::uint8_t mode, std::uint8_t nodeKind, std::uint8_t topocentric, EphmerisTime epoch,
                                 PlanetPoints& points) {
    moment = clampMoment(moment);
    epoch = clampMoment(epoch);
    EphemerisWindow w;
    if (const std::int32_t code = ephemerisWindowAt(ephemeris, moment, true, true, w); code != ephemerisReadOk)
        return code;
    const bool trueNodes = nodeKind == nodeTrue;
    const MomentContext at(moment, mode, trueNodes, trueNodes, topocentric == 1);
    points = Plants;
    static constexpr std::int32_t stored[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    for (const std::int32_t point : stored) {
        // The file's node and apogee never take a light time; the others do.
        const bool lightTime = point != pointLunarNode && point != pointLunarApogee;
        readPoint(w, point, at, longitude, latitude, nodeKind, topocentric, epoch, lightTime, points[point]);
    }
    ASCE(moment, longitude, latitude, epoch, mode, points);
    return ephemerisReadOk;
}

PlanetPointData PlanetPointDataRead2(EphmerisTime moment, double longitude, double latitude,
                                     const std::string& ephemeris, std::uint8_t mode, std::uint8_t nodeKind,
                                     std::uint8_t topocentric, EphmerisTime epoch, std::int32_t point,
                                     std::int32_t& code) {
    moment = clampMoment(moment);
    epoch = clampMoment(epoch);
    code = ephemerisReadOk;
    if (point == pointPartOfFortune) {
        PlanetPointData parts[3];
        const std::int32_t from[3] = {pointAscendant, pointMoon, pointSun};
        for (int i = 0; i < 3; ++i) {
            parts[i] = PlanetPointDataRead2(moment, longitude, latitude, ephemeris, mode, nodeKind, topocentric, epoch,
                                            from[i], code);
            if (code != ephemerisReadOk) return parts[i];
        }
        // The ecliptic point of that longitude; the obliquity of the moment.
        PlanetPointData out;
        out.LP = DC360(parts[0].LP + parts[1].LP - parts[2].LP);
        const double eps = EA(moment);
        const double l = out.LP / rad;
        const double alpha = std::atan2(std::sin(l) * std::cos(eps), std::cos(l));
        out.DC = std::atan(std::cos(alpha) * std::sin(l) * std::sin(eps) / std::cos(l)) * rad;
        out.DR = directionDirect;
        return out;
    }
    if (point >= pointAscendant && point <= pointEastPoint)
        return ASCE2(moment, longitude, latitude, epoch, mode, point);
    if (point < 0 || point > pointFurtherLast) return {};

    EphemerisWindow w;
    code = ephemerisWindowAt(ephemeris, moment, false, true, w);
    if (code != ephemerisReadOk) return {};
    // Only the Sun takes its light time here.
    const bool trueNodes = nodeKind == nodeTrue;
    const MomentContext at(moment, mode, trueNodes && point == pointLunarNode, trueNodes && point == pointLunarApogee,
                           point == pointMoon && topocentric == 1);
    PlanetPointData out;
    if (!readPoint(w, point, at, longitude, latitude, nodeKind, topocentric, epoch, point == pointSun, out))
        return Plants[point];
    return out;
}

}  // namespace astro
