// Button captions of the birth-data dialogs and the date-time steps read in
// one width: no half-width katakana, and no half-width digits or signs
// beside full-width characters.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <string>
#include <vector>

#include "datetime.h"
#include "natalentry.h"
#include "platform/controls.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "shared/astro/captions.h"

namespace {

// The code points of a UTF-8 text.
std::vector<char32_t> codePoints(const std::string& utf8) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t v = length == 1 ? c : c & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
            v = (v << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(v);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// What reads badly in a row of Japanese button captions.
std::string halfWidthIn(const std::string& text) {
    for (char32_t c : codePoints(text)) {
        if (c >= 0xFF61 && c <= 0xFF9F) return "half-width katakana";
        if ((c >= U'0' && c <= U'9') || c == U'+' || c == U'-') return "half-width digit or sign";
    }
    return "";
}

astro::CaptionTable shippedCaptions() {
    astro::CaptionTable captions{};
    EXPECT_EQ(astro::LanguageDataRead(std::string(KEB32_BASICSETTINGS_SYSDIR) + "/langu/KEB32common.jpn", captions), 0);
    return captions;
}

TEST(CommonCaptions, FileAndRecordButtonsAndTheDateTimeStepsAreFullWidth) {
    const astro::CaptionTable captions = shippedCaptions();
    std::vector<int> numbers = {81, 82, 101, 105};
    for (int n = 107; n <= 113; ++n) numbers.push_back(n);
    for (const auto& step : dialogs::dateTimeSteps) numbers.push_back(step.caption);
    for (int n : numbers) {
        const std::string& text = captions[static_cast<std::size_t>(n)];
        EXPECT_FALSE(text.empty()) << n;
        EXPECT_EQ(halfWidthIn(text), "") << n << " " << text;
    }
    // The steps' texts before the captions are read.
    for (const auto& step : dialogs::dateTimeSteps) EXPECT_EQ(halfWidthIn(step.formText), "") << step.formText;
}

// Every step button of both date windows shows its whole caption.
TEST(CommonCaptions, StepCaptionsFitTheirButtons) {
    platform::test::ensureApplication();
    const astro::CaptionTable captions = shippedCaptions();
    dialogs::TForm93 dateTime;
    dialogs::TForm96 entry;
    for (dialogs::DateTimeControls* view : {&dateTime.view, &entry.view}) {
        view->setStepCaptions(captions);
        for (platform::Button* b : view->steps) {
            const int needed = QFontMetrics(b->font()).horizontalAdvance(b->text());
            EXPECT_LE(needed + 4, b->width()) << b->text().toStdString();
        }
    }
}

}  // namespace
