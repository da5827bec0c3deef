// The list window and the version window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <cstdlib>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QTimeEdit>

#include "form205.h"
#include "form800.h"
#include "form998.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "ringwindow_test_support.h"

namespace chart3::test {
namespace {

using platform::test::clickButton;

class ListWindow : public StartedWindow {
protected:
    void SetUp() override {
        StartedWindow::SetUp();
        list = std::make_unique<TForm998>();
        Form998SetCaption(*list);
    }
    void TearDown() override {
        list.reset();
        StartedWindow::TearDown();
    }
    void setFont(int points) { list->ListBox1->Font.SetSize(points); }
    QSize outer() const { return list->frameGeometry().size(); }
    void setOuter(int w, int h) {
        const QSize frame = outer() - list->size();
        list->resize(w - frame.width(), h - frame.height());
    }
    std::unique_ptr<TForm998> list;
};

TEST_F(ListWindow, StartsWithTheCaptionsAndTheDesignFont) {
    EXPECT_EQ(list->Caption(), "サビアン");
    EXPECT_EQ(platform::ss(list->Button1->text()), "閉じる");
    EXPECT_EQ(platform::ss(list->Button4->text()), "拡大");
    EXPECT_EQ(platform::ss(list->Button5->text()), "縮小");
    EXPECT_EQ(list->FontSize(), 9);
}

TEST_F(ListWindow, EnlargeGrowsTheFontAndTheWindowTogether) {
    setFont(9);
    setOuter(589, 181);
    clickButton(list.get(), "Button4");
    EXPECT_EQ(list->FontSize(), 10);
    EXPECT_EQ(outer(), QSize(647, 199));
}

TEST_F(ListWindow, ReduceStopsAtTheMinimumSizeAndAtTheLeastReadableSize) {
    setFont(9);
    setOuter(420, 160);
    clickButton(list.get(), "Button5");
    EXPECT_EQ(list->FontSize(), 8);
    EXPECT_EQ(outer(), QSize(400, 150));
    setOuter(500, 200);
    clickButton(list.get(), "Button5");
    EXPECT_EQ(list->FontSize(), 8);
    EXPECT_EQ(outer(), QSize(500, 200));
}

// A list of lines wider than the screen opens inside the screen's available
// area; Page Up stops at that area with the close and font buttons on it,
// and Page Down stops while the lines are still readable (10 pixels high).
TEST_F(ListWindow, PageKeysKeepTheWindowOnTheScreenAndItsLinesReadable) {
    for (int i = 0; i < 30; ++i)
        list->ListBox1->Add("牡羊座 " + std::to_string(i + 1) + "度  " + std::string(40, 'x') + "見本の文がこの先も長く続く一行");
    const QRect area = list->screen()->availableGeometry();
    const auto onScreen = [&](const char* step) {
        EXPECT_TRUE(area.contains(list->frameGeometry())) << step << ": " << list->frameGeometry().x() << ","
                                                          << list->frameGeometry().y() << " "
                                                          << list->frameGeometry().width() << " x "
                                                          << list->frameGeometry().height();
        for (QWidget* b : std::initializer_list<QWidget*>{list->Button1, list->Button4, list->Button5})
            EXPECT_TRUE(area.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) << step;
    };
    const auto keyUp = [&](int key) {
        QKeyEvent e(QEvent::KeyRelease, key, Qt::NoModifier);
        list->FormKeyUp(e);
        QApplication::processEvents();
    };
    platform::test::ModalDriver windows;
    windows.expect("Form998", [&](platform::Form&) {
        QApplication::processEvents();
        onScreen("opened");
        for (int k = 0; k < 4; ++k) {
            keyUp(Qt::Key_PageUp);
            onScreen("Page Up");
        }
        save(*list, "form998-page-up");
        for (int k = 0; k < 20; ++k) keyUp(Qt::Key_PageDown);
        EXPECT_GE(std::abs(list->ListBox1->Font.Height), 10) << list->FontSize() << " points";
        onScreen("Page Down");
        save(*list, "form998-page-down");
        list->SetModalResult(platform::mrOk);
    });
    list->ShowModal();
    EXPECT_EQ(windows.pending(), 0u);
}

TEST_F(ListWindow, PageKeysStepTheFontAndEscapeCloses) {
    auto keyUp = [&](int key) {
        QKeyEvent e(QEvent::KeyRelease, key, Qt::NoModifier);
        list->FormKeyUp(e);
    };
    keyUp(Qt::Key_PageUp);
    EXPECT_EQ(list->FontSize(), 10);
    keyUp(Qt::Key_PageDown);
    keyUp(Qt::Key_PageDown);
    EXPECT_EQ(list->FontSize(), 8);
    platform::test::ModalDriver windows;
    windows.expect("Form998", [&](platform::Form& f) {
        QKeyEvent e(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        static_cast<TForm998&>(f).FormKeyUp(e);
    });
    EXPECT_EQ(list->ShowModal(), platform::mrOk);
}

TEST_F(ListWindow, RendersItsLines) {
    list->ListBox1->Add("牡羊座 1度  一行目の見本の文");
    list->ListBox1->Add("牡羊座 2度  二行目の見本の文");
    list->ListBox1->Add("0  19800102  120405  N35.68 E139.75 東京");
    list->show();
    save(*list, "form998");
    const QImage picture = list->grab().toImage();
    // The list's white ground and the button face beside it.
    EXPECT_EQ(picture.pixelColor(200, 120), QColor(Qt::white));
    list->hide();
}

class VersionWindow : public StartedWindow {};

TEST_F(VersionWindow, ShowsTheHeadingAndTheWholeHistory) {
    runtime::writeTextLines((dir.path() / "sys/ktver.txt").string(), {"KEB32 2.15", "second line"});
    TForm800 version;
    version.FormCreate();
    EXPECT_EQ(platform::ss(version.Button1->text()), "閉じる");
    const QStringList lines = version.Memo1->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 5 + 42);
    EXPECT_EQ(platform::ss(lines[0]), "システムバージョン　KEB32 2.15");
    EXPECT_EQ(platform::ss(lines[1]), "ホロスコープ３重円ＺＫ Ver.3.28");
    EXPECT_EQ(platform::ss(lines[2]), "占星術ソフトウェア集 ＫＥＢ３２");
    EXPECT_EQ(platform::ss(lines[3]), "");
    EXPECT_EQ(platform::ss(lines[4]), " Version Up ");
    EXPECT_EQ(platform::ss(lines[5]), " 1.00 プレリリース");
    EXPECT_EQ(platform::ss(lines[6]), " 1.01 画面表示全独立化、旧タブ情報互換化");
    EXPECT_EQ(platform::ss(lines[46]), " 3.28 バージョン表示で不具合が出る場合があった");
    version.show();
    save(version, "form800");
    version.hide();
}

TEST_F(VersionWindow, HistoryHasEachReleaseOnceInOrderWithItsContinuations) {
    const char* releases[] = {"1.00", "1.01", "1.10",  "1.11",  "1.20", "1.30", "2.00", "2.01", "2.02",
                              "2.03", "2.04", "2.04a", "2.04b", "3.00", "3.01", "3.02", "3.10", "3.11",
                              "3.12", "3.13", "3.14",  "3.15",  "3.16", "3.17", "3.18", "3.19", "3.20",
                              "3.21", "3.22", "3.23",  "3.24",  "3.25", "3.26", "3.27", "3.28"};
    // Continuation lines after each release (2.00 three, 2.04 one, 3.10 two, 3.11 one).
    std::vector<std::pair<std::string, int>> got;
    for (const std::string& line : ReleaseHistory()) {
        if (line.rfind("      ", 0) == 0) {
            ASSERT_FALSE(got.empty());
            ++got.back().second;
            continue;
        }
        ASSERT_EQ(line[0], ' ') << line;
        got.emplace_back(line.substr(1, line.find(' ', 1) - 1), 0);
    }
    ASSERT_EQ(got.size(), std::size(releases));
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, releases[i]);
        const std::string r = releases[i];
        const int want = r == "2.00" ? 3 : r == "2.04" ? 1 : r == "3.10" ? 2 : r == "3.11" ? 1 : 0;
        EXPECT_EQ(got[i].second, want) << r;
    }
    EXPECT_EQ(ReleaseHistory().size(), 42u);
}

