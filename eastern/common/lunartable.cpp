/*
 * Reads two table files of text numbers and walks the lunar-month table to a date. Both readers
 * skip blanks, step over one leading '+', parse each token with std::from_chars and stop at the
 * first token that is not wholly a number; fewer than the full count throws EInOutError::damaged,
 * and nothing after the full count is read.
 */
#include "lunartable.h"

#include <charconv>
#include <cmath>

#include "runtime/exceptions.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"

namespace eastern {

LunarMonthTable readLunarMonthTable(const std::string& path) {
    const std::string host = runtime::hostPath(path).string();
    const std::string bytes = runtime::readFileBytes(host);  // EInOutError when missing or unreadable
    LunarMonthTable table{};
    std::size_t count = 0;
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (count < table.size()) {
        while (p < end && blank(*p)) ++p;
        if (p == end) break;
        // from_chars takes no leading plus, so it is stepped over here.
        if (*p == '+') ++p;
        std::int32_t value = 0;
        const auto r = std::from_chars(p, end, value);
        // A number followed directly by other text, like "29x", ends the read.
        if (r.ec != std::errc() || (r.ptr < end && !blank(*r.ptr))) break;
        table[count++] = value;
        p = r.ptr;
    }
    if (count < table.size()) throw runtime::EInOutError::damaged(path);
    return table;
}

std::vector<double> readSolarTermTable(const std::string& path) {
    const std::string bytes = runtime::readFileBytes(runtime::hostPath(path).string());
    std::vector<double> out;
    out.reserve(kSolarTermTableSize);
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (out.size() < kSolarTermTableSize) {
        while (p < end && blank(*p)) ++p;
        if (p == end) break;
        if (*p == '+') ++p;
        double v = 0;
        const auto r = std::from_chars(p, end, v);
        if (r.ec != std::errc() || (r.ptr < end && !blank(*r.ptr))) break;
        // Each Julian day is kept as a modified Julian day: 2400001.25 becomes 0.75.
        out.push_back(v - 2400000.5);
        p = r.ptr;
    }
    if (out.size() < kSolarTermTableSize) throw runtime::EInOutError::damaged(path);
    return out;
}

LunarDate LunarDateFromTable(const LunarMonthTable& table, double D) {
    LunarDate out;
    if (!(D >= 1.0)) return out;  // before the first month (or not a number)
    std::size_t i = 0;
    // g numbers regular months from 1 at month 1 of 1600; s sums the lengths of the months already
    // passed.
    std::int64_t g = 1;
    double s = 0;
    for (;;) {
        std::int32_t h = table[i];
        std::int32_t leap = 0;
        if (h == 0) {
            if (++i >= table.size()) return out;
            h = table[i];
            // g goes back one so the leap month takes the previous month's number: in {30, 0, 29},
            // D = 31 passes the 30 days to g = 2, then the marker brings g back to 1 with leap 1.
            --g;
            leap = 1;
        }
        if (h < 1) return out;
        const double d = D - s;
        // Past the month's last day: with s = 0 and h = 30, D = 30.99 stays (day 30) and D = 31
        // moves on.
        if (d - h >= 1) {
            s += h;
            ++g;
            if (++i >= table.size()) return out;  // beyond the last month
            continue;
        }
        // g = 13 gives y = 1, so year 1601, month 1.
        const std::int64_t y = (g - 1) / 12;
        out.valid = true;
        out.year = static_cast<std::int32_t>(1600 + y);
        out.month = static_cast<std::int32_t>(g - 12 * y);
        out.day = static_cast<std::int32_t>(std::trunc(d));
        out.leap = leap;
        out.offset = d;
        return out;
    }
}

}  // namespace eastern
