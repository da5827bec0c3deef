// JPEG pictures: a picture encoded by libjpeg into memory, for the program
// to write where it wants (atomically, as every file of the suite).
#pragma once

#include <string>

class QImage;

namespace platform {

// The picture as JPEG file bytes (baseline, libjpeg's defaults) at a
// quality of 1 to 100. Throws runtime::EInOutError with libjpeg's message
// when it cannot encode (an empty picture, say); nothing is left allocated.
std::string encodeJpeg(const QImage& picture, int quality = 90);

}  // namespace platform
