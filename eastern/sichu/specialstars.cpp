// The special stars (神殺) of the five columns.
#include <algorithm>

#include "fourpillars.h"

namespace sichu {
namespace {

using eastern::floorMod;

// The chart value that indexes a rule's targets can be the month branch (0..11), the day stem
// (0..9, so entries 10 and 11 are -1), the nattin element (0..4, so entries 5..11 are -1), or a
// year or day branch.
enum Key { KeyMonthBranch, KeyDayStem, KeyElement, KeyYearDayBranch };
// There is one bit per column constant, tested as 1u << col in Placer::match. kP is the life
// palace.
enum Mask : unsigned {
    kY = 1u << columnYear,
    kM = 1u << columnMonth,
    kD = 1u << columnDay,
    kH = 1u << columnHour,
    kP = 1u << columnPalace
};

// A plain table: for the key value a target stem or branch (-1 none); the
// star goes to every column in `columns` whose stem (or branch) matches.
struct TableRule {
    int star;
    bool good;
    Key key;
    // When true, the rule compares pillar stems; when false, it compares branches. The palace can
    // only ever match a branch.
    bool stems;
    unsigned columns;
    std::array<int, 12> targets;
};

// Placer::tablesOf walks these rows from top to bottom, and star 22's two rows are told apart only
// by position. Each repeated row of a star (15, 16, 17, 19, 20, 45) adds its own target, and
// Placer::add keeps one entry per column. For example, star 3 with month 寅 (2) reads targets[2] =
// 2, so every pillar with stem 丙 gets it.
constexpr TableRule kTables[] = {
    {3, true, KeyMonthBranch, true, kY | kM | kD | kH, {8, 6, 2, 0, 8, 6, 2, 0, 8, 6, 2, 0}},
    {5, true, KeyMonthBranch, true, kY | kM | kD | kH, {3, 1, 7, 5, 3, 1, 7, 5, 3, 1, 7, 5}},
    {6, true, KeyMonthBranch, false, kY | kM | kD | kH | kP, {4, 1, 10, 7, 4, 1, 10, 7, 4, 1, 10, 7}},
    {7, true, KeyMonthBranch, true, kY | kM | kD | kH, {2, 0, 8, 6, 2, 0, 8, 6, 2, 0, 8, 6}},
    {8, false, KeyMonthBranch, false, kY | kD | kH | kP, {9, 4, 5, 0, 1, 8, 3, 10, 11, 6, 7, 2}},
    {9, false, KeyMonthBranch, false, kY | kM | kD | kP, {0, 1, 8, 9, 10, 11, 0, 1, 8, 9, 10, 11}},
    {10, false, KeyMonthBranch, false, kY | kM | kD | kP, {0, 11, 2, 3, 8, 1, 10, 9, 4, 5, 6, 7}},
    {11, false, KeyMonthBranch, false, kY | kM | kD | kP, {8, 9, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7}},
    {12, false, KeyMonthBranch, false, kY | kM | kD | kP, {6, 11, 1, 7, 2, 8, 3, 9, 4, 10, 5, 2}},
    {13, false, KeyMonthBranch, false, kY | kM | kD | kP, {8, 10, 0, 2, 4, 6, 8, 10, 0, 2, 4, 6}},
    {14, false, KeyMonthBranch, false, kY | kM | kD | kP, {5, 7, 9, 11, 1, 3, 5, 7, 9, 11, 1, 3}},
    {15, false, KeyMonthBranch, false, kY | kM | kD | kP, {2, 2, 7, 10, 11, 0, 0, 0, 1, 1, 1, 2}},
    {15, false, KeyMonthBranch, false, kY | kM | kD | kP, {3, 3, 7, 10, 11, 4, 4, 4, 8, 8, 8, 3}},
    {15, false, KeyMonthBranch, false, kY | kM | kD | kP, {6, 6, 7, 10, 11, 5, 5, 5, 9, 9, 9, 6}},
    {16, false, KeyMonthBranch, false, kY | kM | kD | kP, {0, 0, 0, 0, 0, 5, 5, 5, 1, 1, 1, 0}},
    {16, false, KeyMonthBranch, false, kY | kM | kD | kP, {6, 6, 1, 1, 1, 10, 10, 10, 8, 8, 8, 6}},
    {16, false, KeyMonthBranch, false, kY | kM | kD | kP, {-1, -1, 2, 2, 2, 11, 11, 10, -1, -1, -1, -1}},
    {16, false, KeyMonthBranch, false, kY | kM | kD | kP, {-1, -1, 9, 9, 9, -1, -1, -1, -1, -1, -1, -1}},
    {17, false, KeyMonthBranch, false, kY | kM | kD | kP, {1, 1, 4, 4, 4, 7, 7, 7, 10, 10, 10, 1}},
    {17, false, KeyMonthBranch, false, kY | kM | kD | kP, {2, 2, 5, 5, 5, 8, 8, 8, 11, 11, 11, 2}},
    {18, false, KeyMonthBranch, false, kY | kM | kD | kP, {1, 1, 4, 4, 4, 7, 7, 7, 10, 10, 10, 1}},
    {19, false, KeyMonthBranch, false, kY | kM | kD | kP, {7, 7, 2, 2, 2, 7, 7, 7, 3, 3, 3, 7}},
    {19, false, KeyMonthBranch, false, kY | kM | kD | kP, {11, 11, 8, 8, 8, -1, -1, -1, 9, 9, 9, 11}},
    {20, false, KeyMonthBranch, false, kY | kM | kD | kP, {5, 5, 4, 4, 4, 0, 0, 0, 1, 1, 1, 5}},
    {20, false, KeyMonthBranch, false, kY | kM | kD | kP, {8, 8, 9, 9, 9, 3, 3, 3, 2, 2, 2, 8}},
    {20, false, KeyMonthBranch, false, kY | kM | kD | kP, {11, 11, 10, 10, 10, 7, 7, 7, 6, 6, 6, 11}},
    {22, true, KeyDayStem, false, kY | kM | kD | kH | kP, {7, 8, 9, 11, 1, 0, 1, 2, 3, 5, -1, -1}},
    {22, true, KeyDayStem, false, kY | kM | kD | kH | kP, {1, 0, 11, 9, 7, 8, 7, 6, 5, 3, -1, -1}},
    {23, true, KeyDayStem, false, kY | kM | kD | kP, {7, 4, 5, 9, 10, 3, 11, 8, 2, 6, -1, -1}},
    {24, true, KeyDayStem, false, kY | kM | kD | kP, {0, 1, 0, 9, 8, 7, 6, 5, 4, 4, -1, -1}},
    {25, true, KeyDayStem, false, kY | kM | kD | kH | kP, {11, 10, 8, 7, 8, 7, 5, 4, 2, 1, -1, -1}},
    {26, true, KeyDayStem, false, kY | kM | kD | kH | kP, {2, 3, 5, 6, 5, 6, 8, 9, 11, 0, -1, -1}},
    {27, true, KeyDayStem, false, kY | kM | kD | kH | kP, {5, 6, 5, 6, 8, 9, 11, 0, 2, 3, -1, -1}},
    {28, true, KeyDayStem, false, kY | kM | kD | kH | kP, {4, 5, 6, 7, 8, 9, 0, 1, 2, 3, -1, -1}},
    {29, true, KeyDayStem, false, kY | kM | kD | kH | kP, {5, 6, 8, 9, 8, 9, 6, 0, 2, 3, -1, -1}},
    {30, true, KeyDayStem, false, kY | kM | kD | kH | kP, {5, 7, 5, 7, 5, 7, 11, 1, 11, 1, -1, -1}},
    {31, true, KeyDayStem, false, kY | kM | kD | kH | kP, {4, 5, 7, 8, 7, 8, 10, 11, 1, 2, -1, -1}},
    {32, false, KeyDayStem, false, kY | kM | kD | kH | kP, {3, 4, 6, 7, 6, 7, 9, 10, 0, 1, -1, -1}},
    {33, false, KeyDayStem, false, kY | kM | kD | kH | kP, {9, 10, 0, 1, 0, 1, 3, 4, 6, 7, -1, -1}},
    {34, true, KeyDayStem, false, kY | kM | kD | kH | kP, {8, 6, 2, 7, 4, 4, 10, 9, 0, 8, -1, -1}},
    {35, true, KeyDayStem, false, kY | kM | kD | kH | kP, {9, 8, 0, 11, 3, 2, 6, 5, 1, 4, -1, -1}},
    {36, false, KeyDayStem, false, kY | kM | kD | kH | kP, {9, 10, 7, 8, 5, 6, 4, 3, 11, 2, -1, -1}},
    {37, false, KeyDayStem, false, kY | kM | kD | kH | kP, {11, 6, 2, 9, 2, 9, 5, 0, 8, 3, -1, -1}},
    {38, true, KeyDayStem, false, kY | kM | kD | kH | kP, {0, 11, 3, 2, 6, 5, 6, 5, 9, 8, -1, -1}},
    {45, true, KeyElement, false, kY | kM | kD | kP, {3, 0, 6, 5, 6, -1, -1, -1, -1, -1, -1, -1}},
    {45, true, KeyElement, false, kY | kM | kD | kP, {11, 8, 10, 11, 10, -1, -1, -1, -1, -1, -1, -1}},
    {46, false, KeyYearDayBranch, false, kY | kM | kD | kH | kP, {9, 6, 3, 0, 9, 6, 3, 0, 9, 6, 3, 0}},
    {47, false, KeyYearDayBranch, false, kY | kM | kD | kH | kP, {2, 11, 8, 5, 2, 11, 8, 5, 2, 11, 8, 5}},
    {48, true, KeyYearDayBranch, false, kY | kM | kD | kH | kP, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 11, 10}},
    {49, true, KeyYearDayBranch, false, kY | kM | kD | kH | kP, {3, 2, 1, 0, 11, 10, 9, 8, 7, 6, 5, 4}},
    {50, false, KeyYearDayBranch, false, kY | kM | kD | kH | kP, {11, 8, 5, 2, 11, 8, 5, 2, 11, 8, 5, 2}},
    {51, false, KeyYearDayBranch, false, kY | kM | kD | kH | kP, {6, 3, 0, 9, 6, 3, 0, 9, 6, 3, 0, 9}},
    {52, false, KeyYearDayBranch, false, kY | kM | kD | kH | kP, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 11}},
    {53, false, KeyYearDayBranch, false, kY | kM | kD | kH | kP, {2, 2, 5, 5, 5, 8, 8, 8, 11, 11, 11, 2}},
    {54, false, KeyYearDayBranch, false, kY | kM | kD | kH | kP, {10, 10, 1, 1, 1, 4, 4, 4, 7, 7, 7, 10}},
    {55, false, KeyYearDayBranch, false, kY | kM | kD | kH | kP, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1}},
    {56, false, KeyYearDayBranch, false, kY | kM | kD | kH | kP, {4, 0, 7, 10, 4, -1, 7, 6, 4, 1, 7, 10}},
};

