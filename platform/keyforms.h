// The three forms of a letter or digit key: what a key types when pressed
// alone (lower case letter or digit), with Shift (upper case letter, or the
// character the Japanese keyboard has over the digit), and on the kana
// layout (the half-width katakana of that key). Keyboard commands that act
// on any of the three forms ask for the key behind a typed text here.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

// The key ('a' to 'z', '0' to '9') that types `text` (UTF-8) in any of its
// three forms; nothing for any other text.
std::optional<char> keyOfTypedText(std::string_view text);

}  // namespace platform
