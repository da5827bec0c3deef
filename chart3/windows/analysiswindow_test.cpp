// The analysis window kit: the picture filling the client or scrolling, drawn
// anew at each resize, Escape released closing with OK, the Page keys of a
// window that has them, the picture on the clipboard, centring on the main
// window.
#include "analysiswindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "chart3/render/drawtarget.h"
#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "platform/image.h"
#include "platform/testsupport/scripted_dialogs.h"

namespace chart3 {
namespace {

// Draws a frame round its whole picture and counts the drawings.
class TFormSample : public AnalysisWindow {
public:
    // Edit1 is a child control that the key test sends its events to, so that key releases are
    // shown reaching FormKeyUp from inside a control.
    TFormSample() : AnalysisWindow("FormSample") {
        Edit1 = platform::make<QLineEdit>(this, "Edit1");
        Edit1->setGeometry(0, 0, 60, 20);
    }
    QLineEdit* Edit1;
    int drawings = 0;
    QSize drawnSize;

protected:
    // The fill covers the whole picture with 0x0000FF, which the tests read back as QColor(255, 0,
    // 0): in the platform's colour values red is the low byte.
    void DrawPicture(DrawTarget& t) override {
        ++drawings;
        drawnSize = Image1->Picture().size();
        t.Fill(0, 0, drawnSize.width(), drawnSize.height(), 0x0000FF);
    }
};

class AnalysisKit : public ::testing::Test {
protected:
    // One application serves the whole suite; the windows need it before they are made.
    static void SetUpTestSuite() { platform::test::ensureApplication(); }
};

TEST_F(AnalysisKit, AFillingPictureTakesTheClientLessItsMarginsAndIsDrawnAtEveryResize) {
    TFormSample form;
    // A 400 x 300 client less 100 on the left and 20 on top leaves 300 x 280; after the resize to
    // 500 x 350 it leaves 400 x 330.
    form.SetImageFillsClient(QMargins(100, 20, 0, 0));
    form.resize(400, 300);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.Image1->Picture().size(), QSize(300, 280));
    EXPECT_EQ(form.drawnSize, QSize(300, 280));
    // The bottom-right pixel in the fill colour shows the drawing covered the whole picture.
    EXPECT_EQ(form.Image1->Picture().pixelColor(299, 279), QColor(255, 0, 0));
    const int before = form.drawings;
    form.resize(500, 350);
    QApplication::processEvents();
    EXPECT_GT(form.drawings, before);
    EXPECT_EQ(form.drawnSize, QSize(400, 330));
}

TEST_F(AnalysisKit, ALargePictureScrollsAndGoesToTheClipboardWhole) {
    TFormSample form;
    // A picture 2501 pixels wide in an area 300 wide needs the horizontal scroll bar.
    form.SetImageScrolls(QMargins(100, 0, 0, 0), QSize(2501, 404));
    form.resize(400, 300);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.Image1->Picture().size(), QSize(2501, 404));
    EXPECT_TRUE(form.ScrollBox1->horizontalScrollBar()->isVisible());
    QApplication::clipboard()->clear();
    form.CopyPictureToClipboard();
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(2501, 404));
    // The far corner of the copy is checked so the clipboard is known to hold the whole picture
    // and not just its visible part.
    EXPECT_EQ(copied.pixelColor(2500, 403), QColor(255, 0, 0));
}

TEST_F(AnalysisKit, EscapeReleasedInAnyControlClosesWithOkAndThePageKeysScaleOnlyWhenGiven) {
    TFormSample form;
    form.resize(301, 301);
    QKeyEvent pageDown(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QSize withoutFactors, withFactors;
    bool openAfterPress = false;
    // The steps run from a timer once ShowModal's loop is running, since ShowModal returns only
    // after the Escape release has closed the window.
    QTimer::singleShot(0, &form, [&] {
        const QSize frame = form.frameGeometry().size() - form.size();
        // The frame is subtracted so that the window's outer size is exactly 301 x 301.
        form.resize(QSize(301, 301) - frame);
        QApplication::sendEvent(form.Edit1, &pageDown);
        withoutFactors = form.frameGeometry().size();
        // With these factors a Page Down takes 301 to 212 (301 x 0.7071 = 212.8, cut down); before
        // this call the same key left the size unchanged.
        form.SetPageKeys({1.4142, 0.7071, 300, false});
        QApplication::sendEvent(form.Edit1, &pageDown);
        withFactors = form.frameGeometry().size();
        QApplication::sendEvent(form.Edit1, &press);
        // The Escape press alone must leave the modal run open with mrNone; only the release
        // closes with mrOk.
        openAfterPress = form.InModalRun() && form.ModalResult() == platform::mrNone;
        QApplication::sendEvent(form.Edit1, &release);
    });
    EXPECT_EQ(form.ShowModal(), platform::mrOk);
    EXPECT_EQ(withoutFactors, QSize(301, 301));
    EXPECT_EQ(withFactors, QSize(212, 212));
    EXPECT_TRUE(openAfterPress);
}

TEST_F(AnalysisKit, TheWindowOpensCentredOnTheShownMainWindow) {
    test::StandInMainWindow main;
    // The main window's frame is centred on (500, 380), where the analysis window's frame centre
    // must land.
    main.Window()->setGeometry(100, 80, 800, 600);
    main.Window()->show();
    QApplication::processEvents();
    TFormSample form;
    form.resize(300, 200);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.frameGeometry().center(), main.Window()->frameGeometry().center());
}

}  // namespace
}  // namespace chart3
