/*
 * Builds an ephemeris as one flat vector of int32 values made of fixed-size blocks, each starting
 * ten days after the previous one. planBlocks checks a requested range and sets the block count.
 * generateBlocks has worker threads claim blocks from a shared atomic counter and fill them with
 * library-body samples. Meanwhile a separate thread integrates two small bodies over the whole
 * range, and their samples are merged into every block only after all threads are joined.
 * writeEphemerisFile stores the ints little-endian through a temporary file that is then renamed
 * over the target.
 */
#include "generator.h"

#include "frame.h"
#include "small_body.h"
#include "source.h"

#include <swephexp.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace ephgen {

namespace {
// The slow series: two samples a block, five days apart.
constexpr int kSlowSamples = astro::ephemerisSlotSeries(0).perBlock;
// The node, apogee and integrated-body loops index their slots with slot 0's count and step, so
// those slots must share slot 0's layout.
constexpr double kSlowStepDays = astro::ephemerisSlotSeries(0).step;
}  // namespace

namespace {

// Days the reference library's files serve with full precision: from
// 1800-01-01 0h TT up to (not including) 2400-01-01 0h TT.
constexpr double kDataFirstDay = -21504.0;
constexpr double kDataEndDay = 197641.0;

// Integration step of the numerically integrated bodies (days); it divides
// the five-day sample step.
constexpr double kSmallBodySubstep = 2.5;

// Gauss-Legendre abscissae and weights of order 8 (positive half), for the
// node's running mean (Abramowitz & Stegun 1964, table 25.4).
constexpr double kGaussX[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267, 0.9602898564975363};
constexpr double kGaussW[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};
// The window is split into 8 subintervals of 8 Gauss points each (4 abscissae, both signs).
// Together with the centre value, one smoothed node takes 65 library calls.
constexpr int kNodeSubintervals = 8;

// Maps into [-180, 180). For example, 190 gives 190 - 360*floor(370/360) = -170, and 180 gives
// -180.
double reduce180(double degrees) { return degrees - 360.0 * std::floor((degrees + 180.0) / 360.0); }

// Each series stores interleaved longitude/declination pairs, so callers step the index by 2 per
// sample.
void storePair(std::int32_t* block, int index, const MeanOfDate& p) {
    block[index] = longitudeUnits(p.longitude);
    block[index + 1] = declinationUnits(p.declination);
}

// Samples one series of a library body in a block whose first day is base.
void sampleBody(std::int32_t* block, const astro::EphemerisSeries& layout, int body, std::int32_t base) {
    // Sample i is taken at base + i*step. The same instant serves as the position time and as the
    // TT epoch of the frame conversion.
    for (int i = 0; i < layout.perBlock; ++i) {
        const double t = base + i * layout.step;
        double xyz[3];
        geocentricIcrs(body, t, xyz);
        storePair(block, layout.firstInt + 2 * i, meanOfDateFromIcrs(xyz, t));
    }
}

// Every series of a block but the integrated bodies.
void fillBlock(std::int32_t* block, std::int32_t base) {
    sampleBody(block, astro::ephemerisSunSeries, SE_SUN, base);
    sampleBody(block, astro::ephemerisMoonSeries, SE_MOON, base);
    // Entry p of this list fills planet series p, so the order must match the planet layout.
    const int inner[5] = {SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN};
    for (int p = 0; p < 5; ++p) {
        sampleBody(block, astro::ephemerisPlanetSeries(p), inner[p], base);
    }
    const std::pair<astro::EphemerisSlot, int> slow[] = {
        {astro::slotUranus, SE_URANUS}, {astro::slotNeptune, SE_NEPTUNE}, {astro::slotPluto, SE_PLUTO},
        {astro::slotCeres, SE_CERES},   {astro::slotPallas, SE_PALLAS},   {astro::slotJuno, SE_JUNO},
        {astro::slotVesta, SE_VESTA},   {astro::slotChiron, SE_CHIRON}};
    for (const auto& [slot, body] : slow) {
        sampleBody(block, astro::ephemerisSlotSeries(slot), body, base);
    }

    // The node lies on the ecliptic, so its latitude is 0. The apogee's declination uses its own
    // latitude.
    for (int i = 0; i < kSlowSamples; ++i) {
        const double t = base + i * kSlowStepDays;

        const double node = smoothedLunarNode(t);
        storePair(block, astro::ephemerisSlotSeries(astro::slotLunarNode).firstInt + 2 * i,
                  {node, declinationOfEcliptic(node, 0.0, t)});

        double apogee = 0.0;
        double apogeeLatitude = 0.0;
        lunarPointOfDate(SE_INTP_APOG, t, apogee, apogeeLatitude);
        storePair(block, astro::ephemerisSlotSeries(astro::slotLunarApogee).firstInt + 2 * i,
                  {apogee, declinationOfEcliptic(apogee, apogeeLatitude, t)});
    }

    // The block header holds the packed calendar date and the modified Julian day of the block's
    // first day.
    block[astro::ephemerisDateInt] = astro::ephemerisBlockDate(base);
    block[astro::ephemerisDayInt] = base;
}

// Longitude and declination of 1992 QB1 and Eris at every five-day instant
// of the range.
std::vector<std::vector<MeanOfDate>> integratedBodies(const BlockRange& range) {
    // Sample k lies at firstDay + 5k days. For example, 3 blocks give 6 samples, and sample b*2 +
    // i belongs to block b, sample i.
    const int count = range.blockCount * kSlowSamples;
    std::vector<std::vector<MeanOfDate>> result(2);
    std::vector<std::exception_ptr> errors(2);
    std::vector<std::thread> workers;
    const OrbitalElements* bodies[2] = {&kAlbionElements, &kErisElements};
    for (int b = 0; b < 2; ++b) {
        // Each thread writes only result[b] and errors[b], so no lock is needed. Each thread
        // constructs its own SourceSession.
        workers.emplace_back([&, b] {
            try {
                SourceSession session;
                const auto positions = integrateSmallBodies({*bodies[b]}, range.firstDay, kSlowStepDays, count,
                                                            kSmallBodySubstep, libraryPerturbers, perturberMasses());
                result[b].resize(static_cast<std::size_t>(count));
                for (int k = 0; k < count; ++k) {
                    result[b][k] = meanOfDateFromIcrs(positions[0][k].data(), range.firstDay + kSlowStepDays * k);
                }
            } catch (...) {
                errors[b] = std::current_exception();
            }
        });
    }
    for (auto& w : workers) {
        w.join();
    }
    // Both threads are joined first, because destroying a joinable std::thread terminates the
    // program. The first error in body order is then rethrown.
    for (const auto& e : errors) {
        if (e) {
            std::rethrow_exception(e);
        }
    }
    return result;
}

}  // namespace

