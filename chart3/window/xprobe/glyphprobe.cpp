// glyphprobe WIDTH HEIGHT POINT: a helper of the X server tests, run from a
// copy in the program folder. It starts the main chart window as the program
// does, lays it out at the given client size, draws the current tab and
// prints where in the window pane 1 drew the natal glyph of POINT: the
// middle of the glyph's box, in window pixels ("x y").
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "chart3/render/chartstate.h"
#include "chart3/render/primitives.h"
#include "chart3/render/wheel.h"
#include "chart3/window/form001.h"
#include "platform/filesystem.h"
#include "platform/fonts.h"
#include "platform/image.h"
#include "runtime/paths.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: glyphprobe WIDTH HEIGHT POINT\n");
        return 2;
    }
    QApplication app(argc, argv);
    platform::setCurrentFolder(platform::programFolder());
    const std::string glyphFont = platform::programFolder() + "/tavoeudc.tte";
    if (runtime::fileExists(glyphFont) && platform::registerGlyphFont(glyphFont)) platform::useGlyphFontEverywhere();
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
    const auto point = static_cast<std::size_t>(std::atoi(argv[3]));
    int x = -1, y = -1;
    chart3::RunMainChartProgram({"00"}, [&](chart3::TForm001& form) {
        form.show();
        form.resize(width, height);
        QApplication::processEvents();
        form.ChartWrite();
        const chart3::LabelXY at = chart3::GlyphLabelXY[point][0];
        const QPoint image = form.Images[0]->mapTo(&form, QPoint(0, 0));
        const int half = static_cast<int>(0.35 * chart3::DrawUnit);
        x = image.x() + static_cast<int>(at.x) + half;
        y = image.y() + static_cast<int>(at.y) + half;
    });
    std::printf("%d %d\n", x, y);
    return x < 0 ? 1 : 0;
}
