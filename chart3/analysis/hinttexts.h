// The interpretation texts of the chart programs' hint windows, read from
// four CP932 files of the system data folder (stem + "." + language code,
// else stem + ".txt"):
//   PLANETS  6 categories (hint kinds 1 to 6) x 14 points x 8 lines
//   P_IN_H   12 houses x 14 points x 8 lines
//   houses   12 houses x 8 lines
//   aspects  91 pairs of the 14 points, each a heading line and the texts
//            of the aspect classes 0, 1 and 2 after a 4-byte prefix
// The 14 points with texts are chart points 0 to 9 and 17 to 20, in that
// order. Nothing here reads the chart state: both chart programs use it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "chart3/render/languagefile.h"

namespace chart3 {

inline constexpr int kHintRecordLines = 8;
inline constexpr int kHintTextPoints = 14;
inline constexpr int kHintPlanetKinds = 6;
inline constexpr int kHintHouses = 12;
inline constexpr int kHintAspectClasses = 3;
// The bytes of an aspect text: from byte 5 of its line, 255 at most.
inline constexpr std::size_t kHintAspectPrefixBytes = 4;
inline constexpr std::size_t kHintAspectTextBytes = 255;

// Whether a chart popup offers the point hints for a hint target (ring x
// 100 + point, or a point): the points with meaning texts, 0 to 9 and 17
// to 20.
bool PointHasMeaningTexts(std::int32_t hintTarget);

// The text record of chart point p (0 to 9 and 17 to 20 have texts): p up
// to 10 is its own record, later points p - 7.
std::int32_t HintPointRecord(std::int32_t point);
// The aspect-text index 0 to 13 of a chart point (taken mod 24), or -1 for
// a point without texts.
std::int32_t HintTextPoint(std::int32_t point);
// The class of an aspect index of the finder (0 to 23 the angles, 24
// parallel, 25 contra-parallel) that picks its aspect text: 0 the
// conjunction and the parallels, 1 the soft and 2 the hard aspects.
std::int32_t HintAspectClass(std::int32_t aspect);

// One text file as UTF-8 lines. A missing file has no lines, `found` false;
// bytes that are no CP932 read as replacement characters.
struct HintTextFile {
    std::string path;
    bool found = false;
    std::vector<std::string> lines;  // UTF-8
    std::vector<std::string> raw;    // the lines' CP932 bytes
};

HintTextFile ReadHintTextFile(const std::string& path);

// The eight lines of a record starting after `first` lines of the file;
// lines the file lacks are empty. A missing file gives one line naming it,
// then empty lines.
std::vector<std::string> HintRecord(const HintTextFile& file, std::size_t first);

// Lines before a record: kind 1 to 6 and point record t of PLANETS; house 1
// to 12 and record t of P_IN_H; house record h (1-based) of houses.
std::size_t PlanetsRecordStart(std::int32_t kind, std::int32_t record);
std::size_t PointInHouseRecordStart(std::int32_t house, std::int32_t record);
std::size_t HouseRecordStart(std::int32_t house);

// The aspect texts of the 91 pairs, by text index of both points (either
// order) and class; empty where the file has none.
class AspectTexts {
public:
    AspectTexts() = default;
    explicit AspectTexts(const HintTextFile& file);
    const std::string& Text(std::int32_t point1, std::int32_t point2, std::int32_t aspectClass) const;

private:
    std::array<std::array<std::array<std::string, kHintAspectClasses>, kHintTextPoints>, kHintTextPoints> texts_{};
};

// Sorts the lines of an aspect list by ascending key(line): for each place
// from the first, the first of the smallest keys there and after it is
// swapped into it.
template <class Line, class Key>
void SortHintLines(std::vector<Line>& lines, Key key) {
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        std::size_t smallest = i;
        for (std::size_t j = i + 1; j < lines.size(); ++j)
            if (key(lines[j]) < key(lines[smallest])) smallest = j;
        if (smallest != i) std::swap(lines[i], lines[smallest]);
    }
}

// The line a hint window shows for a text file it could not find.
std::string MissingHintFileLine(const std::string& path);

}  // namespace chart3