class Placer {
public:
    // Copies stems and branches into per-column arrays. The palace stem is -2, which no reached
    // target equals, because match returns on negative targets before comparing.
    explicit Placer(FourPillarsChart& chart) : c_(chart) {
        const auto& p = chart.engine.pillars;
        for (std::size_t i = 0; i < 4; ++i) {
            stem_[i] = p[i].stem;
            branch_[i] = p[i].branch;
        }
        stem_[columnPalace] = -2;  // the life palace has no stem
        branch_[columnPalace] = chart.palaceBranch;
    }

    // Adds the star only if it is not already present. Several rows or passes that reach one
    // column leave a single entry, and the first placement fixes its position.
    void add(int star, bool good, int column) {
        auto& list = (good ? c_.goodStars : c_.badStars)[static_cast<std::size_t>(column)];
        if (std::find(list.begin(), list.end(), star) == list.end()) list.push_back(star);
    }

    // Each column in the mask whose stem or branch equals the target gets the star. For example,
    // target 11 with kY|kD hits both the year and the day when both branches are 亥.
    void match(int star, bool good, bool stems, unsigned columns, int target) {
        if (target < 0) return;
        for (int col = 0; col < 5; ++col) {
            if ((columns & (1u << col)) == 0) continue;
            const int v = stems ? stem_[static_cast<std::size_t>(col)] : branch_[static_cast<std::size_t>(col)];
            if (v == target) add(star, good, col);
        }
    }

