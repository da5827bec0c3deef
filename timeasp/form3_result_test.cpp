// The result window: runs through the real event loop from the program's
// entry, the stop and close commands, a failed run, the chart start of a
// double-clicked line, and pictures of both windows.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <fstream>

#include "form1_test_support.h"
#include "form3.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "platform/testsupport/recording_programs.h"
#include "runtime/numbers.h"
#include "runtime/sjis.h"

namespace timeasp {
namespace {

using platform::test::clickButton;
using platform::test::DialogKind;
using platform::test::ModalDriver;
using platform::test::ScriptedDialogs;

// The fixture provides `dir`, the program folder; the output file lands in its out folder.
class ResultWindow : public testing::ProgramFolder {
protected:
    // Transit bodies only (Sun to Pluto), their first five aspects, over
    // January 2024.
    static void transitMonth(TForm1& f) {
        for (auto& row : f.S.PointSelect) row.fill(notSelected);
        for (int p = 0; p <= 9; ++p) f.S.PointSelect[rowT][p] = selected;
        for (auto& row : f.S.AspectSelect) row.fill(notSelected);
        for (int a = 0; a < 5; ++a) f.S.AspectSelect[4][a] = selected;
        // The period is entered as yyyymmdd texts in the settings window.
        f.Edit1->setText("20240101");
        f.Edit2->setText("20240201");
    }
    // The result window frees itself with deleteLater. Sending the posted DeferredDelete events
    // deletes it now, so f.Form3 reads empty afterwards.
    static void flushDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // Two list lines are not events; the first is the heading that the pictures test checks.
    static int eventLineCount(const TForm3& w) { return w.ListBox1->Count() - 2; }
};

TEST_F(ResultWindow, RunsFromTheProgramEntryStopCloseAndRunAgain) {
    ModalDriver windows(ModalDriver::Loops::Real, 120000);
    int stoppedLines = -1, fullLines = -1;
    bool hiddenDuringRun = false, closeRefused = false, closeButtonOffDuringRun = false;
    windows.expect("Form1", [&](platform::Form& form) {
        auto& f = static_cast<TForm1&>(form);
        transitMonth(f);
        // Stop as soon as lines arrive; on the way try to close the window.
        QTimer stopper;
        stopper.setInterval(1);
        QObject::connect(&stopper, &QTimer::timeout, [&] {
            TForm3* w = f.Form3.data();
            // A count above 3 means at least two event lines have arrived, so the stopped run has
            // lines to count.
            if (!w || !w->Searching() || w->ListBox1->Count() <= 3) return;
            hiddenDuringRun = !f.isVisible() && w->isVisible();
            closeButtonOffDuringRun = !w->Button1->isEnabled() && !(w->windowFlags() & Qt::WindowCloseButtonHint);
            // The close is refused by FormCloseQuery during the search, so the window stays
            // visible.
            w->close();
            closeRefused = w->isVisible();
            clickButton(w, "Button2");
            // The timer is stopped so that the stop is clicked only once.
            stopper.stop();
        });
        stopper.start();
        clickButton(&f, "Button1");
        ASSERT_TRUE(f.Form3);
        TForm3* first = f.Form3.data();
        EXPECT_FALSE(first->Searching());
        EXPECT_TRUE(first->Button1->isEnabled());
        EXPECT_FALSE(first->Button2->isEnabled());
        EXPECT_TRUE(first->windowFlags() & Qt::WindowCloseButtonHint);
        stoppedLines = eventLineCount(*first);
        // Closing runs onClosed, which brings the settings window back, as the check below shows.
        clickButton(first, "Button1");
        flushDeletes();
        EXPECT_FALSE(f.Form3);
        EXPECT_TRUE(f.isVisible());

        // Again, to the end: a new window, the list from the start.
        clickButton(&f, "Button1");
        ASSERT_TRUE(f.Form3);
        // The full run yields more lines than the stopped one, which shows that the stop cut the
        // first run short.
        fullLines = eventLineCount(*f.Form3);
        const auto file = runtime::readTextLines(dir / "out/timeasp.asp");
        // Every list line, the heading included, is a line of the written file.
        EXPECT_EQ(static_cast<int>(file.size()), f.Form3->ListBox1->Count());
        f.Form3->close();  // the close box, now allowed
        flushDeletes();
        EXPECT_FALSE(f.Form3);
        EXPECT_TRUE(f.isVisible());
        // This last click on the settings window ends the script, and the program's run then
        // returns 0.
        clickButton(&f, "Button2");
    });
    EXPECT_EQ(RunTimingTableProgram(), 0);
    EXPECT_EQ(windows.pending(), 0u);
    EXPECT_TRUE(hiddenDuringRun);
    EXPECT_TRUE(closeRefused);
    EXPECT_TRUE(closeButtonOffDuringRun);
    EXPECT_GT(stoppedLines, 0);
    EXPECT_GT(fullLines, stoppedLines);
}

TEST_F(ResultWindow, APeriodThatIsNoNumberIsReportedAndNoResultWindowOpens) {
    TForm1 f;
    f.show();
    transitMonth(f);
    f.Edit2->setText("2024021x");
    // One more aspect cell in row 3 makes the copies into rows 8, 9 and 12 distinguishable from an
    // empty row.
    f.S.AspectSelect[3][7] = selected;
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Error, "「2024021x」は数値として読めません。");
    clickButton(&f, "Button1");
    EXPECT_FALSE(f.Form3);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Edit1->text().toStdString(), "20240101");
    EXPECT_EQ(f.Edit2->text().toStdString(), "2024021x");
    EXPECT_FALSE(std::filesystem::exists(dir / "out/timeasp.asp"));
    // The converse pairings took the grid rows at the start.
    for (int row : {8, 9, 12}) EXPECT_EQ(f.S.AspectSelect[row], f.S.AspectSelect[3]) << row;
    EXPECT_EQ(f.S.AspectSelect[13], f.S.AspectSelect[4]);
    // No top-level window named Form3 may be visible.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && w->objectName() == "Form3") << "a result window is open";
}

