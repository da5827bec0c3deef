// The place map: calibration, pixel to place, and the dialog.
#include "placemap.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "datetime_testenv.h"
#include "platform/testsupport/scripted_dialogs.h"

namespace {

using namespace platform::test;
using dialogs::NatPoDataRecord;
using dialogs::testing::ProgramFolderEnv;
using platform::qs;
using platform::ss;
namespace D2 = dialogs::KEB32tavocommD2;

// Calibration origin 320,200 at 2 pixels a degree: each degree is two pixels east of or above the
// origin.
TEST(PlaceMapCalibration, PixelsTurnIntoHundredthsOfADegreeWrappedAt180) {
    const struct {
        const char* name;
        double x, y;
        double lon, lat;
    } rows[] = {
        {"north-east of the origin", 380, 130, 30, 35},
        {"west gives a negative longitude", 300, 260, -10, -30},
        {"the origin", 320, 200, 0, 0},
        {"180 east wraps to -180", 680, 200, -180, 0},
        {"200 east is 160 west", 720, 200, -160, 0},
        {"hundredths rounded half up", 320.011, 200, 0.01, 0},
        {"below half a hundredth", 320.009, 200, 0, 0},
    };
    for (const auto& r : rows) {
        // Started at 99 so that a row passes only if both outputs are written.
        double lon = 99, lat = 99;
        // Pixel 720 gives 200 east, and 200 - Floor(380.00001 / 360) × 360 = -160.
        dialogs::mapPixelToPlace(r.x, r.y, 320, 200, 2, 2, lon, lat);
        EXPECT_NEAR(lon, r.lon, 1e-9) << r.name;
        EXPECT_NEAR(lat, r.lat, 1e-9) << r.name;
    }
}

// Map 0: blue sea with a green block of land north-east of the origin;
// map 1: a red picture without calibration.
class PlaceMap : public ::testing::Test {
protected:
    // Map 0 is sea with a land block from 340,100 to 440,180 and a calibration with origin 320,200
    // at 2 pixels a degree; map 1 has a picture and no .g2 file.
    void SetUp() override {
        QImage sea(dialogs::mapAreaWidth, dialogs::mapAreaHeight, QImage::Format_RGB32);
        sea.fill(QColor(40, 90, 200));
        {
            QPainter p(&sea);
            p.fillRect(340, 100, 100, 80, QColor(60, 160, 60));
        }
        sea.save(qs(env.sys() + "g/KTSM000.BMP"), "BMP");
        env.put("sys/g/KTSM000.g2", "320 200\r\n2 2\r\n");
        QImage red(dialogs::mapAreaWidth, dialogs::mapAreaHeight, QImage::Format_RGB32);
        red.fill(Qt::red);
        red.save(qs(env.sys() + "g/KTSM001.BMP"), "BMP");
    }
    ProgramFolderEnv env;
};

platform::Image* image(platform::Form& f) { return find<platform::Image>(&f, "Image1"); }

// The event goes straight to the picture control, with its global position mapped from the local
// one; the button state is the button itself, and empty for a move.
void mouseAt(platform::Form& f, int x, int y, QEvent::Type type, Qt::MouseButton button) {
    QPoint at(x, y);
    QMouseEvent e(type, at, image(f)->mapToGlobal(at), button, button == Qt::NoButton ? Qt::NoButton : button,
                  Qt::NoModifier);
    QApplication::sendEvent(image(f), &e);
}

void clickAt(platform::Form& f, int x, int y) {
    // The move comes first because the click copies MapT, which only a move sets.
    mouseAt(f, x, y, QEvent::MouseMove, Qt::NoButton);
    mouseAt(f, x, y, QEvent::MouseButtonPress, Qt::LeftButton);
    mouseAt(f, x, y, QEvent::MouseButtonRelease, Qt::LeftButton);
}

std::string label(platform::Form& f, const char* name) { return ss(find<QLabel>(&f, name)->text()); }

TEST_F(PlaceMap, AClickChoosesThePlaceItsCalibrationGives) {
    ModalDriver windows;
    windows.expect("Form98", [](platform::Form& f) {
        EXPECT_EQ(f.Caption(), "計算地マップ入力 Ver.9.00");
        EXPECT_EQ(ss(find<QPushButton>(&f, "Button0")->text()), "map0");
        EXPECT_EQ(ss(find<QPushButton>(&f, "Button9")->text()), "map9");
        // The pixel is on the land block of the picture.
        EXPECT_EQ(image(f)->Picture().pixelColor(380, 130), QColor(60, 160, 60));
        // Pixel 300,260 is 20 pixels west of and 60 below the origin, so E-10 N-30 shows under the
        // mouse before any click.
        mouseAt(f, 300, 260, QEvent::MouseMove, Qt::NoButton);
        EXPECT_EQ(label(f, "StaticText1"), "E-10  N-30");
        clickAt(f, 380, 130);
        EXPECT_EQ(label(f, "StaticText2"), "E30  N35");
        f.grab().save(qs(dialogs::testing::picturePath("Form98.png")));
        clickButton(&f, "Button20");
    });
    // An empty caption keeps the map's own title.
    NatPoDataRecord r = dialogs::CoisNatPoMap("");
    EXPECT_TRUE(r.Dcan);
    EXPECT_DOUBLE_EQ(r.Dlon, 30);
    EXPECT_DOUBLE_EQ(r.Dlat, 35);
    EXPECT_EQ(r.Dnat, "");
}

// Four openings in a row, with the globals carried across them.
TEST_F(PlaceMap, OkWithoutAClickReturnsThePointOfAnEarlierOpeningEscAndCloseBoxDoNotConfirm) {
    ModalDriver windows;
    windows.expect("Form98", [](platform::Form& f) {
        // Pixel 330,190 is 10 pixels east of and 10 above the origin, which gives 5 and 5.
        clickAt(f, 330, 190);
        mouseAt(f, 330, 190, QEvent::MouseButtonDblClick, Qt::LeftButton);  // confirms
    });
    // No click here: MapR still holds 5,5 from the first opening, so this opening returns that
    // point confirmed.
    windows.expect("Form98", [](platform::Form& f) { clickButton(&f, "Button20"); });
    // Esc in the third opening and the close box in the fourth both leave Dcan false.
    windows.expect("Form98", [](platform::Form& f) {
        QKeyEvent esc(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&f, &esc);
    });
    windows.expect("Form98", [](platform::Form& f) { closeBox(f); });
    NatPoDataRecord first = dialogs::CoisNatPoMap("");
    EXPECT_TRUE(first.Dcan);
    EXPECT_DOUBLE_EQ(first.Dlon, 5);
    EXPECT_DOUBLE_EQ(first.Dlat, 5);
    NatPoDataRecord again = dialogs::CoisNatPoMap("");
    EXPECT_TRUE(again.Dcan);
    EXPECT_DOUBLE_EQ(again.Dlon, 5);
    EXPECT_FALSE(dialogs::CoisNatPoMap("").Dcan);
    EXPECT_FALSE(dialogs::CoisNatPoMap("").Dcan);
}

TEST_F(PlaceMap, PagesWrapAndAMapWithoutCalibrationKeepsTheOldOne) {
    ModalDriver windows;
    windows.expect("Form98", [](platform::Form& f) {
        // MapNumber is a global kept from earlier tests, so it is set to 0 before the map button
        // is checked against it.
        D2::MapNumber = 0;
        clickButton(&f, "Button22");  // up from page 0
        EXPECT_EQ(D2::MaplineNumber, 6);
        EXPECT_EQ(ss(find<QPushButton>(&f, "Button3")->text()), "map63");
        clickButton(&f, "Button23");  // down from page 6
        EXPECT_EQ(D2::MaplineNumber, 0);
        EXPECT_EQ(ss(find<QPushButton>(&f, "Button0")->text()), "map0");
        clickButton(&f, "Button1");  // map 1: a picture, no calibration
        // Map 1 has no calibration: its picture shows, but MapNumber and the calibration stay
        // those of map 0.
        EXPECT_EQ(D2::MapNumber, 0);
        EXPECT_EQ(image(f)->Picture().pixelColor(380, 130), QColor(Qt::red));
        EXPECT_EQ(D2::mapPX, 320);
        clickButton(&f, "Button21");
    });
    EXPECT_FALSE(dialogs::CoisNatPoMap("").Dcan);
}

TEST_F(PlaceMap, ACalibrationValueThatIsNotANumberIsReported) {
    // Map 2's calibration has a letter where a number stands.
    env.put("sys/g/KTSM002.g2", "320 x 2 2\r\n");
    ScriptedDialogs boxes;
    boxes.expect(DialogKind::Error);
    ModalDriver windows;
    windows.expect("Form98", [](platform::Form& f) {
        clickButton(&f, "Button2");  // from a map button: the standard error box
        // The error from the map button does not close the window.
        EXPECT_TRUE(f.isVisible());
        clickButton(&f, "Button21");
    });
    dialogs::CoisNatPoMap("");

    env.put("sys/g/KTSM000.g2", "320 200 2\r\n");  // at opening: caption 157, no map
    boxes.expect(DialogKind::Warning, "画面エラー");
    // ReadPlaces2(0) throws at opening, so CoisNatPoMap returns an empty record after its warning.
    NatPoDataRecord r = dialogs::CoisNatPoMap("");
    EXPECT_FALSE(r.Dcan);
    EXPECT_EQ(r.Dlon, 0);
}

}  // namespace

