#include "settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>

#include "chart3/settings/aspecttables.h"
#include "runtime/exceptions.h"
#include "runtime/numbercursor.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"
#include "shared/astro/timescales.h"

namespace KEB32horon001 {

namespace {

constexpr std::int32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kBlue = 0xFF0000, kRed = 0x0000FF;
constexpr std::uint8_t kFixedEquinoxMode = 4;

using runtime::NumberCursor;

struct BadNumber {
    int line;
    bool cut = false;
    std::string refused;  // read, but none the settings window takes: what it is
};

std::int64_t readInteger(NumberCursor& c) {
    std::string t;
    if (!c.token(t)) throw BadNumber{c.lineNumber()};
    if (c.tokenEndsCutFile()) throw BadNumber{c.lineNumber(), true};
    std::int64_t v = 0;
    const char* first = t.data();
    if (!t.empty() && t[0] == '+') ++first;
    const auto [end, ec] = std::from_chars(first, t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size() || first == t.data() + t.size()) throw BadNumber{c.lineNumber()};
    return v;
}

double readReal(NumberCursor& c, std::string& t) {
    if (!c.token(t)) throw BadNumber{c.lineNumber()};
    if (c.tokenEndsCutFile()) throw BadNumber{c.lineNumber(), true};
    double v = 0.0;
    const char* first = t.data();
    if (!t.empty() && t[0] == '+') ++first;
    const auto [end, ec] = std::from_chars(first, t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size() || first == t.data() + t.size()) throw BadNumber{c.lineNumber()};
    return v;
}

// An orb as the settings window takes it; any other number (NaN and the
// infinities among them) damages the file.
double readOrb(NumberCursor& c) {
    std::string t;
    const double v = readReal(c, t);
    if (!(v >= kLeastOrb && v <= kGreatestOrb))
        throw BadNumber{c.lineNumber(), false, runtime::refusedNumber("許容度", t, kLeastOrb, kGreatestOrb)};
    return v;
}

// A whole number of `least` to `greatest`: the choices the settings window
// offers (`choice`), or else the range of the field's type. Any other
// number damages the file: a byte field never takes the low eight bits of a
// number it cannot hold.
std::int64_t readWithin(NumberCursor& c, const char* what, std::int64_t least, std::int64_t greatest, bool choice) {
    const std::int64_t n = readInteger(c);
    if (n < least || n > greatest)
        throw BadNumber{c.lineNumber(), false,
                        choice ? runtime::refusedChoice(what, runtime::IntToStr(n), least, greatest)
                               : runtime::refusedWhole(what, runtime::IntToStr(n), least, greatest)};
    return n;
}

// A choice among `count` (0 to count - 1).
std::uint8_t readChoice(NumberCursor& c, int count, const char* what) {
    return static_cast<std::uint8_t>(readWithin(c, what, 0, count - 1, true));
}

// A byte field the window offers no choice of.
std::uint8_t readByte(NumberCursor& c, const char* what) {
    return static_cast<std::uint8_t>(readWithin(c, what, 0, 255, false));
}

std::int32_t readInt32(NumberCursor& c, const char* what) {
    return static_cast<std::int32_t>(
        readWithin(c, what, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), false));
}

// A table of switches (0 on, 1 off).
template <std::size_t N>
void readChoices(NumberCursor& c, std::array<std::uint8_t, N>& table, int count, const char* what) {
    for (std::uint8_t& v : table) v = readChoice(c, count, what);
}

// A table of pen styles.
template <std::size_t N>
void readStyles(NumberCursor& c, std::array<std::int32_t, N>& table) {
    for (std::int32_t& v : table) v = static_cast<std::int32_t>(readWithin(c, "線の種類", 0, kHoroPenStyles - 1, true));
}

// A table of colours.
template <std::size_t N>
void readColours(NumberCursor& c, std::array<std::int32_t, N>& table) {
    for (std::int32_t& v : table) v = readInt32(c, "色");
}

std::string tableLine(const char* key, const auto& table) {
    std::string line = std::string(key) + ":=";
    for (const auto v : table) line += " " + runtime::IntToStr(static_cast<std::int64_t>(v));
    return line;
}

std::string valueLine(const char* key, std::int64_t value) { return std::string(key) + ":= " + runtime::IntToStr(value); }

}  // namespace

std::int64_t monthStartMoment(double today, double zone) {
    const double month = std::floor(today / 100.0) * 100.0 + 1.0;
    return astro::DYDTtoEphmerisTime(month, 0.0, zone, 0);
}

