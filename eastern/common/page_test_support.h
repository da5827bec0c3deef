// Test support of the Eastern pages: a page printed onto an image, a long
// name, and the pixels two pictures of a page differ in outside a field.
#pragma once

#include <QImage>
#include <QRect>
#include <string>

#include "eastern/common/frame.h"
#include "platform/canvas.h"

namespace eastern::testing {

// A name of 40 full-width characters.
inline std::string longName() {
    std::string s;
    for (int i = 0; i < 4; ++i) s += "寿限無五劫海砂利水魚";
    return s;
}

// The page as printed, drawn onto an image of an A4 sheet at 150 dpi.
inline QImage printedPage(EasternFrame& frame, int width = 1240, int height = 1754) {
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        platform::Canvas canvas(page);
        frame.PrintPageOnto(canvas, width, height);
    }
    return page;
}

// How many pixels of `a` and `b` (of one size) differ outside `field`.
inline int pixelsDifferingOutside(const QImage& a, const QImage& b, const QRect& field) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!field.contains(x, y) && a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}

}  // namespace eastern::testing