TEST_F(ResultWindow, ADoubleClickStartsTheMainChartProgramWithTheEventsWords) {
    const std::string stub = dir / "KEB32horoZK";
    {
        std::ofstream out(stub);
        // The stub writes one argument per line to args.tmp, then renames it, so args.txt appears
        // only once it is complete.
        out << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> args.tmp; done\nmv args.tmp args.txt\n";
    }
    // owner_all includes execute permission, which the stub needs to start.
    std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
    TForm1 f;
    f.show();
    transitMonth(f);
    clickButton(&f, "Button1");
    ASSERT_TRUE(f.Form3);
    TForm3& w = *f.Form3;
    ASSERT_GT(w.ListBox1->Count(), 2);
    // Index 2 is the first event line, after the two lines that are not events.
    const int index = 2;
    const std::string line = w.Search()->ListLines[index];
    // The current folder elsewhere: the program is found in the program folder.
    platform::setCurrentFolder(std::filesystem::temp_directory_path().string());
    // Starts are recorded while the stub still runs, as args.txt shows below.
    platform::test::RecordingPrograms programs(true);
    w.ListBox1->SetItemIndex(index);
    // A real double-click at the item's centre goes through the list's OnDblClick.
    QTest::mouseDClick(w.ListBox1->viewport(), Qt::LeftButton, Qt::NoModifier, w.ListBox1->ItemRect(index).center());
    ASSERT_EQ(programs.starts().size(), 1u);
    const auto& args = programs.starts()[0].arguments;
    // The date, the time, five name words, then the search's transit place.
    ASSERT_EQ(args.size(), 10u);
    const std::string b = runtime::utf8ToSjis(line);
    // The date comes from bytes 1–4, 7–8 and 11–12 of the line's CP932 form, and the time from
    // bytes 15–16 and 19–20 followed by "00".
    EXPECT_EQ(args[0], b.substr(0, 4) + b.substr(6, 2) + b.substr(10, 2));
    EXPECT_EQ(args[1], b.substr(14, 2) + b.substr(18, 2) + "00");
    EXPECT_EQ(runtime::StrToFloat(args[7]), f.S.TransitPlace.Dlon);
    EXPECT_EQ(runtime::StrToFloat(args[8]), f.S.TransitPlace.Dlat);
    EXPECT_EQ(args[9], f.S.TransitPlace.Dnat);
    const auto done = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(dir / "args.txt") && std::chrono::steady_clock::now() < done) QThread::msleep(20);
    // The stub's lines equal the recorded arguments, so the arguments reach the program unchanged.
    EXPECT_EQ(runtime::splitLines(runtime::readFileBytes(dir / "args.txt")), args);

    // No list item: nothing; no main program: nothing.
    w.ListBox1->SetItemIndex(-1);
    // With no selection, the handler returns at its index check.
    w.ListBox1DblClick();
    std::filesystem::remove(stub);
    w.ListBox1->SetItemIndex(index);
    // With the stub removed, RunProgram finds no file and starts nothing, so the count stays at
    // one.
    w.ListBox1DblClick();
    EXPECT_EQ(programs.starts().size(), 1u);
    clickButton(&w, "Button1");
    flushDeletes();
}

TEST_F(ResultWindow, PicturesOfBothWindowsAfterAMonthOfTransitBodies) {
    TForm1 f;
    f.show();
    transitMonth(f);
    clickButton(&f, "Button37");  // sign ingresses on
    clickButton(&f, "Button38");  // positions on
    f.S.PointSelect[rowT][15] = selected;
    const QImage settings = f.grab().toImage();
    ASSERT_TRUE(settings.save(QString::fromStdString(testing::picturePath("timeasp_settings.png"))));
    // The T row's Sun cell is aqua, its node cell too; N's Sun teal.
    const QPoint grid = f.ListBox1->mapTo(&f, f.ListBox1->viewport()->pos());
    EXPECT_EQ(settings.pixelColor(grid + QPoint(1, 2 * 15 + 12)), QColor(0, 255, 255));
    EXPECT_EQ(settings.pixelColor(grid + QPoint(1, 12)), QColor(0, 128, 128));

    clickButton(&f, "Button1");
    ASSERT_TRUE(f.Form3);
    TForm3& w = *f.Form3;
    ASSERT_GT(w.ListBox1->Count(), 20);
    // The window keeps its design size of 492 by 376.
    EXPECT_EQ(w.width(), 492);
    EXPECT_EQ(w.height(), 376);
    EXPECT_EQ(w.Button1->text().toStdString(), "閉じる");
    const QImage result = w.grab().toImage();
    ASSERT_TRUE(result.save(QString::fromStdString(testing::picturePath("timeasp_result.png"))));
    // The first item holds the heading line.
    EXPECT_NE(w.ListBox1->Item(0).find("[Aspect Time] by VolarinKEB9"), std::string::npos);
    clickButton(&w, "Button1");
    flushDeletes();
}

}  // namespace
}  // namespace timeasp
