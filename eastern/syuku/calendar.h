// The mansion calendar: the days of whole months at 12:00 civil time, the
// cell of one day and the lines of the year calendar export
// KEB32syukucal.txt.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace syuku {

inline constexpr const char* kCalendarExportFile = "KEB32syukucal.txt";
inline constexpr const char* kWeekdayHeader = "日　　　　月　　　　火　　　　水　　　　木　　　　金　　　　土";

struct CalendarDay {
    int year = 0, month = 0, day = 0;
    int weekday = 0;       // 0 Sunday .. 6 Saturday
    double dayNumber = 0;  // modified Julian day (universal time) of 12:00 civil time
};

// The weekday of a day number: trunc((t + 3) - 7 x Int((t + 3) / 7)).
int weekdayOf(double dayNumber);

// The days of `months` whole months from the first of year/month, each at
// 12:00 civil time in the zone (days, east positive).
std::vector<CalendarDay> calendarDays(int year, int month, int months, double zone);

// Month arithmetic of the calendar start yyyymmdd: one month later or
// earlier, the result as yyyymm01.
double stepCalendarStart(double start, int months);

// The mansion of a day (1..count, 0 for none) from its day number.
using DayMansion = std::function<int(double dayNumber)>;

// The name, relation and mark of a day's mansion (6 CP932 bytes): with 28
// mansions a relation of 28 has two ideographic spaces in place of relation
// and mark; a day without a mansion is three ideographic spaces.
std::string dayMansionText(int mansion, int natal, int count);

// The year calendar export: the title line, then for each month a blank or
// pending line, "  yyyy年 m月", the weekday header, and one line a week of
// 10 CP932 bytes a day, indented 10 blanks a day before the month's first.
std::vector<std::string> yearCalendarLines(int year, double zone, const std::string& zoneName, const std::string& today,
                                           int natal, int count, const DayMansion& mansionOfDay);

}  // namespace syuku
