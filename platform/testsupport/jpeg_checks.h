// Checks of JPEG pictures in tests: the bytes decoded by libjpeg's plain
// decoder, and the mean difference of two pictures.
#pragma once

#include <QImage>
#include <string>

namespace platform::test {

// The picture of JPEG file bytes (RGB), or a null picture when they are no
// JPEG.
QImage decodeJpeg(const std::string& bytes);

// The mean absolute difference of the RGB levels (0 to 255) of two
// pictures of one size.
double meanDifference(const QImage& a, const QImage& b);

}  // namespace platform::test