TEST_F(VersionWindow, AMissingVersionFileShowsUnknownAndAClickCloses) {
    TForm800 version;
    version.FormCreate();
    EXPECT_TRUE(version.Memo1->toPlainText().startsWith(platform::qs("システムバージョン　unknown\n")));
    platform::test::ModalDriver windows;
    windows.expect("Form800", [&](platform::Form& f) { clickButton(&f, "Button1"); });
    EXPECT_EQ(version.ShowModal(), platform::mrOk);
    // Esc released on the memo closes it too.
    windows.expect("Form800", [&](platform::Form& f) {
        auto* memo = platform::test::find<QPlainTextEdit>(&f, "Memo1");
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(memo, &press);
        QApplication::sendEvent(memo, &release);
    });
    EXPECT_EQ(version.ShowModal(), platform::mrOk);
    // So does a click on the memo.
    windows.expect("Form800", [&](platform::Form& f) {
        auto* memo = platform::test::find<QPlainTextEdit>(&f, "Memo1");
        const QPoint at(40, 40);
        QMouseEvent release(QEvent::MouseButtonRelease, at, memo->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(memo->viewport(), &release);
    });
    EXPECT_EQ(version.ShowModal(), platform::mrOk);
}

class CalendarWindow : public StartedWindow {
protected:
    void TearDown() override {
        CalendarAllTransits = 0;
        StartedWindow::TearDown();
    }
};

TEST_F(CalendarWindow, ConfirmingUnchangedGivesBackTheSameNumbers) {
    WorkDate = 20240105;
    WorkTime = 93005;
    TForm205 calendar;
    calendar.FormCreate();
    EXPECT_EQ(calendar.Caption(), "日付時刻入力");
    EXPECT_EQ(platform::ss(calendar.Button1->text()), "決　定");
    EXPECT_EQ(platform::ss(calendar.Button2->text()), "中　　止");
    EXPECT_EQ(platform::ss(calendar.Button3->text()), "現在時刻");
    EXPECT_EQ(platform::ss(calendar.CheckBox1->text()), "全ての経過に適用する");
    EXPECT_EQ(calendar.MonthCalendar1->selectedDate(), QDate(2024, 1, 5));
    EXPECT_EQ(calendar.DateTimePicker1->time(), QTime(9, 30, 5));
    calendar.show();
    save(calendar, "form205");
    calendar.hide();
    WorkDate = 0;
    WorkTime = 0;
    clickButton(&calendar, "Button1");
    EXPECT_EQ(WorkDate, 20240105);
    EXPECT_EQ(WorkTime, 93005);
    EXPECT_EQ(CalendarAllTransits, 0);
}

TEST_F(CalendarWindow, CancelLeavesBothValuesAndTheFlag) {
    WorkDate = 20240105;
    WorkTime = 93005;
    CalendarAllTransits = 0;
    TForm205 calendar;
    calendar.FormCreate();
    calendar.CheckBox1->setEnabled(true);
    calendar.CheckBox1->setChecked(true);
    calendar.MonthCalendar1->setSelectedDate(QDate(2023, 7, 7));
    clickButton(&calendar, "Button3");  // the fixture's clock: 15:30:05
    EXPECT_EQ(calendar.DateTimePicker1->time(), QTime(15, 30, 5));
    clickButton(&calendar, "Button2");
    EXPECT_EQ(WorkDate, 20240105);
    EXPECT_EQ(WorkTime, 93005);
    EXPECT_EQ(CalendarAllTransits, 0);
    clickButton(&calendar, "Button1");
    EXPECT_EQ(WorkDate, 20230707);
    EXPECT_EQ(WorkTime, 153005);
    EXPECT_EQ(CalendarAllTransits, 1);
}

}  // namespace
}  // namespace chart3::test
