/*
 * Implements drag and drop of colours and line styles by giving each widget one event-filter
 * object that holds the callbacks set by makeDragSource and makeDropTarget. A left press asks
 * itemAt for an item. When one comes back, the filter runs a copy drag whose data carries the
 * value as decimal text in the format of its kind. On a target, drag enter, move and drop decode
 * that data with dragDataOf and ask accepts. Because filterOf reuses a widget's filter, one widget
 * can be both source and target, and a second set-up call replaces the earlier callbacks.
 */
#include "platform/dragdrop.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>
#include <utility>

#include "platform/handler.h"

namespace platform {

namespace {

// Any kind other than LineStyle maps to the colour format; dragDataOf and mimeDataOf both go
// through here, so the two agree.
const char* formatOf(DragKind kind) { return kind == DragKind::LineStyle ? kLineStyleMime : kColourMime; }

// Watches a widget's presses and drops; a child of the widget, so it goes
// with it.
class DragFilter : public QObject {
public:
    explicit DragFilter(QWidget* widget) : QObject(widget), widget_(widget) { widget->installEventFilter(this); }

    // An empty function means the role is not set: a press is ignored without itemAt, and drag
    // events pass to the widget without dropped.
    std::function<std::optional<DragData>(int, int)> itemAt;
    std::function<bool(const DragData&)> accepts;
    std::function<void(const DragData&, int, int)> dropped;

protected:
    // Returning false for a press lets it reach the widget after the drag ends. When the widget is
    // a target, drag events are consumed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != widget_) return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                if (itemAt) startDrag(*static_cast<QMouseEvent*>(event));
                return false;
            case QEvent::DragEnter:
            case QEvent::DragMove:
                if (!dropped) return false;
                {
                    auto* e = static_cast<QDragMoveEvent*>(event);
                    // Enter and move are accepted only when the data decodes to an item that
                    // accepts lets through, so refused data shows no drop cursor.
                    if (taken(*e->mimeData()))
                        e->acceptProposedAction();
                    else
                        e->ignore();
                }
                return true;
            case QEvent::Drop:
                if (!dropped) return false;
                {
                    auto* e = static_cast<QDropEvent*>(event);
                    const std::optional<DragData> item = dragDataOf(*e->mimeData());
                    // A refused drop is ignored but still consumed, and dropped is not called.
                    if (!item || !accepts(*item)) {
                        e->ignore();
                        return true;
                    }
                    const QPoint at = e->position().toPoint();
                    // The position is in pixels of the target, rounded by toPoint.
                    guarded([&] { dropped(*item, at.x(), at.y()); });
                    e->acceptProposedAction();
                }
                return true;
            default:
                return false;
        }
    }

private:
    bool taken(const QMimeData& mime) const {
        const std::optional<DragData> item = dragDataOf(mime);
        return item && accepts(*item);
    }

    // Right and middle presses start nothing. The drag is parented to the widget and takes
    // ownership of the mime data.
    void startDrag(const QMouseEvent& press) {
        if (press.button() != Qt::LeftButton) return;
        const QPoint at = press.position().toPoint();
        std::optional<DragData> item;
        // If itemAt throws, item stays empty and no drag starts.
        guarded([&] { item = itemAt(at.x(), at.y()); });
        if (!item) return;
        auto* drag = new QDrag(widget_);
        drag->setMimeData(mimeDataOf(*item));
        drag->exec(Qt::CopyAction);
    }

    QWidget* widget_;
};

// Only a direct child is reused, so a filter belonging to a child widget is never picked up.
DragFilter* filterOf(QWidget* widget) {
    if (auto* f = widget->findChild<DragFilter*>(QString(), Qt::FindDirectChildrenOnly)) return f;
    return new DragFilter(widget);
}

}  // namespace

// Colour is tried first. A format whose bytes do not parse as an int is passed over, for example
// "4" under the line-style format gives {LineStyle, 4}.
std::optional<DragData> dragDataOf(const QMimeData& mime) {
    for (const DragKind kind : {DragKind::Colour, DragKind::LineStyle}) {
        if (!mime.hasFormat(formatOf(kind))) continue;
        bool ok = false;
        const int value = mime.data(formatOf(kind)).toInt(&ok);
        if (ok) return DragData{kind, value};
    }
    return std::nullopt;
}

// The caller owns the result; value 4 becomes the bytes "4".
QMimeData* mimeDataOf(const DragData& item) {
    auto* mime = new QMimeData;
    mime->setData(formatOf(item.kind), QByteArray::number(item.value));
    return mime;
}

void makeDragSource(QWidget* source, std::function<std::optional<DragData>(int x, int y)> itemAt) {
    filterOf(source)->itemAt = std::move(itemAt);
}

void makeDropTarget(QWidget* target, std::function<bool(const DragData&)> accepts,
                    std::function<void(const DragData&, int x, int y)> dropped) {
    // Without this, Qt delivers no drag events to the target.
    target->setAcceptDrops(true);
    DragFilter* f = filterOf(target);
    f->accepts = std::move(accepts);
    f->dropped = std::move(dropped);
}

}  // namespace platform
