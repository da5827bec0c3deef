#include "keystep.h"

#include <cmath>

#include "platform/keyforms.h"

namespace eastern {

namespace {

struct KeyStep {
    char key;  // the key in its plain form; its shifted and kana forms act alike
    double days;
};

constexpr double kHour = 1.0 / 24.0;
constexpr double kMinute = 1.0 / 1440.0;

constexpr KeyStep kKeySteps[] = {
    {'z', -7.0}, {'a', -1.0}, {'q', -kHour}, {'1', -kMinute}, {'2', kMinute}, {'w', kHour}, {'s', 1.0}, {'x', 7.0},
};

}  // namespace

std::optional<double> keyStepDays(std::string_view keyText) {
    const std::optional<char> key = platform::keyOfTypedText(keyText);
    if (!key) return std::nullopt;
    for (const KeyStep& k : kKeySteps)
        if (k.key == *key) return k.days;
    return std::nullopt;
}

double steppedDayNumber(double dayNumber, double step) {
    return std::floor((dayNumber + step) * 1440.0 + 0.001) / 1440.0;
}

}  // namespace eastern
