// The start of a program that works on the suite's files.
#pragma once

namespace platform {

// Makes the program folder the current folder (the suite names its files
// relative to it; a failure is shown and the program goes on) and, when the
// folder holds the glyph font tavoeudc.tte, puts that font first in every
// text of the application. The text cells its windows measure are kept
// between runs in sysKEB32/<program>.cells (keepTextCellsIn). Call it once,
// after the QApplication exists and before the first window is made.
void enterProgramFolder();

}  // namespace platform
