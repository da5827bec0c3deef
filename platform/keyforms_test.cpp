// The key behind each of its three typed forms.
#include "platform/keyforms.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(KeyForms, EachFormGivesItsKey) {
    struct Case {
        const char* text;
        char key;
    } cases[] = {
        {"c", 'c'}, {"C", 'c'}, {"ｿ", 'c'}, {"v", 'v'}, {"V", 'v'},  {"ﾋ", 'v'}, {"z", 'z'}, {"Z", 'z'},
        {"ﾂ", 'z'}, {"x", 'x'}, {"X", 'x'}, {"ｻ", 'x'}, {"a", 'a'},  {"A", 'a'}, {"ﾁ", 'a'}, {"s", 's'},
        {"S", 's'}, {"ﾄ", 's'}, {"q", 'q'}, {"Q", 'q'}, {"ﾀ", 'q'},  {"w", 'w'}, {"W", 'w'}, {"ﾃ", 'w'},
        {"1", '1'}, {"!", '1'}, {"ﾇ", '1'}, {"2", '2'}, {"\"", '2'}, {"ﾌ", '2'}, {"3", '3'}, {"#", '3'},
        {"ｱ", '3'}, {"4", '4'}, {"$", '4'}, {"ｳ", '4'}, {"0", '0'},  {"ﾜ", '0'}, {"m", 'm'}, {"ﾓ", 'm'},
    };
    for (const Case& c : cases) {
        const auto key = keyOfTypedText(c.text);
        ASSERT_TRUE(key.has_value()) << c.text;
        EXPECT_EQ(*key, c.key) << c.text;
    }
}

TEST(KeyForms, OtherTextsAreNoKey) {
    for (const char* text : {"", " ", "ab", "ア", "ｰ", "-", "\r", "ｿｿ", "Ｃ", "@"})
        EXPECT_FALSE(keyOfTypedText(text).has_value()) << text;
}

}  // namespace
}  // namespace platform
