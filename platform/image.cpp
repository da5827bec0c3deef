/*
 * A widget that keeps an RGB32 picture, paints it either stretched over its whole area or unscaled
 * at the top-left corner, and passes mouse events to optional handler members with coordinates in
 * widget pixels. SetPictureSize and LoadFromFile replace the picture and schedule a repaint.
 */
#include "platform/image.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/form.h"

namespace platform {

// Mouse tracking makes move events arrive with no button held, so OnMouseMove also sees plain
// hovering.
Image::Image(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void Image::SetPictureSize(int width, int height) {
    picture_ = QImage(width, height, QImage::Format_RGB32);
    picture_.fill(Qt::white);
    update();
}

bool Image::LoadFromFile(const std::string& path) {
    QImage loaded;
    // On a failed load the current picture is kept unchanged.
    if (!loaded.load(qs(path))) return false;
    picture_ = loaded.convertToFormat(QImage::Format_RGB32);
    update();
    return true;
}

void Image::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (picture_.isNull()) return;
    if (Stretch) {
        p.drawImage(rect(), picture_);
    } else {
        p.drawImage(QPoint(0, 0), picture_);
    }
}

void Image::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (OnMouseDown) OnMouseDown(e->button(), e->modifiers(), p.x(), p.y());
}

void Image::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (OnMouseUp) OnMouseUp(e->button(), e->modifiers(), p.x(), p.y());
    // OnClick fires only on a left-button release inside the widget, after OnMouseUp; a press
    // dragged out and released outside gives no click.
    if (e->button() == Qt::LeftButton && rect().contains(p) && OnClick) OnClick();
}

void Image::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && OnDblClick) OnDblClick();
}

void Image::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (OnMouseMove) OnMouseMove(e->modifiers(), p.x(), p.y());
}

}  // namespace platform
