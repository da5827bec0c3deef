// The fonts and text cells the layer keeps end with the application: a
// process exits cleanly whether its application ended or was left running.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <memory>

#include "platform/canvas.h"
#include "platform/fonts.h"

using namespace platform;

namespace {

// A fresh process (the statement runs in a new run of this executable):
// its first fonts come from the layer's caches, as in a program that draws
// its first text on a canvas.
void drawTextThenExit(bool endApplication) {
    static int argc = 1;
    static char name[] = "fonts_test";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<QApplication>(argc, argv);
    (void)uiFont("ＭＳ Ｐゴシック", 20);
    QImage img(200, 40, QImage::Format_RGB32);
    {
        Canvas c(img);
        c.Font.Name = "ＭＳ ゴシック";
        c.Font.Height = -16;
        c.TextOut(2, 2, "漢字 gjy");
        registerGlyphFont(KEB32_GLYPH_FONT);
        c.TextOut(2, 20, "\uE000\uE001");
    }
    if (endApplication) {
        app.reset();
        // The glyph font went with the application.
        if (!glyphFontFamily().empty()) std::exit(3);
    } else {
        (void)app.release();  // as the test processes leave theirs
    }
    std::exit(0);
}

class FontsLifetime : public ::testing::TestWithParam<bool> {};

TEST_P(FontsLifetime, AProcessThatDrewTextExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    EXPECT_EXIT(drawTextThenExit(GetParam()), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Application, FontsLifetime, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("Ended") : std::string("LeftRunning");
                         });

}  // namespace