// smoothedLunarNode samples half a synodic month before each instant, so the first day keeps that
// margin above the data start, rounded up to a whole day.
std::int32_t earliestFirstDay() { return static_cast<std::int32_t>(std::ceil(kDataFirstDay + 0.5 * kSynodicMonth)); }

// The last slow sample plus half a synodic month must stay below kDataEndDay. Flooring the last
// block start and adding one block gives the exclusive end day.
std::int32_t latestEndDay() {
    // The last slow sample lies five days into the last block.
    const double lastStart = kDataEndDay - 0.5 * kSynodicMonth - kSlowStepDays;
    return static_cast<std::int32_t>(std::floor(lastStart)) + astro::ephemerisBlockDays;
}

// Returns an empty string on success and fills range. On failure it returns a message and leaves
// range unchanged. The block count rounds down: 25 days give 2 blocks and are rejected, while 35
// days give 3 blocks with the last 5 days unused.
std::string planBlocks(std::int32_t firstDay, std::int32_t endDay, BlockRange& range) {
    const std::string supported =
        "the data serve blocks from " + isoDate(earliestFirstDay()) + " to " + isoDate(latestEndDay());
    if (firstDay < earliestFirstDay() || endDay > latestEndDay()) {
        return "the range " + isoDate(firstDay) + " to " + isoDate(endDay) + " lies outside the data: " + supported;
    }
    const std::int32_t blocks = (endDay - firstDay) / astro::ephemerisBlockDays;
    if (endDay <= firstDay || blocks < 3) {
        return "the range " + isoDate(firstDay) + " to " + isoDate(endDay) + " holds fewer than three ten-day blocks";
    }
    range.firstDay = firstDay;
    range.blockCount = blocks;
    return {};
}

// Every sample is unwrapped around the central value so that values near 0/360 average correctly.
// For example, with centre 359 a sample at 1 counts as 359 + reduce180(-358) = 361.
double smoothedLunarNode(double mjdTT) {
    double centre = 0.0;
    double latitude = 0.0;
    lunarPointOfDate(SE_TRUE_NODE, mjdTT, centre, latitude);

    // Mean of the longitude, unwrapped around the centre value, over the
    // window [t - W/2, t + W/2], by Gauss-Legendre quadrature on subintervals.
    const double width = kSynodicMonth / kNodeSubintervals;
    double sum = 0.0;
    for (int s = 0; s < kNodeSubintervals; ++s) {
        // The window starts half a synodic month before mjdTT, and mid is the centre of
        // subinterval s.
        const double mid = mjdTT - 0.5 * kSynodicMonth + (s + 0.5) * width;
        for (int g = 0; g < 4; ++g) {
            for (int sign : {-1, 1}) {
                double longitude = 0.0;
                lunarPointOfDate(SE_TRUE_NODE, mid + sign * 0.5 * width * kGaussX[g], longitude, latitude);
                sum += kGaussW[g] * (centre + reduce180(longitude - centre));
            }
        }
    }
    // Each subinterval's weights sum to 2: the mean is sum / (2 n).
    const double mean = sum / (2.0 * kNodeSubintervals);
    // Wraps the mean back into [0, 360).
    return mean - 360.0 * std::floor(mean / 360.0);
}

