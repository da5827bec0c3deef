/*
 * Decodes JPEG bytes with libjpeg into an RGB888 QImage, and measures how far two pictures differ.
 * libjpeg's fatal errors, which by default end the process, are redirected to a longjmp back into
 * decodeJpeg, which then destroys the decoder and returns a null picture.
 */
#include "jpeg_checks.h"

#include <csetjmp>
#include <cstdlib>

#include <jpeglib.h>

namespace platform::test {

namespace {

// base must stay the first member, because jumpBack casts libjpeg's error-manager pointer back to
// the whole struct to reach the jump buffer.
struct Errors {
    jpeg_error_mgr base;
    std::jmp_buf back;
};

void jumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<Errors*>(info->err)->back, 1); }

}  // namespace

QImage decodeJpeg(const std::string& bytes) {
    jpeg_decompress_struct info{};
    Errors errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jumpBack;
    QImage out;
    // Returns here a second time, with a non-zero value, when libjpeg reports a fatal error, and
    // the partly filled picture is dropped.
    if (setjmp(errors.back) != 0) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // RGB output gives three bytes per pixel, which matches the row layout of Format_RGB888 that
    // the scanlines are written into.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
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
    // The sum covers width*3 bytes per row, so any row padding is skipped. For example, a 2x1 pair
    // whose six levels each differ by 1 gives 6 / 6 = 1.0.
    return sum / (x.width() * 3.0 * x.height());
}

}  // namespace platform::test
