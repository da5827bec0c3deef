// The Four Pillars interpretation texts (四柱.dat in the system data folder,
// CP932, one text a line) and the lines of the explanation window.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "fourpillars.h"

namespace sichu {

inline constexpr const char* kTextsFile = "四柱.dat";
inline constexpr int kTextLineCount = 347;

struct SichuTexts {
    std::array<std::string, 120> stageGod;    // stage x 10 + ten god of the stem
    std::array<std::string, 10> stem;         // 甲 .. 癸
    std::array<std::string, 12> branch;       // 子 .. 亥
    std::array<std::string, 100> godPair;     // stem god x 10 + hidden-stem god
    std::array<std::string, 48> stagePillar;  // stage x 4 + pillar
    std::array<std::string, 58> star;         // 1..57; 0 is empty
};

// The six blocks in file order. Throws runtime::EInOutError when the file
// is missing, unreadable or shorter than 347 lines.
SichuTexts readSichuTexts(const std::string& path);
// The same from lines already read (at least 347).
SichuTexts sichuTextsFromLines(const std::vector<std::string>& lines);

// The lines of the explanation window for a chart.
std::vector<std::string> explanationLines(const FourPillarsChart& chart, const SichuTexts& texts);

}  // namespace sichu
