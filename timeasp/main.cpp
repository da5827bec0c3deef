// KEB32timeasp: the timing-table program of the suite. The settings window
// until the user ends the program; each calculation shows the result
// window while the settings window hides.
#include <QApplication>
#include <string>

#include "form1.h"
#include "platform/dialogs.h"
#include "platform/programstart.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::useQtTranslations("jpn");  // Qt's own buttons and pickers in Japanese
    platform::enterProgramFolder();
    return timeasp::RunTimingTableProgram();
}
