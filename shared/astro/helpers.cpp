// Angle and text helpers (see helpers.h).
#include "helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "rounding.h"
#include "runtime/numbers.h"
#include "runtime/sjis.h"

namespace astro {

namespace {

// The text without blanks and control characters (bytes up to 0x20) at
// either end. UTF-8 never uses such bytes inside a multi-byte character.
std::string_view trimmed(std::string_view text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 0x20) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 0x20) --e;
    return text.substr(b, e - b);
}

// The whole minutes and seconds of a fraction t of seconds, cut.
void minutesAndSeconds(double t, double& minutes, double& seconds) {
    minutes = Floor(t / 60);
    seconds = t - 60 * minutes;
}

}  // namespace

// A tiny negative angle reduces to 360 - tiny, which rounds to exactly 360;
// the result is kept inside the half-open range.
double DC30(double x, std::int32_t capFlag) {
    double y = x - 30.0 * Floor(x / 30.0);
    if (y < 0) y = 0;
    const double cap = capFlag == 1 ? 29.9999 : 29.99;
    if (y > cap) y = cap;
    return y;
}

std::int32_t signC(double x) { return Floor(DC360(x / 30.0)); }

void DEGREED(double x, double& degrees, double& minutes, double& seconds) {
    degrees = Floor(x);
    minutesAndSeconds(Floor((x - degrees) * 3600.0), minutes, seconds);
}

void DEGREEL(double x, double& degrees, double& minutes, double& seconds, std::string& sign) {
    DEGREED(std::fabs(x), degrees, minutes, seconds);
    sign.assign(1, x > 0 ? '+' : (x < 0 ? '-' : ' '));
}

void DEGREEH(double x, double& hours, double& minutes, double& seconds) {
    hours = Floor(x / 15.0);
    minutesAndSeconds(Floor((x - 15.0 * hours) * 240.0), minutes, seconds);
}

double Marume(double x, double n) { return Floor(x * n + 0.5) / n; }

std::int32_t DCint(std::int32_t a, std::int32_t b) {
    // In 64 bits, so that no quotient of 32-bit operands can overflow.
    const std::int64_t q = Floor(static_cast<double>(a) / static_cast<double>(b));
    return static_cast<std::int32_t>(static_cast<std::int64_t>(a) - q * b);
}

double DCx(double x, double n) { return x - Floor(x * n / 360.0) * (360.0 / n); }

double DCxc(double x, double n) { return x - Floor((180.0 / n + x) * n / 360.0) * (360.0 / n); }

std::string copys(std::string_view text, std::int32_t start, std::int32_t count) {
    const std::string bytes = runtime::utf8ToSjisLossy(text);
    const std::int64_t first = start < 1 ? 1 : start;
    const std::int64_t size = static_cast<std::int64_t>(bytes.size());
    if (count <= 0 || first > size) return std::string();
    const std::int64_t n = std::min<std::int64_t>(count, size - first + 1);
    return runtime::sjisToUtf8(std::string_view(bytes).substr(first - 1, n));
}

std::string Extract34(std::string_view text) {
    const std::string_view t = trimmed(text);
    std::string s;
    s.reserve(t.size());
    for (char c : t) s.push_back(c == '"' ? ' ' : c);
    return std::string(trimmed(s));
}

double StringToFloatN(std::string_view text) {
    const std::string_view t = trimmed(text);
    if (t.empty()) return 0;
    return runtime::StrToFloatDef(t, 0.0);
}

std::int32_t StringToIntegerN(std::string_view text) {
    const std::string_view t = trimmed(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i == t.size()) return 0;  // empty, or a sign alone
    std::int64_t value = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return 0;
        value = value * 10 + (t[i] - '0');
        if (value > 2147483648LL) return 0;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) return 0;
    return static_cast<std::int32_t>(value);
}

}  // namespace astro
