// The main chart program's setting sets: the working set that the charts are
// drawn from and its dialog copy, the sixteen numbered set files, their
// catalogue of names and the colour-scheme files.
//
// Setting-set and colour-scheme files are CP932 text files of keyed lines:
// a key of three capital letters and ":=" in the first five characters, then
// the values, each preceded by one blank ("ONN:= 6 6 1 1 1.5 1.5 1 1 0 0").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "aspecttables.h"

namespace chart3 {

inline constexpr int kRingPairCount = 8;    // 0 N-N .. 5 T-T; 6 special, 7 degree range
inline constexpr int kStoredRingPairs = 6;  // pairs kept in the set files
inline constexpr int kOrbKindCount = 10;
inline constexpr int kUserPointCount = 5;  // rings N1, N2, P1, P2, T
inline constexpr int kSettingSetCount = 16;

// Position modes (BUNTEN).
inline constexpr std::uint8_t kPositionFixedEquinox = 4;

struct ChartColorSet {
    std::int32_t BackColor = 0;
    std::int32_t LineColor = 0;
    std::int32_t PointColor = 0;
    std::int32_t SignColor = 0;
    std::int32_t ValueColor = 0;
    std::int32_t PointColors[kPointCount][kRingCount] = {};  // [point][ring]
    bool operator==(const ChartColorSet&) const = default;
};

// The window sizes the program offers, smallest first: the picture sizes of
// the menu items N142 to N147 and the start sizes of the settings window,
// each captioned with the size it gives.
struct OfferedSize {
    std::int32_t width, height;
};
inline constexpr OfferedSize kOfferedSizes[] = {{900, 600},   {1280, 800},  {1440, 900},
                                                {1600, 1000}, {1920, 1080}, {1920, 1200}};
inline constexpr int kOfferedSizeCount = static_cast<int>(sizeof kOfferedSizes / sizeof kOfferedSizes[0]);
// The factory start size (StartWidth and StartHeight): the largest offered
// picture size that fits the screen the program opens on.
inline constexpr std::int32_t kStartSizeFitsScreen = -1;
// The index of the largest offered size within a room of that many pixels;
// the smallest (0) when none is.
constexpr int LargestOfferedSizeWithin(std::int32_t width, std::int32_t height) {
    int chosen = 0;
    for (int i = 0; i < kOfferedSizeCount; ++i)
        if (kOfferedSizes[i].width <= width && kOfferedSizes[i].height <= height) chosen = i;
    return chosen;
}

// One setting set. The per-tab choices and the position mode are the current
// tab's and the basic settings' values while the set is the working one; see
// loadWorkingSet and storeWorkingSet.
struct SettingSet {
    std::uint8_t PointHidden[kPointCount][kRingCount] = {};         // 1 = not drawn
    std::uint8_t AspectPointOff[kPointCount][kRingCount] = {};      // 1 = takes no aspects
    std::uint8_t AspectKindOff[kRingPairCount][kAspectCount] = {};  // 1 = aspect not shown
    std::int32_t AspectLineColor[kAspectCount + 1][2] = {};         // [aspect + 1][0 wide, 1 tight]
    std::uint8_t AspectLineStyle[kAspectCount + 1][2] = {};         // 0 solid .. 4 dash-dot-dot
    double AspectOrb[kRingPairCount][kOrbKindCount] = {};           // degrees
    std::uint8_t UserPointKind[kUserPointCount] = {};
    double UserPointLongitude[kUserPointCount] = {};
    double UserPointLatitude[kUserPointCount] = {};
    std::uint8_t HouseSystem = 0;        // TIHOUSE of the current tab
    std::uint8_t ProgressionMethod = 0;  // TIPROG
    std::uint8_t TransitMode = 0;        // TITRAN
    std::uint8_t PositionMode = 0;       // BUNTEN
    ChartColorSet ChartColors;
    std::uint8_t NodeKind = 0;
    std::int64_t FixedEquinoxTime = 0;  // EphmerisTime of the fixed equinox
    std::int32_t NumberStyle = 0;
    std::uint8_t ParallaxMode = 0;
    std::int32_t CompositeMethod = 0;
    std::int32_t StartView = 0;
    std::int32_t StartWidth = 0;  // 0 x 0 maximised; kStartSizeFitsScreen the factory fit
    std::int32_t StartHeight = 0;
    std::int32_t PrecisionFlag = 0;
    std::int32_t DiscoveryFlag = 0;
    std::int32_t ScreenMode = 0;
    double SpecialOrbWide = 0.0;  // working set only
    double SpecialOrbTight = 0.0;
    double RangeOrbWide = 0.0;  // the whole number shown plus 1
    double RangeOrbTight = 0.0;
    std::int32_t TabNameFixed = 0;  // 1 = tab names are not updated
    bool operator==(const SettingSet&) const = default;
};

// The working set and its dialog copy.
inline SettingSet WorkingSettingSet;
inline SettingSet DialogSettingSet;
// The set last chosen (0 to 15) and the sixteen set names.
inline std::int32_t CurrentSettingSet = 0;
inline std::array<std::string, kSettingSetCount> SettingSetNames;

inline constexpr const char* kSettingBaseName = "KEB32horoZK";
inline constexpr const char* kSettingCatalogFile = "KEB32horoZKc.ikt";
inline constexpr const char* kSettingCatalogFallback = "horo3tc.ini";

// Own caption numbers of the messages and names.
inline constexpr int kCaptionSetName = 127;  // "設定", the default set name
inline constexpr int kCaptionSetMissing = 430;

// --- The file format, without the main window -------------------------------

// Result of reading a keyed file.
struct KeyedReadResult {
    bool opened = false;         // the file could be opened
    int ioResult = 0;            // 0, or the invalid-number code of the first bad value
    bool lastLineKnown = false;  // the last line read carried a known key
    int badLine = 0;      // the line (from 1) of the first bad value; the last line when values are missing at the end
    std::string refused;  // the first bad value is a number outside what the settings window offers or
                          // outside its field's type: what it is
};

// Reads a setting-set file over `set` (fields whose key the file lacks keep
// their values); applies the per-line fixes of the degree-range orbs and the
// refill of ring pairs 6 and 7. A value that cannot be read, or a number
// outside what the settings window offers (a house system, progression
// method, node kind, user-point kind, composite method, start screen,
// screen mode, parallax mode, switch or line style), a position mode that
// neither the window nor the basic settings give, or a number outside its
// field's type, is not taken and is a bad value; reading goes on.
KeyedReadResult readSettingSetFile(const std::string& path, SettingSet& set);
// The 51 lines of a setting-set file (UTF-8, no line ends).
std::vector<std::string> settingSetLines(const SettingSet& set);
// Reads a colour-scheme file's ten keys over `set`.
KeyedReadResult readColorSchemeFile(const std::string& path, SettingSet& set);
// The ten lines of a colour-scheme file.
std::vector<std::string> colorSchemeLines(const SettingSet& set);

// --- The routines of the main program ------------------------------------------

// The bare file name of set n: "KEB32horoZK" + two digits + ".ikt".
void SettingSetFileName(std::int32_t n, std::string& name);

// Fills the working set from set file n, finishes it and copies it to the
// dialog copy. Shows own caption 430 for a missing file. A damaged one (a bad
// value, a folder or another thing in its place, a file that cannot be read)
// is named once by its full path, line and set number; the defaults then
// apply, with the values read where they do not reach, or, when the last
// line read had no key of the file, the values read stay.
void SettingSetRead(std::int32_t n);
// Writes the working set to set file n. The file is judged first as the
// load would read it, loaded in this session or not: a damaged one is kept
// as ".bak" (never over another), and said so when its load did not say
// that name. Throws runtime::EInOutError (or runtime::EConvertError) when
// it cannot be written, or when a damaged file could not be kept; the old
// file then stays.
void SettingSetWrite(std::int32_t n);
// Resets the working set to the factory values.
void SettingDefaults();
// Default orbs into the dialog copy (pairs 0 to 5) and the four special orbs.
void OrbDefaults();
// Copies the working set into the dialog copy.
void SettingToDialog();
// The sixteen names from the catalogue (or the caption-based names).
void SettingCatalogRead();
// Writes the sixteen names; failures are silent.
void SettingCatalogWrite();
// Reads a colour-scheme file into the dialog copy; a missing or unreadable
// file changes nothing that was not read.
void ColorSchemeRead(const std::string& path);

// The working set as the chart reads it: WorkingSettingSet with the current
// tab's choices and the basic settings' position mode of the main window.
SettingSet loadWorkingSet();
// Puts a working set back: the tab choices and the position mode into the
// main window, the rest into WorkingSettingSet.
void storeWorkingSet(const SettingSet& set);

// Refills ring pair 6 of the orbs from the special orbs and pair 7 from the
// degree-range orbs (kinds 0, 1, 4, 5, 8 wide; 2, 3, 6, 7, 9 tight).
void fillSpecialOrbPairs(SettingSet& set);

}  // namespace chart3
