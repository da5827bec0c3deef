// Nine Star Ki boards and readings: the nine-palace board of a centre star,
// where the natal star stands on it, the star another board puts there,
// their relation by the five elements, the supporting star and the warning
// mark of a reading. Plain computation.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace sangen {

// Palaces by board position 0..8 in reading order, south on top.
inline constexpr std::array<const char*, 9> kPalaceNames = {"巽", "離", "坤", "震", "中", "兌", "艮", "坎", "乾"};
// Short (board) and full names of the stars 1..9 (index 0 unused).
inline constexpr std::array<const char*, 10> kStarShortNames = {"",   "一", "二", "三", "四",
                                                                "五", "六", "七", "八", "九"};
inline constexpr std::array<const char*, 10> kStarFullNames = {
    "", "一白水星", "二黒土星", "三碧木星", "四緑木星", "五黄土星", "六白金星", "七赤金星", "八白土星", "九紫火星"};

enum class Element { Water, Earth, Wood, Metal, Fire };
Element elementOf(int star);

// Relation of a star to the natal star.
enum Relation : int { relationMiddle = 0, relationGreat = 1, relationBad = 2 };  // 中吉 大吉 大凶
inline constexpr std::array<const char*, 3> kRelationWords = {"中吉", "大吉", "大凶"};

// Warning marks (0 none).
inline constexpr std::array<const char*, 4> kMarkWords = {"", "神の崇", "仏の崇", "生霊の崇"};

// The board of centre star b: the star at each position, rising(b + k - 1).
std::array<int, 9> Board(int centre);

// The position of `natal` on the board of `centre` (the last match of 0..8).
int NatalPalace(int natal, int centre);

// The star that the board of centre c puts where the natal star stands on
// the board of centre b: rising(natal + c - b - 1).
int OverlayStar(int natal, int baseCentre, int overlayCentre);

// Relation of star s to natal star n: same element 中吉, one generates the
// other 大吉, one overcomes the other 大凶.
Relation RelationOf(int natal, int star);

// The supporting star of a 大凶 overlay e: the last of f, g that the natal
// star's row asks for; 0 for none (and for any relation other than 大凶).
int SupportingStar(int natal, int overlay, int f, int g);

// The warning mark of a reading: natal star, its palace on the base board,
// the overlay star.
int WarningMark(int natal, int palace, int overlay);

// The four readings: base pillar, overlay pillar, the two candidate pillars
// of the supporting star (pillars 0 year, 1 month, 2 day, 3 hour), label.
struct ReadingPlan {
    int base, overlay, f, g;
    const char* label;
};
inline constexpr std::array<ReadingPlan, 4> kReadings = {{
    {3, 1, 0, 2, "一番掛け　過去現在目的"},
    {2, 0, 1, 3, "二番掛け　過去現在目的"},
    {0, 2, 1, 3, "三番掛け　経過或は変化"},
    {1, 3, 0, 2, "四番掛け　結果　　　　"},
}};

// One reading worked out from the four pillar stars (year, month, day, hour).
struct Reading {
    int palace = 0;   // natal star's position on the base board
    int overlay = 1;  // overlay star at that palace
    Relation relation = relationMiddle;
    int mark = 0;
    int support = 0;  // 0: none
};
Reading WorkOutReading(int natal, const std::array<int, 4>& pillarStars, const ReadingPlan& plan);

}  // namespace sangen
