/*
 * Sends a target the drag-enter, drag-move and drop events that a user's drop would produce,
 * synchronously and in that order, all carrying one MIME payload built from the item.
 */
#include "drag_drop.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>
#include <memory>

namespace platform::test {

bool dropOn(QWidget* target, QPoint at, const DragData& item) {
    // The payload is owned here until return, and the three events only borrow it.
    const std::unique_ptr<QMimeData> mime(mimeDataOf(item));
    QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

}  // namespace platform::test
