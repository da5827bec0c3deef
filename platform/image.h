// Image: a picture shown unscaled from the control's top-left corner (or
// stretched to the control), drawn on through a Canvas, with mouse handlers.
//
//   Image1 = make<Image>(this, "Image1");
//   Image1->SetPictureSize(645, 400);
//   { Canvas c(Image1->Picture()); ... }  Image1->update();
#pragma once

#include <QImage>
#include <QWidget>
#include <string>

#include "platform/handler.h"

namespace platform {

class Image : public QWidget {
    Q_OBJECT
public:
    explicit Image(QWidget* parent = nullptr);
    QImage& Picture() { return picture_; }
    const QImage& Picture() const { return picture_; }
    // A white picture of this size.
    void SetPictureSize(int width, int height);
    // Loads a picture file (BMP, PNG, JPEG); false leaves the picture as it was.
    bool LoadFromFile(const std::string& path);
    bool Stretch = false;

    Handler<void()> OnClick;
    Handler<void()> OnDblClick;
    Handler<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseDown;
    Handler<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseUp;
    Handler<void(Qt::KeyboardModifiers, int x, int y)> OnMouseMove;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    QImage picture_;
};

}  // namespace platform
