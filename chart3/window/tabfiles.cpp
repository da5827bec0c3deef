#include "tabfiles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>

#include "chart3/render/wrappers.h"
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

void writeRing(const RingRecords& records, std::int32_t gousei, std::int32_t kind,
               std::vector<std::string>& out) {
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

// One tab's part of a file; every line of it must be there.
class TabReader {
public:
    TabReader(LineCursor& cursor, double fileZone, double zone, dialogs::RefusedPlace* refused)
        : cursor_(cursor),
          convert_(std::fabs(fileZone - zone) >= 0.5 / 86400.0),
          fileZone_(fileZone),
          zone_(zone),
          refused_(refused) {}

    bool text(std::string& s) { return cursor_.take(s); }
    bool number(double& x) {
        std::string s;
        if (!cursor_.take(s)) return false;
        x = SafeStrToFloat(s);
        return true;
    }
    bool integer(std::int32_t& i) {
        std::string s;
        if (!cursor_.take(s)) return false;
        i = astro::StringToIntegerN(s);
        return true;
    }
    bool byte(std::uint8_t& b) {
        std::int32_t i = 0;
        if (!integer(i)) return false;
        b = static_cast<std::uint8_t>(i & 0xFF);
        return true;
    }

    // A record whose date and time are already read.
    bool recordRest(double date, double time, dialogs::NatalDataRecord& r) {
        r.Dymd = date;
        r.Dhms = time;
        toReaderZone(r);
        std::string lonText, latText;
        if (!placeNumber(r.Dlon, lonText)) return false;
        const int lonLine = cursor_.lastLine();
        if (!placeNumber(r.Dlat, latText)) return false;
        if (std::string why = dialogs::refusedPlaceReason(r.Dlon, r.Dlat, lonText, latText); !why.empty()) {
            // A damaged record: the file is refused, the record named.
            if (refused_) {
                std::string name;
                text(name);
                *refused_ = {astro::UsableLongitude(r.Dlon) ? lonLine + 1 : lonLine, name, std::move(why)};
            }
            return false;
        }
        return text(r.Dnam) && text(r.Dnat) && text(r.Dnay) && integer(r.Dsex);
    }
    bool record(dialogs::NatalDataRecord& r) {
        double date = 0.0, time = 0.0;
        return number(date) && number(time) && recordRest(date, time, r);
    }
    // A single record or a composite block; false for a cut block or a
    // composite count outside 0 to 1000.
    bool ring(RingRecords& records, std::int32_t& gousei, std::int32_t& kind) {
        double x = 0.0, y = 0.0;
        if (!number(x) || !number(y)) return false;
        if (y >= kCompositeMarkBelow) {
            gousei = 0;
            return recordRest(x, y, records[0]);
        }
        const double last = std::trunc(x);
        if (!(last >= 0.0 && last <= kTabFileCompositeLimit)) return false;
        gousei = static_cast<std::int32_t>(last);
        if (!integer(kind)) return false;
        for (std::int32_t i = 0; i <= gousei; ++i)
            if (!record(records[static_cast<std::size_t>(i)])) return false;
        return true;
    }

private:
    // A longitude or latitude line: an empty one is 0, a text that is no
    // number (NaN, an infinity) NaN, which the place check refuses.
    bool placeNumber(double& x, std::string& s) {
        if (!cursor_.take(s)) return false;
        const std::size_t first = s.find_first_not_of(" \t");
        x = first == std::string::npos ? 0.0 : runtime::StrToFloatDef(s, std::numeric_limits<double>::quiet_NaN());
        return true;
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
    dialogs::RefusedPlace* refused_;
};

bool readTab(TabReader& in, TabFileLayout layout, ChartVal& tab) {
    std::int32_t view = 0;
    if (!in.text(tab.TabName) || !in.integer(tab.chartnumber) || !in.integer(view)) return false;
    tab.Vgamen = view % 100;
    tab.VgamenMem = view / 100;
    if (layout == TabFileLayout::Single) {
        tab.Vgamen -= 2;
        if (tab.Vgamen < 4) tab.Vgamen = 0;
        tab.VgamenMem = 1;
    }
    if (!in.ring(tab.NData1, tab.Gousei, tab.Gouseitype)) return false;
    if (layout == TabFileLayout::Dual && !in.ring(tab.NData2, tab.Gousei2, tab.Gouseitype2)) return false;
    return in.record(tab.TData) && in.byte(tab.TIHOUSE) && in.byte(tab.TIPROG) && in.byte(tab.TITRAN) &&
           in.integer(tab.dhp) && in.number(tab.HMN) && in.number(tab.hnt) && in.integer(tab.HMNT);
}

TabFileView readView(LineCursor& in) {
    std::array<std::string, kViewLines> l;
    for (std::string& s : l) s = in.takeOrEmpty();
    auto i = [&](int k) { return astro::StringToIntegerN(l[static_cast<std::size_t>(k)]); };
    auto b = [&](int k) { return static_cast<std::uint8_t>(i(k) & 0xFF); };
    TabFileView v;
    v.AspectLineMode = i(0);
    v.DreamspellFlag = i(1);
    v.CoordSystem = i(2);
    v.NumberStyle = i(3);
    v.ParallaxMode = b(4);
    v.NodeKind = b(5);
    v.CompositeMethod = i(6);
    v.PositionMode = b(7);
    v.EquinoxEpoch = astro::Round(SafeStrToFloat(l[8]));
    v.ScreenMode = i(9);
    v.StartTab = i(10);
    v.AspectCompareMode = i(11);
    return v;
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
                                                dialogs::RefusedPlace* refused) {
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
    TabFileContents file;
    file.count = how.startupFile ? runtime::StrToInt(countText) : astro::StringToIntegerN(countText);
    if (file.count < 0 || file.count > kTabLimit) return std::nullopt;
    const TabFileLayout layout = how.startupFile ? TabFileLayout::Dual : how.layout;
    file.secondRing = layout == TabFileLayout::Dual;
    file.tabs.resize(static_cast<std::size_t>(file.count));
    TabReader tabs(in, fileZone, how.zone, refused);
    for (ChartVal& tab : file.tabs)
        if (!readTab(tabs, layout, tab)) return std::nullopt;
    file.view = readView(in);
    for (ChartVal& tab : file.tabs) tab.Hogo = astro::StringToIntegerN(in.takeOrEmpty()) != 0;
    return file;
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
