// The window state of the single-wheel program: one chart (its record,
// moment, points and cusps), the settings, the view switches and the layout
// of the last drawing. Every command changes this state, then calls
// HoroCalc (calc.h) and ChartWrite (chartwrite.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "chart1/settings.h"
#include "chart3/render/primitives.h"
#include "shared/astro/captions.h"
#include "shared/astro/ephemeris.h"
#include "shared/astro/settings.h"
#include "shared/dialogs/natalfiles.h"

namespace KEB32horon001 {

// Common captions this program reads.
inline constexpr int kCaptionPlaceDialog = 149;
inline constexpr int kCaptionModeTrue = 396, kCaptionModeMean = 397;         // position words
inline constexpr int kCaptionModeApparent = 398, kCaptionModeGeometric = 399;
inline constexpr int kCaptionFixedEquinox = 400;
inline constexpr int kCaptionHouseSystems = 220;  // 220 to 230
inline constexpr int kCaptionNodeKinds = 323;     // 323 to 325
inline constexpr int kCaptionSolarEclipse = 482, kCaptionLunarEclipse = 486;
inline constexpr int kCaptionNewMoon = 490, kCaptionFullMoon = 492;

inline constexpr const char* kSettingsFileName = "KEB32horon.ikt";
inline constexpr const char* kPlaceFileName = "NatHTemp.tmp";

// Coordinate kinds of the wheel and the table.
inline constexpr std::int32_t kKindEcliptic = 0, kKindEquatorial = 2, kKindHouse = 4;

struct XY {
    std::int32_t x = -20, y = -20;
};

inline astro::UtavoBaseSettei BaseSettei;  // BUNTEN stands for the settings' TBU
inline std::string ProgramFolder;          // with a trailing delimiter
inline astro::CaptionTable CommonCaptions{};
inline std::array<std::string, 11> HouseSystemNames{};
inline std::array<std::string, 3> NodeKindNames{};

inline dialogs::NatalDataRecord HoroData;  // the displayed chart (civil time of the zone ddu)
inline astro::EphmerisTime HoroTime = 0;
inline double HoroSidereal = 0.0;          // radians
inline astro::PlanetPoints HoroEphPoints{};
inline std::array<astro::PlanetPointData, kHoroPoints> HoroPoints{};
inline std::array<double, 25> HouseCusp{};
inline HoroSettei Settei;
// The house system HouseCusp holds: THO, or the Equal houses where the
// chart's latitude allows no other (THO, the user's choice, stays).
inline std::uint8_t HouseSystemUsed = 0;

// The chart as the last HoroCalc that read its points left it. A moment the
// ephemeris cannot serve puts HoroData back to it, so that no date is shown
// with the points of another; before the first such chart there is none,
// and the wheel is drawn without points (HoroPointsMissing).
inline dialogs::NatalDataRecord HoroDataComputed;
inline bool HoroComputed = false;
inline bool HoroPointsMissing = false;

inline std::int32_t CoordKind = kKindEcliptic;
inline std::int32_t AspectLineOn = 1;
// The drawing primitives' own state: AspectLineWidth, Printing (true while
// a drawing goes to the printer), PrintMargin, DrawUnit (the unit of the last
// drawing) and PrinterDotsPerMm (the print scale, printer pixels per dash
// unit).
using chart3::AspectLineWidth;
using chart3::DrawUnit;
using chart3::PrinterDotsPerMm;
using chart3::PrintMargin;
using chart3::Printing;

// Layout of the last drawing.
inline std::int32_t WheelCenterX = 0, WheelCenterY = 0;
inline double WheelAngle = 0.0;  // radians
inline std::array<XY, kHoroPoints> GlyphPos{};
inline std::array<XY, kHoroPoints> CuspLabelPos{};

inline std::array<std::int32_t, 36> SetteiPalette{};

// The pointer over Image1 (Image1MouseMove and the clicks after it).
inline constexpr std::int32_t kNoItem = -1;
inline constexpr std::int32_t kHouseItems = 400;  // 400 + house number: a house-number label
// The item under the pointer: kNoItem, a chart point 0 to 23, or a label.
inline std::int32_t HoverItem = kNoItem;
// HoverItem frozen when the right-button menu opens (the hint window's item).
inline std::int32_t PopupItem = 0;
// Where the pointer last moved (Image1 pixels): the hint window opens there.
inline XY MousePos{0, 0};
// The degree 0 to 359 whose Sabian text the last left click showed, or -1.
inline std::int32_t SabianDegree = -1;

// The live clock: "D" while it runs; the clock's last date and time drawn.
inline std::string ClockMode;
inline std::string ClockStamp;

// A caption of the common file, empty outside 0 to 500.
const std::string& commonCaption(int number);

// The name of an entry of a name list; empty outside it.
template <std::size_t N>
const std::string& nameOf(const std::array<std::string, N>& names, int index) {
    static const std::string none;
    return index >= 0 && static_cast<std::size_t>(index) < N ? names[static_cast<std::size_t>(index)] : none;
}

}  // namespace KEB32horon001
