// Stepping a display moment by keys: the step of each key and the rounding
// of the stepped moment to a whole minute.
#pragma once

#include <optional>
#include <string_view>

namespace eastern {

// The step (days) of a typed character, given as its UTF-8 text: z Z ﾂ
// -7 days, a A ﾁ -1 day, q Q ﾀ -1 hour, 1 ! ﾇ -1 minute, 2 " ﾌ +1 minute,
// w W ﾃ +1 hour, s S ﾄ +1 day, x X ｻ +7 days (lower case, shifted, and the
// half-width kana of the same key). Nothing for any other text.
std::optional<double> keyStepDays(std::string_view keyText);

// The day number stepped and rounded down to a whole minute:
// floor((dayNumber + step) x 1440 + 0.001) / 1440.
double steppedDayNumber(double dayNumber, double step);

}  // namespace eastern
