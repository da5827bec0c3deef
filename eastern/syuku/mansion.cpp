/*
 * Finds the lunar mansion of a moment by one of three methods and supplies the names, relations
 * and marks that pages print for it. MansionOfDate reads the Moon's longitude and the lunar date,
 * then passes one of them to mansionOfLunarDay, mansionOfUnequalWidths or mansionOfEqualDivision.
 * All mansion and relation numbers pass through wrapMansion, so they stay in 1..count. The 27- and
 * 28-mansion tables are chosen by count: 28 selects the 28 table, and any other count selects the
 * 27 table.
 */
#include "mansion.h"

#include <cmath>

#include "eastern/common/sexagenary.h"
#include "shared/astro/ephemeris.h"

namespace syuku {

const std::array<MansionName, 27> kMansions27{{
    {"婁", "ろう"}, {"胃", "い"},     {"昴", "ぼう"}, {"畢", "ひつ"},   {"觜", "し"},   {"参", "しん"}, {"井", "せい"},
    {"鬼", "き"},   {"柳", "りゅう"}, {"星", "せい"}, {"張", "ちょう"}, {"翼", "よく"}, {"軫", "しん"}, {"角", "かく"},
    {"亢", "こう"}, {"氏", "てい"},   {"房", "ぼう"}, {"心", "しん"},   {"尾", "び"},   {"箕", "き"},   {"斗", "とう"},
    {"女", "じょ"}, {"虚", "きょ"},   {"危", "き"},   {"室", "しつ"},   {"壁", "へき"}, {"奎", "けい"},
}};

const std::array<MansionName, 28> kMansions28{{
    {"婁", "ろう"}, {"胃", "い"},   {"昴", "ぼう"},   {"畢", "ひつ"},   {"觜", "し"},     {"参", "しん"},
    {"井", "せい"}, {"鬼", "き"},   {"柳", "りゅう"}, {"星", "せい"},   {"張", "ちょう"}, {"翼", "よく"},
    {"軫", "しん"}, {"角", "かく"}, {"亢", "こう"},   {"氏", "てい"},   {"房", "ぼう"},   {"心", "しん"},
    {"尾", "び"},   {"箕", "き"},   {"斗", "とう"},   {"牛", "ぎゅう"}, {"女", "じょ"},   {"虚", "きょ"},
    {"危", "き"},   {"室", "しつ"}, {"壁", "へき"},   {"奎", "けい"},
}};

const std::array<const char*, 27> kRelationNames{"命", "栄", "衰", "安", "危", "成", "壊", "友", "親",
                                                 "業", "栄", "衰", "安", "危", "成", "壊", "友", "親",
                                                 "胎", "栄", "衰", "安", "危", "成", "壊", "友", "親"};
const std::array<const char*, 27> kWheelMarks{"☆", "◎", "○", "×", "△", "△", "×", "○", "◎", "☆", "◎", "○", "×", "△",
                                              "△", "×", "○", "◎", "☆", "◎", "○", "×", "△", "△", "×", "○", "◎"};
const std::array<const char*, 27> kCalendarMarks{"☆", "◎", "△", "　", "△", "○", "×", "○",  "◎", "●", "●", "●", "●", "●",
                                                 "●", "●", "○", "◎",  "☆", "◎", "△", "　", "△", "○", "×", "○", "◎"};

const char* positionLabel(int position) {
    switch (position) {
        case 1:
            return "命";
        case 4:
            return "意";
        case 10:
            return "事";
        case 13:
            return "克";
        case 16:
            return "聚";
        case 20:
            return "同";
        default:
            return "";
    }
}

// Wraps m first, so out-of-range numbers such as 0 or count + 1 still pick a table entry.
const MansionName& mansionName(int count, int m) {
    return count == 28 ? kMansions28[wrapMansion(m, 28) - 1] : kMansions27[wrapMansion(m, 27) - 1];
}

// Floor division written out for C++'s truncating division. Example with n 27: x 0 gives q -1 and
// 27; x 28 gives q 1 and 1.
int wrapMansion(int x, int n) {
    const int q = (x - 1) >= 0 ? (x - 1) / n : -((n - x) / n);  // floor((x - 1) / n)
    return x - q * n;
}

// Example: mansion 4 against natal 5 gives 0, which wraps to 27 (親) with 27 mansions and to 28 (no
// relation text) with 28.
int relationOf(int m, int natal, int count) { return wrapMansion(m - natal + 1, count == 28 ? 28 : 27); }

int mansionOfLunarDay(int count, int month, int day, double offset) {
    static constexpr int a27[12] = {24, 26, 1, 3, 5, 7, 10, 13, 15, 17, 20, 22};
    static constexpr int b28[12] = {25, 27, 1, 2, 5, 8, 10, 13, 16, 18, 20, 23};
    // A month outside 1..12 uses the first month's addend.
    const int mi = month >= 1 && month <= 12 ? month - 1 : 0;
    // Example: lunar 1/1 with 27 mansions gives 1 + 24 = 25.
    if (count != 28) return wrapMansion(day + a27[mi], 27);
    int b = b28[mi];
    // In these three months of the 28 system, the lunar date's offset replaces the month's addend
    // once it passes the month's threshold.
    if (month == 5 && offset > 17.5) b = 6;
    if (month == 7 && offset > 12.5) b = 9;
    if (month == 11 && offset > 3.5) b = 21;
    return wrapMansion(day + b, 28);
}

int mansionOfUnequalWidths(int count, double moonLongitude) {
    // The last part of each mansion on the circle of 366 parts.
    static constexpr int last27[27] = {12,  26,  37,  53,  54,  64,  94,  97,  111, 118, 137, 156, 175, 188,
                                       197, 213, 218, 223, 240, 250, 276, 292, 302, 320, 337, 347, 365};
    static constexpr int last28[28] = {12,  26,  37,  53,  54,  64,  94,  97,  111, 118, 137, 156, 175, 188,
                                       197, 213, 218, 223, 240, 250, 273, 281, 292, 302, 320, 337, 347, 365};
    // Scales degrees to the 366-part circle and truncates. Example: 20° gives 20.33, then part 20.
    // That is past 12, within 26, so mansion 2. The clamp sends negative longitudes to mansion 1
    // and 360° or more to the last mansion.
    int x = static_cast<int>(std::trunc(moonLongitude * 366.0 / 360.0));
    if (x < 0) x = 0;
    if (x > 365) x = 365;
    const int* last = count == 28 ? last28 : last27;
    const int n = count == 28 ? 28 : 27;
    for (int i = 0; i < n; ++i)
        if (x <= last[i]) return i + 1;
    return n;
}

int mansionOfEqualDivision(int count, double moonLongitude) {
    const int n = count == 28 ? 28 : 27;
    // Example: 100° with 27 mansions gives 7.5, truncated to 7, so mansion 8. The clamp keeps
    // longitudes outside 0..360 in range.
    int m = 1 + static_cast<int>(std::trunc(moonLongitude * n / 360.0));
    if (m < 1) m = 1;
    if (m > n) m = n;
    return m;
}

MoonLongitudeReader ephemerisMoonReader(const std::string& ephemeris, std::uint8_t mode) {
    // The file name and mode are captured by value, so the reader does not depend on the caller's
    // string. The moment is passed twice, as the time and as its own epoch.
    return [ephemeris, mode](std::int64_t moment, double longitude, double latitude, std::int32_t& code) {
        return astro::PlanetPointDataRead2(moment, longitude, latitude, ephemeris, mode, 0, 0, moment, astro::pointMoon,
                                           code)
            .LP;
    };
}

double lunarDayCount(std::int64_t moment, double longitude) {
    // longitude / 360 converts degrees east to a fraction of a day (135° is 0.375, nine hours).
    // The extra 1/24 makes 23:00 the start of the next day.
    return eastern::dayNumberOfEphmerisTime(moment) + eastern::kLunarDayBase + longitude / 360.0 + 1.0 / 24.0;
}

MansionResult MansionOfDate(double longitude, double latitude, std::int64_t moment, int method, int count,
                            const eastern::LunarMonthTable& table, const MoonLongitudeReader& moon,
                            const MansionResult& previous) {
    // Returns before the Moon is read, so an unknown method never touches the ephemeris.
    if (method < 0 || method > 2) return previous;
    MansionResult r;
    // Both readings are taken for every method, so the result carries the lunar date and the
    // longitude even when the chosen method gives mansion 0.
    r.moonLongitude = moon(moment, longitude, latitude, r.moonCode);
    r.lunar = eastern::LunarDateFromTable(table, lunarDayCount(moment, longitude));
    switch (method) {
        case kMethodTable:
            r.mansion = r.lunar.valid ? mansionOfLunarDay(count, r.lunar.month, r.lunar.day, r.lunar.offset) : 0;
            break;
        case kMethodUnequal:
            r.mansion = r.moonCode == 0 ? mansionOfUnequalWidths(count, r.moonLongitude) : 0;
            break;
        default:
            r.mansion = r.moonCode == 0 ? mansionOfEqualDivision(count, r.moonLongitude) : 0;
            break;
    }
    return r;
}

}  // namespace syuku
