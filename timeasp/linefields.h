// The number fields of the timing table's lines, written through a pointer
// into a buffer without the general number formatter: each put writes its
// bytes and returns the end. They give the texts runtime::FormatFloat gives
// for the patterns named, and fall back on it where a value is out of the
// ranges they handle.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/numbers.h"

namespace timeasp::fields {

// The longest text of one field: FormatFloat of any double with the
// patterns used, or a 64-bit whole number.
constexpr std::size_t fieldBytes = 400;

inline char* put(char* p, std::string_view bytes) {
    std::memcpy(p, bytes.data(), bytes.size());
    return p + bytes.size();
}

// The digit pairs "00" to "99".
inline constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline char* putPair(char* p, unsigned n) {
    std::memcpy(p, digitPairs + 2 * n, 2);
    return p + 2;
}

// The formatter's text of FormatFloat("00.00", v), out of the way of the
// fields written here.
[[gnu::noinline, gnu::cold]] inline char* putFormattedFixed2(char* p, double v) {
    return put(p, runtime::FormatFloat("00.00", v));
}

// v as FormatFloat("00.00", v): rounded to hundredths half away from zero.
// Values from 0 up to 99.99 are written here, but those whose hundredths
// lie next to a half go to the formatter itself.
inline char* putFixed2(char* p, double v) {
    if (!(v >= 0 && v < 99.99)) return putFormattedFixed2(p, v);
    const double x = v * 100;
    const auto whole = static_cast<unsigned>(x);  // x >= 0: the floor
    const double rest = x - static_cast<double>(whole);
    if (std::fabs(rest - 0.5) < 1e-6) return putFormattedFixed2(p, v);
    const unsigned n = whole + (rest > 0.5 ? 1u : 0u);
    p = putPair(p, n / 100);
    *p++ = '.';
    return putPair(p, n % 100);
}

// v rounded half away from zero; a whole v (the fields of a date) as it is.
inline long long roundHalfAway(double v) {
    if (v >= 0 && v < 1e15) {
        const auto n = static_cast<long long>(v);
        if (static_cast<double>(n) == v) return n;
    }
    return std::llround(v);
}

// v as FormatFloat("00", v): two digits with a leading zero, longer values
// as they are.
inline char* putTwo(char* p, double v) {
    const long long n = roundHalfAway(v);
    if (n < 0) return put(p, runtime::FormatFloat("00", v));
    if (n < 100) return putPair(p, static_cast<unsigned>(n));
    return put(p, std::to_string(n));
}

// A year as FormatFloat("0000", year): four digits with leading zeros, a
// negative year with its minus sign in front ("0987", "-0005").
inline char* putYear(char* p, double year) {
    const long long n = roundHalfAway(year);
    if (n < 0) *p++ = '-';
    const long long a = n < 0 ? -n : n;
    if (a >= 10000) return put(p, std::to_string(a));
    p = putPair(p, static_cast<unsigned>(a / 100));
    return putPair(p, static_cast<unsigned>(a % 100));
}

}  // namespace timeasp::fields
