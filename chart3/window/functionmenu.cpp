// The main window's function menu ("機能"): the openers of the analysis
// windows N501 to N510. Each item is bound here as its window joins the
// program; until then it stays disabled.
#include <string>

#include "form001.h"
#include "platform/menu.h"

namespace chart3 {

void TForm001::connectFunctionMenu() {
    for (const char* name : {"N501", "N502", "N503", "N504", "N505", "N506", "N507", "N508", "N509", "N510"})
        items_.at(name)->setEnabled(false);
}

}  // namespace chart3
