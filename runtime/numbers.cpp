#include "runtime/numbers.h"

#include "runtime/exceptions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

namespace runtime {

namespace {

// A non-negative value as decimal digits: value = 0.digits x 10^exp.
// `digits` has no leading zeros; empty means zero.
struct Decimal {
    std::string digits;
    int exp = 0;
};

// The 18 significant digits of |v| (correctly rounded), trailing zeros cut.
Decimal toDecimal(double v) {
    Decimal d;
    v = std::fabs(v);
    if (v == 0.0) return d;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 17);
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    std::size_t e = s.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') d.digits.push_back(s[i]);
    int ex = 0;
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), ex);
    d.exp = ex + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Keeps the first n digits, rounding half away from zero.
Decimal roundDigits(Decimal d, int n) {
    if (n < 0) return Decimal{};
    if (static_cast<std::size_t>(n) >= d.digits.size()) return d;
    bool up = d.digits[static_cast<std::size_t>(n)] >= '5';
    d.digits.resize(static_cast<std::size_t>(n));
    if (up) {
        int i = n - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.exp += 1;
        } else {
            d.digits[static_cast<std::size_t>(i)] += 1;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exp = 0;
    return d;
}

// Rounds to `frac` decimals.
Decimal roundDecimals(const Decimal& d, int frac) {
    if (d.digits.empty()) return d;
    return roundDigits(d, d.exp + frac);
}

// Integer digits (no leading zeros) of a decimal.
std::string integerDigits(const Decimal& d) {
    std::string s;
    for (int i = 0; i < d.exp; ++i)
        s.push_back(static_cast<std::size_t>(i) < d.digits.size() ? d.digits[static_cast<std::size_t>(i)] : '0');
    return s;
}

// The first `frac` decimals of a decimal.
std::string fractionDigits(const Decimal& d, int frac) {
    std::string s;
    for (int i = 0; i < frac; ++i) {
        int k = d.exp + i;
        s.push_back(k >= 0 && static_cast<std::size_t>(k) < d.digits.size() ? d.digits[static_cast<std::size_t>(k)]
                                                                            : '0');
    }
    return s;
}

// What a pattern section asks for.
struct Section {
    std::string_view text;
    int intDigits = 0;      // "0" and "#" before the decimal point
    int firstIntZero = -1;  // index among them of the first "0"
    int fracDigits = 0;     // "0" and "#" after the decimal point
    int minFrac = 0;        // decimals up to the last "0"
    bool thousands = false;
    bool scientific = false;
    char expSign = '+';
    int expDigits = 0;
};

std::vector<std::string_view> splitSections(std::string_view pattern) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            out.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(pattern.substr(start));
    return out;
}

bool isExponentAt(std::string_view t, std::size_t i) {
    return (t[i] == 'E' || t[i] == 'e') && i + 1 < t.size() && (t[i + 1] == '+' || t[i + 1] == '-');
}

Section analyse(std::string_view text) {
    Section s;
    s.text = text;
    bool afterPoint = false;
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++s.fracDigits;
                if (c == '0') s.minFrac = s.fracDigits;
            } else {
                if (c == '0' && s.firstIntZero < 0) s.firstIntZero = s.intDigits;
                ++s.intDigits;
            }
        } else if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            s.thousands = true;
        } else if (isExponentAt(text, i)) {
            s.scientific = true;
            s.expSign = text[i + 1];
            std::size_t j = i + 2;
            while (j < text.size() && text[j] == '0') {
                ++s.expDigits;
                ++j;
            }
            break;
        }
    }
    return s;
}

