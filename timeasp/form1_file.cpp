#include "form1_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "runtime/sjis.h"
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

// Where the reader stops: the line (from 1) and why.
struct Damage {
    int line;
    std::string refused;  // the value is none the window offers: what it is
    std::string lacking;  // the file ends before this line
};

// The reader's number stream over the file's lines, as the Pascal text
// reader takes them: a number skips blanks, tabs and line ends and ends at
// the next blank. A value that cannot be read, or one outside what the
// window offers or outside its field's type, is passed over: its field
// keeps the value it holds, and the first such value is noted. A file that
// ends before a value or a text line raises Damage.
class Values {
public:
    explicit Values(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    // The next number as a whole number of `least` to `greatest`: the
    // choices the window offers (`choice`) or the range of the field's
    // type. Written as an integer, or as a real whose whole part is taken.
    // `line` names the line the writer puts it on; `held` is returned for a
    // value that cannot be used.
    std::int64_t whole(const char* line, const char* what, std::int64_t least, std::int64_t greatest, std::int64_t held,
                       bool choice = true) {
        const std::string t = token(line);
        char* endp = nullptr;
        errno = 0;
        long long v = std::strtoll(t.c_str(), &endp, 10);
        const bool integerText = endp && *endp == '\0';
        if (!integerText || errno != 0) {
            if (integerText) return refuse(t, what, least, greatest, choice, held);  // past the 64-bit range
            const std::optional<double> d = number(t);
            if (!d) return held;
            // 2^63 is the first double past the 64-bit range.
            if (!(*d >= -9223372036854775808.0 && *d < 9223372036854775808.0))
                return refuse(t, what, least, greatest, choice, held);
            v = static_cast<long long>(*d);
        }
        if (v < least || v > greatest) return refuse(t, what, least, greatest, choice, held);
        return v;
    }
    double real(const char* line, double held) { return number(token(line)).value_or(held); }
    // The first value that could not be used, if any.
    const std::optional<Damage>& firstPassedOver() const { return first_; }
    // The rest of the current line is skipped.
    void nextLine() {
        if (line_ >= lines_.size()) return;
        ++line_;
        column_ = 0;
    }
    std::string text(const char* line) {
        if (line_ >= lines_.size()) throw Damage{lastLine(), {}, line};
        std::string t = lines_[line_].substr(std::min(column_, lines_[line_].size()));
        nextLine();
        return t;
    }

private:
    int lastLine() const { return static_cast<int>(lines_.size()); }
    std::string token(const char* line) {
        for (;;) {
            if (line_ >= lines_.size()) throw Damage{lastLine(), {}, line};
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
    std::int64_t refuse(const std::string& t, const char* what, std::int64_t least, std::int64_t greatest, bool choice,
                        std::int64_t held) {
        note(choice ? runtime::refusedChoice(what, t, least, greatest)
                    : runtime::refusedWhole(what, t, least, greatest));
        return held;
    }
    std::optional<double> number(const std::string& t) {
        try {
            return runtime::StrToFloat(t);  // no NaN, no infinity
        } catch (const std::exception&) {
            note({});
            return std::nullopt;
        }
    }
    void note(std::string refused) {
        if (!first_) first_ = Damage{static_cast<int>(line_) + 1, std::move(refused), {}};
    }

    std::vector<std::string> lines_;
    std::size_t line_ = 0;
    std::size_t column_ = 0;
    std::optional<Damage> first_;
};

// The lines of the file as the writer puts them, named in the message about
// a file that ends before one of them.
constexpr const char* kPointLines = "感受点設定";
constexpr const char* kAspectLines = "座相設定";
constexpr const char* kOptionLine = "計算設定";
constexpr const char* kStartLine = "開始年月日";
constexpr const char* kEndLine = "終了年月日";
constexpr const char* kFileNameLine = "ファイル名";
constexpr const char* kInputModeLine = "年齢入力";
constexpr const char* kOrbLine = "許容度";

// The values the file holds, to their factory values; the period texts and
// the position mode are left as they are.
void factoryFileValues(TimeAspectSettings& s, SettingsFileFields& fields) {
    const TimeAspectSettings factory;
    for (int r = 0; r < rowCount; ++r)
        for (int p = 0; p < chartPointCount; ++p) s.PointSelect[r][p] = factory.PointSelect[r][p];
    s.AspectSelect = factory.AspectSelect;
    s.SignIngressOn = factory.SignIngressOn;
    s.FileOutputOn = factory.FileOutputOn;
    s.PositionInfoOn = factory.PositionInfoOn;
    s.ProgMethod = factory.ProgMethod;
    s.NodeKind = factory.NodeKind;
    s.ParallaxOn = factory.ParallaxOn;
    s.FixedEquinoxET = factory.FixedEquinoxET;
    s.UserPointSign = factory.UserPointSign;
    s.UserPointDegree = factory.UserPointDegree;
    s.HarmonicNumber = factory.HarmonicNumber;
    s.HarmonicKind = factory.HarmonicKind;
    s.DivHarmonicPoint = factory.DivHarmonicPoint;
    s.AgeInputMode = factory.AgeInputMode;
    s.OrbEventsOn = factory.OrbEventsOn;
    s.OrbLimit = factory.OrbLimit;
    fields.fileName = kFactoryFileName;
}

// Reads the lines into `s` and `fields` in the writer's order; a value that
// cannot be used leaves its field as it is (the factory value, the basic
// settings' position mode).
void readValues(Values& in, TimeAspectSettings& s, SettingsFileFields& fields) {
    // `field` := the next whole number of `least` to `greatest`, or as it is.
    const auto whole = [&in](auto& field, const char* line, const char* what, std::int64_t least,
                             std::int64_t greatest) {
        field = static_cast<std::remove_reference_t<decltype(field)>>(in.whole(line, what, least, greatest, field));
    };
    for (auto& row : s.PointSelect) {
        for (int p = 0; p < chartPointCount; ++p) whole(row[p], kPointLines, kPointLines, selected, notSelected);
        in.nextLine();
    }
    for (auto& row : s.AspectSelect) {
        for (std::int32_t& cell : row) whole(cell, kAspectLines, kAspectLines, selected, notSelected);
        in.nextLine();
    }
    const char* const l = kOptionLine;
    whole(s.SignIngressOn, l, "星座境界", 0, 1);
    whole(s.FileOutputOn, l, "ﾌｧｲﾙ出力", 0, 1);
    whole(s.PositionInfoOn, l, "位置情報", 0, 1);
    whole(s.ProgMethod, l, "進行形式", 0, 9);
    whole(s.BaseSettei.BUNTEN, l, "春分点設定", 0, 4);
    whole(s.NodeKind, l, "ノード設定", 0, 2);
    whole(s.ParallaxOn, l, "視差", 0, 1);
    s.FixedEquinoxET = in.whole(l, "固定春分点", std::numeric_limits<EphmerisTime>::min(),
                                std::numeric_limits<EphmerisTime>::max(), s.FixedEquinoxET, false);
    whole(s.UserPointSign, l, "ﾕｰｻﾞｰ感受点", 0, 12);
    s.UserPointDegree = in.real(l, s.UserPointDegree);
    s.HarmonicNumber = in.real(l, s.HarmonicNumber);
    whole(s.HarmonicKind, l, "調波の種類", 0, 1);
    whole(s.DivHarmonicPoint, l, "分割調波設定", -1, chartPointCount - 1);
    in.nextLine();
    fields.start = in.text(kStartLine);
    fields.end = in.text(kEndLine);
    fields.fileName = in.text(kFileNameLine);
    whole(s.AgeInputMode, kInputModeLine, "年齢入力", 0, 1);
    in.nextLine();
    whole(s.OrbEventsOn, kOrbLine, "許容度", 0, 1);
    s.OrbLimit = in.real(kOrbLine, s.OrbLimit);
}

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

SettingsFileRead readSettingsFile(const std::string& path, TimeAspectSettings& s, SettingsFileFields& fields) {
    SettingsFileRead result;
    const std::optional<std::string> bytes = runtime::readSettingsBytes(path, result);
    if (result.missing) return result;
    factoryFileValues(s, fields);
    if (!bytes) return result;
    std::vector<std::string> lines = runtime::splitLines(*bytes);
    for (std::string& line : lines) line = runtime::sjisToUtf8(line);
    Values in(std::move(lines));
    try {
        readValues(in, s, fields);
        if (const auto& damage = in.firstPassedOver()) {
            // Every other value was read.
            result.badLine = damage->line;
            result.refused = damage->refused;
        }
    } catch (const Damage& damage) {
        // The file ends early: what was read before stays; the rest keeps
        // its factory value.
        result.badLine = damage.line;
        result.lacking = damage.lacking;
    }
    return result;
}

}  // namespace timeasp
