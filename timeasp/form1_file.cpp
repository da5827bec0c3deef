#include "form1_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

// A real with `decimals` decimals right-aligned in `width`.
std::string real(double value, int width, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, value);
    return buf;
}

// The reader's number stream over the file's lines, as the Pascal text
// reader takes them: a number skips blanks, tabs and line ends and ends at
// the next blank; once a value is missing or unreadable, every later value
// reads as 0 and every later text as empty.
class Values {
public:
    explicit Values(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    long long integer() {
        const std::string t = token();
        if (failed_) return 0;
        char* endp = nullptr;
        errno = 0;
        const long long v = std::strtoll(t.c_str(), &endp, 10);
        if (endp && *endp == '\0' && errno == 0) return v;
        const double d = real(t);
        return failed_ ? 0 : static_cast<long long>(d);
    }
    double real() { return real(token()); }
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
};

}  // namespace

std::vector<std::string> settingsFileLines(const TimeAspectSettings& s, const SettingsFileFields& fields) {
    std::vector<std::string> lines;
    for (const auto& row : s.PointSelect) {
        std::string line;
        for (int p = 0; p < chartPointCount; ++p) line += integer(row[p], 2);
        lines.push_back(line);
    }
    for (const auto& row : s.AspectSelect) {
        std::string line;
        for (const std::int32_t cell : row) line += integer(cell, 2);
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
    for (auto& row : s.PointSelect) {
        for (int p = 0; p < chartPointCount; ++p) row[p] = static_cast<std::int32_t>(in.integer());
        in.nextLine();
    }
    for (auto& row : s.AspectSelect) {
        for (std::int32_t& cell : row) cell = static_cast<std::int32_t>(in.integer());
        in.nextLine();
    }
    s.SignIngressOn = static_cast<std::int32_t>(in.integer());
    s.FileOutputOn = static_cast<std::int32_t>(in.integer());
    s.PositionInfoOn = static_cast<std::int32_t>(in.integer());
    s.ProgMethod = static_cast<std::int32_t>(in.integer());
    s.BaseSettei.BUNTEN = static_cast<std::uint8_t>(in.integer());
    s.NodeKind = static_cast<std::uint8_t>(in.integer());
    s.ParallaxOn = static_cast<std::int32_t>(in.integer());
    s.FixedEquinoxET = in.integer();
    s.UserPointSign = static_cast<std::int32_t>(in.integer());
    s.UserPointDegree = in.real();
    s.HarmonicNumber = in.real();
    s.HarmonicKind = static_cast<std::int32_t>(in.integer());
    s.DivHarmonicPoint = static_cast<std::int32_t>(in.integer());
    in.nextLine();
    fields.start = in.text();
    fields.end = in.text();
    fields.fileName = in.text();
    s.AgeInputMode = static_cast<std::int32_t>(in.integer());
    in.nextLine();
    s.OrbEventsOn = static_cast<std::int32_t>(in.integer());
    s.OrbLimit = in.real();
    return true;
}

}  // namespace timeasp
