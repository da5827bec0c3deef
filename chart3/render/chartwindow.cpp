/*
 * Holds the installed ChartWindow in a file-local pointer that setChartWindow swaps.
 */
#include "chartwindow.h"

namespace chart3 {

namespace {
ChartWindow* installed = nullptr;
}

ChartWindow* chartWindow() { return installed; }

ChartWindow* setChartWindow(ChartWindow* window) {
    ChartWindow* previous = installed;
    installed = window;
    return previous;
}

}  // namespace chart3
