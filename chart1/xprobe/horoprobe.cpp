// horoprobe WIDTH HEIGHT TABLE LINE POINT: a helper of the X server tests,
// run from a copy in the program folder. It starts the single-wheel window
// as the program does, lays it out at the given client size, sets the chart
// to line LINE of the timing table TABLE as the import does, draws it and
// prints the middle of the hover box of POINT's glyph, in window pixels
// ("x y").
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "chart1/calc.h"
#include "chart1/form1.h"
#include "chart1/form203.h"
#include "chart1/state.h"
#include "chart3/render/timinglines.h"
#include "platform/image.h"
#include "platform/programstart.h"
#include "runtime/textfile.h"

int main(int argc, char** argv) {
    using namespace KEB32horon001;
    if (argc != 6) {
        std::fprintf(stderr, "usage: horoprobe WIDTH HEIGHT TABLE LINE POINT\n");
        return 2;
    }
    QApplication app(argc, argv);
    platform::enterProgramFolder();
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
    const std::vector<std::string> lines = runtime::readSjisLines(argv[3]);
    const auto line = static_cast<std::size_t>(std::atoi(argv[4]));
    const auto point = static_cast<std::size_t>(std::atoi(argv[5]));
    auto form = std::make_unique<TForm1>();
    form->FormCreate();
    form->show();
    form->resize(width, height);
    QApplication::processEvents();
    TimingLineToChart(lines.at(line), chart3::TimingTableZone(lines.at(0), chart3::ZoneMinutes::Floor),
                      BaseSettei.ddu, HoroData);
    HoroCalc();
    form->ChartWrite();
    const QPoint image = form->Image1->mapTo(form.get(), QPoint(0, 0));
    const int half = static_cast<int>(0.65 * DrawUnit);
    std::printf("%d %d\n", image.x() + GlyphPos.at(point).x + half, image.y() + GlyphPos.at(point).y + half);
    return 0;
}
