// The shared library's C interface is assembled from the export wrappers of
// each subsystem; this unit anchors the public header and sets, as the
// library is loaded, how its C boundary tells an error it caught.
#include "KEB32tavocomm.h"
#include "platform/dialogs.h"
#include "runtime/cboundary.h"

namespace {

// An error raised under an exported routine is told as the suite's programs
// tell one raised in a window's handler: the run time's error box of the
// dialog service. The astronomy units' wrappers reach it through the run
// time's report (they know no window layer); the dialogs' wrappers share it.
struct CBoundaryReportSet {
    CBoundaryReportSet() { runtime::setCBoundaryReport(&platform::ShowException); }
} const cBoundaryReportSet;

}  // namespace
