// The arithmetic of one animation step, shared by the main window's timer
// tick and the animation window's step button, and the stop test on an
// aspect that the pane renderer runs after each pane while the animation
// window is open. Plain computation on the chart state.
#pragma once

#include <cstdint>

#include "chartstate.h"
#include "shared/astro/aspects.h"

namespace chart3 {

// Own caption of the latitude limit's message.
inline constexpr int kCaptionLatitudeLimit = 224;

// Place modes of AnimationPlaceMode.
inline constexpr std::int32_t kAnimateMoment = 0;
inline constexpr std::int32_t kAnimateLatitude = 1;
inline constexpr std::int32_t kAnimateLongitude = 2;

// The step in seconds of whole days `stepDays` and a time `stepTime`
// packed as hhnnss (its size taken), negated when `backwards`.
std::int64_t AnimationStepSeconds(double stepDays, double stepTime, bool backwards);

// The civil date and time (yyyymmdd, hhnnss) of a ring's civil date and
// time moved by `stepSeconds` of the clock in zone `zone`: a step of whole
// days keeps the clock time to the second over any number of steps, whatever
// delta T and the leap seconds do between.
void AnimationCivilStep(double date, double time, std::int64_t stepSeconds, double zone, double& newDate,
                        double& newTime);

// One place step of `degrees` (negated when `backwards`) on the moving
// record of tab `tab`: the latitude (AnimationPlaceMode 1) reduced to
// -180..180, or the longitude (2) reduced to 0..360. The latitude limit is
// tested on the tab's transit and natal latitudes: beyond 66 degrees in size
// after one more step under Placidus, Koch and their geodetic forms, beyond
// 90 under any system. Returns true when the limit is reached; the step is
// then undone.
bool AnimationPlaceStepApply(ChartVal& tab, dialogs::NatalDataRecord& moving, std::int32_t placeMode,
                             std::int64_t degrees, bool backwards);

// Stop aspect selectors of the animation window (items of its aspect list).
inline constexpr std::int32_t kStopParallel = 24;
inline constexpr std::int32_t kStopContraParallel = 25;
inline constexpr std::int32_t kStopDeclinationAny = 26;
inline constexpr std::int32_t kStopConjunctionTrine = 27;
inline constexpr std::int32_t kStopHard = 28;
inline constexpr std::int32_t kStopConjunctionOpposition = 29;
inline constexpr std::int32_t kStopMajor = 30;
inline constexpr std::int32_t kStopSelectorCount = 31;

// Whether the aspect record matches stop selector `selector` (0 to 30).
bool StopSelectorMatches(const astro::Aspects& aspect, std::int32_t selector);

// The stop test on pane `pane` as computed last: the two stop points of
// their rings (AnimationStopPoint1, AnimationStopRing1 and the second pair)
// with the orb set AnimationStopOrbs, every aspect allowed, in CoordSystem.
// True when the animation should stop.
bool AnimationStopReached(std::int32_t pane);

}  // namespace chart3
