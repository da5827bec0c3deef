// The JPEG encoder: its bytes decode (by libjpeg) to the picture within the
// loss of quality 90, and an error of libjpeg is raised, not the end of the
// process.
#include "jpeg.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/testsupport/jpeg_checks.h"
#include "runtime/exceptions.h"

namespace platform {
namespace {

using test::decodeJpeg;
using test::meanDifference;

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
    const QImage back = decodeJpeg(bytes);
    ASSERT_EQ(back.size(), picture.size());
    EXPECT_LT(meanDifference(back, picture), 2.0);
    // A lower quality gives fewer bytes.
    EXPECT_LT(encodeJpeg(picture, 30).size(), bytes.size());
}

TEST(Jpeg, AnErrorOfTheLibraryIsRaisedAndTheEncoderStillWorks) {
    try {
        encodeJpeg(QImage(), 90);
        ADD_FAILURE() << "an empty picture was encoded";
    } catch (const runtime::EInOutError& e) {
        // The library's own words stay inside a Japanese message.
        const std::string what = e.what();
        EXPECT_EQ(what.rfind("画像を JPEG にできませんでした（", 0), 0u) << what;
        const std::string todo = "）。画面の大きさを変えてから、もう一度出力してください。";
        EXPECT_EQ(what.substr(what.size() - todo.size()), todo) << what;
    }
    QImage one(8, 8, QImage::Format_RGB32);
    one.fill(Qt::white);
    EXPECT_EQ(decodeJpeg(encodeJpeg(one, 90)).size(), one.size());
}

}  // namespace
}  // namespace platform