namespace {

TEST(ShippedPlaceMap, TokyoOnTheWorldMapComesBackWithinAPixel) {
    const std::string sys = dialogs::testing::shippedSystemFolder();
    if (sys.empty() || !std::filesystem::exists(sys + "g/KTSM010.g2")) GTEST_SKIP() << "the maps are not built";
    ProgramFolderEnv env;
    // The settings point SYS at the shipped system folder, so map 10 and its calibration come from
    // there.
    env.put("TavoKEB32.dat", "SYS=" + sys + "\r\nZNE=+09:00\r\nLAG=jpn\r\n");
    ScriptedDialogs boxes;
    ModalDriver windows;
    windows.expect("Form98", [](platform::Form& f) {
        clickButton(&f, "Button23");  // page 1
        clickButton(&f, "Button0");   // map 10, the world
        EXPECT_EQ(D2::MapNumber, 10);
        // Tokyo, 139.69 E 35.69 N (Japan's Geospatial Information Authority).
        int x = static_cast<int>(D2::mapPX + 139.69 * D2::mapOX + 0.5);
        int y = static_cast<int>(D2::mapPY - 35.69 * D2::mapOY + 0.5);
        clickAt(f, x, y);
        f.grab().save(qs(dialogs::testing::picturePath("Form98-world.png")));
        clickButton(&f, "Button20");
    });
    NatPoDataRecord r = dialogs::CoisNatPoMap("");
    ASSERT_TRUE(r.Dcan);
    // One pixel is 1 / mapOX degrees, so the tolerance allows for the rounding to a whole pixel.
    EXPECT_NEAR(r.Dlon, 139.69, 1 / D2::mapOX);
    EXPECT_NEAR(r.Dlat, 35.69, 1 / D2::mapOY);
}

}  // namespace
