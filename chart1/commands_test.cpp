/*
 * Tests TForm1's commands as a user reaches them: typed keys, released keys, timer ticks, menu
 * handlers called directly, mouse moves and clicks, printing and closing. The Commands fixture
 * creates a fresh form and runs FormCreate before each test, over a ProgramFolder that provides
 * the test folder dir and a settable clock. Modal windows are driven by form name through
 * ModalDriver, and message, input and print boxes through ScriptedDialogs. Results are read from
 * the program-wide state that the commands change: HoroData, HoroTime, HoroPoints, Settei,
 * ClockMode and the pointer globals. The moment helpers round-trip through RingMoment and
 * RingWrite, as the commands do.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "chart1/calc.h"
#include "chart1/chartwrite.h"
#include "chart1/form1.h"
#include "chart1/pointer.h"
#include "chart1/search.h"
#include "chart1/test_support.h"
#include "chart3/render/drawtarget.h"
#include "chart3/render/ringtime.h"
#include "chart3/render/sabian.h"
#include "chart3/settings/aspecttables.h"
#include "chart3/windows/listwindow.h"
#include "platform/controls.h"
#include "platform/image.h"
#include "platform/listbox.h"
#include "platform/menu.h"
#include "platform/testsupport/test_printer.h"
#include "runtime/textfile.h"
#include "shared/astro/helpers.h"

namespace KEB32horon001 {
namespace {

using platform::test::DialogKind;
using platform::test::ModalDriver;
using platform::test::ScriptedDialogs;
using testing::ProgramFolder;
namespace fs = std::filesystem;

// The expected gaps in days between successive equinoxes and successive new moons, checked to
// within a day.
constexpr double kTropicalDays = 365.2422;
constexpr double kSynodicDays = 29.530589;

struct Commands : ProgramFolder {
    // A new form for each test, with FormCreate run before any command, as the program does.
    void SetUp() override {
        ProgramFolder::SetUp();
        form = std::make_unique<TForm1>();
        form->FormCreate();
    }
    void TearDown() override {
        // The form goes first, while the program folder still exists. SabianTable is emptied
        // because it is global and only read when empty, so each test reads its own file.
        form.reset();
        chart3::SabianTable.fill("");
        ProgramFolder::TearDown();
    }
    // HoroTime == moment() after a command shows that HoroCalc ran on the data the command wrote.
    astro::EphmerisTime moment() const { return chart3::RingMoment(HoroData, BaseSettei.ddu); }
    void setMoment(astro::EphmerisTime t) { chart3::RingWrite(t, BaseSettei.ddu, HoroData); }
    // A key press with key code 0 and only text, because FormKeyPress reads the typed text.
    void type(const QString& text) {
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, text);
        form->FormKeyPress(e);
    }
    // A key release with only a key code, because FormKeyUp reads the virtual key.
    void keyUp(int key) {
        QKeyEvent e(QEvent::KeyRelease, key, Qt::NoModifier);
        form->FormKeyUp(e);
    }
    double sun() const { return HoroPoints[0].LP; }
    // Moon minus Sun, normalised to 0 to 360: the angle LunationClick targets.
    double elongation() const { return astro::DC360(HoroPoints[1].LP - HoroPoints[0].LP); }

    std::unique_ptr<TForm1> form;
};

// Counts the pixels not in the given colour; used to tell a drawn page from a blank one.
int pixelsUnlike(const QImage& picture, QColor colour) {
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) n += picture.pixelColor(x, y) != colour ? 1 : 0;
    return n;
}

// --- Keys ------------------------------------------------------------------------------------

TEST_F(Commands, EachFormOfATimeKeyMovesTheChartByItsSecondsAndClearsTheTitle) {
    // Each step key in three forms: lower case, shifted, and half-width kana. All three must move
    // the chart by the same seconds.
    const struct {
        const char* forms[3];
        std::int64_t seconds;
    } keys[] = {
        {{"c", "C", "ｿ"}, -31556926}, {{"z", "Z", "ﾂ"}, -604800}, {{"a", "A", "ﾁ"}, -86400},
        {{"q", "Q", "ﾀ"}, -3600},     {{"1", "!", "ﾇ"}, -60},     {{"3", "#", "ｱ"}, -1},
        {{"4", "$", "ｳ"}, 1},         {{"2", "\"", "ﾌ"}, 60},     {{"w", "W", "ﾃ"}, 3600},
        {{"s", "S", "ﾄ"}, 86400},     {{"x", "X", "ｻ"}, 604800},  {{"v", "V", "ﾋ"}, 31556926},
    };
    for (const auto& k : keys)
        for (const char* f : k.forms) {
            // A title is set before each key so the test can see that the step clears it.
            HoroData.Dnam = "春分";
            const astro::EphmerisTime before = moment();
            type(QString::fromUtf8(f));
            EXPECT_EQ(moment() - before, k.seconds) << f;
            EXPECT_EQ(HoroTime, moment()) << f << ": recomputed";
            EXPECT_EQ(HoroData.Dnam, "") << f;
        }
}

TEST_F(Commands, WhileTheClockRunsTheTimeKeysDoNothingAndDAgainStopsItWithoutRecomputing) {
    // Starts the live clock; the chart is not recomputed until a tick.
    type("d");
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(ClockMode, "D");
    EXPECT_EQ(HoroData.Dnam, "現在時");
    const astro::EphmerisTime before = moment();
    for (const char* f : {"z", "X", "ﾋ"}) type(QString::fromUtf8(f));
    EXPECT_EQ(moment(), before);
    // A changed date that a recomputation would pick up. Stopping the clock must not recompute, so
    // HoroTime keeps the earlier moment and differs from the one the data now gives.
    HoroData.Dymd = 19000101;  // not recomputed: the chart keeps the moment drawn last
    // The kana form of the clock key also stops the clock.
    type(QString::fromUtf8("ｼ"));
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(ClockMode, "");
    EXPECT_EQ(HoroData.Dnam, "");
    EXPECT_NE(HoroTime, moment());
}

TEST_F(Commands, PageUpAndPageDownScaleTheStoredSizeAndCentreTheWindow) {
    Settei.CWX = 500;
    Settei.CWY = 400;
    keyUp(Qt::Key_PageUp);
    // 500 × 1.2599 = 629.96 and 400 × 1.2599 = 503.97, both truncated.
    EXPECT_EQ(Settei.CWX, 629);
    EXPECT_EQ(Settei.CWY, 503);
    EXPECT_EQ(form->width(), 629);
    const QRect area = form->screen()->availableGeometry();
    // The window is centred on the available area, allowing one pixel for the halving.
    EXPECT_NEAR(form->x() - area.left(), (area.width() - 629) / 2, 1);

    // Not when the larger width would reach the screen's.
    Settei.CWX = static_cast<int>(area.width() / 1.25992105) + 1;
    const int wide = Settei.CWX;
    keyUp(Qt::Key_PageUp);
    EXPECT_EQ(Settei.CWX, wide);

    Settei.CWX = 400;
    Settei.CWY = 300;
    keyUp(Qt::Key_PageDown);
    // Page down needs a width above 400, so exactly 400 stays.
    EXPECT_EQ(Settei.CWX, 400);
    Settei.CWX = 401;
    keyUp(Qt::Key_PageDown);
    EXPECT_EQ(Settei.CWX, 318);
    EXPECT_EQ(Settei.CWY, 238);
}

// --- The live clock ----------------------------------------------------------------------------

TEST_F(Commands, TicksWithinOneSecondOfTheClockRecomputeOnce) {
    type("d");
    form->Timer1Timer();
    // The first tick after starting takes the fixture clock's moment.
    EXPECT_EQ(HoroData.Dymd, 20240506);
    EXPECT_EQ(HoroData.Dhms, 70809);
    EXPECT_EQ(ClockStamp, "20240506070809");
    // A tick in the same clock second must leave this earlier date in place.
    HoroData.Dymd = 19000101;  // a tick in the same second leaves it
    form->Timer1Timer();
    EXPECT_EQ(HoroData.Dymd, 19000101);
    // One second later the stamp differs, so the tick recomputes.
    clock.set({2024, 5, 6, 7, 8, 10, 0});
    form->Timer1Timer();
    EXPECT_EQ(HoroData.Dymd, 20240506);
    EXPECT_EQ(HoroData.Dhms, 70810);
    EXPECT_EQ(HoroTime, moment());
}

// The computer's clock as it runs, from a given start.
class RunningClock final : public platform::Clock {
public:
    // Installs itself as the platform clock for its lifetime and restores the previous clock when
    // destroyed.
    RunningClock() : previous_(platform::setClock(this)) { elapsed_.start(); }
    ~RunningClock() override { platform::setClock(previous_); }
    platform::LocalDateTime now() override {
        // Whole seconds since construction. s gives minute 8 + s/60 and second s % 60, with the
        // hour fixed, so the stamp changes once a real second.
        const auto s = static_cast<int>(elapsed_.elapsed() / 1000);
        return {2024, 5, 6, 7, 8 + s / 60, s % 60, 0};
    }

private:
    QElapsedTimer elapsed_;
    platform::Clock* previous_;
};

// Counts the message boxes; each one runs `whileShown` before it is closed.
class CountedMessages final : public platform::DialogService {
public:
    // Installs itself as the dialog service for its lifetime. Messages are recorded and answered
    // OK; input, file and colour requests are answered as cancelled.
    CountedMessages() : previous_(platform::setDialogService(this)) {}
    ~CountedMessages() override { platform::setDialogService(previous_); }
    int message(const platform::MessageRequest& r) override {
        texts.push_back(r.text);
        // Runs while the message counts as shown, so a test can let time pass under an open box.
        if (whileShown) whileShown();
        return platform::mrOk;
    }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> file(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<platform::TColor> colour(platform::TColor) override { return std::nullopt; }
    std::vector<std::string> texts;
    std::function<void()> whileShown;

private:
    platform::DialogService* previous_;
};

TEST_F(Commands, TheRunningTimerRecomputesOnceASecondAlsoUnderAModalDialog) {
    // A missing ephemeris file makes each recomputation show one message, so the messages count
    // the recomputations.
    BaseSettei.EPHEMERIS = dir / "none.dat";  // each recomputation shows one message
    CountedMessages messages;
    RunningClock running;
    type("d");
    // Real event loops, so the timer keeps firing while the date dialog is held open for 2.3 s.
    ModalDriver windows(ModalDriver::Loops::Real);
    windows.expect("Form93", [](platform::Form& f) {
        QTest::qWait(2300);
        platform::test::closeBox(f);
    });
    form->N15Click();
    // Ticks every half second, the chart at each new second: 3 seconds began.
    EXPECT_GE(messages.texts.size(), 2u);
    EXPECT_LE(messages.texts.size(), 3u);
    // Stops the live clock before the fixture tears the form down.
    type("d");
}

TEST_F(Commands, ATickWhoseMessageIsShownLetsNoOtherTickAddAMessage) {
    BaseSettei.EPHEMERIS = dir / "none.dat";
    CountedMessages messages;
    RunningClock running;
    // Each message stays open for two seconds, over several timer ticks. The guard in Timer1Timer
    // must turn those ticks away, so only one message appears.
    messages.whileShown = [] { QTest::qWait(2000); };  // the user reads it for two seconds
    type("d");
    QElapsedTimer waited;
    waited.start();
    while (messages.texts.empty() && waited.elapsed() < 2000) QTest::qWait(50);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], kEphemerisMessage);
    type("d");
}

// --- Jumps ------------------------------------------------------------------------------------

TEST_F(Commands, StandingOnTheEventTheJumpsFindThePreviousOrNextOneOrStay) {
    const struct {
        void (TForm1::*command)(double);
        double target;
        double days;  // from the event the chart stands on
        const char* name;
    } cases[] = {
        {&TForm1::SeasonClick, 0, -kTropicalDays, "春分"},
        {&TForm1::SeasonClick, 360, kTropicalDays, "春分"},
        {&TForm1::LunationClick, 0, -kSynodicDays, "新月"},
        {&TForm1::LunationClick, 90, 0, "上弦"},
    };
    for (const auto& c : cases) {
        HoroData.Dymd = 20240301;
        HoroData.Dhms = 0;
        (form.get()->*c.command)(c.target == 360 ? 0 : c.target);  // onto the event
        const astro::EphmerisTime event = moment();
        (form.get()->*c.command)(c.target);
        const double days = static_cast<double>(moment() - event) / 86400;
        EXPECT_NEAR(days, c.days, c.days == 0 ? 0.0 : 1.0) << c.target;
        const double angle = c.command == &TForm1::SeasonClick ? sun() : elongation();
        // DC180 folds the difference into the signed range, so 359.9995 and 0 count as 0.0005
        // apart.
        EXPECT_NEAR(astro::DC180(angle - c.target), 0.0, 0.001) << c.target;
        EXPECT_EQ(HoroData.Dnam, c.name) << c.target;
    }
}

TEST_F(Commands, EachJumpIsNamedByItsEvent) {
    const struct {
        void (TForm1::*command)(double);
        double target;
        const char* name;
    } cases[] = {
        {&TForm1::SeasonClick, 90, "夏至"},    {&TForm1::SeasonClick, 180, "秋分"},
        {&TForm1::SeasonClick, 270, "冬至"},   {&TForm1::SeasonClick, 360, "春分"},
        {&TForm1::LunationClick, 180, "満月"}, {&TForm1::LunationClick, 270, "下弦"},
        {&TForm1::LunationClick, 360, "新月"},
    };
    for (const auto& c : cases) {
        HoroData.Dymd = 20240601;
        HoroData.Dhms = 0;
        (form.get()->*c.command)(c.target);
        EXPECT_EQ(HoroData.Dnam, c.name) << c.target;
        const double angle = c.command == &TForm1::SeasonClick ? sun() : elongation();
        EXPECT_NEAR(astro::DC180(angle - c.target), 0.0, 0.001) << c.target;
    }
}

TEST_F(Commands, AJumpFromBeforeTheEphemerisShowsOneMessageAndKeepsTheChart) {
    for (void (TForm1::*command)(double) : {&TForm1::SeasonClick, &TForm1::LunationClick}) {
        // A year before the ephemeris's range. The search fails, showFound shows one message, and
        // HoroData is not written.
        HoroData.Dymd = 10000101;
        HoroData.Dnam = "出生";
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Plain, kEphemerisMessage);
        (form.get()->*command)(0);
        EXPECT_EQ(HoroData.Dymd, 10000101);
        EXPECT_EQ(HoroData.Dnam, "出生");
    }
}

TEST(AngleSearchBounds, ASearchReadsAtMost12Or34TimesAndStopsAtItsFirstFailedRead) {
    int reads = 0;
    // A reader whose angle never comes nearer, so the search runs to its read limit.
    const chart3::AngleReader far = [&](astro::EphmerisTime, double& angle) {
        ++reads;
        angle = 45;  // never nearer
        return true;
    };
    EXPECT_TRUE(chart3::SeasonSearch(0, 0, far, kSolarBounds));
    EXPECT_EQ(reads, 12);
    reads = 0;
    EXPECT_TRUE(chart3::MoonPhaseSearch(0, 0, far, kLunarBounds));
    // 17 reader calls; each reads the Sun and the Moon, so the bodies are read 34 times.
    EXPECT_EQ(reads * 2, 34);  // the Sun and the Moon each time

    reads = 0;
    // Succeeds on the first two calls and fails on the third. Each search must stop there and
    // report failure.
    const chart3::AngleReader failing = [&](astro::EphmerisTime, double& angle) {
        angle = 45;
        return ++reads < 3;
    };
    EXPECT_FALSE(chart3::SeasonSearch(0, 0, failing, kSolarBounds));
    EXPECT_EQ(reads, 3);
    reads = 0;
    EXPECT_FALSE(chart3::MoonPhaseSearch(0, 0, failing, kLunarBounds));
    EXPECT_EQ(reads, 3);
}

TEST_F(Commands, TheCurrentMomentIsTheClocksAndLeavesTheLiveClockAlone) {
    HoroData.Dymd = 20000101;
    HoroData.Dnam = "春分";
    form->N14Click();
    EXPECT_EQ(HoroData.Dymd, 20240506);
    EXPECT_EQ(HoroData.Dhms, 70809);
    EXPECT_EQ(HoroData.Dnam, "");
    EXPECT_EQ(HoroTime, moment());
    // A single jump to the clock's moment; the live clock is not started.
    EXPECT_FALSE(form->Timer1->isActive());
}

// --- Dialogs ----------------------------------------------------------------------------------

TEST_F(Commands, TheDateAndPlaceDialogsChangeTheChartWhenConfirmedAndTheProgramFolderIsCurrentAfter) {
    fs::create_directories(dir / "nat");
    HoroData.Dnam = "春分";
    ScriptedDialogs unexpected;  // none expected: one shown fails the test
    ModalDriver windows;
    windows.expect("Form93", [&](platform::Form& f) {
        // The dialog leaves another folder current. After the command the test folder must be
        // current again, restored by ProgramFolderAfter.
        fs::current_path(dir / "nat");
        platform::test::typeInto(&f, "Edit1", "19991231");
        platform::test::typeInto(&f, "Edit2", "235959");
        platform::test::clickButton(&f, "Button1");
    });
    form->N15Click();
    EXPECT_EQ(HoroData.Dymd, 19991231);
    EXPECT_EQ(HoroData.Dhms, 235959);
    // A confirmed date keeps the title the chart had.
    EXPECT_EQ(HoroData.Dnam, "春分");
    EXPECT_EQ(HoroTime, moment());
    EXPECT_EQ(fs::current_path(), dir.path());

    windows.expect("Form93", [&](platform::Form& f) {
        fs::current_path(dir / "nat");
        // Cancelled: the date stays as it was.
        platform::test::clickButton(&f, "Button2");
    });
    form->N15Click();
    EXPECT_EQ(HoroData.Dymd, 19991231);
    EXPECT_EQ(fs::current_path(), dir.path());

    runtime::writeTextLines(dir / "sys/NATALPO.jpn", {"139.6917,35.6895,東京,都庁"});
    windows.expect("Form97", [&](platform::Form& f) {
        EXPECT_EQ(f.Caption().rfind(commonCaption(kCaptionPlaceDialog), 0), 0u) << f.Caption();
        fs::current_path(dir / "nat");
        platform::test::closeBox(f);
    });
    form->N21Click();
    // Closing the place dialog changes nothing; the longitude is still the fixture's.
    EXPECT_EQ(HoroData.Dlon, 0.0);
    EXPECT_EQ(fs::current_path(), dir.path());
    windows.expect("Form97", [&](platform::Form& f) {
        auto* list = platform::test::find<platform::ListBox>(&f, "ListBox1");
        const QPoint at = list->ItemRect(1).center();
        // A press and a double click on the second row choose that place from the list.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
            QMouseEvent e(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &e);
        }
    });
    form->N21Click();
    EXPECT_EQ(HoroData.Dlon, 139.6917);
    EXPECT_EQ(HoroData.Dlat, 35.6895);
    EXPECT_EQ(HoroData.Dnat, "東京");
    EXPECT_EQ(HoroTime, moment());

    windows.expect("Form94", [&](platform::Form& f) {
        fs::current_path(dir / "nat");
        // Closing the birth-record dialog leaves the chart and restores the folder.
        platform::test::closeBox(f);
    });
    form->N24Click();
    EXPECT_EQ(HoroData.Dymd, 19991231);
    EXPECT_EQ(fs::current_path(), dir.path());
}

// A step key or a date typed by hand to a moment the ephemeris cannot serve:
// one message, and the chart keeps its date, title and points.
TEST_F(Commands, AMomentOutsideTheEphemerisByAKeyOrByTheDateDialogLeavesTheChartAsItWas) {
    const std::function<void()> commands[] = {
        [&] { type("c"); },  // a year back, before 1899-12-01
        [&] {
            ModalDriver windows;
            windows.expect("Form93", [](platform::Form& f) {
                platform::test::typeInto(&f, "Edit1", "18500101");
                platform::test::typeInto(&f, "Edit2", "090000");
                platform::test::clickButton(&f, "Button1");
            });
            form->N15Click();
        },
    };
    for (const auto& command : commands) {
        HoroData.Dymd = 19000115;
        HoroData.Dhms = 120000;
        HoroData.Dnam = "春分";
        // A valid chart first, so there is a moment and positions the failing command must keep.
        ASSERT_TRUE(HoroCalc());
        const astro::EphmerisTime before = HoroTime;
        const double moon = HoroPoints[1].LP;
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Plain, kEphemerisMessage);
        command();
        EXPECT_EQ(HoroData.Dymd, 19000115);
        EXPECT_EQ(HoroData.Dhms, 120000);
        EXPECT_EQ(HoroData.Dnam, "春分");
        EXPECT_EQ(HoroTime, before);
        // The Moon's longitude is unchanged, so the points were not recomputed either.
        EXPECT_EQ(HoroPoints[1].LP, moon);
    }
}

// A place typed into the place list beyond the poles or past 180 degrees,
// or a birth record holding one, is refused with a message naming the value;
// the chart keeps its place.
TEST_F(Commands, ALatitudeBeyondThePolesOrALongitudePast180IsRefusedAndThePlaceStays) {
    const struct {
        const char *latitude, *longitude, *named;
    } typed[] = {{"95", "139.5", "緯度 95 "}, {"35", "500", "経度 500 "}};
    runtime::writeTextLines(dir / "sys/NATALPO.jpn", {"139.6917,35.6895,東京,都庁"});
    for (const auto& c : typed) {
        HoroData.Dlon = 139.7671;
        HoroData.Dlat = 35.6812;
        HoroData.Dnat = "東京";
        ASSERT_TRUE(HoroCalc());
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning);
        ModalDriver windows;
        windows.expect("Form97", [&](platform::Form& f) {
            platform::test::typeInto(&f, "Edit1", c.latitude);
            platform::test::typeInto(&f, "Edit2", c.longitude);
            platform::test::clickButton(&f, "Button1");
        });
        form->N21Click();
        // Exactly one warning, and the stored place is unchanged.
        ASSERT_EQ(dialogs.records().size(), 1u);
        EXPECT_EQ(dialogs.records()[0].text.rfind(c.named, 0), 0u) << dialogs.records()[0].text;
        EXPECT_NE(dialogs.records()[0].text.find("計算地は変わりません"), std::string::npos);
        EXPECT_EQ(HoroData.Dlon, 139.7671);
        EXPECT_EQ(HoroData.Dlat, 35.6812);
        EXPECT_EQ(HoroData.Dnat, "東京");
    }
}

// Placidus chosen, a chart at 80 degrees north: the wheel has the Equal
// houses and says so, and the stored choice is still Placidus.
TEST_F(Commands, AHighLatitudeDrawsEqualHousesForThatChartAloneAndTheStoredSystemStays) {
    Settei.THO = 0;
    // One place at 78.2232° north, chosen from the list as in the place test.
    runtime::writeTextLines(dir / "sys/NATALPO.jpn", {"15.6356,78.2232,ロングイェールビーン,"});
    ModalDriver windows;
    windows.expect("Form97", [&](platform::Form& f) {
        auto* list = platform::test::find<platform::ListBox>(&f, "ListBox1");
        const QPoint at = list->ItemRect(1).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
            QMouseEvent e(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &e);
        }
    });
    form->N21Click();
    ASSERT_EQ(HoroData.Dlat, 78.2232);
    // The system actually drawn is 5, named Equal, while the stored choice THO stays 0.
    EXPECT_EQ(HouseSystemUsed, 5);
    EXPECT_EQ(Settei.THO, 0);
    chart3::RecordingTarget drawn;
    ChartWrite(drawn, 800, 500);
    bool equalNamed = false;
    for (const chart3::DrawCall& c : drawn.Of(chart3::DrawCall::Text)) equalNamed |= c.text == "Equal";
    EXPECT_TRUE(equalNamed);
    // Closing writes the settings; the file must still hold THO 0 in both places where it appears.
    form->close();
    const std::vector<std::string> lines = runtime::readTextLines(settingsFile());
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines[8], "THO:= 0");
    EXPECT_EQ(lines[31], "THO:= 0");
}

// --- The pointer ------------------------------------------------------------------------------

struct Pointer : Commands {
    void SetUp() override {
        Commands::SetUp();
        // Positions zeroed and a fixed unit, so each case places only the items it needs.
        GlyphPos = {};
        CuspLabelPos = {};
        DrawUnit = 10;
        // Zero shows every point; the cases hide the Sun by setting its entry to 1.
        Settei.PLT = {};  // every point shown
    }
    bool visible(QAction* item) const { return item->isVisible(); }
};

TEST_F(Pointer, TheItemUnderThePointer) {
    const struct {
        const char* what;
        std::uint8_t system;
        bool hideSun;
        double unit;
        int x, y;
        std::int32_t item;
    } cases[] = {
        {"inside the Sun's glyph cell", 0, false, 10, 101, 112, 0},
        {"on its edge", 0, false, 10, 100, 105, kNoItem},
        {"past its far edge", 0, false, 10, 113, 105, kNoItem},
        {"a hidden point", 0, true, 10, 105, 105, kNoItem},
        {"a label over a glyph", 0, false, 10, 110, 110, 406},
        {"Campanus slot 4", 1, false, 10, 305, 305, 403},
        {"Placidus slot 4", 0, false, 10, 305, 305, 405},
        {"an empty slot with a large unit", 0, false, 20, 1, 1, kNoItem},
    };
    // The Sun's glyph at (100, 100), label slot 5 at (108, 108) overlapping it, and slot 4 at
    // (300, 300). The cases expect (101, 112) inside the glyph, x = 100 and x = 113 outside, and
    // the label winning where both cover (110, 110). Slot 4 reads as 403 under system 1 and as 405
    // under system 0, so a label's item number depends on HouseSystemUsed.
    for (const auto& c : cases) {
        GlyphPos = {};
        CuspLabelPos = {};
        GlyphPos[0] = {100, 100};
        CuspLabelPos[5] = {108, 108};
        CuspLabelPos[4] = {300, 300};
        Settei.PLT[0] = c.hideSun ? 1 : 0;
        HouseSystemUsed = c.system;  // the labels of the houses drawn
        DrawUnit = c.unit;
        EXPECT_EQ(hoverItemAt(c.x, c.y), c.item) << c.what;
    }
}

TEST_F(Pointer, ThePopupOffersTheItemsOfTheKindOfPointOrLabel) {
    const struct {
        std::int32_t item;
        bool meanings;
    } points[] = {{0, true},  {9, true},  {10, false}, {14, false}, {16, false},
                  {17, true}, {20, true}, {21, false}, {23, false}};
    // Each point in turn at (200, 200), pointed at from (205, 205). Aspects are always offered for
    // points, meanings and house state only for the listed ones, and house meaning never.
    for (const auto& p : points) {
        GlyphPos = {};
        GlyphPos[static_cast<std::size_t>(p.item)] = {200, 200};
        form->Image1MouseMove(205, 205);
        EXPECT_EQ(HoverItem, p.item);
        EXPECT_TRUE(form->PopupMenu1Auto);
        EXPECT_TRUE(visible(form->N108)) << p.item;
        EXPECT_EQ(visible(form->N109->menuAction()), p.meanings) << p.item;
        EXPECT_EQ(visible(form->N110), p.meanings) << p.item;
        EXPECT_FALSE(visible(form->N111)) << p.item;
    }
    // A house label: only the house-meaning entry is offered.
    CuspLabelPos[0] = {50, 50};
    form->Image1MouseMove(55, 55);
    EXPECT_EQ(HoverItem, 401);
    for (QAction* item :
         {static_cast<QAction*>(form->N108), form->N109->menuAction(), static_cast<QAction*>(form->N110)})
        EXPECT_FALSE(visible(item));
    EXPECT_TRUE(visible(form->N111));
    // Opening the menu copies the hovered label into PopupItem.
    form->PopupMenu1Popup();
    EXPECT_EQ(PopupItem, 401);
    EXPECT_EQ(MousePos.x, 55);
    EXPECT_EQ(MousePos.y, 55);

    // Moving off every item clears the hover item and the right-click menu. PopupItem keeps the
    // last item from an opened menu.
    form->Image1MouseMove(5, 5);
    EXPECT_EQ(HoverItem, kNoItem);
    EXPECT_FALSE(form->PopupMenu1Auto);
    EXPECT_EQ(PopupItem, 401);  // frozen until the menu opens again
}

struct SabianTexts : Pointer {
    void SetUp() override {
        Pointer::SetUp();
        std::vector<std::string> lines;
        // 360 entries of eight lines each. The first line has a numbered head and the degree's
        // text with a trailing blank, the second line has blanks at both ends, and six filler
        // lines follow.
        for (int d = 0; d < 360; ++d) {
            lines.push_back("Xx01 No." + std::to_string(1000 + d).substr(1) + "  度" + std::to_string(d) + "の象徴 ");
            lines.push_back("  その二行目" + std::to_string(d) + "  ");
            for (int i = 2; i < 8; ++i) lines.push_back("line" + std::to_string(i));
        }
        runtime::writeTextLines(dir / "sys/sabian.jpn", lines);
        // Point 3 at 123.4° ecliptic and 200.5° right ascension, with its glyph at (200, 200)
        // under the click at (205, 205).
        HoroPoints[3].LP = 123.4;
        HoroPoints[3].RA = 200.5;
        GlyphPos[3] = {200, 200};
    }
    // The move sets the hover item that the click then reads.
    void click(int x, int y) {
        form->Image1MouseMove(x, y);
        form->Image1MouseDown(Qt::LeftButton, x, y);
    }
};

TEST_F(SabianTexts, ALeftClickOnAPointShowsItsDegreesTextAndADoubleClickTheList) {
    click(205, 205);
    EXPECT_EQ(SabianDegree, 123);
    // The hint is the glyph followed by the first two lines with their outer blanks dropped.
    EXPECT_EQ(form->Image1->toolTip().toStdString(), chart3::glyphText(3) + "Xx01 No.123  度123の象徴その二行目123");

    ModalDriver windows;
    windows.expect("Form998", [&](platform::Form& f) {
        auto& list = static_cast<chart3::TForm998&>(f);
        EXPECT_EQ(list.Caption(), "サビアン");
        EXPECT_EQ(list.Button1->text().toStdString(), "終了");
        EXPECT_EQ(list.Button4->text().toStdString(), "フォント拡大");
        EXPECT_EQ(list.Button5->text().toStdString(), "フォント縮小");
        // These captions are longer than the designed buttons hold: the
        // buttons widen to show them whole and the list gives way.
        for (const QPushButton* b : {list.Button4, list.Button5}) {
            EXPECT_GE(b->width(), b->sizeHint().width());
            EXPECT_LT(b->geometry().right(), list.width());
            EXPECT_LT(list.ListBox1->geometry().right(), b->geometry().left());
        }
        EXPECT_EQ(list.ListBox1->Count(), 360);
        // The list opens one row above degree 123, with 123 chosen. Each entry joins all eight
        // lines without the number part of the head.
        EXPECT_EQ(list.ListBox1->TopIndex(), 122);
        EXPECT_EQ(list.ListBox1->ItemIndex(), 123);
        EXPECT_EQ(list.ListBox1->Item(123), "Xx01  度123の象徴その二行目123line2line3line4line5line6line7");
        list.grab().save(QString::fromStdString(testing::picturePath("chart1-sabian-list.png")));
        list.Button1Click();
    });
    form->Image1DblClick();

    // A right click clears the hint and keeps the degree.
    form->Image1MouseDown(Qt::RightButton, 205, 205);
    EXPECT_EQ(form->Image1->toolTip(), QString());
    EXPECT_EQ(SabianDegree, 123);
}

TEST_F(SabianTexts, InEquatorialCoordinatesAClickShowsNoTextAndTheDoubleClickNoList) {
    click(205, 205);
    CoordKind = kKindEquatorial;
    // A second click in equatorial coordinates clears the degree left by the first.
    click(205, 205);
    EXPECT_EQ(SabianDegree, -1);
    EXPECT_EQ(form->Image1->toolTip(), QString());
    // No list may open, because the degree is -1.
    ModalDriver windows;  // no window expected
    form->Image1DblClick();
    // In house coordinates the degree is the house-frame one.
    CoordKind = kKindHouse;
    // In house coordinates the house-frame value 5.9 is truncated to 5.
    HoroPoints[3].HX = 5.9;
    click(205, 205);
    EXPECT_EQ(SabianDegree, 5);
}

TEST_F(SabianTexts, WithoutTheTextFileAClickReportsItsPath) {
    fs::remove(dir / "sys/sabian.jpn");
    ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Error);
    form->Image1MouseMove(205, 205);
    // The failed read is reported as an error box. The degree stays -1 and no hint is set.
    platform::guarded([&] { form->Image1MouseDown(Qt::LeftButton, 205, 205); });
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_NE(dialogs.records()[0].text.find(dir / "sys/sabian.txt"), std::string::npos) << dialogs.records()[0].text;
    EXPECT_EQ(SabianDegree, -1);
    EXPECT_EQ(form->Image1->toolTip(), QString());
}

// --- Printing, line width, version, closing ----------------------------------------------------

TEST_F(Commands, APrintedPageTakesItsScaleFromThePrintersResolutionAndTheScreenIsDrawnAgain) {
    const platform::test::LowResolutionPrinter lowResolution;
    // Two resolutions: 300/25 gives 12 dots per mm, and 260/25 = 10.4, taken as 10.
    for (const int dpi : {300, 260}) {
        QImage page(827, 1169, QImage::Format_RGB32);
        page.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
        page.setDotsPerMeterY(page.dotsPerMeterX());
        page.fill(Qt::white);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Print).printToImage(page);
        form->Print2Click();
        EXPECT_EQ(PrinterDotsPerMm, dpi / 25) << dpi;  // 12, and 10 for 10.4
        EXPECT_FALSE(Printing);
        // More than 1000 pixels differ from the page's background, so the chart was drawn.
        EXPECT_GT(pixelsUnlike(page, page.pixelColor(0, 0)), 1000) << "the chart is drawn";
        if (dpi == 300) page.save(QString::fromStdString(testing::picturePath("chart1-printed.png")));
    }
    // To a PDF file, as a user prints to a file: the page kept beside the
    // pictures (the test's own folder first: two runs at once share none).
    {
        const std::string pdf = dir / "printed.pdf";
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Print).printToFile(pdf);
        form->Print2Click();
        EXPECT_GT(fs::file_size(pdf), 1000u);
        fs::copy_file(pdf, testing::picturePath("chart1-printed.pdf"), fs::copy_options::overwrite_existing);
    }
    // Cancelled: only the screen is drawn again.
    const QColor marker(1, 2, 3);
    // Fills the screen picture with a colour the chart never uses, and sets a scale the print must
    // not change.
    form->Image1->Picture().fill(marker);
    PrinterDotsPerMm = 7;
    ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Print).cancel();
    form->Print2Click();
    EXPECT_EQ(PrinterDotsPerMm, 7);
    // After a cancelled print every pixel differs from the marker, so the screen was drawn again
    // in full.
    EXPECT_EQ(pixelsUnlike(form->Image1->Picture(), marker),
              form->Image1->Picture().width() * form->Image1->Picture().height());
}

TEST_F(Commands, TheLineWidthIsTheNumberTypedAndOneForZeroOrNoNumber) {
    const struct {
        const char* typed;
        std::int32_t width;
    } cases[] = {{"0", 1}, {"abc", 1}, {"-3", -3}, {"2.9", 2}, {"5", 5}};
    for (const auto& c : cases) {
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Input, "線幅を入力して下さい。").typeText(c.typed);
        form->N124Click();
        EXPECT_EQ(AspectLineWidth, c.width) << c.typed;
        EXPECT_EQ(dialogs.records()[0].caption, "線幅をドット数で入力");
        // On the screen only a negative width widens the lines.
        chart3::RecordingTarget drawn;
        ChartWrite(drawn, 800, 500);
        const std::vector<chart3::DrawCall> lines = drawn.Of(chart3::DrawCall::Line);
        ASSERT_FALSE(lines.empty());
        for (const chart3::DrawCall& l : lines) ASSERT_EQ(l.penWidth, c.width < 0 ? -c.width : 1) << c.typed;
    }
}

TEST_F(Commands, TheVersionBoxNamesTheProgramAndTheSuitesVersion) {
    // The suite version is read from this file, and the box must quote it.
    runtime::writeTextLines(dir / "sys/ktver.txt", {"Ver.9.99"});
    ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Plain);
    form->helpClick();
    const std::string text = dialogs.records().at(0).text;
    EXPECT_NE(text.find("Ver.9.99"), std::string::npos) << text;
    EXPECT_NE(text.find("\n\nホロスコープ単円 Ver.5.10\n\n       "), std::string::npos) << text;
}

TEST_F(Commands, ClosingStoresTheSizeOrTheMaximisedFlagAndARestartShowsThem) {
    form->show();
    form->resize(610, 430);
    // The outer frame's width, title bar and borders included, is what the settings must store.
    const QSize outer = form->frameGeometry().size();
    form->close1Click();
    EXPECT_EQ(Settei.WSF, 0);
    EXPECT_EQ(Settei.CWX, outer.width());
    // A restarted form must take the stored width.
    form = std::make_unique<TForm1>();
    form->FormCreate();
    EXPECT_EQ(Settei.CWX, outer.width());
    form->showMaximized();
    form->close1Click();
    EXPECT_EQ(Settei.WSF, 1);
    form = std::make_unique<TForm1>();
    form->FormCreate();
    // A maximised close stores the flag, and the next start shows the window maximised.
    EXPECT_TRUE(form->isMaximized());
}

TEST_F(Commands, ASettingsFileThatCannotBeWrittenIsReportedAndThePlaceIsWrittenAndTheWindowCloses) {
    // Removing the settings folder makes writing the settings fail at close.
    fs::remove_all(dir / "sys");  // the settings file's folder gone since the start
    HoroData.Dnat = "札幌";
    form->show();
    ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Error);
    form->close1Click();
    EXPECT_NE(dialogs.records().at(0).text.find("KEB32horon.ikt"), std::string::npos) << dialogs.records()[0].text;
    // The place file is still written, with the place name on its third line, and the window still
    // closes.
    EXPECT_EQ(runtime::readTextLines(placeFile())[2], "札幌");
    EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace KEB32horon001
