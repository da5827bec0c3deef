#include "platform/keyforms.h"

#include <string_view>

namespace platform {

namespace {

struct KeyForms {
    char key;
    std::string_view shifted;
    std::string_view kana;
};

// The Japanese keyboard: digits with their shifted characters (0 has none),
// letters, and the kana each key types on the kana layout.
constexpr KeyForms kKeys[] = {
    {'1', "!", "ﾇ"}, {'2', "\"", "ﾌ"}, {'3', "#", "ｱ"}, {'4', "$", "ｳ"}, {'5', "%", "ｴ"}, {'6', "&", "ｵ"},
    {'7', "'", "ﾔ"}, {'8', "(", "ﾕ"},  {'9', ")", "ﾖ"}, {'0', "", "ﾜ"},  {'q', "Q", "ﾀ"}, {'w', "W", "ﾃ"},
    {'e', "E", "ｲ"}, {'r', "R", "ｽ"},  {'t', "T", "ｶ"}, {'y', "Y", "ﾝ"}, {'u', "U", "ﾅ"}, {'i', "I", "ﾆ"},
    {'o', "O", "ﾗ"}, {'p', "P", "ｾ"},  {'a', "A", "ﾁ"}, {'s', "S", "ﾄ"}, {'d', "D", "ｼ"}, {'f', "F", "ﾊ"},
    {'g', "G", "ｷ"}, {'h', "H", "ｸ"},  {'j', "J", "ﾏ"}, {'k', "K", "ﾉ"}, {'l', "L", "ﾘ"}, {'z', "Z", "ﾂ"},
    {'x', "X", "ｻ"}, {'c', "C", "ｿ"},  {'v', "V", "ﾋ"}, {'b', "B", "ｺ"}, {'n', "N", "ﾐ"}, {'m', "M", "ﾓ"},
};

}  // namespace

std::optional<char> keyOfTypedText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (const KeyForms& k : kKeys) {
        if (text.size() == 1 && text[0] == k.key) return k.key;
        if (!k.shifted.empty() && text == k.shifted) return k.key;
        if (text == k.kana) return k.key;
    }
    return std::nullopt;
}

}  // namespace platform
