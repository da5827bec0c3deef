#include "typednumbers.h"

#include <cmath>
#include <cstdint>

#include "runtime/numbers.h"
#include "shared/astro/timescales.h"

namespace chart3 {

namespace {

constexpr double kLastDate = 99991231.0;
constexpr double kLastTime = 235959.0;
constexpr double kLastIntervalTime = 995959.0;
constexpr double kLastHarmonic = 360.0;
constexpr double kIntervalDaysLimit = 3652425.0;  // 10000 Gregorian years
constexpr std::size_t kShownTextLimit = 24;         // characters of the typed text a message repeats

// The typed text as a message repeats it: at most kShownTextLimit
// characters, then "…".
std::string shown(const std::string& text) {
    std::size_t chars = 0, i = 0;
    for (; i < text.size() && chars < kShownTextLimit; ++chars) {
        const auto lead = static_cast<unsigned char>(text[i]);
        i += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    }
    return i < text.size() ? text.substr(0, i) + "…" : text;
}

const char* expectation(TypedKind kind) {
    switch (kind) {
        case TypedKind::Date: return "年月日を yyyymmdd の 8 桁の数字で入れてください（例 19850712）。";
        case TypedKind::Time: return "時分秒を hhmmss の 6 桁の数字で入れてください（例 143000）。";
        case TypedKind::Harmonic: return "0 より大きく 360 以下の数を入れてください（例 8）。";
        case TypedKind::IntervalDays: return "日数を ±3652425 以内の数で入れてください（例 1、0.5、-7）。";
        case TypedKind::IntervalTime:
            return "時分秒を hhmmss の数字で入れてください（例 120000、分と秒は 59 まで）。";
    }
    return "";
}

bool whole(double v) { return v == std::trunc(v); }

// Minutes and seconds of hhnnss below 60.
bool clockDigits(double v) {
    const auto n = static_cast<std::int64_t>(v);
    return n % 100 < 60 && n / 100 % 100 < 60;
}

// yyyymmdd (negative years with a leading minus) names a day of the
// Gregorian calendar.
bool calendarDate(double v) {
    const auto n = static_cast<std::int64_t>(std::fabs(v));
    const std::int64_t year = (v < 0 ? -1 : 1) * (n / 10000), month = n / 100 % 100, day = n % 100;
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return false;
    const int last = kDays[month - 1] + (month == 2 && astro::Uruu(static_cast<double>(year), 0) ? 1 : 0);
    return day <= last;
}

bool usable(TypedKind kind, double v) {
    switch (kind) {
        case TypedKind::Date: return whole(v) && std::fabs(v) <= kLastDate && calendarDate(v);
        case TypedKind::Time: return whole(v) && v >= 0.0 && v <= kLastTime && clockDigits(v);
        case TypedKind::Harmonic: return v > 0.0 && v <= kLastHarmonic;
        case TypedKind::IntervalDays: return std::fabs(v) <= kIntervalDaysLimit;
        case TypedKind::IntervalTime: return whole(v) && v >= 0.0 && v <= kLastIntervalTime && clockDigits(v);
    }
    return false;
}

}  // namespace

TypedNumber ReadTypedNumber(TypedKind kind, const std::string& field, const std::string& text) {
    TypedNumber out;
    const runtime::TypedNumberText typed = runtime::ParseTypedNumber(text);
    const std::string named = "「" + field + "」";
    if (typed.blank) {
        out.message = named + "に何も入っていません。" + expectation(kind);
        return out;
    }
    if (!typed.value) {
        out.message = named + "の「" + shown(text) + "」は数として読めません。" + expectation(kind);
        return out;
    }
    const double v = *typed.value;
    if (!std::isfinite(v) || !usable(kind, v)) {
        out.message = named + "の「" + shown(text) + "」は使えません。" + expectation(kind);
        return out;
    }
    out.value = v;
    return out;
}

}  // namespace chart3
