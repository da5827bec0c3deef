/*
 * Maps chart points and aspect indices onto the record layouts of the hint text files, reads those
 * CP932 files into UTF-8 lines, and cuts eight-line records out of them. ReadHintTextFile fills
 * the parallel raw and lines vectors. HintRecord and the record-start functions index lines, while
 * AspectTexts parses raw, so its 4-byte prefix and 255-byte cut count CP932 bytes. Every text
 * lookup passes through HintTextPoint, so points of either chart find their pair.
 */
#include "hinttexts.h"

#include <algorithm>

#include "runtime/paths.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

namespace chart3 {

namespace {

// The chart point of each text index.
constexpr std::array<std::int32_t, kHintTextPoints> kTextPoints = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 18, 19, 20};

// Class by aspect index 0 to 25 (the families of 60, 120, 30, 36, 360/7,
// 72 and 144 degrees are soft; 90, 180, 45, 150 and 135 hard).
constexpr std::array<std::int32_t, 26> kAspectClass = {0, 1, 1, 2, 1, 1, 1, 2, 1, 2, 1, 2, 2,
                                                       2, 1, 2, 1, 2, 1, 1, 1, 2, 1, 1, 0, 0};

// AspectTexts::Text returns this by reference for an unknown point or class, so it has to outlive
// every caller.
const std::string kEmpty;

}  // namespace

bool PointHasMeaningTexts(std::int32_t hintTarget) {
    // The ring is stripped first: 117 gives 17, which has texts, and 110 gives 10, which has none.
    const std::int32_t p = hintTarget % 100;
    return p < 10 || (p >= 17 && p <= 20);
}

// This puts points 17 to 20 at records 10 to 13, straight after the ten records of points 0 to 9.
std::int32_t HintPointRecord(std::int32_t point) { return point <= 10 ? point : point - 7; }

std::int32_t HintTextPoint(std::int32_t point) {
    // The double modulo folds negative numbers too: 25 gives 1 and -1 gives 23.
    const std::int32_t p = ((point % 24) + 24) % 24;
    const auto it = std::find(kTextPoints.begin(), kTextPoints.end(), p);
    return it == kTextPoints.end() ? -1 : static_cast<std::int32_t>(it - kTextPoints.begin());
}

std::int32_t HintAspectClass(std::int32_t aspect) {
    // Indices outside the table fall to class 0, as the conjunction does.
    if (aspect < 0 || aspect >= static_cast<std::int32_t>(kAspectClass.size())) return 0;
    return kAspectClass[static_cast<std::size_t>(aspect)];
}

HintTextFile ReadHintTextFile(const std::string& path) {
    HintTextFile file;
    file.path = path;
    // Here found stays false and both vectors stay empty.
    if (!runtime::fileExists(path)) return file;
    try {
        file.raw = runtime::readSjisLines(path);
    } catch (const std::exception&) {
        // An unreadable file counts as a missing one: the window names it.
        return file;
    }
    file.found = true;
    // Each raw line is converted in order, so index i of lines and of raw name the same file line.
    file.lines.reserve(file.raw.size());
    for (const std::string& line : file.raw) file.lines.push_back(runtime::sjisToUtf8(line));
    return file;
}

std::vector<std::string> HintRecord(const HintTextFile& file, std::size_t first) {
    std::vector<std::string> record(kHintRecordLines);
    if (!file.found) {
        record[0] = MissingHintFileLine(file.path);
        return record;
    }
    for (std::size_t i = 0; i < record.size(); ++i) {
        // If first lies past the end of the file, the whole record is eight empty lines.
        if (first + i < file.lines.size()) record[i] = file.lines[first + i];
    }
    return record;
}

std::size_t PlanetsRecordStart(std::int32_t kind, std::int32_t record) {
    return static_cast<std::size_t>(std::max(0, (kind - 1) * kHintTextPoints * kHintRecordLines +
                                                    kHintRecordLines * record));
}

std::size_t PointInHouseRecordStart(std::int32_t house, std::int32_t record) {
    // P_IN_H repeats the PLANETS block layout, with a house in place of a kind: house 12, record 1
    // gives 11 × 112 + 8 = 1240.
    return PlanetsRecordStart(house, record);
}

std::size_t HouseRecordStart(std::int32_t house) {
    return static_cast<std::size_t>(std::max(0, kHintRecordLines * (house - 1)));
}

AspectTexts::AspectTexts(const HintTextFile& file) {
    std::size_t line = 0;
    for (int a = 0; a < kHintTextPoints; ++a) {
        for (int b = a + 1; b < kHintTextPoints; ++b) {
            ++line;  // the pair's heading
            for (int c = 0; c < kHintAspectClasses; ++c, ++line) {
                // A short file stops parsing here, and every later pair and class keeps an empty
                // text.
                if (line >= file.raw.size()) return;
                const std::string& raw = file.raw[line];
                // A line no longer than its prefix leaves the text empty, but the loop increment
                // still moves line past it.
                if (raw.size() <= kHintAspectPrefixBytes) continue;
                // The line is cut in CP932 bytes before conversion, and substr clamps a shorter
                // line at its end.
                const std::string text = runtime::sjisToUtf8(raw.substr(kHintAspectPrefixBytes, kHintAspectTextBytes));
                texts_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)][static_cast<std::size_t>(c)] = text;
                // The text is stored under both orders, so Text needs no ordering of its two
                // points.
                texts_[static_cast<std::size_t>(b)][static_cast<std::size_t>(a)][static_cast<std::size_t>(c)] = text;
            }
        }
    }
}

const std::string& AspectTexts::Text(std::int32_t point1, std::int32_t point2, std::int32_t aspectClass) const {
    const std::int32_t a = HintTextPoint(point1), b = HintTextPoint(point2);
    if (a < 0 || b < 0 || aspectClass < 0 || aspectClass >= kHintAspectClasses) return kEmpty;
    return texts_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)][static_cast<std::size_t>(aspectClass)];
}

std::string MissingHintFileLine(const std::string& path) { return "テキストファイルがありません: " + path; }

}  // namespace chart3
