// The ephemeris file generator: samples every body of the block layout over
// a range of days and writes the file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ephgen {

// Synodic month (days): the window of the lunar node's running mean.
inline constexpr double kSynodicMonth = 29.530589;

// The blocks to write: the first block's first day (modified Julian day,
// TT) and the number of blocks.
struct BlockRange {
    std::int32_t firstDay = 0;
    std::int32_t blockCount = 0;
};

// Days the source data can serve: the first block may start on
// earliestFirstDay, the last block must end by latestEndDay (modified Julian
// days). The lunar node's running mean needs half a synodic month of data
// beyond the samples at each end.
std::int32_t earliestFirstDay();
std::int32_t latestEndDay();

/*
 * planBlocks: the blocks that cover a range of days.
 *
 * Given:
 *   firstDay  int32  first day of the first block (modified Julian day, TT)
 *   endDay    int32  day by which the last block ends
 * Returned:
 *   range     BlockRange  blocks from firstDay, as many whole ten-day
 *                         blocks as end by endDay
 * Returned (function value):
 *             std::string  empty when the range can be generated, else a
 *                          message saying why not
 * Notes:
 *   1) A range outside earliestFirstDay..latestEndDay is refused, and so is
 *      one of fewer than three blocks (the reader serves a moment from three
 *      consecutive blocks).
 */
std::string planBlocks(std::int32_t firstDay, std::int32_t endDay, BlockRange& range);

// Called now and then with the number of blocks done and the total.
using ProgressReport = std::function<void(int done, int total)>;

/*
 * generateBlocks: the integers of every block of a range.
 *
 * Given:
 *   range     BlockRange  blocks to compute (as planBlocks gives them)
 *   threads   int         worker threads (at least 1)
 *   progress  ProgressReport  may be empty
 * Returned (function value):
 *   256 integers per block, block after block
 * Notes:
 *   1) Throws SourceError when the reference library cannot serve a sample.
 */
std::vector<std::int32_t> generateBlocks(const BlockRange& range, int threads, const ProgressReport& progress);

/*
 * writeEphemerisFile: writes the integers as little-endian 32-bit values.
 * The file appears under its name only when it is complete (written to a
 * temporary file in the same folder, then renamed). Throws
 * std::runtime_error on an I/O failure.
 */
void writeEphemerisFile(const std::string& path, const std::vector<std::int32_t>& ints);

// Running mean of the library's true lunar node over one synodic month
// centred on the instant (degrees, mean equinox of date, 0..360).
double smoothedLunarNode(double mjdTT);

}  // namespace ephgen
