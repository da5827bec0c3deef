// KEB32horoZK: the main chart program of the suite.
//   no argument    the window until the user closes it
//   one argument   start-up to the first drawing, then the program ends
//   two or more    date yyyymmdd, time hhnnss and up to five name words: a
//                  new tab at that transit moment, shown until closed; after
//                  the five name words the transit longitude, latitude and
//                  place name may follow
#include <QApplication>
#include <string>
#include <vector>

#include "form001.h"
#include "platform/dialogs.h"
#include "platform/programstart.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::useQtTranslations("jpn");  // Qt's own buttons and pickers in Japanese
    platform::enterProgramFolder();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return chart3::RunMainChartProgram(args);
}
