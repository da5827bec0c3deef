// The chart driver: every ring of one tab for one pane of the main window.
#pragma once

#include <cstdint>

#include "chartstate.h"

namespace chart3 {

// Computes the natal, progressed and transit (or return) rings of tab
// `tab` (0 to 100) for pane `pane` (1 to 4), and for a single chart the
// second natal ring and its progression, into ChartPoints and CuspTable,
// with the ring moments, SiderealTime and the obliquity. Writes the tab's
// TData date and time when a return is searched, and the discovery marks of
// the working setting set when they are on. A second natal ring without a
// date (hasNoDate) is not read: its points 24 to 47 of ring kinds 0 and 1
// and its cusp rows 25 to 49 are cleared to 0.
void ChartCompute(std::int32_t tab, std::int32_t pane);

// The civil date (yyyymmdd) and time (hhnnss) the natal ring of the tab
// computed last stands for: its first natal record, or for a time-midpoint
// composite the mean moment of its members (the records stay unchanged).
extern double NatalShownDate;
extern double NatalShownTime;

// The harmonic transforms of ring kind `ring` of a pane, on the coordinate
// that CoordSystem selects (0 LP with DC, 2 RA with BP, 4 HX with HZ); the
// companion becomes 100. Points 0 to 23, or 24 to 47 when `second`.
// kind: the tab's HMNT (0 K harmonic, 1 Addey harmonic, other no change).
void harmonicTransform(std::int32_t ring, std::int32_t pane, double number, std::int32_t kind, bool second = false);
// The divided-harmonic transform by the natal coordinate of point `point`.
void dividedHarmonicTransform(std::int32_t ring, std::int32_t pane, std::int32_t point);

// Modified Julian days before which a discovered body is marked unseen:
// Uranus, Neptune, Pluto, Ceres, Pallas, Juno, Vesta, Chiron, 1992 QB1, Eris.
struct DiscoveryMark {
    std::int32_t point;
    double day;
};
inline constexpr DiscoveryMark kDiscoveryMarks[] = {
    {7, -28373},  {8, -4437},   {9, 26024},  {17, -21140}, {18, -20689},
    {19, -19801}, {20, -18862}, {21, 43447}, {22, 48863},  {23, 52932},
};

}  // namespace chart3