// Formats |value| by one section; the caller adds the sign.
std::string applySection(const Section& s, const Decimal& value) {
    std::string intStr;
    std::string fracStr;
    int exponent = 0;
    if (s.scientific) {
        int p = s.intDigits > 0 ? s.intDigits : 1;
        Decimal r = roundDigits(value, p + s.fracDigits);
        if (!r.digits.empty()) {
            exponent = r.exp - p;
            r.exp = p;
        }
        intStr = integerDigits(r);
        if (intStr.empty()) intStr = "0";
        fracStr = fractionDigits(r, s.fracDigits);
    } else {
        Decimal r = roundDecimals(value, s.fracDigits);
        intStr = integerDigits(r);
        fracStr = fractionDigits(r, s.fracDigits);
    }
    int minInt = s.firstIntZero >= 0 ? s.intDigits - s.firstIntZero : 0;
    if (static_cast<int>(intStr.size()) < minInt)
        intStr.insert(0, static_cast<std::size_t>(minInt) - intStr.size(), '0');
    std::size_t shownFrac = fracStr.size();
    while (shownFrac > static_cast<std::size_t>(s.minFrac) && fracStr[shownFrac - 1] == '0') --shownFrac;

    std::string out;
    const std::string_view t = s.text;
    const int len = static_cast<int>(intStr.size());
    int intIndex = 0;
    int fracIndex = 0;
    bool afterPoint = false;
    auto emitIntDigit = [&](int i) {
        out.push_back(intStr[static_cast<std::size_t>(i)]);
        int rest = len - 1 - i;
        if (s.thousands && rest > 0 && rest % 3 == 0) out.push_back(',');
    };
    char quote = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                out.push_back(c);
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if ((c == '0' || c == '#') && !afterPoint) {
            int first = len - (s.intDigits - intIndex);
            if (intIndex == 0) {
                for (int k = 0; k <= first; ++k) emitIntDigit(k);
            } else if (first >= 0) {
                emitIntDigit(first);
            }
            ++intIndex;
        } else if (c == '0' || c == '#') {
            if (static_cast<std::size_t>(fracIndex) < shownFrac)
                out.push_back(fracStr[static_cast<std::size_t>(fracIndex)]);
            ++fracIndex;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            if (s.intDigits == 0) {  // no integer placeholder: the integer digits go here
                for (int k = 0; k < len; ++k) emitIntDigit(k);
            }
            if (shownFrac > 0) out.push_back('.');
        } else if (c == ',') {
            // only switches the thousands separators on
        } else if (s.scientific && isExponentAt(t, i)) {
            out.push_back(c);
            if (exponent < 0)
                out.push_back('-');
            else if (s.expSign == '+')
                out.push_back('+');
            std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
            if (static_cast<int>(e.size()) < s.expDigits)
                e.insert(0, static_cast<std::size_t>(s.expDigits) - e.size(), '0');
            out += e;
            i += 1;
            while (i + 1 < t.size() && t[i + 1] == '0') ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool roundsToZero(const Section& s, const Decimal& value) {
    if (value.digits.empty()) return true;
    if (s.scientific) return false;
    return roundDecimals(value, s.fracDigits).digits.empty();
}

}  // namespace

std::string FormatFloat(std::string_view pattern, double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    std::vector<std::string_view> parts = splitSections(pattern);
    if (parts.size() > 3) parts.resize(3);
    if (parts[0].empty()) return FloatToStr(value);

    const Decimal d = toDecimal(value);
    const bool negative = value < 0;
    std::size_t which = 0;
    if (negative && parts.size() > 1 && !parts[1].empty()) which = 1;
    Section sec = analyse(parts[which]);
    bool addMinus = negative && which == 0;
    if (roundsToZero(sec, d)) {
        addMinus = false;
        which = (parts.size() > 2 && !parts[2].empty()) ? 2 : 0;
        sec = analyse(parts[which]);
    }
    std::string out = applySection(sec, d);
    if (addMinus) out.insert(out.begin(), '-');
    return out;
}

std::string FloatToStr(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    Decimal d = roundDigits(toDecimal(value), 15);
    if (d.digits.empty()) return "0";
    std::string out = value < 0 ? "-" : "";
    if (d.exp > 15 || d.exp < -3) {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) {
            out.push_back('.');
            out.append(d.digits, 1);
        }
        out += "E" + std::to_string(d.exp - 1);
        return out;
    }
    if (d.exp <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exp), '0');
        out += d.digits;
        return out;
    }
    out += integerDigits(d);
    if (d.digits.size() > static_cast<std::size_t>(d.exp)) {
        out.push_back('.');
        out.append(d.digits, static_cast<std::size_t>(d.exp));
    }
    return out;
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

namespace {

bool parseFloat(std::string_view text, double& result) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    std::string_view t = text.substr(b, e - b);
    bool neg = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        neg = t[0] == '-';
        t.remove_prefix(1);
    }
    // digits [. digits] [(e|E) [sign] digits], with at least one mantissa digit
    std::size_t i = 0;
    std::size_t mantissaDigits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++mantissaDigits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != t.size()) return false;
    double v = 0;
    auto res = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != t.data() + t.size()) {
        // from_chars refuses "5." and ".5" in some library versions
        std::string fixed(t);
        if (fixed.front() == '.') fixed.insert(fixed.begin(), '0');
        std::size_t p = fixed.find('.');
        if (p != std::string::npos && (p + 1 == fixed.size() || fixed[p + 1] < '0' || fixed[p + 1] > '9'))
            fixed.insert(p + 1, "0");
        res = std::from_chars(fixed.data(), fixed.data() + fixed.size(), v, std::chars_format::general);
        if (res.ec != std::errc() || res.ptr != fixed.data() + fixed.size()) return false;
    }
    result = neg ? -v : v;
    return true;
}

bool parseInt(std::string_view text, std::int32_t& result) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool neg = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        neg = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size()) return false;
    std::int64_t v = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        v = v * base + digit;
        if (v > 0x100000000LL) return false;
    }
    if (base == 16) {
        // a hexadecimal text names the 32-bit pattern
        if (v > 0xFFFFFFFFLL) return false;
        std::uint32_t bits = static_cast<std::uint32_t>(v);
        if (neg) bits = 0u - bits;
        result = static_cast<std::int32_t>(bits);
        return true;
    }
    if (neg) v = -v;
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
    result = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace

double StrToFloat(std::string_view text) {
    double v = 0;
    if (!parseFloat(text, v)) throw EConvertError("「" + std::string(text) + "」は数値として読めません。");
    return v;
}

double StrToFloatDef(std::string_view text, double fallback) {
    double v = 0;
    return parseFloat(text, v) ? v : fallback;
}

TypedNumberText ParseTypedNumber(std::string_view text) {
    static const struct {
        std::string_view wide;
        char ascii;
    } kWide[] = {{"０", '0'}, {"１", '1'}, {"２", '2'}, {"３", '3'}, {"４", '4'}, {"５", '5'}, {"６", '6'},
                 {"７", '7'}, {"８", '8'}, {"９", '9'}, {"－", '-'}, {"\u2212", '-'}, {"＋", '+'}, {"．", '.'},
                 {"　", ' '}};
    std::string plain;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& w : kWide) {
            if (text.substr(i, w.wide.size()) == w.wide) {
                plain += w.ascii;
                i += w.wide.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) plain += text[i++];
    }
    TypedNumberText out;
    out.blank = plain.find_first_not_of(" \t") == std::string::npos;
    double v = 0;
    if (!out.blank && parseFloat(plain, v)) out.value = v;
    return out;
}

std::int32_t StrToInt(std::string_view text) {
    std::int32_t v = 0;
    if (!parseInt(text, v)) throw EConvertError("「" + std::string(text) + "」は整数として読めません。");
    return v;
}

std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback) {
    std::int32_t v = 0;
    return parseInt(text, v) ? v : fallback;
}

}  // namespace runtime
