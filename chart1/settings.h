// The single-wheel program's settings: the fields of KEB32horon.ikt, the
// factory defaults, and the reader and writer of the file.
//
// The file holds keyed lines ("PLT:= 0 0 ..."); the writer puts every value
// in a first block of 24 lines and again (without OTT, GOU, FCT and DOV,
// with WSF) in a second block of 21, and the reader lets the last line of a
// key win. Plain data and files: no window code.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/damagedfile.h"
#include "shared/astro/settings.h"

namespace KEB32horon001 {

inline constexpr int kHoroPoints = 24;   // chart points 0 to 23
inline constexpr int kHoroAspects = 26;  // aspect angles 0 to 23, parallel, contra-parallel

// An orb is from 0 to 20 degrees: the aspect finder looks no further than
// 20 degrees from an exact aspect, so a wider orb could never take effect.
inline constexpr double kLeastOrb = 0.0, kGreatestOrb = 20.0;
// THO names one of 11 house systems, NOD one of 3 node kinds, DGT one of 2
// number displays, CLW and CLT one of 6 pen styles; PLT, AST and ATT hold
// switches, 0 or 1. TBU holds the position mode the program runs with: one
// of the 5 the settings window offers, or one the basic settings give (0 to
// astro::kGreatestPositionMode).
inline constexpr int kHoroHouseSystems = 11, kHoroNodeKinds = 3, kHoroNumberDisplays = 2, kHoroPenStyles = 6;

struct HoroSettei {
    std::array<std::uint8_t, kHoroPoints> PLT{};   // 1 = point neither drawn nor listed
    std::array<std::uint8_t, kHoroPoints> AST{};   // 1 = no aspect line to or from the point
    std::array<std::uint8_t, kHoroAspects> ATT{};  // 1 = aspect not looked for
    std::array<std::int32_t, kHoroAspects> CAW{};  // colours within the wide orb
    std::array<std::int32_t, kHoroAspects> CAT{};  // colours within the tight orb
    std::array<std::int32_t, kHoroAspects> CLW{};  // pen styles within the wide orb
    std::array<std::int32_t, kHoroAspects> CLT{};  // pen styles within the tight orb
    std::array<double, 10> OTT{};                  // orbs (degrees)
    std::uint8_t THO = 0;                          // house system 0 to 10
    std::int32_t CBA = 0, CLI = 0, CPL = 0, CSI = 0, CVA = 0;  // colours
    std::uint8_t NOD = 0;                          // node kind 0 to 2
    std::int64_t SYU = 0;                          // fixed-equinox epoch (EphmerisTime)
    std::int32_t DGT = 0;                          // 0 decimal, 1 degrees and minutes
    std::uint8_t SIS = 0;                          // 1 topocentric
    std::int32_t GOU = 0, FCT = 0;
    std::int32_t CWX = 0, CWY = 0;                 // outer window size (pixels)
    std::int32_t DOV = 0;                          // layout variant
    std::int32_t WSF = 0;                          // 1 = maximised
    bool operator==(const HoroSettei&) const = default;
};

// The first day of the month of a date (yyyymmdd) at 0 h in a zone (days,
// east positive), as EphmerisTime.
std::int64_t monthStartMoment(double today, double zone);

// OTT := 6, 6, 3, 3, 3, 3, 1, 1, 1, 1.
void OrbDefaults(HoroSettei& s);

// Every setting but WSF to its factory value; `bunten` (the position mode
// the file's TBU stands for) to 2; SYU to the first day of the month of
// `today` in `zone`.
void HoroDefaultSettei(HoroSettei& s, std::uint8_t& bunten, double today, double zone);

// What HoroSetteiRead found (see runtime::SettingsFileRead).
using HoroSetteiReadResult = runtime::SettingsFileRead;

// The keys a start needs, in the order of the file: those of its second
// block but WSF. A file that ends without one of them is damaged.
inline constexpr const char* kNeededKeys[] = {"PLT", "AST", "ATT", "CAW", "CAT", "CLW", "CLT",
                                              "THO", "TBU", "CBA", "CLI", "CPL", "CSI", "CVA",
                                              "NOD", "SYU", "DGT", "SIS", "CWX", "CWY"};

// Reads `path` into `s` and `bunten`. A missing file gives the factory
// values. So does, for every field, a file that cannot be read whole: a
// folder or a named pipe in its place, a file that cannot be read, a number
// that is no number, numbers missing at its end, a file that ends inside a
// number (its last line without a line end) or without a key a start needs
// (kNeededKeys), an orb outside kLeastOrb to kGreatestOrb (NaN and
// infinities among them), a house system, node kind, number display, pen
// style or switch outside what the settings window offers, a position mode
// that neither the window nor the basic settings give, a number outside its
// field's type (never its low bits); the result says which. A key the
// reader does not know (FCT among them) is skipped with its line; a table's
// numbers are read across line ends. Afterwards, unless `bunten` is 4,
// SYU := the first day of the month of `today`.
HoroSetteiReadResult HoroSetteiRead(const std::string& path, HoroSettei& s, std::uint8_t& bunten, double today,
                                    double zone);

// The keys a reader of keyed lines takes.
enum class SetteiKeys {
    All,      // every key of the settings file
    Colours,  // a colour preset's: CAW, CAT, CLW, CLT, CBA, CLI, CPL, CSI, CVA
};

// What readSetteiLines saw besides the values.
struct SetteiLinesRead {
    std::vector<std::string> keys;  // the keys whose values were read, each once
    bool cut = false;               // the bad line is the last, ended inside a number
    std::string refused;            // the bad line's value was read but is none the program takes: what it is
};

// Reads keyed lines of the settings file's grammar into `s` and `bunten`:
// for each line whose key `keys` takes, its values in entry order (a
// table's numbers across line ends), then the rest of the line is
// skipped; other lines are skipped whole. Stops at the first value that
// cannot be read or is none the settings window takes (see HoroSetteiRead)
// and returns its line (from 1), keeping what was read before; 0 when
// every line was read. When `lastLineEnded` is false (the file's last line
// has no line end) a number that ends the file counts as cut, and so as a
// value that cannot be read.
int readSetteiLines(const std::vector<std::string>& lines, SetteiKeys keys, HoroSettei& s, std::uint8_t& bunten,
                    bool lastLineEnded = true, SetteiLinesRead* seen = nullptr);

// Reads a colour preset (the colour and line keys of the settings file)
// into `s`. A missing file changes nothing; a file that cannot be read
// whole keeps what was read before the bad line and reports it.
HoroSetteiReadResult HoroColourPresetRead(const std::string& path, HoroSettei& s);

// The 45 lines of the file. An orb the reader would refuse is written as
// its factory value.
std::vector<std::string> horoSetteiLines(const HoroSettei& s, std::uint8_t bunten);

// Writes the file atomically; throws runtime::EInOutError.
void HoroSetteiWrite(const std::string& path, const HoroSettei& s, std::uint8_t bunten);

}  // namespace KEB32horon001
