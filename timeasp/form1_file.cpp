#include "form1_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"

namespace timeasp {

namespace {

// An integer right-aligned in `width` (a wider value takes its room).
std::string integer(long long value, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*lld", width, value);
    return buf;
}

// A grid cell: right-aligned in 2, and a value that fills its room (below
// 0 or above 9) gets a blank before it, so that it never runs into the
// cell before it.
std::string cell(std::int32_t value) {
    std::string text = integer(value, 2);
    if (text.front() != ' ') text.insert(text.begin(), ' ');
    return text;
}

// A real with `decimals` decimals right-aligned in `width`, whole however
// many digits it takes.
std::string real(double value, int width, int decimals) {
    const int length = std::snprintf(nullptr, 0, "%*.*f", width, decimals, value);
    std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
    std::snprintf(text.data(), text.size() + 1, "%*.*f", width, decimals, value);
    return text;
}

// The reader's number stream over the file's lines, as the Pascal text
// reader takes them: a number skips blanks, tabs and line ends and ends at
// the next blank; once a value is missing or unreadable, every later value
// reads as 0 and every later text as empty. A number outside the range of
// its field makes the whole file unreadable (outOfRange()).
class Values {
public:
    explicit Values(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    // The next number as a field of type T (written as an integer, or as a
    // real whose whole part is taken).
    template <class T>
    T integer() {
        const std::string t = token();
        if (failed_) return 0;
        char* endp = nullptr;
        errno = 0;
        long long v = std::strtoll(t.c_str(), &endp, 10);
        if (!endp || *endp != '\0' || errno != 0) {
            const double d = real(t);
            if (failed_) return 0;
            // 2^63 is the first double past the 64-bit range.
            if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return refuse<T>();
            v = static_cast<long long>(d);
        }
        if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
            v > static_cast<long long>(std::numeric_limits<T>::max()))
            return refuse<T>();
        return static_cast<T>(v);
    }
    double real() { return real(token()); }
    bool outOfRange() const { return outOfRange_; }
    // The rest of the current line is skipped.
    void nextLine() {
        if (failed_) return;
        if (line_ >= lines_.size()) {
            failed_ = true;
            return;
        }
        ++line_;
        column_ = 0;
    }
    std::string text() {
        if (failed_ || line_ >= lines_.size()) {
            failed_ = true;
            return {};
        }
        std::string t = lines_[line_].substr(std::min(column_, lines_[line_].size()));
        nextLine();
        return t;
    }

private:
    std::string token() {
        if (failed_) return {};
        for (;;) {
            if (line_ >= lines_.size()) {
                failed_ = true;
                return {};
            }
            const std::string& l = lines_[line_];
            while (column_ < l.size() && (l[column_] == ' ' || l[column_] == '\t')) ++column_;
            if (column_ < l.size()) break;
            ++line_;
            column_ = 0;
        }
        const std::string& l = lines_[line_];
        const std::size_t from = column_;
        while (column_ < l.size() && l[column_] != ' ' && l[column_] != '\t') ++column_;
        return l.substr(from, column_ - from);
    }
    template <class T>
    T refuse() {
        outOfRange_ = true;
        return 0;
    }
    double real(const std::string& t) {
        if (failed_) return 0;
        try {
            return runtime::StrToFloat(t);
        } catch (const std::exception&) {
            failed_ = true;
            return 0;
        }
    }

    std::vector<std::string> lines_;
    std::size_t line_ = 0;
    std::size_t column_ = 0;
    bool failed_ = false;
    bool outOfRange_ = false;
};

}  // namespace

std::vector<std::string> settingsFileLines(const TimeAspectSettings& s, const SettingsFileFields& fields) {
    std::vector<std::string> lines;
    for (const auto& row : s.PointSelect) {
        std::string line;
        for (int p = 0; p < chartPointCount; ++p) line += cell(row[p]);
        lines.push_back(line);
    }
    for (const auto& row : s.AspectSelect) {
        std::string line;
        for (const std::int32_t value : row) line += cell(value);
        lines.push_back(line);
    }
    lines.push_back(integer(s.SignIngressOn, 2) + " " + integer(s.FileOutputOn, 2) + " " +
                    integer(s.PositionInfoOn, 2) + " " + integer(s.ProgMethod, 2) + " " + integer(s.EquinoxMode, 2) +
                    " " + integer(s.NodeKind, 2) + " " + integer(s.ParallaxOn, 2) + " " +
                    integer(s.FixedEquinoxET, 16) + " " + integer(s.UserPointSign, 3) + " " +
                    real(s.UserPointDegree, 3, 2) + " " + real(s.HarmonicNumber, 8, 4) + " " +
                    integer(s.HarmonicKind, 2) + " " + integer(s.DivHarmonicPoint, 3));
    lines.push_back(fields.start);
    lines.push_back(fields.end);
    lines.push_back(fields.fileName);
    lines.push_back(integer(s.AgeInputMode, 2));
    lines.push_back(integer(s.OrbEventsOn, 2) + " " + real(s.OrbLimit, 2, 4));
    return lines;
}

void writeSettingsFile(const std::string& path, const TimeAspectSettings& s, const SettingsFileFields& fields) {
    runtime::writeTextLines(path, settingsFileLines(s, fields));
}

bool readSettingsFile(const std::string& path, TimeAspectSettings& s, SettingsFileFields& fields) {
    std::vector<std::string> lines;
    try {
        if (!runtime::fileExists(path)) return false;
        lines = runtime::readTextLines(path);
    } catch (const std::exception&) {
        return false;
    }
    Values in(std::move(lines));
    // Read aside: a file refused for a value out of range changes nothing.
    TimeAspectSettings t = s;
    SettingsFileFields f = fields;
    for (auto& row : t.PointSelect) {
        for (int p = 0; p < chartPointCount; ++p) row[p] = in.integer<std::int32_t>();
        in.nextLine();
    }
    for (auto& row : t.AspectSelect) {
        for (std::int32_t& cell : row) cell = in.integer<std::int32_t>();
        in.nextLine();
    }
    t.SignIngressOn = in.integer<std::int32_t>();
    t.FileOutputOn = in.integer<std::int32_t>();
    t.PositionInfoOn = in.integer<std::int32_t>();
    t.ProgMethod = in.integer<std::int32_t>();
    t.BaseSettei.BUNTEN = in.integer<std::uint8_t>();
    t.NodeKind = in.integer<std::uint8_t>();
    t.ParallaxOn = in.integer<std::int32_t>();
    t.FixedEquinoxET = in.integer<EphmerisTime>();
    t.UserPointSign = in.integer<std::int32_t>();
    t.UserPointDegree = in.real();
    t.HarmonicNumber = in.real();
    t.HarmonicKind = in.integer<std::int32_t>();
    t.DivHarmonicPoint = in.integer<std::int32_t>();
    in.nextLine();
    f.start = in.text();
    f.end = in.text();
    f.fileName = in.text();
    t.AgeInputMode = in.integer<std::int32_t>();
    in.nextLine();
    t.OrbEventsOn = in.integer<std::int32_t>();
    t.OrbLimit = in.real();
    if (in.outOfRange()) return false;
    s = std::move(t);
    fields = std::move(f);
    return true;
}

}  // namespace timeasp