    // The key must index within the 12 targets: a day stem uses 0..9 and an element uses 0..4.
    void table(const TableRule& r, int key) {
        match(r.star, r.good, r.stems, r.columns, r.targets[static_cast<std::size_t>(key)]);
    }

    void tablesOf(int star, int key) {
        for (const TableRule& r : kTables) {
            if (r.star == star) table(r, key);
        }
    }

    // Matches the column's sexagenary index (0..59) against a fixed list instead of against a stem
    // or branch.
    void byIndex(int star, bool good, int column, std::initializer_list<int> indexes) {
        const int index = c_.sexagenary[static_cast<std::size_t>(column)];
        if (std::find(indexes.begin(), indexes.end(), index) != indexes.end()) add(star, good, column);
    }

    std::array<int, 5> stem_{}, branch_{};
    FourPillarsChart& c_;
};

}  // namespace

void PlaceSpecialStars(FourPillarsChart& chart) {
    // Clearing first stops a second call on the same chart from keeping the previous stars.
    for (auto& l : chart.goodStars) l.clear();
    for (auto& l : chart.badStars) l.clear();
    Placer p(chart);
    const auto& pillars = chart.engine.pillars;
    const int month = pillars[eastern::pillarMonth].branch;
    const int dayStem = pillars[eastern::pillarDay].stem;
    const int yearBranch = pillars[eastern::pillarYear].branch;
    const int dayBranch = pillars[eastern::pillarDay].branch;
    // Month branches 0, 3, 6 and 9 switch star 2 to branch targets and skip star 4.
    const bool cardinalMonth = month % 3 == 0;  // 子 卯 午 酉

    // 1 注受: the life palace's good list always starts with it or the empty name.
    constexpr std::array<int, 12> kChuju = {2, 1, 0, 11, 11, 9, 10, 11, 0, 1, 2, 3};
    // Pushed before anything else, so this is always element 0 of the palace's good list. It is 1
    // on a match and 0 otherwise; 0 has an empty name and text. For example, month 子 gives 2, so a
    // palace on 寅 gets 1.
    chart.goodStars[columnPalace].push_back(kChuju[static_cast<std::size_t>(month)] == chart.palaceBranch ? 1 : 0);

    // 2 天徳貴人: branches in the cardinal months, pillar stems otherwise.
    if (cardinalMonth) {
        constexpr std::array<int, 4> kBranches = {5, 8, 11, 2};  // 巳 申 亥 寅 for 子 卯 午 酉
        // month / 3 maps 子, 卯, 午 and 酉 to 0..3. For example, 卯 (3) gives index 1, target 8 (申),
        // which is checked on every branch including the palace.
        p.match(2, true, false, kY | kM | kD | kH | kP, kBranches[static_cast<std::size_t>(month / 3)]);
    } else {
        constexpr std::array<int, 12> kStems = {-1, 6, 3, -1, 8, 7, -1, 0, 9, -1, 2, 1};
        // The mask leaves out the palace because it has no stem. Entries at the cardinal months
        // are -1 but are never read here.
        p.match(2, true, true, kY | kM | kD | kH, kStems[static_cast<std::size_t>(month)]);
    }

    // Visiting stars in ascending order keeps each column's list in star order up to the branch
    // stars that follow.
    for (int star = 3; star <= 38; ++star) {
        switch (star) {
            case 4: {  // 天徳合: not in the cardinal months
                constexpr std::array<int, 12> kStems = {-1, 1, 8, -1, 3, 2, -1, 5, 4, -1, 7, 6};
                if (!cardinalMonth) p.match(4, true, true, kY | kM | kD | kH, kStems[static_cast<std::size_t>(month)]);
                break;
            }
            case 21: {  // 太極人: year column only
                static const std::array<std::vector<int>, 5> kTargets = {
                    std::vector<int>{0, 6}, std::vector<int>{3, 9}, std::vector<int>{1, 4, 10}, std::vector<int>{2, 11},
                    std::vector<int>{5, 8}};
                // Day stems go in pairs (甲乙 0, 丙丁 1, and so on), each with two or three branches.
                // Only the year column is tested, so at most one entry results.
                for (int t : kTargets[static_cast<std::size_t>(dayStem / 2)]) p.match(21, true, false, kY, t);
                break;
            }
            case 22: {  // 天乙貴人: first table in the falling half-year, second otherwise
                // direction 1 takes the first row of star 22, and any other value takes the
                // second. seen counts only star-22 rows, so their order in kTables decides.
                const int which = chart.engine.direction == 1 ? 0 : 1;
                int seen = 0;
                for (const TableRule& r : kTables) {
                    if (r.star == 22 && seen++ == which) p.table(r, dayStem);
                }
                break;
            }
            case 24:  // 福生貴人: 甲 and 丙 also take 寅
                p.tablesOf(24, dayStem);
                // The extra 寅 (2) target for 甲 and 丙 uses the row's columns, which leave out the
                // hour.
                if (dayStem == 0 || dayStem == 2) p.match(24, true, false, kY | kM | kD | kP, 2);
                break;
            case 26:  // 干禄: the 建禄 branch of the day stem (壬 takes 亥)
                p.tablesOf(26, dayStem);
                break;
            default:
                // Stars up to 20 are keyed by the month branch, and the rest of 23..38 by the day
                // stem.
                p.tablesOf(star, star <= 20 ? month : dayStem);
                break;
        }
    }

    // Both the year pass and the day pass run. A column reached twice keeps one entry, and stars
    // found only by the day branch follow the whole year pass. For example, year 子 and day 寅 put
    // 46 on the 酉 and 卯 columns.
    for (int key : {yearBranch, dayBranch}) {
        for (int star = 46; star <= 56; ++star) p.tablesOf(star, key);
    }

    // Index stars come after the branch stars in this order, so 39 precedes 40 when a day hits
    // both.
    p.byIndex(39, false, columnDay, {27, 34, 49, 50, 51, 53, 55, 56});
    p.byIndex(39, false, columnHour, {27, 34, 49, 50, 51, 53, 55, 56});
    p.byIndex(40, false, columnDay, {34, 46, 16, 28});
    p.byIndex(41, true, columnHour, {18, 29});
    p.byIndex(41, true, columnDay, {18, 29});
    p.byIndex(42, false, columnDay, {48, 18, 24, 54, 57, 45, 15, 21});
    p.byIndex(42, false, columnHour, {48, 18, 24, 54, 57, 45, 15, 21});
    p.byIndex(43, true, columnDay, {23, 29, 33, 39});
    p.byIndex(44, true, columnDay, {4, 16, 50, 52, 58});
    p.byIndex(57, false, columnDay, {42, 48, 54});

    // For example, year index 0 has element 3, which checks 巳 (5) and 亥 (11). Since this runs
    // last, 45 always ends any list it joins.
    p.tablesOf(45, NattinElement(chart.sexagenary[eastern::pillarYear]));
}

}  // namespace sichu