void OrbDefaults(HoroSettei& s) { s.OTT = {6, 6, 3, 3, 3, 3, 1, 1, 1, 1}; }

void HoroDefaultSettei(HoroSettei& s, std::uint8_t& bunten, double today, double zone) {
    s.THO = 0;
    bunten = 2;
    for (int k = 0; k < kHoroAspects; ++k)
        s.ATT[k] = chart3::AspectClass[static_cast<std::size_t>(k)] == chart3::kAspectMinor ? 1 : 0;
    OrbDefaults(s);
    for (int k = 0; k < kHoroPoints; ++k) s.PLT[k] = k < 12 ? 0 : 1;
    s.PLT[15] = 0;
    s.AST = s.PLT;
    s.CBA = kWhite;
    s.CLI = kBlack;
    s.CPL = 0x800000;
    s.CSI = 0x008000;
    s.CVA = 0xFF0000;
    for (int k = 0; k < kHoroAspects; ++k) {
        std::int32_t c = kRed;
        if (k == 0 || k == 24 || k == 25) c = kBlack;
        for (int b : {3, 7, 9, 11, 12, 13, 15, 17, 21})
            if (k == b) c = kBlue;
        s.CAW[k] = s.CAT[k] = c;
        s.CLW[k] = k < 24 ? 2 : k + 3 - 24;  // dotted; dash-dot, dash-dot-dot for the parallels
        s.CLT[k] = k < 24 ? 0 : k + 3 - 24;
    }
    OrbDefaults(s);
    s.NOD = 1;
    s.SYU = monthStartMoment(today, zone);
    s.GOU = 0;
    s.DGT = 0;
    s.SIS = 0;
    s.FCT = 0;
    s.CWX = 800;
    s.CWY = 500;
    s.DOV = 0;
}

int readSetteiLines(const std::vector<std::string>& lines, SetteiKeys keys, HoroSettei& s, std::uint8_t& bunten,
                    bool lastLineEnded, SetteiLinesRead* seen) {
    const bool all = keys == SetteiKeys::All;
    NumberCursor c(lines, lastLineEnded);
    try {
        while (!c.done()) {
            const std::string key = c.current().substr(0, 5);
            c.skip(key.size());
            const std::string k = key.size() == 5 && key.compare(3, 2, ":=") == 0 ? key.substr(0, 3) : "";
            bool taken = true;  // the line's key is one `keys` takes
            // clang-format off
            if (all && k == "PLT") readChoices(c, s.PLT, 2, "チャート表示");
            else if (all && k == "AST") readChoices(c, s.AST, 2, "座相表示");
            else if (all && k == "ATT") readChoices(c, s.ATT, 2, "座相設定");
            else if (k == "CAW") readColours(c, s.CAW);
            else if (k == "CAT") readColours(c, s.CAT);
            else if (k == "CLW") readStyles(c, s.CLW);
            else if (k == "CLT") readStyles(c, s.CLT);
            else if (all && k == "OTT") {
                for (double& v : s.OTT) v = readOrb(c);
            } else if (all && k == "THO") s.THO = readChoice(c, kHoroHouseSystems, "室形式");
            else if (all && k == "TBU") bunten = readChoice(c, astro::kGreatestPositionMode + 1, "春分点設定");
            else if (k == "CBA") s.CBA = readInt32(c, "色");
            else if (k == "CLI") s.CLI = readInt32(c, "色");
            else if (k == "CPL") s.CPL = readInt32(c, "色");
            else if (k == "CSI") s.CSI = readInt32(c, "色");
            else if (k == "CVA") s.CVA = readInt32(c, "色");
            else if (all && k == "NOD") s.NOD = readChoice(c, kHoroNodeKinds, "ノード設定");
            else if (all && k == "SYU") s.SYU = readInteger(c);
            else if (all && k == "DGT") s.DGT = readChoice(c, kHoroNumberDisplays, "数値表示設定");
            else if (all && k == "SIS") s.SIS = readByte(c, "視差");
            else if (all && k == "GOU") s.GOU = readInt32(c, "合成方法");
            else if (all && k == "CWX") s.CWX = readInt32(c, "ウィンドウの幅");
            else if (all && k == "CWY") s.CWY = readInt32(c, "ウィンドウの高さ");
            else if (all && k == "DOV") s.DOV = readInt32(c, "表示の形式");
            else if (all && k == "WSF") s.WSF = readInt32(c, "最大化");
            else taken = false;
            // clang-format on
            if (seen && taken &&
                std::find(seen->keys.begin(), seen->keys.end(), k) == seen->keys.end())
                seen->keys.push_back(k);
            if (!c.done()) c.nextLine();  // the rest of the line is skipped
        }
    } catch (const BadNumber& bad) {
        if (seen) {
            seen->cut = bad.cut;
            seen->refused = bad.refused;
        }
        return bad.line;
    }
    return 0;
}

