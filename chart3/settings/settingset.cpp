#include "settingset.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

#include "mainwindow_iface.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "runtime/damagedfile.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"
#include "shared/astro/rounding.h"
#include "shared/astro/settings.h"
#include "shared/astro/timescales.h"

namespace chart3 {

namespace {

// Run-time I/O result codes of the reader.
constexpr int kIoReadPastEnd = 100;    // a value was missing at the end of the file
constexpr int kIoInvalidNumber = 106;  // a value was not a number

// Keys of the setting-set file, in file order.
constexpr std::array<const char*, 51> kSetKeys = {
    "PLN:=", "PLP:=", "PLT:=", "ASN:=", "ASP:=", "AST:=", "ANN:=", "ANP:=", "ANT:=", "APP:=", "APT:=", "ATT:=", "CAW:=",
    "CAT:=", "CLW:=", "CLT:=", "ONN:=", "ONP:=", "ONT:=", "OPP:=", "OPT:=", "OTT:=", "UPN:=", "UPP:=", "UPT:=", "THO:=",
    "TPR:=", "TTR:=", "TBU:=", "CBA:=", "CLI:=", "CPL:=", "CSI:=", "CVA:=", "NOD:=", "SYU:=", "DGT:=", "SIS:=", "GOU:=",
    "FCT:=", "CWX:=", "CWY:=", "DOV:=", "DDC:=", "GAB:=", "CPS:=", "TOW:=", "TOT:=", "TPW:=", "TPT:=", "TBA:=",
};
enum SetKey {
    kPLN,
    kPLP,
    kPLT,
    kASN,
    kASP,
    kAST,
    kANN,
    kANP,
    kANT,
    kAPP,
    kAPT,
    kATT,
    kCAW,
    kCAT,
    kCLW,
    kCLT,
    kONN,
    kONP,
    kONT,
    kOPP,
    kOPT,
    kOTT,
    kUPN,
    kUPP,
    kUPT,
    kTHO,
    kTPR,
    kTTR,
    kTBU,
    kCBA,
    kCLI,
    kCPL,
    kCSI,
    kCVA,
    kNOD,
    kSYU,
    kDGT,
    kSIS,
    kGOU,
    kFCT,
    kCWX,
    kCWY,
    kDOV,
    kDDC,
    kGAB,
    kCPS,
    kTOW,
    kTOT,
    kTPW,
    kTPT,
    kTBA,
};
// The keys a colour-scheme file holds.
constexpr std::array<int, 10> kSchemeKeys = {kCAW, kCAT, kCLW, kCLT, kCBA, kCLI, kCPL, kCSI, kCVA, kCPS};

// A file read as the text-file reader of the original run time reads it:
// keys by character count, numbers as blank-separated tokens across lines.
class KeyedStream {
public:
    explicit KeyedStream(std::string bytes) : data_(std::move(bytes)) {}
    bool eof() const { return pos_ >= data_.size(); }
    // Up to five characters of the current line.
    std::string readKey() {
        std::string key;
        while (key.size() < 5 && pos_ < data_.size() && data_[pos_] != '\r' && data_[pos_] != '\n')
            key += data_[pos_++];
        return key;
    }
    // Skips the rest of the current line and its line end (CR LF, LF or CR).
    void skipLine() {
        while (pos_ < data_.size() && data_[pos_] != '\r' && data_[pos_] != '\n') ++pos_;
        if (pos_ < data_.size() && data_[pos_++] == '\r' && pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    }
    // The next token: characters above code 32, at most 32 of them; false
    // at the end of the file.
    bool token(std::string& t) {
        while (pos_ < data_.size() && static_cast<unsigned char>(data_[pos_]) <= 32) ++pos_;
        tokenStart_ = pos_;
        if (pos_ >= data_.size()) return false;
        t.clear();
        while (t.size() < 32 && pos_ < data_.size() && static_cast<unsigned char>(data_[pos_]) > 32) t += data_[pos_++];
        return true;
    }
    int ioResult = 0;
    int badLine = 0;
    std::string refused;
    // The first bad value is kept with its line: that of the last token, or
    // the file's last line when the values ran out.
    void fail(int code, std::string what = {}) {
        if (ioResult != 0) return;
        ioResult = code;
        badLine = lineOf(tokenStart_);
        refused = std::move(what);
    }

private:
    // The line (from 1) of the byte at `at`; past the end, the last line
    // that holds anything.
    int lineOf(std::size_t at) const {
        if (at >= data_.size()) {
            at = data_.size();
            while (at > 0 && (data_[at - 1] == '\r' || data_[at - 1] == '\n')) --at;
            if (at > 0) --at;
        }
        int line = 1;
        for (std::size_t i = 0; i < at; ++i)
            if (data_[i] == '\n' || (data_[i] == '\r' && (i + 1 >= data_.size() || data_[i + 1] != '\n'))) ++line;
        return line;
    }
    std::size_t tokenStart_ = 0;

    std::string data_;
    std::size_t pos_ = 0;
};

// An integer token: optional sign, decimal digits or "$" and hex digits.
template <typename T>
bool parseInteger(std::string_view t, T& value) {
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    int base = 10;
    if (!t.empty() && t[0] == '$') {
        base = 16;
        t.remove_prefix(1);
    }
    if (t.empty()) return false;
    unsigned long long magnitude = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), magnitude, base);
    if (ec != std::errc() || end != t.data() + t.size()) return false;
    constexpr unsigned long long maxPositive = static_cast<unsigned long long>(std::numeric_limits<T>::max());
    if (negative ? magnitude > maxPositive + 1 : magnitude > maxPositive) return false;
    value = negative ? static_cast<T>(0 - magnitude) : static_cast<T>(magnitude);
    return true;
}

// A decimal number too large or too small for a double: the writer's fifteen
// digits round the largest double up to 1.79769313486232E308, so a value
// the writer wrote may lie just beyond the range. It reads as the largest
// double of its sign, or as zero when it is too small.
bool parseBeyondRange(std::string_view t, double& value) {
    const bool negative = !t.empty() && t[0] == '-';
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    if (ec != std::errc::result_out_of_range || end != t.data() + t.size()) return false;
    const bool tiny = t.find("E-") != std::string_view::npos || t.find("e-") != std::string_view::npos;
    value = tiny ? 0.0 : std::numeric_limits<double>::max();
    if (negative) value = -value;
    return true;
}

// Reads values into fields.
struct ValueReader {
    KeyedStream& s;
    bool next(std::string& t) {
        if (s.token(t)) return true;
        s.fail(kIoReadPastEnd);
        return false;
    }
    // A byte field of no choice: 0 to 255; a number it cannot hold is a bad
    // value, never its low eight bits.
    void byte(std::uint8_t& v, const char* what) {
        std::int32_t i = 0;
        if (whole(i, what, 0, 255, false)) v = static_cast<std::uint8_t>(i);
    }
    // One of the choices 0 to `greatest` the settings window offers.
    void choice(std::uint8_t& v, const char* what, int greatest) {
        std::int32_t i = 0;
        if (whole(i, what, 0, greatest, true)) v = static_cast<std::uint8_t>(i);
    }
    void choice(std::int32_t& v, const char* what, int greatest) {
        std::int32_t i = 0;
        if (whole(i, what, 0, greatest, true)) v = i;
    }
    void writtenOnly(std::uint8_t) {}
    void i32(std::int32_t& v) {
        std::string t;
        if (!next(t)) return;
        if (!parseInteger(t, v)) s.fail(kIoInvalidNumber);
    }
    bool whole(std::int32_t& v, const char* what, int least, int greatest, bool offered) {
        std::string t;
        if (!next(t)) return false;
        if (!parseInteger(t, v)) {
            s.fail(kIoInvalidNumber);
            return false;
        }
        if (v >= least && v <= greatest) return true;
        s.fail(kIoInvalidNumber, offered ? runtime::refusedChoice(what, t, least, greatest)
                                         : runtime::refusedWhole(what, t, least, greatest));
        return false;
    }
    void i64(std::int64_t& v) {
        std::string t;
        if (!next(t)) return;
        if (!parseInteger(t, v)) s.fail(kIoInvalidNumber);
    }
    void real(double& v) {
        std::string t;
        if (!next(t)) return;
        try {
            v = runtime::StrToFloat(t);
        } catch (const runtime::EConvertError&) {
            if (!parseBeyondRange(t, v)) s.fail(kIoInvalidNumber);
        }
    }
};

// Writes fields as values.
struct ValueWriter {
    std::string line;
    void byte(std::uint8_t v, const char* = nullptr) { line += ' ' + std::to_string(static_cast<unsigned>(v)); }
    void choice(std::uint8_t v, const char*, int) { byte(v); }
    void choice(std::int32_t v, const char*, int) { i32(v); }
    void writtenOnly(std::uint8_t v) { byte(v); }
    void i32(std::int32_t v) { line += ' ' + std::to_string(v); }
    void i64(std::int64_t v) { line += ' ' + std::to_string(v); }
    // A value that is not a finite number is written as one the reader
    // takes: infinity as the largest double, NaN as zero.
    void real(double v) {
        if (std::isnan(v)) v = 0.0;
        v = std::clamp(v, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
        line += ' ' + runtime::FloatToStr(v);
    }
};

// What the messages call the switches of the point grids.
constexpr const char* kShownWhat = "チャート表示";
constexpr const char* kAspectPointWhat = "座相表示";

// Visits the values of key k in file order.
template <class V, class S>
void visitKey(int k, S& s, V& v) {
    switch (k) {
        case kPLN:
        case kPLP:
            for (int p = 0; p < kPointCount; ++p) v.choice(s.PointHidden[p][k - kPLN], kShownWhat, 1);
            break;
        case kPLT:
            for (int p = 0; p < 24; ++p) v.choice(s.PointHidden[p][2], kShownWhat, 1);
            v.writtenOnly(s.PointHidden[24][2]);
            break;
        case kASN:
        case kASP:
            for (int p = 0; p < kPointCount; ++p) v.choice(s.AspectPointOff[p][k - kASN], kAspectPointWhat, 1);
            break;
        case kAST:
            for (int p = 0; p < 24; ++p) v.choice(s.AspectPointOff[p][2], kAspectPointWhat, 1);
            v.writtenOnly(s.AspectPointOff[24][2]);
            break;
        case kANN:
        case kANP:
        case kANT:
        case kAPP:
        case kAPT:
        case kATT:
            for (int a = 0; a < kAspectCount; ++a) v.choice(s.AspectKindOff[k - kANN][a], "座相設定", 1);
            break;
        case kCAW:
        case kCAT:
            for (int a = 1; a <= kAspectCount; ++a) v.i32(s.AspectLineColor[a][k - kCAW]);
            break;
        case kCLW:
        case kCLT:
            for (int a = 1; a <= kAspectCount; ++a) v.choice(s.AspectLineStyle[a][k - kCLW], "線の種類", 4);
            break;
        case kONN:
        case kONP:
        case kONT:
        case kOPP:
        case kOPT:
        case kOTT:
            for (int o = 0; o < kOrbKindCount; ++o) v.real(s.AspectOrb[k - kONN][o]);
            break;
        case kUPN:
        case kUPP:
        case kUPT: {
            const int first = (k - kUPN) * 2;
            const int last = k == kUPT ? 4 : first + 1;
            for (int i = first; i <= last; ++i) {
                v.choice(s.UserPointKind[i], "感受点の種類", 4);
                v.real(s.UserPointLongitude[i]);
                v.real(s.UserPointLatitude[i]);
            }
            break;
        }
        case kTHO:
            v.choice(s.HouseSystem, "室形式", 10);
            break;
        case kTPR:
            v.choice(s.ProgressionMethod, "進行形式", 9);
            break;
        case kTTR:
            v.byte(s.TransitMode, "経過形式");  // 0 and 5 from the window, other modes from the searches
            break;
        case kTBU:
            v.choice(s.PositionMode, "春分点設定", astro::kGreatestPositionMode);
            break;
        case kCBA:
            v.i32(s.ChartColors.BackColor);
            break;
        case kCLI:
            v.i32(s.ChartColors.LineColor);
            break;
        case kCPL:
            v.i32(s.ChartColors.PointColor);
            break;
        case kCSI:
            v.i32(s.ChartColors.SignColor);
            break;
        case kCVA:
            v.i32(s.ChartColors.ValueColor);
            break;
        case kNOD:
            v.choice(s.NodeKind, "月の交点", 2);
            break;
        case kSYU:
            v.i64(s.FixedEquinoxTime);
            break;
        case kDGT:
            v.i32(s.NumberStyle);
            break;
        case kSIS:
            v.choice(s.ParallaxMode, "視差", 1);
            break;
        case kGOU:
            v.choice(s.CompositeMethod, "合成方法", 1);
            break;
        case kFCT:
            v.choice(s.StartView, "初期画面", 7);
            break;
        case kCWX:
            v.i32(s.StartWidth);
            break;
        case kCWY:
            v.i32(s.StartHeight);
            break;
        case kDOV:
            v.i32(s.PrecisionFlag);
            break;
        case kDDC:
            v.i32(s.DiscoveryFlag);
            break;
        case kGAB:
            v.choice(s.ScreenMode, "画面分割", 3);
            break;
        case kCPS:
            for (int r = 0; r < kRingCount; ++r)
                for (int p = 0; p < (r == 2 ? 24 : kPointCount); ++p) v.i32(s.ChartColors.PointColors[p][r]);
            break;
        case kTOW:
            v.real(s.SpecialOrbWide);
            break;
        case kTOT:
            v.real(s.SpecialOrbTight);
            break;
        case kTPW:
            v.real(s.RangeOrbWide);
            break;
        case kTPT:
            v.real(s.RangeOrbTight);
            break;
        case kTBA:
            v.i32(s.TabNameFixed);
            break;
        default:
            break;
    }
}

std::string writeKey(int k, const SettingSet& set) {
    ValueWriter w;
    visitKey(k, set, w);
    return std::string(kSetKeys[static_cast<std::size_t>(k)]) + w.line;
}

// The file's bytes, or nothing when it cannot be read.
bool readBytes(const std::string& path, std::string& bytes) {
    try {
        bytes = runtime::readFileBytes(path);
        return true;
    } catch (const runtime::EInOutError&) {
        return false;
    }
}

void zeroRangeOrbs(SettingSet& set) {
    if (set.RangeOrbWide == 0.0) set.RangeOrbWide = 3.0;
    if (set.RangeOrbTight == 0.0) set.RangeOrbTight = 1.0;
}

void fillOrbPair(SettingSet& set, int pair, double wide, double tight) {
    for (int kind : {0, 1, 4, 5, 8}) set.AspectOrb[pair][kind] = wide;
    for (int kind : {2, 3, 6, 7, 9}) set.AspectOrb[pair][kind] = tight;
}

void orbDefaults(SettingSet& dialog, SettingSet& working) {
    for (int pair = 0; pair < kStoredRingPairs; ++pair) {
        const double orbs[kOrbKindCount] = {1.5, 1.5, 1.0, 1.0, 1.5, 1.5, 1.0, 1.0, 0.0, 0.0};
        for (int o = 0; o < kOrbKindCount; ++o) dialog.AspectOrb[pair][o] = orbs[o];
    }
    dialog.AspectOrb[0][0] = dialog.AspectOrb[0][1] = 6.0;
    dialog.AspectOrb[0][4] = dialog.AspectOrb[0][5] = 3.0;
    working.SpecialOrbWide = 3.0;
    working.SpecialOrbTight = 1.0;
    working.RangeOrbWide = 3.0;
    working.RangeOrbTight = 1.0;
}

std::string ownCaption(int n) { return Form001().OwnCaptions()[static_cast<std::size_t>(n)]; }

std::string systemFolder() { return Form001().BaseSettei().SYSTEMDAT; }

// The set files between their reads and the stores: a damaged one is kept
// as .bak before the store writes over it, read in this session or not.
runtime::DamagedFileKeeper& setKeeper(std::int32_t n) {
    static std::array<runtime::DamagedFileKeeper, kSettingSetCount + 1> keepers;
    return keepers[n >= 0 && n < kSettingSetCount ? static_cast<std::size_t>(n) : kSettingSetCount];
}

std::string setPart(std::int32_t n) { return "設定番号 " + std::to_string(n + 100).substr(1, 2); }

KeyedReadResult readSettingSetBytes(std::string bytes, SettingSet& set);

// What the set reader finds in the file at `path`: its line and what is
// wrong there, as the load names it.
runtime::SettingsFileRead judgeSettingSet(const std::string& path) {
    runtime::SettingsFileRead read;
    if (const std::optional<std::string> bytes = runtime::readSettingsBytes(path, read)) {
        const auto unused = std::make_unique<SettingSet>();
        const KeyedReadResult r = readSettingSetBytes(*bytes, *unused);
        if (r.ioResult != 0) {
            read.badLine = r.badLine;
            read.refused = r.refused;
        }
    }
    return read;
}

}  // namespace

void fillSpecialOrbPairs(SettingSet& set) {
    fillOrbPair(set, 6, set.SpecialOrbWide, set.SpecialOrbTight);
    fillOrbPair(set, 7, set.RangeOrbWide, set.RangeOrbTight);
}

KeyedReadResult readSettingSetFile(const std::string& path, SettingSet& set) {
    std::string bytes;
    if (!readBytes(path, bytes)) {
        KeyedReadResult result;
        result.ioResult = 2;  // file not found or not readable
        return result;
    }
    return readSettingSetBytes(std::move(bytes), set);
}

namespace {

KeyedReadResult readSettingSetBytes(std::string bytes, SettingSet& set) {
    KeyedReadResult result;
    result.opened = true;
    KeyedStream s(std::move(bytes));
    int state = 0;
    while (!s.eof()) {
        const std::string key = s.readKey();
        state = 1;
        for (int k = 0; k < static_cast<int>(kSetKeys.size()); ++k) {
            if (key == kSetKeys[static_cast<std::size_t>(k)]) {
                state = 2;
                ValueReader r{s};
                visitKey(k, set, r);
                s.skipLine();
            }
            if (k == kTPT) zeroRangeOrbs(set);
            if (k == kTBA) fillSpecialOrbPairs(set);
        }
        if (state == 1) s.skipLine();
    }
    result.ioResult = s.ioResult;
    result.badLine = s.badLine;
    result.refused = s.refused;
    result.lastLineKnown = state == 2;
    return result;
}

}  // namespace

std::vector<std::string> settingSetLines(const SettingSet& set) {
    std::vector<std::string> lines;
    for (int k = 0; k < static_cast<int>(kSetKeys.size()); ++k) lines.push_back(writeKey(k, set));
    return lines;
}

KeyedReadResult readColorSchemeFile(const std::string& path, SettingSet& set) {
    KeyedReadResult result;
    std::string bytes;
    if (!readBytes(path, bytes)) {
        result.ioResult = 2;
        return result;
    }
    result.opened = true;
    KeyedStream s(std::move(bytes));
    while (!s.eof()) {
        const std::string key = s.readKey();
        bool known = false;
        for (int k : kSchemeKeys) {
            if (key == kSetKeys[static_cast<std::size_t>(k)]) {
                known = true;
                ValueReader r{s};
                visitKey(k, set, r);
                s.skipLine();
            }
        }
        // An unknown key is followed by the next five characters of the same
        // line; at the end of a line the reader moves on to the next one.
        if (!known && key.empty()) s.skipLine();
        result.lastLineKnown = known;
    }
    result.ioResult = s.ioResult;
    return result;
}

std::vector<std::string> colorSchemeLines(const SettingSet& set) {
    std::vector<std::string> lines;
    for (int k : kSchemeKeys) lines.push_back(writeKey(k, set));
    return lines;
}

void SettingSetFileName(std::int32_t n, std::string& name) {
    const std::string digits = std::to_string(n + 100);
    name = std::string(kSettingBaseName) + digits.substr(1, 2) + ".ikt";
}

SettingSet loadWorkingSet() {
    MainWindowIface& mw = Form001();
    SettingSet set = WorkingSettingSet;
    const TabChoice tab = mw.CurrentTabChoice();
    set.HouseSystem = tab.TIHOUSE;
    set.ProgressionMethod = tab.TIPROG;
    set.TransitMode = tab.TITRAN;
    set.PositionMode = mw.BaseSettei().BUNTEN;
    return set;
}

void storeWorkingSet(const SettingSet& set) {
    MainWindowIface& mw = Form001();
    WorkingSettingSet = set;
    mw.SetCurrentTabChoice(TabChoice{set.HouseSystem, set.ProgressionMethod, set.TransitMode});
    mw.BaseSettei().BUNTEN = set.PositionMode;
}

void OrbDefaults() {
    SettingSet working = loadWorkingSet();
    orbDefaults(DialogSettingSet, working);
    storeWorkingSet(working);
}

void SettingDefaults() {
    SettingSet w = loadWorkingSet();
    SettingSet& d = DialogSettingSet;
    w.HouseSystem = 0;
    w.ProgressionMethod = 0;
    w.TransitMode = 0;
    w.PositionMode = 2;  // true apparent
    for (int pair = 0; pair < kStoredRingPairs; ++pair)
        for (int a = 0; a < kAspectCount; ++a) w.AspectKindOff[pair][a] = AspectClass[a] == kAspectMinor ? 1 : 0;
    orbDefaults(d, w);
    for (int pair = 0; pair < kRingPairCount; ++pair)
        for (int o = 0; o < kOrbKindCount; ++o) w.AspectOrb[pair][o] = d.AspectOrb[pair][o];
    for (int p = 0; p < 24; ++p) {
        const bool shown = p <= 11 || p == 15;
        for (int r = 0; r < kRingCount; ++r) {
            w.PointHidden[p][r] = shown ? 0 : 1;
            w.AspectPointOff[p][r] = w.PointHidden[p][r];
        }
    }
    ChartColorSet& c = w.ChartColors;
    c.BackColor = 0xFFFFFF;   // white
    c.LineColor = 0x000000;   // black
    c.PointColor = 0x800000;  // navy
    c.SignColor = 0x000000;   // black
    c.ValueColor = 0xFF0000;  // blue
    for (int a = 0; a < kAspectCount; ++a) {
        std::int32_t colour = 0x0000FF;  // red
        if (a == 0 || a == kAspectParallel || a == kAspectContraParallel)
            colour = 0x000000;  // black
        else if (AspectHard[a])
            colour = 0xFF0000;  // blue
        w.AspectLineColor[a + 1][0] = w.AspectLineColor[a + 1][1] = colour;
        std::uint8_t wide = 2, tight = 0;  // dotted, solid
        if (a == kAspectParallel) wide = tight = 3;
        if (a == kAspectContraParallel) wide = tight = 4;
        w.AspectLineStyle[a + 1][0] = wide;
        w.AspectLineStyle[a + 1][1] = tight;
    }
    orbDefaults(d, w);
    for (int i = 0; i < 3; ++i) {  // N1, N2, P1; P2 and T keep theirs
        w.UserPointLongitude[i] = 0.0;
        w.UserPointLatitude[i] = 0.0;
        w.UserPointKind[i] = 0;
    }
    w.NodeKind = 1;
    // Year 228 January 1, 0 h (modified Julian day -595666), less the zone.
    w.FixedEquinoxTime = astro::Trunc(-51465542400.0 - Form001().BaseSettei().ddu);
    w.CompositeMethod = 0;
    w.NumberStyle = 0;
    w.ParallaxMode = 0;
    w.StartView = 0;
    w.StartWidth = kStartSizeFitsScreen;
    w.StartHeight = kStartSizeFitsScreen;
    w.PrecisionFlag = 0;
    storeWorkingSet(w);
}

void SettingToDialog() {
    MainWindowIface& mw = Form001();
    const SettingSet w = loadWorkingSet();
    SettingSet& d = DialogSettingSet;
    std::copy(&w.PointHidden[0][0], &w.PointHidden[0][0] + sizeof w.PointHidden, &d.PointHidden[0][0]);
    std::copy(&w.AspectPointOff[0][0], &w.AspectPointOff[0][0] + sizeof w.AspectPointOff, &d.AspectPointOff[0][0]);
    std::copy(&w.AspectKindOff[0][0], &w.AspectKindOff[0][0] + sizeof w.AspectKindOff, &d.AspectKindOff[0][0]);
    for (int a = 0; a <= kAspectCount; ++a)
        for (int i = 0; i < 2; ++i) {
            d.AspectLineColor[a][i] = w.AspectLineColor[a][i];
            d.AspectLineStyle[a][i] = w.AspectLineStyle[a][i];
        }
    for (int pair = 0; pair < kRingPairCount; ++pair)
        for (int o = 0; o < kOrbKindCount; ++o) d.AspectOrb[pair][o] = w.AspectOrb[pair][o];
    for (int i = 0; i < kUserPointCount; ++i) {
        d.UserPointKind[i] = w.UserPointKind[i];
        d.UserPointLongitude[i] = w.UserPointLongitude[i];
        d.UserPointLatitude[i] = w.UserPointLatitude[i];
    }
    d.ChartColors = w.ChartColors;
    d.NodeKind = w.NodeKind;
    d.FixedEquinoxTime = w.FixedEquinoxTime;
    d.NumberStyle = w.NumberStyle;
    d.ParallaxMode = w.ParallaxMode;
    d.CompositeMethod = w.CompositeMethod;
    d.StartView = w.StartView;
    d.StartWidth = w.StartWidth;
    d.StartHeight = w.StartHeight;
    d.PrecisionFlag = w.PrecisionFlag;
    d.DiscoveryFlag = w.DiscoveryFlag;
    d.ScreenMode = w.ScreenMode;
    d.PositionMode = w.PositionMode;
    mw.SetChartTabCopyChoice(mw.CurrentTabChoice());
}

void SettingSetRead(std::int32_t n) {
    MainWindowIface& mw = Form001();
    std::string name;
    SettingSetFileName(n, name);
    const std::string path = systemFolder() + name;
    SettingSet set = loadWorkingSet();
    runtime::SettingsFileRead read;
    const std::optional<std::string> bytes = runtime::readSettingsBytes(path, read);
    bool defaults = read.missing || !bytes;  // nothing could be read
    if (read.missing) {
        const std::string text = ownCaption(kCaptionSetMissing);
        if (!text.empty()) platform::ShowMessage(text);
    } else if (bytes) {
        const KeyedReadResult r = readSettingSetBytes(*bytes, set);
        if (r.ioResult != 0) {
            read.badLine = r.badLine;
            read.refused = r.refused;
            if (r.lastLineKnown) {
                storeWorkingSet(set);  // what was read stays where the defaults do not reach
                defaults = true;
            } else {
                for (int p = 0; p < 24; ++p)
                    for (int r2 = 0; r2 < kRingCount; ++r2)
                        set.ChartColors.PointColors[p][r2] = set.ChartColors.PointColor;
            }
        }
    }
    const std::string said =
        setKeeper(n).noteRead(runtime::fullFilePath(path), read,
                              {defaults ? "初期値を使い" : "読めた値を使い", "この設定を記憶するとき", setPart(n)});
    if (!said.empty()) platform::ShowMessage(said);
    if (defaults) {
        SettingDefaults();
        set = loadWorkingSet();
    }
    if (set.PositionMode != kPositionFixedEquinox) {
        const platform::LocalDateTime now = platform::Now();
        const double date = now.year * 10000.0 + now.month * 100.0 + now.day;
        const double time = now.hour * 10000.0 + now.minute * 100.0 + now.second;
        set.FixedEquinoxTime = astro::DYDTtoEphmerisTime(date, time, mw.BaseSettei().ddu, mw.CalendarFlag());
    }
    if (set.SpecialOrbWide == 0.0) set.SpecialOrbWide = 3.0;
    if (set.SpecialOrbTight == 0.0) set.SpecialOrbTight = 1.0;
    fillOrbPair(set, 6, set.SpecialOrbWide, set.SpecialOrbTight);
    storeWorkingSet(set);
    SettingToDialog();
}

void SettingSetWrite(std::int32_t n) {
    std::string name;
    SettingSetFileName(n, name);
    const std::string path = systemFolder() + name;
    const std::string full = runtime::fullFilePath(path);
    // A damaged file, read before or not, is kept as .bak first, or left as
    // it is.
    std::string said;
    if (!setKeeper(n).readyToWrite(full, judgeSettingSet, said, setPart(n)))
        throw runtime::EInOutError(path, 0, runtime::noBackupMessage(full));
    if (!said.empty()) platform::ShowMessage(said);
    runtime::writeTextLines(path, settingSetLines(loadWorkingSet()));
}

void SettingCatalogRead() {
    const std::string folder = systemFolder();
    std::string path = folder + kSettingCatalogFile;
    if (!runtime::fileExists(path)) path = folder + kSettingCatalogFallback;
    try {
        const std::vector<std::string> lines = runtime::readTextLines(path);
        for (std::size_t i = 0; i < SettingSetNames.size(); ++i) SettingSetNames[i] = i < lines.size() ? lines[i] : "";
    } catch (const runtime::EInOutError&) {
        for (int i = 0; i < kSettingSetCount; ++i) {
            const std::string digits = std::to_string(i + 100).substr(1, 2);
            SettingSetNames[static_cast<std::size_t>(i)] = ownCaption(kCaptionSetName) + digits;
        }
    }
}

void SettingCatalogWrite() {
    try {
        runtime::writeTextLines(systemFolder() + kSettingCatalogFile,
                                std::vector<std::string>(SettingSetNames.begin(), SettingSetNames.end()));
    } catch (const std::exception&) {
        // An unwritable catalogue is ignored.
    }
}

void ColorSchemeRead(const std::string& path) {
    if (!runtime::fileExists(path)) return;
    readColorSchemeFile(path, DialogSettingSet);
}

}  // namespace chart3
