#include "tabfiles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>

#include "chart3/render/wrappers.h"
#include "runtime/damagedfile.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "shared/astro/geoplace.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"
#include "shared/astro/timescales.h"

namespace chart3 {

namespace {

// A ring's second line below this (a time no record has) marks a composite block.
constexpr double kCompositeMarkBelow = -10.0;
constexpr int kViewLines = 12;

// A text of a file cut after kTabFileTextLimit characters: a line of
// megabytes would hold up every drawing of the tab strip and the chart.
void cutText(std::string& s) {
    std::size_t at = 0;
    for (int n = 0; at < s.size(); ++n) {
        if (n == kTabFileTextLimit) {
            s.resize(at);
            return;
        }
        const auto lead = static_cast<unsigned char>(s[at]);
        at += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    }
}

std::string lowerAscii(std::string_view text) {
    std::string s(text);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// --- Writing ---------------------------------------------------------------------------

void writeRecord(const dialogs::NatalDataRecord& r, std::vector<std::string>& out) {
    out.push_back(runtime::FloatToStr(r.Dymd));
    out.push_back(runtime::FloatToStr(r.Dhms));
    out.push_back(runtime::FloatToStr(r.Dlon));
    out.push_back(runtime::FloatToStr(r.Dlat));
    out.push_back(r.Dnam);
    out.push_back(r.Dnat);
    out.push_back(r.Dnay);
    out.push_back(runtime::IntToStr(r.Dsex));
}

void writeRing(const RingRecords& records, std::int32_t gousei, std::int32_t kind, std::vector<std::string>& out) {
    // A lone record whose time would read as the composite mark (a block of
    // one record read from a file can hold any time) goes as such a block:
    // written plainly, it would be read as a block and the lines after it
    // taken for other fields.
    if (gousei < 1 && records[0].Dhms >= kCompositeMarkBelow) {
        writeRecord(records[0], out);
        return;
    }
    const std::int32_t last = std::clamp(gousei, 0, kTabFileCompositeLimit);
    out.push_back(runtime::IntToStr(last));
    out.push_back("-100");
    out.push_back(runtime::IntToStr(kind));
    for (std::int32_t i = 0; i <= last; ++i) writeRecord(records[static_cast<std::size_t>(i)], out);
}

// The view code as the layout stores it. The older layout's reader takes
// two off and reads what falls below 4 as the triple wheel, so views 4 to 8
// (and 0) come back as they were.
std::int32_t storedView(const ChartVal& tab, TabFileLayout layout) {
    if (layout == TabFileLayout::Single) return tab.Vgamen + 2;
    return tab.Vgamen + 100 * tab.VgamenMem;
}

// --- Reading ---------------------------------------------------------------------------

// The lines of a file, taken one after another.
class LineCursor {
public:
    explicit LineCursor(const std::vector<std::string>& lines) : lines_(lines) {}
    // The line (from 1) taken last.
    int lastLine() const { return static_cast<int>(next_); }
    // The next line; false when the file has ended.
    bool take(std::string& line) {
        if (next_ >= lines_.size()) return false;
        line = lines_[next_++];
        return true;
    }
    // The next line, or "" when the file has ended.
    std::string takeOrEmpty() {
        std::string line;
        take(line);
        return line;
    }

private:
    const std::vector<std::string>& lines_;
    std::size_t next_ = 0;
};

// A number line: blanks alone read as 0, as an empty line always has; any
// other text must be a number a Double holds. Nothing for "nan", "1e400",
// "1980O515", "12:30:00".
std::optional<double> numberOf(std::string_view s) {
    if (s.find_first_not_of(" \t") == std::string_view::npos) return 0.0;
    const double x = runtime::StrToFloatDef(s, std::numeric_limits<double>::quiet_NaN());
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

// An integer line: blanks alone are 0; any other text a decimal integer of
// 32 bits, as StringToIntegerN reads it. Nothing for other text, where that
// reader would give 0.
std::optional<std::int32_t> integerOf(std::string_view s) {
    if (const std::int32_t i = astro::StringToIntegerN(s); i != 0) return i;
    // 0: a text that spells zero, blanks, or no integer.
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return 0;
    std::string_view t = s.substr(first, s.find_last_not_of(" \t") + 1 - first);
    if (t.front() == '+' || t.front() == '-') t.remove_prefix(1);
    if (!t.empty() && t.find_first_not_of('0') == std::string_view::npos) return 0;
    return std::nullopt;
}

// One tab's part of a file; every line of it must be there. A line whose
// number cannot be read, or a record whose place is none, refuses the file:
// `fault` then says where and why.
class TabReader {
public:
    TabReader(LineCursor& cursor, double fileZone, double zone, TabFileFault& fault)
        : cursor_(cursor),
          convert_(std::fabs(fileZone - zone) >= 0.5 / 86400.0),
          fileZone_(fileZone),
          zone_(zone),
          fault_(fault) {}

    // The tab whose lines follow: its name names them in a fault.
    void startTab(const std::string& name) { tabName_ = name; }

    // A text line (a tab's or record's name, a place, a remark), cut after
    // kTabFileTextLimit characters.
    bool text(std::string& s) {
        if (!take(s)) return false;
        cutText(s);
        return true;
    }
    bool number(double& x, const char* field) {
        std::string s;
        if (!take(s)) return false;
        const std::optional<double> read = numberOf(s);
        if (!read) return refuse(dialogs::unreadableRecord(cursor_.lastLine(), tabName_, field, s));
        x = *read;
        return true;
    }
    bool integer(std::int32_t& i, const char* field) {
        std::string s;
        if (!take(s)) return false;
        const std::optional<std::int32_t> read = integerOf(s);
        if (!read) return refuse(cursor_.lastLine(), tabName_, field, s, "は整数として読めません");
        i = *read;
        return true;
    }
    // A Byte field: an integer from 0 to 255.
    bool byte(std::uint8_t& b, const char* field) {
        std::string s;
        if (!take(s)) return false;
        const std::optional<std::int32_t> read = integerOf(s);
        if (!read || *read < 0 || *read > 255)
            return refuse(cursor_.lastLine(), tabName_, field, s, "は 0 から 255 までの整数ではありません");
        b = static_cast<std::uint8_t>(*read);
        return true;
    }

    // A record whose first two lines (date and time; the date on line
    // `dateLine`) are already taken.
    bool recordRest(const std::string& dateText, int dateLine, const std::string& timeText,
                    dialogs::NatalDataRecord& r) {
        std::string lonText, latText, sexText;
        if (!take(lonText)) return false;
        const int lonLine = cursor_.lastLine();
        if (!take(latText) || !text(r.Dnam) || !text(r.Dnat) || !text(r.Dnay) || !take(sexText)) return false;
        const std::optional<double> date = numberOf(dateText);
        if (!date) return refuse(dialogs::unreadableRecord(dateLine, r.Dnam, "日付", dateText));
        const std::optional<double> time = numberOf(timeText);
        if (!time) return refuse(dialogs::unreadableRecord(dateLine + 1, r.Dnam, "時刻", timeText));
        r.Dymd = *date;
        r.Dhms = *time;
        toReaderZone(r);
        r.Dlon = placeNumber(lonText);
        r.Dlat = placeNumber(latText);
        if (std::string why = dialogs::refusedPlaceReason(r.Dlon, r.Dlat, lonText, latText); !why.empty()) {
            return refuse({astro::UsableLongitude(r.Dlon) ? lonLine + 1 : lonLine, r.Dnam, std::move(why)});
        }
        const std::optional<std::int32_t> sex = integerOf(sexText);
        if (!sex) return refuse(lonLine + 5, r.Dnam, "性別", sexText, "は整数として読めません");
        r.Dsex = *sex;
        return true;
    }
    bool record(dialogs::NatalDataRecord& r) {
        std::string date, time;
        if (!take(date)) return false;
        const int dateLine = cursor_.lastLine();
        return take(time) && recordRest(date, dateLine, time, r);
    }
    // A single record or a composite block; false for a cut block or a
    // composite count outside 0 to 1000.
    bool ring(RingRecords& records, std::int32_t& gousei, std::int32_t& kind) {
        std::string xText, yText;
        if (!take(xText)) return false;
        const int xLine = cursor_.lastLine();
        if (!take(yText)) return false;
        // A second line that is no number is a record's time, not the mark.
        const std::optional<double> y = numberOf(yText);
        if (!y || *y >= kCompositeMarkBelow) {
            gousei = 0;
            return recordRest(xText, xLine, yText, records[0]);
        }
        const std::optional<double> x = numberOf(xText);
        if (!x) return refuse(dialogs::unreadableRecord(xLine, tabName_, "合成の数", xText));
        const double last = std::trunc(*x);
        if (!(last >= 0.0 && last <= kTabFileCompositeLimit))
            return refuse(xLine, tabName_, "合成の数", xText, "は 0 から 1000 までの数ではありません");
        gousei = static_cast<std::int32_t>(last);
        if (!integer(kind, "合成の種類")) return false;
        for (std::int32_t i = 0; i <= gousei; ++i)
            if (!record(records[static_cast<std::size_t>(i)])) return false;
        return true;
    }

private:
    // The next line; false (the file cut short) when the file has ended.
    bool take(std::string& s) {
        if (cursor_.take(s)) return true;
        fault_ = {TabFileFault::Kind::Cut, {}};
        return false;
    }

    bool refuse(dialogs::RefusedPlace record) {
        fault_ = {TabFileFault::Kind::Record, std::move(record)};
        return false;
    }
    // A number the file writes as `text` that is none of the field's values.
    bool refuse(int line, const std::string& name, const char* field, const std::string& text, const char* what) {
        return refuse({line, name, field + ("「" + runtime::shownValue(text) + "」") + what, true});
    }

    // A longitude or latitude line: an empty one is 0, a text that is no
    // number (NaN, an infinity) NaN, which the place check refuses.
    static double placeNumber(const std::string& s) {
        const std::size_t first = s.find_first_not_of(" \t");
        return first == std::string::npos ? 0.0 : runtime::StrToFloatDef(s, std::numeric_limits<double>::quiet_NaN());
    }

    // Dates and times of the file's zone to the reader's zone. Read in the
    // zone it was written in (to the second), a record stays exactly as it
    // was.
    void toReaderZone(dialogs::NatalDataRecord& r) const {
        if (!convert_) return;
        const double day = astro::DYDTtoJuliandays(r.Dymd, r.Dhms, fileZone_, 0);
        double y, m, d, h, n, s;
        astro::JuliandaystoDYDT(day, zone_, 0, y, m, d, h, n, s, r.Dymd, r.Dhms);
    }

    LineCursor& cursor_;
    bool convert_;
    double fileZone_;
    double zone_;
    TabFileFault& fault_;
    std::string tabName_;
};

bool readTab(TabReader& in, TabFileLayout layout, ChartVal& tab) {
    std::int32_t view = 0;
    if (!in.text(tab.TabName)) return false;
    in.startTab(tab.TabName);
    if (!in.integer(tab.chartnumber, "チャート番号") || !in.integer(view, "表示")) return false;
    tab.Vgamen = view % 100;
    tab.VgamenMem = view / 100;
    if (layout == TabFileLayout::Single) {
        tab.Vgamen -= 2;
        if (tab.Vgamen < 4) tab.Vgamen = 0;
        tab.VgamenMem = 1;
    }
    if (!in.ring(tab.NData1, tab.Gousei, tab.Gouseitype)) return false;
    if (layout == TabFileLayout::Dual && !in.ring(tab.NData2, tab.Gousei2, tab.Gouseitype2)) return false;
    return in.record(tab.TData) && in.byte(tab.TIHOUSE, "ハウス方式") && in.byte(tab.TIPROG, "進行法") &&
           in.byte(tab.TITRAN, "トランジット方式") && in.integer(tab.dhp, "分割ハーモニックの点") &&
           in.number(tab.HMN, "ハーモニック数") && in.number(tab.hnt, "トランジットのハーモニック数") &&
           in.integer(tab.HMNT, "ハーモニックの種類");
}

// A fault of a line that belongs to no record or tab.
TabFileFault lineFault(int line, std::string why) {
    return {TabFileFault::Kind::Line, {line, {}, std::move(why), true}};
}

// The view state after the tabs. A missing line reads as 0 (older files,
// the emptied start-up file); a line there must be readable.
bool readView(LineCursor& in, TabFileView& v, TabFileFault& fault) {
    std::array<std::int64_t, kViewLines> value{};
    for (int k = 0; k < kViewLines; ++k) {
        std::string s;
        if (!in.take(s)) break;
        // The equinox epoch is a number of seconds; the others are integers,
        // three of them Bytes.
        const bool isByte = k == 4 || k == 5 || k == 7;
        std::optional<std::int64_t> read;
        if (k == 8) {
            if (const std::optional<double> x = numberOf(s)) read = astro::Round(*x);
        } else if (const std::optional<std::int32_t> i = integerOf(s); i && (!isByte || (*i >= 0 && *i <= 255))) {
            read = *i;
        }
        if (!read) {
            const char* what = k == 8   ? "は数値として読めません"
                               : isByte ? "は 0 から 255 までの整数ではありません"
                                        : "は整数として読めません";
            fault = lineFault(in.lastLine(), "表示状態の値「" + runtime::shownValue(s) + "」" + what);
            return false;
        }
        value[static_cast<std::size_t>(k)] = *read;
    }
    auto i = [&](int k) { return static_cast<std::int32_t>(value[static_cast<std::size_t>(k)]); };
    auto b = [&](int k) { return static_cast<std::uint8_t>(value[static_cast<std::size_t>(k)]); };
    v.AspectLineMode = i(0);
    v.DreamspellFlag = i(1);
    v.CoordSystem = i(2);
    v.NumberStyle = i(3);
    v.ParallaxMode = b(4);
    v.NodeKind = b(5);
    v.CompositeMethod = i(6);
    v.PositionMode = b(7);
    v.EquinoxEpoch = value[8];
    v.ScreenMode = i(9);
    v.StartTab = i(10);
    v.AspectCompareMode = i(11);
    return true;
}

}  // namespace

std::string fileExtensionOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

TabFileLayout tabFileLayoutOf(std::string_view path) {
    const std::string ext = lowerAscii(fileExtensionOf(path));
    if (ext == ".hd") return TabFileLayout::Dual;
    if (ext == ".h3") return TabFileLayout::Single;
    return TabFileLayout::SinglePlain;
}

std::string tabFileZoneLine(double zone) { return runtime::FormatFloat("+0.0000000 ;-0.0000000 ", zone); }

std::vector<std::string> tabFileLines(double zone, std::span<const ChartVal> tabs, const TabFileView& view,
                                      TabFileLayout layout) {
    std::vector<std::string> out;
    out.push_back(tabFileZoneLine(zone));
    out.push_back(runtime::IntToStr(static_cast<std::int64_t>(tabs.size())));
    for (const ChartVal& tab : tabs) {
        out.push_back(tab.TabName);
        out.push_back(runtime::IntToStr(tab.chartnumber));
        out.push_back(runtime::IntToStr(storedView(tab, layout)));
        writeRing(tab.NData1, tab.Gousei, tab.Gouseitype, out);
        if (layout == TabFileLayout::Dual) writeRing(tab.NData2, tab.Gousei2, tab.Gouseitype2, out);
        writeRecord(tab.TData, out);
        out.push_back(runtime::IntToStr(tab.TIHOUSE));
        out.push_back(runtime::IntToStr(tab.TIPROG));
        out.push_back(runtime::IntToStr(tab.TITRAN));
        out.push_back(runtime::IntToStr(tab.dhp));
        out.push_back(runtime::FloatToStr(tab.HMN));
        out.push_back(runtime::FloatToStr(tab.hnt));
        out.push_back(runtime::IntToStr(tab.HMNT));
    }
    for (std::int64_t v :
         {std::int64_t{view.AspectLineMode}, std::int64_t{view.DreamspellFlag}, std::int64_t{view.CoordSystem},
          std::int64_t{view.NumberStyle}, std::int64_t{view.ParallaxMode}, std::int64_t{view.NodeKind},
          std::int64_t{view.CompositeMethod}, std::int64_t{view.PositionMode}, view.EquinoxEpoch,
          std::int64_t{view.ScreenMode}, std::int64_t{view.StartTab}, std::int64_t{view.AspectCompareMode}})
        out.push_back(runtime::IntToStr(v));
    for (const ChartVal& tab : tabs) out.push_back(tab.Hogo ? "1" : "0");
    return out;
}

std::optional<TabFileContents> readTabFileLines(const std::vector<std::string>& lines, const TabFileReading& how,
                                                TabFileFault* fault) {
    TabFileFault ignored;
    TabFileFault& why = fault ? *fault : ignored;
    why = {};
    LineCursor in(lines);
    double fileZone = how.zone;
    std::string first = in.takeOrEmpty();
    std::string countText;
    if (how.startupFile) {
        if (first.find('.') != std::string::npos) fileZone = SafeStrToFloat(first);
        countText = in.takeOrEmpty();
    } else if (first.find('.') != std::string::npos) {
        fileZone = SafeStrToFloat(first);
        countText = in.takeOrEmpty();
    } else {
        countText = first;
    }
    // The zone line holds seven decimals, a few milliseconds off most zones;
    // zones are whole seconds, and a time read a hair early would be cut to
    // the second before.
    fileZone = static_cast<double>(astro::Round(fileZone * 86400.0)) / 86400.0;
    const int countLine = std::max(in.lastLine(), 1);
    TabFileContents file;
    if (how.startupFile) {
        file.count = runtime::StrToInt(countText);
    } else if (const std::optional<std::int32_t> count = integerOf(countText)) {
        file.count = *count;
    } else {
        why = lineFault(countLine, "タブの数「" + runtime::shownValue(countText) + "」は整数として読めません");
        return std::nullopt;
    }
    if (file.count < 0 || file.count > kTabLimit) {
        why = lineFault(countLine,
                        "タブの数「" + runtime::shownValue(countText) + "」は 0 から 101 までの整数ではありません");
        return std::nullopt;
    }
    const TabFileLayout layout = how.startupFile ? TabFileLayout::Dual : how.layout;
    file.secondRing = layout == TabFileLayout::Dual;
    file.tabs.resize(static_cast<std::size_t>(file.count));
    TabReader tabs(in, fileZone, how.zone, why);
    for (ChartVal& tab : file.tabs)
        if (!readTab(tabs, layout, tab)) return std::nullopt;
    if (!readView(in, file.view, why)) return std::nullopt;
    // A missing protection line leaves its tab unprotected.
    for (ChartVal& tab : file.tabs) {
        std::string s;
        if (!in.take(s)) break;
        const std::optional<std::int32_t> mark = integerOf(s);
        if (!mark) {
            why = {
                TabFileFault::Kind::Record,
                {in.lastLine(), tab.TabName, "保護の印「" + runtime::shownValue(s) + "」は整数として読めません", true}};
            return std::nullopt;
        }
        tab.Hogo = *mark != 0;
    }
    return file;
}

std::string tabFileRefusedMessage(const std::string& path, const TabFileFault& fault) {
    std::string text;
    switch (fault.kind) {
        case TabFileFault::Kind::Record:
            text = dialogs::refusedPlacesMessage(path, {fault.refused});
            break;
        case TabFileFault::Kind::Line:
            text = runtime::fullFilePath(path) + " の " + runtime::IntToStr(fault.refused.line) +
                   " 行目が壊れているため読み込みません：" + fault.refused.why + "。";
            break;
        case TabFileFault::Kind::Cut:
            text = runtime::fileProblemText(path, runtime::FileProblem::Cut);
            break;
        case TabFileFault::Kind::None:
            return kTabFileReadFailed;
    }
    return text + "\n" + kTabFileReadFailed;
}

void applyTabFromFile(const ChartVal& read, bool secondRing, ChartVal& tab) {
    const double hnp = tab.hnp;
    if (secondRing) {
        tab = read;
    } else {
        // The second ring stays.
        RingRecords ring = std::move(tab.NData2);
        const std::int32_t gousei2 = tab.Gousei2, kind2 = tab.Gouseitype2;
        tab = read;
        tab.NData2 = std::move(ring);
        tab.Gousei2 = gousei2;
        tab.Gouseitype2 = kind2;
    }
    tab.hnp = hnp;
}

}  // namespace chart3