HoroSetteiReadResult HoroSetteiRead(const std::string& path, HoroSettei& s, std::uint8_t& bunten, double today,
                                    double zone) {
    HoroSetteiReadResult result;
    if (const std::optional<std::string> bytes = runtime::readSettingsBytes(path, result)) {
        const std::vector<std::string> lines = runtime::splitLines(*bytes);
        SetteiLinesRead seen;
        result.badLine = readSetteiLines(lines, SetteiKeys::All, s, bunten, runtime::endsInLineEnd(*bytes), &seen);
        result.cut = seen.cut;
        result.refused = seen.refused;
        if (result.badLine == 0) {
            for (const char* key : kNeededKeys)
                if (std::find(seen.keys.begin(), seen.keys.end(), key) == seen.keys.end()) {
                    // Ends without it: named with the file's last line.
                    result.lacking = key;
                    result.badLine = static_cast<int>(lines.size());
                    break;
                }
        }
    }
    if (result.missing || result.damaged()) HoroDefaultSettei(s, bunten, today, zone);
    if (bunten != kFixedEquinoxMode) s.SYU = monthStartMoment(today, zone);
    return result;
}

HoroSetteiReadResult HoroColourPresetRead(const std::string& path, HoroSettei& s) {
    HoroSetteiReadResult result;
    if (!runtime::fileExists(path)) {
        result.missing = true;
        return result;
    }
    std::uint8_t noMode = 0;  // a preset holds no position mode
    try {
        result.badLine = readSetteiLines(runtime::readSjisLines(path), SetteiKeys::Colours, s, noMode);
    } catch (const runtime::EInOutError&) {
        result.badLine = 1;
    }
    return result;
}

std::vector<std::string> horoSetteiLines(const HoroSettei& s, std::uint8_t bunten) {
    std::string ott = "OTT:=";
    HoroSettei factory;
    OrbDefaults(factory);
    for (std::size_t k = 0; k < s.OTT.size(); ++k) {
        const double v = s.OTT[k] >= kLeastOrb && s.OTT[k] <= kGreatestOrb ? s.OTT[k] : factory.OTT[k];  // NaN too
        ott += " " + runtime::FloatToStr(v);
    }
    std::vector<std::string> lines = {
        tableLine("PLT", s.PLT),  tableLine("AST", s.AST),  tableLine("ATT", s.ATT),  tableLine("CAW", s.CAW),
        tableLine("CAT", s.CAT),  tableLine("CLW", s.CLW),  tableLine("CLT", s.CLT),  ott,
        valueLine("THO", s.THO),  valueLine("TBU", bunten), valueLine("CBA", s.CBA),  valueLine("CLI", s.CLI),
        valueLine("CPL", s.CPL),  valueLine("CSI", s.CSI),  valueLine("CVA", s.CVA),  valueLine("NOD", s.NOD),
        valueLine("SYU", s.SYU),  valueLine("DGT", s.DGT),  valueLine("SIS", s.SIS),  valueLine("GOU", s.GOU),
        valueLine("FCT", s.FCT),  valueLine("CWX", s.CWX),  valueLine("CWY", s.CWY),  valueLine("DOV", s.DOV),
        tableLine("PLT", s.PLT),  tableLine("AST", s.AST),  tableLine("ATT", s.ATT),  tableLine("CAW", s.CAW),
        tableLine("CAT", s.CAT),  tableLine("CLW", s.CLW),  tableLine("CLT", s.CLT),  valueLine("THO", s.THO),
        valueLine("TBU", bunten), valueLine("CBA", s.CBA),  valueLine("CLI", s.CLI),  valueLine("CPL", s.CPL),
        valueLine("CSI", s.CSI),  valueLine("CVA", s.CVA),  valueLine("NOD", s.NOD),  valueLine("SYU", s.SYU),
        valueLine("DGT", s.DGT),  valueLine("SIS", s.SIS),  valueLine("CWX", s.CWX),  valueLine("CWY", s.CWY),
        valueLine("WSF", s.WSF),
    };
    return lines;
}

void HoroSetteiWrite(const std::string& path, const HoroSettei& s, std::uint8_t bunten) {
    runtime::writeTextLines(path, horoSetteiLines(s, bunten));
}

}  // namespace KEB32horon001
