#include "keystep.h"

#include <cmath>

namespace eastern {

namespace {

struct KeyStep {
  std::string_view keys[3];
  double days;
};

constexpr double kHour = 1.0 / 24.0;
constexpr double kMinute = 1.0 / 1440.0;

constexpr KeyStep kKeySteps[] = {
    {{"z", "Z", "ﾂ"}, -7.0},      {{"a", "A", "ﾁ"}, -1.0},     {{"q", "Q", "ﾀ"}, -kHour},
    {{"1", "!", "ﾇ"}, -kMinute},  {{"2", "\"", "ﾌ"}, kMinute}, {{"w", "W", "ﾃ"}, kHour},
    {{"s", "S", "ﾄ"}, 1.0},       {{"x", "X", "ｻ"}, 7.0},
};

}  // namespace

std::optional<double> keyStepDays(std::string_view keyText) {
  for (const KeyStep& k : kKeySteps)
    for (std::string_view key : k.keys)
      if (key == keyText) return k.days;
  return std::nullopt;
}

double steppedDayNumber(double dayNumber, double step) {
  return std::floor((dayNumber + step) * 1440.0 + 0.001) / 1440.0;
}

}  // namespace eastern
