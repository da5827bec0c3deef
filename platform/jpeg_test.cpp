// The JPEG encoder: its bytes decode (by libjpeg) to the picture within the
// loss of quality 90, and an error of libjpeg is raised, not the end of the
// process.
#include "jpeg.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "runtime/exceptions.h"

namespace platform {
namespace {

// Decodes JPEG bytes to RGB rows with libjpeg's plain decoder.
QImage decode(const std::string& bytes) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    QImage out(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        JSAMPLE* row = out.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return out;
}

double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB888), y = b.convertToFormat(QImage::Format_RGB888);
    double sum = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width() * 3; ++c) sum += std::abs(x.constScanLine(r)[c] - y.constScanLine(r)[c]);
    return sum / (x.width() * 3.0 * x.height());
}

TEST(Jpeg, EncodedPicturesDecodeToThePictureWithinTheLossOfQualityNinety) {
    QImage picture(645, 400, QImage::Format_RGB32);
    picture.fill(QColor(250, 250, 235));
    {
        QPainter p(&picture);
        p.setPen(QPen(QColor(20, 20, 120), 2));
        p.drawEllipse(QPoint(200, 200), 180, 180);
        p.drawLine(20, 200, 380, 200);
        p.fillRect(420, 40, 200, 120, QColor(200, 40, 40));
    }
    const std::string bytes = encodeJpeg(picture, 90);
    ASSERT_GT(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");
    const QImage back = decode(bytes);
    ASSERT_EQ(back.size(), picture.size());
    EXPECT_LT(meanDifference(back, picture), 2.0);
    // A lower quality gives fewer bytes.
    EXPECT_LT(encodeJpeg(picture, 30).size(), bytes.size());
}

TEST(Jpeg, AnErrorOfTheLibraryIsRaisedAndTheEncoderStillWorks) {
    EXPECT_THROW(encodeJpeg(QImage(), 90), runtime::EInOutError);
    QImage one(8, 8, QImage::Format_RGB32);
    one.fill(Qt::white);
    EXPECT_EQ(decode(encodeJpeg(one, 90)).size(), one.size());
}

}  // namespace
}  // namespace platform