std::vector<std::int32_t> generateBlocks(const BlockRange& range, int threads, const ProgressReport& progress) {
    // Starts zeroed, and the integrated-body slots stay zero until the merge below.
    std::vector<std::int32_t> ints(static_cast<std::size_t>(range.blockCount) * astro::ephemerisBlockInts, 0);

    std::vector<std::vector<MeanOfDate>> integrated;
    std::exception_ptr integrationError;
    std::thread integration([&] {
        try {
            integrated = integratedBodies(range);
        } catch (...) {
            integrationError = std::current_exception();
        }
    });

    // The integrated bodies are filled in once their integration is done.
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::atomic<bool> failed{false};
    std::exception_ptr workerError;
    std::mutex errorMutex;
    std::vector<std::thread> workers;
    for (int w = 0; w < std::max(1, threads); ++w) {
        workers.emplace_back([&] {
            try {
                SourceSession session;
                // next++ is atomic, so every block index is handed to exactly one worker. Checking
                // failed stops the others after any worker throws.
                for (int b = next++; b < range.blockCount && !failed; b = next++) {
                    fillBlock(&ints[static_cast<std::size_t>(b) * astro::ephemerisBlockInts],
                              range.firstDay + astro::ephemerisBlockDays * b);
                    ++done;
                }
            } catch (...) {
                // Only the first worker error is kept. The mutex guards workerError against
                // concurrent catches.
                std::lock_guard<std::mutex> lock(errorMutex);
                if (!workerError) {
                    workerError = std::current_exception();
                }
                failed = true;
            }
        });
    }
    // Polls every 100 ms. The progress callback runs on this thread and may see a done count that
    // is already stale.
    while (done < range.blockCount && !failed) {
        if (progress) {
            progress(done, range.blockCount);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (auto& w : workers) {
        w.join();
    }
    // The integration thread is joined even after a worker failure. A worker error is rethrown in
    // preference to an integration error.
    integration.join();
    if (workerError) {
        std::rethrow_exception(workerError);
    }
    if (integrationError) {
        std::rethrow_exception(integrationError);
    }

    // Every worker has finished here, so the integrated samples can be written without locks.
    for (int b = 0; b < range.blockCount; ++b) {
        std::int32_t* block = &ints[static_cast<std::size_t>(b) * astro::ephemerisBlockInts];
        for (int i = 0; i < kSlowSamples; ++i) {
            const std::size_t sample = static_cast<std::size_t>(b) * kSlowSamples + i;
            storePair(block, astro::ephemerisSlotSeries(astro::slotAlbion).firstInt + 2 * i, integrated[0][sample]);
            storePair(block, astro::ephemerisSlotSeries(astro::slotEris).firstInt + 2 * i, integrated[1][sample]);
        }
    }
    if (progress) {
        progress(range.blockCount, range.blockCount);
    }
    return ints;
}

// Writes each int least significant byte first, independent of host order: 0x01020304 becomes
// bytes 04 03 02 01. The target path only ever receives a fully written file, by rename.
void writeEphemerisFile(const std::string& path, const std::vector<std::int32_t>& ints) {
    const std::filesystem::path target(path);
    std::filesystem::path temporary = target;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            throw std::runtime_error("cannot create " + temporary.string());
        }
        std::vector<unsigned char> bytes(ints.size() * 4);
        for (std::size_t i = 0; i < ints.size(); ++i) {
            const auto u = static_cast<std::uint32_t>(ints[i]);
            bytes[4 * i] = static_cast<unsigned char>(u & 0xFF);
            bytes[4 * i + 1] = static_cast<unsigned char>((u >> 8) & 0xFF);
            bytes[4 * i + 2] = static_cast<unsigned char>((u >> 16) & 0xFF);
            bytes[4 * i + 3] = static_cast<unsigned char>((u >> 24) & 0xFF);
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing before the check makes flush failures show in the stream state. A failed write
        // removes the partial file.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    std::error_code error;
    // On a failed rename the temporary file is removed, reusing the error code only to silence
    // that removal.
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("cannot rename the new file to " + target.string());
    }
}

}  // namespace ephgen
