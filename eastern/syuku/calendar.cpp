/*
 * Lays out the mansion calendar. calendarDays walks whole months one day at a time from 12:00
 * civil time on the first of the start month. dayMansionText turns a day's mansion into a
 * fixed-width cell. yearCalendarLines joins twelve months of those cells into week lines under
 * each month's header, with the caller's DayMansion giving each day's mansion from its day number.
 */
#include "calendar.h"

#include <cmath>
#include <cstdio>

#include "mansion.h"
#include "runtime/numbers.h"
#include "shared/astro/timescales.h"

namespace syuku {

// Uses floor, not truncation, so the remainder stays in 0..7 for any t. Example: 59945.125 gives
// 59948.125 - 7 × 8564 = 0.125, truncated to 0 (Sunday).
int weekdayOf(double t) { return static_cast<int>(std::trunc((t + 3) - 7 * std::floor((t + 3) / 7))); }

std::vector<CalendarDay> calendarDays(int year, int month, int months, double zone) {
    // Carries month overflow into the year for months of 1 and above, so 2025/15 becomes 2026/3;
    // 120000.0 is the 12:00:00 time of day.
    auto firstOf = [&](int y, int m) {
        y += (m - 1) / 12;
        m = (m - 1) % 12 + 1;
        return astro::DYDTtoJuliandays(y * 10000.0 + m * 100.0 + 1.0, 120000.0, zone, 0);
    };
    const double start = firstOf(year, month);
    const double end = firstOf(year, month + months);
    std::vector<CalendarDay> days;
    // Stopping half a day before end keeps the month after the range out even if repeated +1.0
    // steps drift slightly.
    for (double t = start; t < end - 0.5; t += 1.0) {
        double y, mo, d, h, mi, s, date, time;
        astro::JuliandaystoDYDT(t, zone, 0, y, mo, d, h, mi, s, date, time);
        days.push_back({static_cast<int>(y), static_cast<int>(mo), static_cast<int>(d), weekdayOf(t), t});
    }
    return days;
}

double stepCalendarStart(double start, int months) {
    // Works on the yyyymmdd number and drops the day. Example: 20250115 with -1 gives y 2025, m 0,
    // which wraps to 20241201.
    int y = static_cast<int>(start / 10000.0);
    int m = static_cast<int>(start / 100.0) - y * 100 + months;
    while (m > 12) m -= 12, ++y;
    while (m < 1) m += 12, --y;
    return y * 10000.0 + m * 100.0 + 1.0;
}

std::string dayMansionText(int mansion, int natal, int count) {
    // No mansion: three ideographic spaces keep the cell the same width as a named one.
    if (mansion < 1) return "　　　";
    const int k = relationOf(mansion, natal, count);
    std::string s = mansionName(count, mansion).name;
    // Only a 28-mansion count can give relation 28, which has no entry in the 27-long tables.
    if (k > 27) return s + "　　";
    return s + kRelationNames[k - 1] + kCalendarMarks[k - 1];
}

std::vector<std::string> yearCalendarLines(int year, double zone, const std::string& zoneName, const std::string& today,
                                           int natal, int count, const DayMansion& mansionOfDay) {
    std::vector<std::string> lines;
    lines.push_back("宿曜カレンダー  " + runtime::FloatToStr(zone * 24) + "    " + zoneName + "  " + today);
    const std::vector<CalendarDay> days = calendarDays(year, 1, 12, zone);
    // The first month's header push emits this string, so a year starting on a Sunday gives an
    // empty line.
    std::string pending(days.empty() ? 0 : 10 * days.front().weekday, ' ');
    int previousMonth = 0;
    for (const CalendarDay& d : days) {
        if (d.month != previousMonth) {
            // Flushes the previous month's partial last week before the new header.
            lines.push_back(pending);
            lines.push_back("  " + std::to_string(d.year) + "年 " + std::to_string(d.month) + "月");
            lines.push_back(kWeekdayHeader);
            pending.assign(10 * d.weekday, ' ');
            previousMonth = d.month;
        }
        char num[8];
        std::snprintf(num, sizeof num, "%2d", d.day);
        // Each cell is the two-column day number, the six-byte mansion text and two spaces: 10
        // CP932 bytes.
        pending += num + dayMansionText(mansionOfDay(d.dayNumber), natal, count) + "  ";
        if (d.weekday == 6) {
            lines.push_back(pending);
            pending.clear();
        }
    }
    // Whatever is left of the last week, or an empty line if December ended on a Saturday.
    lines.push_back(pending);
    return lines;
}

}  // namespace syuku
