// Drops for tests: what a user's drag of an item from a drag source onto a
// drop target (platform/dragdrop.h) hands to the target.
#pragma once

#include <QPoint>

#include "platform/dragdrop.h"

class QWidget;

namespace platform::test {

// Drags `item` onto `target` and drops it at `at` (pixels of the target):
// the target sees the drag enter, move and drop. True when it took the drop.
bool dropOn(QWidget* target, QPoint at, const DragData& item);

}  // namespace platform::test
