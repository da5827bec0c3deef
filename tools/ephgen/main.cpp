// ephgen: writes the suite's binary ephemeris file for a range of days.

#include "frame.h"
#include "generator.h"
#include "source.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

namespace {

const char* const kUsage =
    "Usage: ephgen [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--threads N] [--quiet] FILE\n"
    "\n"
    "Writes the ephemeris file FILE: ten-day blocks of 256 little-endian 32-bit\n"
    "integers from the day --from (0h terrestrial time), as many whole blocks as\n"
    "end by the day --to. Without --from and --to it covers the whole range of its\n"
    "data, %s to %s. A range outside the data is refused.\n"
    "\n"
    "Samples are geometric geocentric positions (no light time, aberration or\n"
    "nutation): ecliptic longitude of the mean equinox of date and declination on\n"
    "the mean equator of date (IAU 2006 precession), in units of 1/11,900,000\n"
    "degree. Sources:\n"
    "  Sun, Moon, Mercury to Pluto, Ceres, Pallas, Juno, Vesta, Chiron:\n"
    "    Swiss Ephemeris files sepl_18, semo_18, seas_18 (JPL DE431).\n"
    "  Lunar node (slot 3): the true (osculating) node smoothed by a centred\n"
    "    running mean over one synodic month (29.530589 days); it keeps the\n"
    "    node's long-period motion and drops the half-monthly wobble that\n"
    "    five-day samples cannot carry.\n"
    "  Lunar apogee (slot 4): the library's interpolated apogee (SE_INTP_APOG).\n"
    "  1992 QB1 (15760) and Eris (136199): integrated numerically from JPL\n"
    "    osculating elements of 2022-08-09, heliocentric, with the planets as\n"
    "    perturbers.\n"
    "\n"
    "Options:\n"
    "  --from DATE    first day of the first block (Gregorian)\n"
    "  --to DATE      day by which the last block ends\n"
    "  --threads N    worker threads (default: the processors of the machine)\n"
    "  --quiet        no progress report\n"
    "  --help         this text\n";

// Parses YYYY-MM-DD (a valid Gregorian date) into a modified Julian day.
bool parseDate(const std::string& text, std::int32_t& mjd) {
    int year = 0;
    int month = 0;
    int day = 0;
    char tail = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &tail) != 3 ||
        text[4] != '-' || text[7] != '-') {
        return false;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31) {
        return false;
    }
    mjd = ephgen::dayOfDate(year, month, day);
    return astro::ephemerisBlockDate(mjd) == year * 10000 + month * 100 + day;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "ephgen: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::int32_t firstDay = ephgen::earliestFirstDay();
    std::int32_t endDay = ephgen::latestEndDay();
    int threads = static_cast<int>(std::thread::hardware_concurrency());
    bool quiet = false;
    std::string output;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool takesValue = arg == "--from" || arg == "--to" || arg == "--threads";
        if (takesValue && i + 1 >= argc) {
            return fail(arg + " needs a value");
        }
        if (arg == "--help" || arg == "-h") {
            std::printf(kUsage, ephgen::isoDate(ephgen::earliestFirstDay()).c_str(),
                        ephgen::isoDate(ephgen::latestEndDay()).c_str());
            return 0;
        } else if (arg == "--from" || arg == "--to") {
            const std::string text = argv[++i];
            if (!parseDate(text, arg == "--from" ? firstDay : endDay)) {
                return fail("not a date (YYYY-MM-DD): " + text);
            }
        } else if (arg == "--threads") {
            const std::string text = argv[++i];
            char* end = nullptr;
            const long n = std::strtol(text.c_str(), &end, 10);
            if (end == text.c_str() || *end != '\0' || n < 1 || n > 256) {
                return fail("not a thread count: " + text);
            }
            threads = static_cast<int>(n);
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return fail("unknown option " + arg + " (see --help)");
        } else if (output.empty()) {
            output = arg;
        } else {
            return fail("more than one output file given");
        }
    }
    if (output.empty()) {
        return fail("no output file given (see --help)");
    }
    if (threads < 1) {
        threads = 1;
    }

    ephgen::BlockRange range;
    const std::string problem = ephgen::planBlocks(firstDay, endDay, range);
    if (!problem.empty()) {
        return fail(problem);
    }

    const std::int32_t lastBlockDay = range.firstDay + astro::ephemerisBlockDays * (range.blockCount - 1);
    if (!quiet) {
        std::fprintf(stderr, "ephgen: %d blocks, %s to %s, into %s\n", range.blockCount,
                     ephgen::isoDate(range.firstDay).c_str(),
                     ephgen::isoDate(lastBlockDay + astro::ephemerisBlockDays).c_str(), output.c_str());
    }
    const auto start = std::chrono::steady_clock::now();
    int lastTenth = -1;
    auto progress = [&](int done, int total) {
        const int tenth = static_cast<int>(10LL * done / total);
        if (!quiet && tenth != lastTenth) {
            lastTenth = tenth;
            std::fprintf(stderr, "ephgen: %3d%% (%d of %d blocks)\n", tenth * 10, done, total);
        }
    };
    try {
        const auto ints = ephgen::generateBlocks(range, threads, progress);
        ephgen::writeEphemerisFile(output, ints);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    if (!quiet) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "ephgen: wrote %s (%lld bytes) in %.1f s\n", output.c_str(),
                     static_cast<long long>(range.blockCount) * astro::ephemerisBlockBytes, seconds);
    }
    return 0;
}
