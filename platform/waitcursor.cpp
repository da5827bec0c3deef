/*
 * Sets Qt's wait override cursor on construction and restores the previous one on destruction.
 */
#include "waitcursor.h"

#include <QApplication>
#include <QCursor>

namespace platform {

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace platform
